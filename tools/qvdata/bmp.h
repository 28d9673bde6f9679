// 8-bit pictures and the BMP files the game reads them from: a 14-byte file
// header, a 40-byte information header, the 256 colours of the game palette
// and the pixels at offset 1078, rows bottom-up, uncompressed or RLE8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit picture in palette indices, rows top-down (row 0 is the top).
struct Picture {
  Picture() = default;
  Picture(int width, int height, uint8_t fill = 0);

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Sets a pixel when it lies inside the picture.
  void Set(int x, int y, uint8_t colour) {
    if (Inside(x, y)) At(x, y) = colour;
  }
  void FillRect(int x, int y, int w, int h, uint8_t colour);
  // Copies another picture in at (x, y); colour 0 of the source is skipped
  // when keyed.
  void Paste(const Picture& source, int x, int y, bool keyed);
};

enum class BmpPacking : uint8_t { None, Rle8 };

// The whole file. RLE8 uses runs, absolute runs (padded to even) and an end of
// line per row; it is only asked for where it packs smaller than the plain
// rows, so that a reader's buffer of width x height bytes always holds it.
std::vector<uint8_t> EncodeBmp(const Picture& picture, BmpPacking packing);

// The RLE8 stream of a picture's rows (bottom-up), without headers.
std::vector<uint8_t> PackRle8(const Picture& picture);

// Writes the picture below the game folder; false when it cannot. RLE8 is
// used when asked for and smaller than the plain rows (a reader's buffer of
// width x height bytes then always holds the packed data); otherwise the rows
// are written plain.
bool WritePicture(const std::string& folder, const std::string& relative, const Picture& picture,
                  BmpPacking packing = BmpPacking::None);
