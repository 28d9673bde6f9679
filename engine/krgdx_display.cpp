// The display values both builds keep: the screen's size, projection scale
// and centre, the refresh rate, the palettes, the screen's bitmap header and
// the game window. Each build's display sets them when it starts.
#include "engine/krgdx.h"
#include "platform/platform.h"

int32_t ScreenWidth = 0, ScreenHeight = 0;
int32_t RefreshRate = 60;
uint8_t GraphicsActive = 0;
int32_t ProjScale = 0;
TScreenCentre ScreenCentre = {0, 0};
TPaletteEntry WorkingPalette[256] = {};
TPaletteEntry GamePalette[256] = {};
TDibHeader DibHeader = {};

bool CreateGameWindow(int32_t width, int32_t height, const std::string& title) {
  return platform::CreateGameWindow(width, height, title);
}

void InitDibHeader() {
  DibHeader = {};
  DibHeader.header.size = sizeof(TBitmapInfoHeader);
  DibHeader.header.width = ScreenWidth;
  DibHeader.header.height = -ScreenHeight;  // rows top-down
  DibHeader.header.planes = 1;
  DibHeader.header.bitCount = 8;
  DibHeader.header.compression = 0;
  DibHeader.header.imageSize = static_cast<uint32_t>(ScreenWidth) * static_cast<uint32_t>(ScreenHeight);
  DibHeader.header.coloursUsed = 256;
  DibHeader.header.coloursImportant = 256;
  for (int i = 0; i < 256; ++i)
    DibHeader.colours[i] = {WorkingPalette[i].blue, WorkingPalette[i].green, WorkingPalette[i].red, 0};
}
