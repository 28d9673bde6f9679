// One logic step of the match beside plain arithmetic of the same size: the
// step (distances, separation, the rules, the officials, every person's
// animation, the ball, the replay frame, the clock and the scene sync) from
// a saved mid-play state that is restored before every step, and, as the
// reference measured in the same run, the same restore followed by the 300
// pairwise squared distances of the 25 persons on the pitch in plain code.
// The step carries "x_reference", its time over the reference's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/krx.h"
#include "game/match/game.h"
#include "platform/headless.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_snapshot.h"

namespace {

testing_support::MatchSnapshot Saved;

void Save() { Saved.Save(); }
void Restore() { Saved.Restore(); }

// The animation rows and separation weights of the set-up.
void FillMatchTables() {
  auto set = [](int kind, int action, std::initializer_list<int32_t> v) {
    int c = 0;
    for (int32_t x : v) AnimationTable[kind][action][c++] = x;
  };
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 10; ++a) set(k, a, {1, 42, 34, 0, 0, 100});
  set(2, 3, {95, 104, 104, 20, 20, 99999999});
  set(2, 4, {43, 56, 56, 30, 16, 75});
  set(2, 6, {85, 94, 94, 45, 30, 1000});
  set(2, 9, {33, 35, 36, 0, 0, 2147483647});
  set(1, 1, {1, 42, 12, 0, 0, 100});
  for (int a : {4, 5}) set(1, a, {57, 70, 70, 60, 30, 100});
  for (int a : {6, 7}) set(1, a, {71, 84, 84, 60, 30, 100});
  for (int a = 0; a < 10; ++a) set(0, a, {0, 0, 0, 0, 0, 100});
  for (int a = 0; a < 10; ++a) SeparationWeights[a] = (a >= 4 && a <= 6) ? 30 : 0;
}

// A person made as the set-up makes one, with its scene object.
TPerson& MakePerson(int32_t kind, int32_t x, int32_t y) {
  TPerson& p = Persons[PersonCount++];
  p = TPerson{};
  p.kind = kind;
  p.action = action::Normal;
  p.direction = dir::Up;
  p.PoseIndex = AnimationTable[kind][1][AnimRest];
  p.PoseStep = 1;
  p.x = x;
  p.y = y;
  p.object = AddSceneObject(kind, x / 64, y / 64, 620);
  p.balance = 130;
  p.control = 70;
  p.speed = 80;
  p.tackling = 60;
  p.passing = 70;
  p.shooting = 70;
  return p;
}

// An attack of side 0 into side 1's half: a crowd round the ball (so that
// persons push each other apart), a slide, a header in the air, the ball
// dropping after a lofted pass that side 0 still steers.
bool BuildMidPlay() {
  platform::headless::Reset();
  std::filesystem::current_path(QV_GAME_FOLDER);
  testing_support::StopGraphics();
  if (!testing_support::StartGraphics(640, 480)) return false;
  PitchType = 3;
  const testing_support::MatchScene scene = testing_support::BuildMatchObjects();
  FlagObjectsFirst = scene.flagsFirst;
  CursorRingsFirst = scene.cursorsFirst;
  PitchObjectIndex = scene.pitch;
  FillMatchTables();

  PersonCount = 0;
  const int32_t ballX = 0x108000, ballY = 0x1C0000;
  for (int s = 0; s < 2; ++s) {
    SidePlayers[s][0] = &MakePerson(kind::Keeper, 0x108000, s == 0 ? 0x40000 : 0x2D0000);
    for (int i = 1; i < PlayersPerSide; ++i) {
      const int32_t row = (i - 1) / 4, column = (i - 1) % 4;
      const int32_t x = 0x60000 + column * 0x50000 + s * 0x14000;
      const int32_t y = s == 0 ? 0x120000 + row * 0x50000 : 0x260000 - row * 0x50000;
      TPerson& p = MakePerson(kind::Outfield, x, y);
      p.direction = static_cast<TDirection>(1 + (i + s) % 8);
      p.Running = static_cast<uint8_t>((i + s) % 3 != 0);
      p.PoseIndex = 1 + (i * 5) % 42;
      SidePlayers[s][i] = &p;
    }
    Keepers[s] = SidePlayers[s][0];
  }
  for (int j = 0; j < 3; ++j) {
    const int32_t x = j == 0 ? 0x118000 : (j == 1 ? 0x2A000 : 0x1E6000);
    Officials[j] = &MakePerson(kind::Outfield, x, 0x180000 + j * 0x10000);
    Officials[j]->balance = 160;
  }
  BallPerson = &MakePerson(kind::Ball, ballX, ballY);
  AimMarker = &MakePerson(kind::Ball, 0, 0);
  // The crowd at the ball: two attackers, two defenders within 18 units.
  const struct {
    int side, player, dx, dy;
  } crowd[] = {{0, 9, -6, -10}, {0, 10, 9, 4}, {1, 5, 3, 12}, {1, 6, -12, 8}};
  for (const auto& c : crowd) {
    TPerson& p = *SidePlayers[c.side][c.player];
    p.x = ballX + c.dx * 1024;
    p.y = ballY + c.dy * 1024;
    p.Running = 1;
  }
  TPerson& slider = *SidePlayers[1][6];
  slider.action = action::Slide;
  slider.PoseIndex = 48;
  slider.direction = dir::UpRight;
  TPerson& header = *SidePlayers[0][10];
  header.z = 6000;
  header.vz = 900;
  for (int s = 0; s < 2; ++s) {
    CursorRings[s] = &SceneObjects[scene.cursorsFirst + s];
    ActivePlayer[s] = SidePlayers[s][9];
    SideControls[s] = TSideControl{};
  }
  SideControls[0].AfterTouch = 60;
  SideControls[0].Direction = dir::DownRight;

  BallPosition = {ballX, ballY, 14000};
  BallVelocity = {2200, 5200, -300};
  BallAbsVelocity = {2200, 5200, 300};
  BallSpeedSq = BallSpeedSquared(BallVelocity);
  PitchBounce = 512;
  PitchRoll = 1004;
  Wind = {6, -4};
  WindStrength = 10;
  MatchMode = 0;
  MatchState = state::OpenPlay;
  MatchSubState = 1;
  StateTicks = 3;
  RestartSide = 0;
  RestartTaker = 10;
  ClockStep = 90;
  ClockAccumulator = 0;
  std::memcpy(ClockText, "23:41", 6);
  std::memcpy(ClockEndText, "45:00", 6);
  RandomSeed = 12345;
  // One step beforehand so that the distance tables and velocities are
  // those of play in progress.
  UpdateDistances();
  SeparatePlayers();
  UpdateAnimations();
  Save();
  return true;
}

// Loop steps 5 to 10 of the match.
void MatchStep() {
  UpdateDistances();
  SeparatePlayers();
  UpdateRules();
  MoveOfficials();
  UpdateAnimations();
  MoveBall();
  RecordReplayFrame();
  UpdateClock();
  FreeCamera = 0;
  SyncSceneObjects();
}

// The 300 squared distances between the 25 persons on the pitch, plainly.
int64_t PairwiseDistances() {
  int64_t sum = 0;
  for (int j = 0; j < OnPitchPersons; ++j)
    for (int k = j + 1; k < OnPitchPersons; ++k) {
      const int64_t dx = (Persons[j].x >> 10) - (Persons[k].x >> 10);
      const int64_t dy = (Persons[j].y >> 10) - (Persons[k].y >> 10);
      sum += dx * dx + dy * dy;
    }
  return sum;
}

template <typename Work>
double SecondsEach(int reps, Work work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

void Reference() {
  Restore();
  int64_t sum = PairwiseDistances();
  benchmark::DoNotOptimize(sum);
  benchmark::ClobberMemory();
}

void BM_RestoreAndPairwiseDistances(benchmark::State& state) {
  if (!BuildMidPlay()) {
    state.SkipWithError("graphics could not be started on the game folder's data");
    return;
  }
  for (auto _ : state) Reference();
}

void BM_MatchStep(benchmark::State& state) {
  if (!BuildMidPlay()) {
    state.SkipWithError("graphics could not be started on the game folder's data");
    return;
  }
  const double reference = SecondsEach(20000, Reference);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    Restore();
    MatchStep();
    benchmark::DoNotOptimize(BallPosition);
    benchmark::ClobberMemory();
  }
  const double each =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["x_reference"] = each / reference;
  state.counters["reference_ns"] = reference * 1e9;
}

BENCHMARK(BM_RestoreAndPairwiseDistances);
BENCHMARK(BM_MatchStep);

}  // namespace
