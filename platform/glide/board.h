// The device's one board: its buffers, pipeline state, texture memory and
// the controls' state, shared by the device's own files (not for callers:
// use platform/glide/calls.h and platform/glide/device.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/glide/device.h"
#include "platform/glide/calls.h"

namespace glide {

inline constexpr int TextureSide = 256;
inline constexpr uint32_t TextureBytes = 65536;

struct ColourUnit {
  CombineFunction function = GR_COMBINE_FUNCTION_SCALE_OTHER;
  CombineFactor factor = GR_COMBINE_FACTOR_ONE;
  CombineLocal local = GR_COMBINE_LOCAL_ITERATED;
  CombineOther other = GR_COMBINE_OTHER_ITERATED;
  bool invert = false;
};

struct Board {
  // faults
  bool unavailable = false, failQuery = false, failOpen = false, failLock = false;
  uint32_t textureMemoryBytes = device::DefaultTextureMemory;

  // the board
  bool open = false;
  int width = 0, height = 0;
  std::vector<uint16_t> buffers[2];
  int front = 0;  // index of the front buffer in buffers
  Buffer target = GR_BUFFER_BACKBUFFER;
  bool handedBack = false;
  float gamma = 1.0f;
  bool swapPending = false;
  int64_t swapAt = 0;
  bool frontDrawn = false;  // drawn into since last shown
  int presents = 0, swaps = 0;
  bool locked = false;
  device::Presenter presenter;

  // the pixel pipeline
  ColourUnit colour;
  ColourUnit alpha{GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_ITERATED, false};
  Blend source = GR_BLEND_ONE, destination = GR_BLEND_ZERO;
  uint32_t constant = 0;
  bool chromakey = false;
  uint32_t chromakeyValue = 0;
  TextureFilter filter = GR_TEXTUREFILTER_POINT_SAMPLED;

  // texture memory and the selected texture
  std::vector<uint8_t> textureMemory;
  uint32_t sourceAddress = 0;
  uint8_t palette[256][3] = {};  // r, g, b of each index
  // The same as r << 32 | g << 16 | b: three 16-bit lanes that filter at once.
  uint64_t paletteLanes[256] = {};

  // the call log
  bool record = false;
  std::vector<device::Call> calls;

  uint16_t* Target() {
    if (!open) return nullptr;
    return buffers[target == GR_BUFFER_FRONTBUFFER ? front : 1 - front].data();
  }
  // The 65536 texels of the selected texture; one past the end of texture
  // memory draws as index 0.
  const uint8_t* Texture() const {
    static const std::vector<uint8_t> nothing(TextureBytes, 0);
    if (static_cast<uint64_t>(sourceAddress) + TextureBytes > textureMemory.size())
      return nothing.data();
    return textureMemory.data() + sourceAddress;
  }
  void NoteDrawn() {
    if (target == GR_BUFFER_FRONTBUFFER) frontDrawn = true;
  }
};

Board& TheBoard();

// Records a call while recording.
void Record(std::string text, std::initializer_list<const Vertex*> vertices = {});

// The rasterizer (platform/glide/raster.cpp): a triangle and a line into the
// current target through the pipeline, cut to the buffer.
void RasterTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
void RasterLine(const Vertex& a, const Vertex& b);

// Packing of 8-bit channels into X1R5G5B5 and back.
inline uint16_t Pack555(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}
inline int Widen5(int v) { return (v << 3) | (v >> 2); }

}  // namespace glide
