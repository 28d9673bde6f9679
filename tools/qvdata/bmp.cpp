/*
 * Turns a palette picture into the bytes of a BMP file and hands them to WriteGameFile.
 * WritePicture checks the size and settles the packing, then EncodeBmp builds the pixel data
 * first, because the headers written before it carry its length. Picture rows run top-down and
 * file rows bottom-up, so both the plain and the packed path walk y from height - 1 to 0.
 */
#include "tools/qvdata/bmp.h"

#include <algorithm>
#include <cstdio>

#include "tools/qvdata/palette.h"
#include "tools/qvdata/writers.h"

Picture::Picture(int w, int h, uint8_t fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

void Picture::FillRect(int x, int y, int w, int h, uint8_t colour) {
  // The bounds are clamped here because At does no checking: x = -2 with w = 5 fills columns 0 to
  // 2, and a zero or negative size fills nothing.
  for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
    for (int column = std::max(x, 0); column < std::min(x + w, width); ++column)
      At(column, row) = colour;
}

void Picture::Paste(const Picture& source, int x, int y, bool keyed) {
  for (int row = 0; row < source.height; ++row)
    for (int column = 0; column < source.width; ++column) {
      uint8_t colour = source.At(column, row);
      // Set drops pixels outside the target, so the source may overhang any edge.
      if (!keyed || colour != 0) Set(x + column, y + row, colour);
    }
}

namespace {

// Low byte first, as BMP fields require; bits above the low 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

constexpr uint32_t kPixelOffset = 14 + 40 + 256 * 4;
static_assert(kPixelOffset == 1078);

// One row as RLE8 records: runs of two or more equal bytes become (n, c);
// stretches without such runs become absolute runs of 3 to 255 bytes padded
// to an even length; a stray one or two bytes become runs of 1.
void PackRow(const uint8_t* row, int width, std::vector<uint8_t>& out) {
  int x = 0;
  while (x < width) {
    // A run's count must fit one byte, so 300 equal bytes become runs of 255 and 45.
    int run = 1;
    while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    // A literal stretch: up to the next pair of equal bytes.
    int end = x + 1;
    while (end < width && end - x < 255 && !(end + 1 < width && row[end] == row[end + 1])) ++end;
    int count = end - x;
    // After a zero byte, the values 0, 1 and 2 are RLE8 escapes (end of line, end of bitmap,
    // move), so an absolute run needs at least 3 bytes. The row 5 5 5 7 8 9 9 packs as 3 5, 1 7, 1
    // 8, 2 9.
    if (count >= 3) {
      out.push_back(0);
      out.push_back(static_cast<uint8_t>(count));
      out.insert(out.end(), row + x, row + end);
      // The stored count leaves out the pad byte: 7 8 6 becomes 0 3 7 8 6 0.
      if (count & 1) out.push_back(0);
    } else {
      for (int i = 0; i < count; ++i) {
        out.push_back(1);
        out.push_back(row[x + i]);
      }
    }
    x = end;
  }
}

}  // namespace

std::vector<uint8_t> PackRle8(const Picture& picture) {
  std::vector<uint8_t> out;
  for (int y = picture.height - 1; y >= 0; --y) {
    PackRow(&picture.pixels[static_cast<size_t>(y) * picture.width], picture.width, out);
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);  // end of line, or end of bitmap after the top row
  }
  return out;
}

std::vector<uint8_t> EncodeBmp(const Picture& picture, BmpPacking packing) {
  std::vector<uint8_t> data;
  if (packing == BmpPacking::Rle8) {
    data = PackRle8(picture);
  } else {
    data.reserve(picture.pixels.size());
    for (int y = picture.height - 1; y >= 0; --y) {
      const uint8_t* row = &picture.pixels[static_cast<size_t>(y) * picture.width];
      // No row padding is added, so the width must already be a multiple of 4, which WritePicture
      // checks.
      data.insert(data.end(), row, row + picture.width);
    }
  }
  std::vector<uint8_t> out;
  out.reserve(kPixelOffset + data.size());
  // File header.
  out.push_back('B');
  out.push_back('M');
  Put32(out, kPixelOffset + static_cast<uint32_t>(data.size()));
  Put32(out, 0);
  Put32(out, kPixelOffset);
  // Information header.
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(picture.width));
  Put32(out, static_cast<uint32_t>(picture.height));  // positive: rows bottom-up
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, packing == BmpPacking::Rle8 ? 1 : 0);
  Put32(out, static_cast<uint32_t>(data.size()));
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 256);
  for (const auto& colour : GamePaletteColours()) {
    out.push_back(colour.blue);
    out.push_back(colour.green);
    out.push_back(colour.red);
    out.push_back(0);
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

bool WritePicture(const std::string& folder, const std::string& relative, const Picture& picture,
                  BmpPacking packing) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width % 4 != 0) {
    std::fprintf(stderr, "qvdata: %s: the width must be a positive multiple of 4\n", relative.c_str());
    return false;
  }
  // A trial packing decides; on equal size the plain rows win.
  if (packing == BmpPacking::Rle8 && PackRle8(picture).size() >= picture.pixels.size()) packing = BmpPacking::None;
  return WriteGameFile(folder, relative, EncodeBmp(picture, packing));
}
