// The match scene built from the game folder's files the way the match
// set-up builds it (objects, poses, stadium), with players placed in poses
// and kit colours, for pictures and benchmarks of the 3D engine, and the
// 8-bit build's graphics started for it. Reads game paths relative to the
// current folder, which must hold the game's data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "tests/support/match_objects.h"

namespace testing_support {

// Graphics started as the game starts them: the display (with the arena and
// the engine's tables), the image bank in the game's slot order and the
// colour table. The display's loaders raise a GameError for a bad file.
inline bool StartGraphics(int32_t width, int32_t height) {
  ClearObjectTables();
  if (!InitGraphics(width, height)) return false;
  CreateImageSurface(width, height);               // 0 work surface
  LoadImageSurface("gfx\\text.bmp", 0);             // 1 font
  LoadImageSurface("gfx\\gr03.bmp", 2048);          // 2 pitch
  LoadImageMemory("gfx\\gr03.bmp");                 // 3 pitch, memory bitmap
  LoadImageMemory("gfx\\crwd.bmp");                 // 4 crowd
  LoadImageMemory("gfx\\krads.bmp");                // 5 advertising
  LoadImageSurface("gfx\\tile.bmp", 2048);          // 6 tiles
  LoadImageMemory("gfx\\text.bmp");                 // 7 font, memory bitmap
  LoadImageSurface("gfx\\flags.bmp", 2048);         // 8 flags and cards
  LoadShadeTable("sys\\qv.ct");
  return true;
}

// Graphics shut down; the object tables, which pointed into the arena, are
// emptied with it.
inline void StopGraphics() {
  ShutdownGraphics();
  ClearObjectTables();
  ShadeTable = ShadeSpans = nullptr;
  for (auto& rows : DiscRowWidths) rows = nullptr;
  DrawBuffer = nullptr;
}

}  // namespace testing_support
