// Our software 3D device: the board the Glide build of the game draws with.
//
// It offers exactly the calls that build makes, under the names it uses, in
// namespace glide, and does what the game expects of each: two X1R5G5B5 colour
// buffers at the board resolution (no depth buffer), swapped at the next tick
// of a 60 Hz retrace on the platform clock; triangles and lines through a
// small pixel pipeline (iterated colour and alpha, a constant colour, one
// 256 x 256 palettized texture, chroma key, blending); texture memory of its
// own; linear frame-buffer writes and a lock.
//
// The rule a caller must know: nothing it passes is trusted to lie on the
// board. Vertices far off the buffer, rectangles past its edges and addresses
// past the end of texture memory are cut or refused, never followed.
//
// Everything runs on the calling thread and gives the same pixels for the
// same calls. The controls for tests and for the presentation are in
// platform/glide/device.h.
#pragma once

#include <cstdint>

namespace glide {

// ---------------------------------------------------------------- values

enum class Resolution : int32_t {
  GR_RESOLUTION_640x480 = 7,
  GR_RESOLUTION_800x600 = 8,
  GR_RESOLUTION_960x720 = 9,
  GR_RESOLUTION_856x480 = 10,
  GR_RESOLUTION_1024x768 = 12,
  GR_RESOLUTION_1280x1024 = 13,
  GR_RESOLUTION_1600x1200 = 14,
};
using enum Resolution;

enum class Refresh : int32_t { GR_REFRESH_60Hz = 0 };
using enum Refresh;
enum class ColorFormat : int32_t { GR_COLORFORMAT_ARGB = 0 };
using enum ColorFormat;
enum class Origin : int32_t { GR_ORIGIN_UPPER_LEFT = 0 };
using enum Origin;
enum class Control : int32_t { GR_CONTROL_ACTIVATE = 1, GR_CONTROL_DEACTIVATE = 2 };
using enum Control;

enum class Tmu : int32_t { GR_TMU0 = 0 };
using enum Tmu;
enum class Buffer : int32_t { GR_BUFFER_FRONTBUFFER, GR_BUFFER_BACKBUFFER };
using enum Buffer;

enum class TextureClamp : int32_t { GR_TEXTURECLAMP_WRAP };
using enum TextureClamp;
enum class TextureFilter : int32_t { GR_TEXTUREFILTER_POINT_SAMPLED, GR_TEXTUREFILTER_BILINEAR };
using enum TextureFilter;
enum class ChromakeyMode : int32_t { GR_CHROMAKEY_DISABLE, GR_CHROMAKEY_ENABLE };
using enum ChromakeyMode;
enum class TextureTable : int32_t { GR_TEXTABLE_PALETTE };
using enum TextureTable;

enum class CombineFunction : int32_t {
  GR_COMBINE_FUNCTION_ZERO,
  GR_COMBINE_FUNCTION_LOCAL,
  GR_COMBINE_FUNCTION_SCALE_OTHER,
};
using enum CombineFunction;
enum class CombineFactor : int32_t {
  GR_COMBINE_FACTOR_ZERO,
  GR_COMBINE_FACTOR_NONE,
  GR_COMBINE_FACTOR_ONE,
  GR_COMBINE_FACTOR_LOCAL,
};
using enum CombineFactor;
enum class CombineLocal : int32_t { GR_COMBINE_LOCAL_CONSTANT, GR_COMBINE_LOCAL_ITERATED };
using enum CombineLocal;
enum class CombineOther : int32_t {
  GR_COMBINE_OTHER_CONSTANT,
  GR_COMBINE_OTHER_ITERATED,
  GR_COMBINE_OTHER_TEXTURE,
};
using enum CombineOther;
// The shorthand colour functions: all black or all white.
enum class ColorCombineFunction : int32_t { GR_COLORCOMBINE_ZERO, GR_COLORCOMBINE_ONE };
using enum ColorCombineFunction;
enum class Blend : int32_t {
  GR_BLEND_ZERO,
  GR_BLEND_ONE,
  GR_BLEND_SRC_ALPHA,
  GR_BLEND_ONE_MINUS_SRC_ALPHA,
};
using enum Blend;

enum class Lod : int32_t { GR_LOD_256 = 0 };
using enum Lod;
enum class Aspect : int32_t { GR_ASPECT_1x1 = 3 };
using enum Aspect;
enum class TextureFormat : int32_t { GR_TEXFMT_P_8 = 5 };
using enum TextureFormat;
inline constexpr uint32_t GR_MIPMAPLEVELMASK_EVEN = 1;

enum class LfbLockType : int32_t { GR_LFB_WRITE_ONLY };
using enum LfbLockType;
enum class LfbWriteMode : int32_t { GR_LFBWRITEMODE_555 };
using enum LfbWriteMode;
enum class LfbSourceFormat : int32_t { GR_LFB_SRC_FMT_555 };
using enum LfbSourceFormat;

// ---------------------------------------------------------------- records

// One vertex, 18 singles: screen position (origin top left), colour and
// alpha 0..255, 1/w, and per texture unit s/w, t/w and 1/w. The device reads
// x, y, r, g, b, a, oow and unit 0's sow and tow; texture coordinates are in
// texels, s the column and t the row of texture memory.
struct TextureCoords {
  float sow, tow, oow;
};
struct Vertex {
  float x, y, z;
  float r, g, b;
  float ooz;
  float a;
  float oow;
  TextureCoords tmu[3];
};
static_assert(sizeof(Vertex) == 72);

// A texture: one 256 x 256 level of 8-bit palette indices, row 0 first.
struct TextureInfo {
  Lod smallLod;
  Lod largeLod;
  Aspect aspectRatio;
  TextureFormat format;
  const void* data;
};

// The texture palette: 256 words 0x00RRGGBB.
struct TexturePalette {
  uint32_t data[256];
};

// What grSstQueryHardware fills in; nothing in it is needed by the game.
struct HardwareConfig {
  int32_t boards;
};

// What a frame-buffer lock hands out: the buffer's first pixel and the bytes
// from one row to the next.
struct LfbInfo {
  void* pointer;
  int32_t strideBytes;
};

// ---------------------------------------------------------------- the board

void grGlideInit();
// False when there is no board.
bool grSstQueryHardware(HardwareConfig* config);
void grSstSelect(int32_t board);
// Opens the board: colour buffers of the resolution, black. Only two colour
// buffers, no auxiliary buffer, 60 Hz, ARGB colours and the upper-left origin
// are offered; anything else fails.
bool grSstWinOpen(uint32_t window, Resolution resolution, Refresh refresh, ColorFormat format,
                  Origin origin, int32_t colourBuffers, int32_t auxBuffers);
void grGlideShutdown();
// Hands the monitor back (nothing is shown) or takes it again.
bool grSstControl(Control code);
// The transfer of the colours on their way to the monitor; the buffers keep
// their values.
void grGammaCorrectionValue(float gamma);

// Waits until everything is done, the queued buffer swap included.
void grSstIdle();
// Exchanges the colour buffers at the next retrace (interval 1: the next
// tick of 60 Hz; 0: at once).
void grBufferSwap(int32_t interval);
void grRenderBuffer(Buffer buffer);

// ---------------------------------------------------------------- pipeline state

void grTexClampMode(Tmu tmu, TextureClamp s, TextureClamp t);
void grTexCombine(Tmu tmu, CombineFunction rgbFunction, CombineFactor rgbFactor,
                  CombineFunction alphaFunction, CombineFactor alphaFactor, bool rgbInvert,
                  bool alphaInvert);
void grTexFilterMode(Tmu tmu, TextureFilter minify, TextureFilter magnify);
void grChromakeyValue(uint32_t colour);
void grChromakeyMode(ChromakeyMode mode);
void grColorCombine(CombineFunction function, CombineFactor factor, CombineLocal local,
                    CombineOther other, bool invert);
void guColorCombineFunction(ColorCombineFunction function);
void grAlphaCombine(CombineFunction function, CombineFactor factor, CombineLocal local,
                    CombineOther other, bool invert);
void grAlphaBlendFunction(Blend rgbSource, Blend rgbDestination, Blend alphaSource,
                          Blend alphaDestination);
void grConstantColorValue(uint32_t colour);

// ---------------------------------------------------------------- drawing

// Either winding; pixel centres at +0.5, top-left rule.
void grDrawTriangle(const Vertex* a, const Vertex* b, const Vertex* c);
// Cut at the clip window (the whole buffer), every attribute interpolated,
// then drawn.
void guDrawTriangleWithClip(const Vertex* a, const Vertex* b, const Vertex* c);
// One pixel wide; an end point (x, y) lies in pixel (floor x, floor y).
void grDrawLine(const Vertex* a, const Vertex* b);

// ---------------------------------------------------------------- textures

void guTexMemReset();
// Bytes one texture of this description takes in texture memory.
uint32_t grTexTextureMemRequired(uint32_t evenOdd, const TextureInfo* info);
uint32_t grTexMinAddress(Tmu tmu);
// One past the last byte of texture memory.
uint32_t grTexMaxAddress(Tmu tmu);
// Copies the texture into texture memory at the address: later changes to
// the caller's data show only after the next download.
void grTexDownloadMipMap(Tmu tmu, uint32_t address, uint32_t evenOdd, const TextureInfo* info);
void grTexDownloadTable(Tmu tmu, TextureTable type, const TexturePalette* palette);
// Selects the texture at the address for drawing.
void grTexSource(Tmu tmu, uint32_t address, uint32_t evenOdd, const TextureInfo* info);

// ---------------------------------------------------------------- frame buffer

// An opaque copy of w x h X1R5G5B5 pixels (bit 15 ignored), rows strideBytes
// apart, to (x, y) of the buffer, past the pixel pipeline; cut at the
// buffer's edges. False when nothing of it lies on the buffer.
bool grLfbWriteRegion(Buffer buffer, int32_t x, int32_t y, LfbSourceFormat format, int32_t width,
                      int32_t height, int32_t strideBytes, const void* data);
// Hands out the buffer itself for 16-bit X1R5G5B5 stores (bit 15 ignored).
bool grLfbLock(LfbLockType type, Buffer buffer, LfbWriteMode mode, Origin origin,
               bool pixelPipeline, LfbInfo* info);
bool grLfbUnlock(LfbLockType type, Buffer buffer);

}  // namespace glide
