// The main window's colours: picking a panel's colour from the swatch
// window or the colour dialog, and the home and away kit previews.
#include <QApplication>
#include <QComboBox>
#include <algorithm>

#include "editors/team/clr.h"
#include "editors/team/teamd.h"

namespace {

// A sprite of the wrong size or a missing file draws as colour 0.
const uint8_t BlankSprite[KitSpriteWidth * KitSpriteHeight] = {};

void DrawKit(TImage* image, TDibHeader& header, uint8_t arms, uint8_t shirt, uint8_t shorts, uint8_t socks,
             uint8_t style) {
  header.colours[SpriteArms] = DibHeader.colours[arms];
  header.colours[SpriteShirt] = DibHeader.colours[shirt];
  header.colours[SpriteShorts] = DibHeader.colours[shorts];
  header.colours[SpriteSocks] = DibHeader.colours[socks];
  // A style byte beyond the styles shows the first style, as in play.
  const uint8_t* sprite = KitSprite(KitStyleIndex(style));
  DrawSprite(image->Bitmap, 0, 0, header, sprite != nullptr ? sprite : BlankSprite);
}

}  // namespace

void Tteamfrm::DrawKitPreviews() {
  StoreTeamFromForm(CurrentTeam);
  TDibHeader header = DibHeader;
  header.header.width = KitSpriteWidth;
  header.header.height = KitSpriteHeight;  // positive: rows bottom-up
  header.header.compression = 0;
  header.header.imageSize = KitSpriteWidth * KitSpriteHeight;
  header.colours[SpriteBackground] = {0, 128, 0, 0};  // blue, green, red
  const int32_t selected = SelectedTeam();
  if (selected < 0) return;
  const TTeamRecord& team = Teams[selected];
  DrawKit(shirthome, header, team.HomeArms, team.HomeShirt, team.HomeShorts, team.HomeSocks, team.HomeKitStyle);
  DrawKit(shirtaway, header, team.AwayArms, team.AwayShirt, team.AwayShorts, team.AwaySocks, team.AwayKitStyle);
  shirthome->Refresh();
  shirtaway->Refresh();
}

void Tteamfrm::cbStyleChange() { DrawKitPreviews(); }

void Tteamfrm::lblMouseDown(TPanel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
  QApplication::processEvents();
  if (Button != Qt::LeftButton && Button != Qt::MiddleButton) return;
  if (Shift & Qt::ShiftModifier) {
    cold.Color = PanelColours[Sender->Tag & 255];
    if (!cold.Execute(this)) return;
    const uint8_t nearest = NearestPaletteColour(cold.Color.red(), cold.Color.green(), cold.Color.blue());
    Sender->SetColour(PanelColours[nearest]);
    Sender->Tag = nearest;
    DrawKitPreviews();
    return;
  }
  // The kit panels stand in the left part of their group, the hair and skin
  // panels further right in the player grid.
  const uint8_t* offered = Sender->x() < 100 ? KitSwatches : HairSkinSwatches;
  std::copy(offered, offered + SwatchCount, Swatches);
  ChosenColour = Sender->Tag;
  if (colorfrm != nullptr) colorfrm->exec();
  Sender->SetColour(PanelColours[ChosenColour & 255]);
  Sender->Tag = ChosenColour;
  DrawKitPreviews();
}
