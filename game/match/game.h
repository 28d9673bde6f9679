// Units game and qvsys: the match engine.
//
// Everything that happens on the pitch lives in the global records below for
// the whole run. Positions and velocities are int32 sub-units (1024 to a pitch
// unit, 64 to a world unit of the 3D scene); x runs across the pitch, y along
// it, z is height. Angles are 11-bit. Side 0 always defends goal 0 (small y).
//
// The header is laid out by topic; each topic's operations live in files of
// their own named after the unit and the topic (game_world.cpp, game_setup.cpp,
// game_physics.cpp, game_directions.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/krgdx.h"
#include "game/manager/manager.h"
#include "game/match/tactics.h"

// ============================================================ match world

// ---- Pitch lines (sub-units)

inline constexpr int32_t TouchLineLeft = 0x30000;
inline constexpr int32_t TouchLineRight = 0x1E0000;
inline constexpr int32_t GoalLine0 = 0x30000;
inline constexpr int32_t GoalLine1 = 0x2E0000;
inline constexpr int32_t CentreSpotX = 0x108000;
inline constexpr int32_t CentreSpotY = 0x188000;
inline constexpr int32_t HalfwayLine = 0x188000;
inline constexpr int32_t GoalPostLeft = 0xF0000;
inline constexpr int32_t GoalPostRight = 0x120000;
inline constexpr int32_t BallRadius = 3072;
inline constexpr int32_t NetBack0 = 0x26000;
inline constexpr int32_t NetBack1 = 0x2EA000;
inline constexpr int32_t BoardLeft = 0x18000;
inline constexpr int32_t BoardRight = 0x1F8000;
inline constexpr int32_t BoardTop = 0x20000;
inline constexpr int32_t BoardBottom = 0x2F0000;
inline constexpr int32_t PenaltyAreaLeft = 0x84000;    // strictly inside
inline constexpr int32_t PenaltyAreaRight = 0x18C000;  // strictly inside
inline constexpr int32_t PenaltyArea0 = 0x9C000;       // goal 0's area: y below
inline constexpr int32_t PenaltyArea1 = 0x274000;      // goal 1's area: y above
inline constexpr int32_t PenaltySpotX = 0x108000;
inline constexpr int32_t PenaltySpot0Y = 0x78000;
inline constexpr int32_t PenaltySpot1Y = 0x298000;

// ---- Directions

// UP is toward smaller y, RIGHT toward larger x. Tables indexed by a direction
// treat any value above 8 as NONE (a replay file may hold any byte).
using TDirection = uint8_t;
namespace dir {
inline constexpr TDirection None = 0, Up = 1, Down = 2, Right = 3, UpRight = 4, DownRight = 5,
                            Left = 6, UpLeft = 7, DownLeft = 8;
}
inline constexpr int32_t DirectionCount = 9;

// ---- Persons

struct TPerson {
  int32_t kind;    // 0 ball or marker, 1 goalkeeper, 2 outfield player or official
  int32_t action;  // row of AnimationTable within the kind; 1 normal play
  TDirection direction;
  int32_t PoseIndex;  // into InbetweenPoses; negative: a held pose counting up to 0
  int32_t SpareWord;
  int32_t PoseStep;  // +1, -1, or 0 (frozen)
  int32_t x, y;
  int32_t vx, vy;
  int32_t z;
  int32_t vz;               // non-zero while airborne
  int32_t NearestSpacing;   // squared pitch units to the nearest of the first 25 persons
  TObjectRecord* object;    // its instance in SceneObjects
  uint8_t Running;          // runs in its direction this step
  uint8_t balance;
  uint8_t control;  // a goalkeeper's keeping
  uint8_t speed;
  uint8_t tackling;
  uint8_t passing;
  uint8_t shooting;
};

// Person actions the match names.
namespace action {
inline constexpr int32_t Normal = 1, ThrowIn = 3, Slide = 4, Fallen = 6, OffPitch = 9;
}
namespace kind {
inline constexpr int32_t Ball = 0, Keeper = 1, Outfield = 2;
}

inline constexpr int32_t PersonLimit = 32;
inline constexpr int32_t PlayersPerSide = 11;
inline constexpr int32_t OnPitchPersons = 25;  // 22 players and three officials

extern TPerson Persons[PersonLimit];
extern int32_t PersonCount;
extern TPerson* SidePlayers[2][PlayersPerSide];  // 0 the goalkeeper, 1..10 in shirt order
extern TPerson* Keepers[2];
extern TPerson* Officials[3];  // referee, linesman at small x, linesman at large x
extern TPerson* ActivePlayer[2];

// ---- Side controllers

struct TTargetPoint {
  int32_t x, y;
};

struct TSideControl {
  uint8_t Player;  // 0..10
  uint8_t LastDirection;
  TDirection Direction;
  uint8_t Dribbling;
  uint8_t KickLatch;
  uint8_t DribbleAssist;
  uint8_t KickPressed, KickHeld, KickReleased;
  uint8_t PassPressed, PassHeld, PassReleased;
  int32_t AfterTouch;
  uint8_t Holding;
  uint8_t HeldDirection;
  int32_t TurnCounter;
  uint8_t ControlType;  // TControlType
  uint8_t TargetRingIndex;
  TTargetPoint TargetRing[32];
  uint8_t JoystickRotation, KickButtonMask, PassButtonMask;
  int32_t PossessionPercent, ReactionDelay, MarkingWeight, DribbleBase, TurnInterval,
      RatingPercent;
};
static_assert(sizeof(TSideControl) == 312);
static_assert(offsetof(TSideControl, AfterTouch) == 12);
static_assert(offsetof(TSideControl, TurnCounter) == 20);
static_assert(offsetof(TSideControl, ControlType) == 24);
static_assert(offsetof(TSideControl, TargetRing) == 28);
static_assert(offsetof(TSideControl, JoystickRotation) == 284);
static_assert(offsetof(TSideControl, PossessionPercent) == 288);
static_assert(offsetof(TSideControl, RatingPercent) == 308);

extern TSideControl SideControls[2];

// ---- Ball, pitch and wind

struct TVector3 {
  int32_t x, y, z;
};
struct TBallHistoryEntry {
  TVector3 position, velocity;
};
struct TBallHistory {
  TBallHistoryEntry entries[16];
  int32_t newest;
};

extern TVector3 BallPosition;
extern TVector3 BallVelocity;
extern TVector3 BallAbsVelocity;
extern int32_t BallSpeedSq;
extern TTargetPoint BallForecast;
extern TBallHistory BallHistory;
extern int32_t PitchBounce;  // 1/1024
extern int32_t PitchRoll;    // 1/1024
extern TTargetPoint Wind;
extern int32_t WindStrength;

// ---- Referee state

namespace state {
inline constexpr uint8_t OpenPlay = 0, GoalKick = 1, KeeperHolds = 2, FreeKick = 3, Penalty = 4,
                         KickOff = 5, Corner = 6, ThrowIn = 7, HalfTime = 8, FullTime = 9,
                         LineUp = 10, Injury = 11, Shootout = 12;
}

extern uint8_t MatchState;
extern uint8_t MatchSubState;
extern int32_t StateTicks;
extern uint8_t RestartSide;
extern uint8_t RestartTaker;
extern uint8_t PreviousToucher;
extern uint8_t OwnGoal;
extern TTargetPoint RestartSpot;
extern int32_t RestartParam;
extern TTargetPoint FreeKickAim;
extern TDirection RestartDirection;
extern uint8_t PendingBooking;
extern uint8_t ShootoutScored;

// ---- Pass record

extern TTargetPoint PassTarget;
extern int32_t PassSlack;
extern int32_t PassSide;  // -1: no pass
extern int32_t PassReceiver;
extern int32_t PassTimer;

// ---- Step counters (kept across matches)

extern int32_t KickClock;
extern int32_t TouchSoundClock;
extern int32_t ShotClock;
extern int32_t KeeperClock;
extern int32_t KeeperCountdown;
extern int32_t SlideClock;
extern uint8_t LoftedKick;

// ---- Match flags and results

// MatchMode: the TMatchKind being played (0, 1, 3), 10 in a training
// exercise, 2 between matches.
inline constexpr uint8_t ExerciseMode = 10;
extern uint8_t MatchMode;
extern uint8_t GoldenGoal;
extern uint8_t ExtraTime;
extern uint8_t ShootoutMode;
extern uint8_t KitsSwapped;
extern uint8_t EndsSwapped;
extern int32_t MatchFrames;
extern uint8_t HalfCounter;
extern uint8_t Score[2];

struct TSideStats {
  int32_t shots, freeKicks, corners, passes, possession, attackingThird;
};
struct TMatchStats {
  TSideStats side[2];
  int32_t middleThird;
};
static_assert(sizeof(TMatchStats) == 13 * 4);
extern TMatchStats MatchStats;

// One character per shoot-out kick ("x" scored, "-" missed); the second text
// belongs to the side kicking now.
extern char ShootoutMarks[2][33];
extern int32_t HighlightCount;
extern uint8_t QuitMatch;
extern uint8_t Paused;
extern uint8_t ReplayOn;
extern uint8_t TacticsRequest;  // bit 1 side 0, bit 2 side 1

// ---- Clock

extern char ClockText[6];     // "mm:ss"
extern char ClockEndText[6];
extern int32_t ClockStep;
extern int32_t ClockAccumulator;  // 120 units a clock second

// ---- Filled by the match flow

extern TTeamRecord MatchTeams[2];
extern TPlayerRecord MatchReferee;
extern uint8_t KeeperBonus;
extern TFixture* CurrentFixture;  // the fixture being played; nullptr when none
// The training exercise's state, its counter and its time-over flag.
extern int32_t ExerciseState;
extern int32_t ExerciseCounter;
extern uint8_t ExerciseTimeOver;

// ---- Operations

// Appends a person; nullptr (and nothing changed) once all 32 are in use.
TPerson* CreatePerson(uint8_t kind, int32_t action, TDirection direction, int32_t x, int32_t y);
void SetMatchState(uint8_t state);
void SetMatchSubState(uint8_t sub);
void SetKeepersReady();
void UpdateClock();
// Plays until QuitMatch; true when the match reached full time.
bool MatchLoop();
void ExerciseLoop();
// The two sides' goals for the golden goal: on aggregate in a second leg's
// extra time, otherwise the match score.
bool ScoresDiffer();
// The lines of the frame-rate report the match loop traces at its end, for
// a loop that ran elapsedMs milliseconds; without elapsed time it gives no
// rates.
std::vector<std::string> FrameRateReport(int32_t elapsedMs);
// Per build: the render counters the loops clear at their start (nothing
// in this build).
void ClearRenderCounters();

// ============================================================ match set-up

extern uint8_t SlowMotion;  // replay slow motion
extern int32_t MatchZoom;   // the match camera's zoom

// Per kind (0 ball and marker, 1 goalkeeper, 2 outfield and officials) and
// action: first pose, last pose, rest pose, hold length (0: the cycle loops),
// release point, speed divisor.
enum AnimationColumn { AnimFirst, AnimLast, AnimRest, AnimHold, AnimRelease, AnimDivisor };
extern int32_t AnimationTable[3][10][6];
extern int32_t SeparationWeights[10];  // by person action
extern int32_t KickPowerTable[512];    // "sys\power.dat": kick strength by squared ball distance

struct TCameraPreset {
  int32_t x, y, z;  // focus, world units
  int32_t pitch, roll, yaw;
  int32_t distance;
  uint8_t followBall;
  uint8_t lookAtBall;
  uint8_t lookAtPerson;  // index into Persons, 0 none
  uint8_t fixed;
};
static_assert(sizeof(TCameraPreset) == 32);
extern TCameraPreset CameraPresets[10];
extern int32_t CameraPresetCount;
extern int32_t CurrentPreset;

// Scene bookkeeping of the set-up.
extern int32_t PitchObjectIndex;
extern int32_t FlagObjectsFirst;
extern int32_t CursorRingsFirst;
extern TObjectRecord* CursorRings[2];
extern TPerson* BallPerson;
extern TPerson* AimMarker;
extern TObjectRecord* TackleMarks[32];
extern TObjectRecord* KeeperMarks[16];
extern char ScoreBarNames[2][25];

void InitMatchEngine();
void LoadMatchObjects();
void InitCameraPresets();
void PrepareTeams();
void ApplyTeamRatings();
void SetPlayerAttributes(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player);
void SetKeeperAttributes(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player);
void SetOfficialAttributes(TPerson* person);
TPaletteEntry BlendColour(TPaletteEntry a, TPaletteEntry b, int32_t pct);
struct TKitPair {
  TPaletteEntry shirt, arms;
};
void BlendKitColours(TKitPair& pair, uint8_t style, TPaletteEntry shirt, TPaletteEntry arms);
bool ColoursClash(uint8_t c1, uint8_t c2);
void SwapKitColours();
void ResolveKitClash(bool decide);
void MakePracticeTeam(TTeamRecord& team);
void SyncSceneObjects();
void SmoothHeading(TPerson* person);
void RebuildPlayerCursors();

void InitExercises();
void DrawMatchHud();
// Both sides' controller states cleared.
void ResetControllers();

// What the two builds do differently in the set-up (game_setup_dx.cpp):
// the pitch object's faces, the widening of the outfield models, the
// scanner colours of the 3D board and the colour of the cursor rings.
void DressPitchFaces(TObjectRecord& pitch);
bool WidensPlayerModels();
void SetScannerColourPair(uint8_t c0, uint8_t c1);
void ColourCursorRing(TObjectRecord& ring);

// ============================================================ physics

extern int32_t BallDistances[2][PlayersPerSide];
extern int32_t PredictedDistances[2][PlayersPerSide];
extern int32_t ActiveIndex[2];
extern int32_t SupportIndex[2];
extern int32_t ForecastIndex[2];
extern int32_t ForecastSecondIndex[2];
extern int32_t ActiveDistance[2];
extern uint8_t PossessionSide;
extern int32_t DuelDistance;
extern int32_t GoalDistance[2];
extern int32_t RefereeDistance;
extern int32_t OpponentDistances[2][PlayersPerSide][PlayersPerSide];

// One step each, in the loop's order: distances and separation before the
// rules, then the officials, the persons' animation and the ball.
void UpdateDistances();
void SeparatePlayers();
void MoveOfficials();
void UpdateAnimations();
void MoveBall();
// The goal-net and goal-frame contacts of a ball that is not in play.
void BounceBall();
// (vx div 1024)^2 + (vy div 1024)^2: the value BallSpeedSq holds.
int32_t BallSpeedSquared(const TVector3& velocity);
// The dribbling touch; false when the player has to chase the ball this step.
bool KeepBallAtFeet(TSideControl& control, TPerson* player, int32_t d2, TDirection dir,
                    int32_t limit);
uint8_t KickPower(uint8_t rating);
// Round(arctan(a / b)) in 2048ths of a turn, plus 1024 for b < 0; not wrapped.
int32_t AngleOf(int32_t a, int32_t b);
// An angle one eighteenth of the way toward the target, the short way round.
int32_t SmoothAngle(int32_t current, int32_t target);

// ============================================================ directions and sectors

extern const uint8_t OppositeDirection[DirectionCount];
extern const TTargetPoint DirectionVectors[DirectionCount];  // unit vectors scaled to 1024
extern const TTargetPoint RunVelocities[DirectionCount];     // 4500 a step, 3182 per axis diagonally
extern const int32_t DirectionHeadings[DirectionCount];      // 2048ths of a turn
extern const TTargetPoint GoalPoints[2];  // 0xA000 behind the middle of each side's own goal line

// The table look-ups by a direction that may hold any byte: above 8 reads as
// NONE. Index the tables through these.
inline TDirection KnownDirection(TDirection d) { return d < DirectionCount ? d : dir::None; }
inline TDirection Opposite(TDirection d) { return OppositeDirection[KnownDirection(d)]; }
inline const TTargetPoint& DirectionVector(TDirection d) { return DirectionVectors[KnownDirection(d)]; }
inline const TTargetPoint& RunVelocity(TDirection d) { return RunVelocities[KnownDirection(d)]; }
inline int32_t DirectionHeading(TDirection d) { return DirectionHeadings[KnownDirection(d)]; }
inline TTargetPoint PositionOf(const TPerson& p) { return {p.x, p.y}; }

// The direction from one point toward another: to the nearest of eight within
// 4096 sub-units per axis, with a dead zone of 8192 (0 when there), facing (never
// 0; equal points face UP), and by the slope alone (never 0).
TDirection DirectionTo(const TTargetPoint& from, const TTargetPoint& to);
TDirection DirectionToWide(const TTargetPoint& from, const TTargetPoint& to);
TDirection FacingDirection(const TTargetPoint& from, const TTargetPoint& to);
TDirection DirectionBySlope(const TTargetPoint& from, const TTargetPoint& to);

// Whether the point to lies in the direction from the point from, in sectors
// of four widths. Direction 0 gives true, above 8 false.
bool InDirectionSector(const TTargetPoint& from, const TTargetPoint& to, TDirection d);
bool InDirectionNarrow(const TTargetPoint& from, const TTargetPoint& to, TDirection d);
bool InDirectionOctant(const TTargetPoint& from, const TTargetPoint& to, TDirection d);
bool InDirectionCone(const TTargetPoint& from, const TTargetPoint& to, TDirection d);
// The half-plane ahead of the direction; false for 0 and above 8.
bool AheadOfDirection(const TTargetPoint& from, const TTargetPoint& to, TDirection d);
// InDirectionSector toward a point 96 units either side of the target.
bool TargetInDirection(const TTargetPoint& from, const TTargetPoint& target, TDirection d);
// The pitch zone 0..11 of a point (three columns across, four rows along).
int32_t BallZone(const TTargetPoint& point);

// ============================================================ positioning and tactics

// Per side, [play mode][player][sector]. After LoadTeamTactics a side's table
// holds file units scaled by its play style; after PrepareTactics both hold
// pitch sub-units, block 0 the shape of side 0 attacking (so side 1's own
// defending block) and side 1's points turned through the pitch centre.
extern TTacticsTable MatchTactics[2];

// Loads one side's table from its team's tactics file (a missing one gives
// "tactics\default.tac", which also fills what a short one does not reach)
// and scales it by the play style (outside 0..4: 2). When nothing can be
// read, the side's table is made again from what it last read.
void LoadTeamTactics(int32_t side, const std::string& name, uint8_t style);
// Computer sides choose their style and formation from the score; both
// sides are loaded and converted to pitch coordinates, side 1 turned.
void PrepareTactics();

// One frame of positioning for both sides, toward their places for a sector
// (0..11 pitch zones, 12..17 set pieces).
void PositionTeams(int32_t sector);
extern int32_t AttackLine[2];
// Set one person's direction and running flag toward a point, a team mate or
// the ball.
void MoveKeeperTo(uint8_t side, const TTargetPoint& point);
void MovePlayerTo(uint8_t side, uint8_t player, const TTargetPoint& point);
void MovePlayerToMate(uint8_t side, uint8_t player, uint8_t mate);
void MovePlayerToBall(uint8_t side, uint8_t player);
bool TryCpuTackle(uint8_t side, const TTargetPoint& point);
bool FindReceiver(uint8_t side, TDirection direction);
void FindNearestToBall();

// ============================================================ referee

// One step of the current state; StateTicks counts up after every call.
void UpdateRules();
// The change of ends: the two sides' records, scores, stats, person slots and
// controllers exchanged.
void SwapEnds();
// The two highest-numbered outfield players of RestartSide still on the
// pitch, highest first; with only one left he is both, with none the
// goalkeeper is.
void PickKickOffPair(uint8_t (&pair)[2]);
// A whistle of the given sound at a random level (level drawn first), one of
// the two whistles at random (sound, then level), a kick's thud.
void Whistle(int32_t sound);
void RandomWhistle();
void KickSound();
// The counters open play steps each frame.
void CountOpenPlaySteps();

// ============================================================ player actions

// Both sides' controllers applied for one step.
void ApplyControllers();
// True when a pass (or a blind lofted ball) was played.
bool MakePass(uint8_t side);
void ShootAtGoal(uint8_t side, int32_t power);
// Per build: the colour a skid mark takes from the grass under it, when it
// is laid and at every step it follows the slide.
void ColourSkidMark(TObjectRecord& mark);

// ============================================================ fouls, injuries and discipline

// One random outfield player of the side FrameCounter picks may lose a
// point of speed; called each open-play step by the clock.
void ApplyFatigue();
// One referee step of the free kick, the penalty, the injury and the
// penalty shoot-out (states 3, 4, 11 and 12); false when the step ends
// without counting its tick.
bool UpdateFreeKick();
bool UpdatePenalty();
bool UpdateInjury();
bool UpdateShootout();
// Substitutions each side may still make.
extern uint8_t SubstitutionsLeft[2];
// How far the aim marker moves across each step of a penalty.
extern int32_t AimSwing;
// The marker's pendulum step about the goal's centre line, and the spot
// kick toward (aimX, the marker's y), shared by the penalty and the
// shoot-out.
void SwingAimMarker();
void StrikePenalty(const TPerson& taker, int32_t aimX);
// One positioning step each: the defending side's wall, the penalty's and
// the shoot-out's line-ups.
void BuildFreeKickWall();
void LineUpPenalty();
void LineUpShootout();
// A booking, or a sending-off for a player already booked, with its panel.
void BookPlayer(uint8_t side, uint8_t player);
// PendingBooking's player of the fouling side leaves the pitch.
void WalkOffPlayer();
// After the team sheet: suspended players off the pitch, the others back on.
void RemoveSentOffPlayers();
// A computer side's injured player makes way for the fittest bench player.
void AutoSubstitute(uint8_t side, uint8_t player);

// ============================================================ goalkeepers

// "Keeper Skill" x 3 + 3, set with the options: how many frames late a
// keeper sees the ball is divided by it.
extern int32_t KeeperReaction;
// The ring of marks a diving keeper leaves on the grass: the newest one.
extern int32_t NewestKeeperMark;
// One frame of the keeper of the half the ball is in: his line, his dives,
// his saves and catches, coming off his line.
void KeeperAI();
// Per build: the colour a newly laid keeper mark takes from the grass under
// it (the software build shades the pitch texel; the 3D board keeps the
// marker's own).
void ShadeKeeperMark(TObjectRecord& mark);

// ============================================================ computer sides

// Fills a computer side's controller for this frame.
void CpuController(uint8_t side);
// After-touch on the side's own kick: bends it toward the goal and lets go
// of the lift; true while it acts.
bool SteerCpuShot(uint8_t side);

// ============================================================ match flow and exercises

// Plays one match of two teams of the teamset; true when the final whistle
// was reached, false when it was abandoned. The option values are bytes as
// the options screen holds them.
bool PlayMatch(uint8_t home, uint8_t away, TFixture* fixture, uint8_t kind, uint8_t control0,
               uint8_t control1, uint8_t pitchType, uint8_t wind, uint8_t referee, uint8_t cpuSkill,
               uint8_t halfLength);
// A result for a fixture nobody plays.
void SimulateResult(uint8_t home, uint8_t away, TFixture* fixture, uint8_t kind, bool goldenGoal);
// 1 when the exercise was completed; an exercise the table does not hold
// is not played.
uint8_t PlayExercise(uint8_t exercise, uint8_t control);
void UpdateExercise();
// Whether the current exercise counts a goal struck from anywhere.
bool ExerciseScoresAnywhere();

// One training exercise: where it starts, who stands where, and which set
// piece of its own does not end it. Points are sub-units.
struct TExercise {
  char timeLimit[8];  // "mm:ss": the open-play time allowed
  uint8_t startState;
  uint8_t startSubState;
  uint8_t keeper;  // 1: side 0's goalkeeper stands in goal
  TTargetPoint ballStart;
  uint8_t attackerCount;     // side 1's players 10 and 9
  TTargetPoint attackers[2];
  uint8_t obstacleCount;     // side 0's players 10, 9, 8 and 7
  TTargetPoint obstacles[4];
  uint8_t endState;       // a restart that does not end the exercise
  uint8_t scoreAnywhere;  // 1: a goal counts wherever the shot was struck
};
inline constexpr int32_t ExerciseSlots = 10;
extern TExercise Exercises[ExerciseSlots];
extern int32_t ExerciseCount;
// The exercise being played, its frames of play when it ended, its result
// (1 completed), where side 1 last struck the ball, and the obstacles passed
// with the side the next one must be passed on (+1 its smaller x).
extern uint8_t CurrentExercise;
extern int32_t ExerciseTime;
extern uint8_t ExerciseResult;
extern TTargetPoint ShotPoint;
extern int32_t ObstacleProgress;
extern int16_t ObstacleSign;
// The "CPU Skill" of the match being played (1..4).
extern uint8_t CurrentCpuSkill;
// What plays each period block of a match (normal time, extra time, the
// shoot-out): MatchLoop.
extern bool (*PlayPeriod)();

// The set-up steps a match and an exercise share.
// A referee of the referee file (16: drawn) as the match's referee, his
// strictness worked out, the referee person dressed as him.
void ChooseMatchReferee(uint8_t referee);
// The tackle and keeper marks out of sight.
void HideMarks();
// Every player's cards and goals of the match cleared, his speed his own.
void ClearMatchRecords();
// The pitch's bounce and roll for a pitch type 1..5.
void SetPitchFactors(int32_t pitchType);
// Statistics, the active players, the line-up, the officials, the replay
// ring, the crowd and the old highlights, as the last steps before play.
void PrepareKickOff();
// After play: highlights packed, suspensions carried on, the away kit and
// the speeds put back.
void FinishMatchRecords();
// The suspension a player carries out of a match: a served one drops by 2,
// then this match's cards count.
uint8_t SuspensionAfterMatch(uint8_t suspension, uint8_t cards);
// Per build: the kits and names just made reach the display (the 3D board
// is sent its textures again; nothing in this build).
void SendKitTextures();

// ============================================================ replay ring

// The replay image: the ring of the last 500 frames and, filled in when it
// is saved, the header of a replay file. A file holds it byte for byte.
// Positions are world units (sub-units >> 6); each person's track holds, by
// ring slot, the change of each coordinate since the previous frame, so
// playback is anchored at the positions the persons stand at.
inline constexpr int32_t ReplayRingSlots = 500;
inline constexpr int32_t ReplayTrackLength = 501;  // slot 500 is never used
struct TPersonTrack {
  TDirection direction[ReplayTrackLength];
  uint8_t pose[ReplayTrackLength];
  int8_t dx[ReplayTrackLength];
  int8_t dy[ReplayTrackLength];
  int8_t dz[ReplayTrackLength];
};
static_assert(sizeof(TPersonTrack) == 2505);
using TKeyFrame = uint16_t[OnPitchPersons][3];
struct TReplayImage {
  TTeamRecord teams[2];
  uint8_t reserved0[2];
  int32_t pitchType;
  int32_t ringStart;
  int32_t frameCount;
  uint8_t goals[2];
  TKeyFrame keyFrame;
  uint8_t reserved1[8];
  TPersonTrack tracks[OnPitchPersons];
  uint8_t reserved2;
  uint16_t soundTrack[ReplayTrackLength];
  uint16_t ballX[ReplayTrackLength];
  uint16_t ballY[ReplayTrackLength];
  uint16_t ballZ[ReplayTrackLength];
  int16_t murmur[ReplayTrackLength];
  int16_t cheer[ReplayTrackLength];
  uint8_t reserved3[2];
};
static_assert(sizeof(TReplayImage) == 70356);
static_assert(offsetof(TReplayImage, teams) == 0);
static_assert(offsetof(TReplayImage, reserved0) == 1542);
static_assert(offsetof(TReplayImage, pitchType) == 1544);
static_assert(offsetof(TReplayImage, ringStart) == 1548);
static_assert(offsetof(TReplayImage, frameCount) == 1552);
static_assert(offsetof(TReplayImage, goals) == 1556);
static_assert(offsetof(TReplayImage, keyFrame) == 1558);
static_assert(offsetof(TReplayImage, reserved1) == 1708);
static_assert(offsetof(TReplayImage, tracks) == 1716);
static_assert(offsetof(TReplayImage, reserved2) == 64341);
static_assert(offsetof(TReplayImage, soundTrack) == 64342);
static_assert(offsetof(TReplayImage, ballX) == 65344);
static_assert(offsetof(TReplayImage, ballY) == 66346);
static_assert(offsetof(TReplayImage, ballZ) == 67348);
static_assert(offsetof(TReplayImage, murmur) == 68350);
static_assert(offsetof(TReplayImage, cheer) == 69352);
static_assert(offsetof(TReplayImage, reserved3) == 70354);

extern TReplayImage ReplayImage;
extern TKeyFrame ReplayKey;  // the recorder's running positions
// The replay's view text, "view" and the preset's digit.
extern char ReplayViewText[8];

// The persons of the ring in its order: side 0's players 0..10, side 1's,
// the referee and the two linesmen; nullptr for one not in the match.
TPerson* RingPerson(int32_t k);
void CaptureKeyFrame(TKeyFrame& dest);
void RestoreKeyFrame(const TKeyFrame& src);
void RecordReplayFrame();
void RewindReplay();
void ApplyReplayFrame();
void PlayReplay();
// The frames of the ring the scene stands after: every recorded one, or
// while a replay shows a frame, those shown so far.
int32_t ReplayFramesApplied();
// Saves the ring as "Replays\" + name + ".qvr"; true when it was written.
bool SaveReplay(const std::string& name);
// Loads a replay file into the ring; false (after a message) when it cannot
// be read or does not hold a replay, and then nothing is taken from it.
bool LoadReplay(const std::string& name);
// The same without the message, for callers that tell the player themselves
// or, behind the menus, not at all.
bool LoadReplayQuietly(const std::string& name);
// True when the image holds a replay this program can play.
bool ReplayImageValid(const TReplayImage& image);
void PlayReplayFile(const std::string& name);
// Plays the replay loaded last, with its recorded kits and crowd.
void PlayLoadedReplay();
// How a loaded replay's camera follows the play: the point a free preset
// looks toward, the camera height the follow-ball view puts back (none keeps
// the height), and the attract background's own rules behind the menus (a
// fixed preset drops its focus to the grass at once; a preset at x -1 turns
// with the ball's run).
struct TReplayCamera {
  TVector3* target;
  const int32_t* keptHeight;
  bool menuRules;
};
// One frame of a loaded replay at ReplayIndex: slow motion, the ball-plot
// object past the scene's sceneCount, the frame, the cursors, its recorded
// sound and the camera of CurrentPreset. ReplayIndex is not advanced.
void StepReplayFrame(int32_t sceneCount, const TReplayCamera& camera);
// The ball's recorded position at a replay ring slot (0..499).
TVector3 ReplayBallAt(int32_t slot);
extern int32_t ReplayIndex;
extern int32_t ReplayCount;
// A ring slot's (0..499) recorded sound event, sound x 32 + level, 255 for
// none, and its recorded crowd levels.
inline constexpr uint16_t NoSoundEvent = 255;
uint16_t& SoundTrackSlot(int32_t slot);
int16_t& MurmurTrackSlot(int32_t slot);
int16_t& CheerTrackSlot(int32_t slot);
extern int32_t ReplayStart;  // slot of the oldest frame

// ============================================================ camera, in-game keys, boxes, HUD and crowd

extern uint8_t PlotBall;        // the replay draws the ball's path
extern TVector3 ViewTarget;     // world units: the point a preset view looks at
inline constexpr size_t ConfirmTextSize = 256;
extern char ConfirmText[ConfirmTextSize];  // the box's message; also the name entry's text
extern uint8_t ConfirmChoice;   // 0 Cancel, 1 OK
extern void (*BoxUnderlay)();   // what the box draws first; none when null
// The crowd's two levels in hundredths of a decibel, 0 full volume.
extern int32_t MurmurLevel;
extern int32_t CheerLevel;

void FollowBallCamera();
void FollowBallCameraSmooth();
void SetCameraView();
void HandleMatchKeys();
void HandleReplayKeys();
// True for OK.
bool ConfirmBox(const std::string& message, void (*underlay)());
void DrawConfirmBox();
void TimedMessage(const std::string& message);
void PauseLoop();
void UpdateCrowdSound();

// What the two builds do differently in the keys and the overlay
// (game_keys_dx.cpp, game_hud_dx.cpp): the frame timer restarted after a
// zoom key, the score-bar strip and the active players' names, and the slot
// the replay picture comes from; and what follows a change of the players
// on the pitch (the board build's names are laid out ahead in page 6).
void SyncAfterZoom();
void DrawScoreBarStrip();
void DrawActiveNames();
int32_t ReplayPictureSlot();
void PlayersOnPitchChanged();
