// The 8-bit display's full-screen pictures: centred on the back buffer,
// shown through their own palette, which the caller fades in.
#include <algorithm>

#include "engine/krgdx.h"
#include "engine/krx.h"

void ShowBitmapScreen(const std::string& name) {
  TBitmapFile bitmap;
  std::string fault;
  const bool readable = ReadBitmapFile(name, bitmap, fault);
  if (readable)
    SetPaletteFromBitmap(name, 255);
  else
    DebugLog("Could not show the picture " + name + ": " + fault);
  FillRect(0, 0, ScreenWidth, ScreenHeight, 0);
  if (readable && BackBuffer != nullptr && !SurfaceLost(BackBuffer) && !BackBuffer->locked) {
    // Centred, the odd pixel of the margin on the right and at the bottom; a
    // picture larger than the screen is cut to it.
    const int32_t left = (ScreenWidth - bitmap.width) / 2;
    const int32_t top = (ScreenHeight - bitmap.height) / 2;
    const int32_t firstColumn = std::max(0, -left);
    const int32_t lastColumn = std::min(bitmap.width, BackBuffer->width - left);
    for (int32_t row = std::max(0, -top); row < bitmap.height && top + row < BackBuffer->height; ++row) {
      if (firstColumn >= lastColumn) break;
      const uint8_t* from = bitmap.pixels.data() +
                            static_cast<std::ptrdiff_t>(bitmap.height - 1 - row) * bitmap.width;
      std::copy(from + firstColumn, from + lastColumn, BackBuffer->Row(top + row) + left + firstColumn);
    }
  }
  SetBlackPalette();
  FlipScreen();
}
