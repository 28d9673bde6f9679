// The frame loops of a match and of a training exercise: one fixed-order
// pass over the match engine per 1/60 s step, each pass ending with a frame
// step.
//
// The order of a pass is behaviour: distances and separation, the referee
// (which positions the sides, runs the goalkeepers and reads the
// controllers), the officials, the animations and the ball, the replay
// frame, the clock, the scene, the frame. The frame step may skip drawing but
// never the logic, so the loop runs exactly one step per frame step.
#include <cmath>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

namespace {

// Where the kick-off side's first player waits during the line-up.
constexpr TTargetPoint LineUpSpot = {0x108000, 0x178000};
constexpr int32_t KickOffTaker = 10;
constexpr int32_t ExerciseSetUp = 4;

int32_t LoopStartTime = 0;

// What both loops set before their first step; the state they start in is
// the caller's.
void StartLoop(uint8_t firstState) {
  MatchState = firstState;
  MatchSubState = 0;
  StateTicks = 0;
  RestartSide = 0;
  RestartSpot = LineUpSpot;
  RestartTaker = KickOffTaker;
  PassSide = -1;
}

void StartFrames() {
  HalfCounter = 0;
  ClearKeys();
  PanelPinned = 0;
  PanelOrigin.x = ScreenWidth;  // the side panel starts off the screen
  QuitMatch = 0;
  FrameStepCount = 0;
  DrawnFrameCount = 0;
  ClearRenderCounters();
  LoopStartTime = TimeMs();
  SyncFrame();
}

// The instant replay: the ring is played from its oldest frame to its
// newest, which leaves every person where play stopped.
void InstantReplay() {
  ClearKeys();
  RewindReplay();
  FadeOut();
  PlayReplay();
  RedrawMatchScreen();
  FadeIn();
  ReplayOn = 0;
  SyncFrame();
  ClearKeys();
}

using RefereeStep = void (*)();

// One pass of the loop; false when the keys ended the loop before it
// played.
bool PlayStep(RefereeStep referee) {
  UpdateCrowdSound();
  HandleMatchKeys();
  if (QuitMatch) return false;
  if (ReplayOn) InstantReplay();
  if (Paused) PauseLoop();
  UpdateDistances();
  SeparatePlayers();
  referee();
  MoveOfficials();
  UpdateAnimations();
  MoveBall();
  RecordReplayFrame();
  UpdateClock();
  FreeCamera = 0;  // a replay may have freed it
  SyncSceneObjects();
  return true;
}

// Frames per second, rounded half to even.
std::string PerSecond(int32_t count, int32_t elapsedMs) {
  const float rate = static_cast<float>(count) * 1000.0f / static_cast<float>(elapsedMs);
  return std::to_string(static_cast<long long>(std::nearbyint(rate)));
}

}  // namespace

std::vector<std::string> FrameRateReport(int32_t elapsedMs) {
  std::vector<std::string> lines;
  lines.push_back(std::string(32, '-'));
  lines.push_back("Monitor freq : " + std::to_string(RefreshRate));
  // A loop that took no measurable time has no rate to report.
  if (elapsedMs > 0) {
    lines.push_back("FPS target   : " + PerSecond(FrameStepCount, elapsedMs));
    lines.push_back("FPS acheived : " + PerSecond(DrawnFrameCount, elapsedMs));
  }
  lines.push_back("Memsize      : " + std::to_string(ArenaUsed));
  return lines;
}

bool MatchLoop() {
  StartLoop(state::LineUp);
  if (ShootoutMode) {
    MatchState = state::Shootout;
    RestartParam = 0;
  }
  StartFrames();
  while (!QuitMatch) {
    if (!PlayStep(UpdateRules)) break;
    MatchFrame();
  }
  // The teams go back to the ends they started at.
  if (EndsSwapped) SwapEnds();
  const bool fullTime = MatchState == state::FullTime;
  MatchState = state::FullTime;
  PanelPinned = 0;
  if (DrawnFrameCount > 0) {
    const int32_t elapsed =
        static_cast<int32_t>(static_cast<uint32_t>(TimeMs()) - static_cast<uint32_t>(LoopStartTime));
    for (const std::string& line : FrameRateReport(elapsed)) DebugTrace(line);
  }
  SyncFrame();
  return fullTime;
}

void ExerciseLoop() {
  ExerciseState = ExerciseSetUp;
  ExerciseCounter = 0;
  StartLoop(state::KickOff);
  StartFrames();
  while (!QuitMatch) {
    if (!PlayStep(UpdateExercise)) break;
    // The exercise's text stays on the side panel until it starts.
    PanelPinned = ExerciseState == ExerciseSetUp ? 1 : 0;
    MatchFrame();
  }
  PanelPinned = 0;
  SyncFrame();
}
