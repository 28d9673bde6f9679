// Test support for the 3D board build: a fresh headless machine and a fresh
// device, the game's data in the current folder, and the engine started on
// the board with the image slots loaded as the game loads them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine-glide/glide.h"
#include "platform/glide/device.h"
#include "platform/headless.h"
#include "tests/support/testing.h"

namespace fx_testing {

class BoardTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    glide::device::Reset();
    platform::headless::SetReadCost(1000);
    // The engine's state outlives a test; every test starts from the
    // program's start.
    CurrentRenderMode = RenderNone;
    ClipTriangles = 0;
    TriangleClipper = ClipTriangleTopBottom;
    std::fill(std::begin(RenderCounters), std::end(RenderCounters), 0);
    FreeCamera = 0;
    BindGlide();
  }
  void TearDown() override {
    ShutdownGraphics();
    glide::device::Reset();
    GameDataTest::TearDown();
  }

  // Starts the board; false when InitGraphics fails.
  bool Start(int32_t width = 640, int32_t height = 480) { return InitGraphics(width, height); }

  // The slots as the game loads them (0 the screen's size, 1 and 2 the
  // 16-bit pictures, 3 to 9 the pages), the font tables and the download,
  // then the game palette.
  void LoadSlots() {
    CreateImageSurface(ScreenWidth, ScreenHeight);
    LoadImageSurface("gfx\\text.bmp", 0);
    LoadImageSurface("gfx\\gr03.bmp", 0);
    for (const char* page : {"gfx\\gr03.bmp", "gfx\\crwd.bmp", "gfx\\krads.bmp", "gfx\\tile.bmp",
                             "gfx\\text.bmp", "gfx\\flags.bmp", "gfx\\circle.bmp"})
      LoadImageMemory(page);
    BuildFontTables();
    DownloadTextures();
    SavePalette();
  }

  // The calls recorded since the last clear, their texts only.
  static std::vector<std::string> Calls() { return glide::device::CallTexts(); }
  static void Record() {
    glide::device::ClearCalls();
    glide::device::RecordCalls(true);
  }
  // The recorded calls whose text starts with the prefix.
  static std::vector<std::string> CallsStarting(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : Calls())
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }
  // The vertices of every recorded call of the name (a triangle's three, a
  // line's two), in order.
  static std::vector<std::vector<glide::Vertex>> Drawn(const std::string& name) {
    std::vector<std::vector<glide::Vertex>> found;
    for (const glide::device::Call& call : glide::device::Calls())
      if (call.text == name) found.push_back(call.vertices);
    return found;
  }

  // 0x00RRGGBB of a pixel of the back (or front) buffer.
  static uint32_t BackPixel(int x, int y) {
    return glide::device::Rgb(glide::device::BackBuffer()[static_cast<size_t>(y) * glide::device::Width() + x]);
  }
  static uint32_t FrontPixel(int x, int y) {
    return glide::device::Rgb(glide::device::FrontBuffer()[static_cast<size_t>(y) * glide::device::Width() + x]);
  }
};

}  // namespace fx_testing
