// Fuzz target: an object file as it comes from the disk, read as a ".kro"
// and as a ".qvo" file, then prepared, transformed and drawn into a small
// frame. A refused file leaves the object as it was; an accepted one holds
// what the file said, with counts and vertex indices the arrays have room
// for; nothing is read or written outside the records and the frame.
//
// Inputs are capped at the largest object either format can describe: the
// reader reads no further.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int32_t FrameWidth = 96, FrameHeight = 64, Guard = 64;
constexpr size_t LargestObject = 52 + 255 * 12 + 128 * 128 + 1;
std::vector<uint8_t> frame(Guard + FrameWidth * FrameHeight + Guard, 0);
int32_t arenaMark = 0, arenaUsedMark = 0;

// The arena once; every input starts from the same zero-filled bottom, as
// after a fresh start-up.
void SetUpEngine() {
  InitArena();
  ShadeTable = static_cast<uint8_t*>(AllocTop(65536));
  for (int32_t i = 0; i < 65536; ++i) ShadeTable[i] = static_cast<uint8_t>(i * 7 + 3);
  ShadeSpans = static_cast<uint8_t*>(AllocBottom(256 * ShadeSpanBlock));
  BuildShadeSpans();
  InitTrigTables();
  arenaMark = ArenaBottom;
  arenaUsedMark = ArenaUsed;
}

void ResetArena() {
  std::memset(ArenaBase + arenaMark, 0, static_cast<size_t>(ArenaBottom - arenaMark));
  ArenaBottom = arenaMark;
  ArenaUsed = arenaUsedMark;
}

void Draw() {
  ScreenWidth = FrameWidth;
  ScreenHeight = FrameHeight;
  ProjScale = 106;
  ScreenCentre = {FrameWidth / 2, FrameHeight / 2};
  DrawBuffer = frame.data() + Guard;
  DrawPitch = FrameWidth;
  Camera = {16896, 25088, 2000, 512, 0, 0, 0};
  UpdateCameraMatrix();
  SceneObjectCount = 0;
  TObjectRecord* instance = AddSceneObject(0, 16896, 25088, 0);
  fuzz::Require(instance != nullptr);
  PrepareObject(*instance);
  fuzz::Require(instance->radius >= 0);
  CullAndTransform(-1, 0);
  CullAndTransform(0, InstanceSortCount);
  DrawScenePolygons();
  for (int32_t i = 0; i < Guard; ++i) fuzz::Require(frame[i] == 0 && frame[frame.size() - 1 - i] == 0);
}

bool VertexNamesPoint(int16_t index, const TObjectRecord& object) {
  return index >= 0 && index < object.pointCount;
}

void CheckAccepted(const TObjectRecord& object, const uint8_t* data, bool record) {
  fuzz::Require(object.polygonCount <= ObjectPolygonLimit);
  fuzz::Require(object.pointCount + object.polygonCount <= 255);
  fuzz::Require(object.polygonCount == 0 || object.polygons != nullptr);
  fuzz::Require(object.modelPoints != nullptr || object.pointCount + object.polygonCount == 0);
  const int32_t header = record ? 52 : 40;
  for (int32_t i = 0; i < object.pointCount; ++i) {
    int32_t file[3];
    std::memcpy(file, data + header + 12 * i, sizeof file);
    fuzz::Require(object.modelPoints[i].x == file[0] && object.modelPoints[i].y == file[1] &&
                  object.modelPoints[i].z == file[2]);
  }
  for (int32_t i = 0; i < object.polygonCount; ++i) {
    const TPolygonRecord& poly = object.polygons[i];
    fuzz::Require(VertexNamesPoint(poly.vertices[0], object));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpEngine(), true);
  (void)ready;
  if (size > LargestObject) size = LargestObject;
  for (const char* name : {"fuzz.kro", "fuzz.qvo"}) {
    const bool record = std::strcmp(name, "fuzz.qvo") == 0;
    const std::string path = fuzz::WriteInput(name, data, size);
    ResetArena();
    TObjectRecord& object = ObjectLibrary[0];
    std::memset(static_cast<void*>(&object), 0x5A, sizeof object);
    TObjectRecord before;
    std::memcpy(static_cast<void*>(&before), &object, sizeof object);
    if (!ReadObjectFile(path, object)) {
      fuzz::Require(std::memcmp(&before, &object, sizeof object) == 0);
      fuzz::Require(!ObjectFileError().empty());
      std::memset(static_cast<void*>(&object), 0, sizeof object);
      continue;
    }
    CheckAccepted(object, data, record);
    Draw();
    std::memset(static_cast<void*>(&object), 0, sizeof object);
  }
  return 0;
}
