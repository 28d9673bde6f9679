// The tactics editor's window, driven as the user drives it: mouse on the
// pitch, the lists, the space bar, the clone grid and the file commands,
// with the file dialogs answered by the test.
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "editors/tactics/tacmain.h"
#include "game/match/tactics.h"
#include "tests/support/qt_application.h"
#include "tests/support/testing.h"

namespace {

// The variable exists only for the call that initialises it: the environment is registered during
// static initialisation, before the tests run, and googletest owns and deletes it.
[[maybe_unused]] ::testing::Environment* const TheApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::QtApplication);

// The window with its file dialogs answered from a script.
class ScriptedMain : public Tmain {
 public:
  // Used from the front, one entry for each dialog.
  std::deque<std::optional<QString>> Answers;  // nothing: the user cancels
  // A copy of each dialog as it was when opened, cancelled ones included, so tests can count the
  // questions and read their settings.
  std::vector<TFileDialog> Asked;

 protected:
  std::optional<QString> Execute(TFileDialog& dialog) override {
    Asked.push_back(dialog);
    // An empty script counts as a cancel too, so a test that gives no answers does not wait for a
    // user.
    if (Answers.empty()) return std::nullopt;
    std::optional<QString> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

// Binary mode keeps line-end translation away from the byte counts that the save tests compare. A
// file that cannot be opened reads as an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Tactics in which every point differs and shows on its own pixel: player p
// of sector s in mode m at pixel (20 + 24p + shift, 30 + 20s + 40m), stored
// with a remainder that the window's division by 6 drops.
TTacticsEditor Marked(int32_t shift) {
  TTacticsEditor tactics;
  // With shift 0, m = 1, p = 2 and s = 3 the pixel is (68, 130), stored as (413, 785); dividing by
  // 6 gives 68 and 130 again. The largest pixel, with shift 3, is (263, 410), still inside the
  // picture of 288 by 459. Neighbouring players of a sector are 24 pixels apart, more than the
  // ten-pixel reach of a click.
  for (int m = 0; m < PlayModes; ++m)
    for (int p = 0; p < TacticsPlayers; ++p)
      for (int s = 0; s < TacticsSectors; ++s)
        tactics.Positions.points[m][p][s] = {(20 + 24 * p + shift) * 6 + 5, (30 + 20 * s + 40 * m) * 6 + 5};
  return tactics;
}

// Takes the model by value, because SaveTactics reads the path from TacFileName and the caller's
// copy must keep its own.
void WriteTactics(const std::string& path, TTacticsEditor tactics) {
  tactics.TacFileName = path;
  SaveTactics(tactics);
}

// Compares stored bytes, so a change in the remainder that the picture drops counts as a
// difference too.
bool SameTable(const TTacticsTable& a, const TTacticsTable& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ShapeforgeTest : public testing_support::HeadlessTest {
 protected:
  // "default.tac" must exist before the window is built, since the window starts on its points.
  // The file name is relative, so the base class goes first.
  void SetUp() override {
    HeadlessTest::SetUp();
    WriteTactics("default.tac", Marked(0));
    form_ = std::make_unique<ScriptedMain>();
    form_->show();
    QApplication::processEvents();
  }
  // The window goes before the base class clears up the surroundings it ran in.
  void TearDown() override {
    form_.reset();
    HeadlessTest::TearDown();
  }

  template <typename T>
  T* Find(const char* name) {
    // A function that returns a value cannot use ASSERT, so a wrong name is reported here and the
    // null pointer still goes to the caller.
    T* found = form_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  TTacticsEditor& Tactics() { return form_->Tactics; }
  TImage* Picture() { return Find<TImage>("tac"); }

  // Coordinates are pixels of the picture itself. sendEvent delivers at once, so the window has
  // already reacted when this returns.
  void Mouse(QEvent::Type type, Qt::MouseButton button, int x, int y) {
    TImage* picture = Picture();
    const QPointF at(x, y);
    // Follows Qt's convention: a press lists its button among those held, a release no longer
    // does, and a move names no button of its own but still lists the held one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent event(type, at, picture->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
  }
  void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, button, x, y); }
  // The left button is reported as held even when the test has already released it, so a move
  // after Release checks the window's own Dragging flag.
  void Move(int x, int y) { Mouse(QEvent::MouseMove, Qt::LeftButton, x, y); }
  void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonRelease, button, x, y);
  }

  // Both halves are sent because controls differ in which one they act on: a line edit inserts
  // text on the press, a check box toggles on the release of the space bar.
  void Key(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
  }

  // Places a player of the shown block on a pixel.
  void Place(int32_t player, int x, int y) {
    // Changes only the model. Call DrawTactics before looking at pixels; a click needs no redraw.
    Tactics().Positions.points[Tactics().PlayMode][player][Tactics().CurSector] = {x * 6 + 5, y * 6 + 5};
  }
  // In stored units, six to a pixel.
  TTacticsPoint Point(int32_t player, int32_t sector) {
    return Tactics().Positions.points[Tactics().PlayMode][player][sector];
  }
  // Reads the image the window drew, not a grab of the screen.
  QColor PixelAt(int x, int y) { return Picture()->Picture.pixelColor(x, y); }
  // A pixel of a player's disc clear of his number.
  QColor DiscOf(int32_t player) {
    const TTacticsPoint point = Point(player, Tactics().CurSector);
    return PixelAt(point.x / 6, point.y / 6 + 4);
  }

  // Types into the clone grid's cell of a player (1-based), key by key.
  void TypeInGrid(int player, const QString& text) {
    // Column 0 holds the player's own number, column 1 his partner's, which is the one edited.
    auto* grid = Find<QTableWidget>("grdclone");
    grid->setCurrentCell(player - 1, 1);
    grid->editItem(grid->item(player - 1, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(player - 1, 1)));
    ASSERT_NE(editor, nullptr);
    // Typing then replaces the old number instead of adding to it.
    editor->selectAll();
    // Qt's key codes for letters and digits equal the upper-case character codes, so the character
    // itself supplies the code, while the text keeps its case.
    for (QChar c : text) Key(editor, c.toUpper().unicode(), QString(c));
    // Enter ends the editing.
    Key(editor, Qt::Key_Return);
    QApplication::processEvents();
    // processEvents does not carry out deleteLater on its own, so the closed editor is flushed
    // here. Otherwise it could still sit in the cell when the next text is typed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(grid->indexWidget(grid->model()->index(player - 1, 1)), nullptr);
  }
  QString GridCell(int row, int column) { return Find<QTableWidget>("grdclone")->item(row, column)->text(); }

  std::unique_ptr<ScriptedMain> form_;
};

// The first # is replaced and later ones stay; without a # the name goes to the front. In the long
// case 1 + 300 + 1 = 302 characters are cut to 255. Ampersands go wherever they stand, doubled and
// trailing ones included.
TEST(ShapeforgeTitles, FormatTitleAndStripAmpersands) {
  EXPECT_EQ(FormatTitle("Quorvel - Tactics Editor [ # ]", "442.tac"), "Quorvel - Tactics Editor [ 442.tac ]");
  EXPECT_EQ(FormatTitle("a # b # c", "X"), "a X b # c");
  EXPECT_EQ(FormatTitle("no mark", "X"), "Xno mark");
  EXPECT_EQ(FormatTitle("[#]", QString(300, 'n')).size(), 255);
  EXPECT_EQ(StripAmpersands("Sa&ve"), "Save");
  EXPECT_EQ(StripAmpersands("&&a&"), "a");
}

TEST_F(ShapeforgeTest, StartsOnTheDefendingKickOffOfDefaultTac) {
  EXPECT_EQ(form_->windowTitle(), "Quorvel - Tactics Editor");
  EXPECT_EQ(form_->centralWidget()->size(), QSize(521, 516));
  EXPECT_EQ(Picture()->size(), QSize(288, 459));
  EXPECT_FALSE(Find<QWidget>("bak")->isVisible());
  EXPECT_FALSE(Find<QLabel>("lblX")->isVisible());
  EXPECT_FALSE(Find<QLabel>("lblY")->isVisible());

  // Captions are compared letter for letter with their present spelling, "accross" here and
  // "Clonning" below included, so a change of wording in the window needs the same change here.
  const struct {
    const char* name;
    const char* text;
  } captions[] = {{"lblPlaymode", "Play Mode"}, {"lblSector", "Sector"}, {"lblCurPlayer", "Current Player"},
                  {"lblhint", "Cloning ensures that tactics are symmetric accross the pitch. Select players "
                              "opposite number in the grid."}};
  for (const auto& caption : captions) EXPECT_EQ(Find<QLabel>(caption.name)->text(), caption.text);
  EXPECT_EQ(Find<QGroupBox>("grpSettings")->title(), "Settings");
  EXPECT_EQ(Find<QGroupBox>("grpCloning")->title(), "Player Clonning");
  EXPECT_EQ(Find<QCheckBox>("chkEnabled")->text(), "Enabled");
  EXPECT_TRUE(Find<QCheckBox>("chkEnabled")->isChecked());
  EXPECT_EQ(Find<QToolButton>("btNew")->toolTip(), "New");
  EXPECT_EQ(Find<QToolButton>("btOpen")->toolTip(), "Open");
  EXPECT_EQ(Find<QToolButton>("btSave")->toolTip(), "Save");

  QMenu* file = Find<QMenu>("File1");
  EXPECT_EQ(file->title(), "&File");
  QStringList items;
  for (QAction* item : file->actions()) items << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(items, QStringList({"&New", "&Open", "Sa&ve", "Save &As", "-", "E&xit"}));

  auto* mode = Find<QComboBox>("cbMode");
  auto* sector = Find<QComboBox>("cbSector");
  ASSERT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->itemText(0), "Defending");
  EXPECT_EQ(mode->itemText(1), "Attacking");
  ASSERT_EQ(sector->count(), 18);
  EXPECT_EQ(sector->itemText(0), "Sector 0");
  EXPECT_EQ(sector->itemText(17), "Right Goal Kick");
  EXPECT_EQ(mode->currentText(), "Defending");
  EXPECT_EQ(sector->currentText(), "Kick Off");

  EXPECT_TRUE(SameTable(Tactics().Positions, Marked(0).Positions));
  EXPECT_EQ(Tactics().PlayMode, DefendingMode);
  EXPECT_EQ(Tactics().CurSector, KickOffSector);
  EXPECT_EQ(Tactics().CurPlayer, 0);
  EXPECT_TRUE(Tactics().CloningEnabled);
  EXPECT_FALSE(Tactics().Dragging);
  // The points came from "default.tac", yet no file counts as chosen; that is what makes the first
  // Save ask for a name.
  EXPECT_EQ(Tactics().TacFileName, "");
  // The default pairs: 2 with 5, 3 with 4, 6 with 9, 7 with 8, 10 with 11, and the keeper with
  // himself.
  const char* const partners[] = {"01", "05", "04", "03", "02", "09", "08", "07", "06", "11", "10"};
  for (int row = 0; row < TacticsPlayers; ++row) {
    EXPECT_EQ(GridCell(row, 0), QString::fromStdString(TwoDigits(row + 1)));
    EXPECT_EQ(GridCell(row, 1), partners[row]) << row;
  }
}

TEST_F(ShapeforgeTest, SaveBeforeAnyFileIsChosenAsksForOne) {
  // Answers is empty, so the dialog is cancelled. Counting the directory's entries before and
  // after shows that no file was created.
  const auto before = std::distance(std::filesystem::directory_iterator("."), {});
  Find<QToolButton>("btSave")->click();
  ASSERT_EQ(form_->Asked.size(), 1u);
  EXPECT_TRUE(form_->Asked[0].Save);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), before);
  EXPECT_EQ(form_->windowTitle(), "Quorvel - Tactics Editor");
}

TEST_F(ShapeforgeTest, TheShownPointsAreTheStoredOnesDividedBySix) {
  // Player 4 of the defending kick-off at stored (149, 515): pixel (24, 85).
  Tactics().Positions.points[DefendingMode][3][KickOffSector] = {149, 515};
  // The point was written straight into the model, so the picture has to be redrawn before its
  // pixels are read.
  form_->DrawTactics();
  EXPECT_EQ(PixelAt(24, 85 + 4), QColor(Qt::white));
  Press(24 + 9, 85);
  EXPECT_EQ(Tactics().CurPlayer, 3);
}

// The reach is strictly less than ten pixels: 6 across and 8 down gives 36 + 64 = 100 and misses,
// 6 and 7 gives 85 and hits.
TEST_F(ShapeforgeTest, LeftClickPicksThePlayerWithinTenPixels) {
  const struct {
    int x, y;
    int32_t picked;  // -1: nobody, the current player stays
  } cases[] = {
      {109, 100, 2},   // 9 pixels from player 3 and from player 4: the lower number
      {100, 109, 2},   // 9 pixels below player 3
      {100, 110, -1},  // 10 pixels: nobody
      {106, 108, -1},  // 6 across, 8 down: exactly 10
      {106, 107, 2},
      {127, 100, 3},   // 9 pixels from player 4 only
      {200, 300, -1},
  };
  for (const auto& c : cases) {
    // A click on the current player would move him instead of picking, so each case starts from
    // player 1, who is parked far from the clicks.
    Tactics().CurPlayer = 0;
    // All stand at height 400 first, at least 100 pixels below the lowest click; then only players
    // 3 and 4 are brought into reach.
    for (int32_t p = 0; p < TacticsPlayers; ++p) Place(p, 20 + 24 * p, 400);
    Place(2, 100, 100);
    Place(3, 118, 100);
    form_->DrawTactics();
    const TTacticsTable before = Tactics().Positions;
    Press(c.x, c.y);
    EXPECT_EQ(Tactics().CurPlayer, c.picked < 0 ? 0 : c.picked) << c.x << "," << c.y;
    EXPECT_EQ(Tactics().Dragging, c.picked >= 0);
    if (c.picked >= 0) {
      EXPECT_EQ(Find<QLabel>("lblCurPlayer")->text(), "Current Player :   " + QString::number(c.picked + 1));
    }
    // Picking another player moves nobody.
    EXPECT_TRUE(SameTable(Tactics().Positions, before));
    Release(c.x, c.y);
    EXPECT_FALSE(Tactics().Dragging);
  }
}

TEST_F(ShapeforgeTest, ClickOnTheCurrentPlayerPutsHimUnderThePointer) {
  auto* sector = Find<QComboBox>("cbSector");
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it to stand in for one.
  sector->setCurrentIndex(0);
  emit sector->activated(0);
  Tactics().CurPlayer = 2;
  Place(2, 100, 100);
  // Four pixels across and three up is a distance of 5, within reach. The player jumps to the
  // pointer at once, without a move: 104 * 6 = 624 and 97 * 6 = 582.
  Press(104, 97);
  EXPECT_EQ(Point(2, 0).x, 624);
  EXPECT_EQ(Point(2, 0).y, 582);
  // His opposite number (player 4) stands mirrored in "Sector 2".
  EXPECT_EQ(Point(3, 2).x, (288 - 104) * 6);
  EXPECT_EQ(Point(3, 2).y, 582);
  EXPECT_TRUE(Tactics().Dragging);
  EXPECT_EQ(Find<QLabel>("lblX")->text(), "x: 104");
  EXPECT_EQ(Find<QLabel>("lblY")->text(), "y: 97");
  Release(104, 97);
}

TEST_F(ShapeforgeTest, DraggingStoresPixelsTimesSixWithinThePicture) {
  // A partner's point is the own one mirrored in the width of 288 pixels: dragging to x 50 stores
  // 300, and his partner gets (288 - 50) * 6 = 1428 at the same height. In the zones the sector is
  // mirrored within its row of three, so 3 goes with 5 and 0 with 2.
  const struct {
    int32_t mode, sector, player;
    bool cloning;
    int toX, toY;
    // Expected in stored units after the limits are applied. A pointer at y 600 is held at 459,
    // giving 2754; at a kick-off y stops at the halfway line, 230 * 6 = 1380. The cloning keeper
    // is held at x 144, giving 864, whatever x the pointer has.
    TTacticsPoint own;
    int32_t partner, partnerSector;  // -1: nobody else moves
    TTacticsPoint partnerPoint;
  } cases[] = {
      // Player 2 in "Sector 3" moves player 5 in "Sector 5", cloning or not.
      {DefendingMode, 3, 1, true, 50, 150, {300, 900}, 4, 5, {1428, 900}},
      {AttackingMode, 3, 1, false, 50, 150, {300, 900}, 4, 5, {1428, 900}},
      // The keeper, his own opposite number, keeps to the centre line.
      {DefendingMode, 4, 0, true, 37, 200, {864, 1200}, -1, -1, {}},
      {DefendingMode, 4, 0, false, 37, 200, {222, 1200}, -1, -1, {}},
      // The middle column mirrors within its sector only while cloning.
      {AttackingMode, 7, 6, true, 40, 300, {240, 1800}, 7, 7, {1488, 1800}},
      {AttackingMode, 7, 6, false, 40, 300, {240, 1800}, -1, -1, {}},
      // Outside the picture the point stays on its edges.
      {DefendingMode, 0, 5, false, 100, 600, {600, 2754}, 8, 2, {1128, 2754}},
      {DefendingMode, 0, 5, false, -50, -9, {0, 0}, 8, 2, {1728, 0}},
      {DefendingMode, 2, 5, false, 400, 100, {1728, 600}, 8, 0, {0, 600}},
      // Corners and goal kicks mirror onto each other.
      {AttackingMode, LeftCornerSector, 9, false, 10, 440, {60, 2640}, 10, RightCornerSector, {1668, 2640}},
      {DefendingMode, RightGoalKickSector, 2, false, 190, 90, {1140, 540}, 3, LeftGoalKickSector, {588, 540}},
      // At an attacking kick-off a side stays in its own half.
      {AttackingMode, KickOffSector, 1, true, 144, 300, {864, 1380}, 4, KickOffSector, {864, 1380}},
      {AttackingMode, KickOffSector, 1, true, 144, 229, {864, 1374}, 4, KickOffSector, {864, 1374}},
      // Defending, a point clear of the centre circle is taken.
      {DefendingMode, KickOffSector, 1, false, 100, 400, {600, 1380}, -1, -1, {}},
  };
  for (const auto& c : cases) {
    // Start from the file with cloning set through the check box.
    form_->New1Click();
    auto* box = Find<QCheckBox>("chkEnabled");
    // Clicks once if the box already shows the wanted state, so that the next click always ends on
    // it. New turns cloning on without touching the box, so a box that merely looks right may
    // disagree with the model; the last click brings them together.
    if (box->isChecked() == c.cloning) box->click();
    box->click();
    ASSERT_EQ(Tactics().CloningEnabled, c.cloning);
    auto* mode = Find<QComboBox>("cbMode");
    // The list runs the other way from the mode values: row 0 is Defending, so the row of a mode
    // is 1 - mode.
    mode->setCurrentIndex(1 - c.mode);
    emit mode->activated(1 - c.mode);
    auto* sector = Find<QComboBox>("cbSector");
    sector->setCurrentIndex(c.sector);
    emit sector->activated(c.sector);
    ASSERT_EQ(Tactics().PlayMode, c.mode);
    ASSERT_EQ(Tactics().CurSector, c.sector);

    // Made current first, so the press on his own pixel takes hold of him. The press already drops
    // the remainder of his stored point, which does not matter as the drag sets the final one.
    Tactics().CurPlayer = c.player;
    const TTacticsTable before = Tactics().Positions;
    const TTacticsPoint start = Point(c.player, c.sector);
    Press(start.x / 6, start.y / 6);
    Move(c.toX, c.toY);
    Release(c.toX, c.toY);
    const std::string label = std::to_string(c.sector) + "/" + std::to_string(c.player) + " to " +
                              std::to_string(c.toX) + "," + std::to_string(c.toY);
    EXPECT_EQ(Point(c.player, c.sector).x, c.own.x) << label;
    EXPECT_EQ(Point(c.player, c.sector).y, c.own.y) << label;
    // Counts changed points over both modes, all players and all sectors, so a stray move
    // elsewhere fails as well. Two means the player and his partner, one means the player alone;
    // the keeper as his own partner counts once.
    int changed = 0;
    for (int m = 0; m < PlayModes; ++m)
      for (int p = 0; p < TacticsPlayers; ++p)
        for (int s = 0; s < TacticsSectors; ++s)
          changed += std::memcmp(&Tactics().Positions.points[m][p][s], &before.points[m][p][s],
                                 sizeof(TTacticsPoint)) != 0;
    if (c.partner >= 0) {
      EXPECT_EQ(Point(c.partner, c.partnerSector).x, c.partnerPoint.x) << label;
      EXPECT_EQ(Point(c.partner, c.partnerSector).y, c.partnerPoint.y) << label;
      EXPECT_EQ(changed, 2) << label;
    } else {
      EXPECT_EQ(changed, 1) << label;
    }
  }
}

TEST_F(ShapeforgeTest, DefendingKickOffKeepsOutOfTheCentreCircle) {
  Tactics().CurPlayer = 1;
  Place(1, 144, 150);
  Press(144, 150);
  // The circle has its centre at pixel (144, 230) and a radius of 40, hence 1600; a point exactly
  // on it is allowed. 1380 is the halfway line, 230 * 6.
  const auto outside = [this] {
    const TTacticsPoint point = Point(1, KickOffSector);
    const int dx = point.x / 6 - 144, dy = point.y / 6 - 230;
    return dx * dx + dy * dy >= 1600 && point.y <= 1380;
  };
  // Sweep the pointer back and forth across the circle and the halfway line.
  for (int y = 150; y <= 320; y += 7)
    for (int x = 80; x <= 210; x += 3) {
      // One drag goes on throughout. Rows step by 7, so y is even and odd in turn: even rows run
      // from right to left (x 210 down to 81), odd ones from 80 to 209, and the pointer enters the
      // circle from both sides.
      Move(y % 2 ? x : 290 - x, y);
      ASSERT_TRUE(outside()) << x << "," << y;
    }
  // A refused move changes nothing, the pointer's labels included.
  Move(144, 150);
  // Here dx is 6 and dy is -20, so 36 + 400 = 436 lies inside the circle and the move is refused.
  // The player stays where the move before put him, at 144 * 6 = 864 and 150 * 6 = 900.
  Move(150, 210);
  EXPECT_EQ(Point(1, KickOffSector).x, 864);
  EXPECT_EQ(Point(1, KickOffSector).y, 900);
  EXPECT_EQ(Find<QLabel>("lblY")->text(), "y: 150");
  Release(150, 210);
}

TEST_F(ShapeforgeTest, OnlyAHeldButtonDrags) {
  Tactics().CurPlayer = 1;
  Place(1, 60, 60);
  Press(60, 60);
  Move(70, 80);
  Release(70, 80);
  const TTacticsTable after = Tactics().Positions;
  // The event still reports the left button as held, but Release ended the drag, so no point
  // changes. The labels follow the pointer all the same, limited to the picture: 500 becomes 288
  // and -5 becomes 0.
  Move(500, -5);
  EXPECT_TRUE(SameTable(Tactics().Positions, after));
  EXPECT_EQ(Find<QLabel>("lblX")->text(), "x: 288");
  EXPECT_EQ(Find<QLabel>("lblY")->text(), "y: 0");
  // The middle button picks nothing.
  Press(70, 80, Qt::MiddleButton);
  EXPECT_FALSE(Tactics().Dragging);
}

TEST_F(ShapeforgeTest, RightClickChoosesTheZoneUnderThePointer) {
  // Zones are 96 pixels wide and 115 high, numbered row by row with three to a row: column x / 96
  // plus three times row y / 115. (191, 344) is column 1, row 2, so 7; one pixel further each way
  // is column 2, row 3, so 11.
  const struct {
    int x, y;
    int32_t sector;
  } cases[] = {{100, 120, 4}, {0, 0, 0}, {95, 114, 0}, {287, 458, 11}, {192, 345, 11}, {191, 344, 7}};
  // The outline is read on the zone's left edge, 60 pixels below its top; for sector 7 that is
  // (96, 290).
  for (const auto& c : cases) {
    const TTacticsTable before = Tactics().Positions;
    Press(c.x, c.y, Qt::RightButton);
    Release(c.x, c.y, Qt::RightButton);
    EXPECT_EQ(Tactics().CurSector, c.sector) << c.x << "," << c.y;
    EXPECT_EQ(Find<QComboBox>("cbSector")->currentIndex(), c.sector);
    EXPECT_TRUE(SameTable(Tactics().Positions, before));
    // The zone is outlined in red: defending.
    EXPECT_EQ(PixelAt(c.sector % 3 * 96, c.sector / 3 * 115 + 60), QColor(255, 0, 0));
  }
}

TEST_F(ShapeforgeTest, ThePictureShowsModeSectorAndSelection) {
  // Defending kick-off: red outline; player 1 current (yellow), his own
  // opposite number, so nobody lime; the others white.
  EXPECT_EQ(PixelAt(124, 230), QColor(255, 0, 0));
  EXPECT_EQ(DiscOf(0), QColor(255, 255, 0));
  for (int32_t p = 1; p < TacticsPlayers; ++p) EXPECT_EQ(DiscOf(p), QColor(Qt::white)) << p;

  // Player 3 picked: player 4 his opposite number, lime while cloning.
  const TTacticsPoint three = Point(2, KickOffSector);
  // He is not the current player yet, so this click only picks him and his point stays as it was.
  Press(three.x / 6, three.y / 6);
  Release(three.x / 6, three.y / 6);
  EXPECT_EQ(DiscOf(2), QColor(255, 255, 0));
  EXPECT_EQ(DiscOf(3), QColor(0, 255, 0));
  EXPECT_EQ(DiscOf(0), QColor(Qt::white));
  // The click has to redraw the picture too: the partner's disc turns white without a call to
  // DrawTactics.
  Find<QCheckBox>("chkEnabled")->click();
  EXPECT_FALSE(Tactics().CloningEnabled);
  EXPECT_EQ(DiscOf(3), QColor(Qt::white));

  // Attacking, chosen with the keyboard in the list: yellow outline and the
  // attacking block's points.
  Key(Find<QComboBox>("cbMode"), Qt::Key_Down);
  // A key in the list counts as the user's choice, so Qt emits activated itself and the test need
  // not.
  EXPECT_EQ(Tactics().PlayMode, AttackingMode);
  EXPECT_EQ(PixelAt(124, 230), QColor(255, 255, 0));
  // Player 6 is neither the current player nor his partner, so his disc is white in either cloning
  // state.
  const TTacticsPoint attacking = Tactics().Positions.points[AttackingMode][5][KickOffSector];
  EXPECT_EQ(PixelAt(attacking.x / 6, attacking.y / 6 + 4), QColor(Qt::white));
  Key(Find<QComboBox>("cbSector"), Qt::Key_Down);
  EXPECT_EQ(Tactics().CurSector, RightCornerSector);
  EXPECT_EQ(PixelAt(247, 430), QColor(255, 255, 0));  // the attacking right corner
}

TEST_F(ShapeforgeTest, TheSpaceBarTogglesThePlayModeAndReachesTheControl) {
  form_->setFocus();
  Key(form_.get(), Qt::Key_Space, " ");
  EXPECT_EQ(Tactics().PlayMode, AttackingMode);
  EXPECT_EQ(Find<QComboBox>("cbMode")->currentText(), "Attacking");
  EXPECT_EQ(Tactics().CurSector, KickOffSector);
  const TTacticsPoint attacking = Tactics().Positions.points[AttackingMode][4][KickOffSector];
  EXPECT_EQ(PixelAt(attacking.x / 6, attacking.y / 6 + 4), QColor(Qt::white));
  EXPECT_EQ(PixelAt(124, 230), QColor(255, 255, 0));

  // With the check box focused the key toggles the mode once, and the box.
  auto* box = Find<QCheckBox>("chkEnabled");
  box->setFocus();
  // The box and the window both react to this one key. If the window handled it twice, once for
  // the box and once for itself, the mode would be back at Attacking.
  Key(box, Qt::Key_Space, " ");
  EXPECT_EQ(Tactics().PlayMode, DefendingMode);
  EXPECT_EQ(Find<QComboBox>("cbMode")->currentText(), "Defending");
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(Tactics().CloningEnabled);
  Key(box, Qt::Key_A, "a");
  EXPECT_EQ(Tactics().PlayMode, DefendingMode);
}

// New switches cloning on in the model but leaves the box unchecked. The click that follows must
// copy the box's new state into the model; merely flipping the flag would turn cloning off.
TEST_F(ShapeforgeTest, NewLeavesTheCheckBoxAsItIs) {
  auto* box = Find<QCheckBox>("chkEnabled");
  box->click();
  EXPECT_FALSE(Tactics().CloningEnabled);
  Find<QToolButton>("btNew")->click();
  EXPECT_TRUE(Tactics().CloningEnabled);
  EXPECT_FALSE(box->isChecked());
  box->click();
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(Tactics().CloningEnabled);
}

TEST_F(ShapeforgeTest, TheCloneGridKeepsPairsSymmetric) {
  const struct {
    int player;  // 1-based row
    const char* typed;
    // Counted from 0, unlike the row and the typed number. Typing 03 in row 2 links indices 1 and
    // 2 with each other, and their former partners, 4 and 3, fall back to themselves.
    int32_t partners[TacticsPlayers];
  } cases[] = {
      {2, "03", {0, 2, 1, 3, 4, 8, 7, 6, 5, 10, 9}},  // 4 and 5 lose their partners
      {2, "5", {0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}},   // one character: nothing
      {2, "ab", {0, 1, 3, 2, 4, 8, 7, 6, 5, 10, 9}},  // not a number: his own; 5 released
      {2, "05", {0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}},  // the same pair again
      {11, "01", {10, 4, 3, 2, 1, 8, 7, 6, 5, 9, 0}},
      {1, "06", {5, 4, 3, 2, 1, 0, 7, 6, 8, 10, 9}},
      {7, "07", {0, 4, 3, 2, 1, 8, 6, 7, 5, 10, 9}},
      // Numbers naming no player change nothing.
      {2, "00", {0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}},
      {2, "12", {0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}},
      {2, "99", {0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}},
      {11, "-1", {0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}},
  };
  for (const auto& c : cases) {
    // Restores the default pairs, so the cases do not build on one another.
    form_->New1Click();
    TypeInGrid(c.player, c.typed);
    for (int i = 0; i < TacticsPlayers; ++i) {
      EXPECT_EQ(Tactics().CloneTable.partner[i], c.partners[i]) << c.typed << " in row " << c.player << ": " << i;
      // The typed cell keeps what was typed unless the player became his own.
      const bool typedCell = i == c.player - 1 && c.partners[i] != i;
      // A refused number stays visible although the table ignores it: 00 in row 2 still reads 00
      // while the partner stays 4. For ab the player becomes his own partner, so the cell must
      // read 02.
      const QString shown = typedCell ? QString(c.typed) : QString::fromStdString(TwoDigits(c.partners[i] + 1));
      // The text of a typed cell is not compared when it is a single character.
      if (!typedCell || shown.size() == 2) {
        EXPECT_EQ(GridCell(i, 1), shown) << c.typed << " row " << i;
      }
    }
  }
}

TEST_F(ShapeforgeTest, OpenLoadsTheFileAndNamesItInTheTitle) {
  std::filesystem::create_directories("team");
  TTacticsEditor other = Marked(3);
  // Pairs that differ from the default ones, so the grid shows whether the file's clone table was
  // loaded.
  other.CloneTable = {{0, 2, 1, 4, 3, 6, 5, 8, 7, 10, 9}};
  const std::string path = (folder_.path() / "team" / "4-4-2.tac").string();
  WriteTactics(path, other);

  // The selection and cloning survive an Open.
  Find<QCheckBox>("chkEnabled")->click();
  Key(Find<QComboBox>("cbMode"), Qt::Key_Down);
  // Column 1, row 1: sector 4.
  Press(100, 130, Qt::RightButton);
  Tactics().CurPlayer = 6;

  form_->Answers = {QString::fromStdString(path)};
  Find<QToolButton>("btOpen")->click();
  ASSERT_EQ(form_->Asked.size(), 1u);
  EXPECT_FALSE(form_->Asked[0].Save);
  EXPECT_EQ(form_->Asked[0].Filter, "Tactics File|*.tac");
  EXPECT_EQ(form_->Asked[0].DefaultExt, "*.tac");
  EXPECT_TRUE(SameTable(Tactics().Positions, other.Positions));
  EXPECT_EQ(Tactics().CloneTable.partner[1], 2);
  EXPECT_EQ(GridCell(1, 1), "03");
  EXPECT_EQ(GridCell(10, 1), "10");
  EXPECT_EQ(form_->windowTitle(), "Quorvel - Tactics Editor [ 4-4-2.tac ]");
  EXPECT_EQ(Tactics().TacFileName, path);
  // The save dialog takes over the opened path, so a later Save As starts from it.
  EXPECT_EQ(form_->SaveDialog1.FileName, QString::fromStdString(path));
  EXPECT_EQ(Tactics().PlayMode, AttackingMode);
  EXPECT_EQ(Tactics().CurSector, 4);
  EXPECT_EQ(Tactics().CurPlayer, 6);
  EXPECT_FALSE(Tactics().CloningEnabled);

  // Cancelled: nothing changes.
  Find<QAction>("Open1")->trigger();
  // The only answer was used up above, so this dialog was asked and cancelled.
  EXPECT_EQ(form_->Asked.size(), 2u);
  EXPECT_EQ(Tactics().TacFileName, path);
  EXPECT_EQ(form_->windowTitle(), "Quorvel - Tactics Editor [ 4-4-2.tac ]");

  // A missing file keeps the positions but is named.
  form_->Answers = {QString::fromStdString((folder_.path() / "gone.tac").string())};
  Find<QAction>("Open1")->trigger();
  EXPECT_TRUE(SameTable(Tactics().Positions, other.Positions));
  EXPECT_EQ(form_->windowTitle(), "Quorvel - Tactics Editor [ gone.tac ]");
}

TEST_F(ShapeforgeTest, EditedTacticsSurviveSaveAndReopen) {
  const std::string path = (folder_.path() / "mine.tac").string();
  WriteTactics(path, Marked(1));
  form_->Answers = {QString::fromStdString(path)};
  Find<QAction>("Open1")->trigger();

  // Move player 2 in "Sector 3"; make players 2 and 3 partners.
  Press(40, 130, Qt::RightButton);
  // Guards the steps below, which read and drag a point of this sector.
  ASSERT_EQ(Tactics().CurSector, 3);
  const TTacticsPoint two = Point(1, 3);
  // This press picks player 2, and the move that follows drags him. 61 * 6 = 366 for him, and
  // player 5 is mirrored in sector 5.
  Press(two.x / 6, two.y / 6);
  Move(61, 145);
  Release(61, 145);
  EXPECT_EQ(Point(1, 3).x, 366);
  EXPECT_EQ(Point(4, 5).x, (288 - 61) * 6);
  TypeInGrid(2, "03");
  // A copy of the whole model before saving, to compare with what is read back.
  const TTacticsEditor edited = Tactics();

  Find<QAction>("Save1")->trigger();
  EXPECT_EQ(form_->Asked.size(), 1u);  // Save asks nothing once a file is chosen
  EXPECT_EQ(form_->windowTitle(), "Quorvel - Tactics Editor [ mine.tac ]");
  // Positions take 2 modes * 11 players * 18 sectors * 8 bytes = 3168; the clone table adds 11 * 4
  // = 44.
  EXPECT_EQ(ReadWhole(path).size(), 3212u);
  TTacticsTable game{};
  // The game's own reader takes only the positions from the file, so its count stops at 3168.
  EXPECT_EQ(ReadTacticsTable(path, game), 3168);
  EXPECT_TRUE(SameTable(game, edited.Positions));

  // Scramble the window's model, then open the file again.
  form_->New1Click();
  form_->Answers = {QString::fromStdString(path)};
  Find<QAction>("Open1")->trigger();
  EXPECT_TRUE(SameTable(Tactics().Positions, edited.Positions));
  EXPECT_EQ(std::memcmp(&Tactics().CloneTable, &edited.CloneTable, sizeof(TCloneTable)), 0);
  EXPECT_EQ(GridCell(1, 1), "03");
  // Player 4 lost his partner when 2 and 3 were paired, so the file must bring him back as his
  // own.
  EXPECT_EQ(GridCell(3, 1), "04");
}

TEST_F(ShapeforgeTest, SaveAsNamesTheFileAndWritesTheTrailerUnderSw) {
  std::filesystem::create_directories("swap");
  const std::string path = (folder_.path() / "swap" / "b.tac").string();
  form_->Answers = {QString::fromStdString(path)};
  Find<QAction>("SaveAs1")->trigger();
  ASSERT_EQ(form_->Asked.size(), 1u);
  EXPECT_TRUE(form_->Asked[0].Save);
  EXPECT_EQ(form_->Asked[0].Filter, "Tactics File|*.tac");
  // Four bytes more than the 3212 of an ordinary save; this path lies in a folder whose name
  // begins with "sw".
  EXPECT_EQ(ReadWhole(path).size(), 3216u);
  EXPECT_EQ(form_->windowTitle(), "Quorvel - Tactics Editor [ b.tac ]");
  // The name passes to the open dialog as well, the counterpart of what Open does for the save
  // dialog.
  EXPECT_EQ(form_->OpenDialog1.FileName, QString::fromStdString(path));
  EXPECT_EQ(Tactics().TacFileName, path);

  // New forgets the name: the next Save asks again.
  form_->setWindowTitle("kept");
  Tactics().CurPlayer = 4;
  Find<QAction>("New1")->trigger();
  EXPECT_EQ(Tactics().TacFileName, "");
  EXPECT_EQ(Tactics().CurPlayer, 4);
  EXPECT_EQ(form_->windowTitle(), "kept");
  Find<QAction>("Save1")->trigger();
  // The second question finds no answer left and is cancelled.
  EXPECT_EQ(form_->Asked.size(), 2u);
}

TEST_F(ShapeforgeTest, NewReloadsDefaultTacAndTheDefaultPairs) {
  // These steps disturb what New has to restore: the pairs, the mode, the sector and one point.
  TypeInGrid(2, "03");
  Key(Find<QComboBox>("cbMode"), Qt::Key_Down);
  Press(10, 10, Qt::RightButton);
  Tactics().Positions.points[DefendingMode][5][KickOffSector] = {6, 6};
  // Written with another shift after the window has started, so New passes only if it reads the
  // file again rather than keeping the first points.
  WriteTactics("default.tac", Marked(2));
  Find<QToolButton>("btNew")->click();
  EXPECT_TRUE(SameTable(Tactics().Positions, Marked(2).Positions));
  EXPECT_EQ(Tactics().PlayMode, DefendingMode);
  EXPECT_EQ(Find<QComboBox>("cbMode")->currentText(), "Defending");
  EXPECT_EQ(Tactics().CurSector, KickOffSector);
  EXPECT_EQ(Find<QComboBox>("cbSector")->currentText(), "Kick Off");
  EXPECT_EQ(std::memcmp(&Tactics().CloneTable, &DefaultCloneTable, sizeof(TCloneTable)), 0);
  EXPECT_EQ(GridCell(1, 1), "05");
  EXPECT_EQ(GridCell(2, 1), "04");

  // Without "default.tac" the positions stay as they were.
  std::filesystem::remove("default.tac");
  // A value that Marked(2) does not have at this place (it has 22 * 6 + 5 = 137 for x), so a
  // reload from remembered points would show.
  Tactics().Positions.points[AttackingMode][0][0] = {12, 18};
  form_->New1Click();
  EXPECT_EQ(Tactics().Positions.points[AttackingMode][0][0].x, 12);
}

TEST_F(ShapeforgeTest, ExitClosesTheWindow) {
  ASSERT_TRUE(form_->isVisible());
  Find<QAction>("Exit1")->trigger();
  // Closing only hides the window here; the fixture still owns it and destroys it in TearDown.
  EXPECT_FALSE(form_->isVisible());
}

}  // namespace
