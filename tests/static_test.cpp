// The static stadium: its templates, re-centring and the merge into shared
// world points.
#include <set>
#include <vector>

#include "tests/support/scene_fixture.h"
#include "tests/support/stadium.h"

using testing_support::SceneTest;

namespace {

class StaticTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PitchMode = 3;
  }
  TStaticObject& Place(const TStaticObject& model, int32_t x, int32_t y, int16_t yaw = 0) {
    TStaticObject& o = StaticObjects[StaticObjectCount++];
    EXPECT_TRUE(CloneStaticObject(model, o));
    o.x = x;
    o.y = y;
    o.yaw = yaw;
    return o;
  }
};

TEST_F(StaticTest, TemplatesHoldTheirPointsAndFaces) {
  TStaticObject board, corner, tile;
  BuildBoardObject(board);
  EXPECT_EQ(board.pointCount, 10);
  EXPECT_EQ(board.polygonCount, 3);
  EXPECT_EQ(board.points[5], (TPoint3D{7680, -7680, 4000}));
  EXPECT_EQ(board.polygons[0].type, 5);
  EXPECT_EQ(board.polygons[0].colour, 4);
  EXPECT_EQ(board.polygons[0].texels[2], PackTexel(255, 255));
  EXPECT_EQ(board.polygons[1].colour, 5);
  EXPECT_EQ(board.polygons[1].texels[3], PackTexel(0, 63));
  EXPECT_EQ(board.polygons[2].type, 1);
  EXPECT_EQ(board.polygons[2].colour, 0);
  BuildCornerBoardObject(corner);
  EXPECT_EQ(corner.polygons[0].type, 4);
  EXPECT_EQ(corner.polygons[0].texels[0], PackTexel(128, 255));
  BuildPitchTileObjectA(tile);
  EXPECT_EQ(tile.pointCount, 12);
  EXPECT_EQ(tile.points[11], (TPoint3D{6144, 9216, 0}));
  // Cell (1, 1) is on vertices 4, 5, 8, 7 and takes a bottom quarter in
  // tile A, a top one in tile B.
  const TPolygonRecord& cell = tile.polygons[3];
  EXPECT_EQ((std::vector<int>{cell.vertices[0], cell.vertices[1], cell.vertices[2], cell.vertices[3]}),
            (std::vector<int>{4, 5, 8, 7}));
  EXPECT_EQ(cell.texels[0], PackTexel(128, 128));
  EXPECT_EQ(cell.texels[2], PackTexel(255, 255));
  BuildPitchTileObjectB(tile);
  EXPECT_EQ(tile.polygons[3].texels[0], PackTexel(128, 0));
  // Without the textured pitch there are no tiles.
  PitchMode = 1;
  BuildPitchTileObjectA(tile);
  EXPECT_EQ(tile.polygonCount, 0);
}

TEST_F(StaticTest, CentringMovesTheOriginAndKeepsEveryPoint) {
  TStaticObject board;
  BuildBoardObject(board);
  const std::vector<TPoint3D> before(board.points, board.points + board.pointCount);
  CentreObjectPoints(board, board);
  EXPECT_EQ((TPoint3D{board.x, board.y, board.z}), (TPoint3D{3840, -3840, 2750}));
  for (int i = 0; i < board.pointCount; ++i) {
    const TPoint3D& p = board.points[i];
    EXPECT_EQ((TPoint3D{p.x + board.x, p.y + board.y, p.z + board.z}), before[i]);
  }
}

TEST_F(StaticTest, NeighbouringTilesShareTheirCommonCorners) {
  TStaticObject tile;
  BuildPitchTileObjectA(tile);
  Place(tile, 0, 0);
  Place(tile, 6144, 0);  // beside it along x: four shared corners
  PrepareSceneObjects();
  BuildStaticScene();
  EXPECT_EQ(StaticPointCount, 24 - 4);
  StaticObjectCount = 0;
  Place(tile, 0, 0);
  Place(tile, 0, 9216);  // above it along y: three
  PrepareSceneObjects();
  BuildStaticScene();
  EXPECT_EQ(StaticPointCount, 24 - 3);
}

TEST_F(StaticTest, MergedSceneLinksEveryPolygonToTheSharedPoints) {
  testing_support::PlaceStadium();
  ASSERT_EQ(StaticObjectCount, 49);
  EXPECT_EQ(StaticObjects[24].pointCount, 12);
  EXPECT_EQ(StaticObjects[25].pointCount, 10);
  EXPECT_EQ(StaticObjects[45].pointCount, 5);
  // The fifth board shows the same band as the first.
  EXPECT_EQ(StaticObjects[25 + 4].polygons[1].texels[0], StaticObjects[25].polygons[1].texels[0]);
  EXPECT_EQ(StaticObjects[26].polygons[1].texels[0], PackTexel(0, 64));
  PrepareSceneObjects();
  BuildStaticScene();
  EXPECT_EQ(StaticPointCount, 278);
  int polygons = 0;
  for (int o = 0; o < StaticObjectCount; ++o) {
    const TStaticObject& object = StaticObjects[o];
    EXPECT_EQ(object.yaw, 0);
    EXPECT_EQ(object.pitch, 0);
    for (int i = 0; i < object.polygonCount; ++i, ++polygons) {
      const TPolygonRecord& poly = object.polygons[i];
      for (int k = 0; k < PolygonVertexCount(poly.type); ++k) {
        ASSERT_GE(poly.vertices[k], 0);
        ASSERT_LT(poly.vertices[k], StaticPointCount);
        EXPECT_EQ(&poly.ViewPoint(k), StaticRotatedPoints + poly.vertices[k]);
        EXPECT_EQ(&poly.ScreenPoint(k), StaticScreenPoints + poly.vertices[k]);
      }
    }
  }
  EXPECT_EQ(polygons, 25 * 6 + 20 * 3 + 4 * 2);
  // A board turned half a turn faces the pitch from the far goal line: its
  // stand rises away from the pitch, beyond y = 48128.
  const TStaticObject& far = StaticObjects[25 + 4];
  const TPolygonRecord& stand = far.polygons[0];
  EXPECT_GT(StaticPoints[stand.vertices[0]].y, 48128);
  EXPECT_EQ(StaticPoints[stand.vertices[2]].y, 48128);
  EXPECT_LT(far.points[far.pointCount + 0].y, 0);  // its normal was turned with it
}

TEST_F(StaticTest, FullSharedPointListLeavesLaterPiecesOut) {
  TStaticObject tile;
  BuildPitchTileObjectA(tile);
  for (int i = 0; i < 30; ++i) Place(tile, 100000 * i, 0);  // 360 separate corners
  PrepareSceneObjects();
  BuildStaticScene();
  EXPECT_EQ(StaticPointCount, StaticPointLimit);
  EXPECT_EQ(StaticObjects[24].polygonCount, 6);
  EXPECT_EQ(StaticObjects[25].polygonCount, 0);
  EXPECT_EQ(StaticObjects[29].polygonCount, 0);
}

}  // namespace
