// The game folder's 3D data as the engine reads it: the root and colour
// tables and the object files the match loads.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class SceneDataTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ASSERT_TRUE(testing_support::StartGraphics(640, 480));
  }
  void TearDown() override {
    testing_support::StopGraphics();
    GameDataTest::TearDown();
  }
};

TEST_F(SceneDataTest, RootTableHoldsEveryRootAndNoneWrapsToZero) {
  const std::vector<uint8_t> table = ReadAll("sys/sqrt.dat");
  ASSERT_EQ(table.size(), 65536u);
  for (size_t i = 0; i < table.size(); ++i) {
    const double root = std::sqrt(static_cast<double>(i));
    ASSERT_LE(table[i], root) << i;
    ASSERT_GT(table[i] + 1, root) << i;
  }
  EXPECT_EQ(table[65535], 255);
  EXPECT_EQ(SqrtTable[10000], 100);  // as the engine loaded it
}

TEST_F(SceneDataTest, ColourTableLightsThePaletteAroundItsNeutralRow) {
  const std::vector<uint8_t> table = ReadAll("sys/qv.ct");
  ASSERT_EQ(table.size(), 65536u);
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(table[128 * 256 + c], c);
    EXPECT_EQ(table[c * 256], 0);  // the colour key stays itself
  }
  for (int level = 0; level < 256; ++level)
    for (int c = 1; c < 256; ++c) ASSERT_NE(table[level * 256 + c], 0) << level << " " << c;
  // Brighter rows give brighter colours: white stays white, the shadow
  // colour darkens toward black.
  EXPECT_EQ(table[208 * 256 + 255], 255);
  EXPECT_EQ(ShadeTable[128 * 256 + 77], 77);  // as the engine loaded it
}

TEST_F(SceneDataTest, ObjectFilesReadAndHoldWhatTheMatchNeeds) {
  const std::vector<std::string> names = {"ball", "newgoal", "newpitch", "flag", "newline"};
  for (const std::string& name : names) {
    TObjectRecord o{};
    EXPECT_TRUE(ReadObjectFile("objects\\" + name + ".kro", o)) << name << ": " << ObjectFileError();
  }
  TObjectRecord ball{}, goal{}, flag{};
  ASSERT_TRUE(ReadObjectFile("objects\\ball.kro", ball));
  EXPECT_EQ(ball.polygons[0].type, 15);
  EXPECT_GT(ball.polygons[0].vertices[3], 0);
  ASSERT_TRUE(ReadObjectFile("objects\\newgoal.kro", goal));
  int meshes = 0;
  for (int i = 0; i < goal.polygonCount; ++i) meshes += goal.polygons[i].type == 17;
  EXPECT_EQ(meshes, 4);
  ASSERT_TRUE(ReadObjectFile("objects\\flag.kro", flag));
  EXPECT_GE(flag.pointCount, 4);
}

TEST_F(SceneDataTest, PlayerPosesShareOneFigure) {
  TObjectRecord first{};
  for (const char* name : {"ply", "plyhr", "plyfr", "plyhrr", "plyfrr", "plyslide", "plygoallyhigh",
                           "plygoallylow", "plygoally", "plydive", "plythrowback", "plythrowforw"}) {
    TObjectRecord o{};
    ASSERT_TRUE(ReadObjectFile(std::string("objects\\") + name + ".kro", o)) << name;
    ASSERT_EQ(o.polygonCount, 21) << name;
    ASSERT_GE(o.pointCount, 14) << name;
    if (first.pointCount == 0) first = o;
    EXPECT_EQ(o.pointCount, first.pointCount) << name;
    for (int k = 0; k < 21; ++k) {
      const TPolygonRecord& p = o.polygons[k];
      EXPECT_EQ(p.type, first.polygons[k].type) << name << " face " << k;
      for (int v = 0; v < 4; ++v) EXPECT_EQ(p.vertices[v], first.polygons[k].vertices[v]) << name << " " << k;
      const uint8_t role = testing_support::FaceRoles[k];
      if (role == 1 || role == 17 || role == 65) {
        EXPECT_EQ(PolygonVertexCount(p.type), 4) << name << " " << k;
      }
    }
    EXPECT_EQ(o.polygons[8].type, 14) << name;
    EXPECT_EQ(o.polygons[9].type, 14) << name;
    // The figure stands (or lies) on the ground, 620 under its origin; only
    // the keeper's high save leaves it.
    int32_t lowest = 0;
    for (int i = 0; i < o.pointCount; ++i) lowest = std::min(lowest, o.modelPoints[i].z);
    if (std::string(name) != "plygoallyhigh") {
      EXPECT_EQ(lowest, -594) << name;
    }
  }
  // Every face of the standing figure faces out of it: seen from in front
  // (-y), its shirt front is toward the viewer and its back away.
  PrepareObject(first);
  EXPECT_LT(first.modelPoints[first.pointCount + 12].y, 0);
  EXPECT_GT(first.modelPoints[first.pointCount + 13].y, 0);
  EXPECT_GT(first.modelPoints[first.pointCount + 18].z, 0);
  EXPECT_GT(first.modelPoints[first.pointCount + 20].x, 0);
  EXPECT_LT(first.modelPoints[first.pointCount + 19].x, 0);
}

TEST_F(SceneDataTest, MatchSceneStaysInsideTheArenaAndItsLimits) {
  // Graphics are started with every image slot of the game.
  const testing_support::MatchScene scene = testing_support::BuildMatchObjects();
  EXPECT_EQ(InbetweenCount, 105);
  // The match adds 27 persons, the ball and aim marker, 48 marks and the
  // ball plot; all of that must fit beside the rest of the game's data.
  testing_support::AddMatchPlayers(scene);
  for (int i = 0; i < 48; ++i) AddMarkerObject();
  PrepareSceneObjects();
  BuildStaticScene();
  EXPECT_EQ(StaticPointCount, 278);
  EXPECT_LE(SceneObjectCount, SceneObjectLimit);
  // Left: the officials, the aim marker and the ball plot (about 100 KB),
  // with as much again to spare.
  EXPECT_GT(ArenaTop - ArenaBottom, 2 * 100000) << "bottom " << ArenaBottom << " top " << ArenaTop;
}

}  // namespace
