// Controls of the software 3D device (platform/glide/calls.h) for the
// presentation and for tests: what is shown, the buffers read back, the calls
// recorded, and faults injected.
//
// A frame is shown when a buffer swap completes and, after drawing into the
// front buffer, at the next grSstIdle; the presenter receives it through the
// gamma of that moment. The buffers themselves never hold gamma.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/glide/calls.h"

namespace glide::device {

// Back to a fresh machine: no board open, no faults, full texture memory,
// nothing recorded, no presenter.
void Reset();

// Whether the device can be used at all (the game binds it at start-up; this
// may be asked before main).
bool Available();

// ---- faults
void SetUnavailable(bool unavailable);
void FailQueryHardware(bool fail);   // no board
void FailWindowOpen(bool fail);      // grSstWinOpen false
void FailLock(bool fail);            // grLfbLock false
// Texture memory in bytes (the default holds 32 textures); takes effect at
// the next grSstWinOpen.
void SetTextureMemory(uint32_t bytes);
inline constexpr uint32_t DefaultTextureMemory = 32u * 65536u;

// ---- the board
bool Open();
int Width();
int Height();
// True between grSstControl(GR_CONTROL_DEACTIVATE) and the next activation.
bool HandedBack();
float Gamma();
// The colour buffers, width x height X1R5G5B5 pixels, rows top-down.
const std::vector<uint16_t>& FrontBuffer();
const std::vector<uint16_t>& BackBuffer();
// 0x00RRGGBB of a buffer pixel (bit 15 ignored, 5 bits widened to 8).
uint32_t Rgb(uint16_t pixel);
// The front buffer as the monitor shows it: 0xFFRRGGBB through the gamma.
std::vector<uint32_t> ShownFrame();
// Frames shown so far (swaps completed and front-buffer drawing shown).
int PresentCount();
// Receives each frame as it is shown; empty: nobody looks.
using Presenter = std::function<void(const uint32_t* argb, int width, int height)>;
void SetPresenter(Presenter presenter);
// Swaps completed so far.
int SwapCount();

// ---- the call log
// One entry per call while recording: the call's name and its arguments as
// text ("grColorCombine SCALE_OTHER ONE LOCAL_CONSTANT OTHER_CONSTANT 0"),
// with copies of the vertices it was given.
struct Call {
  std::string text;
  std::vector<Vertex> vertices;
};
void RecordCalls(bool record);
const std::vector<Call>& Calls();
void ClearCalls();
// The texts of the recorded calls, in order.
std::vector<std::string> CallTexts();

// ---- the clipper of guDrawTriangleWithClip
// Cuts triangle a, b, c to the rectangle [x0, x1] x [y0, y1], every attribute
// interpolated, and gives the pieces as triangles (three vertices each, in
// the order drawn). Non-finite positions give nothing.
std::vector<Vertex> ClipTriangle(const Vertex& a, const Vertex& b, const Vertex& c, float x0,
                                 float y0, float x1, float y1);

}  // namespace glide::device
