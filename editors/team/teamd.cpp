// The team editor's main window: its controls, how it is built, and the
// dialogs it runs. The moves of data between the form and the teamset and
// the handlers are in teamd_form.cpp, the colour handlers in
// teamd_colours.cpp.
#include "editors/team/teamd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolButton>
#include <QValidator>

#include "editors/team/clr.h"

// Builds the team editor's main window in code, along with the small widgets and dialog wrappers
// it uses. The constructor makes the menu and the controls group by group, then sets the captions,
// fills the lists and the player grid, starts the colours, and only after that loads a teamset and
// refreshes the team list. Each grid cell is kept in GridControls by row and column, and the
// accessors cast it back to the widget type that BuildPlayerGrid stored there. Signals connected
// here carry the user's input to the handlers. The constructor sets the global teamfrm and the
// destructor clears it.
Tteamfrm* teamfrm = nullptr;

// ---- Controls

namespace {

// Refuses typing or pasting that would make the text longer than the
// limit, but lets a longer text that the program put in be shortened. The
// edit's text is already the new one when this is asked, so the edit keeps
// the length it showed before.
class TypingLimit : public QValidator {
 public:
  // The edit is also the QObject parent, so it deletes the validator and edit_ stays valid for as
  // long as the validator is in use.
  TypingLimit(TEdit* edit, int limit) : QValidator(edit), edit_(edit), limit_(limit) {}
  State validate(QString& input, int&) const override {
    // With a limit of 11 and 14 characters shown, a change to 13 is accepted because it is no
    // longer than what was there, while one to 15 is Invalid. Once the text is down to 11, the
    // limit alone decides.
    if (input.size() <= limit_ || input.size() <= edit_->ShownLength()) return Acceptable;
    return Invalid;
  }

 private:
  TEdit* edit_;
  int limit_;
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  // QLineEdit asks its validator before it emits textChanged, so during validation shownLength_
  // still holds the previous length. TypingLimit depends on that order.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shownLength_ = text.size(); });
}

// A length of zero or less removes the limit. QLineEdit's own maximum length is not used because
// it would cut off a longer text set by the program, which TypingLimit leaves whole.
void TEdit::SetMaxLength(int length) {
  maxLength_ = length;
  setValidator(length > 0 ? new TypingLimit(this, length) : nullptr);
}

void TEdit::SetColour(const QColor& colour) {
  QPalette colours = palette();
  // Base is the palette role a line edit paints its background with. Colour() reads the same role
  // back, so the two must stay in step.
  colours.setColor(QPalette::Base, colour);
  setPalette(colours);
}

QColor TEdit::Colour() const { return palette().color(QPalette::Base); }

// Gives one byte per character, so a length limit in characters is also one in bytes. Characters
// outside Latin-1 do not survive the conversion.
std::string TEdit::Bytes() const {
  const QByteArray bytes = text().toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TEdit::SetBytes(std::string_view text) {
  setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  // Set directly as well, so that the length is right even if signals are blocked and the
  // textChanged connection does not run.
  shownLength_ = static_cast<int>(text.size());
}

TPanel::TPanel(QWidget* parent, bool framed) : QLabel(parent) {
  // A label normally lets its parent show through; without this the Window colour set by SetColour
  // would not be painted.
  setAutoFillBackground(true);
  setAlignment(Qt::AlignCenter);
  if (framed) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
  }
}

void TPanel::SetColour(const QColor& colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colour);
  setPalette(colours);
}

QColor TPanel::Colour() const { return palette().color(QPalette::Window); }

// MouseDown goes out at once for whichever button was pressed, while a Click has to wait for the
// release. Pressing another button while the left one is held clears pressed_ and so cancels the
// click.
void TPanel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  emit MouseDown(this, event->button(), event->modifiers());
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press that began on this panel and a left release still inside it;
  // dragging off before letting go cancels it.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared before the signal goes out, so a handler that runs its own event loop does not meet a
  // press that is still pending.
  pressed_ = false;
  if (click) emit Click(this);
}

TImage::TImage(QWidget* parent, int width, int height)
    : QLabel(parent), Bitmap(width, height, QImage::Format_RGB32) {
  // A new QImage has undefined contents, so it is filled before its first display. The 32-bit
  // format chosen above matters too, since DrawSprite writes whole QRgb values into the scan
  // lines.
  Bitmap.fill(Qt::black);
  setFixedSize(width, height);
  Refresh();
}

// The label shows a pixmap converted from Bitmap, not Bitmap itself, so drawing into Bitmap stays
// unseen until this is called.
void TImage::Refresh() { setPixmap(QPixmap::fromImage(Bitmap)); }

// ---- Dialogs

namespace {

// "Teams Files|*.tdt" in the form the system dialog takes.
QString DialogFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Parts are taken in pairs, a description and its pattern: "Teams Files|*.tdt" becomes "Teams
  // Files (*.tdt)". Further pairs are joined with ";;", and a last part without a partner is
  // dropped, so an empty filter gives an empty string.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + " (" + parts[i + 1] + ")";
  return filters.join(";;");
}

}  // namespace

// Returns true only when a name was chosen. On a cancel FileName keeps its old value, so callers
// must test the result and not the name.
bool TFileDialog::Execute(QWidget* parent) {
  std::optional<QString> chosen;
  // A Script, when set, answers in place of the system dialog. It receives this object, so it can
  // read the filter and the current name, and an empty optional counts as a cancel.
  if (Script) {
    chosen = Script(*this);
  } else {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(kind_ == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(kind_ == Kind::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(DialogFilter(Filter));
    dialog.setDefaultSuffix(DefaultExt);
    // The dialog takes the name of an existing file without asking, so a true result from a save
    // does not mean that the user agreed to overwrite it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // FileName is both input and result, so the next run starts from the file chosen last time.
    if (!FileName.isEmpty()) dialog.selectFile(FileName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().first();
  }
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

// Color is the starting colour as well as the result, and it changes only when a colour is picked.
// Script works as it does in TFileDialog.
bool TColorDialog::Execute(QWidget* parent) {
  std::optional<QColor> chosen;
  if (Script) {
    chosen = Script(*this);
  } else {
    const QColor colour = QColorDialog::getColor(Color, parent);
    // getColor reports a cancel by returning an invalid colour, which leaves the optional empty.
    if (colour.isValid()) chosen = colour;
  }
  if (!chosen) return false;
  Color = *chosen;
  return true;
}

// ---- The window

namespace {

// The client area without the menu bar, whose height the constructor adds when it fixes the
// window's size.
constexpr int ClientWidth = 617;
constexpr int ClientHeight = 497;

// Screen x positions of the grid's columns inside the players' group box.
constexpr int ColumnX[GridColumns] = {24, 192, 256, 224, 384, 352, 320, 288, 128, 160, 424, 4};
constexpr int CellWidth = 25;
constexpr int CellHeight = 21;
constexpr int NameWidth = 97;
constexpr int RowNumberWidth = 19;
// Row 0 starts at 32 and row 1 at 56; the 24-pixel step leaves 3 pixels between cells 21 high.
constexpr int RowTop(int row) { return 32 + 24 * row; }
// A fixed position that does not follow GridRows. Row 15 ends at 392 + 21 = 413 and clears it, but
// a row 16 would run from 416 to 437 and overlap the averages.
constexpr int AverageTop = 424;

// The glyphs of the speed buttons.
QIcon Glyph(int kind) {
  QPixmap pixmap(16, 16);
  // A new pixmap is uninitialised; the transparent fill lets the button's background show around
  // the drawing.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor ink(32, 32, 32);
  auto page = [&] {
    p.setPen(ink);
    p.setBrush(Qt::white);
    QPolygon sheet;
    // The sheet's top right corner is cut off from (10, 1) to (13, 4), and the two lines drawn
    // after it close the folded corner.
    sheet << QPoint(3, 1) << QPoint(10, 1) << QPoint(13, 4) << QPoint(13, 14) << QPoint(3, 14);
    p.drawPolygon(sheet);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
  };
  auto shirt = [&](const QColor& colour) {
    p.setPen(ink);
    p.setBrush(colour);
    QPolygon outline;
    outline << QPoint(4, 1) << QPoint(6, 1) << QPoint(7, 2) << QPoint(8, 1) << QPoint(10, 1) << QPoint(13, 4)
            << QPoint(11, 6) << QPoint(10, 5) << QPoint(10, 13) << QPoint(4, 13) << QPoint(4, 5) << QPoint(3, 6)
            << QPoint(1, 4);
    p.drawPolygon(outline);
  };
  switch (kind) {
    case 0:  // New: a blank page
      page();
      break;
    case 1:  // Open: a folder
      p.setPen(ink);
      p.setBrush(QColor(236, 196, 84));
      p.drawRect(1, 4, 13, 9);
      p.drawRect(1, 2, 5, 2);
      p.setBrush(QColor(250, 224, 130));
      {
        QPolygon flap;
        flap << QPoint(3, 7) << QPoint(15, 7) << QPoint(13, 13) << QPoint(1, 13);
        p.drawPolygon(flap);
      }
      break;
    case 2:  // Save: a disk
      p.setPen(ink);
      p.setBrush(QColor(52, 84, 160));
      // The outline adds a pixel to the width and height given, so this square covers pixels 1 to
      // 14 of the 16.
      p.drawRect(1, 1, 13, 13);
      p.setBrush(Qt::white);
      p.drawRect(4, 1, 7, 5);
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(4, 9, 7, 5);
      break;
    case 3:  // Add Team: a shirt and a plus
      shirt(QColor(214, 24, 28));
      // Drawn after the shirt so that the plus lies on top of it; the pen is two pixels wide to
      // stay readable at this size.
      p.setPen(QPen(QColor(0, 120, 0), 2));
      p.drawLine(12, 9, 12, 15);
      p.drawLine(9, 12, 15, 12);
      break;
    default:  // Delete Team: a shirt and a cross
      shirt(QColor(28, 66, 204));
      p.setPen(QPen(QColor(200, 0, 0), 2));
      p.drawLine(9, 9, 15, 15);
      p.drawLine(15, 9, 9, 15);
      break;
  }
  return QIcon(pixmap);
}

QToolButton* SpeedButton(QWidget* parent, const char* name, int x, int kind) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setGeometry(x, 3, 25, 25);
  button->setIcon(Glyph(kind));
  button->setIconSize(QSize(16, 16));
  button->setAutoRaise(true);
  // A click leaves the keyboard focus where it was, for example in the edit being typed in.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The label has no text yet, so only its position is set; SetCaptions gives it its text and then
// its size.
QLabel* Label(QWidget* parent, const char* name, int x, int y) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->move(x, y);
  return label;
}

QComboBox* DropDownList(QWidget* parent, const char* name, int x, int y, int width) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setGeometry(x, y, width, 22);
  list->setEditable(false);
  return list;
}

TPanel* ColourPanel(QWidget* parent, const char* name, int x, int y) {
  auto* panel = new TPanel(parent, true);
  panel->setObjectName(name);
  panel->setGeometry(x, y, 33, 23);
  return panel;
}

TPanel* Header(QWidget* parent, const char* name, int x, int tag) {
  auto* header = new TPanel(parent, false);
  header->setObjectName(name);
  // The heading is wider than its column by 2 pixels on each side. For the column at 192 it covers
  // 190 to 219, and the next one, for the column at 224, starts at 222, so neighbours do not
  // touch.
  header->setGeometry(x - 2, 14, CellWidth + 4, 16);
  header->Tag = tag;
  return header;
}

// Takes the same Tag as the heading of its column, since both kinds of panel are connected to one
// handler.
TPanel* AveragePanel(QWidget* parent, const char* name, int x, int tag) {
  auto* panel = new TPanel(parent, true);
  panel->setObjectName(name);
  panel->setGeometry(x, AverageTop, CellWidth, CellHeight);
  panel->Tag = tag;
  return panel;
}

}  // namespace

Tteamfrm::Tteamfrm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  // The creator's own assignment happens only after the constructor returns; setting the pointer
  // here makes it valid for code that runs during start-up.
  teamfrm = this;
  setObjectName("teamfrm");
  // The state is set before any control exists, because signals connected further down can already
  // reach handlers while the constructor is still running.
  CurrentTeam = -1;
  FillingForm = false;
  SwapRow = -1;
  QFont font("DejaVu Sans Condensed");
  // A size in pixels suits a layout placed in pixels. The font is set before the children are
  // made, so they inherit it and SetCaptions measures the labels with it.
  font.setPixelSize(11);
  setFont(font);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFixedSize(ClientWidth, ClientHeight);
  setCentralWidget(client);

  // The last argument selects the picture in Glyph. Buttons are 25 wide, so the first three touch,
  // and the team buttons start at 87, 8 pixels after the third ends at 79.
  btNew = SpeedButton(client, "btNew", 4, 0);
  btOpen = SpeedButton(client, "btOpen", 29, 1);
  btSave = SpeedButton(client, "btSave", 54, 2);
  btaddteam = SpeedButton(client, "btaddteam", 87, 3);
  btdelteam = SpeedButton(client, "btdelteam", 112, 4);

  BuildMenu();
  BuildTeamControls(client);
  BuildKitControls(client);
  BuildPlayerControls(client);

  Panel1 = new QFrame(client);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setGeometry(4, 376, 150, 113);
  lblhint = new QLabel(Panel1);
  lblhint->setObjectName("lblhint");
  lblhint->setWordWrap(true);
  lblhint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblhint->setGeometry(6, 5, 138, 103);

  // Held as a replaceable function so that the question can be answered without a message box. Yes
  // is the default button, and any other outcome, Esc included, returns false.
  AskYesNo = [this](const QString& caption, const QString& text) {
    return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
  };

  // Start-up: the captions, the lists, the grid, the colours, the teamset.
  SetCaptions();
  // Items are added in array order, so an index in either style list is also an index into
  // KitStyleNames. The country list relates to CountryCodes in the same way.
  for (const char* style : KitStyleNames) {
    cbStyle->addItem(style);
    cbawaystyle->addItem(style);
  }
  for (const char* country : CountryCodes) cbCountry->addItem(country);
  // Has to come before the event filters are installed below, because findChildren returns only
  // the edits that exist at that moment.
  BuildPlayerGrid();
  // Fills the palette and PanelColours, so it comes before the teamset is loaded; until then every
  // entry of PanelColours is an invalid colour.
  StartGraphics();
  LoadTeamsetFile("default.tdt");
  RefreshTeamList();

  // The buttons share the menu items' slots, so both routes run the same code.
  connect(btNew, &QToolButton::clicked, this, &Tteamfrm::New1Click);
  connect(btOpen, &QToolButton::clicked, this, &Tteamfrm::Open1Click);
  connect(btSave, &QToolButton::clicked, this, &Tteamfrm::Save1Click);
  connect(btaddteam, &QToolButton::clicked, this, &Tteamfrm::addteam1Click);
  connect(btdelteam, &QToolButton::clicked, this, &Tteamfrm::Deleteteam1Click);

  // The menu's shortcuts win over the edits' own keys.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);

  // The fixed size is that of the whole window, so the menu bar's height is added to the client's.
  setFixedSize(ClientWidth, ClientHeight + b->sizeHint().height());
}

Tteamfrm::~Tteamfrm() {
  // When the window is closed and then deleted, closeEvent has already called FormClose, so it
  // must tolerate a second call. The call here covers a window that is deleted without being
  // closed.
  FormClose();
  // Clears the global only if it still points here, so that destroying one window does not lose
  // another that has taken its place.
  if (teamfrm == this) teamfrm = nullptr;
}

void Tteamfrm::BuildMenu() {
  b = menuBar();
  b->setObjectName("b");
  File1 = b->addMenu("&File");
  File1->setObjectName("File1");
  // Actions start without text, which SetCaptions supplies later. A null handler makes an item
  // that is shown but does nothing.
  auto item = [this](QMenu* menu, const char* name, void (Tteamfrm::*handler)()) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
    return action;
  };
  New1 = item(File1, "New1", &Tteamfrm::New1Click);
  Open1 = item(File1, "Open1", &Tteamfrm::Open1Click);
  Save1 = item(File1, "Save1", &Tteamfrm::Save1Click);
  SaveAs1 = item(File1, "SaveAs1", &Tteamfrm::SaveAs1Click);
  File1->addSeparator();
  AddTeamset1 = item(File1, "AddTeamset1", &Tteamfrm::AddTeamset1Click);
  Sort1 = item(File1, "Sort1", &Tteamfrm::Sort1Click);
  SortbyCountry1 = item(File1, "SortbyCountry1", &Tteamfrm::SortbyCountry1Click);
  SortbyRating1 = item(File1, "SortbyRating1", &Tteamfrm::SortbyRating1Click);
  File1->addSeparator();
  Exit1 = item(File1, "Exit1", nullptr);  // bound to nothing
  Team1 = b->addMenu("&Team");
  Team1->setObjectName("Team1");
  addteam1 = item(Team1, "addteam1", &Tteamfrm::addteam1Click);
  addteam1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  Deleteteam1 = item(Team1, "Deleteteam1", &Tteamfrm::Deleteteam1Click);
  Deleteteam1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  Team1->addSeparator();
  Copyteam1 = item(Team1, "Copyteam1", &Tteamfrm::Copyteam1Click);
  Paste1 = item(Team1, "Paste1", &Tteamfrm::Paste1Click);
  PastePlayerNames1 = item(Team1, "PastePlayerNames1", &Tteamfrm::PastePlayerNames1Click);
  PastePlayerRatings1 = item(Team1, "PastePlayerRatings1", &Tteamfrm::PastePlayerRatings1Click);
  // The three paste items start disabled and cannot be chosen until other code enables them.
  Paste1->setEnabled(false);
  PastePlayerNames1->setEnabled(false);
  PastePlayerRatings1->setEnabled(false);
}

void Tteamfrm::BuildTeamControls(QWidget* client) {
  grpTeam = new QGroupBox(client);
  grpTeam->setObjectName("grpTeam");
  grpTeam->setGeometry(4, 32, 150, 104);
  cbTeams = DropDownList(grpTeam, "cbTeams", 6, 18, 138);
  // The activated signal comes only from a choice by the user, so filling the list or setting its
  // index from code does not call cbTeamsChange.
  connect(cbTeams, &QComboBox::activated, this, &Tteamfrm::cbTeamsChange);
  teamname = new TEdit(grpTeam);
  teamname->setObjectName("teamname");
  teamname->setGeometry(6, 45, 138, 21);
  teamname->SetMaxLength(15);
  // Unlike activated, textChanged also fires when the program sets the text, so teamnameChange
  // runs when the form is filled as well as on typing.
  connect(teamname, &QLineEdit::textChanged, this, &Tteamfrm::teamnameChange);
  connect(teamname, &QLineEdit::returnPressed, this, &Tteamfrm::teamnameKeyPress);
  lblShortName = Label(grpTeam, "lblShortName", 6, 74);
  // The short name's label and edit and the tactics list lie where the country controls are placed
  // below. They are created but hidden, so their pointers stay valid while the country shows.
  lblShortName->hide();
  shortname = new TEdit(grpTeam);
  shortname->setObjectName("shortname");
  shortname->setGeometry(60, 72, 84, 21);
  shortname->SetMaxLength(10);
  shortname->hide();
  connect(shortname, &QLineEdit::returnPressed, this, &Tteamfrm::teamnameKeyPress);
  cbTactics = DropDownList(grpTeam, "cbTactics", 60, 72, 84);
  cbTactics->addItems({"433", "442", "424", "532", "541", "352"});
  cbTactics->hide();
  lblCountry = Label(grpTeam, "lblCountry", 8, 77);
  cbCountry = DropDownList(grpTeam, "cbCountry", 60, 73, 84);
}

void Tteamfrm::BuildKitControls(QWidget* client) {
  grpKits = new QGroupBox(client);
  grpKits->setObjectName("grpKits");
  grpKits->setGeometry(4, 140, 150, 232);
  // Two columns, home and away; the panels' left edges stay below 100, by
  // which the colour picking knows them for kit panels.
  constexpr int HomeX = 50, AwayX = 96;
  lblHome = Label(grpKits, "lblHome", HomeX, 16);
  lblAway = Label(grpKits, "lblAway", AwayX, 16);
  for (QLabel* heading : {lblHome, lblAway}) {
    // The width of a colour panel, so the heading centres over its column. Being fixed, it
    // survives the adjustSize call in SetCaptions.
    heading->setFixedWidth(33);
    heading->setAlignment(Qt::AlignCenter);
  }
  shirthome = new TImage(grpKits, KitSpriteWidth, KitSpriteHeight);
  shirthome->setObjectName("shirthome");
  // The sprite is 36 wide and the panels below are 33, so starting one pixel to the left roughly
  // centres it over them.
  shirthome->move(HomeX - 1, 34);
  shirtaway = new TImage(grpKits, KitSpriteWidth, KitSpriteHeight);
  shirtaway->setObjectName("shirtaway");
  shirtaway->move(AwayX - 1, 34);
  // Tops of the four panel rows, 26 apart for panels 23 high. The labels sit 5 lower to line up
  // with the middle of a panel.
  constexpr int Rows[] = {76, 102, 128, 154};
  lblArms = Label(grpKits, "lblArms", 8, Rows[0] + 5);
  lblShirt = Label(grpKits, "lblShirt", 8, Rows[1] + 5);
  lblShorts = Label(grpKits, "lblShorts", 8, Rows[2] + 5);
  lblSocks = Label(grpKits, "lblSocks", 8, Rows[3] + 5);
  lbArms = ColourPanel(grpKits, "lbArms", HomeX, Rows[0]);
  lbShirt = ColourPanel(grpKits, "lbShirt", HomeX, Rows[1]);
  lbShorts = ColourPanel(grpKits, "lbShorts", HomeX, Rows[2]);
  lbSocks = ColourPanel(grpKits, "lbSocks", HomeX, Rows[3]);
  lbAArms = ColourPanel(grpKits, "lbAArms", AwayX, Rows[0]);
  lbAShirt = ColourPanel(grpKits, "lbAShirt", AwayX, Rows[1]);
  lbAshorts = ColourPanel(grpKits, "lbAshorts", AwayX, Rows[2]);
  lbASocks = ColourPanel(grpKits, "lbASocks", AwayX, Rows[3]);
  // The grid's hair and skin panels are connected to this same slot, so the handler has to tell
  // from the sender which colour is meant.
  for (TPanel* panel : {lbArms, lbShirt, lbShorts, lbSocks, lbAArms, lbAShirt, lbAshorts, lbASocks})
    connect(panel, &TPanel::MouseDown, this, &Tteamfrm::lblMouseDown);
  cbStyle = DropDownList(grpKits, "cbStyle", 8, 190, 66);
  cbawaystyle = DropDownList(grpKits, "cbawaystyle", 78, 190, 66);
  connect(cbStyle, &QComboBox::activated, this, &Tteamfrm::cbStyleChange);
  connect(cbawaystyle, &QComboBox::activated, this, &Tteamfrm::cbStyleChange);
}

void Tteamfrm::BuildPlayerControls(QWidget* client) {
  grpplayers = new QGroupBox(client);
  grpplayers->setObjectName("grpplayers");
  grpplayers->setGeometry(158, 32, 457, 457);
  lblName = Label(grpplayers, "lblName", ColumnX[GridName] + 2, 15);
  lblHair = Label(grpplayers, "lblHair", ColumnX[GridHair], 15);
  lblSkin = Label(grpplayers, "lblSkin", ColumnX[GridSkin], 15);
  for (QLabel* heading : {lblHair, lblSkin}) {
    heading->setGeometry(heading->x() - 2, 14, CellWidth + 4, 16);
    heading->setAlignment(Qt::AlignCenter);
  }
  // Tags run from 0 to 7 across the headings and are repeated in the same order on the averages
  // below. A heading and its average must keep the same number.
  lblKeeping = Header(grpplayers, "lblKeeping", ColumnX[GridKeeping], 0);
  lblSpeed = Header(grpplayers, "lblSpeed", ColumnX[GridSpeed], 1);
  lblControl = Header(grpplayers, "lblControl", ColumnX[GridControl], 2);
  lblTackling = Header(grpplayers, "lblTackling", ColumnX[GridTackling], 3);
  lblPassing = Header(grpplayers, "lblPassing", ColumnX[GridPassing], 4);
  lblShooting = Header(grpplayers, "lblShooting", ColumnX[GridShooting], 5);
  lblStamina = Header(grpplayers, "lblStamina", ColumnX[GridStamina], 6);
  lblTotal = Header(grpplayers, "lblTotal", ColumnX[GridTotal], 7);
  lblSumKeeping = AveragePanel(grpplayers, "lblSumKeeping", ColumnX[GridKeeping], 0);
  lblSumSpeed = AveragePanel(grpplayers, "lblSumSpeed", ColumnX[GridSpeed], 1);
  lblSumSkill = AveragePanel(grpplayers, "lblSumSkill", ColumnX[GridControl], 2);
  lblsumtackling = AveragePanel(grpplayers, "lblsumtackling", ColumnX[GridTackling], 3);
  lblSumPassing = AveragePanel(grpplayers, "lblSumPassing", ColumnX[GridPassing], 4);
  lblSumShooting = AveragePanel(grpplayers, "lblSumShooting", ColumnX[GridShooting], 5);
  lblSumStamina = AveragePanel(grpplayers, "lblSumStamina", ColumnX[GridStamina], 6);
  lblSumTotal = AveragePanel(grpplayers, "lblSumTotal", ColumnX[GridTotal], 7);
  // The lambda drops the keyboard modifiers, which lblKeepingMouseDown does not take, but passes
  // the button on, so the handler can treat left and right presses differently.
  for (TPanel* scaler : {lblKeeping, lblSpeed, lblControl, lblTackling, lblPassing, lblShooting, lblStamina,
                         lblTotal, lblSumKeeping, lblSumSpeed, lblSumSkill, lblsumtackling, lblSumPassing,
                         lblSumShooting, lblSumStamina, lblSumTotal})
    connect(scaler, &TPanel::MouseDown, this,
            [this](TPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers) {
              lblKeepingMouseDown(sender, button);
            });
}

// Uses the menu items and controls directly, so it can run only after the four Build methods that
// the constructor calls before it.
void Tteamfrm::SetCaptions() {
  New1->setText("&New");
  Open1->setText("&Open");
  Save1->setText("Sa&ve");
  SaveAs1->setText("Save &As");
  AddTeamset1->setText("Add &Teamset");
  Sort1->setText("&Sort");
  SortbyCountry1->setText("Sort by &Country");
  SortbyRating1->setText("Sort by &Rating");
  Exit1->setText("E&xit");
  addteam1->setText("&Add Team");
  Deleteteam1->setText("&Delete Team");
  Copyteam1->setText("&Copy Team");
  Paste1->setText("&Paste Full Team");
  PastePlayerNames1->setText("Paste Player &Names");
  PastePlayerRatings1->setText("Paste Player &Ratings");
  grpTeam->setTitle("Team Info");
  lblShortName->setText("Shortname");
  lblCountry->setText("Country");
  grpKits->setTitle("Kits");
  lblHome->setText("Home");
  lblAway->setText("Away");
  lblArms->setText("Arms");
  lblShirt->setText("Shirt");
  lblShorts->setText("Shorts");
  lblSocks->setText("Socks");
  grpplayers->setTitle("Players");
  lblName->setText("Name");
  lblHair->setText("Hair");
  lblSkin->setText("Skin");
  lblKeeping->setText("Keep");
  lblSpeed->setText("Sped");
  lblControl->setText("Ctrl");
  lblTackling->setText("Tack");
  lblPassing->setText("Pass");
  lblShooting->setText("Shot");
  lblStamina->setText("Stam");
  lblTotal->setText("Total");
  lblhint->setText(
      "Hint: When selecting colours, hold down the SHIFT button when clicking to pick an exact colour. The "
      "closest possible colour to the one selected will then be used.");
  // Labels can be measured only once they have their text. TPanel is a QLabel too, so findChildren
  // returns the headings and panels as well; they are skipped to keep the sizes they were given,
  // as is the word-wrapped hint.
  for (QLabel* label : findChildren<QLabel*>())
    if (qobject_cast<TPanel*>(label) == nullptr && label != lblhint) label->adjustSize();
  // The tooltips are derived from the menu captions, so they must be set after them and follow any
  // change of wording.
  btNew->setToolTip(QString::fromStdString(StripAmpersands(New1->text().toStdString())));
  btOpen->setToolTip(QString::fromStdString(StripAmpersands(Open1->text().toStdString())));
  btSave->setToolTip(QString::fromStdString(StripAmpersands(Save1->text().toStdString())));
  btaddteam->setToolTip(QString::fromStdString(StripAmpersands(addteam1->text().toStdString())));
  btdelteam->setToolTip(QString::fromStdString(StripAmpersands(Deleteteam1->text().toStdString())));
}

void Tteamfrm::BuildPlayerGrid() {
  for (int r = 0; r < GridRows; ++r) {
    const int y = RowTop(r);
    // Row and column both count from 0, so column 3 of row 2 is named "grid2_3".
    auto name = [r](int column) { return QString("grid%1_%2").arg(r).arg(column); };
    auto* edit = new TEdit(grpplayers);
    edit->setObjectName(name(GridName));
    edit->setGeometry(ColumnX[GridName], y, NameWidth, CellHeight);
    edit->SetMaxLength(11);
    connect(edit, &QLineEdit::returnPressed, this, &Tteamfrm::teamnameKeyPress);
    GridControls[r][GridName] = edit;
    // Relies on the rating columns being numbered without gaps from GridKeeping to GridTackling; a
    // column inserted between them would get a rating edit as well.
    for (int column = GridKeeping; column <= GridTackling; ++column) {
      auto* rating = new TEdit(grpplayers);
      rating->setObjectName(name(column));
      rating->setGeometry(ColumnX[column], y, CellWidth, CellHeight);
      rating->setAlignment(Qt::AlignCenter);
      // Negative margins win back some of the edit's inner padding, leaving more room for digits
      // in a cell 25 pixels wide.
      rating->setTextMargins(-2, 0, -2, 0);
      // The pointer is captured by value, so each edit reports itself to ratingChange. The signal
      // fires for values the program puts in, too.
      connect(rating, &QLineEdit::textChanged, this, [this, rating] { ratingChange(rating); });
      GridControls[r][column] = rating;
    }
    for (int column : {GridHair, GridSkin}) {
      auto* panel = new TPanel(grpplayers, true);
      panel->setObjectName(name(column));
      panel->setGeometry(ColumnX[column], y, CellWidth, CellHeight);
      connect(panel, &TPanel::MouseDown, this, &Tteamfrm::lblMouseDown);
      GridControls[r][column] = panel;
    }
    auto* number = new TPanel(grpplayers, false);
    number->setObjectName(name(GridRowNumber));
    number->setGeometry(ColumnX[GridRowNumber], y, RowNumberWidth, CellHeight);
    number->setText(QString::number(r + 1));
    // The Tag is the row counted from 0, while the text beside it counts from 1.
    number->Tag = r;
    // Uses Click where the other panels use MouseDown, so the swap waits for a completed left
    // click and can be abandoned by dragging away.
    connect(number, &TPanel::Click, this, &Tteamfrm::lblSwapClick);
    GridControls[r][GridRowNumber] = number;
    auto* total = new TPanel(grpplayers, true);
    total->setObjectName(name(GridTotal));
    total->setGeometry(ColumnX[GridTotal], y, CellWidth, CellHeight);
    total->setText(QString::number(r + 1));
    total->Tag = r;
    connect(total, &TPanel::MouseDown, this,
            [this](TPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers) {
              lblSumTotalMouseDown(sender, button);
            });
    GridControls[r][GridTotal] = total;
  }
}

void Tteamfrm::StartGraphics() { StartColours(); }

// The casts in these three accessors are unchecked, so the column must match what BuildPlayerGrid
// stored: GridName here, GridKeeping to GridTackling for RatingEdit, and hair, skin, row number or
// total for GridPanel. The row is not checked against GridRows either.
TEdit* Tteamfrm::NameEdit(int row) const { return static_cast<TEdit*>(GridControls[row][GridName]); }

TEdit* Tteamfrm::RatingEdit(int row, int column) const { return static_cast<TEdit*>(GridControls[row][column]); }

TPanel* Tteamfrm::GridPanel(int row, int column) const { return static_cast<TPanel*>(GridControls[row][column]); }

void Tteamfrm::closeEvent(QCloseEvent* event) {
  // Runs before the base class handles the event, while the window and its controls still exist.
  FormClose();
  QMainWindow::closeEvent(event);
}

void Tteamfrm::showEvent(QShowEvent* event) {
  if (!centred_) {
    // Only the first show centres the window, so one that is hidden and shown again stays where
    // the user moved it.
    centred_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  QMainWindow::showEvent(event);
}

// Watches the line edits that existed when the constructor installed it. Returning true ends the
// event there, so the edit never sees the key.
bool Tteamfrm::eventFilter(QObject* watched, QEvent* event) {
  // An edit takes Ctrl+A for itself; the menu's Add Team and Delete Team
  // come first, as they did in the original window.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Ctrl; Ctrl+Shift+A, for instance, goes on to the edit.
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_A || key->key() == Qt::Key_D)) {
      QAction* action = key->key() == Qt::Key_A ? addteam1 : Deleteteam1;
      // The key is swallowed even when the action is disabled, so Ctrl+A does not fall back to
      // selecting the edit's text.
      if (action->isEnabled()) action->trigger();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
