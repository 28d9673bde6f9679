// Fuzz target: an object file as it comes from the disk, read as a ".kro"
// and as a ".qvo" file, then prepared, transformed and drawn into a small
// frame. Nothing may read or write outside the records and the frame.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/krgdx.h"

namespace {

std::vector<uint8_t> frame(96 * 64);

void Draw(TObjectRecord& object) {
  PrepareObject(object);
  SceneObjects[0] = object;
  SceneObjects[0].x = 16896;
  SceneObjects[0].y = 25088;
  SceneObjectCount = 1;
  CullAndTransform(-1, 0);
  CullAndTransform(0, InstanceSortCount);
  DrawScenePolygons();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "quorvel-objects-fuzz";
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
    return path.string();
  }();
  for (const char* name : {"fuzz.kro", "fuzz.qvo"}) {
    if (std::FILE* file = std::fopen(name, "wb")) {
      std::fwrite(data, 1, size, file);
      std::fclose(file);
    }
    FreeArena();
    InitArena();
    ShadeTable = static_cast<uint8_t*>(AllocTop(65536));
    ShadeSpans = static_cast<uint8_t*>(AllocBottom(256 * ShadeSpanBlock));
    InitTrigTables();
    ScreenWidth = 96;
    ScreenHeight = 64;
    ProjScale = 106;
    ScreenCentre = {48, 32};
    DrawBuffer = frame.data();
    DrawPitch = 96;
    Camera = {16896, 25088, 2000, 512, 0, 0, 0};
    UpdateCameraMatrix();
    TObjectRecord object{};
    if (ReadObjectFile(name, object)) Draw(object);
  }
  return 0;
}
