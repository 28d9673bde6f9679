// The stadium around the match: the static pitch tiles and stands, the
// pitch picture of each pitch type, the corner flags in the wind, the grass
// colour under a point and the ball-plot object of the replays.
//
// The stadium is the whole static scene and is built once per run; every
// index this file follows into the scene (the pitch, the flags, the ball
// plot) is tested against the scene before it is used, since the set-up that
// lays them out may have found an object file short.
#include <algorithm>
#include <string>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "game/shell/shell_dressing.h"

int32_t BallPlotIndex = 0;

// ---- The static stadium

namespace {

constexpr int32_t AdvertBandHeight = 64;  // the advertising picture's four bands

// A copy of a template as the next static object, at a place and turned by a
// yaw; null when the static list is full.
TStaticObject* PlaceStatic(const TStaticObject& model, const TPoint3D& at, int32_t yaw) {
  if (StaticObjectCount >= StaticObjectLimit) return nullptr;
  TStaticObject& object = StaticObjects[StaticObjectCount++];
  CloneStaticObject(model, object);
  object.x = at.x;
  object.y = at.y;
  object.z = at.z;
  object.yaw = static_cast<int16_t>(yaw);
  return &object;
}

// A template's own origin after centring: the offset its copies are moved by.
TPoint3D CentreOffset(const TStaticObject& model) { return {model.x, model.y, model.z}; }

// The k-th board shows the k-th band of the advertising picture, the four
// bands in turn.
void ShowAdvertBand(TStaticObject& board, int32_t k) {
  if (board.polygonCount < 2 || board.polygons == nullptr) return;
  const int32_t v = AdvertBandHeight * k % 256;
  TPolygonRecord& face = board.polygons[1];
  face.texels[0] = PackTexel(0, v);
  face.texels[1] = PackTexel(255, v);
  face.texels[2] = PackTexel(255, v + AdvertBandHeight - 1);
  face.texels[3] = PackTexel(0, v + AdvertBandHeight - 1);
}

void PlacePitchTiles() {
  TStaticObject tileA, tileB;
  BuildPitchTileObjectA(tileA);
  CentreObjectPoints(tileA, tileA);
  BuildPitchTileObjectB(tileB);
  CentreObjectPoints(tileB, tileB);
  const TPoint3D a = CentreOffset(tileA), b = CentreOffset(tileB);
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t x = 1536 + 6144 * i;
    for (int32_t y : {2048, 20480, 38912}) PlaceStatic(tileA, {x + a.x, y + a.y, a.z}, 0);
    for (int32_t y : {11264, 29696}) PlaceStatic(tileB, {x + b.x, y + b.y, b.z}, 0);
  }
}

void PlaceBoards() {
  TStaticObject board;
  BuildBoardObject(board);
  CentreObjectPoints(board, board);
  const TPoint3D offset = CentreOffset(board);
  int32_t k = 0;
  auto place = [&](int32_t x, int32_t y, int32_t yaw) {
    const TPoint3D turned = RotateZ(yaw, offset);
    TStaticObject* placed = PlaceStatic(board, {x + turned.x, y + turned.y, turned.z}, yaw);
    if (placed != nullptr) ShowAdvertBand(*placed, k);
    ++k;
  };
  for (int32_t i = 0; i < 4; ++i) place(1536 + 7680 * i, 2048, 0);
  for (int32_t i = 0; i < 4; ++i) place(32256 - 7680 * i, 48128, 1024);
  for (int32_t i = 1; i <= 6; ++i) place(1536, 2048 + 7680 * i, 1536);
  for (int32_t i = 0; i < 6; ++i) place(32256, 2048 + 7680 * i, 512);
}

void PlaceCornerStands() {
  TStaticObject corner;
  BuildCornerBoardObject(corner);
  PlaceStatic(corner, {1536, 2048, 0}, 1536);
  PlaceStatic(corner, {32256, 2048, 0}, 0);
  PlaceStatic(corner, {1536, 48128, 0}, 1024);
  PlaceStatic(corner, {32256, 48128, 0}, 512);
}

}  // namespace

// 25 pitch tiles, 20 boards and 4 corner stands, in that order.
void BuildStadiumObjects() {
  // A second call finds the stadium in place: building it again would take
  // the arena and the static list a second time.
  if (StaticObjectCount > 0) return;
  PlacePitchTiles();
  PlaceBoards();
  PlaceCornerStands();
}

// ---- Pitch graphics

namespace {

constexpr int32_t StandardPitch = 3;  // the pitch loaded at start-up

bool PitchTypeKnown(int32_t type) { return type >= 1 && type <= 5; }

uint8_t LineColour(int32_t type) {
  if (type == 1) return 219;
  if (type == 4) return 254;
  return 228;
}

std::string PitchPictureName(int32_t type) { return "GFX\\gr0" + std::to_string(type) + ".bmp"; }

}  // namespace

void LoadPitchGraphics(int32_t pitchType) {
  // A pitch type the game does not have (a replay file holds any number) is
  // laid as the standard pitch, and the pitch's colour set follows it.
  int32_t type = pitchType;
  if (!PitchTypeKnown(type)) {
    type = StandardPitch;
    PitchType = StandardPitch;
  }
  ColourPitchLines(LineColour(type));
  const std::string name = PitchPictureName(type);
  ReloadImageSurface(2, name);
  ReloadImageMemory(3, name);
  SetPitchZoom(MatchZoom, true);
  RebuildPlayerCursors();
}

// ---- Corner flags

namespace {

constexpr int32_t FlagCount = 6;
constexpr int32_t FlagTip = 2, FlagFoot = 3;  // the cloth's free corners
constexpr int32_t FlagLength = 150;

// -|v|, without the one value whose magnitude has no int32.
int32_t Downward(int32_t v) { return v > 0 ? -v : v; }

}  // namespace

void UpdateFlagObjects() {
  for (int32_t f = 0; f < FlagCount; ++f) {
    const int32_t index = FlagObjectsFirst + f;
    if (index < 0 || index >= SceneObjectCount || index >= SceneObjectLimit) continue;
    TObjectRecord& flag = SceneObjects[index];
    if (flag.modelPoints == nullptr || flag.pointCount <= FlagFoot) continue;
    TPoint3D& tip = flag.modelPoints[FlagTip];
    TPoint3D& foot = flag.modelPoints[FlagFoot];
    if (WindStrength <= 1) {
      // Too little wind to lift it: the cloth hangs.
      tip.y = Downward(tip.y);
      foot.y = tip.y;
    } else {
      // The cloth points downwind.
      tip = ScaleVector({WrapMul(Wind.x, 10), WrapMul(Wind.y, 10), tip.z}, FlagLength);
      foot.x = tip.x;
      foot.y = tip.y;
    }
    PrepareObject(flag);
  }
}

// ---- The grass under a point

uint8_t PitchTexelAt(const TObjectRecord& object) {
  const uint8_t* page = TexturePage(3);
  if (page == nullptr) return 0;
  // One texel per 24 world units from the pitch picture's corner; both
  // coordinates taken as their low 8 bits, so the picture repeats.
  const auto column = static_cast<uint8_t>((int64_t{object.x} - 1536) / 24);
  const auto row = static_cast<uint8_t>(255 - (int64_t{object.y} - 2112) / 24);
  return page[row * 256 + column];
}

// ---- Ball plot

namespace {

constexpr int32_t PlotPolygonRoom = 127, PlotPointRoom = 255;
constexpr int32_t ReplaySlots = 500;
constexpr int16_t PlotColour = 239;
constexpr int64_t PlotGapSquared = 500000;  // a longer step is a jump, not a flight

bool PlotIndexUsable() { return BallPlotIndex >= 0 && BallPlotIndex < SceneObjectLimit; }

int32_t RingSlot(int32_t slot) {
  const int32_t r = slot % ReplaySlots;
  return r < 0 ? r + ReplaySlots : r;
}

bool CloseEnough(const TPoint3D& a, const TPoint3D& b) {
  const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
  return dx * dx + dy * dy < PlotGapSquared;
}

}  // namespace

void StartBallPlot() {
  BallPlotIndex = SceneObjectCount;
  if (!PlotIndexUsable()) return;
  TObjectRecord& plot = SceneObjects[BallPlotIndex];
  // The plot's arrays are taken once and kept for every replay.
  if (plot.polygons == nullptr || plot.polygonRoom < PlotPolygonRoom ||
      plot.pointRoom < PlotPointRoom) {
    plot = TObjectRecord{};
    plot.polygonCount = PlotPolygonRoom;
    plot.pointCount = PlotPointRoom;
    AllocObjectArrays(plot);
  }
  // Empty until a replay builds it.
  plot.polygonCount = 0;
  plot.pointCount = 0;
  plot.alwaysDrawn = 1;
  plot.x = 0;
  plot.y = 0;
  plot.z = 1;
}

void BuildBallPlot() { BuildBallPlotFrom(ReplayBallAt); }

void BuildBallPlotFrom(TBallTrack track) {
  if (!PlotIndexUsable() || track == nullptr) return;
  TObjectRecord& plot = SceneObjects[BallPlotIndex];
  if (plot.polygons == nullptr || plot.modelPoints == nullptr) return;
  // Every second recorded frame is a point; the count comes from the ring
  // (or a replay file), so the plot's own room bounds it.
  const int32_t pointLimit = std::min(plot.pointRoom, PlotPointRoom);
  const int32_t polygonLimit = std::min(plot.polygonRoom, PlotPolygonRoom);
  const int32_t points = std::clamp(ReplayCount / 2, 0, pointLimit);
  const int32_t start = RingSlot(ReplayIndex);
  int32_t polygons = 0;
  for (int32_t i = 0; i < points; ++i) {
    const TVector3 ball = track(RingSlot(start + 2 * i));
    plot.modelPoints[i] = {ball.x, ball.y, ball.z};
    if (i % 2 == 0 || polygons >= polygonLimit) continue;
    TPolygonRecord& line = plot.polygons[polygons];
    SetTexturedPolygon(2, i - 1, i, 0, 0, PlotColour, 0, 0, 0, 0, line);
    line.castsShadow = 1;
    if (CloseEnough(plot.modelPoints[i - 1], plot.modelPoints[i])) ++polygons;
  }
  plot.pointCount = static_cast<uint8_t>(points);
  // The newest segment is left out.
  plot.polygonCount = static_cast<uint8_t>(std::max(polygons - 1, 0));
  PrepareObject(plot);
}

void EndBallPlot() {
  if (!PlotIndexUsable()) return;
  SceneObjectCount = BallPlotIndex;
}
