// The match's stadium and scene set up the way the game's shell and match
// set-up place them, for tests and pictures of the 3D engine.
#pragma once

#include "engine/krgdx.h"

namespace testing_support {

// The 49 static objects: 25 pitch tiles, 20 boards along the four sides and
// the 4 corner stands, in that order.
inline void PlaceStadium() {
  TStaticObject tileA, tileB, board, corner;
  BuildPitchTileObjectA(tileA);
  CentreObjectPoints(tileA, tileA);
  BuildPitchTileObjectB(tileB);
  CentreObjectPoints(tileB, tileB);
  auto place = [](const TStaticObject& model, int32_t x, int32_t y, int16_t yaw) {
    TStaticObject& o = StaticObjects[StaticObjectCount++];
    CloneStaticObject(model, o);
    o.x = x;
    o.y = y;
    o.yaw = yaw;
    return &o;
  };
  for (int i = 0; i < 5; ++i) {
    const int32_t x = 1536 + 6144 * i;
    for (int32_t y : {2048, 20480, 38912}) place(tileA, x + tileA.x, y + tileA.y, 0);
    for (int32_t y : {11264, 29696}) place(tileB, x + tileB.x, y + tileB.y, 0);
  }
  BuildBoardObject(board);
  CentreObjectPoints(board, board);
  const TPoint3D offset = {board.x, board.y, board.z};
  int k = 0;
  auto placeBoard = [&](int32_t x, int32_t y, int16_t yaw) {
    const TPoint3D turned = RotateZ(yaw, offset);
    TStaticObject* o = place(board, x + turned.x, y + turned.y, yaw);
    o->z = turned.z;
    const int v = 64 * k++ % 256;
    TPolygonRecord& face = o->polygons[1];
    face.texels[0] = PackTexel(0, v);
    face.texels[1] = PackTexel(255, v);
    face.texels[2] = PackTexel(255, v + 63);
    face.texels[3] = PackTexel(0, v + 63);
  };
  for (int i = 0; i < 4; ++i) placeBoard(1536 + 7680 * i, 2048, 0);
  for (int i = 0; i < 4; ++i) placeBoard(32256 - 7680 * i, 48128, 1024);
  for (int i = 1; i <= 6; ++i) placeBoard(1536, 2048 + 7680 * i, 1536);
  for (int i = 0; i < 6; ++i) placeBoard(32256, 2048 + 7680 * i, 512);
  BuildCornerBoardObject(corner);
  place(corner, 1536, 2048, 1536);
  place(corner, 32256, 2048, 0);
  place(corner, 1536, 48128, 1024);
  place(corner, 32256, 48128, 512);
}

}  // namespace testing_support
