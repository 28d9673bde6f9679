// The board's life, its buffers and their swap, the pipeline state, texture
// memory, the frame-buffer calls, and the controls of device.h.
//
// The rule a reader must know: a swap exchanges the two buffers (nothing is
// copied) the moment it is asked for, so drawing goes on into the other
// buffer at once; what waits for the retrace is only the showing. The retrace
// ticks at 60 Hz on the platform counter, and grSstIdle (or the next swap)
// waits for the tick, so a swap followed by an idle always takes one period
// of the counter, headless as well as on a real clock.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/glide/board.h"
#include "platform/platform.h"

namespace glide {
namespace {

// Keeps all device state in one Board object, which the gr and gu calls change and the rasterizer
// reads through TheBoard. A call typically logs itself, checks that the board is open, then stores
// state, touches a buffer or hands vertices to the rasterizer. Opening resets the pipeline,
// palette and texture memory, so textures and state have to be set up after grSstWinOpen. Pictures
// reach the presenter only through Show, which runs from a swap, an idle or taking the monitor
// back. The functions in namespace device set faults and read results around those calls.
constexpr int RetraceHz = 60;

Board board;

// ---- names for the call log

const char* Name(Resolution v) {
  // No default label: a value cast from outside the enumeration falls through to the "?" below, so
  // the log still gets a printable word. The two-valued overloads test one value and name
  // everything else as the other.
  switch (v) {
    case GR_RESOLUTION_640x480: return "GR_RESOLUTION_640x480";
    case GR_RESOLUTION_800x600: return "GR_RESOLUTION_800x600";
    case GR_RESOLUTION_960x720: return "GR_RESOLUTION_960x720";
    case GR_RESOLUTION_856x480: return "GR_RESOLUTION_856x480";
    case GR_RESOLUTION_1024x768: return "GR_RESOLUTION_1024x768";
    case GR_RESOLUTION_1280x1024: return "GR_RESOLUTION_1280x1024";
    case GR_RESOLUTION_1600x1200: return "GR_RESOLUTION_1600x1200";
  }
  return "?";
}
const char* Name(Buffer v) {
  return v == GR_BUFFER_FRONTBUFFER ? "GR_BUFFER_FRONTBUFFER" : "GR_BUFFER_BACKBUFFER";
}
const char* Name(TextureFilter v) {
  return v == GR_TEXTUREFILTER_BILINEAR ? "GR_TEXTUREFILTER_BILINEAR"
                                        : "GR_TEXTUREFILTER_POINT_SAMPLED";
}
const char* Name(CombineFunction v) {
  switch (v) {
    case GR_COMBINE_FUNCTION_ZERO: return "GR_COMBINE_FUNCTION_ZERO";
    case GR_COMBINE_FUNCTION_LOCAL: return "GR_COMBINE_FUNCTION_LOCAL";
    case GR_COMBINE_FUNCTION_SCALE_OTHER: return "GR_COMBINE_FUNCTION_SCALE_OTHER";
  }
  return "?";
}
const char* Name(CombineFactor v) {
  switch (v) {
    case GR_COMBINE_FACTOR_ZERO: return "GR_COMBINE_FACTOR_ZERO";
    case GR_COMBINE_FACTOR_NONE: return "GR_COMBINE_FACTOR_NONE";
    case GR_COMBINE_FACTOR_ONE: return "GR_COMBINE_FACTOR_ONE";
    case GR_COMBINE_FACTOR_LOCAL: return "GR_COMBINE_FACTOR_LOCAL";
  }
  return "?";
}
const char* Name(CombineLocal v) {
  return v == GR_COMBINE_LOCAL_CONSTANT ? "GR_COMBINE_LOCAL_CONSTANT" : "GR_COMBINE_LOCAL_ITERATED";
}
const char* Name(CombineOther v) {
  switch (v) {
    case GR_COMBINE_OTHER_CONSTANT: return "GR_COMBINE_OTHER_CONSTANT";
    case GR_COMBINE_OTHER_ITERATED: return "GR_COMBINE_OTHER_ITERATED";
    case GR_COMBINE_OTHER_TEXTURE: return "GR_COMBINE_OTHER_TEXTURE";
  }
  return "?";
}
const char* Name(Blend v) {
  switch (v) {
    case GR_BLEND_ZERO: return "GR_BLEND_ZERO";
    case GR_BLEND_ONE: return "GR_BLEND_ONE";
    case GR_BLEND_SRC_ALPHA: return "GR_BLEND_SRC_ALPHA";
    case GR_BLEND_ONE_MINUS_SRC_ALPHA: return "GR_BLEND_ONE_MINUS_SRC_ALPHA";
  }
  return "?";
}

// Always ten characters, so log texts of colours compare exactly: 255 gives "0x000000FF".
std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}
// Six significant digits hide the float's rounding: 1.7f is logged as "1.7", not 1.70000005.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
// The separator goes in only once some text exists, so {"grBufferSwap", "1"} becomes "grBufferSwap
// 1" with no space at either end.
std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// ---- the retrace

// The moment of retrace tick `index` on the counter, computed without
// overflowing however long the clock has run.
int64_t RetraceMoment(int64_t index, int64_t frequency) {
  // Whole seconds and the rest are scaled apart, so index is never multiplied by the full
  // frequency. With a frequency of 1000, tick 61 is 1 * 1000 + 1 * 1000 / 60 = 1016.
  return index / RetraceHz * frequency + index % RetraceHz * frequency / RetraceHz;
}

// The first retrace tick strictly after now.
int64_t NextRetrace(int64_t now) {
  int64_t frequency = std::max<int64_t>(platform::CounterFrequency(), 1);
  // The divisions round down, so this estimate can be a tick early and the loop settles it. With
  // frequency 1000 and now 16 the estimate is 0; tick 0 (moment 0) and tick 1 (moment 16) are not
  // after now, so the result is tick 2 at 33.
  int64_t index = now / frequency * RetraceHz + now % frequency * RetraceHz / frequency;
  while (RetraceMoment(index, frequency) <= now) ++index;
  return RetraceMoment(index, frequency);
}

// Waits on the platform clock until the counter reaches the moment.
void WaitUntil(int64_t moment) { platform::WaitUntilCounter(moment); }

// ---- showing

uint8_t GammaLevel(int level5, float gamma) {
  // Widening first makes level 31 exactly 255, so black and full white stay put under any gamma.
  // Level 16 widens to 132; with gamma 2 it becomes about 183.47 and is returned as 183.
  double v = Widen5(level5) / 255.0;
  double out = std::pow(v, 1.0 / static_cast<double>(gamma)) * 255.0;
  return static_cast<uint8_t>(std::clamp(std::nearbyint(out), 0.0, 255.0));
}

// Builds an opaque 0xAARRGGBB copy of the front buffer and leaves the buffer as it is. A closed
// board gives an empty vector. Five bits per channel allow only 32 levels, so the power function
// runs 32 times rather than for each pixel.
std::vector<uint32_t> FrontThroughGamma() {
  std::vector<uint32_t> shown;
  if (!board.open) return shown;
  uint32_t ramp[32];
  for (int i = 0; i < 32; ++i) ramp[i] = GammaLevel(i, board.gamma);
  const std::vector<uint16_t>& front = board.buffers[board.front];
  shown.resize(front.size());
  for (size_t i = 0; i < front.size(); ++i) {
    uint16_t p = front[i];
    shown[i] = 0xFF000000u | ramp[(p >> 10) & 31] << 16 | ramp[(p >> 5) & 31] << 8 | ramp[p & 31];
  }
  return shown;
}

// Presents whatever the front buffer holds now. The drawn mark is cleared even while the monitor
// is handed back, so a later idle has nothing left to show; taking the monitor back calls this
// directly for that reason. A present is counted even without a presenter.
void Show() {
  board.frontDrawn = false;
  if (board.handedBack) return;
  ++board.presents;
  if (board.presenter) {
    // The frame lives only until the presenter returns, so a presenter that needs the pixels later
    // has to copy them.
    std::vector<uint32_t> frame = FrontThroughGamma();
    board.presenter(frame.data(), board.width, board.height);
  }
}

// Finishes a queued swap: waits for its tick, counts it and shows it. The buffers were already
// exchanged in grBufferSwap, so what appears is the front buffer as it stands after the wait. Does
// nothing when no swap is queued.
void CompleteSwap() {
  if (!board.swapPending) return;
  WaitUntil(board.swapAt);
  board.swapPending = false;
  ++board.swaps;
  Show();
}

// Writes the size only when it returns true; a value outside the enumeration leaves both outputs
// alone.
bool ResolutionSize(Resolution resolution, int& width, int& height) {
  switch (resolution) {
    case GR_RESOLUTION_640x480: width = 640, height = 480; return true;
    case GR_RESOLUTION_800x600: width = 800, height = 600; return true;
    case GR_RESOLUTION_960x720: width = 960, height = 720; return true;
    case GR_RESOLUTION_856x480: width = 856, height = 480; return true;
    case GR_RESOLUTION_1024x768: width = 1024, height = 768; return true;
    case GR_RESOLUTION_1280x1024: width = 1280, height = 1024; return true;
    case GR_RESOLUTION_1600x1200: width = 1600, height = 1200; return true;
  }
  return false;
}

// Frees the buffers and texture memory and drops a queued swap without waiting for it, showing it
// or counting it. Pointers handed out by grLfbLock end here. The presenter, the fault switches,
// the counts and the call log are kept, so they carry over to the next open.
void Close() {
  board.open = false;
  board.width = board.height = 0;
  board.buffers[0].clear();
  board.buffers[1].clear();
  board.buffers[0].shrink_to_fit();
  board.buffers[1].shrink_to_fit();
  board.textureMemory.clear();
  board.textureMemory.shrink_to_fit();
  board.swapPending = false;
  board.locked = false;
  board.handedBack = false;
}

// The one gate for texture descriptions, shared by the size query, the download and the selection.
// It accepts a null info as simply unsupported but does not look at info->data, which the download
// checks for itself.
bool SupportedTexture(uint32_t evenOdd, const TextureInfo* info) {
  return info != nullptr && evenOdd == GR_MIPMAPLEVELMASK_EVEN && info->smallLod == GR_LOD_256 &&
         info->largeLod == GR_LOD_256 && info->aspectRatio == GR_ASPECT_1x1 &&
         info->format == GR_TEXFMT_P_8;
}

}  // namespace

Board& TheBoard() { return board; }

// The vertices are copied, so the log stays valid after the caller changes or frees its own. Null
// vertices are skipped: a triangle call with one null pointer is logged with two vertices. Many
// callers test board.record beforehand to avoid building the text for nothing; the test here
// covers the rest.
void Record(std::string text, std::initializer_list<const Vertex*> vertices) {
  if (!board.record) return;
  device::Call call{std::move(text), {}};
  for (const Vertex* v : vertices)
    if (v != nullptr) call.vertices.push_back(*v);
  board.calls.push_back(std::move(call));
}

// ---------------------------------------------------------------- the board

void grGlideInit() { Record("grGlideInit"); }

// Succeeds without a config, so a caller can just ask whether a board is there. The config is
// written only on success.
bool grSstQueryHardware(HardwareConfig* config) {
  if (board.record) Record("grSstQueryHardware");
  if (board.unavailable || board.failQuery) return false;
  if (config != nullptr) config->boards = 1;
  return true;
}

void grSstSelect(int32_t which) { Record(Join({"grSstSelect", std::to_string(which)})); }

bool grSstWinOpen(uint32_t window, Resolution resolution, Refresh refresh, ColorFormat format,
                  Origin origin, int32_t colourBuffers, int32_t auxBuffers) {
  if (board.record) Record(Join({"grSstWinOpen", std::to_string(window), Name(resolution),
               std::to_string(static_cast<int>(refresh)), std::to_string(static_cast<int>(format)),
               std::to_string(static_cast<int>(origin)), std::to_string(colourBuffers),
               std::to_string(auxBuffers)}));
  int width = 0, height = 0;
  // Every condition is checked before Close, so a refused request leaves a board that is already
  // open running with its picture and textures. The call has been logged by then, so failed
  // attempts appear in the log too.
  if (board.unavailable || board.failOpen || !ResolutionSize(resolution, width, height) ||
      refresh != GR_REFRESH_60Hz || format != GR_COLORFORMAT_ARGB ||
      origin != GR_ORIGIN_UPPER_LEFT || colourBuffers != 2 || auxBuffers != 0)
    return false;
  Close();
  board.open = true;
  board.width = width;
  board.height = height;
  size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  board.buffers[0].assign(pixels, 0);
  board.buffers[1].assign(pixels, 0);
  board.front = 0;
  board.target = GR_BUFFER_BACKBUFFER;
  // The size set by SetTextureMemory is taken up here; changing it while the board is open has no
  // effect until the next open.
  board.textureMemory.assign(board.textureMemoryBytes, 0);
  board.sourceAddress = 0;
  std::memset(board.palette, 0, sizeof board.palette);
  std::memset(board.paletteLanes, 0, sizeof board.paletteLanes);
  board.colour = ColourUnit{};
  board.alpha = ColourUnit{GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE,
                           GR_COMBINE_LOCAL_ITERATED, GR_COMBINE_OTHER_ITERATED, false};
  board.source = GR_BLEND_ONE;
  board.destination = GR_BLEND_ZERO;
  board.constant = 0;
  board.chromakey = false;
  board.chromakeyValue = 0;
  board.filter = GR_TEXTUREFILTER_POINT_SAMPLED;
  board.gamma = 1.0f;
  board.frontDrawn = true;  // the black picture goes up at the first idle
  return true;
}

void grGlideShutdown() {
  if (board.record) Record("grGlideShutdown");
  Close();
}

// While the monitor is handed back, drawing and swaps go on and only the showing stops. Taking it
// back shows the front buffer at once, even if nothing was drawn in between. Activating a board
// that was not handed back changes nothing and still returns true.
bool grSstControl(Control code) {
  if (board.record) Record(Join({"grSstControl", code == GR_CONTROL_ACTIVATE ? "GR_CONTROL_ACTIVATE"
                                                            : "GR_CONTROL_DEACTIVATE"}));
  if (!board.open) return false;
  if (code == GR_CONTROL_DEACTIVATE) {
    board.handedBack = true;
  } else if (board.handedBack) {
    board.handedBack = false;
    Show();
  }
  return true;
}

// Nothing is redrawn here: the new value is seen the next time the front buffer is shown. Opening
// the board sets it back to 1.
void grGammaCorrectionValue(float gamma) {
  if (board.record) Record(Join({"grGammaCorrectionValue", Number(gamma)}));
  // A ramp needs a positive exponent; anything else keeps the one in use.
  if (std::isfinite(gamma) && gamma > 0.0f) board.gamma = gamma;
}

// Shows at most one picture. A queued swap takes precedence, and its showing also covers anything
// drawn to the front buffer. With no swap queued, front-buffer drawing is shown without waiting
// for a tick, and if there is none the call returns immediately.
void grSstIdle() {
  if (board.record) Record("grSstIdle");
  if (!board.open) return;
  if (board.swapPending) {
    CompleteSwap();
  } else if (board.frontDrawn) {
    Show();
  }
}

void grBufferSwap(int32_t interval) {
  if (board.record) Record(Join({"grBufferSwap", std::to_string(interval)}));
  if (!board.open) return;
  // This has to come before the exchange: Show reads board.front, so exchanging first would
  // present the new picture in place of the queued one.
  CompleteSwap();  // one swap queued at a time
  // Only the index flips. The new back buffer still holds an older picture, not black, and a
  // target of GR_BUFFER_BACKBUFFER now means the other buffer without being set again.
  board.front = 1 - board.front;
  if (interval <= 0) {
    ++board.swaps;
    Show();
    return;
  }
  board.swapPending = true;
  // Taken after the wait for the previous swap, and strictly later than now, so two swaps in a row
  // fall on different ticks. Intervals above 1 are treated like 1.
  board.swapAt = NextRetrace(platform::ReadCounter());
}

// Stores the role, not a buffer: Board::Target looks it up against board.front at each use, so the
// choice follows swaps.
void grRenderBuffer(Buffer buffer) {
  if (board.record) Record(Join({"grRenderBuffer", Name(buffer)}));
  board.target = buffer;
}

// ---------------------------------------------------------------- pipeline state

void grTexClampMode(Tmu, TextureClamp, TextureClamp) {
  if (board.record) Record("grTexClampMode GR_TMU0 GR_TEXTURECLAMP_WRAP GR_TEXTURECLAMP_WRAP");
}

void grTexCombine(Tmu, CombineFunction rgbFunction, CombineFactor rgbFactor,
                  CombineFunction alphaFunction, CombineFactor alphaFactor, bool rgbInvert,
                  bool alphaInvert) {
  // The texture unit always hands on its texel: the one use is LOCAL/ZERO.
  if (board.record) Record(Join({"grTexCombine GR_TMU0", Name(rgbFunction), Name(rgbFactor), Name(alphaFunction),
               Name(alphaFactor), rgbInvert ? "1" : "0", alphaInvert ? "1" : "0"}));
}

void grTexFilterMode(Tmu, TextureFilter minify, TextureFilter magnify) {
  if (board.record) Record(Join({"grTexFilterMode GR_TMU0", Name(minify), Name(magnify)}));
  // Textures have a single level, so one filter is kept, the magnifying one; the minifying one
  // goes only into the log.
  board.filter = magnify;
}

void grChromakeyValue(uint32_t colour) {
  if (board.record) Record(Join({"grChromakeyValue", Hex(colour)}));
  board.chromakeyValue = colour;
}

void grChromakeyMode(ChromakeyMode mode) {
  if (board.record) Record(Join({"grChromakeyMode",
               mode == GR_CHROMAKEY_ENABLE ? "GR_CHROMAKEY_ENABLE" : "GR_CHROMAKEY_DISABLE"}));
  // The key colour is stored separately, so switching the mode off and on again keeps it.
  board.chromakey = mode == GR_CHROMAKEY_ENABLE;
}

void grColorCombine(CombineFunction function, CombineFactor factor, CombineLocal local,
                    CombineOther other, bool invert) {
  if (board.record) Record(Join({"grColorCombine", Name(function), Name(factor), Name(local), Name(other),
               invert ? "1" : "0"}));
  // Replaces the whole colour unit, as guColorCombineFunction also does; the later of the two
  // calls decides.
  board.colour = {function, factor, local, other, invert};
}

void guColorCombineFunction(ColorCombineFunction function) {
  bool white = function == GR_COLORCOMBINE_ONE;
  if (board.record) Record(Join({"guColorCombineFunction", white ? "GR_COLORCOMBINE_ONE" : "GR_COLORCOMBINE_ZERO"}));
  // Black is the zero function; white is zero inverted.
  board.colour = {GR_COMBINE_FUNCTION_ZERO, GR_COMBINE_FACTOR_ZERO, GR_COMBINE_LOCAL_CONSTANT,
                  GR_COMBINE_OTHER_CONSTANT, white};
}

void grAlphaCombine(CombineFunction function, CombineFactor factor, CombineLocal local,
                    CombineOther other, bool invert) {
  if (board.record) Record(Join({"grAlphaCombine", Name(function), Name(factor), Name(local), Name(other),
               invert ? "1" : "0"}));
  board.alpha = {function, factor, local, other, invert};
}

void grAlphaBlendFunction(Blend rgbSource, Blend rgbDestination, Blend alphaSource,
                          Blend alphaDestination) {
  // There is no destination alpha: the alpha factors have nothing to act on.
  if (board.record) Record(Join({"grAlphaBlendFunction", Name(rgbSource), Name(rgbDestination), Name(alphaSource),
               Name(alphaDestination)}));
  board.source = rgbSource;
  board.destination = rgbDestination;
}

void grConstantColorValue(uint32_t colour) {
  if (board.record) Record(Join({"grConstantColorValue", Hex(colour)}));
  board.constant = colour;
}

// ---------------------------------------------------------------- drawing

void grDrawTriangle(const Vertex* a, const Vertex* b, const Vertex* c) {
  // Logged before the checks, so calls refused for a closed board or a null vertex can still be
  // seen in the log.
  if (board.record) Record("grDrawTriangle", {a, b, c});
  if (!board.open || a == nullptr || b == nullptr || c == nullptr) return;
  RasterTriangle(*a, *b, *c);
}

void guDrawTriangleWithClip(const Vertex* a, const Vertex* b, const Vertex* c) {
  if (board.record) Record("guDrawTriangleWithClip", {a, b, c});
  if (!board.open || a == nullptr || b == nullptr || c == nullptr) return;
  // The bounds are the full width and height, not one less: pixel centres lie at +0.5, so on a
  // 640-wide board the last centre is 639.5, inside the edge at 640.
  std::vector<Vertex> pieces = device::ClipTriangle(*a, *b, *c, 0.0f, 0.0f,
                                                    static_cast<float>(board.width),
                                                    static_cast<float>(board.height));
  // Pieces come as separate triples: a triangle cut to five corners gives three triangles, nine
  // vertices. Writing i + 2 < size instead of i < size - 2 keeps the unsigned arithmetic right
  // when nothing is left and the size is 0.
  for (size_t i = 0; i + 2 < pieces.size(); i += 3)
    RasterTriangle(pieces[i], pieces[i + 1], pieces[i + 2]);
}

void grDrawLine(const Vertex* a, const Vertex* b) {
  if (board.record) Record("grDrawLine", {a, b});
  if (!board.open || a == nullptr || b == nullptr) return;
  RasterLine(*a, *b);
}

// ---------------------------------------------------------------- textures

void guTexMemReset() { Record("guTexMemReset"); }

// Returns 0 for a texture the device does not offer, and works whether or not the board is open.
uint32_t grTexTextureMemRequired(uint32_t evenOdd, const TextureInfo* info) {
  if (board.record) Record(Join({"grTexTextureMemRequired", std::to_string(evenOdd)}));
  return SupportedTexture(evenOdd, info) ? TextureBytes : 0;
}

uint32_t grTexMinAddress(Tmu) {
  if (board.record) Record("grTexMinAddress GR_TMU0");
  return 0;
}

// A closed board gives 0, the same as grTexMinAddress, so the range for placing textures is then
// empty.
uint32_t grTexMaxAddress(Tmu) {
  if (board.record) Record("grTexMaxAddress GR_TMU0");
  return static_cast<uint32_t>(board.open ? board.textureMemory.size() : 0);
}

void grTexDownloadMipMap(Tmu, uint32_t address, uint32_t evenOdd, const TextureInfo* info) {
  if (board.record) Record(Join({"grTexDownloadMipMap GR_TMU0", std::to_string(address), std::to_string(evenOdd)}));
  if (!board.open || !SupportedTexture(evenOdd, info) || info->data == nullptr) return;
  // The sum is made in 64 bits because in 32 it could wrap: 0xFFFFFFFF + 65536 would become 65535
  // and pass. The last usable address is the memory size minus 65536; a texture that does not fit
  // whole is not copied at all.
  if (static_cast<uint64_t>(address) + TextureBytes > board.textureMemory.size()) return;
  std::memcpy(board.textureMemory.data() + address, info->data, TextureBytes);
}

// Converts each 0x00RRGGBB word into both palette forms, which have to stay in step. 0x00FF8040
// gives the bytes 255, 128, 64 and the lanes 0x000000FF00800040. The top byte is dropped. A null
// palette keeps the old one.
void grTexDownloadTable(Tmu, TextureTable, const TexturePalette* palette) {
  if (board.record) Record("grTexDownloadTable GR_TMU0 GR_TEXTABLE_PALETTE");
  if (palette == nullptr) return;
  for (int i = 0; i < 256; ++i) {
    board.palette[i][0] = static_cast<uint8_t>(palette->data[i] >> 16);
    board.palette[i][1] = static_cast<uint8_t>(palette->data[i] >> 8);
    board.palette[i][2] = static_cast<uint8_t>(palette->data[i]);
    board.paletteLanes[i] = uint64_t{board.palette[i][0]} << 32 |
                            uint64_t{board.palette[i][1]} << 16 | board.palette[i][2];
  }
}

// Remembers only the address. Board::Texture points straight into texture memory, so a later
// download to the same address changes the selected texture without selecting it again.
void grTexSource(Tmu, uint32_t address, uint32_t evenOdd, const TextureInfo* info) {
  if (board.record) Record(Join({"grTexSource GR_TMU0", std::to_string(address), std::to_string(evenOdd)}));
  // Only the one kind of texture exists; a source past the end of memory
  // draws as index 0.
  board.sourceAddress = SupportedTexture(evenOdd, info) ? address : UINT32_MAX;
}

// ---------------------------------------------------------------- frame buffer

bool grLfbWriteRegion(Buffer buffer, int32_t x, int32_t y, LfbSourceFormat, int32_t width,
                      int32_t height, int32_t strideBytes, const void* data) {
  if (board.record) Record(Join({"grLfbWriteRegion", Name(buffer), std::to_string(x), std::to_string(y),
               "GR_LFB_SRC_FMT_555", std::to_string(width), std::to_string(height),
               std::to_string(strideBytes)}));
  if (!board.open || data == nullptr || width <= 0 || height <= 0) return false;
  // The rectangle's part on the buffer, in 64 bits so no sum can wrap.
  int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  // With x = -10 and width 100, left is 0 and right is 90, so 90 pixels are copied from the
  // eleventh of each source row on.
  int64_t right = std::min<int64_t>(int64_t{x} + width, board.width);
  int64_t bottom = std::min<int64_t>(int64_t{y} + height, board.height);
  if (left >= right || top >= bottom) return false;
  std::vector<uint16_t>& pixels =
      board.buffers[buffer == GR_BUFFER_FRONTBUFFER ? board.front : 1 - board.front];
  const uint8_t* source = static_cast<const uint8_t*>(data);
  for (int64_t row = top; row < bottom; ++row) {
    // Offsets count from the uncut corner (x, y), which skips the source rows and pixels cut off
    // at the top and left.
    const uint8_t* line = source + (row - y) * strideBytes + (left - x) * 2;
    uint16_t* out = pixels.data() + row * board.width + left;
    for (int64_t i = 0; i < right - left; ++i) {
      uint16_t p;
      // Copied by bytes because the caller's rows need not be aligned for 16-bit reads.
      std::memcpy(&p, line + i * 2, 2);
      out[i] = static_cast<uint16_t>(p & 0x7FFF);
    }
  }
  // Marks the picture as changed so the next idle shows it. The buffer comes from the argument,
  // not from grRenderBuffer.
  if (buffer == GR_BUFFER_FRONTBUFFER) board.frontDrawn = true;
  return true;
}

bool grLfbLock(LfbLockType, Buffer buffer, LfbWriteMode, Origin, bool pixelPipeline,
               LfbInfo* info) {
  if (board.record) Record(Join({"grLfbLock GR_LFB_WRITE_ONLY", Name(buffer), "GR_LFBWRITEMODE_555",
               "GR_ORIGIN_UPPER_LEFT", pixelPipeline ? "1" : "0"}));
  // One lock at a time, whichever buffer it is for. On failure info is left as it was.
  if (!board.open || board.failLock || board.locked || info == nullptr) return false;
  board.locked = true;
  // The pointer belongs to this buffer's memory, not to its role: after a swap it still leads to
  // the same pixels, which are then in the other buffer.
  info->pointer =
      board.buffers[buffer == GR_BUFFER_FRONTBUFFER ? board.front : 1 - board.front].data();
  info->strideBytes = board.width * 2;
  // Stores through the pointer cannot be noticed, so handing out the front buffer already counts
  // as drawing into it.
  if (buffer == GR_BUFFER_FRONTBUFFER) board.frontDrawn = true;
  return true;
}

// Releases whichever lock is held; the buffer argument goes only into the log. Closing or
// reopening the board ends a lock too, and an unlock after that returns false.
bool grLfbUnlock(LfbLockType, Buffer buffer) {
  if (board.record) Record(Join({"grLfbUnlock GR_LFB_WRITE_ONLY", Name(buffer)}));
  if (!board.locked) return false;
  board.locked = false;
  return true;
}

// ---------------------------------------------------------------- controls

namespace device {

// Whether the device can be used is asked once at program start, before the
// board itself is made; so it is kept apart from the board.
constinit bool deviceUnavailable = false;

// Goes further than Close: the presenter, faults, counts, recording switch and log all return to
// their defaults. The separate availability flag is not part of Board and has to be cleared on its
// own.
void Reset() {
  Close();
  board = Board{};
  deviceUnavailable = false;
}

bool Available() { return !deviceUnavailable; }

// Both copies are set together, since Available reads one while grSstQueryHardware and
// grSstWinOpen read the other. A board already open stays open.
void SetUnavailable(bool unavailable) {
  board.unavailable = unavailable;
  deviceUnavailable = unavailable;
}
void FailQueryHardware(bool fail) { board.failQuery = fail; }
void FailWindowOpen(bool fail) { board.failOpen = fail; }
void FailLock(bool fail) { board.failLock = fail; }
void SetTextureMemory(uint32_t bytes) { board.textureMemoryBytes = bytes; }

bool Open() { return board.open; }
int Width() { return board.width; }
int Height() { return board.height; }
bool HandedBack() { return board.handedBack; }
float Gamma() { return board.gamma; }
// The reference is to one of the two buffers, chosen now: after a swap it refers to what has
// become the back buffer. Both are empty while the board is closed.
const std::vector<uint16_t>& FrontBuffer() { return board.buffers[board.front]; }
const std::vector<uint16_t>& BackBuffer() { return board.buffers[1 - board.front]; }
// The colour as stored, without gamma, unlike ShownFrame; bit 15 is ignored. 0x7C00 gives
// 0xFF0000.
uint32_t Rgb(uint16_t p) {
  return static_cast<uint32_t>(Widen5((p >> 10) & 31)) << 16 |
         static_cast<uint32_t>(Widen5((p >> 5) & 31)) << 8 | static_cast<uint32_t>(Widen5(p & 31));
}
std::vector<uint32_t> ShownFrame() { return FrontThroughGamma(); }
int PresentCount() { return board.presents; }
void SetPresenter(Presenter presenter) { board.presenter = std::move(presenter); }
// Differs from PresentCount: swaps count even while the monitor is handed back, and presents also
// count front-buffer pictures shown without a swap.
int SwapCount() { return board.swaps; }

// Switching recording off keeps what was logged; ClearCalls empties it.
void RecordCalls(bool record) { board.record = record; }
// This is the live log, which goes on growing while recording, so a caller that needs a fixed
// snapshot has to copy it.
const std::vector<Call>& Calls() { return board.calls; }
void ClearCalls() { board.calls.clear(); }
std::vector<std::string> CallTexts() {
  std::vector<std::string> texts;
  texts.reserve(board.calls.size());
  for (const Call& call : board.calls) texts.push_back(call.text);
  return texts;
}

}  // namespace device
}  // namespace glide
