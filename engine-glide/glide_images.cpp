// The board's image slots: 16-bit pictures (X1R5G5B5, rows top-down) that
// are written into the frame buffer, and 256 x 256 pages of palette indices
// (rows bottom-up, as the file stores them) that are sent to texture memory;
// the full-screen pictures, page-to-page copies, text into page 6 and the
// download of the pages.
//
// The rule a reader must know: whether a slot is drawn as a texture or
// written into the frame buffer is decided by its page pointer alone, never
// by its texture address (0 is a valid one); and a page that is not exactly
// 256 x 256 is never sent or drawn, since the board reads 65536 bytes of it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine-glide/glide.h"
#include "engine/krgdx_slots.h"
#include "engine/krgdx_text.h"
#include "engine/krx.h"

using namespace glide;

glide::TextureInfo TTextureInfo = {GR_LOD_256, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_P_8, nullptr};

void slots::ClearDisplaySlot(int32_t slot) {
  ImageBank.images[slot] = nullptr;
  ImageBank.textureAddress[slot] = 0;
}

namespace {

using namespace slots;

bool SlotInUse(int32_t slot) { return slot >= 0 && slot < ImageBank.count && slot < ImageSlots; }

// The 40-byte info header and 256 colours of a bitmap, as ConvertImageTo16
// reads them.
TDibHeader HeaderOf(const TBitmapFile& bitmap) {
  TDibHeader header{};
  header.header.size = sizeof(TBitmapInfoHeader);
  header.header.width = bitmap.width;
  header.header.height = bitmap.height;
  header.header.planes = 1;
  header.header.bitCount = 8;
  std::copy(std::begin(bitmap.colours), std::end(bitmap.colours), header.colours);
  return header;
}

void Convert(uint16_t* destination, const TBitmapFile& bitmap) {
  const TDibHeader header = HeaderOf(bitmap);
  ConvertImageTo16(destination, bitmap.pixels.data(), bitmap.width, bitmap.height,
                   reinterpret_cast<const uint8_t*>(&header));
}

// The loaders' sample sum of a picture's bytes, for the debug log.
int32_t SampleSum(const std::vector<uint8_t>& pixels) {
  if (pixels.empty()) return 0;
  int32_t sum = 0;
  for (int64_t i = 0; i <= 2000; ++i) sum += pixels[static_cast<size_t>(i * 71 % static_cast<int64_t>(pixels.size()))];
  return sum;
}

// The 16-bit picture's pixels in the arena's bottom; null when it has no
// room.
uint16_t* AllocImage(int64_t pixels) {
  const int64_t bytes = pixels * 2;
  if (ArenaBase == nullptr || bytes > ArenaTop - ArenaBottom) return nullptr;
  return static_cast<uint16_t*>(AllocBottom(static_cast<int32_t>(bytes)));
}

}  // namespace

uint8_t* SlotPage(int32_t slot) {
  if (!SlotInUse(slot)) return nullptr;
  const TImageSize size = ImageBank.sizes[slot];
  if (size.width != PageSide || size.height != PageSide) return nullptr;
  return ImageBank.memory[slot];
}

void ConvertImageTo16(uint16_t* destination, const uint8_t* source, int32_t width, int32_t height,
                      const uint8_t* header) {
  const uint8_t* colours = header + sizeof(TBitmapInfoHeader);
  uint16_t packed[256];
  for (int i = 0; i < 256; ++i)
    packed[i] = Pack555(colours[4 * i + 2], colours[4 * i + 1], colours[4 * i]);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* from = source + static_cast<std::ptrdiff_t>(height - 1 - row) * width;
    uint16_t* to = destination + static_cast<std::ptrdiff_t>(row) * width;
    for (int32_t x = 0; x < width; ++x) to[x] = packed[from[x]];
  }
}

void CreateImageSurface(int32_t width, int32_t height) {
  const int32_t slot = TakeSlot("a work surface");
  ++ImageBank.surfaceLoads;
  ImageBank.sizes[slot] = {width, height};
  ++ImageBank.count;
}

void LoadImageSurface(const std::string& name, uint32_t) {
  const int32_t slot = TakeSlot(name);
  RecordName(slot, name);
  ++ImageBank.surfaceLoads;
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(name, bitmap, fault)) FailLoad(slot, name, fault);
  uint16_t* image = AllocImage(static_cast<int64_t>(bitmap.width) * bitmap.height);
  if (image == nullptr) FailLoad(slot, name, "the arena has no room left for it");
  ImageBank.sizes[slot] = {bitmap.width, bitmap.height};
  ImageBank.images[slot] = image;
  DebugTrace(name + " " + std::to_string(SampleSum(bitmap.pixels)));
  Convert(image, bitmap);
  for (int i = 0; i < 256; ++i) {
    GamePalette[i].red = bitmap.colours[i].red;
    GamePalette[i].green = bitmap.colours[i].green;
    GamePalette[i].blue = bitmap.colours[i].blue;
  }
  ++ImageBank.count;
}

namespace {

// The screen's cut of a blit: nothing past the right or bottom edge.
bool CutToScreen(int32_t x, int32_t y, int32_t& width, int32_t& height) {
  if (x > ScreenWidth || y > ScreenHeight) return false;
  if (x + width > ScreenWidth) width = ScreenWidth - x;
  if (y + height > ScreenHeight) height = ScreenHeight - y;
  return true;
}

// A rectangle of a 16-bit picture written as it is. The board cuts what
// leaves it; the rectangle is kept to the picture here, which the board
// cannot know.
void WritePicture(const uint16_t* image, TImageSize size, int32_t x, int32_t y, int32_t sourceX,
                  int32_t sourceY, int32_t width, int32_t height) {
  if (image == nullptr) return;
  if (sourceX < 0) {
    x -= sourceX;
    width += sourceX;
    sourceX = 0;
  }
  if (sourceY < 0) {
    y -= sourceY;
    height += sourceY;
    sourceY = 0;
  }
  width = std::min(width, size.width - sourceX);
  height = std::min(height, size.height - sourceY);
  if (width <= 0 || height <= 0) return;
  grLfbWriteRegion(GR_BUFFER_BACKBUFFER, x, y, GR_LFB_SRC_FMT_555, width, height, size.width * 2,
                   image + static_cast<std::ptrdiff_t>(sourceY) * size.width + sourceX);
}

// A rectangle of a page as a quad: texture (bilinear, opaque) or sprite
// (point-sampled, black left out, white vertices).
void BlitPage(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY, int32_t width,
              int32_t height, uint8_t mode) {
  grTexSource(GR_TMU0, ImageBank.textureAddress[slot], GR_MIPMAPLEVELMASK_EVEN, &TTextureInfo);
  SetRenderMode(mode);
  const float shade = mode == RenderSprite ? 255.0f : 0.0f;
  const float left = static_cast<float>(x), right = static_cast<float>(x + width);
  const float top = static_cast<float>(y), bottom = static_cast<float>(y + height);
  const float s0 = static_cast<float>(sourceX), s1 = static_cast<float>(sourceX + width);
  const float t0 = static_cast<float>(256 - sourceY), t1 = static_cast<float>(256 - sourceY - height);
  const float corners[4][4] = {{left, top, s0, t0}, {right, top, s1, t0}, {right, bottom, s1, t1},
                               {left, bottom, s0, t1}};
  TGlideVertex v[4] = {};
  for (int k = 0; k < 4; ++k) {
    v[k].x = corners[k][0];
    v[k].y = corners[k][1];
    v[k].oow = 1.0f;
    v[k].tmu[0].sow = corners[k][2];
    v[k].tmu[0].tow = corners[k][3];
    v[k].r = v[k].g = v[k].b = v[k].a = shade;
  }
  SubmitQuad(v[0], v[1], v[2], v[3]);
}

}  // namespace

void ShowBitmapScreen(const std::string& name) {
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(name, bitmap, fault))
    throw GameError("Could not load the picture " + name + ": " + fault);
  const int32_t slot = ImageBank.count;
  if (slot < 0 || slot >= ImageSlots)
    throw GameError("The image bank is full: " + name + " cannot be shown");
  std::vector<uint16_t> picture(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
  Convert(picture.data(), bitmap);
  // The slot at the count (not counted) holds the picture while it is
  // written into both colour buffers; the pixels go with this call, and so
  // does the slot's pointer to them.
  ImageBank.sizes[slot] = {bitmap.width, bitmap.height};
  ImageBank.images[slot] = picture.data();
  const int32_t x = (ScreenWidth - bitmap.width) / 2, y = (ScreenHeight - bitmap.height) / 2;
  for (int buffer = 0; buffer < 2; ++buffer) {
    if (buffer == 1) FlipScreen();
    int32_t width = bitmap.width, height = bitmap.height;
    if (CutToScreen(x, y, width, height))
      WritePicture(picture.data(), ImageBank.sizes[slot], x, y, 0, 0, width, height);
  }
  ImageBank.images[slot] = nullptr;
}

void BlitImageRect(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                   int32_t width, int32_t height) {
  if (!CutToScreen(x, y, width, height) || !SlotInUse(slot)) return;
  if (ImageBank.memory[slot] != nullptr) {
    if (SlotPage(slot) != nullptr) BlitPage(slot, x, y, sourceX, sourceY, width, height, RenderTexture);
    return;
  }
  WritePicture(ImageBank.images[slot], ImageBank.sizes[slot], x, y, sourceX, sourceY, width, height);
}

void BlitImagePart(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                   int32_t width, int32_t height) {
  ClipTriangles = 0;
  if (!SlotInUse(slot)) return;
  if (ImageBank.memory[slot] != nullptr) {
    if (SlotPage(slot) != nullptr) BlitPage(slot, x, y, sourceX, sourceY, width, height, RenderSprite);
    return;
  }
  WritePicture(ImageBank.images[slot], ImageBank.sizes[slot], x, y, sourceX, sourceY, width, height);
}

void BlitImagePartClipped(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                          int32_t width, int32_t height) {
  if (!CutToScreen(x, y, width, height)) return;
  BlitImagePart(slot, x, y, sourceX, sourceY, width, height);
}

void CopyPageRect(int32_t destSlot, int32_t dx, int32_t dy, int32_t sourceSlot, int32_t sx,
                  int32_t sy, int32_t width, int32_t height) {
  uint8_t* to = SlotPage(destSlot);
  const uint8_t* from = SlotPage(sourceSlot);
  if (to == nullptr || from == nullptr) return;
  // Kept to both pages, so that nothing reaches the next row or past a page.
  auto cut = [](int32_t& a, int32_t& b, int32_t& length) {
    const int32_t before = std::max({0, -a, -b});
    a += before;
    b += before;
    length -= before;
    length = std::min({length, PageSide - a, PageSide - b});
  };
  cut(sx, dx, width);
  cut(sy, dy, height);
  if (width <= 0 || height <= 0) return;
  // Memory rows from the rectangle's bottom row up, the pages being bottom-up.
  for (int32_t j = 0; j < height; ++j) {
    const int32_t sourceRow = PageSide - sy - height + j, destRow = PageSide - dy - height + j;
    std::memmove(to + destRow * PageSide + dx, from + sourceRow * PageSide + sx,
                 static_cast<size_t>(width));
  }
}

int32_t DrawTextOnSurface(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  constexpr int32_t ScratchSlot = 6;
  text = font::UpToZero(text);
  const int32_t width = TextWidth(text);
  const int32_t alignment = style & 7;
  if (alignment == AlignRight) x -= width;
  if (alignment == AlignCentre) x -= width / 2;
  const int32_t band = (style >> 3) * font::BandHeight;
  for (unsigned char c : text) {
    const uint8_t glyph = CharToGlyph[c];
    const int32_t advance = GlyphWidths[glyph];
    if (glyph != font::NoGlyph) {
      const TGlyphPosition at = GlyphPositions[glyph];
      CopyPageRect(ScratchSlot, x, y, font::FontMemorySlot, at.x, at.y + band, advance,
                   font::GlyphHeight);
    }
    x += advance;
  }
  return width;
}

void DownloadTextures() {
  guTexMemReset();
  TTextureInfo = {GR_LOD_256, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_P_8, nullptr};
  const uint32_t size = grTexTextureMemRequired(GR_MIPMAPLEVELMASK_EVEN, &TTextureInfo);
  uint32_t address = grTexMinAddress(GR_TMU0);
  const uint32_t top = grTexMaxAddress(GR_TMU0);
  for (int32_t slot = 0; slot < ImageBank.count && slot < ImageSlots; ++slot) {
    uint8_t* page = SlotPage(slot);
    if (page == nullptr) {
      ImageBank.textureAddress[slot] = 0;
      continue;
    }
    // Too little memory: this page, the later ones and the palette keep
    // what they had.
    if (static_cast<uint64_t>(address) + size > top) return;
    ImageBank.textureAddress[slot] = address;
    TTextureInfo.data = page;
    grTexDownloadMipMap(GR_TMU0, address, GR_MIPMAPLEVELMASK_EVEN, &TTextureInfo);
    address += size;
  }
  TexturePalette palette{};
  for (int i = 0; i < 256; ++i)
    palette.data[i] = static_cast<uint32_t>(GamePalette[i].red) << 16 |
                      static_cast<uint32_t>(GamePalette[i].green) << 8 | GamePalette[i].blue;
  grTexDownloadTable(GR_TMU0, GR_TEXTABLE_PALETTE, &palette);
}
