// The match scene built from the game folder's files the way the match
// set-up builds it (objects, poses, stadium), with players placed in poses
// and kit colours, for pictures and benchmarks of the 3D engine in either
// build. Reads game paths relative to the current folder, which must hold the
// game's data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "tests/support/stadium.h"

namespace testing_support {

// Every object table back to empty, as at the start of a run.
inline void ClearObjectTables() {
  for (TObjectRecord& o : ObjectLibrary) o = TObjectRecord{};
  for (TObjectRecord& o : SceneObjects) o = TObjectRecord{};
  for (TStaticObject& o : StaticObjects) o = TStaticObject{};
  SceneObjectCount = StaticObjectCount = StaticPointCount = InbetweenCount = 0;
}

// The colour roles of the player model's faces in their file order.
inline constexpr uint8_t FaceRoles[21] = {3, 3, 5, 5, 6, 6, 6, 6, 2, 18, 6, 7, 1, 17, 4, 4, 4, 4, 65, 49, 33};

struct Kit {
  uint8_t shirt, shorts, socks, arms;
};

// Faces by role as the match colours a player of a plain kit (a keeper's
// shirt and arms in the keepers' jersey colour).
inline void ColourFigure(TObjectRecord& o, const Kit& kit, uint8_t skin, uint8_t hair, bool keeper) {
  for (int k = 0; k < o.polygonCount; ++k) {
    const uint8_t role = FaceRoles[PolygonSortList[k].index];
    int16_t& colour = o.polygons[k].colour;
    switch (role & 15) {
      case 1: colour = keeper ? 13 : kit.shirt; break;
      case 2: colour = keeper ? 13 : kit.arms; break;
      case 3: colour = kit.socks; break;
      case 4: colour = kit.shorts; break;
      case 5: colour = 0; break;
      case 6: colour = skin; break;
      case 7: colour = hair; break;
      default: break;
    }
  }
}

// Pose numbers in InbetweenPoses, as the match set-up lays them out.
namespace poses {
inline constexpr int Ball = 0, RunFirst = 1, RunLast = 42, Standing = 34, SlideFirst = 43,
                     SlideLast = 56, HighSaveFirst = 57, HighSaveLast = 70, LowSaveFirst = 71,
                     LowSaveLast = 84, FallFirst = 85, FallLast = 94, ThrowFirst = 95, ThrowLast = 104;
}

struct MatchScene {
  int32_t pitch = -1, flagsFirst = -1, cursorsFirst = -1, goalsFirst = -1, ball = -1;
  int32_t playersFirst = -1;
};

// What the match set-up builds once: stadium, lines, markings, flags,
// cursors, ball, player poses and the goals (persons are added apart).
inline MatchScene BuildMatchObjects() {
  MatchScene scene;
  PitchMode = 3;
  PlaceStadium();
  LoadObjectSlot(7, "objects\\newpitch.kro");
  for (int i = 0; i < ObjectLibrary[7].polygonCount; ++i) ObjectLibrary[7].polygons[i].colour = 228;
  ObjectLibrary[7].alwaysDrawn = 1;
  scene.pitch = SceneObjectCount;
  AddSceneObject(7, 16896, 25088, 0);
  AddRingObject(3840, 32, 32, 228, {16896, 25088, 0});
  AddArcObject(3840, 10, 228, -53.13f, 53.13f, {16896, 7680, 0});
  AddArcObject(3840, 10, 228, 126.87f, 233.13f, {16896, 42496, 0});
  LoadObjectSlot(9, "objects\\flag.kro");
  scene.flagsFirst = SceneObjectCount;
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {3072, 3072}, {30720, 3072}, {3072, 47104}, {30720, 47104}, {3072, 25088}, {30720, 25088}})
    AddSceneObject(9, x, y, 1);
  // A breeze toward +x and down the pitch: each cloth points downwind.
  for (int f = 0; f < 6; ++f) {
    TObjectRecord& flag = SceneObjects[scene.flagsFirst + f];
    if (flag.pointCount < 4) continue;
    const TPoint3D d = ScaleVector({3 * 10, 2 * 10, flag.modelPoints[2].z}, 150);
    flag.modelPoints[2] = d;
    flag.modelPoints[3].x = d.x;
    flag.modelPoints[3].y = d.y;
  }
  LoadObjectSlot(8, "objects\\newline.kro");
  scene.cursorsFirst = SceneObjectCount;
  AddRingObject(220, 25, 6, 255, {16896, 25088, 0});
  AddRingObject(220, 25, 6, 255, {16896, 25088, 0});
  LoadObjectSlot(0, "objects\\ball.kro");
  BuildInbetweens(0, 0, 1, 0);
  const char* files[12] = {"ply",          "plyhr",         "plyfr",     "plyhrr",
                           "plyfrr",       "plyslide",      "plygoallyhigh",
                           "plygoallylow", "plygoally",     "plydive",
                           "plythrowback", "plythrowforw"};
  for (int s = 1; s <= 12; ++s) LoadObjectSlot(s, std::string("objects\\") + files[s - 1] + ".kro");
  for (int s : {1, 2, 3, 4, 5, 6, 10, 11, 12}) {
    TObjectRecord& o = ObjectLibrary[s];
    if (o.pointCount < 14 || o.polygonCount < 10) continue;
    o.modelPoints[12].x = o.modelPoints[12].x * 4 / 3;
    o.modelPoints[13].x = o.modelPoints[13].x * 4 / 3;
    o.polygons[8].vertices[3] = 45;
    o.polygons[9].vertices[3] = 45;
  }
  SortObjectPolygons(1);
  for (int s = 1; s <= 12; ++s) {
    ReorderObjectPolygons(s);
    TObjectRecord& o = ObjectLibrary[s];
    for (int k : {0, 1, 19})
      if (k < o.polygonCount) o.polygons[k].castsShadow = 0;
  }
  BuildInbetweens(2, 3, 7, 1);
  BuildInbetweens(3, 4, 14, 1);
  BuildInbetweens(4, 5, 7, 1);
  BuildInbetweens(5, 2, 14, 1);
  BuildInbetweens(1, 6, 14, 1);
  BuildInbetweens(9, 7, 14, 1);
  BuildInbetweens(9, 8, 14, 1);
  BuildInbetweens(1, 10, 10, 1);
  BuildInbetweens(11, 12, 10, 1);
  LoadObjectSlot(6, "objects\\newgoal.kro");
  scene.goalsFirst = SceneObjectCount;
  TObjectRecord* north = AddSceneObject(6, 16896, 2432, 1);
  if (north != nullptr) north->yaw = 1024;
  AddSceneObject(6, 16896, 47744, 1);
  scene.playersFirst = SceneObjectCount;
  return scene;
}

// A person on the pitch: a copy of the player model standing on the ground
// at (x, y), turned to the heading (0 faces up the pitch) and held in a pose.
inline TObjectRecord* AddFigure(int32_t x, int32_t y, int32_t heading, int32_t pose, const Kit& kit,
                                uint8_t skin, uint8_t hair, bool keeper) {
  TObjectRecord* o = AddSceneObject(1, x, y, 620);
  if (o == nullptr) return nullptr;
  o->yaw = static_cast<int16_t>(heading & 2047);
  if (pose >= 0 && pose < InbetweenCount) o->modelPoints = InbetweenPoses[pose];
  ColourFigure(*o, kit, skin, hair, keeper);
  return o;
}

inline TObjectRecord* AddBall(int32_t x, int32_t y, int32_t height) {
  TObjectRecord* o = AddSceneObject(0, x, y, height + 1);
  if (o != nullptr && o->pointCount > 0) o->modelPoints[0].z = 26;
  return o;
}

// Both teams in a game in progress: an attack on the north goal (small y),
// the keeper diving to a shot, a sliding tackle, a throw-in, a player down.
inline void AddMatchPlayers(const MatchScene& scene) {
  const Kit red = {221, 255, 221, 221}, blue = {37, 3, 37, 255};
  const uint8_t skins[6] = {227, 210, 238, 224, 249, 241};
  const uint8_t hairs[6] = {117, 45, 170, 0, 203, 117};
  struct Spot {
    int32_t x, y, heading, pose;
    bool blue, keeper;
  };
  const std::vector<Spot> spots = {
      // Near the north goal: the keeper saves high, attackers close in.
      {15500, 3700, 1024, poses::HighSaveFirst + 9, false, true},
      {17600, 7200, 0, poses::RunFirst + 3, true, false},
      {14800, 8400, 256, poses::RunFirst + 17, true, false},
      {18900, 8900, 1792, poses::RunFirst + 30, false, false},
      {16200, 10100, 0, poses::SlideFirst + 10, false, false},
      {19800, 11600, 1900, poses::RunFirst + 8, true, false},
      {12400, 11200, 300, poses::RunFirst + 24, false, false},
      // Midfield, round the centre circle.
      {16900, 21500, 1024, poses::RunFirst + 12, false, false},
      {13800, 23600, 512, poses::RunFirst + 38, true, false},
      {20200, 24300, 1536, poses::Standing, false, false},
      {15600, 27200, 0, poses::RunFirst + 5, true, false},
      {18700, 28900, 200, poses::FallFirst + 9, false, false},
      {11200, 30800, 150, poses::RunFirst + 20, true, false},
      {22400, 31500, 1800, poses::RunFirst + 33, false, false},
      // A throw-in on the east touch line, and the far half.
      {30600, 19200, 1536, poses::ThrowFirst + 2, true, false},
      {27600, 18400, 512, poses::Standing, false, false},
      {8300, 36400, 100, poses::RunFirst + 14, true, false},
      {24500, 38800, 1900, poses::RunFirst + 27, false, false},
      {16896, 40200, 0, poses::Standing, true, false},
      {16400, 45800, 0, poses::LowSaveFirst + 11, true, true},
      {9600, 16200, 700, poses::RunFirst + 2, false, false},
      {25100, 14100, 1400, poses::RunFirst + 36, true, false},
  };
  int n = 0;
  for (const Spot& s : spots) {
    AddFigure(s.x, s.y, s.heading, s.pose, s.blue ? blue : red, skins[n % 6], hairs[(n * 5) % 6],
              s.keeper);
    ++n;
  }
  // The cursors under the two active players, the ball at a shot's height.
  SceneObjects[scene.cursorsFirst].x = 17600;
  SceneObjects[scene.cursorsFirst].y = 7200;
  SceneObjects[scene.cursorsFirst + 1].x = 16900;
  SceneObjects[scene.cursorsFirst + 1].y = 21500;
  AddBall(15300, 4800, 640);
}

}  // namespace testing_support
