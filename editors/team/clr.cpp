// The colours of the team editor: the palette and kit sprites read through
// the engine's loaders without a display, the panel colours, the kit sprite
// drawing and the swatch window.
#include "editors/team/clr.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "engine/krx.h"
#include "game/manager/manager.h"

QColor PanelColours[256];

const uint8_t KitSwatches[SwatchCount] = {0, 3, 56, 37, 190, 191, 221, 240,
                                          13, 25, 245, 248, 156, 223, 200, 255};
const uint8_t HairSkinSwatches[SwatchCount] = {0,   45,  117, 170, 203, 254, 210, 253,
                                               207, 224, 220, 207, 226, 241, 238, 249};
uint8_t Swatches[SwatchCount] = {};
int32_t ChosenColour = 0;
int32_t ChosenCell = -1;

Tcolorfrm* colorfrm = nullptr;

void BuildPanelColours() {
  for (int i = 0; i < 256; ++i)
    PanelColours[i] = QColor(GamePalette[i].red, GamePalette[i].green, GamePalette[i].blue);
}

const uint8_t* KitSprite(int32_t style) {
  if (style < 0 || style >= KitStyleCount || style >= ImageBank.count) return nullptr;
  if (ImageBank.sizes[style].width != KitSpriteWidth || ImageBank.sizes[style].height != KitSpriteHeight)
    return nullptr;
  return ImageBank.memory[style];
}

void DrawSprite(QImage& Device, int32_t X, int32_t Y, const TDibHeader& Header, const uint8_t* Pixels) {
  if (Pixels == nullptr) return;
  const int32_t width = Header.header.width;
  const bool bottomUp = Header.header.height > 0;
  const int32_t height = bottomUp ? Header.header.height : -Header.header.height;
  for (int32_t y = 0; y < height; ++y) {
    const int32_t dy = Y + y;
    if (dy < 0 || dy >= Device.height()) continue;
    const uint8_t* row = Pixels + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * width;
    auto* out = reinterpret_cast<QRgb*>(Device.scanLine(dy));
    for (int32_t x = 0; x < width; ++x) {
      const int32_t dx = X + x;
      if (dx < 0 || dx >= Device.width()) continue;
      const TRgbQuad& c = Header.colours[row[x]];
      out[dx] = qRgb(c.red, c.green, c.blue);
    }
  }
}

// ---- The engine without a display

namespace displayless {

bool InitGraphics(int32_t Width, int32_t Height) {
  if (!InitArena()) return false;
  TicksPerMs = static_cast<int64_t>(std::nearbyint(static_cast<double>(TimerFrequency()) * 0.001));
  ScreenWidth = Width;
  ScreenHeight = Height;
  ProjScale = Width * 10 / 9;
  ScreenCentre = {Width / 2, Height / 2};
  InitDibHeader();
  InitTrigTables();  // a missing "sys\sqrt.dat" leaves its table as it was
  ImageBank = {};
  SceneObjectCount = 0;
  // In place of the display: a frame buffer from the bottom of the arena.
  DrawBuffer = static_cast<uint8_t*>(AllocBottom(Width * Height));
  DrawPitch = Width;
  GraphicsActive = 1;
  ShadeTable = static_cast<uint8_t*>(AllocTop(65536));
  ShadeSpans = static_cast<uint8_t*>(AllocBottom(256 * ShadeSpanBlock));
  LightVector = NormaliseVector(SetPoint(1, 1, 1));
  return true;
}

void ShutdownGraphics() {
  if (!GraphicsActive) return;
  GraphicsActive = 0;
  ImageBank = {};  // the slots lay in the arena
  DrawBuffer = nullptr;
  ShadeTable = nullptr;
  ShadeSpans = nullptr;
  FreeArena();
  PumpMessages();
}

void LoadImageMemory(const std::string& Name) {
  // The engine's loader takes the slot (empty when the file cannot be
  // used, so that the later slots keep their numbers); its colours are read
  // here for DibHeader, which the engine fills from slot 0 only.
  TBitmapFile bitmap;
  std::string fault;
  const bool readable = ReadBitmapFile(Name, bitmap, fault);
  try {
    ::LoadImageMemory(Name);
  } catch (const GameError&) {
    return;
  }
  if (readable) std::copy(std::begin(bitmap.colours), std::end(bitmap.colours), DibHeader.colours);
}

bool CreatePaletteFromBitmap(const std::string& Name) {
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(Name, bitmap, fault)) return false;
  for (int i = 0; i < 256; ++i)
    WorkingPalette[i] = {bitmap.colours[i].red, bitmap.colours[i].green, bitmap.colours[i].blue, 4};
  return true;
}

}  // namespace displayless

void StartColours() {
  displayless::InitGraphics(64, 64);
  for (int n = 0; n < KitStyleCount; ++n) displayless::LoadImageMemory("..\\gfx\\shirt" + std::to_string(n) + ".bmp");
  displayless::CreatePaletteFromBitmap("..\\gfx\\crwd.bmp");
  for (int i = 0; i < 256; ++i) {
    GamePalette[i] = {WorkingPalette[i].red, WorkingPalette[i].green, WorkingPalette[i].blue, GamePalette[i].flags};
    DibHeader.colours[i] = {WorkingPalette[i].blue, WorkingPalette[i].green, WorkingPalette[i].red, 0};
  }
  BuildPanelColours();
}

// ---- The swatch window

namespace {
constexpr int CellSize = 64;
constexpr int SwatchColumns = 8;
}  // namespace

Tcolorfrm::Tcolorfrm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("colorfrm");
  setWindowTitle("Select Color");
  setFixedSize(513, 129);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);
}

void Tcolorfrm::FormPaint(QPainter& canvas) {
  ChosenCell = -1;
  for (int c = 0; c < SwatchCount; ++c)
    if (Swatches[c] == ChosenColour) ChosenCell = c;
  // The frame of the current cell; with none there is no frame.
  if (ChosenCell >= 0)
    canvas.fillRect((ChosenCell % SwatchColumns) * CellSize, (ChosenCell / SwatchColumns) * CellSize, 65, 65,
                    Qt::white);
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < SwatchColumns; ++i) {
      const TPaletteEntry& colour = GamePalette[Swatches[i + SwatchColumns * j]];
      canvas.fillRect(CellSize * i + 1, CellSize * j + 1, 63, 63, QColor(colour.red, colour.green, colour.blue));
    }
  }
}

void Tcolorfrm::FormMouseDown(int32_t X, int32_t Y) {
  // The last pixel column and row (the window is a pixel larger than its
  // cells) belong to the cells beside them.
  const int32_t column = std::clamp(X / CellSize, 0, SwatchColumns - 1);
  const int32_t row = std::clamp(Y / CellSize, 0, 1);
  const int32_t cell = column + row * SwatchColumns;
  ChosenCell = cell;
  ChosenColour = Swatches[cell];
  repaint();
  close();
}

void Tcolorfrm::FormKeyDown(int key) {
  if (key == Qt::Key_Escape) close();
}

void Tcolorfrm::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  FormPaint(canvas);
}

void Tcolorfrm::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseDown(at.x(), at.y());
}

void Tcolorfrm::keyPressEvent(QKeyEvent* event) { FormKeyDown(event->key()); }

void Tcolorfrm::showEvent(QShowEvent* event) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}
