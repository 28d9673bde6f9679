// The tactics editor's window: its controls, the mouse on the pitch, the
// lists, the clone grid and the file commands.
#include "editors/tactics/tacmain.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

namespace {

const char* const EditorCaption = "Quorvel - Tactics Editor";
// FormatTitle puts the file's name in place of the #.
const char* const FileCaption = "Quorvel - Tactics Editor [ # ]";
const char* const CurPlayerCaption = "Current Player :   ";
const char* const HintText =
    "Cloning ensures that tactics are symmetric accross the pitch. Select players opposite number in "
    "the grid.";

constexpr int ClientWidth = 521, ClientHeight = 516;
constexpr int CloneCellWidth = 20, CloneCellHeight = 16;
// The size of one sector's rectangle in picture pixels; a right click divides by these to find its
// sector.
constexpr int ZoneWidth = 96, ZoneHeight = 115;
// A player is picked by a click closer than this many pixels to him.
constexpr int64_t PickRadius = 10;
// At a defending kick-off no player may stand this close to the centre spot.
constexpr int32_t KickOffRadius = 40;
constexpr int32_t CentreSpotX = 144, HalfwayY = 230;

// Indexes count from 0 while the screen shows numbers from 1, so a typed number must be lowered by
// one before this test.
bool ValidPlayer(int32_t player) { return player >= 0 && player < TacticsPlayers; }

// The player shown closer than the pick radius to a pixel (the lowest index
// of equally near ones); -1 when there is none. Stored points may be any
// value a file holds, so the distances are taken in 64 bits.
int32_t PlayerAt(const TTacticsEditor& tactics, int X, int Y) {
  int32_t found = -1;
  // The limit is the squared radius, 100, and the test below is strict: a click 6 across and 7
  // down from a player (85) picks him, one 6 across and 8 down (100) does not.
  int64_t best = PickRadius * PickRadius;
  const auto& block = tactics.Positions.points[tactics.PlayMode];
  for (int32_t i = 0; i < TacticsPlayers; ++i) {
    const TTacticsPoint& point = block[i][tactics.CurSector];
    // Stored points are picture pixels times TacticsScale, so they are divided back before being
    // compared with the mouse.
    const int64_t dx = int64_t{X} - point.x / TacticsScale, dy = int64_t{Y} - point.y / TacticsScale;
    const int64_t distance = dx * dx + dy * dy;
    if (distance < best) {
      best = distance;
      found = i;
    }
  }
  return found;
}

// A whole number as the user types one: optional leading blanks, an
// optional sign, then decimal digits only.
std::optional<int32_t> TypedNumber(const QString& text) {
  // Blanks are taken only in front: " 7" and "+7" give 7, while "7 ", "-" and an empty text give
  // nothing.
  int at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  // The index steps past either sign, but only a minus sets the flag.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at].unicode() - '0');
    // Testing after every digit keeps the 64-bit value from overflowing however long the text is.
    // The limit is on the magnitude, so -2147483648 is refused too.
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// The file's name after its last folder separator.
QString WithoutFolder(const QString& path) {
  // lastIndexOf gives -1 when there is no separator, so the cut falls at 0 and the whole name is
  // returned. Both kinds of slash count: "a/b\c.tac" gives "c.tac".
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return path.mid(cut + 1);
}

// "Tactics File|*.tac" in the form the file dialog takes: "Tactics File (*.tac)".
QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // The parts are read in pairs of description and patterns, and an odd one at the end is left
  // out. Qt separates patterns by blanks, hence the replaced semicolons.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return filters;
}

// The clone grid's cells, drawn as a string grid draws them: the text two
// pixels in, the fixed column raised in the button colour. Every change of
// the cell being typed in goes to the window at once, keystroke by keystroke.
class CloneCellDelegate : public QStyledItemDelegate {
 public:
  // The window is also the delegate's Qt parent, so it deletes the delegate, and form_ stays valid
  // as long as the delegate is in use.
  explicit CloneCellDelegate(Tmain* form) : QStyledItemDelegate(form), form_(form) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QPalette& colours = option.palette;
    const bool fixed = index.column() == 0;
    const bool selected = !fixed && (option.state & QStyle::State_Selected);
    const QRect& cell = option.rect;  // inside the grid lines
    // The view uses one painter for all its cells, so the pen and font set here are put back at
    // the end.
    painter->save();
    painter->fillRect(cell, fixed ? colours.button() : selected ? colours.highlight() : colours.base());
    if (fixed) {
      // Light lines at the top and left with dark ones at the bottom and right make the cell look
      // raised. They come after the fill, which would cover them.
      painter->setPen(colours.light().color());
      painter->drawLine(cell.topLeft(), cell.topRight());
      painter->drawLine(cell.topLeft(), cell.bottomLeft());
      painter->setPen(colours.dark().color());
      painter->drawLine(cell.bottomLeft(), cell.bottomRight());
      painter->drawLine(cell.topRight(), cell.bottomRight());
    }
    painter->setPen(selected ? colours.highlightedText().color() : colours.text().color());
    painter->setFont(option.font);
    painter->drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setTextMargins(0, 0, 0, 0);
    // The row is copied out because a model index is only good for the duration of this call,
    // while the connection lasts as long as the editor.
    const int row = index.row();
    Tmain* form = form_;
    // textEdited is sent for the user's typing only. The view filling the editor with the cell's
    // present text does not send it, so opening a cell changes no pair.
    QObject::connect(editor, &QLineEdit::textEdited, form,
                     [form, row](const QString& text) { form->grdcloneSetEditText(row, text); });
    return editor;
  }

 private:
  Tmain* form_;
};

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(x, y, width, height);
  return label;
}

QComboBox* MakeList(QWidget* parent, const char* name, int x, int y) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setGeometry(x, y, 183, 21);
  // The longer list, the sectors, drops down whole without scrolling.
  list->setMaxVisibleItems(TacticsSectors);
  return list;
}

}  // namespace

// The speed buttons' pictures (tacmain_picture.cpp).
QPixmap NewGlyph();
QPixmap OpenGlyph();
QPixmap SaveGlyph();

// A template without a # gets the text in front of it. The result is cut to 255 characters.
QString FormatTitle(const QString& Template, const QString& Text) {
  const qsizetype mark = Template.indexOf('#');
  const QString title = mark < 0 ? Text + Template : Template.left(mark) + Text + Template.mid(mark + 1);
  return title.left(255);
}

// Works on a copy, because remove changes the string it is called on: "Sa&ve" gives "Save".
QString StripAmpersands(const QString& Text) { return QString(Text).remove('&'); }

Tmain::Tmain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("main");
  // A single fixed border with minimise and close buttons only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  QFont font;
  font.setFamilies({"MS Sans Serif", "DejaVu Sans"});
  font.setPointSize(8);
  setFont(font);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  setMenuBar(MainMenu1);
  File1 = MainMenu1->addMenu(QString());
  File1->setObjectName("File1");
  // Items start without text; FormCreate names them later and takes the buttons' hints from the
  // same words.
  const auto addItem = [this](const char* name) {
    QAction* item = File1->addAction(QString());
    item->setObjectName(name);
    return item;
  };
  New1 = addItem("New1");
  Open1 = addItem("Open1");
  Save1 = addItem("Save1");
  SaveAs1 = addItem("SaveAs1");
  File1->addSeparator()->setObjectName("N1");
  Exit1 = addItem("Exit1");

  central_ = new QWidget(this);
  central_->setObjectName("client");
  central_->setFixedSize(ClientWidth, ClientHeight);
  setCentralWidget(central_);
  // The window takes its size from the fixed central widget and the menu bar, so the user cannot
  // resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  const auto addButton = [this](const char* name, int x, const QPixmap& glyph) {
    auto* button = new QToolButton(central_);
    button->setObjectName(name);
    button->setGeometry(x, 3, 25, 25);
    button->setIcon(glyph);
    button->setIconSize(QSize(16, 16));
    // A click on a button leaves the keyboard focus where it was, so a later Space does not press
    // the button again.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
  };
  btNew = addButton("btNew", 6, NewGlyph());
  btOpen = addButton("btOpen", 31, OpenGlyph());
  btSave = addButton("btSave", 56, SaveGlyph());
  auto* bevel = new QFrame(central_);
  bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  bevel->setGeometry(0, 31, ClientWidth, 2);

  Panel1 = new QFrame(central_);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);
  // The 4 extra pixels are the frame, 2 on each side, and the picture is moved in by the same 2.
  Panel1->setGeometry(8, 40, TacticsPictureWidth + 4, TacticsPictureHeight + 4);
  QFont numbers;
  numbers.setFamilies({"Small Fonts", "DejaVu Sans Condensed", "DejaVu Sans"});
  numbers.setPixelSize(8);
  Panel1->setFont(numbers);
  tac = new TImage(Panel1, TacticsPictureWidth, TacticsPictureHeight);
  tac->setObjectName("tac");
  tac->move(2, 2);
  tac->Picture = PitchPicture();
  // Not shown; it holds the background picture, which FormCreate copies from tac, so tac must have
  // its picture first.
  bak = new TImage(Panel1, TacticsPictureWidth, TacticsPictureHeight);
  bak->setObjectName("bak");
  bak->hide();

  grpSettings = new QGroupBox(central_);
  grpSettings->setObjectName("grpSettings");
  grpSettings->setGeometry(310, 36, 203, 128);
  lblPlaymode = MakeLabel(grpSettings, "lblPlaymode", 10, 19, 183, 15);
  cbMode = MakeList(grpSettings, "cbMode", 10, 35);
  lblSector = MakeLabel(grpSettings, "lblSector", 10, 62, 183, 15);
  cbSector = MakeList(grpSettings, "cbSector", 10, 78);
  lblCurPlayer = MakeLabel(grpSettings, "lblCurPlayer", 10, 106, 183, 15);

  grpCloning = new QGroupBox(central_);
  grpCloning->setObjectName("grpCloning");
  grpCloning->setGeometry(310, 172, 203, 331);
  chkEnabled = new QCheckBox(grpCloning);
  chkEnabled->setObjectName("chkEnabled");
  chkEnabled->setGeometry(10, 20, 183, 17);
  chkEnabled->setChecked(true);

  grdclone = new QTableWidget(TacticsPlayers, 2, grpCloning);
  grdclone->setObjectName("grdclone");
  for (QHeaderView* header : {grdclone->horizontalHeader(), grdclone->verticalHeader()}) {
    header->hide();
    // Qt's own minimum can be larger than a 16-pixel row and would then override the sizes set
    // below.
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  grdclone->horizontalHeader()->setDefaultSectionSize(CloneCellWidth);
  grdclone->verticalHeader()->setDefaultSectionSize(CloneCellHeight);
  grdclone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdclone->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdclone->setSelectionMode(QAbstractItemView::SingleSelection);
  grdclone->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // A view does not take ownership of its delegate; the parent given here does.
  grdclone->setItemDelegate(new CloneCellDelegate(this));
  const int frame = 2 * grdclone->frameWidth();
  // The table is exactly as large as its cells and frame, so nothing is hidden although the scroll
  // bars are off.
  grdclone->setGeometry(10, 44, 2 * CloneCellWidth + frame, TacticsPlayers * CloneCellHeight + frame);
  // Every cell gets an item here, because FillCloneGrid and grdcloneSetEditText use item() without
  // testing for null.
  for (int row = 0; row < TacticsPlayers; ++row) {
    // The first column is fixed: the players' own numbers.
    auto* own = new QTableWidgetItem;
    own->setFlags(Qt::ItemIsEnabled);
    grdclone->setItem(row, 0, own);
    auto* partner = new QTableWidgetItem;
    partner->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    grdclone->setItem(row, 1, partner);
  }
  grdclone->setCurrentCell(0, 1);

  lblhint = MakeLabel(grpCloning, "lblhint", 66, 44, 127, 120);
  lblhint->setWordWrap(true);
  lblhint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblX = MakeLabel(central_, "lblX", 310, 506, 60, 10);
  lblY = MakeLabel(central_, "lblY", 380, 506, 60, 10);
  lblX->hide();
  lblY->hide();

  tac->OnMouseDown = [this](Qt::MouseButton button, int x, int y) { tacMouseDown(button, x, y); };
  tac->OnMouseMove = [this](int x, int y) { tacMouseMove(x, y); };
  tac->OnMouseUp = [this](Qt::MouseButton, int, int) { tacMouseUp(); };
  // activated and clicked report the user's actions only. Code that calls setCurrentIndex
  // therefore does not run these handlers and must set the tactics' fields and redraw itself.
  connect(cbMode, &QComboBox::activated, this, [this] { cbModeChange(); });
  connect(cbSector, &QComboBox::activated, this, [this] { cbSectorChange(); });
  connect(chkEnabled, &QCheckBox::clicked, this, [this] { chkEnabledClick(); });
  connect(New1, &QAction::triggered, this, [this] { New1Click(); });
  connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
  connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
  connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
  connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
  connect(btNew, &QToolButton::clicked, this, [this] { New1Click(); });
  connect(btOpen, &QToolButton::clicked, this, [this] { Open1Click(); });
  connect(btSave, &QToolButton::clicked, this, [this] { Save1Click(); });

  OpenDialog1.Filter = SaveDialog1.Filter = "Tactics File|*.tac";
  OpenDialog1.DefaultExt = SaveDialog1.DefaultExt = "*.tac";
  SaveDialog1.Save = true;

  // Installed on the application, the filter sees the events of every widget, including those in
  // dialogs, which is why eventFilter tests the window.
  qApp->installEventFilter(this);
  // FormCreate fills the lists, the grid and the pictures, so it must follow the creation of all
  // of them.
  FormCreate();

  // Centred on the screen.
  adjustSize();
  if (QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

Tmain::~Tmain() { qApp->removeEventFilter(this); }

void Tmain::FormCreate() {
  setWindowTitle(EditorCaption);
  File1->setTitle("&File");
  New1->setText("&New");
  Open1->setText("&Open");
  Save1->setText("Sa&ve");
  SaveAs1->setText("Save &As");
  Exit1->setText("E&xit");
  // The hints are read from the menu items, so the menu texts must be set before this.
  btNew->setToolTip(StripAmpersands(New1->text()));
  btOpen->setToolTip(StripAmpersands(Open1->text()));
  btSave->setToolTip(StripAmpersands(Save1->text()));
  grpSettings->setTitle("Settings");
  lblPlaymode->setText("Play Mode");
  lblSector->setText("Sector");
  lblCurPlayer->setText("Current Player");
  grpCloning->setTitle("Player Clonning");
  chkEnabled->setText("Enabled");
  lblhint->setText(HintText);

  // The lists need their items before New1Click selects from them. The order matters: an item's
  // index is the sector's number, and for modes it is 1 minus the play mode.
  for (const char* name : ModeNames) cbMode->addItem(name);
  for (const char* name : SectorNames) cbSector->addItem(name);

  // The background: the pitch with the sector grid in the default black pen.
  bak->Picture = tac->Picture.copy(0, 0, TacticsPictureWidth, TacticsPictureHeight);
  {
    // The block ends the painter, so that it has let go of the picture before New1Click draws.
    QPainter canvas(&bak->Picture);
    canvas.setPen(Qt::black);
    // The lines fall at y = 115, 229 and 343; with those at x = 96 and 192 they divide the pitch
    // into 3 columns and 4 rows.
    for (int i = 1; i <= 3; ++i) canvas.drawLine(0, 114 * i + 1, TacticsPictureWidth - 1, 114 * i + 1);
    for (int x : {ZoneWidth, 2 * ZoneWidth}) canvas.drawLine(x, 0, x, TacticsPictureHeight - 1);
  }

  New1Click();
  // Until a file is opened or saved under a name, Save asks for one: no
  // tactics are written to a file the user never chose.
  Tactics.TacFileName.clear();
}

// Drawing here as well means the pitch is up to date each time the window is shown.
void Tmain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void Tmain::FormShow() { DrawTactics(); }

bool Tmain::eventFilter(QObject* watched, QEvent* event) {
  // A key goes first to the control with the focus; a control that passes
  // it on hands the same event to its parents, which must not see it again.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* focus = focusWidget();
    // Without a focused control Qt sends keys to the window itself, which is the second case.
    if (widget->window() == this && (widget == focus || (focus == nullptr && widget == this)))
      FormKeyDown(static_cast<QKeyEvent*>(event)->key());
  }
  // The key is only watched: the inherited filter returns false, so the control still receives it
  // and acts on it.
  return QMainWindow::eventFilter(watched, event);
}

// Setting a cell's text this way does not reach grdcloneSetEditText, which listens to the cell
// editor alone.
void Tmain::FillCloneGrid() {
  const auto cells = CloneGridCells(Tactics.CloneTable);
  for (int row = 0; row < TacticsPlayers; ++row)
    for (int column = 0; column < 2; ++column)
      grdclone->item(row, column)->setText(QString::fromStdString(cells[row][column]));
}

void Tmain::tacMouseDown(Qt::MouseButton button, int X, int Y) {
  if (button == Qt::LeftButton) {
    const int32_t player = PlayerAt(Tactics, X, Y);
    // A press on empty grass leaves Dragging false, so moving the mouse afterwards shifts nobody.
    if (player < 0) return;
    // The first press on a player only selects him and leaves his point as it was. A press on the
    // one already selected puts him at that pixel. Either way a drag can follow at once.
    if (player != Tactics.CurPlayer) {
      Tactics.CurPlayer = player;
      lblCurPlayer->setText(CurPlayerCaption + QString::number(player + 1));
    } else {
      StoreTacticsPoint(Tactics, X, Y);
    }
    Tactics.Dragging = true;
    DrawTactics();
    lblX->setText("x: " + QString::number(X));
    lblY->setText("y: " + QString::number(Y));
  } else if (button == Qt::RightButton) {
    // A position outside the picture would give a sector number outside the grid, and that number
    // is used as an array index.
    if (X < 0 || X >= TacticsPictureWidth || Y < 0 || Y >= TacticsPictureHeight) return;
    // Whole-number division, from left to right: X = 200, Y = 250 gives column 2 and row 2, so
    // sector 2 + 2 * 3 = 8.
    Tactics.CurSector = X / ZoneWidth + Y / ZoneHeight * 3;
    cbSector->setCurrentIndex(Tactics.CurSector);
    DrawTactics();
  }
}

void Tmain::tacMouseMove(int X, int Y) {
  // During a drag the mouse may leave the picture while its moves still arrive here; the player
  // then stays at the edge.
  X = std::clamp(X, 0, TacticsPictureWidth);
  Y = std::clamp(Y, 0, TacticsPictureHeight);
  if (Tactics.Dragging) {
    if (Tactics.CurSector == KickOffSector) {
      // A side stays in its own half, and defending keeps out of the
      // centre circle.
      Y = std::min(Y, HalfwayY);
      // Measured after Y has been held to the halfway line, so a mouse in the other half counts as
      // being on that line.
      const int32_t dx = X - CentreSpotX, dy = Y - HalfwayY;
      // A refused position stores nothing, so the player waits at his last allowed point until the
      // mouse leaves the circle. X = 174, Y = 210 gives 900 + 400 = 1300, below 1600, and is
      // refused; a distance of exactly 40 is allowed.
      if (Tactics.PlayMode == DefendingMode && dx * dx + dy * dy < KickOffRadius * KickOffRadius) return;
    }
    StoreTacticsPoint(Tactics, X, Y);
    DrawTactics();
    update();
  }
  lblX->setText("x: " + QString::number(X));
  lblY->setText("y: " + QString::number(Y));
}

// Releasing whichever button ends the drag.
void Tmain::tacMouseUp() { Tactics.Dragging = false; }

void Tmain::cbModeChange() {
  // List item 0 is "Defending", play mode 1.
  if (cbMode->currentIndex() < 0) return;
  Tactics.PlayMode = static_cast<uint8_t>(1 - cbMode->currentIndex());
  DrawTactics();
}

void Tmain::cbSectorChange() {
  // An empty selection has index -1, which must not reach CurSector, as PlayerAt indexes the
  // points with it.
  if (cbSector->currentIndex() < 0) return;
  Tactics.CurSector = cbSector->currentIndex();
  DrawTactics();
}

void Tmain::chkEnabledClick() {
  Tactics.CloningEnabled = chkEnabled->isChecked();
  DrawTactics();
}

void Tmain::FormKeyDown(int Key) {
  if (Key != Qt::Key_Space) return;
  // The mode is 0 or 1, so 1 minus it switches between the two; the next line turns the new mode
  // into its list index in the same way.
  Tactics.PlayMode = static_cast<uint8_t>(1 - Tactics.PlayMode);
  cbMode->setCurrentIndex(1 - Tactics.PlayMode);
  DrawTactics();
}

void Tmain::grdcloneSetEditText(int Row, const QString& Value) {
  // Runs at every keystroke but acts only on two characters, so the "1" typed on the way to "10"
  // changes nothing. A single digit needs a leading zero or blank.
  if (Value.size() != 2 || !ValidPlayer(Row)) return;
  const std::optional<int32_t> number = TypedNumber(Value);
  // Text that is no number pairs the player with himself. "00" is a number and gives -1, which the
  // test below turns away.
  const int32_t n = number ? *number - 1 : Row;
  // A number that names no player leaves the pairs alone.
  if (!ValidPlayer(n)) return;
  int32_t* clones = Tactics.CloneTable.partner;
  // Both former partners must be read before the table is changed. With pairs 2-5 and 3-7
  // (indexes), typing "08" in row 2 gives n = 7, old = 5 and other = 3; 2 and 7 become a pair, and
  // 5 and 3 are each left on their own.
  const int32_t old = clones[Row], other = clones[n];
  const auto setCell = [this](int32_t row, int32_t partner) {
    grdclone->item(row, 1)->setText(QString::fromStdString(TwoDigits(partner + 1)));
  };
  // Pairs are kept in both directions: if a player's partner is n, then n's partner is that
  // player. Every change here must write both entries.
  clones[Row] = n;
  clones[n] = Row;
  setCell(n, Row);
  // Whoever lost his partner becomes his own opposite number.
  if (old != Row && old != n && ValidPlayer(old)) {
    // The former partner has passed ValidPlayer by now, so a table entry outside the team is not
    // used as an index.
    clones[old] = old;
    setCell(old, old);
  }
  // The test against old skips a player who has just been reset above.
  if (other != n && other != Row && other != old && ValidPlayer(other)) {
    clones[other] = other;
    setCell(other, other);
  }
}

void Tmain::New1Click() {
  // LoadTactics takes the file's name from the tactics, so the name is lent for the load and
  // cleared below; Save will then ask for one.
  Tactics.TacFileName = "default.tac";
  LoadTactics(Tactics);
  DrawTactics();
  FillCloneGrid();
  Tactics.TacFileName.clear();
  cbMode->setCurrentIndex(0);
  // These values are set after the load so that they replace whatever it left. The lists are set
  // beside them because setCurrentIndex does not call the change handlers.
  Tactics.PlayMode = DefendingMode;
  Tactics.CurSector = KickOffSector;
  cbSector->setCurrentIndex(KickOffSector);
  // The standard pairs replace those in force after the load, so the grid has to be filled a
  // second time.
  Tactics.CloneTable = DefaultCloneTable;
  FillCloneGrid();
  Tactics.CloningEnabled = true;
  DrawTactics();
}

void Tmain::UseFile(const QString& path) {
  // The name is kept as bytes in the encoding the file system uses, so names with accented letters
  // still find their file.
  Tactics.TacFileName = QFile::encodeName(path).toStdString();
}

void Tmain::Open1Click() {
  const std::optional<QString> chosen = Execute(OpenDialog1);
  // Cancelling leaves the tactics, the file name and the title as they were.
  if (!chosen) return;
  OpenDialog1.FileName = *chosen;
  // Paints the window at once, where the dialog covered it, instead of after the file work.
  repaint();
  // Must come before LoadTactics, which reads the name from the tactics.
  UseFile(*chosen);
  LoadTactics(Tactics);
  DrawTactics();
  FillCloneGrid();
  // Save As will then propose the file just opened; SaveAs1Click does the same for Open.
  SaveDialog1.FileName = *chosen;
  setWindowTitle(FormatTitle(FileCaption, WithoutFolder(*chosen)));
}

void Tmain::Save1Click() {
  // The name is empty after New and at the start, and set after Open or Save As.
  if (!Tactics.TacFileName.empty())
    SaveTactics(Tactics);
  else
    SaveAs1Click();
}

void Tmain::SaveAs1Click() {
  const std::optional<QString> chosen = Execute(SaveDialog1);
  if (!chosen) return;
  SaveDialog1.FileName = *chosen;
  repaint();
  UseFile(*chosen);
  SaveTactics(Tactics);
  OpenDialog1.FileName = *chosen;
  setWindowTitle(FormatTitle(FileCaption, WithoutFolder(*chosen)));
}

// Closing the last window also ends the application's event loop, Qt's default.
void Tmain::Exit1Click() { close(); }

// Builds a new dialog from the stored settings each time and returns nothing when the user
// cancels. The caller stores the chosen name, so both dialogs can be kept in step.
std::optional<QString> Tmain::Execute(TFileDialog& dialog) {
  QFileDialog window(this);
  window.setAcceptMode(dialog.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The user may also type a name that does not exist yet, when opening as well as when saving.
  window.setFileMode(QFileDialog::AnyFile);
  // Choosing an existing file to save to raises no question.
  window.setOption(QFileDialog::DontConfirmOverwrite);
  window.setNameFilters(NameFilters(dialog.Filter));
  // Qt wants the bare extension, so "*.tac" becomes "tac"; it is added to a typed name that has
  // none.
  window.setDefaultSuffix(QString(dialog.DefaultExt).remove("*.").remove('.'));
  if (!dialog.FileName.isEmpty()) window.selectFile(dialog.FileName);
  if (window.exec() != QDialog::Accepted || window.selectedFiles().isEmpty()) return std::nullopt;
  return window.selectedFiles().first();
}
