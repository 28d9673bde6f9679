// The team editor's windows as PNG files to be looked at:
// screens/rosterforge/main.png (the main window on the default teamset),
// swatches.png (the swatch window with a cell framed) and kits.png (the
// seven kit styles in one team's colours, enlarged).
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "editors/team/clr.h"
#include "editors/team/teamd.h"
#include "tests/support/qt_application.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(
    new testing_support::QtApplication([] { QApplication::setStyle("Fusion"); }));

class TeamEditorScreens : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const fs::path game(QV_GAME_FOLDER);
    fs::copy(game / "Team Data", folder_.path() / "Team Data");
    fs::copy(game / "gfx", folder_.path() / "gfx");
    fs::current_path(folder_.path() / "Team Data");
    out_ = fs::path(QV_SCREENS_DIR) / "rosterforge";
    fs::create_directories(out_);
  }

  QString Out(const char* name) const { return QString::fromStdString((out_ / name).string()); }

  fs::path out_;
};

TEST_F(TeamEditorScreens, MainWindowSwatchesAndKits) {
  Tteamfrm form;
  colorfrm = new Tcolorfrm;
  form.show();
  QCoreApplication::processEvents();
  // A team with a patterned home kit, and a marked row.
  form.cbTeams->setCurrentIndex(3);
  emit form.cbTeams->activated(3);
  form.lblSwapClick(form.GridPanel(5, GridRowNumber));
  QCoreApplication::processEvents();
  ASSERT_TRUE(form.grab().save(Out("main.png")));

  std::copy(KitSwatches, KitSwatches + SwatchCount, Swatches);
  ChosenColour = 221;
  colorfrm->show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(colorfrm->grab().save(Out("swatches.png")));
  std::copy(HairSkinSwatches, HairSkinSwatches + SwatchCount, Swatches);
  ChosenColour = 207;
  ASSERT_TRUE(colorfrm->grab().save(Out("swatches_hair.png")));
  colorfrm->hide();

  // The seven styles in the selected team's home colours, four times their
  // size.
  QImage sheet(7 * 36 * 4 + 8 * 4, 32 * 4 + 8, QImage::Format_RGB32);
  sheet.fill(QColor(212, 208, 200));
  QPainter painter(&sheet);
  for (int style = 0; style < KitStyleCount; ++style) {
    form.cbStyle->setCurrentIndex(style);
    emit form.cbStyle->activated(style);
    const QImage kit = form.shirthome->Bitmap.scaled(36 * 4, 32 * 4);
    painter.drawImage(4 + style * (36 * 4 + 4), 4, kit);
  }
  painter.end();
  ASSERT_TRUE(sheet.save(Out("kits.png")));
  delete colorfrm;
  colorfrm = nullptr;
}

}  // namespace
