// The replay ring: the last 500 frames of play, recorded into the replay
// image, rewound and played again with the replay cameras, and the image
// saved to and loaded from a replay file.
//
// The ring stores each person's movement as the change since the previous
// frame, so a replay is anchored at the persons' live positions: undoing the
// frames the scene stands after and applying them again must leave everyone
// where they were. Everything that indexes the ring goes through RingSlot,
// and nothing from a replay file is taken before ReplayImageValid has passed
// the whole image.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

TReplayImage ReplayImage;
TKeyFrame ReplayKey;
int32_t ReplayIndex = 0;
int32_t ReplayCount = 0;
int32_t ReplayStart = 0;
char ReplayViewText[8] = "view ";

namespace {

constexpr int32_t WorldUnitShift = 6;
constexpr int32_t WorldUnit = 64;
constexpr int32_t HighestRecordedZ = 30000;  // a restored height above it is a stale word
constexpr int32_t ViewDigit = 4;             // "view " takes the preset's digit here
constexpr int32_t ViewTargetHeight = 266;
constexpr int32_t LastPose = 104;
constexpr int32_t LastRecordedSound = 12;
constexpr int32_t LevelsPerSound = 32;
constexpr const char* ScratchFile = "temp.rpx";

// Frames of the ring the scene stands after; never more than ReplayCount.
int32_t AppliedFrames = 0;

int32_t RingSlot(int32_t slot) {
  const int32_t r = slot % ReplayRingSlots;
  return r < 0 ? r + ReplayRingSlots : r;
}

// A coordinate in world units as the 16-bit word the ring keeps: the
// 32-bit value shifted as unsigned.
uint16_t WorldWord(int32_t coordinate) {
  return static_cast<uint16_t>(static_cast<uint32_t>(coordinate) >> WorldUnitShift);
}

int32_t FromWorld(int32_t units) { return WrapMul(units, WorldUnit); }

int32_t ShiftedBy(int32_t coordinate, int8_t delta) {
  return WrapAdd(coordinate, WrapMul(delta, WorldUnit));
}

// The pose the ring records: a held pose (negative, counting up) is shown
// as the rest pose of the person's kind and action.
uint8_t RecordedPose(const TPerson& p) {
  if (p.PoseIndex >= 0) return static_cast<uint8_t>(p.PoseIndex);
  const int32_t k = p.kind >= 0 && p.kind < 3 ? p.kind : kind::Outfield;
  const int32_t a = p.action >= 0 && p.action < 10 ? p.action : action::Normal;
  return static_cast<uint8_t>(AnimationTable[k][a][AnimRest]);
}

// The person's scene object takes the points of a pose; a pose that is not
// there, or was made for another model, leaves the object as it is.
void ShowPose(TPerson& p, int32_t pose) {
  TObjectRecord* o = p.object;
  if (o == nullptr || pose < 0 || pose >= InbetweenCount || InbetweenPoses[pose] == nullptr) return;
  if (InbetweenEntryCounts[pose] != static_cast<uint8_t>(o->pointCount + o->polygonCount)) return;
  o->modelPoints = InbetweenPoses[pose];
}

// One recorded coordinate: the low byte of its change since the running
// position, which then moves by that byte read as signed. A jump of more
// than 127 world units is kept modulo 256.
int8_t RecordDelta(int32_t coordinate, uint16_t& key) {
  const uint8_t d = static_cast<uint8_t>(WorldWord(coordinate) - key);
  const int8_t delta = static_cast<int8_t>(d);
  key = static_cast<uint16_t>(key + delta);
  return delta;
}

// Undoes slot i for every person.
void UndoSlot(int32_t i) {
  for (int32_t k = 0; k < OnPitchPersons; ++k) {
    TPerson* p = RingPerson(k);
    if (p == nullptr) continue;
    const TPersonTrack& t = ReplayImage.tracks[k];
    p->x = ShiftedBy(p->x, static_cast<int8_t>(-t.dx[i]));
    p->y = ShiftedBy(p->y, static_cast<int8_t>(-t.dy[i]));
    p->z = ShiftedBy(p->z, static_cast<int8_t>(-t.dz[i]));
  }
}

bool TrackValid(const TPersonTrack& t) {
  for (int32_t i = 0; i < ReplayRingSlots; ++i)
    if (t.direction[i] >= DirectionCount || t.pose[i] > LastPose) return false;
  return true;
}

bool SoundItemValid(uint16_t item) {
  return item == NoSoundEvent || item / LevelsPerSound <= LastRecordedSound;
}

// A name the replay folder can hold: not empty, and no folder in it.
bool PlainReplayName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

const TCameraPreset& ReplayPreset() {
  const bool known = CurrentPreset >= 0 && CurrentPreset < CameraPresetCount &&
                     CurrentPreset < static_cast<int32_t>(std::size(CameraPresets));
  if (!known) CurrentPreset = 0;
  return CameraPresets[CurrentPreset];
}

// value moved a tenth of the way toward target.
int32_t TenthToward(int32_t value, int32_t target) {
  return static_cast<int32_t>(value + (int64_t{target} - value) / 10);
}

void FollowBallView(const int32_t* keptHeight) {
  Camera.distance = 0;
  Camera.pitch = 512;
  Camera.roll = 0;
  Camera.yaw = 0;
  if (keptHeight != nullptr) CameraPosition.z = *keptHeight;
  FollowBallCameraSmooth();
  SyncSceneObjects();
  FreeCamera = 0;
}

void FixedView(const TCameraPreset& p, bool menuRules) {
  Camera.focusX = TenthToward(Camera.focusX, BallPosition.x >> WorldUnitShift);
  Camera.focusY = TenthToward(Camera.focusY, BallPosition.y >> WorldUnitShift);
  Camera.focusZ = menuRules ? 0 : TenthToward(Camera.focusZ, 0);
  Camera.pitch = TenthToward(Camera.pitch, p.pitch);
  Camera.roll = TenthToward(Camera.roll, p.roll);
  Camera.yaw = TenthToward(Camera.yaw, p.yaw);
  Camera.distance = TenthToward(Camera.distance, p.distance);
}

// The point a free preset looks toward: a third of the way from the ball to
// the pitch's middle line across, a sixth of the way to the preset's own y.
bool FreeViewAim(const TCameraPreset& p, TVector3& aim) {
  if (p.lookAtBall) {
    aim.x = WrapAdd(WrapMul(2, BallPosition.x), CentreSpotX) / 192;
    aim.y = WrapAdd(WrapMul(5, BallPosition.y), WrapMul(64, p.y)) / 384;
    return true;
  }
  if (p.lookAtPerson > 0 && p.lookAtPerson < PersonLimit) {
    aim.x = Persons[p.lookAtPerson].x >> WorldUnitShift;
    aim.y = Persons[p.lookAtPerson].y >> WorldUnitShift;
    return true;
  }
  return false;
}

// A free preset's heading: toward the point it looks at; behind the menus a
// preset standing at x -1 turns instead with the ball's run, twice smoothed.
int32_t FreeViewYaw(const TCameraPreset& p, const TVector3& target, const TVector3& ballBefore,
                    bool withTheBall) {
  if (withTheBall) {
    const int32_t run = AngleOf(WrapAdd(BallPosition.x, -ballBefore.x),
                                WrapAdd(BallPosition.y, -ballBefore.y));
    return SmoothAngle(Camera.yaw, SmoothAngle(Camera.yaw, WrapAdd(run, 3072) % 2047));
  }
  const int32_t heading = AngleOf(WrapAdd(target.x, -p.x), WrapAdd(target.y, -p.y));
  return SmoothAngle(Camera.yaw, WrapAdd(heading, 3072) % 2047);
}

// The distance across the pitch between the preset and the point it looks
// at, from their sixteenth-unit differences.
int32_t AcrossDistance(const TCameraPreset& p, const TVector3& target) {
  const int64_t dy = p.y / 16 - target.y / 16, dx = p.x / 16 - target.x / 16;
  const float across = std::sqrt(static_cast<float>(dy * dy + dx * dx + 1));
  return static_cast<int32_t>(std::nearbyint(across * 16.0f));
}

void FreeView(const TCameraPreset& p, const TReplayCamera& rules, const TVector3& ballBefore) {
  TVector3& target = *rules.target;
  TVector3 aim{};
  if (FreeViewAim(p, aim)) {
    target.x = TenthToward(target.x, aim.x);
    target.y = TenthToward(target.y, aim.y);
  }
  target.z = ViewTargetHeight;
  const bool withTheBall = rules.menuRules && p.x == -1;
  Camera.yaw = FreeViewYaw(p, target, ballBefore, withTheBall);
  const int32_t h = withTheBall ? WrapMul(-1, p.distance) : AcrossDistance(p, target);
  Camera.pitch = SmoothAngle(Camera.pitch,
                             WrapAdd(3072, -AngleOf(WrapAdd(p.z, -target.z), h)) & 2047);
  if (p.distance == 0) {
    Camera.focusX = p.x;
    Camera.focusY = p.y;
    Camera.focusZ = p.z;
  } else {
    Camera.focusX = target.x;
    Camera.focusY = target.y;
    Camera.focusZ = target.z;
    Camera.distance = WrapAdd(WrapMul(8, Camera.distance), p.distance) / 9;
  }
}

void MoveReplayCamera(const TReplayCamera& rules, const TVector3& ballBefore) {
  const TCameraPreset& p = ReplayPreset();
  if (p.followBall) {
    FollowBallView(rules.keptHeight);
    return;
  }
  if (p.fixed)
    FixedView(p, rules.menuRules);
  else
    FreeView(p, rules, ballBefore);
  UpdateCameraMatrix();
  FreeCamera = 1;
  SyncSceneObjects();
}

// The scene holds the ball-plot object, past the match scene's own, only
// while the player asks for it.
void ShowBallPlot(int32_t sceneCount) {
  const bool plotted = PlotBall && BallPlotIndex == sceneCount && sceneCount < SceneObjectLimit;
  SceneObjectCount = plotted ? sceneCount + 1 : sceneCount;
}

void AdvanceReplayIndex() { ReplayIndex = RingSlot(ReplayIndex + 1); }

}  // namespace

TPerson* RingPerson(int32_t k) {
  if (k < 0 || k >= OnPitchPersons) return nullptr;
  if (k < 2 * PlayersPerSide) return SidePlayers[k / PlayersPerSide][k % PlayersPerSide];
  return Officials[k - 2 * PlayersPerSide];
}

void CaptureKeyFrame(TKeyFrame& dest) {
  for (int32_t k = 0; k < OnPitchPersons; ++k) {
    const TPerson* p = RingPerson(k);
    if (p == nullptr) {
      dest[k][0] = dest[k][1] = dest[k][2] = 0;
      continue;
    }
    dest[k][0] = WorldWord(p->x);
    dest[k][1] = WorldWord(p->y);
    dest[k][2] = k < 2 * PlayersPerSide ? WorldWord(p->z) : 0;
  }
}

void RestoreKeyFrame(const TKeyFrame& src) {
  for (int32_t k = 0; k < OnPitchPersons; ++k) {
    TPerson* p = RingPerson(k);
    if (p == nullptr) continue;
    p->x = FromWorld(src[k][0]);
    p->y = FromWorld(src[k][1]);
    p->z = FromWorld(src[k][2]);
    if (k >= 2 * PlayersPerSide || p->z > HighestRecordedZ) p->z = 0;
  }
}

void RecordReplayFrame() {
  const int32_t i = RingSlot(ReplayIndex);
  for (int32_t k = 0; k < OnPitchPersons; ++k) {
    const TPerson* p = RingPerson(k);
    TPersonTrack& t = ReplayImage.tracks[k];
    if (p == nullptr) {
      t.direction[i] = dir::None;
      t.pose[i] = 0;
      t.dx[i] = t.dy[i] = t.dz[i] = 0;
      continue;
    }
    t.direction[i] = p->direction;
    t.pose[i] = RecordedPose(*p);
    t.dx[i] = RecordDelta(p->x, ReplayKey[k][0]);
    t.dy[i] = RecordDelta(p->y, ReplayKey[k][1]);
    t.dz[i] = RecordDelta(p->z, ReplayKey[k][2]);
  }
  ReplayImage.ballX[i] = WorldWord(BallPosition.x);
  ReplayImage.ballY[i] = WorldWord(BallPosition.y);
  ReplayImage.ballZ[i] = WorldWord(BallPosition.z);
  ReplayImage.murmur[i] = static_cast<int16_t>(MurmurLevel);
  ReplayImage.cheer[i] = static_cast<int16_t>(CheerLevel);
  ReplayIndex = RingSlot(i + 1);
  if (ReplayCount < ReplayRingSlots)
    ReplayCount = std::max(ReplayCount, 0) + 1;
  else
    ReplayStart = WrapAdd(ReplayStart, 1);
  AppliedFrames = ReplayCount;
  ReplayImage.soundTrack[ReplayIndex] = NoSoundEvent;
}

int32_t ReplayFramesApplied() { return std::clamp(AppliedFrames, 0, std::max(ReplayCount, 0)); }

// The frames the scene stands after are undone newest first; an empty ring
// (after the change of ends) moves nobody.
void RewindReplay() {
  ReplayCount = std::clamp(ReplayCount, 0, ReplayRingSlots);
  ReplayStart = RingSlot(ReplayStart);
  for (int32_t n = ReplayFramesApplied(); n > 0; --n) UndoSlot(RingSlot(ReplayStart + n - 1));
  AppliedFrames = 0;
  ReplayIndex = ReplayStart;
}

void ApplyReplayFrame() {
  const int32_t i = RingSlot(ReplayIndex);
  for (int32_t k = 0; k < OnPitchPersons; ++k) {
    TPerson* p = RingPerson(k);
    if (p == nullptr) continue;
    const TPersonTrack& t = ReplayImage.tracks[k];
    p->direction = t.direction[i];
    p->PoseIndex = t.pose[i];
    p->x = ShiftedBy(p->x, t.dx[i]);
    p->y = ShiftedBy(p->y, t.dy[i]);
    p->z = ShiftedBy(p->z, t.dz[i]);
    ShowPose(*p, p->PoseIndex);
  }
  BallPosition = {FromWorld(ReplayImage.ballX[i]), FromWorld(ReplayImage.ballY[i]),
                  FromWorld(ReplayImage.ballZ[i])};
  AppliedFrames = std::min(AppliedFrames + 1, ReplayRingSlots);
  UpdateCrowdLoops();
}

TVector3 ReplayBallAt(int32_t slot) {
  const int32_t i = RingSlot(slot);
  return {ReplayImage.ballX[i], ReplayImage.ballY[i], ReplayImage.ballZ[i]};
}

uint16_t& SoundTrackSlot(int32_t slot) { return ReplayImage.soundTrack[RingSlot(slot)]; }
int16_t& MurmurTrackSlot(int32_t slot) { return ReplayImage.murmur[RingSlot(slot)]; }
int16_t& CheerTrackSlot(int32_t slot) { return ReplayImage.cheer[RingSlot(slot)]; }

void StepReplayFrame(int32_t sceneCount, const TReplayCamera& camera) {
  if (SlowMotion) FrameDeadline += TicksPerFrame;
  ShowBallPlot(sceneCount);
  const TVector3 ballBefore{BallPosition.x, BallPosition.y, BallPosition.z};
  ApplyReplayFrame();
  FindNearestToBall();
  const uint16_t item = ReplayImage.soundTrack[RingSlot(ReplayIndex)];
  if (item != NoSoundEvent) PlayRecordedEffect(item);
  MoveReplayCamera(camera, ballBefore);
}

void PlayReplay() {
  const uint8_t pinned = PanelPinned;
  PanelPinned = 0;
  const int32_t first = RingSlot(ReplayIndex);
  BallPosition.x = FromWorld(ReplayImage.ballX[first]);
  BallPosition.y = FromWorld(ReplayImage.ballY[first]);
  const TPoint3D savedCamera = CameraPosition;
  int32_t n = 0;
  SetCameraView();
  BuildBallPlot();
  const int32_t panelX = PanelOrigin.x;
  PanelOrigin.x = ScreenWidth;
  std::snprintf(ReplayViewText, sizeof ReplayViewText, "view ");
  const int32_t sceneCount = SceneObjectCount;
  const int32_t count = std::clamp(ReplayCount, 0, ReplayRingSlots);
  while (n < count && ReplayOn) {
    ReplayPreset();  // an unknown preset reads as the first
    ReplayViewText[ViewDigit] = static_cast<char>('0' + CurrentPreset % 10);
    StepReplayFrame(sceneCount, TReplayCamera{&ViewTarget, &savedCamera.z, false});
    if (n == 0) {
      RedrawMatchScreen();
      FadeIn();
    } else {
      MatchFrame();
    }
    HandleReplayKeys();
    ++n;
    AdvanceReplayIndex();
  }
  FadeOut();
  EndBallPlot();
  SceneObjectCount = sceneCount;
  // Left early: the rest is played unseen, so everyone ends where they stood.
  while (n < count) {
    HandleReplayKeys();
    ApplyReplayFrame();
    ++n;
    AdvanceReplayIndex();
  }
  ClearKeys();
  Camera.distance = 0;
  Camera.pitch = 512;
  Camera.roll = 0;
  Camera.yaw = 0;
  CameraPosition = savedCamera;
  UpdateCameraMatrix();
  FollowBallCameraSmooth();
  SyncSceneObjects();
  SetPitchZoom(MatchZoom, true);
  FreeCamera = 0;
  PanelPinned = pinned;
  PanelOrigin.x = panelX;
  SlowMotion = 0;
}

bool ReplayImageValid(const TReplayImage& image) {
  if (image.pitchType < 1 || image.pitchType > 5) return false;
  if (image.ringStart < 0 || image.ringStart >= ReplayRingSlots) return false;
  if (image.frameCount < 0 || image.frameCount > ReplayRingSlots) return false;
  for (const TPersonTrack& t : image.tracks)
    if (!TrackValid(t)) return false;
  for (int32_t i = 0; i < ReplayRingSlots; ++i)
    if (!SoundItemValid(image.soundTrack[i])) return false;
  return true;
}

bool SaveReplay(const std::string& name) {
  const bool written = WriteReplayImage(name);
  const bool packed = written && PackReplay(name);
  SyncFrame();
  if (written && !packed) TimedMessage("File Error");
  return packed;
}

bool LoadReplay(const std::string& name) {
  if (LoadReplayQuietly(name)) return true;
  TimedMessage("Replay not found: " + name);
  return false;
}

bool LoadReplayQuietly(const std::string& name) {
  // A short file fills only the start; the rest keeps what the image held.
  static TReplayImage scratch;
  scratch = ReplayImage;
  bool read = false;
  if (PlainReplayName(name) && UnpackFile("Replays\\" + name + ".qvr", ScratchFile)) {
    platform::FileHandle file = platform::OpenFile(ScratchFile, platform::FileMode::Read);
    if (file) {
      std::fread(&scratch, 1, sizeof scratch, file.get());
      platform::CloseFile(file);
      read = true;
    }
    platform::DeleteFile(ScratchFile);
  }
  if (!read || !ReplayImageValid(scratch)) return false;
  ReplayImage = scratch;
  for (int32_t side = 0; side < 2; ++side) {
    MatchTeams[side] = ReplayImage.teams[side];
    FixTeamStrings(MatchTeams[side]);
    if (MatchTeams[side].PlayStyle >= 5) MatchTeams[side].PlayStyle = 2;
  }
  PitchType = ReplayImage.pitchType;
  ReplayStart = ReplayImage.ringStart;
  ReplayCount = ReplayImage.frameCount;
  RestoreKeyFrame(ReplayImage.keyFrame);
  AppliedFrames = 0;
  ReplayIndex = ReplayStart;
  Score[0] = ReplayImage.goals[0];
  Score[1] = ReplayImage.goals[1];
  LoadPitchGraphics(PitchType);
  LayoutScoreBar();
  SyncFrame();
  return true;
}

void PlayReplayFile(const std::string& name) {
  if (LoadReplay(name)) PlayLoadedReplay();
}

void PlayLoadedReplay() {
  ResolveKitClash(false);
  PrepareTeams();
  SyncFrame();
  ResetCrowdSound();
  ReplayOn = 1;
  PlayReplay();
  ReplayOn = 0;
  StopCrowdSound();
}
