// Fuzz target: a packed replay file as it comes from the disk. It is
// unpacked over a good image as the loader does (a short file keeps the
// rest), checked, and when the check passes every frame of its ring is
// applied to the persons and the ball plot is built from it. Nothing may
// read or write outside the records.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "game/shell/shell_dressing.h"

namespace {

void SetUpOnce() {
  InitArena();
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t i = 0; i < PlayersPerSide; ++i) SidePlayers[s][i] = &Persons[s * PlayersPerSide + i];
  for (int32_t j = 0; j < 3; ++j) Officials[j] = &Persons[2 * PlayersPerSide + j];
  PersonCount = OnPitchPersons;
  SceneObjectCount = 0;
  StartBallPlot();
}

// A good image: an empty ring on pitch 3.
const TReplayImage& GoodImage() {
  static const TReplayImage image = [] {
    TReplayImage i{};
    i.pitchType = 3;
    for (uint16_t& item : i.soundTrack) item = NoSoundEvent;
    return i;
  }();
  return image;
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
  std::memcpy(&image, buffer.data(),
              std::min(static_cast<size_t>(unpacked), sizeof image));
  if (!ReplayImageValid(image)) return 0;
  ReplayImage = image;
  ReplayStart = image.ringStart;
  ReplayCount = image.frameCount;
  ReplayIndex = ReplayStart;
  RestoreKeyFrame(ReplayImage.keyFrame);
  BuildBallPlot();
  for (int32_t n = 0; n < ReplayCount; ++n) {
    ApplyReplayFrame();
    if (SoundTrackSlot(ReplayIndex) / 32 > 12 && SoundTrackSlot(ReplayIndex) != NoSoundEvent)
      __builtin_trap();
    ReplayIndex = (ReplayIndex + 1) % ReplayRingSlots;
  }
  // The ring rewinds to where it started.
  RewindReplay();
  return 0;
}
