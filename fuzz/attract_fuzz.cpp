// Fuzz target: a packed replay file as the attract background plays it. It
// is unpacked over a good image as the loader does (a short file keeps the
// rest) and checked; a replay that passes is played to its end by the
// attract's own steps under each camera preset of the game and two made by
// hand (a fixed one and one at x -1). Every replay ends within its frames
// and the ring index stays in the ring.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "fuzz/fuzz_support.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/headless.h"

namespace {

void SetUpOnce() {
  // The camera's part of the display: the screen's measures and the tables.
  platform::headless::Reset();
  if (!InitArena()) __builtin_trap();
  ScreenWidth = 640;
  ScreenHeight = 480;
  ProjScale = ScreenWidth * 10 / 9;
  ScreenCentre = {ScreenWidth / 2, ScreenHeight / 2};
  InitTrigTables();
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t i = 0; i < PlayersPerSide; ++i) SidePlayers[s][i] = &Persons[s * PlayersPerSide + i];
  for (int32_t j = 0; j < 3; ++j) Officials[j] = &Persons[2 * PlayersPerSide + j];
  PersonCount = OnPitchPersons;
  SceneObjectCount = 0;
  InitCameraPresets();
  MatchZoom = 148;
  SetPitchZoom(MatchZoom, false);
}

const TReplayImage& GoodImage() {
  static const TReplayImage image = [] {
    TReplayImage i{};
    i.pitchType = 3;
    for (uint16_t& item : i.soundTrack) item = NoSoundEvent;
    return i;
  }();
  return image;
}

TCameraPreset HandMade(bool fixed) {
  TCameraPreset p{};
  p.x = fixed ? 16896 : -1;
  p.y = 3072;
  p.z = 900;
  p.pitch = 300;
  p.yaw = 700;
  p.distance = fixed ? 1500 : 400;
  p.lookAtBall = 1;
  p.fixed = fixed ? 1 : 0;
  return p;
}

void PlayUnder(const TReplayImage& image, int32_t preset) {
  ReplayImage = image;
  ReplayStart = image.ringStart;
  ReplayCount = image.frameCount;
  ReplayIndex = ReplayStart;
  RestoreKeyFrame(ReplayImage.keyFrame);
  CurrentPreset = preset;
  SetCameraView();
  AttractState = AttractPlaying;
  AttractFrames = 0;
  int32_t steps = 0;
  while (AttractState == AttractPlaying) {
    AttractStep();
    fuzz::Require(ReplayIndex >= 0 && ReplayIndex < ReplayRingSlots);
    fuzz::Require(++steps <= ReplayCount + 1);
  }
  fuzz::Require(AttractState == AttractLoad);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  if (size > PackedDataLimit) size = PackedDataLimit;
  std::vector<uint8_t> buffer(PackedDataLimit);
  std::memcpy(buffer.data(), data, size);
  const int32_t unpacked = UnpackRle(buffer.data(), static_cast<int32_t>(size), PackedDataLimit);
  if (unpacked < 0) return 0;
  static TReplayImage image;
  image = GoodImage();
  std::memcpy(&image, buffer.data(), std::min(static_cast<size_t>(unpacked), sizeof image));
  if (!ReplayImageValid(image)) return 0;
  for (int32_t preset = 0; preset < CameraPresetCount; ++preset) PlayUnder(image, preset);
  const TCameraPreset kept = CameraPresets[1];
  for (bool fixed : {true, false}) {
    CameraPresets[1] = HandMade(fixed);
    PlayUnder(image, 1);
  }
  CameraPresets[1] = kept;
  return 0;
}
