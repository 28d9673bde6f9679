// The match engine's one-time set-up on the generated game folder: the
// tables, the scene in its order, the persons at their places, the camera;
// the per-frame step of the scene with the persons; the cursor rings; and
// object files that lack what the set-up writes into.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_engine.h"
#include "tests/support/testing.h"

namespace {

constexpr const char* PlayerFiles[12] = {"ply",       "plyhr",    "plyfr",         "plyhrr",
                                         "plyfrr",    "plyslide", "plygoallyhigh", "plygoallylow",
                                         "plygoally", "plydive",  "plythrowback",  "plythrowforw"};

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

int32_t LittleInt32(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                              static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Random(16) as the next draws of the generator will give them; the seed is
// left as it was.
std::vector<int32_t> NextDraws(int32_t n, int count) {
  const uint32_t seed = RandomSeed;
  std::vector<int32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random(n));
  RandomSeed = seed;
  return draws;
}

// The game as it stands after start-up: its data loaded and the match
// engine set up.
class MatchSetupTest : public testing_support::MatchEngineTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    Prepare();
    testing_support::ClearObjectTables();
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    seed_ = RandomSeed;
    InitMatchEngine();
  }
  // Changes to the game folder before the game starts.
  virtual void Prepare() {}

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream file(folder_.path() / "qvdebug.txt");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  uint32_t seed_ = 0;
};

TEST_F(MatchSetupTest, GameFolderHoldsWhatTheSetUpWritesInto) {
  const std::vector<uint8_t> power = ReadAll("sys/power.dat");
  ASSERT_EQ(power.size(), 2048u);
  std::vector<int32_t> entries;
  for (size_t i = 0; i < 512; ++i) entries.push_back(LittleInt32(power, 4 * i));
  EXPECT_NEAR(entries[1], 220, 5);
  EXPECT_EQ(entries[379], 330);
  EXPECT_EQ(entries[0], entries[1]);
  // A shot is the strength times 47: every entry keeps it under the speed cap.
  for (int i = 0; i < 512; ++i) {
    ASSERT_GE(entries[i], 1) << i;
    ASSERT_LE(entries[i], 344) << i;
  }
  for (int i = 380; i < 512; ++i) ASSERT_EQ(entries[i], entries[379]) << i;
  for (int i = 2; i <= 379; ++i) {  // a smooth rise
    ASSERT_GE(entries[i], entries[i - 1]) << i;
    ASSERT_LE(entries[i] - entries[i - 1], 2) << i;
  }
  EXPECT_EQ(std::vector<int32_t>(KickPowerTable, KickPowerTable + 512), entries) << "as loaded";

  for (const char* name : PlayerFiles) {
    TObjectRecord o{};
    ASSERT_TRUE(ReadObjectFile(std::string("objects\\") + name + ".kro", o)) << name;
    EXPECT_EQ(o.polygonCount, 21) << name;
    EXPECT_GE(o.pointCount, 14) << name;
  }
  TObjectRecord ball{}, flag{};
  ASSERT_TRUE(ReadObjectFile("objects\\ball.kro", ball));
  EXPECT_GE(ball.pointCount, 1);
  EXPECT_GE(ball.polygonCount, 1);
  ASSERT_TRUE(ReadObjectFile("objects\\flag.kro", flag));
  EXPECT_GE(flag.pointCount, 4);

  // The first two teams meet at start-up and in the attract background.
  ASSERT_GE(TeamCount, 2);
  EXPECT_NE(Teams[0].HomeKitStyle, Teams[1].HomeKitStyle);
  bool seen[KitStyleCount] = {};
  for (int32_t t = 0; t < TeamCount; ++t) {
    ASSERT_LT(Teams[t].HomeKitStyle, KitStyleCount);
    ASSERT_LT(Teams[t].AwayKitStyle, KitStyleCount);
    seen[Teams[t].HomeKitStyle] = seen[Teams[t].AwayKitStyle] = true;
  }
  for (int s = 0; s < KitStyleCount; ++s) EXPECT_TRUE(seen[s]) << "kit style " << s;
}

TEST_F(MatchSetupTest, SceneInstancesFollowTheSetUpOrder) {
  // 14 for the pitch, its markings, flags, cursors and goals; 27 persons; 48
  // marks; the ball plot begins where they end.
  EXPECT_EQ(SceneObjectCount, 89);
  EXPECT_EQ(PitchObjectIndex, 0);
  EXPECT_EQ(FlagObjectsFirst, 4);
  EXPECT_EQ(CursorRingsFirst, 10);
  if (BallPlotIndex != 0) {
    EXPECT_EQ(BallPlotIndex, 89);
  }
  // The stadium is static objects, not scene instances.
  if (StaticObjectCount != 0) {
    EXPECT_EQ(StaticObjectCount, 49);
  }

  const TObjectRecord& pitch = SceneObjects[0];
  EXPECT_EQ(pitch.alwaysDrawn, 1);
  EXPECT_EQ(std::vector<int32_t>({pitch.x, pitch.y, pitch.z}),
            std::vector<int32_t>({16896, 25088, 0}));
  for (int i = 0; i < pitch.polygonCount; ++i) ASSERT_EQ(pitch.polygons[i].colour, 228);
  EXPECT_EQ(SceneObjects[1].polygonCount, 32);  // the centre circle
  EXPECT_EQ(SceneObjects[1].pointCount, 64);
  EXPECT_EQ(SceneObjects[2].y, 7680);  // the penalty arcs
  EXPECT_EQ(SceneObjects[3].y, 42496);
  EXPECT_EQ(SceneObjects[2].polygons[9].type, 15);
  const int32_t flags[6][2] = {{3072, 3072},   {30720, 3072}, {3072, 47104},
                               {30720, 47104}, {3072, 25088}, {30720, 25088}};
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(SceneObjects[4 + f].x, flags[f][0]) << f;
    EXPECT_EQ(SceneObjects[4 + f].y, flags[f][1]) << f;
    EXPECT_EQ(SceneObjects[4 + f].z, 1) << f;
  }
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(CursorRings[s], &SceneObjects[10 + s]);
    EXPECT_EQ(CursorRings[s]->pointCount, 12);
    EXPECT_EQ(CursorRings[s]->polygons[0].colour, 255);
  }
  EXPECT_EQ(SceneObjects[12].y, 2432);
  EXPECT_EQ(SceneObjects[12].yaw, 1024);  // the north goal faces the other way
  EXPECT_EQ(SceneObjects[13].y, 47744);
  EXPECT_EQ(SceneObjects[13].yaw, 0);
  for (int i = 0; i < 27; ++i) EXPECT_EQ(Persons[i].object, &SceneObjects[14 + i]) << i;
  for (int i = 0; i < 32; ++i) EXPECT_EQ(TackleMarks[i], &SceneObjects[41 + i]) << i;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(KeeperMarks[i], &SceneObjects[73 + i]) << i;
  EXPECT_EQ(SceneObjects[88].radius, 440) << "prepared";
  EXPECT_EQ(SceneObjects[88].polygons[0].colour, 68);
}

TEST_F(MatchSetupTest, PosesAndModelsAreBuiltFromTheFiles) {
  EXPECT_EQ(InbetweenCount, 105);
  EXPECT_EQ(InbetweenEntryCounts[0], ObjectLibrary[0].pointCount + ObjectLibrary[0].polygonCount);
  // Slot 6 holds the goal by now.
  for (int32_t slot : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}) {
    TObjectRecord file{};
    ASSERT_TRUE(ReadObjectFile(std::string("objects\\") + PlayerFiles[slot - 1] + ".kro", file));
    const TObjectRecord& model = ObjectLibrary[slot];
    const bool keeper = slot >= 7 && slot <= 9;
    for (int p : {12, 13}) {
      const int32_t x = file.modelPoints[p].x;
      EXPECT_EQ(model.modelPoints[p].x, keeper ? x : x * 4 / 3)
          << "slot " << slot << " point " << p;
    }
    // The faces are in slot 1's order by height; the sort list names each
    // one's place in the file.
    for (int k = 0; k < model.polygonCount; ++k) {
      const int from = PolygonSortList[k].index;
      const TPolygonRecord& face = model.polygons[k];
      EXPECT_EQ(face.type, file.polygons[from].type) << slot << " " << k;
      if ((from == 8 || from == 9) && !keeper) {
        EXPECT_EQ(face.vertices[3], 45) << slot << " " << k;
      } else {
        EXPECT_EQ(face.vertices[3], file.polygons[from].vertices[3]) << slot << " " << k;
      }
      EXPECT_EQ(face.castsShadow, k == 0 || k == 1 || k == 19 ? 0 : 1) << slot << " " << k;
    }
  }
}

TEST_F(MatchSetupTest, PersonsWaitAtTheirPlaces) {
  ASSERT_EQ(PersonCount, 27);
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 11; ++i) {
      const TPerson* p = SidePlayers[s][i];
      ASSERT_EQ(p, &Persons[11 * s + i]) << s << " " << i;
      EXPECT_EQ(p->kind, i == 0 ? 1 : 2);
      EXPECT_EQ(p->PoseIndex, i == 0 ? 12 : 34) << "the rest pose";
      EXPECT_EQ(p->x, 0x10000);
      const int32_t y = i == 0   ? 0x180000
                        : s == 0 ? 0x188000 - (i + 1) * 0x8000
                                 : 0x188000 + (i - 1) * 0x8000;
      EXPECT_EQ(p->y, y) << s << " " << i;
      EXPECT_EQ(p->object->x, 0x10000 / 64);
      EXPECT_EQ(p->object->y, y / 64);
    }
    EXPECT_EQ(Keepers[s], SidePlayers[s][0]);
    EXPECT_EQ(ActivePlayer[s], SidePlayers[s][9]);
  }
  for (int j = 0; j < 3; ++j) {
    const TPerson* o = Officials[j];
    ASSERT_EQ(o, &Persons[22 + j]);
    EXPECT_EQ(o->x, 0x30000 + 32 * j);
    EXPECT_EQ(o->y, 0x188000 + 32 * j);
    EXPECT_EQ(std::vector<int>({o->speed, o->control, o->tackling, o->balance}),
              std::vector<int>({85, 85, 75, 160}));
  }
  ASSERT_EQ(BallPerson, &Persons[25]);
  EXPECT_EQ(BallPerson->kind, 0);
  EXPECT_EQ(BallPerson->PoseIndex, 0);
  EXPECT_EQ(BallPerson->object->x, 0x108000 / 64);
  ASSERT_EQ(AimMarker, &Persons[26]);
  EXPECT_EQ(AimMarker->object->z, 266);
  EXPECT_EQ(AimMarker->object->polygons[0].colour, 251);
  for (const TPerson& p : Persons) {
    if (&p - Persons >= PersonCount) break;
    EXPECT_EQ(p.action, 1);
    EXPECT_EQ(p.direction, dir::Up);
    EXPECT_EQ(p.PoseStep, 1);
  }
  // The attributes come from the first two teams.
  EXPECT_EQ(std::string(MatchTeams[0].Name), std::string(Teams[0].Name));
  EXPECT_EQ(std::string(MatchTeams[1].Name), std::string(Teams[1].Name));
  const TPlayerRecord& striker = Teams[1].Players[9];
  EXPECT_EQ(SidePlayers[1][9]->speed, 100 * (striker.Speed / 2 + 65) / 100);
  EXPECT_EQ(SidePlayers[1][9]->balance, (striker.Control + striker.Tackling) & 255);
  for (int s = 0; s < 2; ++s) {
    EXPECT_LE(TextWidth(ScoreBarNames[s]), 91);
    EXPECT_GT(std::strlen(ScoreBarNames[s]), 0u);
  }
}

TEST_F(MatchSetupTest, EachOfficialTakesTheLooksOfARefereeDrawnInTurn) {
  RandomSeed = seed_;
  const std::vector<int32_t> drawn = NextDraws(16, 3);
  EXPECT_EQ(std::string(MatchReferee.Name), std::string(RefereeTeam.Players[drawn[2]].Name));
  // Once the officials are dressed, each wears his own referee's skin.
  for (int j = 0; j < 3; ++j) {
    const TObjectRecord& o = *Officials[j]->object;
    for (int k = 0; k < o.polygonCount; ++k) {
      if ((FaceRoles[PolygonSortList[k].index] & 15) != 6) continue;
      const int16_t asLoaded = ObjectLibrary[2].polygons[k].colour;
      if (o.polygons[k].colour != asLoaded) {
        EXPECT_EQ(o.polygons[k].colour, RefereeTeam.Players[drawn[j]].Skin) << j;
      }
    }
  }
}

TEST_F(MatchSetupTest, TablesCameraAndClockStartAsTheGameNeedsThem) {
  struct Row {
    int kind, action, first, last, rest, hold, release, divisor;
  };
  const std::vector<Row> rows = {
      {2, 1, 1, 42, 34, 0, 0, 100},
      {2, 3, 95, 104, 104, 20, 20, 99999999},
      {2, 4, 43, 56, 56, 30, 16, 75},
      {2, 6, 85, 94, 94, 45, 30, 1000},
      {2, 9, 33, 35, 36, 0, 0, 2147483647},
      {1, 1, 1, 42, 12, 0, 0, 100},
      {1, 3, 95, 104, 104, 20, 20, 99999999},
      {1, 4, 57, 70, 70, 60, 30, 100},
      {1, 5, 57, 70, 70, 60, 30, 100},
      {1, 6, 71, 84, 84, 60, 30, 100},
      {1, 7, 71, 84, 84, 60, 30, 100},
      {1, 9, 33, 35, 36, 0, 0, 2147483647},
      {0, 1, 0, 0, 0, 0, 0, 100},
      {0, 4, 57, 70, 70, 60, 30, 100},
      {0, 7, 71, 84, 84, 60, 30, 100},
      {0, 9, 33, 35, 36, 0, 0, 2147483647},
      // Rows the match never selects are the kind's normal row.
      {0, 0, 0, 0, 0, 0, 0, 100},
      {1, 2, 1, 42, 12, 0, 0, 100},
      {1, 8, 1, 42, 12, 0, 0, 100},
      {2, 5, 1, 42, 34, 0, 0, 100},
      {2, 7, 1, 42, 34, 0, 0, 100},
      {2, 0, 1, 42, 34, 0, 0, 100},
  };
  for (const Row& r : rows) {
    const int32_t* a = AnimationTable[r.kind][r.action];
    EXPECT_EQ(std::vector<int32_t>(a, a + 6),
              std::vector<int32_t>({r.first, r.last, r.rest, r.hold, r.release, r.divisor}))
        << "kind " << r.kind << " action " << r.action;
  }
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 10; ++a) {
      ASSERT_NE(AnimationTable[k][a][AnimDivisor], 0) << k << " " << a;
      ASSERT_LT(AnimationTable[k][a][AnimLast], InbetweenCount) << k << " " << a;
    }
  EXPECT_EQ(std::vector<int32_t>(SeparationWeights, SeparationWeights + 10),
            std::vector<int32_t>({0, 0, 0, 0, 30, 30, 30, 0, 0, 0}));

  EXPECT_EQ(CameraPresetCount, 10);
  EXPECT_EQ(CameraPresets[0].followBall, 1);
  EXPECT_EQ(CameraPresets[0].lookAtBall, 1);
  EXPECT_EQ(CameraPresets[0].z, 0);
  const TCameraPreset& corner = CameraPresets[8];
  EXPECT_EQ(std::vector<int32_t>({corner.x, corner.y, corner.z, corner.distance}),
            std::vector<int32_t>({30720, 5376, 15000, -22000}));
  EXPECT_EQ(corner.lookAtBall, 1);
  EXPECT_EQ(corner.followBall + corner.fixed + corner.lookAtPerson, 0);
  EXPECT_EQ(CameraPresets[9].x, 16896);
  EXPECT_EQ(CameraPresets[9].y, 3072);

  EXPECT_EQ(MatchZoom, 148);
  EXPECT_EQ(ViewZoom, 148);
  EXPECT_EQ(std::vector<int32_t>({Camera.focusX, Camera.focusY, Camera.focusZ, Camera.pitch,
                                  Camera.roll, Camera.yaw, Camera.distance}),
            std::vector<int32_t>({16896, 25038, 711 * 3072 / 148, 512, 0, 0, 0}));
  EXPECT_EQ(CameraPosition.x, 16896);
  EXPECT_EQ(CameraPosition.y, 25038);
  EXPECT_EQ(PitchMode, 3);
  EXPECT_STREQ(ClockText, "00:00");
  EXPECT_STREQ(ClockEndText, "45:00");
  EXPECT_EQ(std::vector<int32_t>({BallPosition.x, BallPosition.y, BallPosition.z}),
            std::vector<int32_t>({0x108000, 0x188000, 0}));
  EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(MatchSetupTest, ThirtyThirdPersonIsRefused) {
  const int32_t scene = SceneObjectCount;
  for (int i = PersonCount; i < 32; ++i)
    ASSERT_NE(CreatePerson(2, 1, dir::Up, 0x100000, 0x100000), nullptr) << i;
  EXPECT_EQ(Persons[31].PoseIndex, 34);
  EXPECT_EQ(Persons[31].object->x, 0x100000 / 64);
  EXPECT_EQ(Persons[31].object->z, ObjectLibrary[2].z);
  EXPECT_EQ(SceneObjectCount, scene + 5);
  EXPECT_EQ(CreatePerson(2, 1, dir::Up, 0, 0), nullptr);
  EXPECT_EQ(PersonCount, 32);
  EXPECT_EQ(SceneObjectCount, scene + 5);
}

TEST_F(MatchSetupTest, ControllersStartCleared) {
  SideControls[1] = TSideControl{};
  SideControls[1].Direction = dir::Left;
  SideControls[1].KickPressed = SideControls[1].KickHeld = 1;
  SideControls[1].PassPressed = SideControls[1].PassHeld = SideControls[1].Holding = 1;
  SideControls[1].KickReleased = SideControls[1].LastDirection = 1;
  ResetControllers();
  const TSideControl& c = SideControls[1];
  EXPECT_EQ(c.Direction + c.KickPressed + c.KickHeld + c.PassPressed + c.PassHeld + c.Holding, 0);
  EXPECT_EQ(c.KickReleased, 1) << "the released edges stay";
  EXPECT_EQ(c.LastDirection, 1);
}

// ---- Names in the score bar

TEST_F(MatchSetupTest, NamesAreFittedIntoTheScoreBar) {
  // Every letter 10 pixels wide and a blank 5: nine letters fit in 91.
  for (int c = 0; c < 256; ++c) {
    CharToGlyph[c] = static_cast<uint8_t>(c);
    GlyphWidths[c] = 10;
  }
  GlyphWidths[static_cast<uint8_t>(' ')] = 5;
  struct Case {
    const char* name;
    const char* fitted;
  };
  for (const Case& c : std::vector<Case>{
           {"Ashcombe", "Ashcombe"},               // fits: unchanged
           {"Abcdefghi", "Abcdefghi"},             // 90 pixels
           {"Fellbridgeton", "Fellbridg"},         // one word loses its end
           {"FC Ashcombe", "Ashcombe"},            // a short first word goes
           {"Ashcombe United", "Ashcombe"},        // a long tail goes
           {"Real Fellbridge Town", "Fellbridg"},  // all three in turn
       }) {
    SetText(MatchTeams[1].Name, c.name);
    PrepareTeams();
    EXPECT_STREQ(ScoreBarNames[1], c.fitted) << c.name;
  }
  // A name that fills its field has no zero byte; the bytes after the field
  // are not part of it.
  for (int c = 0; c < 256; ++c) GlyphWidths[c] = 4;
  std::memset(MatchTeams[0].Name, 'N', sizeof MatchTeams[0].Name);
  MatchTeams[0].LegacyHomeColour[0] = MatchTeams[0].LegacyHomeColour[1] = 'X';
  PrepareTeams();
  EXPECT_EQ(std::string(ScoreBarNames[0]), std::string(21, 'N'));
}

// ---- The scene in step with the persons

TEST_F(MatchSetupTest, SceneFollowsThePersons) {
  TPerson& player = *SidePlayers[0][4];
  player.x = 0x100040;
  player.y = 0x2C0000;
  player.z = 0x1000;
  player.direction = dir::Up;
  player.object->yaw = 0;
  TPerson& parked = *SidePlayers[1][3];  // sent off: parked far outside the pitch
  parked.x = 0x5EC000;
  parked.y = 0x188000;
  Officials[0]->x = 0x120000;
  Officials[0]->z = 0;
  AimMarker->x = 0x90000;
  AimMarker->y = 0x40000;
  AimMarker->object->z = 266;
  ActivePlayer[0] = &player;
  BallPosition = {0x108000, 0x188000, 0};
  SyncSceneObjects();

  EXPECT_EQ(player.object->x, 0x100040 >> 6);
  EXPECT_EQ(player.object->y, 0x2C0000 >> 6);
  EXPECT_EQ(player.object->z, (0x1000 >> 6) + 620);
  EXPECT_EQ(parked.object->x, (0x5EC000 & 0x3FFFFF) >> 6);
  EXPECT_EQ(Officials[0]->object->x, 0x120000 >> 6);
  EXPECT_EQ(Officials[0]->object->z, 620);
  EXPECT_EQ(AimMarker->object->x, 0x90000 >> 6);
  EXPECT_EQ(AimMarker->object->y, 0x40000 >> 6);
  EXPECT_EQ(AimMarker->object->z, 0);
  EXPECT_EQ(CursorRings[0]->x, player.object->x);
  EXPECT_EQ(CursorRings[0]->y, player.object->y);
  EXPECT_EQ(CursorRings[1]->x, SidePlayers[1][9]->object->x);

  // Past a goal line the ball's sorting point drops by 1024; its drawn
  // height (object z + point z) is the same inside the goal and out.
  TObjectRecord& ball = *BallPerson->object;
  struct Case {
    int32_t y, z;
    bool inGoal;
  };
  for (const Case& c : std::vector<Case>{{0x188000 + 0x158000, 0x6400, false},
                                         {0x188000 + 0x158001, 0x6400, true},
                                         {0x188000 - 0x158001, -0x6400, true},
                                         {0x188000, 0x6400, false}}) {
    BallPosition = {0x108000, c.y, c.z};
    SyncSceneObjects();
    EXPECT_EQ(ball.y, c.y >> 6);
    EXPECT_EQ(ball.z, c.inGoal ? (0x6400 >> 6) - 1023 : (0x6400 >> 6) + 1) << c.y;
    EXPECT_EQ(ball.modelPoints[0].z, c.inGoal ? 1050 : 26) << c.y;
    EXPECT_EQ(ball.z + ball.modelPoints[0].z, (0x6400 >> 6) + 27);
  }
}

TEST_F(MatchSetupTest, FlagsFlutterWithTheWindFromOneDrawEach) {
  for (int32_t strength : {0, 1, 2, 5}) {
    WindStrength = strength;
    const std::vector<int32_t> draws = NextDraws(2 * strength, 7);
    SyncSceneObjects();
    for (int f = 0; f < 6; ++f)
      EXPECT_EQ(SceneObjects[FlagObjectsFirst + f].yaw, (draws[f] - strength) & 2047)
          << strength << " flag " << f;
    // Six draws a frame, even in a calm.
    EXPECT_EQ(Random(2 * strength), draws[6]) << strength;
  }
}

TEST(SmoothHeadingTest, TurnsAnObjectAStepTowardItsDirection) {
  struct Case {
    TDirection direction;
    int16_t heading, turned;
  };
  for (const Case& c : std::vector<Case>{
           {dir::Up, 0, 0},
           {dir::None, 700, 600},  // none faces like up
           {dir::Down, 0, 146},    // exactly half a turn away: no wrap
           {dir::Left, 0, 1974},   // the short way round, through 2048
           {dir::Up, 1536, 1609},  // the target moved up a turn instead
           {dir::Right, 512, 512},
           {dir::UpRight, 300, 293},
           {dir::DownLeft, 1280, 1280},
           {dir::UpLeft, 100, 49},  // up a turn and back to 0..2047
           {dir::DownRight, 768, 768},
           {200, 70, 60},  // a direction above 8 counts as none
       }) {
    TObjectRecord object{};
    object.yaw = c.heading;
    TPerson person{};
    person.direction = c.direction;
    person.object = &object;
    SmoothHeading(&person);
    EXPECT_EQ(object.yaw, c.turned) << int(c.direction) << " from " << c.heading;
  }
}

TEST_F(MatchSetupTest, CursorsAreMadeAgainInPlaceForTheOption) {
  CursorRings[0]->x = 5000;
  CursorRings[0]->y = 6000;
  const int32_t count = SceneObjectCount;
  TPoint3D* points = CursorRings[1]->modelPoints;
  PitchType = 4;
  const uint8_t shade = ShadeTable[205 * 256 + 173];
  for (int16_t option : {1, 2, 0}) {
    GameOptions[12] = option;
    RebuildPlayerCursors();
    EXPECT_EQ(SceneObjectCount, count);
    for (TObjectRecord* ring : CursorRings) {
      EXPECT_EQ(ring->pointCount, option == 1 ? 12 : 6) << option;
      EXPECT_EQ(ring->polygons[0].type, option == 1 ? 1 : 2) << option;
      EXPECT_EQ(ring->polygons[5].colour, shade);
      EXPECT_GT(ring->radius, 220) << "prepared";
    }
    EXPECT_EQ(CursorRings[1]->modelPoints, points) << "the arrays are kept";
    EXPECT_EQ(CursorRings[0]->x, 5000);
    EXPECT_EQ(CursorRings[0]->y, 6000);
    EXPECT_EQ(CursorRings[0]->z, 0);
  }
  GameOptions[12] = 0;
  PitchType = 0;
}

// ---- Object files that lack what the set-up writes into

std::string LittleBytes(int32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i)
    bytes += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 255);
  return bytes;
}

// A ".kro" file of points and flat triangles on the first three points.
std::string KroFile(int points, int faces) {
  std::string bytes(40, '\0');
  bytes[28] = static_cast<char>(faces);
  bytes[29] = static_cast<char>(points);
  for (int i = 0; i < points; ++i)
    bytes += LittleBytes(10 * i, 4) + LittleBytes(i * i, 4) + LittleBytes(100 - i, 4);
  for (int k = 0; k < faces; ++k) {
    std::string face(36, '\0');
    face[24] = 50;                             // colour
    face[29] = 0, face[30] = 1, face[31] = 2;  // type 0 on points 0, 1, 2
    bytes += face;
  }
  return bytes;
}

class ShortModelsTest : public MatchSetupTest {
  void Prepare() override {
    folder_.Write("objects/plyhr.kro", KroFile(10, 5));
    folder_.Write("objects/ball.kro", KroFile(3, 0));
  }
};

TEST_F(ShortModelsTest, WritesPastAModelAreLeftOutAndLogged) {
  const std::vector<std::string> lines = LogLines();
  auto logged = [&lines](const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("plyhr.kro has no point 12"));
  EXPECT_TRUE(logged("plyhr.kro has no point 13"));
  EXPECT_TRUE(logged("plyhr.kro has no face 8"));
  EXPECT_TRUE(logged("plyhr.kro has no face 19"));
  EXPECT_TRUE(logged("ball.kro has no face 0"));
  EXPECT_FALSE(logged("plyfr.kro")) << "whole models lose nothing";
  EXPECT_EQ(ObjectLibrary[2].pointCount, 10);
  EXPECT_EQ(ObjectLibrary[2].modelPoints[9].x, 90) << "its own points unchanged";
  EXPECT_EQ(PersonCount, 27);
  EXPECT_EQ(SceneObjectCount, 89);
  BallPosition = {0x108000, 0x20000, 0};  // in goal 0
  SyncSceneObjects();
  EXPECT_EQ(BallPerson->object->modelPoints[0].z, 1050);
}

}  // namespace
