// The front end's pieces that differ per build; this build draws them from
// the font page in image slot 7, and a picture is in both colour buffers
// already when it is shown.
#include "engine/krgdx.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

void DrawMenuLogo() { BlitImagePart(7, PanelOrigin.x + 9, PanelOrigin.y + 4, 29, 160, 195, 70); }

void DrawMenuVersion(int32_t panelHeight) {
  const int32_t count = MainMenuState.count;
  FillRectAt(34, count * 16 + 105, 144, 11, 255);
  DrawSmallTextAt(106, count * 16 + 107, VersionText, AlignCentre + 8);
  BlitImagePart(7, PanelOrigin.x + 54, PanelOrigin.y + panelHeight - 24, 152, 128, 104, 15);
}

void CopyPictureToBack() { FlipScreen(); }
