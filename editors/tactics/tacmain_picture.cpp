// The tactics editor's pictures: the pitch, the players drawn on it, the
// speed buttons' glyphs.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QStyle>
#include <QStyleFactory>

#include "editors/tactics/tacmain.h"

namespace {

constexpr int Width = TacticsPictureWidth, Height = TacticsPictureHeight;

int PixelOf(qreal coordinate) { return static_cast<int>(std::floor(coordinate)); }

// A rectangle given by two opposite corners, the right and bottom edges
// outside it as a window canvas has them, outlined two pixels wide inside.
void Outline(QPainter& canvas, int x1, int y1, int x2, int y2) {
  const QRect area(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  canvas.setBrush(Qt::NoBrush);
  canvas.drawRect(area.adjusted(0, 0, -1, -1));
  canvas.drawRect(area.adjusted(1, 1, -2, -2));
}

// The markings of one half: penalty area, goal area, penalty spot and the
// arc outside the area; `end` is the goal line's row, `toward` +1 at the
// top of the picture and -1 at the bottom.
void DrawEnd(QPainter& canvas, int end, int toward) {
  const int areaDepth = 70, boxDepth = 23, spotDistance = 47, arcRadius = 39;
  const auto band = [&](int left, int right, int depth) {
    const int far = end + toward * depth;
    canvas.drawRect(QRect(QPoint(left, std::min(end, far)), QPoint(right, std::max(end, far))));
  };
  canvas.setBrush(Qt::NoBrush);
  band(58, 229, areaDepth);
  band(105, 182, boxDepth);
  const int spotY = end + toward * spotDistance;
  canvas.fillRect(143, spotY - 1, 3, 3, Qt::white);
  canvas.save();
  const int areaEdge = end + toward * areaDepth;
  canvas.setClipRect(toward > 0 ? QRect(0, areaEdge + 1, Width, Height) : QRect(0, 0, Width, areaEdge));
  canvas.drawEllipse(QPoint(144, spotY), arcRadius, arcRadius);
  canvas.restore();
  // The goal mouth, its posts on the line.
  canvas.fillRect(128, toward > 0 ? end : end - 2, 32, 3, QColor(235, 235, 235));
}

// "Small Fonts" is not on this system: the players' numbers are drawn with
// its digits as a built-in bitmap, 4 x 5 pixels in a cell 5 wide and 8
// high (the digits on its rows 2 to 6).
constexpr int DigitAdvance = 5, DigitTop = 2;
const char* const DigitRows[10][5] = {
    {".##.", "#..#", "#..#", "#..#", ".##."}, {".#..", "##..", ".#..", ".#..", "###."},
    {"###.", "...#", ".##.", "#...", "####"}, {"###.", "...#", ".##.", "...#", "###."},
    {"#.#.", "#.#.", "####", "..#.", "..#."}, {"####", "#...", "###.", "...#", "###."},
    {".##.", "#...", "###.", "#..#", ".##."}, {"####", "...#", "..#.", ".#..", ".#.."},
    {".##.", "#..#", ".##.", "#..#", ".##."}, {".##.", "#..#", ".###", "...#", ".##."}};

// Writes a number with its text cell's top left corner at (x, y), leaving
// the background as it is.
void DrawNumber(QPainter& canvas, int x, int y, int32_t number, const QColor& colour) {
  canvas.setPen(colour);
  const std::string digits = std::to_string(number);
  for (size_t d = 0; d < digits.size(); ++d) {
    const auto& rows = DigitRows[digits[d] - '0'];
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 4; ++column)
        if (rows[row][column] == '#')
          canvas.drawPoint(x + static_cast<int>(d) * DigitAdvance + column, y + DigitTop + row);
  }
}

}  // namespace

TImage::TImage(QWidget* parent, int width, int height) : QWidget(parent) {
  setFixedSize(width, height);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Picture);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event->button(), PixelOf(event->position().x()), PixelOf(event->position().y()));
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(PixelOf(event->position().x()), PixelOf(event->position().y()));
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event->button(), PixelOf(event->position().x()), PixelOf(event->position().y()));
}

QImage PitchPicture() {
  QImage picture(Width, Height, QImage::Format_RGB32);
  // Mown stripes across the pitch.
  const QColor light(44, 156, 44), dark(30, 134, 30);
  const int stripes = 12;
  for (int y = 0; y < Height; ++y) {
    const QRgb colour = (y * stripes / Height) % 2 == 0 ? light.rgb() : dark.rgb();
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    std::fill(row, row + Width, colour);
  }
  QPainter canvas(&picture);
  canvas.setPen(Qt::white);
  canvas.setBrush(Qt::NoBrush);
  canvas.drawRect(0, 0, Width - 1, Height - 1);
  const int halfway = Height / 2;
  canvas.drawLine(0, halfway, Width - 1, halfway);
  canvas.drawEllipse(QPoint(Width / 2, halfway), 39, 39);
  canvas.fillRect(Width / 2 - 1, halfway - 1, 3, 3, Qt::white);
  DrawEnd(canvas, 0, 1);
  DrawEnd(canvas, Height - 1, -1);
  // Corner arcs.
  const int corner = 5;
  canvas.drawArc(QRect(-corner, -corner, 2 * corner, 2 * corner), 270 * 16, 90 * 16);
  canvas.drawArc(QRect(Width - 1 - corner, -corner, 2 * corner, 2 * corner), 180 * 16, 90 * 16);
  canvas.drawArc(QRect(-corner, Height - 1 - corner, 2 * corner, 2 * corner), 0, 90 * 16);
  canvas.drawArc(QRect(Width - 1 - corner, Height - 1 - corner, 2 * corner, 2 * corner), 90 * 16, 90 * 16);
  return picture;
}

void Tmain::DrawTactics() {
  const int32_t mode = Tactics.PlayMode, sector = Tactics.CurSector;
  if (mode < 0 || mode >= PlayModes || sector < 0 || sector >= TacticsSectors) return;
  QPainter canvas(&tac->Picture);
  canvas.drawImage(0, 0, bak->Picture);

  // The current sector or set piece: red defending, yellow attacking.
  const bool defending = mode == DefendingMode;
  canvas.setPen(defending ? QColor(255, 0, 0) : QColor(255, 255, 0));
  if (sector < PitchZones) {
    const int x = sector % 3 * 96, y = sector / 3 * 115;
    Outline(canvas, x, y, x + 96, y + 115);
  } else {
    switch (sector) {
      case LeftCornerSector:
        defending ? Outline(canvas, 0, 0, 40, 40) : Outline(canvas, 0, 418, 40, 458);
        break;
      case KickOffSector:
        Outline(canvas, 124, 210, 164, 250);
        break;
      case RightCornerSector:
        defending ? Outline(canvas, 287, 0, 247, 40) : Outline(canvas, 287, 418, 247, 458);
        break;
      case LeftGoalKickSector:
        Outline(canvas, 80, 5 + 80 * mode, 120, 369 + 80 * mode);
        break;
      case FreeKickSector:
        defending ? Outline(canvas, 64, 0, 224, 90) : Outline(canvas, 64, 458, 224, 368);
        break;
      case RightGoalKickSector:
        Outline(canvas, 207, 5 + 80 * mode, 167, 369 + 80 * mode);
        break;
    }
  }

  // The players: the current one yellow, his opposite number lime while
  // cloning, the others white; numbered 1..11.
  const int32_t partner = Tactics.CloneTable.partner[std::clamp(Tactics.CurPlayer, 0, TacticsPlayers - 1)];
  for (int32_t i = 0; i < TacticsPlayers; ++i) {
    const TTacticsPoint& point = Tactics.Positions.points[mode][i][sector];
    const int x = point.x / TacticsScale, y = point.y / TacticsScale;
    QColor colour = Qt::white;
    if (Tactics.CloningEnabled && i == partner) colour = QColor(0, 255, 0);
    if (i == Tactics.CurPlayer) colour = QColor(255, 255, 0);
    canvas.setPen(Qt::black);
    canvas.setBrush(colour);
    canvas.drawEllipse(QRect(x - 6, y - 6, 12, 12));
    DrawNumber(canvas, x - 3 - 3 * (i / 9), y - 5, i + 1, Panel1->palette().color(QPalette::WindowText));
  }
  canvas.end();
  tac->update();
}

void UseClassicStyle() {
  if (QStyle* style = QStyleFactory::create("Windows")) {
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
  }
}

// ---- The speed buttons' glyphs, 16 x 16

namespace {

QPixmap Glyph(const std::function<void(QPainter&)>& draw) {
  QPixmap glyph(16, 16);
  glyph.fill(Qt::transparent);
  QPainter canvas(&glyph);
  canvas.setPen(Qt::black);
  draw(canvas);
  return glyph;
}

}  // namespace

QPixmap NewGlyph() {
  return Glyph([](QPainter& canvas) {
    canvas.setBrush(Qt::white);
    canvas.drawPolygon(QPolygon({QPoint(3, 1), QPoint(9, 1), QPoint(13, 5), QPoint(13, 15), QPoint(3, 15)}));
    canvas.setBrush(QColor(192, 192, 192));
    canvas.drawPolygon(QPolygon({QPoint(9, 1), QPoint(9, 5), QPoint(13, 5)}));
  });
}

QPixmap OpenGlyph() {
  return Glyph([](QPainter& canvas) {
    canvas.setBrush(QColor(192, 160, 32));
    canvas.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 14),
                                 QPoint(1, 14)}));
    canvas.setBrush(QColor(255, 224, 64));
    canvas.drawPolygon(QPolygon({QPoint(4, 8), QPoint(15, 8), QPoint(12, 14), QPoint(1, 14)}));
  });
}

QPixmap SaveGlyph() {
  return Glyph([](QPainter& canvas) {
    canvas.setBrush(QColor(0, 0, 128));
    canvas.drawRect(1, 1, 13, 13);
    canvas.setBrush(Qt::white);
    canvas.drawRect(4, 1, 7, 6);
    canvas.setBrush(QColor(192, 192, 192));
    canvas.drawRect(4, 10, 7, 4);
    canvas.fillRect(5, 11, 2, 3, QColor(0, 0, 128));
  });
}
