// The replay ring on the set-up match: recording, the ring's wrap, rewinding
// and replaying (everyone back where the replay found them), the jump kept
// modulo 256 units, the empty ring after the change of ends, a save in the
// middle of a replay, and replay files saved, loaded, played and refused.
#include <algorithm>
#include <cstring>
#include <filesystem>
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
#include "platform/files.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_engine.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;

struct Place {
  int32_t x, y, z;
  bool operator==(const Place&) const = default;
};
using Scene = std::vector<Place>;

Scene Positions() {
  Scene s;
  for (int32_t k = 0; k < OnPitchPersons; ++k) {
    const TPerson* p = RingPerson(k);
    s.push_back({p->x, p->y, p->z});
  }
  return s;
}

// The places in world units: what a replay file keeps of them.
Scene WorldPositions() {
  Scene s = Positions();
  for (Place& p : s) p = {p.x >> 6, p.y >> 6, p.z >> 6};
  return s;
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const void* data, size_t size) {
  std::ofstream file(path, std::ios::binary);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

class ReplayRingTest : public testing_support::MatchEngineTest {
 protected:
  void SetUp() override {
    MatchEngineTest::SetUp();
    for (int32_t k = 0; k < OnPitchPersons; ++k) ASSERT_NE(RingPerson(k), nullptr);
    ReplayOn = PlotBall = SlowMotion = 0;
    CurrentPreset = 0;
    Score[0] = 2;
    Score[1] = 1;
    PitchType = 3;
    ResetRing();
  }

  // As a match starts it: the running positions taken, one frame recorded
  // and thrown away.
  static void ResetRing() {
    ReplayIndex = ReplayCount = ReplayStart = 0;
    CaptureKeyFrame(ReplayKey);
    RecordReplayFrame();
    ReplayIndex = ReplayCount = ReplayStart = 0;
  }

  // One frame of play: every person takes a step of whole world units (so
  // the ring holds them exactly), the ball moves, the frame is recorded.
  void PlayFrame() {
    for (int32_t k = 0; k < OnPitchPersons; ++k) {
      TPerson* p = RingPerson(k);
      p->x += ((frame_ + k) % 7 - 3) * 64;
      p->y += ((3 * frame_ + k) % 5 - 2) * 64;
      if (k < 2 * PlayersPerSide) p->z = ((frame_ + k) % 4) * 64;
      p->direction = static_cast<TDirection>((frame_ + k) % 9);
    }
    BallPosition = {CentreSpotX + frame_ * 640, CentreSpotY - frame_ * 320, (frame_ % 10) * 64};
    RecordReplayFrame();
    history_.push_back(Positions());
    ++frame_;
  }
  void PlayFrames(int n) {
    for (int i = 0; i < n; ++i) PlayFrame();
  }

  // The scene as the replay shows frame n (0 the oldest): the ring rewound,
  // its frames applied up to n and the index left on it.
  static void ShowFrame(int32_t n) {
    RewindReplay();
    for (int32_t j = 0; j <= n; ++j) {
      ReplayIndex = (ReplayStart + j) % 500;
      ApplyReplayFrame();
    }
  }

  int frame_ = 0;
  std::vector<Scene> history_;
};

TEST_F(ReplayRingTest, SixHundredFramesKeepTheLastFiveHundred) {
  PlayFrames(600);
  EXPECT_EQ(ReplayCount, 500);
  EXPECT_EQ(ReplayStart, 100);
  EXPECT_EQ(ReplayIndex, 100);
  const Scene live = Positions();
  RewindReplay();
  EXPECT_EQ(ReplayStart, 100);
  EXPECT_EQ(ReplayIndex, 100);
  EXPECT_EQ(Positions(), history_[99]) << "the ring's oldest frame follows frame 99";
  // Played unseen (the replay left at once), the ring brings everyone back.
  ReplayOn = 0;
  PlayReplay();
  EXPECT_EQ(Positions(), live);
  EXPECT_EQ(ReplayIndex, 100);
  EXPECT_EQ(BallPosition.x, CentreSpotX + 599 * 640) << "the newest frame's ball";
}

TEST_F(ReplayRingTest, RecordsDirectionsRestPosesAndCrowdLevels) {
  TPerson* p = RingPerson(5);
  p->PoseIndex = -7;  // a held pose records the rest pose of its action
  MurmurLevel = -1234;
  CheerLevel = -70000;  // the low 16 bits
  PlayFrame();
  const TPersonTrack& t = ReplayImage.tracks[5];
  EXPECT_EQ(t.pose[0], AnimationTable[p->kind][p->action][AnimRest]);
  EXPECT_EQ(t.direction[0], p->direction);
  EXPECT_EQ(ReplayImage.murmur[0], -1234);
  EXPECT_EQ(ReplayImage.cheer[0], static_cast<int16_t>(-70000));
  EXPECT_EQ(ReplayImage.ballX[0], (CentreSpotX) >> 6);
  EXPECT_EQ(SoundTrackSlot(1), NoSoundEvent) << "the next slot starts silent";
}

TEST_F(ReplayRingTest, DrawnReplayLeavesEveryoneInPlace) {
  PlayFrames(40);
  const Scene live = Positions();
  for (int32_t preset : {0, 3}) {
    CurrentPreset = preset;
    RewindReplay();
    ReplayOn = 1;
    PlayReplay();
    EXPECT_EQ(Positions(), live) << "preset " << preset;
    EXPECT_EQ(ReplayIndex, 40);
    EXPECT_EQ(std::string(ReplayViewText), "view" + std::to_string(preset));
    EXPECT_EQ(FreeCamera, 0);
  }
}

TEST_F(ReplayRingTest, LookAtBallViewsAimBetweenBallMiddleAndPreset) {
  // The ball stands still for the whole replay.
  for (int i = 0; i < 120; ++i) {
    BallPosition = {0x60000, 0x240000, 0};
    RecordReplayFrame();
  }
  CurrentPreset = 3;  // looks at the ball from a corner spot
  ASSERT_TRUE(CameraPresets[3].lookAtBall);
  ViewTarget = {0, 0, 0};
  RewindReplay();
  ReplayOn = 1;
  PlayReplay();
  const int32_t x = (2 * 0x60000 + 0x108000) / 192;
  const int32_t y = (5 * 0x240000 + 64 * CameraPresets[3].y) / 384;
  EXPECT_NEAR(ViewTarget.x, x, 10) << "a third of the way toward the middle";
  EXPECT_NEAR(ViewTarget.y, y, 10) << "a sixth of the way toward the preset";
  EXPECT_EQ(ViewTarget.z, 266);
  // An unknown view is the first.
  CurrentPreset = 77;
  RewindReplay();
  PlayReplay();
  EXPECT_EQ(CurrentPreset, 0);
}

TEST_F(ReplayRingTest, AJumpIsKeptModulo256Units) {
  TPerson* p = RingPerson(7);
  const int32_t start = p->x;
  PlayFrames(3);
  p->x += 200 * 64;  // placed anew
  const int32_t placed = p->x;
  RecordReplayFrame();
  EXPECT_EQ(ReplayImage.tracks[7].dx[3], -56) << "200 is -56 as a byte";
  RewindReplay();
  EXPECT_EQ(p->x, start + 256 * 64) << "shown displaced by 256 units before the jump";
  ReplayOn = 0;
  PlayReplay();
  EXPECT_EQ(p->x, placed);
}

TEST_F(ReplayRingTest, AnEmptyRingMovesNobody) {
  PlayFrames(30);
  // The change of ends empties the ring where it stands.
  ReplayCount = 0;
  ReplayStart = ReplayIndex;
  const Scene live = Positions();
  RewindReplay();
  EXPECT_EQ(Positions(), live);
  EXPECT_EQ(ReplayIndex, 30);
  ReplayOn = 1;
  PlayReplay();
  EXPECT_EQ(Positions(), live);
}

TEST_F(ReplayRingTest, SaveDuringAReplayEqualsASaveOfTheLiveRing) {
  PlayFrames(50);
  const Scene live = Positions();
  ASSERT_TRUE(WriteReplayImage("live"));
  EXPECT_EQ(Positions(), live) << "a save moves nobody";
  const std::vector<uint8_t> expected = ReadAll(folder_.path() / "live.rpx");
  ASSERT_EQ(expected.size(), sizeof(TReplayImage));
  for (int32_t n : {0, 24, 49}) {
    ShowFrame(n);
    const Scene shown = Positions();
    EXPECT_EQ(shown, history_[n]);
    const std::string name = "at" + std::to_string(n);
    ASSERT_TRUE(WriteReplayImage(name));
    EXPECT_EQ(ReadAll(folder_.path() / (name + ".rpx")), expected) << "frame " << n;
    EXPECT_EQ(Positions(), shown) << "frame " << n;
    EXPECT_EQ(ReplayIndex, n);
    // The replay goes on to the end from there.
    for (int32_t j = n + 1; j < 50; ++j) {
      ReplayIndex = j;
      ApplyReplayFrame();
    }
    ReplayIndex = 50;
    EXPECT_EQ(Positions(), live);
  }
}

TEST_F(ReplayRingTest, ASavedReplayPlaysWithItsOwnTeamsScoreAndPlaces) {
  PlayFrames(60);
  const Scene live = WorldPositions();
  const std::string home = MatchTeams[0].Name, away = MatchTeams[1].Name;
  ASSERT_TRUE(SaveReplay("Cup Final"));
  EXPECT_TRUE(fs::exists(folder_.path() / "Replays" / "Cup Final.qvr"));
  EXPECT_FALSE(fs::exists(folder_.path() / "Cup Final.rpx"));
  // Another match since.
  Score[0] = Score[1] = 0;
  SetText(MatchTeams[0].Name, "Other");
  PitchType = 5;
  for (int32_t k = 0; k < OnPitchPersons; ++k) RingPerson(k)->x = 0x100000;
  ResetRing();
  ASSERT_TRUE(LoadReplay("Cup Final"));
  EXPECT_FALSE(fs::exists(folder_.path() / "temp.rpx"));
  EXPECT_EQ(Score[0], 2);
  EXPECT_EQ(Score[1], 1);
  EXPECT_EQ(std::string(MatchTeams[0].Name), home);
  EXPECT_EQ(std::string(MatchTeams[1].Name), away);
  EXPECT_EQ(PitchType, 3);
  EXPECT_EQ(ReplayCount, 60);
  EXPECT_EQ(ReplayIndex, 0);
  PlayReplayFile("Cup Final");
  EXPECT_EQ(WorldPositions(), live);
  EXPECT_EQ(ReplayOn, 0);
}

// Each damages one field of a good image.
struct Damage {
  const char* name;
  void (*apply)(TReplayImage&);
};
const Damage Damages[] = {
    {"start 500", [](TReplayImage& i) { i.ringStart = 500; }},
    {"start -1", [](TReplayImage& i) { i.ringStart = -1; }},
    {"count 501", [](TReplayImage& i) { i.frameCount = 501; }},
    {"count -128", [](TReplayImage& i) { i.frameCount = -128; }},
    {"pitch 0", [](TReplayImage& i) { i.pitchType = 0; }},
    {"pitch 6", [](TReplayImage& i) { i.pitchType = 6; }},
    {"pose 105", [](TReplayImage& i) { i.tracks[24].pose[499] = 105; }},
    {"direction 9", [](TReplayImage& i) { i.tracks[0].direction[10] = 9; }},
    {"sound 480", [](TReplayImage& i) { i.soundTrack[3] = 480; }},
};

TEST_F(ReplayRingTest, DamagedFilesAreRefusedAndTakeNothing) {
  PlayFrames(20);
  ASSERT_TRUE(WriteReplayImage("good"));
  const std::vector<uint8_t> good = ReadAll(folder_.path() / "good.rpx");
  ASSERT_EQ(good.size(), sizeof(TReplayImage));
  static TReplayImage image;
  std::memcpy(&image, good.data(), sizeof image);
  ASSERT_TRUE(ReplayImageValid(image));
  for (const Damage& d : Damages) {
    static TReplayImage bad;
    bad = image;
    d.apply(bad);
    WriteAll(folder_.path() / "bad.rpx", &bad, sizeof bad);
    ASSERT_TRUE(PackFile("bad.rpx", "Replays\\bad.qvr"));
    static TReplayImage before;
    before = ReplayImage;
    const Scene placed = Positions();
    EXPECT_FALSE(LoadReplay("bad")) << d.name;
    EXPECT_EQ(std::memcmp(&before, &ReplayImage, sizeof before), 0) << d.name;
    EXPECT_EQ(Positions(), placed) << d.name;
    EXPECT_EQ(ReplayCount, 20) << d.name;
    EXPECT_FALSE(fs::exists(folder_.path() / "temp.rpx")) << d.name;
  }
}

TEST_F(ReplayRingTest, ShortEmptyHugeAndMissingFilesAreSafe) {
  PlayFrames(20);
  ASSERT_TRUE(WriteReplayImage("good"));
  const std::vector<uint8_t> good = ReadAll(folder_.path() / "good.rpx");
  std::vector<uint8_t> huge(good);
  huge.resize(140000, 7);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 1600)},
      {"huge", huge},
  };
  for (const Case& c : cases) {
    WriteAll(folder_.path() / "raw.rpx", c.bytes.data(), c.bytes.size());
    PackFile("raw.rpx", "Replays\\odd.qvr");
    const bool loaded = LoadReplay("odd");
    // A short file fills only the start of the image; the rest keeps what
    // it held, which still has to pass.
    EXPECT_TRUE(ReplayImageValid(ReplayImage)) << c.name;
    EXPECT_EQ(std::memcmp(&ReplayImage.tracks, good.data() + offsetof(TReplayImage, tracks),
                          sizeof ReplayImage.tracks),
              0)
        << c.name << (loaded ? " loaded" : " refused");
    EXPECT_FALSE(fs::exists(folder_.path() / "temp.rpx")) << c.name;
  }
  // A stale scratch copy is never read for a replay that is not there.
  WriteAll(folder_.path() / "temp.rpx", good.data(), good.size());
  EXPECT_FALSE(LoadReplay("missing"));
  for (const char* name : {"", "../good", "..\\good", "a/b"}) EXPECT_FALSE(LoadReplay(name)) << name;
}

}  // namespace
