// The match world: every record of the pitch, held for the whole run.
//
// Nothing here is freed or re-made between matches: persons are created once
// by the set-up and repositioned for every match, and the step counters keep
// counting across matches.
#include "game/match/game.h"

TPerson Persons[PersonLimit];
int32_t PersonCount = 0;
TPerson* SidePlayers[2][PlayersPerSide];
TPerson* Keepers[2];
TPerson* Officials[3];
TPerson* ActivePlayer[2];

TSideControl SideControls[2];

TVector3 BallPosition;
TVector3 BallVelocity;
TVector3 BallAbsVelocity;
int32_t BallSpeedSq = 0;
TTargetPoint BallForecast;
TBallHistory BallHistory;
int32_t PitchBounce = 0;
int32_t PitchRoll = 0;
TTargetPoint Wind;
int32_t WindStrength = 0;

uint8_t MatchState = 0;
uint8_t MatchSubState = 0;
int32_t StateTicks = 0;
uint8_t RestartSide = 0;
uint8_t RestartTaker = 0;
uint8_t PreviousToucher = 0;
uint8_t OwnGoal = 0;
TTargetPoint RestartSpot;
int32_t RestartParam = 0;
TTargetPoint FreeKickAim;
TDirection RestartDirection = dir::None;
uint8_t PendingBooking = 0;
uint8_t ShootoutScored = 0;

TTargetPoint PassTarget;
int32_t PassSlack = 0;
int32_t PassSide = -1;
int32_t PassReceiver = 0;
int32_t PassTimer = 0;

int32_t KickClock = 0;
int32_t TouchSoundClock = 0;
int32_t ShotClock = 0;
int32_t KeeperClock = 0;
int32_t KeeperCountdown = 0;
int32_t SlideClock = 0;
uint8_t LoftedKick = 0;

uint8_t MatchMode = 2;
uint8_t GoldenGoal = 0;
uint8_t ExtraTime = 0;
uint8_t ShootoutMode = 0;
uint8_t KitsSwapped = 0;
uint8_t EndsSwapped = 0;
int32_t MatchFrames = 0;
uint8_t HalfCounter = 0;
uint8_t Score[2];
TMatchStats MatchStats;
char ShootoutMarks[2][33];
int32_t HighlightCount = 0;
uint8_t QuitMatch = 0;
uint8_t Paused = 0;
uint8_t ReplayOn = 0;
uint8_t TacticsRequest = 0;

char ClockText[6] = "00:00";
char ClockEndText[6] = "45:00";
int32_t ClockStep = 0;
int32_t ClockAccumulator = 0;

TTeamRecord MatchTeams[2];
TPlayerRecord MatchReferee;
uint8_t KeeperBonus = 0;
TFixture CurrentFixture;
int32_t ExerciseState = 0;
int32_t ExerciseCounter = 0;
uint8_t ExerciseTimeOver = 0;

// ---- Persons

TPerson* CreatePerson(uint8_t kind, int32_t action, TDirection direction, int32_t x, int32_t y) {
  // Only the set-up makes persons, a fixed number of them; a further one is
  // refused, and so is a kind or action the animation table has no row for.
  if (PersonCount >= PersonLimit || kind > 2 || action < 0 || action > 9) return nullptr;
  TPerson& p = Persons[PersonCount];
  p.kind = kind;
  p.action = action;
  p.direction = direction;
  p.object = AddSceneObject(kind, x / 64, y / 64, ObjectLibrary[kind].z);
  p.x = x;
  p.y = y;
  p.PoseIndex = AnimationTable[kind][action][AnimRest];
  p.PoseStep = 1;
  p.vx = p.vy = 0;
  p.z = p.vz = 0;
  ++PersonCount;
  return &p;
}
