// The stadium dressing on the generated game folder: the static stadium,
// the pitch types, the corner flags, the kit blocks and face colours, the
// score bar, the ball plot and the grass under a point. The scene each test
// needs is built here by hand, the way the match set-up lays it out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "game/shell/shell_dressing.h"
#include "tests/support/match_scene.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/testing.h"

namespace {

constexpr int32_t KitSlot = 7;

class DressingTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ASSERT_TRUE(testing_support::StartGraphics(640, 480));
    BuildFontTables();
    for (auto& side : SidePlayers)
      for (TPerson*& p : side) p = nullptr;
    for (TPerson& p : Persons) p = TPerson{};
    for (TTeamRecord& t : MatchTeams) t = TTeamRecord{};
    MatchReferee = TPlayerRecord{};
    PitchObjectIndex = FlagObjectsFirst = 0;
    MatchMode = 0;
    Score[0] = Score[1] = 0;
    TacticsRequest = 0;
    CurrentFixture = nullptr;
    Wind = {0, 0};
    WindStrength = 0;
    ReplayIndex = ReplayCount = 0;
    MatchZoom = 148;
    PitchType = 3;
  }
  void TearDown() override {
    testing_support::StopGraphics();
    GameDataTest::TearDown();
  }

  // The pitch picture's memory page (slot 3) or the font's (slot 7), as
  // picture coordinates (y from the top).
  static uint8_t Pixel(int32_t slot, int32_t x, int32_t y) {
    const TImageSize size = ImageBank.sizes[slot];
    return ImageBank.memory[slot][(size.height - 1 - y) * size.width + x];
  }
  // A kit colour as the shading leaves it in column x of a kit block.
  static uint8_t Shaded(int32_t x, uint8_t colour) {
    return x < 21 ? ShadeTable[(78 + 5 * x) * 256 + colour] : colour;
  }
};

// ---- The static stadium

TEST_F(DressingTest, StadiumHoldsTilesBoardsAndCornerStandsInOrder) {
  PitchMode = 3;
  BuildStadiumObjects();
  ASSERT_EQ(StaticObjectCount, 49);
  // Tiles: per column, model A at three places then model B at two; A
  // starts its first cell on the top quarters, B on the bottom ones.
  for (int32_t i = 0; i < 25; ++i) {
    const TStaticObject& tile = StaticObjects[i];
    ASSERT_EQ(tile.pointCount, 12) << i;
    ASSERT_EQ(tile.polygonCount, 6) << i;
    const int32_t column = i / 5, within = i % 5;
    const int32_t rows[5] = {2048, 20480, 38912, 11264, 29696};
    const int32_t y = rows[within];
    EXPECT_EQ(tile.x, 1536 + 6144 * column + 3072) << i;
    EXPECT_EQ(tile.y, y + 4608) << i;
    EXPECT_EQ(tile.polygons[0].texels[0], PackTexel(0, within < 3 ? 0 : 128)) << i;
  }
  // Boards: each template corner that stood at the origin lands on its
  // spot, and the k-th board shows band k mod 4 of the advertising picture.
  struct Spot {
    int32_t x, y, yaw;
  };
  std::vector<Spot> spots;
  for (int32_t i = 0; i < 4; ++i) spots.push_back({1536 + 7680 * i, 2048, 0});
  for (int32_t i = 0; i < 4; ++i) spots.push_back({32256 - 7680 * i, 48128, 1024});
  for (int32_t i = 1; i <= 6; ++i) spots.push_back({1536, 2048 + 7680 * i, 1536});
  for (int32_t i = 0; i < 6; ++i) spots.push_back({32256, 2048 + 7680 * i, 512});
  for (int32_t k = 0; k < 20; ++k) {
    const TStaticObject& board = StaticObjects[25 + k];
    ASSERT_EQ(board.pointCount, 10) << k;
    EXPECT_EQ(board.yaw, spots[k].yaw) << k;
    const TPoint3D corner = RotateZ(board.yaw, board.points[8]);
    EXPECT_EQ(board.x + corner.x, spots[k].x) << k;
    EXPECT_EQ(board.y + corner.y, spots[k].y) << k;
    EXPECT_EQ(board.z + corner.z, 0) << k;
    const int32_t v = 64 * (k % 4);
    const uint16_t* t = board.polygons[1].texels;
    EXPECT_EQ(t[0], PackTexel(0, v)) << k;
    EXPECT_EQ(t[1], PackTexel(255, v)) << k;
    EXPECT_EQ(t[2], PackTexel(255, v + 63)) << k;
    EXPECT_EQ(t[3], PackTexel(0, v + 63)) << k;
  }
  EXPECT_EQ(StaticObjects[25 + 4].polygons[1].texels[0], StaticObjects[25].polygons[1].texels[0]);
  // Corner stands: not centred, placed at the corners as they are.
  const Spot corners[4] = {{1536, 2048, 1536}, {32256, 2048, 0}, {1536, 48128, 1024}, {32256, 48128, 512}};
  for (int32_t c = 0; c < 4; ++c) {
    const TStaticObject& stand = StaticObjects[45 + c];
    EXPECT_EQ(stand.pointCount, 5) << c;
    EXPECT_EQ(stand.x, corners[c].x) << c;
    EXPECT_EQ(stand.y, corners[c].y) << c;
    EXPECT_EQ(stand.z, 0) << c;
    EXPECT_EQ(stand.yaw, corners[c].yaw) << c;
  }
  // A second call leaves the stadium, and the arena, as they are.
  const int32_t arena = ArenaBottom;
  BuildStadiumObjects();
  EXPECT_EQ(StaticObjectCount, 49);
  EXPECT_EQ(ArenaBottom, arena);
  // The stadium merges within the static scene's limits.
  PrepareSceneObjects();
  BuildStaticScene();
  EXPECT_GT(StaticPointCount, 0);
  EXPECT_LE(StaticPointCount, StaticPointLimit);
}

// ---- Pitch graphics

class PitchGraphicsTest : public DressingTest {
 protected:
  // The pitch and its three markings, as the set-up lays them, and a flag
  // after them that the pitch graphics must not touch.
  void SetUp() override {
    DressingTest::SetUp();
    ASSERT_TRUE(LoadObjectSlot(7, "objects\\newpitch.kro"));
    ASSERT_TRUE(LoadObjectSlot(9, "objects\\flag.kro"));
    PitchObjectIndex = SceneObjectCount;
    AddSceneObject(7, 16896, 25088, 0);
    AddRingObject(3840, 32, 32, 228, {16896, 25088, 0});
    AddArcObject(3840, 10, 228, -53.13f, 53.13f, {16896, 7680, 0});
    AddArcObject(3840, 10, 228, 126.87f, 233.13f, {16896, 42496, 0});
    flag_ = AddSceneObject(9, 3072, 3072, 1);
    ASSERT_NE(flag_, nullptr);
    flagColour_ = flag_->polygons[0].colour;
  }
  TObjectRecord* flag_ = nullptr;
  int16_t flagColour_ = 0;
};

TEST_F(PitchGraphicsTest, EachPitchTypeLaysItsPictureAndLineColour) {
  struct Case {
    int32_t type;
    const char* file;
    int16_t colour;
    int32_t colourSet;
  };
  // Types outside 1..5 (a replay file may hold any) lay the standard pitch.
  const Case cases[] = {{1, "GFX\\gr01.bmp", 219, 1}, {3, "GFX\\gr03.bmp", 228, 3},
                        {4, "GFX\\gr04.bmp", 254, 4}, {2, "GFX\\gr02.bmp", 228, 2},
                        {0, "GFX\\gr03.bmp", 228, 3}, {9, "GFX\\gr03.bmp", 228, 3},
                        {-7, "GFX\\gr03.bmp", 228, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PitchType = c.type;  // as the callers set it first
    LoadPitchGraphics(c.type);
    EXPECT_STREQ(ImageBank.names[2], c.file);
    TBitmapFile picture;
    std::string fault;
    ASSERT_TRUE(ReadBitmapFile(c.file, picture, fault)) << fault;
    EXPECT_EQ(std::memcmp(ImageBank.memory[3], picture.pixels.data(), picture.pixels.size()), 0);
    for (int32_t i = 0; i < 4; ++i) {
      const TObjectRecord& marking = SceneObjects[PitchObjectIndex + i];
      ASSERT_GT(marking.polygonCount, 0);
      for (int32_t k = 0; k < marking.polygonCount; ++k)
        ASSERT_EQ(marking.polygons[k].colour, c.colour) << i << " " << k;
    }
    EXPECT_EQ(flag_->polygons[0].colour, flagColour_);
    EXPECT_EQ(PitchType, c.colourSet);
  }
}

// ---- Corner flags

TEST_F(DressingTest, FlagsHangInLittleWindAndPointDownwindOtherwise) {
  ASSERT_TRUE(LoadObjectSlot(9, "objects\\flag.kro"));
  ASSERT_GE(ObjectLibrary[9].pointCount, 4);
  FlagObjectsFirst = SceneObjectCount;
  for (int32_t f = 0; f < 6; ++f) AddSceneObject(9, 3072 + 100 * f, 3072, 1);
  const TPoint3D tip = ObjectLibrary[9].modelPoints[2], foot = ObjectLibrary[9].modelPoints[3];
  struct Case {
    int32_t strength;
    TTargetPoint wind;
  };
  for (const Case& c : {Case{0, {7, -3}}, Case{1, {-12, 5}}}) {
    SCOPED_TRACE(c.strength);
    WindStrength = c.strength;
    Wind = c.wind;
    UpdateFlagObjects();
    for (int32_t f = 0; f < 6; ++f) {
      const TPoint3D* p = SceneObjects[FlagObjectsFirst + f].modelPoints;
      EXPECT_EQ(p[2].x, tip.x);
      EXPECT_EQ(p[2].y, -std::abs(tip.y));
      EXPECT_EQ(p[2].z, tip.z);
      EXPECT_EQ(p[3].x, foot.x);
      EXPECT_EQ(p[3].y, -std::abs(tip.y));
      EXPECT_EQ(p[3].z, foot.z);
    }
  }
  // Strength 2: the cloth along the wind, 150 long.
  WindStrength = 2;
  Wind = {3, -4};
  UpdateFlagObjects();
  for (int32_t f = 0; f < 6; ++f) {
    const TPoint3D* p = SceneObjects[FlagObjectsFirst + f].modelPoints;
    EXPECT_EQ(p[2].x, 90);
    EXPECT_EQ(p[2].y, -120);
    EXPECT_EQ(p[2].z, tip.z);
    EXPECT_EQ(p[3].x, 90);
    EXPECT_EQ(p[3].y, -120);
    EXPECT_EQ(p[3].z, foot.z);
  }
  // The next calm hangs the cloth again, whichever way it pointed.
  WindStrength = 0;
  Wind = {2, 9};
  UpdateFlagObjects();
  EXPECT_EQ(SceneObjects[FlagObjectsFirst].modelPoints[2].x, 90);
  EXPECT_EQ(SceneObjects[FlagObjectsFirst].modelPoints[2].y, -120);
  EXPECT_EQ(SceneObjects[FlagObjectsFirst].modelPoints[3].y, -120);
  Wind = {0, 9};
  WindStrength = 2;
  UpdateFlagObjects();
  EXPECT_EQ(SceneObjects[FlagObjectsFirst].modelPoints[2].y, 150);
  WindStrength = 1;
  UpdateFlagObjects();
  EXPECT_EQ(SceneObjects[FlagObjectsFirst].modelPoints[2].y, -150);
  EXPECT_EQ(SceneObjects[FlagObjectsFirst].modelPoints[3].y, -150);
}

TEST_F(DressingTest, FlagsBeyondTheSceneAreLeftAlone) {
  ASSERT_TRUE(LoadObjectSlot(9, "objects\\flag.kro"));
  FlagObjectsFirst = SceneObjectCount;
  AddSceneObject(9, 3072, 3072, 1);  // one flag only; the other five are missing
  WindStrength = 3;
  Wind = {0, 5};
  UpdateFlagObjects();
  EXPECT_EQ(SceneObjects[FlagObjectsFirst].modelPoints[2].y, 150);
  EXPECT_EQ(SceneObjectCount, FlagObjectsFirst + 1);
  FlagObjectsFirst = SceneObjectLimit - 2;
  UpdateFlagObjects();  // indices past the table: nothing happens
  FlagObjectsFirst = -3;
  UpdateFlagObjects();
}

// ---- Kits

class KitTest : public DressingTest {
 protected:
  void SetUp() override {
    DressingTest::SetUp();
    // The player model sorted once, as the set-up sorts it, and a figure
    // for every player of both sides.
    ASSERT_TRUE(LoadObjectSlot(1, "objects\\ply.kro"));
    ASSERT_EQ(ObjectLibrary[1].polygonCount, 21);
    SortObjectPolygons(1);
    ReorderObjectPolygons(1);
    int32_t n = 0;
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t i = 0; i < PlayersPerSide; ++i) {
        TPerson& person = Persons[n++];
        person.object = AddSceneObject(1, 3000 + 1000 * i, 3000 + 20000 * s, 620);
        ASSERT_NE(person.object, nullptr);
        SidePlayers[s][i] = &person;
      }
    official_.object = AddSceneObject(1, 16896, 25088, 620);
    for (int32_t s = 0; s < 2; ++s) {
      TTeamRecord& team = MatchTeams[s];
      team.HomeShirt = s == 0 ? 221 : 37;
      team.HomeArms = s == 0 ? 255 : 56;
      team.HomeShorts = s == 0 ? 3 : 255;
      team.HomeSocks = s == 0 ? 37 : 221;
    }
    // Both kit blocks start in a colour no kit uses.
    FillImageRect(KitSlot, 0, 160, 32, 64, 77);
  }

  // The faces of an object with a role value.
  static std::vector<const TPolygonRecord*> Faces(const TObjectRecord& o, uint8_t role) {
    std::vector<const TPolygonRecord*> faces;
    for (int32_t k = 0; k < o.polygonCount; ++k)
      if (FaceRoles[PolygonSortList[k].index] == role) faces.push_back(&o.polygons[k]);
    return faces;
  }

  TPerson official_{};
};

struct Probe {
  int32_t x, dy;
  bool arms;  // else the shirt colour
};
struct PatternCase {
  uint8_t style;
  std::vector<Probe> probes;
};

TEST_F(KitTest, EachKitStyleIsPaintedIntoBothSidesBlocks) {
  const std::vector<PatternCase> cases = {
      {1, {{0, 0, false}, {3, 20, false}, {4, 0, true}, {7, 10, true}, {8, 5, false},
           {12, 20, true}, {15, 0, true}, {16, 3, false}, {20, 20, false}}},
      {2, {{0, 0, true}, {4, 4, true}, {5, 0, false}, {0, 5, false}, {5, 5, true},
           {24, 24, true}, {20, 15, false}}},
      // The last quarter is painted over the third's first column.
      {3, {{0, 0, false}, {9, 9, false}, {10, 0, true}, {19, 9, true}, {10, 10, true},
           {11, 10, false}, {20, 20, false}, {0, 10, true}, {9, 20, true}}},
      {4, {{0, 0, false}, {20, 3, false}, {0, 4, true}, {10, 7, true}, {0, 8, false},
           {0, 12, true}, {20, 15, true}, {0, 16, false}, {0, 20, false}}},
      {5, {{0, 0, false}, {9, 20, false}, {10, 0, true}, {20, 20, true}}},
      {6, {{0, 0, true}, {20, 6, true}, {0, 7, false}, {20, 12, false}, {0, 13, true},
           {10, 20, true}}},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    FillImageRect(KitSlot, 0, 160, 32, 64, 77);
    MatchTeams[0].HomeKitStyle = MatchTeams[1].HomeKitStyle = c.style;
    PaintKitTextures();
    for (int32_t s = 0; s < 2; ++s) {
      const int32_t b = 160 + 32 * s;
      for (const Probe& p : c.probes) {
        const uint8_t colour = p.arms ? MatchTeams[s].HomeArms : MatchTeams[s].HomeShirt;
        EXPECT_EQ(Pixel(KitSlot, p.x, b + p.dy), Shaded(p.x, colour))
            << "side " << s << " at " << p.x << ", " << p.dy;
      }
      // Beyond the pattern the block is as it was.
      if (c.style != 2) {
        EXPECT_EQ(Pixel(KitSlot, 21, b), 77) << s;
      }
    }
  }
}

TEST_F(KitTest, ChecksAreTwentyFiveSquaresFromTheArmsColour) {
  MatchTeams[0].HomeKitStyle = 2;
  PaintKitTextures();
  for (int32_t j = 0; j < 5; ++j)
    for (int32_t k = 0; k < 5; ++k) {
      const uint8_t colour = (j + k) % 2 == 0 ? 255 : 221;
      for (int32_t corner = 0; corner < 2; ++corner) {
        const int32_t x = 5 * j + 4 * corner, y = 160 + 5 * k + 4 * corner;
        EXPECT_EQ(Pixel(KitSlot, x, y), Shaded(x, colour)) << j << " " << k;
      }
    }
  EXPECT_EQ(Pixel(KitSlot, 25, 160), 77);
  EXPECT_EQ(Pixel(KitSlot, 0, 185), Shaded(0, 77));
}

TEST_F(KitTest, BothKitBlocksAreShadedAndNothingElse) {
  // A plain kit paints nothing, and neither does a style byte past the
  // known seven; the shading still runs over both blocks.
  for (uint8_t worn : {0, 9}) {
    SCOPED_TRACE(static_cast<int>(worn));
    FillImageRect(KitSlot, 0, 160, 32, 64, 77);
    MatchTeams[0].HomeKitStyle = MatchTeams[1].HomeKitStyle = worn;
    PaintKitTextures();
    for (int32_t x : {0, 10, 20}) {
      EXPECT_EQ(Pixel(KitSlot, x, 160), Shaded(x, 77)) << x;
      EXPECT_EQ(Pixel(KitSlot, x, 180), Shaded(x, 77)) << x;
      EXPECT_EQ(Pixel(KitSlot, x, 192), Shaded(x, 77)) << x;
      EXPECT_EQ(Pixel(KitSlot, x, 212), Shaded(x, 77)) << x;
    }
    ASSERT_NE(Shaded(0, 77), 77);  // the probes above tell shaded from unshaded
    EXPECT_EQ(Pixel(KitSlot, 21, 170), 77);
    EXPECT_EQ(Pixel(KitSlot, 21, 200), 77);
  }
}

TEST_F(KitTest, ShirtFacesWearTheBlockOrStayFlatByStyle) {
  // Colours by role value once the kit is painted and the player coloured:
  // 0 stands for the kit slot (a textured face).
  struct Case {
    uint8_t style;
    bool textured;
    uint8_t shirt, back, top, arm, sleeve, sideA, sideB;  // 1 shirt, 2 arms
  };
  const Case cases[] = {
      {0, false, 1, 1, 1, 2, 2, 1, 1},  {1, true, 0, 0, 0, 2, 2, 2, 2},
      {2, true, 0, 0, 0, 1, 2, 1, 2},   {3, true, 0, 0, 0, 1, 2, 1, 2},
      {4, true, 0, 0, 0, 2, 2, 2, 2},   {5, true, 0, 0, 0, 1, 2, 1, 2},
      {6, true, 0, 0, 0, 2, 2, 2, 2},
      // A style byte past the known seven is worn as a plain shirt.
      {7, false, 1, 1, 1, 2, 2, 1, 1},  {200, false, 1, 1, 1, 2, 2, 1, 1},
  };
  TPlayerRecord player{};
  player.Skin = 210;
  player.Hair = 45;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    for (int32_t s = 0; s < 2; ++s) MatchTeams[s].HomeKitStyle = c.style;
    PaintKitTextures();
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t i = 1; i < PlayersPerSide; ++i)
        ColourPlayerObject(SidePlayers[s][i], MatchTeams[s], player);
    for (int32_t s = 0; s < 2; ++s) {
      const TTeamRecord& team = MatchTeams[s];
      const int32_t b = 160 + 32 * s;
      auto colourOf = [&](uint8_t code) -> int16_t {
        return code == 0 ? KitSlot : code == 1 ? team.HomeShirt : team.HomeArms;
      };
      const TObjectRecord& o = *SidePlayers[s][1 + 4 * s]->object;
      struct Expect {
        uint8_t role, code;
      };
      for (const Expect& e : {Expect{1, c.shirt}, Expect{17, c.back}, Expect{65, c.top},
                              Expect{2, c.arm}, Expect{18, c.sleeve}, Expect{33, c.sideA},
                              Expect{49, c.sideB}}) {
        const auto faces = Faces(o, e.role);
        ASSERT_EQ(faces.size(), 1u) << static_cast<int>(e.role);
        EXPECT_EQ(faces[0]->colour, colourOf(e.code)) << "side " << s << " role " << int{e.role};
      }
      for (uint8_t r : {1, 17, 65})
        EXPECT_EQ(Faces(o, r)[0]->type, c.textured ? 5 : 1) << "side " << s << " role " << int{r};
      if (c.textured) {
        EXPECT_EQ(Faces(o, 1)[0]->texels[0], PackTexel(0, b));
        EXPECT_EQ(Faces(o, 1)[0]->texels[1], PackTexel(20, b));
        EXPECT_EQ(Faces(o, 1)[0]->texels[2], PackTexel(20, b + 19));
        EXPECT_EQ(Faces(o, 1)[0]->texels[3], PackTexel(0, b + 19));
        EXPECT_EQ(Faces(o, 17)[0]->texels[1], PackTexel(0, b + 19));
        EXPECT_EQ(Faces(o, 17)[0]->texels[3], PackTexel(20, b));
        EXPECT_EQ(Faces(o, 65)[0]->texels[2], PackTexel(20, b + 6));
      }
      // What every kit shares.
      for (const TPolygonRecord* f : Faces(o, 3)) EXPECT_EQ(f->colour, team.HomeSocks);
      for (const TPolygonRecord* f : Faces(o, 4)) EXPECT_EQ(f->colour, team.HomeShorts);
      for (const TPolygonRecord* f : Faces(o, 5)) EXPECT_EQ(f->colour, 0);
      for (const TPolygonRecord* f : Faces(o, 6)) EXPECT_EQ(f->colour, 210);
      for (const TPolygonRecord* f : Faces(o, 7)) EXPECT_EQ(f->colour, 45);
    }
    // The goalkeepers' shirts are never mapped onto a block.
    for (int32_t s = 0; s < 2; ++s)
      for (uint8_t r : {1, 17, 65}) EXPECT_NE(Faces(*SidePlayers[s][0]->object, r)[0]->type, 5);
  }
}

TEST_F(KitTest, GoalkeepersAndOfficialsTakeTheirOwnColours) {
  TPlayerRecord keeper{};
  keeper.Skin = 238;
  keeper.Hair = 170;
  ColourKeeperObject(SidePlayers[1][0], MatchTeams[1], keeper);
  const TObjectRecord& k = *SidePlayers[1][0]->object;
  for (uint8_t r : {1, 17, 65, 2, 18, 33, 49}) EXPECT_EQ(Faces(k, r)[0]->colour, 13) << int{r};
  for (const TPolygonRecord* f : Faces(k, 3)) EXPECT_EQ(f->colour, MatchTeams[1].HomeSocks);
  for (const TPolygonRecord* f : Faces(k, 4)) EXPECT_EQ(f->colour, MatchTeams[1].HomeShorts);
  for (const TPolygonRecord* f : Faces(k, 5)) EXPECT_EQ(f->colour, 0);
  for (const TPolygonRecord* f : Faces(k, 6)) EXPECT_EQ(f->colour, 238);
  for (const TPolygonRecord* f : Faces(k, 7)) EXPECT_EQ(f->colour, 170);

  MatchReferee.Skin = 224;
  MatchReferee.Hair = 203;
  ColourOfficialObject(&official_);
  const TObjectRecord& o = *official_.object;
  for (uint8_t r : {1, 17, 65, 2, 18, 33, 49, 3, 5})
    for (const TPolygonRecord* f : Faces(o, r)) EXPECT_EQ(f->colour, 0) << int{r};
  for (const TPolygonRecord* f : Faces(o, 4)) EXPECT_EQ(f->colour, 255);
  for (const TPolygonRecord* f : Faces(o, 6)) EXPECT_EQ(f->colour, 224);
  for (const TPolygonRecord* f : Faces(o, 7)) EXPECT_EQ(f->colour, 203);
  // A person without an object is passed over.
  TPerson nobody{};
  ColourOfficialObject(&nobody);
  ColourKeeperObject(nullptr, MatchTeams[0], keeper);
}

TEST_F(KitTest, ANewFontKeepsTheKitsPainted) {
  MatchTeams[0].HomeKitStyle = 5;
  PaintKitTextures();
  const uint8_t before = Pixel(KitSlot, 15, 170);
  ASSERT_EQ(before, Shaded(15, 255));
  LoadFont(true);
  EXPECT_EQ(LargeFont, 1);
  EXPECT_STREQ(ImageBank.names[1], "GFX\\textl.bmp");
  EXPECT_EQ(Pixel(KitSlot, 15, 170), before);
  LoadFont(false);
  EXPECT_EQ(LargeFont, 0);
  EXPECT_STREQ(ImageBank.names[1], "GFX\\text.bmp");
  EXPECT_EQ(Pixel(KitSlot, 15, 170), before);
  EXPECT_EQ(Pixel(KitSlot, 100, 40), [] {
    TBitmapFile font;
    std::string fault;
    EXPECT_TRUE(ReadBitmapFile("GFX\\text.bmp", font, fault));
    return font.pixels[(font.height - 1 - 40) * font.width + 100];
  }());
}

// ---- Score bar

class ScoreBarTest : public DressingTest {
 protected:
  void SetUp() override {
    DressingTest::SetUp();
    std::strcpy(ScoreBarNames[0], "Ayton");
    std::strcpy(ScoreBarNames[1], "Brook Vale");
    font_ = ImageBank.surfaces[1];
    ASSERT_NE(font_, nullptr);
  }
  // True when the character at strip column x was drawn from the font's
  // colour band: every inked pixel of its glyph is there.
  bool DrawnFromBand(int32_t x, unsigned char c, int32_t band) const {
    const uint8_t glyph = CharToGlyph[c];
    const TGlyphPosition at = GlyphPositions[glyph];
    int32_t inked = 0;
    for (int32_t r = 0; r < 16; ++r)
      for (int32_t i = 0; i < GlyphWidths[glyph]; ++i) {
        const uint8_t ink = font_->Row(at.y + 48 * band + r)[at.x + i];
        if (ink == 0) continue;
        ++inked;
        if (font_->Row(144 + r)[x + i] != ink) return false;
      }
    return inked > 0;
  }
  TSurface* font_ = nullptr;
};

TEST_F(ScoreBarTest, FormsOfTheBar) {
  struct Case {
    uint8_t mode;
    TFixture fixture;
    uint8_t request;
    const char* score;
    int32_t band0, band1;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 2, 0}, 0, "1 2", 0, 0},
      {1, {0, 0, 0, 2, 0}, 1, "1 2", 2, 0},
      {3, {0, 0, 0, 2, 0}, 0, "(3)1 2(2)", 0, 0},
      {3, {0, 0, 0, 2, 0}, 2, "(3)1 2(2)", 0, 2},
      {3, {0, 0, 0, 2, 0}, 3, "(3)1 2(2)", 2, 2},
      // A second leg without a played first leg shows the plain score.
      {3, {0, 0, 0, 255, 255}, 0, "1 2", 0, 0},
      {10, {0, 0, 0, 2, 0}, 4, "1 2", 0, 0},
  };
  Score[0] = 1;
  Score[1] = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score + std::string(" mode ") + std::to_string(c.mode) + " request " +
                 std::to_string(c.request));
    MatchMode = c.mode;
    TFixture fixture = c.fixture;
    CurrentFixture = &fixture;
    TacticsRequest = c.request;
    LayoutScoreBar();
    const int32_t name0 = TextWidth("Ayton"), score = TextWidth(c.score);
    EXPECT_EQ(ScoreBarWidth, name0 + 4 + score + 4 + TextWidth("Brook Vale") + 4 + 38);
    EXPECT_EQ(ScreenWidth, 640);
    EXPECT_TRUE(DrawnFromBand(0, 'A', c.band0));
    EXPECT_FALSE(DrawnFromBand(0, 'A', c.band0 == 0 ? 1 : 0));
    EXPECT_TRUE(DrawnFromBand(name0 + 4, c.score[0], 1));
    EXPECT_TRUE(DrawnFromBand(name0 + 4 + score + 4, 'B', c.band1));
    if (std::strlen(c.score) > 3) {
      EXPECT_TRUE(DrawnFromBand(name0 + 4 + TextWidth(std::string(c.score).substr(0, 3)),
                                c.score[3], 1));
    }
  }
}

TEST_F(ScoreBarTest, ASecondLegWithoutAFixtureShowsThePlainScore) {
  Score[0] = 1;
  Score[1] = 2;
  MatchMode = 3;
  CurrentFixture = nullptr;
  LayoutScoreBar();
  EXPECT_EQ(ScoreBarWidth, TextWidth("Ayton") + 4 + TextWidth("1 2") + 4 + TextWidth("Brook Vale") +
                               4 + 38);
}

TEST_F(ScoreBarTest, TheStripIsClearedAndNothingElseIsTouched) {
  FillSurfaceRect(font_, 0, 143, 256, 18, 99);
  std::strcpy(ScoreBarNames[1], "WWWWWWWWWWWWWWWWWWWWWWWW");  // runs past the strip
  LayoutScoreBar();
  EXPECT_EQ(ScreenWidth, 640);
  for (int32_t x = 0; x < 256; ++x) {
    EXPECT_EQ(font_->Row(143)[x], 99) << x;
    EXPECT_EQ(font_->Row(160)[x], 99) << x;
  }
  // Past the first name and the score nothing was drawn but the cleared
  // strip, or glyphs of the second name.
  int32_t cleared = 0;
  for (int32_t y = 144; y < 160; ++y)
    for (int32_t x = 0; x < 256; ++x) cleared += font_->Row(y)[x] == 0;
  EXPECT_GT(cleared, 0);
  for (int32_t y = 144; y < 160; ++y)
    for (int32_t x = 0; x < 256; ++x) ASSERT_NE(font_->Row(y)[x], 99) << x << " " << y;
  EXPECT_GT(ScoreBarWidth, 256);
}

TEST_F(DressingTest, TheScoreBarWithoutAFontLeavesTheScreenWidth) {
  const int32_t slots = ImageBank.count;
  ImageBank.count = 1;  // no font loaded yet
  std::strcpy(ScoreBarNames[0], "");
  std::strcpy(ScoreBarNames[1], "");
  LayoutScoreBar();
  ImageBank.count = slots;
  EXPECT_EQ(ScreenWidth, 640);
  EXPECT_EQ(ScoreBarWidth, TextWidth("0 0") + 12 + 38);
}

// ---- Ball plot

TPoint3D AsPoint(const TVector3& v) { return {v.x, v.y, v.z}; }

// A ball flying along x by 10 a frame, with a jump from one frame on.
int32_t jumpSlot = -1;
TTargetPoint jump = {0, 0};
TVector3 TrackWithJump(int32_t slot) {
  const bool jumped = jumpSlot >= 0 && slot >= jumpSlot;
  return {1000 + 10 * slot + (jumped ? jump.x : 0), 2000 + slot + (jumped ? jump.y : 0), slot % 7};
}

TEST_F(DressingTest, BallPlotJoinsEverySecondFrameAndLeavesAGapAtAJump) {
  const int32_t first = SceneObjectCount;
  StartBallPlot();
  ASSERT_EQ(BallPlotIndex, first);
  EXPECT_EQ(SceneObjectCount, first);  // not drawn until the replay raises the count
  TObjectRecord& plot = SceneObjects[BallPlotIndex];
  EXPECT_EQ(plot.alwaysDrawn, 1);
  EXPECT_EQ(plot.z, 1);
  struct Case {
    TTargetPoint jump;            // added from frame 10 on (point 5)
    std::vector<int16_t> firsts;  // the first point of each line kept
  };
  // Points 4 and 5 are 20 + jump.x apart in x and 2 + jump.y in y.
  const Case cases[] = {{{0, 0}, {0, 2, 4, 6}},
                        {{679, 98}, {0, 2, 4, 6}},   // 699^2 + 100^2 = 498601
                        {{680, 98}, {0, 2, 6}},      // 700^2 + 100^2 = 500000: a gap
                        {{-730, -2}, {0, 2, 6}}};    // a jump back: 710^2
  ReplayIndex = 0;
  ReplayCount = 21;  // ten points, five lines of which the newest is dropped
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jump.x);
    jumpSlot = 10;
    jump = c.jump;
    BuildBallPlotFrom(TrackWithJump);
    ASSERT_EQ(plot.pointCount, 10);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(plot.modelPoints[i], AsPoint(TrackWithJump(2 * i))) << i;
    ASSERT_EQ(plot.polygonCount, c.firsts.size());
    for (size_t k = 0; k < c.firsts.size(); ++k) {
      const TPolygonRecord& line = plot.polygons[k];
      EXPECT_EQ(line.type, 2);
      EXPECT_EQ(line.colour, 239);
      EXPECT_EQ(line.castsShadow, 1);
      EXPECT_EQ(line.vertices[0], c.firsts[k]);
      EXPECT_EQ(line.vertices[1], c.firsts[k] + 1);
      EXPECT_TRUE(line.Linked());
    }
  }
  // The ring wraps: from slot 495 the fourth point is slot 1.
  jumpSlot = -1;
  ReplayIndex = 495;
  BuildBallPlotFrom(TrackWithJump);
  EXPECT_EQ(plot.modelPoints[3], AsPoint(TrackWithJump(1)));
  // The plot is shown by raising the count, and hidden again.
  SceneObjectCount = BallPlotIndex + 1;
  EndBallPlot();
  EXPECT_EQ(SceneObjectCount, first);
}

TVector3 StillBall(int32_t) { return {16896, 25088, 30}; }

TEST_F(DressingTest, BallPlotStaysInItsRoomWhateverTheCount) {
  StartBallPlot();
  TObjectRecord& plot = SceneObjects[BallPlotIndex];
  struct Case {
    int32_t count, index, points, polygons;
  };
  const Case cases[] = {{0, 0, 0, 0},          {1, 0, 0, 0},        {2, 7, 1, 0},
                        {4, 7, 2, 0},          {8, 7, 4, 1},        {500, 0, 250, 124},
                        {511, 3, 255, 126},    {100000, -9, 255, 126},
                        {-40, 0, 0, 0},        {2147483647, 2147483647, 255, 126},
                        {-2147483647 - 1, -2147483647 - 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ReplayCount = c.count;
    ReplayIndex = c.index;
    BuildBallPlotFrom(StillBall);
    EXPECT_EQ(plot.pointCount, c.points);
    EXPECT_EQ(plot.polygonCount, c.polygons);
  }
  // The replay ring's own track is read the same way, within the same room.
  ReplayCount = 1000;
  ReplayIndex = 777;
  BuildBallPlot();
  EXPECT_EQ(plot.pointCount, 255);
  EXPECT_LE(plot.polygonCount, 126);
}

TEST_F(DressingTest, BallPlotInAFullSceneIsNeverMade) {
  SceneObjectCount = SceneObjectLimit;
  StartBallPlot();
  ReplayCount = 40;
  BuildBallPlot();
  EndBallPlot();
  EXPECT_EQ(SceneObjectCount, SceneObjectLimit);
  SceneObjectCount = 0;
}

// ---- The grass under a point

TEST_F(DressingTest, PitchTexelIsReadFromTheBottomUpPicture) {
  uint8_t* page = ImageBank.memory[3];
  ASSERT_NE(page, nullptr);
  auto at = [](int32_t x, int32_t y) {
    TObjectRecord o{};
    o.x = x;
    o.y = y;
    return PitchTexelAt(o);
  };
  struct Case {
    int32_t x, y, row, column;
  };
  const Case cases[] = {
      {1536, 2112, 255, 0},                  // the picture's top left corner
      {1536 + 24 * 5 + 23, 2112 + 24 * 3, 252, 5},
      {1536 - 23, 2112 - 23, 255, 0},        // divisions truncate toward zero
      {1536 - 24, 2112 - 24, 0, 255},        // low 8 bits: the picture repeats
      {1536 + 24 * 256, 2112 + 24 * 256, 255, 0},
      {-2147483647 - 1, 2147483647, 2, 107},
  };
  for (const Case& c : cases) {
    page[c.row * 256 + c.column] = 201;
    EXPECT_EQ(at(c.x, c.y), 201) << c.x << " " << c.y;
    page[c.row * 256 + c.column] = 202;
    EXPECT_EQ(at(c.x, c.y), 202) << c.x << " " << c.y;
  }
}

}  // namespace
