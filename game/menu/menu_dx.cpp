// The front end's pieces that differ per build; this build draws them from
// the font picture in image slot 1 and copies a picture to the back buffer
// itself.
#include "engine/krgdx.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

void DrawMenuLogo() { BlitImagePart(1, PanelOrigin.x + 9, PanelOrigin.y + 4, 29, 160, 195, 70); }

void DrawMenuVersion(int32_t panelHeight) {
  const int32_t count = MainMenuState.count;
  FillRectAt(34, count * 16 + 105, 144, 11, 255);
  DrawSmallTextAt(106, count * 16 + 107, VersionText, AlignCentre + 8);
  BlitImagePart(1, PanelOrigin.x + 54, PanelOrigin.y + panelHeight - 24, 152, 128, 104, 15);
}

// Both buffers then hold the picture.
void CopyPictureToBack() {
  BlitSurface(BackBuffer, 0, 0, PrimarySurface, BackBufferRect, false);
  FlipScreen();
}
