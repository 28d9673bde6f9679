// The attract background: behind every menu the saved replays play one
// after another in the 3D scene, each from a random camera preset other
// than the top-down one, with their recorded sounds.
//
// It never tells the player anything: a replay that does not load, or holds
// no frame, is passed over in silence. When every name listed has failed in
// a row the background turns itself off, so damaged files cost one round of
// loads and never a load every pass.
#include <algorithm>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

uint8_t AttractActive = 0;
uint8_t AttractState = AttractLoad;
uint8_t AttractIndex = 0;
int32_t AttractFrames = 0;
TVector3 AttractTarget{};

namespace {

constexpr int32_t WorldUnit = 64;

int32_t AttractFailures = 0;   // loads failed in a row
int32_t AttractSceneCount = 0;  // the match scene's objects, without the ball plot

// A preset for the next replay: any but the top-down view 0.
int32_t RandomPreset() {
  if (CameraPresetCount <= 1) return 0;
  const int32_t preset = 1 + Random(CameraPresetCount - 1);
  return preset;
}

void NoteFailedLoad() {
  ++AttractIndex;
  ++AttractFailures;
  if (AttractFailures >= ReplayNameCount) {
    AttractState = AttractOff;
    AttractFailures = 0;
  }
}

// A replay file the attract can play: it loads, and it holds a frame.
bool LoadAttractReplay(const char* name) {
  return LoadReplayQuietly(name) && ReplayCount > 0;
}

void StartAttractReplay() {
  ResolveKitClash(false);
  PrepareTeams();
  SyncFrame();
  ResetCrowdSound();
  const TVector3 ball = ReplayBallAt(ReplayIndex);
  BallPosition = {WrapMul(ball.x, WorldUnit), WrapMul(ball.y, WorldUnit),
                  WrapMul(ball.z, WorldUnit)};
  CurrentPreset = RandomPreset();
  SetCameraView();
  SetText(ReplayViewText, "view ");
  AttractSceneCount = SceneObjectCount;
  AttractState = AttractPlaying;
  AttractFrames = 0;
}

void LoadNextReplay() {
  ListReplays();
  if (ReplayNameCount == 0) {
    AttractState = AttractOff;
    return;
  }
  if (AttractIndex >= ReplayNameCount) AttractIndex = 0;
  if (!LoadAttractReplay(ReplayNames[AttractIndex])) {
    NoteFailedLoad();
    return;
  }
  ++AttractIndex;
  AttractFailures = 0;
  StartAttractReplay();
}

void PlayAttractFrame() {
  if (AttractFrames >= ReplayCount) {
    AttractState = AttractLoad;
    return;
  }
  StepReplayFrame(AttractSceneCount, TReplayCamera{&AttractTarget, nullptr, true});
  ReplayIndex = (ReplayIndex + 1) % ReplayRingSlots;
  ++AttractFrames;
}

}  // namespace

void AttractStep() {
  AttractActive = 1;
  if (AttractState == AttractOff) return;
  if (AttractState == AttractLoad) {
    LoadNextReplay();
    return;
  }
  PlayAttractFrame();
}

void ResetAttract() {
  Camera.distance = 0;
  Camera.pitch = 512;
  Camera.roll = 0;
  Camera.yaw = 0;
  FollowBallCameraSmooth();
  SetPitchZoom(MatchZoom, false);
  FollowBallCamera();
  FreeCamera = 0;
  AttractActive = 0;
  AttractState = AttractLoad;
  AttractFailures = 0;
}
