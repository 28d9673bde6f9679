// The match engine's one-time set-up and the scene's step with the
// simulation: the kick-power and animation tables, the camera presets, the
// 3D scene of the pitch with every person on it, and the per-frame copy of
// the persons into their objects.
//
// The set-up order is load-bearing: library slots 6 to 9 are loaded,
// instanced and loaded again with something else, and the persons are made
// side 0, side 1, officials, ball, marker, so that persons 0..24 are the
// players and the officials. Writes into a loaded model name its points and
// faces by number; a file that lacks one loses that write, and the debug
// log says so.
#include <string>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

int32_t AnimationTable[3][10][6];
int32_t SeparationWeights[10];
int32_t KickPowerTable[512];
TCameraPreset CameraPresets[10];
int32_t CameraPresetCount = 10;
int32_t CurrentPreset = 0;
int32_t PitchObjectIndex = 0;
int32_t FlagObjectsFirst = 0;
int32_t CursorRingsFirst = 0;
TObjectRecord* CursorRings[2];
TPerson* BallPerson = nullptr;
TPerson* AimMarker = nullptr;
TObjectRecord* TackleMarks[32];
TObjectRecord* KeeperMarks[16];
char ScoreBarNames[2][25];

namespace {

// World units of the scene.
constexpr int32_t PitchCentreX = 16896, PitchCentreY = 25088;
constexpr int32_t SceneGoalLine0 = 3072, SceneGoalLine1 = 47104;
constexpr int32_t SceneTouchLeft = 3072, SceneTouchRight = 30720;

constexpr int16_t LineColour = 228;
constexpr int32_t CursorColour = 255;
constexpr int32_t FlagCount = 6;

// ---- Writes into loaded models

// The model point of an object, or null (logged) when its file has none.
TPoint3D* ModelPoint(TObjectRecord& object, int32_t index, const char* file) {
  if (object.modelPoints != nullptr && index < object.pointCount) return &object.modelPoints[index];
  DebugLog(std::string(file) + " has no point " + std::to_string(index) +
           ": the match set-up leaves it out");
  return nullptr;
}

TPolygonRecord* Face(TObjectRecord& object, int32_t index, const char* file) {
  if (object.polygons != nullptr && index < object.polygonCount) return &object.polygons[index];
  DebugLog(std::string(file) + " has no face " + std::to_string(index) +
           ": the match set-up leaves it out");
  return nullptr;
}

// A model coordinate times num div den; a file's coordinate may be any
// int32, so the product is formed 64 bits wide and kept in 32 as it wraps.
int32_t Scaled(int32_t value, int32_t num, int32_t den) {
  return static_cast<int32_t>(static_cast<int64_t>(value) * num / den);
}

// ---- Tables

void LoadKickPowerTable() {
  // The file is little-endian; what it does not hold stays as it was.
  uint8_t bytes[sizeof KickPowerTable];
  for (int i = 0; i < 512; ++i) {
    const auto v = static_cast<uint32_t>(KickPowerTable[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
  }
  ReadFileInto("sys\\power.dat", bytes, sizeof bytes);
  for (int i = 0; i < 512; ++i) {
    const uint8_t* p = bytes + 4 * i;
    KickPowerTable[i] = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | uint32_t{p[1]} << 8 |
                                             uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
  }
}

void FillSeparationWeights() {
  for (int a = 0; a < 10; ++a) SeparationWeights[a] = (a >= 4 && a <= 6) ? 30 : 0;
}

void SetAnimation(int32_t k, int32_t a, int32_t first, int32_t last, int32_t rest, int32_t hold,
                  int32_t release, int32_t divisor) {
  int32_t* row = AnimationTable[k][a];
  row[AnimFirst] = first;
  row[AnimLast] = last;
  row[AnimRest] = rest;
  row[AnimHold] = hold;
  row[AnimRelease] = release;
  row[AnimDivisor] = divisor;
}

void CopyAnimation(int32_t toKind, int32_t toAction, int32_t fromKind, int32_t fromAction) {
  for (int c = 0; c < 6; ++c)
    AnimationTable[toKind][toAction][c] = AnimationTable[fromKind][fromAction][c];
}

// Rows the match never selects take the kind's normal row, so that no row
// holds a zero divisor or a pose outside the ones built.
void FillAnimationTable() {
  constexpr int32_t Never = 2147483647;
  SetAnimation(kind::Outfield, action::Normal, 1, 42, 34, 0, 0, 100);
  SetAnimation(kind::Outfield, action::ThrowIn, 95, 104, 104, 20, 20, 99999999);
  SetAnimation(kind::Outfield, action::Slide, 43, 56, 56, 30, 16, 75);
  SetAnimation(kind::Outfield, action::Fallen, 85, 94, 94, 45, 30, 1000);
  SetAnimation(kind::Outfield, action::OffPitch, 33, 35, 36, 0, 0, Never);
  SetAnimation(kind::Keeper, action::Normal, 1, 42, 12, 0, 0, 100);
  SetAnimation(kind::Keeper, action::ThrowIn, 95, 104, 104, 20, 20, 99999999);
  for (int32_t a : {4, 5}) SetAnimation(kind::Keeper, a, 57, 70, 70, 60, 30, 100);  // high save
  for (int32_t a : {6, 7}) SetAnimation(kind::Keeper, a, 71, 84, 84, 60, 30, 100);  // low save
  SetAnimation(kind::Keeper, action::OffPitch, 33, 35, 36, 0, 0, Never);
  SetAnimation(kind::Ball, action::Normal, 0, 0, 0, 0, 0, 100);
  for (int32_t a : {3, 4, 5, 6, 7, 9}) CopyAnimation(kind::Ball, a, kind::Keeper, a);
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t a : {0, 2, 8}) CopyAnimation(k, a, k, action::Normal);
  for (int32_t a : {5, 7}) CopyAnimation(kind::Outfield, a, kind::Outfield, action::Normal);
}

// ---- The scene

void LoadObject(int32_t slot, const char* name) {
  LoadObjectSlot(slot, std::string("objects\\") + name);
}

void AddPitchAndMarkings() {
  LoadObject(7, "newpitch.kro");
  DressPitchFaces(ObjectLibrary[7]);
  ObjectLibrary[7].alwaysDrawn = 1;
  PitchObjectIndex = SceneObjectCount;
  AddSceneObject(7, PitchCentreX, PitchCentreY, 0);
  AddRingObject(3840, 32, 32, LineColour, {PitchCentreX, PitchCentreY, 0});
  AddArcObject(3840, 10, LineColour, -53.13f, 53.13f, {PitchCentreX, 7680, 0});
  AddArcObject(3840, 10, LineColour, 126.87f, 233.13f, {PitchCentreX, 42496, 0});
}

void AddFlags() {
  LoadObject(9, "flag.kro");
  FlagObjectsFirst = SceneObjectCount;
  constexpr int32_t spots[FlagCount][2] = {
      {SceneTouchLeft, SceneGoalLine0}, {SceneTouchRight, SceneGoalLine0},
      {SceneTouchLeft, SceneGoalLine1}, {SceneTouchRight, SceneGoalLine1},
      {SceneTouchLeft, PitchCentreY},   {SceneTouchRight, PitchCentreY}};
  for (const auto& spot : spots) AddSceneObject(9, spot[0], spot[1], 1);
}

// The line object is loaded and enlarged, though nothing places it.
void LoadLineObject() {
  LoadObject(8, "newline.kro");
  TObjectRecord& line = ObjectLibrary[8];
  if (line.modelPoints == nullptr) return;
  for (int i = 0; i < line.pointCount; ++i) {
    TPoint3D& p = line.modelPoints[i];
    p = {Scaled(p.x, 11, 10), Scaled(p.y, 11, 10), Scaled(p.z, 11, 10)};
  }
}

void AddCursorRings() {
  CursorRingsFirst = SceneObjectCount;
  for (TObjectRecord*& ring : CursorRings)
    ring = AddRingObject(220, 25, 6, CursorColour, {PitchCentreX, PitchCentreY, 0});
}

constexpr const char* PlayerModelFiles[12] = {
    "ply.kro",       "plyhr.kro",    "plyfr.kro",         "plyhrr.kro",
    "plyfrr.kro",    "plyslide.kro", "plygoallyhigh.kro", "plygoallylow.kro",
    "plygoally.kro", "plydive.kro",  "plythrowback.kro",  "plythrowforw.kro"};

// The outfield models' shoulders sit wider and their upper arms are drawn
// thicker than the goalkeepers'.
void WidenOutfieldModel(int32_t slot) {
  TObjectRecord& model = ObjectLibrary[slot];
  const char* file = PlayerModelFiles[slot - 1];
  for (int32_t point : {12, 13})
    if (TPoint3D* p = ModelPoint(model, point, file)) p->x = Scaled(p->x, 4, 3);
  for (int32_t face : {8, 9})
    if (TPolygonRecord* f = Face(model, face, file)) f->vertices[3] = 45;
}

void LoadPlayerModels() {
  for (int32_t slot = 1; slot <= 12; ++slot) LoadObject(slot, PlayerModelFiles[slot - 1]);
  if (WidensPlayerModels())
    for (int32_t slot : {1, 2, 3, 4, 5, 6, 10, 11, 12}) WidenOutfieldModel(slot);
  // Every pose file shares one face list: slot 1's order by height is
  // given to all of them.
  SortObjectPolygons(1);
  for (int32_t slot = 1; slot <= 12; ++slot) {
    ReorderObjectPolygons(slot);
    for (int32_t face : {0, 1, 19})
      if (TPolygonRecord* f = Face(ObjectLibrary[slot], face, PlayerModelFiles[slot - 1]))
        f->castsShadow = 0;
  }
}

// Poses 1..104 after the ball's pose 0, all shaped on slot 1.
void BuildPlayerPoses() {
  constexpr int32_t runs[][3] = {{2, 3, 7},   {3, 4, 14}, {4, 5, 7}, {5, 2, 14},  // run cycle
                                 {1, 6, 14},                                      // slide
                                 {9, 7, 14},  {9, 8, 14},                         // saves
                                 {1, 10, 10},                                     // fall
                                 {11, 12, 10}};                                   // throw-in
  for (const auto& run : runs) BuildInbetweens(run[0], run[1], run[2], 1);
}

void AddGoals() {
  LoadObject(6, "newgoal.kro");
  if (TObjectRecord* north = AddSceneObject(6, PitchCentreX, 2432, 1)) north->yaw = 1024;
  AddSceneObject(6, PitchCentreX, 47744, 1);
}

// The players wait beside the pitch until the line-up places them.
void CreatePlayers() {
  for (int32_t side = 0; side < 2; ++side) {
    SidePlayers[side][0] = CreatePerson(kind::Keeper, action::Normal, dir::Up, 0x10000, 0x180000);
    for (int32_t i = 1; i < PlayersPerSide; ++i) {
      const int32_t y = side == 0 ? 0x188000 - (i + 1) * 0x8000 : 0x188000 + (i - 1) * 0x8000;
      SidePlayers[side][i] = CreatePerson(kind::Outfield, action::Normal, dir::Up, 0x10000, y);
    }
  }
}

// Each official takes the looks of a referee drawn for him.
void CreateOfficials() {
  for (int32_t j = 0; j < 3; ++j) {
    Officials[j] =
        CreatePerson(kind::Outfield, action::Normal, dir::Up, 0x30000 + 32 * j, 0x188000 + 32 * j);
    MatchReferee = RefereeTeam.Players[Random(16)];
    SetOfficialAttributes(Officials[j]);
  }
}

void CreateBallAndMarker() {
  BallPerson = CreatePerson(kind::Ball, action::Normal, dir::Up, CentreSpotX, CentreSpotY);
  AimMarker = CreatePerson(kind::Ball, action::Normal, dir::Up, 0, 0);
  if (AimMarker == nullptr || AimMarker->object == nullptr) return;
  AimMarker->object->z = 266;
  if (TPolygonRecord* f = Face(*AimMarker->object, 0, "ball.kro")) f->colour = 251;
}

void AddMarks() {
  for (TObjectRecord*& mark : TackleMarks) mark = AddMarkerObject();
  for (TObjectRecord*& mark : KeeperMarks) mark = AddMarkerObject();
}

// ---- The scene in step with the simulation

// Scene coordinates of a pitch position: the low 22 bits in world units.
int32_t SceneCoordinate(int32_t position) {
  return static_cast<int32_t>((static_cast<uint32_t>(position) & 0x3FFFFFu) >> 6);
}
int32_t ShiftedRight6(int32_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) >> 6);
}
uint32_t Magnitude(int32_t value) {
  return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

// A standing person's object: on the ground 620 above the origin of its model.
void PlaceFigure(TPerson* person) {
  if (person == nullptr || person->object == nullptr) return;
  TObjectRecord& o = *person->object;
  o.x = SceneCoordinate(person->x);
  o.y = SceneCoordinate(person->y);
  o.z = WrapAdd(ShiftedRight6(person->z), 620);
  SmoothHeading(person);
}

void FlutterFlags() {
  for (int32_t f = 0; f < FlagCount; ++f) {
    const int32_t swing = Random(WrapMul(2, WindStrength));
    const int32_t index = FlagObjectsFirst + f;
    if (index < SceneObjectCount)
      SceneObjects[index].yaw = static_cast<int16_t>((swing - WindStrength) & AngleMask);
  }
}

// Inside the goals the ball's sorting point drops by 1024 while its drawn
// height stays the same.
void PlaceBall() {
  if (BallPerson == nullptr || BallPerson->object == nullptr) return;
  TObjectRecord& o = *BallPerson->object;
  o.x = SceneCoordinate(BallPosition.x);
  o.y = SceneCoordinate(BallPosition.y);
  const int64_t fromHalfway = static_cast<int64_t>(BallPosition.y) - HalfwayLine;
  const bool inGoal = (fromHalfway < 0 ? -fromHalfway : fromHalfway) > 0x158000;
  const auto height = static_cast<int32_t>(Magnitude(BallPosition.z) >> 6);
  o.z = inGoal ? height - 1023 : height + 1;
  if (o.modelPoints != nullptr && o.pointCount > 0) o.modelPoints[0].z = inGoal ? 1050 : 26;
}

void PlaceAimMarker() {
  if (AimMarker == nullptr || AimMarker->object == nullptr) return;
  TObjectRecord& o = *AimMarker->object;
  o.x = ShiftedRight6(AimMarker->x);
  o.y = ShiftedRight6(AimMarker->y);
  o.z = 0;
}

void FollowActivePlayers() {
  for (int32_t side = 0; side < 2; ++side) {
    TObjectRecord* ring = CursorRings[side];
    const TPerson* player = ActivePlayer[side];
    if (ring == nullptr || player == nullptr || player->object == nullptr) continue;
    ring->x = player->object->x;
    ring->y = player->object->y;
    ring->yaw = player->object->yaw;
  }
}

// The heading a direction faces; a direction above 8 counts as none.
int32_t DirectionAngle(TDirection d) {
  constexpr int32_t angles[DirectionCount] = {0, 0, 1024, 512, 256, 768, 1536, 1792, 1280};
  return d < DirectionCount ? angles[d] : 0;
}

}  // namespace

void ResetControllers() {
  for (TSideControl& c : SideControls) {
    c.Direction = dir::None;
    c.KickPressed = c.KickHeld = 0;
    c.PassPressed = c.PassHeld = 0;
    c.Holding = 0;
  }
}

void InitCameraPresets() {
  CameraPresets[0] = TCameraPreset{};
  CameraPresets[0].followBall = 1;
  CameraPresets[0].lookAtBall = 1;
  constexpr int32_t spots[9][2] = {{16896, 25088}, {3072, 5376},   {3072, 25088},
                                   {3072, 44800},  {16896, 47104}, {30720, 44800},
                                   {30720, 25088}, {30720, 5376},  {16896, 3072}};
  for (int32_t i = 1; i < 10; ++i) {
    TCameraPreset& p = CameraPresets[i];
    p = TCameraPreset{};
    p.x = spots[i - 1][0];
    p.y = spots[i - 1][1];
    p.z = 15000;
    p.distance = -22000;
    p.lookAtBall = 1;
  }
  CameraPresetCount = 10;
}

void LoadMatchObjects() {
  PersonCount = 0;
  BuildStadiumObjects();
  AddPitchAndMarkings();
  AddFlags();
  LoadLineObject();
  AddCursorRings();
  LoadObject(0, "ball.kro");
  BuildInbetweens(0, 0, 1, 0);  // pose 0: the ball
  LoadPlayerModels();
  BuildPlayerPoses();
  AddGoals();
  CreatePlayers();
  CreateOfficials();
  CreateBallAndMarker();
  AddMarks();
  StartBallPlot();
  PrepareSceneObjects();
  BuildStaticScene();
}

void InitMatchEngine() {
  PitchMode = 3;  // textured: the stadium's pitch tiles are built only then
  ListTactics();
  ClearKeys();
  InitCameraPresets();
  LoadKickPowerTable();
  FillSeparationWeights();
  FillAnimationTable();
  LoadMatchObjects();
  for (int32_t side = 0; side < 2; ++side) {
    Keepers[side] = SidePlayers[side][0];
    ActivePlayer[side] = SidePlayers[side][9];
  }
  ResetControllers();
  SetText(ClockText, "00:00");
  SetText(ClockEndText, "45:00");
  BallPosition = {CentreSpotX, CentreSpotY, 0};
  BallVelocity = {0, 0, 0};
  MatchTeams[0] = Teams[0];
  MatchTeams[1] = Teams[1];
  PrepareTeams();
  Camera.pitch = 512;  // straight down
  Camera.roll = 0;
  Camera.yaw = 0;
  Camera.distance = 0;
  Camera.focusX = CameraPosition.x = 16896;
  Camera.focusY = CameraPosition.y = 25038;
  UpdateCameraMatrix();
  MatchZoom = ScreenWidth * 148 / 640;
  SetPitchZoom(MatchZoom, true);
  CalibrateFrameTimer();
  SyncFrame();
}

void SyncSceneObjects() {
  FlutterFlags();
  for (TPerson* official : Officials) PlaceFigure(official);
  PlaceBall();
  PlaceAimMarker();
  for (auto& side : SidePlayers)
    for (TPerson* player : side) PlaceFigure(player);
  FollowActivePlayers();
}

void SmoothHeading(TPerson* person) {
  if (person == nullptr || person->object == nullptr) return;
  TObjectRecord& o = *person->object;
  int32_t a = DirectionAngle(person->direction);
  int32_t h = o.yaw;
  if ((h > a ? h - a : a - h) > 1024) {
    if (h < 1024) {
      h += 2048;
      o.yaw = static_cast<int16_t>(h);
    } else {
      a += 2048;
    }
  }
  o.yaw = static_cast<int16_t>(((a + 6 * h) / 7) & AngleMask);
}

void RebuildPlayerCursors() {
  if (CursorRings[0] == nullptr || CursorRings[1] == nullptr) return;   // no scene yet
  const int32_t width = GameOptions[option::PlayerCursor] == 1 ? 30 : 0;  // Bold, or a thin circle
  const int32_t count = SceneObjectCount;
  SceneObjectCount = CursorRingsFirst;
  for (TObjectRecord* ring : CursorRings) {
    AddRingObject(220, width, 6, CursorColour, {ring->x, ring->y, 0});
    PrepareObject(*ring);
    ColourCursorRing(*ring);
  }
  SceneObjectCount = count;
}
