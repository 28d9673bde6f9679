// The tactics editor's window as PNG files to look at: screens/shapeforge/.
// It starts on the game's own default tactic; then a player is picked and
// dragged in an attacking zone, and the corner of the defending side shown.
#include <filesystem>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "editors/tactics/tacmain.h"
#include "tests/support/qt_application.h"
#include "tests/support/testing.h"

namespace {

[[maybe_unused]] ::testing::Environment* const TheApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::QtApplication(UseClassicStyle));

void Mouse(QWidget* picture, QEvent::Type type, Qt::MouseButton button, int x, int y) {
  const QPointF at(x, y);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, at, picture->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                    held, Qt::NoModifier);
  QApplication::sendEvent(picture, &event);
}

class ShapeforgeScreens : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    out_ = std::filesystem::path(QV_SCREENS_DIR) / "shapeforge";
    std::filesystem::create_directories(out_);
  }

  void Save(QWidget& widget, const std::string& name) {
    const std::string file = (out_ / (name + ".png")).string();
    ASSERT_TRUE(widget.grab().save(QString::fromStdString(file)));
  }

  std::filesystem::path out_;
};

TEST_F(ShapeforgeScreens, Window) {
  std::filesystem::copy_file(folder_.path() / "tactics" / "default.tac", folder_.path() / "default.tac");
  Tmain form;
  form.show();
  QApplication::processEvents();
  Save(form, "start");
  // The players' discs and numbers, enlarged so single pixels show.
  const QImage pitch = form.findChild<QWidget*>("tac")->grab().toImage();
  ASSERT_TRUE(pitch.copy(0, 0, 288, 260).scaled(864, 780).save(
      QString::fromStdString((out_ / "start_players_x3.png").string())));

  // Attacking, the ball in the middle zone of the opponents' half: player 7
  // picked, then moved; his opposite number follows.
  auto* mode = form.findChild<QComboBox*>("cbMode");
  mode->setCurrentIndex(1);
  emit mode->activated(1);
  auto* picture = form.findChild<QWidget*>("tac");
  Mouse(picture, QEvent::MouseButtonPress, Qt::RightButton, 150, 270);
  Mouse(picture, QEvent::MouseButtonRelease, Qt::RightButton, 150, 270);
  const TTacticsPoint seven = form.Tactics.Positions.points[AttackingMode][6][form.Tactics.CurSector];
  Mouse(picture, QEvent::MouseButtonPress, Qt::LeftButton, seven.x / 6, seven.y / 6);
  Mouse(picture, QEvent::MouseMove, Qt::LeftButton, seven.x / 6 - 20, seven.y / 6 + 30);
  Mouse(picture, QEvent::MouseButtonRelease, Qt::LeftButton, seven.x / 6 - 20, seven.y / 6 + 30);
  QApplication::processEvents();
  Save(form, "attacking_zone");

  auto* sector = form.findChild<QComboBox*>("cbSector");
  mode->setCurrentIndex(0);
  emit mode->activated(0);
  sector->setCurrentIndex(RightCornerSector);
  emit sector->activated(RightCornerSector);
  QApplication::processEvents();
  Save(form, "defending_corner");
}

}  // namespace
