// Training: the ten exercises, a match against a computer side that stands
// still, and the exercise's own referee that runs every frame in place of
// the match's.
//
// An exercise runs through four states: 4 set-up (everyone placed, waiting
// for the player), 0 the whistle, 1 play, 2 over. It ends as soon as the
// ball goes out, a goal is scored, a restart other than the exercise's own
// set piece is given, an obstacle is touched or passed on the wrong side,
// or its time runs out (the clock says so). Nothing of an earlier match may
// reach it: every match global it depends on is set before play.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

TExercise Exercises[ExerciseSlots];
int32_t ExerciseCount = 0;
uint8_t CurrentExercise = 0;
int32_t ExerciseTime = 0;
uint8_t ExerciseResult = 0;
TTargetPoint ShotPoint;
int32_t ObstacleProgress = 0;
int16_t ObstacleSign = 1;

namespace {

constexpr int32_t SetUp = 4, WhistleBlown = 0, InPlay = 1, Over = 2;
constexpr int32_t StartWait = 360;   // frames the set-up waits for the player
constexpr int32_t WhistleLength = 30;
constexpr int32_t QuitDelay = 120;   // frames the result stays on show
constexpr int32_t OffPitchX = 0x5EC000;
constexpr int32_t Unit = 1024;
// Side 1 strikes the ball within 30 units, or meets it in the air within
// about 18.
constexpr int32_t KickReach = 900;
constexpr int32_t HeaderReach = 342;
// An obstacle touching the ball: within 8 units.
constexpr int32_t ObstacleReach = 64;
constexpr TTargetPoint KeeperSpot = {0x108000, 0x30000};
constexpr TTargetPoint NoShot = {0x108000, 0x78000};
constexpr uint8_t ComputerSide = 0, PlayerSide = 1;

// ---- The table

TExercise Row(const char* limit, uint8_t state, uint8_t sub, uint8_t keeper, TTargetPoint ball,
              TTargetPoint attacker, uint8_t endState, uint8_t anywhere) {
  TExercise e{};
  SetText(e.timeLimit, limit);
  e.startState = state;
  e.startSubState = sub;
  e.keeper = keeper;
  e.ballStart = ball;
  e.attackerCount = 1;
  e.attackers[0] = attacker;
  e.endState = endState;
  e.scoreAnywhere = anywhere;
  return e;
}

void SetObstacles(TExercise& e, const TTargetPoint (&points)[4]) {
  e.obstacleCount = 4;
  for (int32_t i = 0; i < 4; ++i) e.obstacles[i] = points[i];
}

constexpr TTargetPoint CentreBall = {0x108000, 0x16A000};
constexpr TTargetPoint CentreAttacker = {0x108000, 0x188000};
constexpr TTargetPoint WingBall = {0x4E000, 0x16A000};
constexpr TTargetPoint WingAttacker = {0x4E000, 0x188000};
constexpr TTargetPoint LineOfThree[4] = {
    {0x108000, 0x152000}, {0x108000, 0x116000}, {0x108000, 0xDA000}, {0x108000, 0x9E000}};
constexpr TTargetPoint LineOfFour[4] = {
    {0x108000, 0x146000}, {0x108000, 0x116000}, {0x108000, 0xE6000}, {0x108000, 0xB6000}};
constexpr TTargetPoint Slalom[4] = {
    {0xF0000, 0x146000}, {0x120000, 0x116000}, {0xF0000, 0xE6000}, {0x120000, 0xB6000}};

// ---- The set-up frames

// Everybody off the pitch beside it, side 0 toward goal 0, side 1 the other
// way, standing and facing up.
void ParkEveryone() {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < PlayersPerSide; ++i) {
      TPerson* p = SidePlayers[side][i];
      if (p == nullptr) continue;
      const int32_t offset = 48 * Unit * i;
      p->action = action::OffPitch;
      p->x = OffPitchX;
      p->y = side == 0 ? HalfwayLine - offset : HalfwayLine + offset;
      p->vx = p->vy = 0;
      p->Running = 0;
      p->direction = dir::Up;
    }
}

void PlaceOn(TPerson* p, const TTargetPoint& at, bool playing) {
  if (p == nullptr) return;
  p->x = at.x;
  p->y = at.y;
  if (playing) p->action = action::Normal;
}

void PlaceExercise(const TExercise& e) {
  ParkEveryone();
  BallVelocity = {0, 0, 0};
  BallPosition.z = 0;
  MatchState = state::KickOff;  // nothing is refereed
  const int32_t attackers = IntMin(e.attackerCount, 2);
  for (int32_t a = 0; a < attackers; ++a) PlaceOn(SidePlayers[PlayerSide][10 - a], e.attackers[a], true);
  // The obstacles stand still: they stay off the pitch as far as play goes.
  const int32_t obstacles = IntMin(e.obstacleCount, 4);
  for (int32_t o = 0; o < obstacles; ++o)
    PlaceOn(SidePlayers[ComputerSide][10 - o], e.obstacles[o], false);
  ObstacleProgress = 0;
  if (e.keeper) PlaceOn(SidePlayers[ComputerSide][0], KeeperSpot, true);
  BallPosition.x = e.ballStart.x;
  BallPosition.y = e.ballStart.y;
}

bool PlayerWantsToStart() {
  return ExerciseCounter >= StartWait || IsKeyDown(platform::vk::Return) ||
         SideControls[PlayerSide].KickPressed;
}

void StartExercise(const TExercise& e) {
  SlideMenuOutStep();
  ExerciseState = WhistleBlown;
  ExerciseCounter = 0;
  MatchState = e.startState;
  MatchSubState = e.startSubState;
  StateTicks = 0;
  RestartSide = PlayerSide;
  RestartTaker = 10;
  RestartParam = 1;
  RestartSpot = e.ballStart;
  ObstacleSign = 1;
}

void SetUpFrame(const TExercise& e) {
  PlaceExercise(e);
  ReadControllers();
  if (PlayerWantsToStart()) StartExercise(e);
  ShotPoint = NoShot;
}

void BlowWhistle() { Whistle(1); }

void EndExercise() {
  ExerciseState = Over;
  ExerciseCounter = 0;
}

// ---- Play


void TrackShotPoint() {
  const int32_t d2 = ActiveDistance[PlayerSide];
  const TPerson* striker = ActivePlayer[PlayerSide];
  const bool airborne = striker != nullptr && striker->vz != 0;
  if ((SideControls[PlayerSide].KickPressed && d2 < KickReach) || (d2 < HeaderReach && airborne))
    ShotPoint = {BallPosition.x, BallPosition.y};
}

// The ball must go past the obstacles toward goal 0, the first on its
// smaller-x side and each next one on the side the last was not.
void CheckObstacles(const TExercise& e) {
  if (ObstacleProgress < 0 || ObstacleProgress >= IntMin(e.obstacleCount, 4)) return;
  if (ActiveDistance[ComputerSide] < ObstacleReach) {
    EndExercise();
    BallVelocity.x /= 8;
    BallVelocity.y /= 8;
  }
  const TTargetPoint& next = e.obstacles[ObstacleProgress];
  if (BallPosition.y >= next.y) return;
  const int64_t side = (int64_t{next.x} - BallPosition.x) * ObstacleSign;
  if (side < 0) EndExercise();
  ObstacleSign = BallPosition.x > next.x ? 1 : -1;
  ++ObstacleProgress;
}

bool InGoalArea(const TTargetPoint& p) {
  const int64_t across = int64_t{p.x} - CentreSpotX;
  return (across < 0 ? -across : across) < PenaltyAreaLeft && p.y < PenaltyArea0;
}

// Completed: a goal, struck inside the area unless the exercise counts
// them from anywhere.
uint8_t ExerciseOutcome(const TExercise& e) {
  const bool goal = MatchState == state::OpenPlay && MatchSubState == 2;
  return goal && (e.scoreAnywhere || InGoalArea(ShotPoint)) ? 1 : 0;
}

void OverFrame(const TExercise& e) {
  if (ExerciseCounter == 1) {
    BlowWhistle();
    ExerciseResult = ExerciseOutcome(e);
  }
  if (ExerciseCounter == QuitDelay) QuitMatch = 1;
}

// A goal in open play, the ball out, or a restart not the exercise's own.
bool ExerciseEnds(const TExercise& e) {
  if (ExerciseState == Over) return false;
  if (MatchState == state::OpenPlay) return MatchSubState == 2;
  return MatchState != e.endState && (MatchSubState == 2 || MatchState != state::KickOff);
}

// The match globals an exercise must not inherit from the last match.
void ClearMatchLeftovers() {
  GoldenGoal = 0;
  ExtraTime = 0;
  ShootoutMode = 0;
  WindStrength = 0;
  MatchFrames = 0;
  KeeperBonus = 0;
  PendingBooking = 0;
  RestartDirection = dir::None;
}

void MakeSide(TTeamRecord& team, const char* name) {
  MakePracticeTeam(team);
  SetText(team.Name, name);
}

}  // namespace

void InitExercises() {
  TExercise* e = Exercises;
  e[0] = Row("00:05", state::OpenPlay, 1, 0, CentreBall, CentreAttacker, state::OpenPlay, 0);
  e[1] = Row("00:06", state::OpenPlay, 1, 0, WingBall, WingAttacker, state::OpenPlay, 0);
  e[2] = Row("00:07", state::OpenPlay, 1, 0, CentreBall, CentreAttacker, state::OpenPlay, 0);
  SetObstacles(e[2], LineOfThree);
  e[3] = Row("00:08", state::OpenPlay, 1, 0, CentreBall, CentreAttacker, state::OpenPlay, 0);
  SetObstacles(e[3], LineOfFour);
  e[4] = Row("00:11", state::OpenPlay, 1, 0, CentreBall, CentreAttacker, state::OpenPlay, 0);
  SetObstacles(e[4], Slalom);
  e[5] = Row("00:07", state::OpenPlay, 1, 1, WingBall, WingAttacker, state::OpenPlay, 0);
  e[6] = Row("00:09", state::OpenPlay, 1, 1, CentreBall, CentreAttacker, state::OpenPlay, 0);
  SetObstacles(e[6], LineOfFour);
  e[7] = Row("00:03", state::Corner, 1, 1, {0x30000, 0x30000}, {0x2A000, 0x2A000}, state::Corner, 0);
  e[7].attackerCount = 2;
  e[7].attackers[1] = {0x108000, 0x9C000};
  e[8] = Row("00:02", state::FreeKick, 1, 1, {0xCC000, 0xA2000}, {0xCC000, 0xBA000}, state::FreeKick, 1);
  e[9] = Row("00:02", state::Penalty, 0, 1, {0x108000, 0x78000}, {0x108000, 0x90000}, state::Penalty, 0);
  ExerciseCount = ExerciseSlots;
}

void UpdateExercise() {
  const TExercise& e = Exercises[CurrentExercise < ExerciseSlots ? CurrentExercise : 0];
  if (ExerciseEnds(e)) {
    ExerciseTime = ExerciseCounter;
    EndExercise();
  }
  if (MatchState != state::KickOff) UpdateRules();
  switch (ExerciseState) {
    case SetUp:
      SetUpFrame(e);
      break;
    case WhistleBlown:
      if (ExerciseCounter == 1) BlowWhistle();
      if (ExerciseCounter == WhistleLength) {
        ExerciseState = InPlay;
        ExerciseCounter = 0;
      }
      break;
    case InPlay:
      CountOpenPlaySteps();  // open play's counters step here as well, on top of its own
      TrackShotPoint();
      CheckObstacles(e);
      break;
    case Over:
      OverFrame(e);
      break;
    default:
      break;
  }
  ExerciseCounter = WrapAdd(ExerciseCounter, 1);
}

uint8_t PlayExercise(uint8_t exercise, uint8_t control) {
  if (exercise >= ExerciseCount || exercise >= ExerciseSlots) return 0;
  const TExercise& e = Exercises[exercise];
  ResetAttract();
  CurrentFixture = nullptr;
  CurrentExercise = exercise;
  ExerciseTimeOver = 0;
  ExerciseResult = 0;
  CurrentPreset = CameraView >= 0 && CameraView < CameraPresetCount ? CameraView : 0;
  HighlightCount = 0;
  ClearMatchLeftovers();
  ChooseMatchReferee(16);
  HideMarks();

  TSideControl& cpu = SideControls[ComputerSide];
  cpu.PossessionPercent = 40;
  cpu.ReactionDelay = 6;
  cpu.MarkingWeight = 220;
  cpu.RatingPercent = 94;
  QuitMatch = ReplayOn = Paused = SlowMotion = PlotBall = TacticsRequest = 0;
  Score[0] = Score[1] = 0;
  SideControls[PlayerSide].ControlType = static_cast<uint8_t>(control % 5);
  cpu.ControlType = control::Computer;
  ApplyControlSettings();

  MakeSide(MatchTeams[ComputerSide], "Computer");
  MakeSide(MatchTeams[PlayerSide], "Player 1");
  ClearMatchRecords();
  PitchType = 3;
  LoadPitchGraphics(PitchType);
  SetPitchFactors(PitchType);
  Wind = {0, 0};
  UpdateFlagObjects();

  MatchMode = ExerciseMode;
  ClockAccumulator = 0;
  ClockStep = 2;  // the clock runs in real seconds
  SetText(ClockText, "00:00");
  SetText(ClockEndText, FieldText(e.timeLimit));
  for (TTeamRecord& team : MatchTeams) team.PlayStyle = 2;
  MatchTeams[ComputerSide].RatingFactor = 94;
  MatchTeams[PlayerSide].RatingFactor = 100;
  ResolveKitClash(true);
  PrepareTeams();
  SendKitTextures();
  PrepareKickOff();
  ExerciseLoop();

  // A period that ended during the exercise changed the ends: the next
  // match must find the sides where they began.
  if (EndsSwapped) SwapEnds();
  FinishMatchRecords();
  MatchMode = 2;
  MatchState = state::OpenPlay;
  MatchSubState = 1;
  SyncFrame();
  ResetAttract();
  CameraView = CurrentPreset;
  return ExerciseResult;
}

bool ExerciseScoresAnywhere() {
  return CurrentExercise < ExerciseCount && Exercises[CurrentExercise].scoreAnywhere != 0;
}
