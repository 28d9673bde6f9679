// The match overlay on the back buffer, and the crowd's levels and loops,
// on the game as it stands after start-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/menu/menu.h"
#include "tests/support/match_game.h"

namespace {

// Checks of the overlay compare bytes, not stored pictures: the wanted text is drawn alone with
// DrawText, and the same rows are then taken from a full DrawMatchHud. A change of font therefore
// passes, while a change of wording, place or style fails. The literal coordinates assume the 640
// x 480 game started in SetUp.
class HudTest : public testing_support::MatchGameTest {
 protected:
  void SetUp() override {
    MatchGameTest::SetUp();
    StartGame(640, 480);
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    ReplayOn = 0;
    FrameCounter = 0;
  }
  // What the overlay draws from is global and outlives a test, so a leftover exercise ending or
  // own goal would show up in the next test's frame. ReplayOn and FrameCounter are put back in
  // SetUp instead.
  void TearDown() override {
    ExerciseState = ExerciseCounter = 0;
    ExerciseTimeOver = ExerciseResult = 0;
    OwnGoal = 0;
    MatchGameTest::TearDown();
  }

  // Rows top..bottom-1 of the back buffer.
  static std::vector<uint8_t> Rows(int32_t top, int32_t bottom) {
    // The rows are copied out because both pictures of a comparison are drawn into the same back
    // buffer. As HudRows and TextRows each clear first and return a copy, it does not matter which
    // of them EXPECT_EQ evaluates first.
    std::vector<uint8_t> rows;
    for (int32_t y = top; y < bottom; ++y)
      rows.insert(rows.end(), BackBuffer->Row(y), BackBuffer->Row(y) + ScreenWidth);
    return rows;
  }
  static std::vector<uint8_t> HudRows(int32_t top, int32_t bottom) {
    ClearScreen(0);
    DrawMatchHud();
    return Rows(top, bottom);
  }
  // The same rows with only the given text drawn.
  static std::vector<uint8_t> TextRows(int32_t top, int32_t bottom, int32_t x, int32_t y,
                                       const std::string& text, uint8_t style) {
    ClearScreen(0);
    DrawText(x, y, text, style);
    return Rows(top, bottom);
  }
  // Counts the pixels that differ from the clear colour 0 in a rectangle whose right and bottom
  // edges are excluded. It reads whatever was drawn last, so the caller must have drawn the frame
  // already.
  static int32_t Inked(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) n += BackBuffer->Row(y)[x] != 0;
    return n;
  }
  // The band of the messages centred on the screen.
  static constexpr int32_t MessageTop = 236, MessageBottom = 262;
  static std::vector<uint8_t> Message(const std::string& text) {
    return TextRows(MessageTop, MessageBottom, 320, 240, text, AlignCentre);
  }
  static std::vector<uint8_t> Nothing() { return Message(""); }
};

TEST_F(HudTest, GoalMessagesNameTheScorer) {
  std::strcpy(MatchTeams[0].Players[7].Name, "Abcdefghijklmnopqrs");
  std::strcpy(MatchTeams[1].Players[7].Name, "Zed Owngoaler Smith");
  MatchSubState = 2;
  RestartSide = 0;
  RestartTaker = 7;
  EXPECT_EQ(HudRows(MessageTop, MessageBottom), Message("Abcdefghijklmnop scores !"))
      << "the first 16 characters of the name";
  // RestartSide stays 0 and the index stays 7, so the name must now come from side 1. Its 19
  // characters also show that the 16-character cut does not apply to own goals.
  OwnGoal = 1;
  EXPECT_EQ(HudRows(MessageTop, MessageBottom), Message("Zed Owngoaler Smith own goal !"))
      << "the other side's player, named whole";
  // A name that fills its field without a zero byte ends at the field.
  std::memset(MatchTeams[1].Players[7].Name, 'Q', sizeof MatchTeams[1].Players[7].Name);
  // The 21 is the length of the name field written out, so it has to change along with the field.
  EXPECT_EQ(HudRows(MessageTop, MessageBottom), Message(std::string(21, 'Q') + " own goal !"));
  RestartTaker = 200;  // a replay file may hold any byte
  EXPECT_EQ(HudRows(MessageTop, MessageBottom), Message(" own goal !"));
  // The scorer and the own goal flag are still set here, which shows that the sub-state alone
  // takes the message away.
  MatchSubState = 1;
  EXPECT_EQ(HudRows(MessageTop, MessageBottom), Nothing());
}

TEST_F(HudTest, ExerciseEndingsWaitForTheResult) {
  MatchMode = ExerciseMode;
  struct Case {
    const char* what;
    int32_t state, counter;
    uint8_t timeOver, result;
    TTargetPoint shot;
    std::string message;
  };
  // Each bad point leaves the area in one direction only: at 1024 to the unit, wide is 528 units
  // to the side at the same depth, and far is 144 units deeper on the same x.
  const TTargetPoint inside = {0x108000, 0x78000}, wide = {0x108000 + 0x84000, 0x78000},
                     far = {0x108000, 0x9C000};
  // A failed shot is announced from counter 2, while running out of time shows at counter 0. The
  // waiting case uses the wide shot on purpose: if the counter were ignored, a failure text would
  // appear.
  for (const Case& c : {
           Case{"in play", 1, 5, 0, 0, inside, ""},
           Case{"the frame before the result", 2, 1, 0, 0, wide, ""},
           Case{"completed", 2, 2, 0, 1, inside, "Exercise complete : 1.50s"},
           Case{"out of time at once", 2, 0, 1, 0, inside, "Failed Exercise - out of time"},
           Case{"shot from wide", 2, 2, 0, 0, wide, "Failed Exercise - shot was outside the penalty area"},
           Case{"shot from too far", 2, 2, 0, 0, far, "Failed Exercise - shot was outside the penalty area"},
           Case{"shot from inside", 2, 2, 0, 0, inside, "Failed Exercise"},
       }) {
    ExerciseState = c.state;
    ExerciseCounter = c.counter;
    ExerciseTimeOver = c.timeOver;
    ExerciseResult = c.result;
    // The time counts sixtieths of a second: 90 / 60 gives the 1.50s expected above.
    ExerciseTime = 90;
    ShotPoint = c.shot;
    EXPECT_EQ(HudRows(MessageTop, MessageBottom), Message(c.message)) << c.what;
  }
}

TEST_F(HudTest, ShootoutMarksStandUnderTheScoreBar) {
  MatchState = state::Shootout;
  std::strcpy(ShootoutMarks[0], "x-x");
  std::strcpy(ShootoutMarks[1], "xx");
  std::vector<uint8_t> expected;
  ClearScreen(0);
  DrawText(ScreenWidth - ScoreBarWidth, 20, "x-x", 16);
  DrawText(ScreenWidth - 42, 20, "xx", 17);
  // The band starts below the score bar, which HudRows draws and this expected picture lacks.
  expected = Rows(21, 40);
  EXPECT_EQ(HudRows(21, 40), expected);
  // The overlay is still in the buffer from the comparison above. Ink in the band rules out two
  // blank pictures having matched.
  EXPECT_GT(Inked(0, 21, 640, 40), 0);
}

TEST_F(HudTest, NamesClockAndTheBlinkingReplayPicture) {
  std::strcpy(MatchTeams[0].Players[ActiveIndex[0]].Name, "Left Back");
  std::strcpy(MatchTeams[1].Players[ActiveIndex[1]].Name, "Right Wing");
  ClearScreen(0);
  DrawText(3, 462, "Left Back", AlignLeft);
  DrawText(637, 462, "Right Wing", AlignRight);
  const std::vector<uint8_t> names = Rows(460, 480);
  EXPECT_EQ(HudRows(460, 480), names);

  std::strcpy(ClockText, "12:34");
  const std::vector<uint8_t> clock = TextRows(3, 20, 602, 3, "12:34", 8);
  ClearScreen(0);
  DrawMatchHud();
  std::vector<uint8_t> hudClock;
  for (int32_t y = 3; y < 20; ++y) {
    std::vector<uint8_t> row(BackBuffer->Row(y), BackBuffer->Row(y) + 640);
    // Blanking columns 0 to 599 loses nothing of the clock, whose text starts at 602.
    std::fill(row.begin(), row.begin() + 600, 0);  // the score bar's part of the rows
    hudClock.insert(hudClock.end(), row.begin(), row.end());
  }
  EXPECT_EQ(hudClock, clock);

  ReplayOn = 1;
  std::strcpy(ReplayViewText, "view3");
  // Bit 32 of the frame counter switches the picture: off for 0 to 31, on for 32 to 63, off again
  // at 64, on at 96. Without the clear in each pass, the picture from frame 63 would still be
  // there at 64.
  for (int32_t frame : {0, 31, 32, 63, 64, 96}) {
    FrameCounter = frame;
    ClearScreen(0);
    DrawMatchHud();
    EXPECT_EQ(Inked(592, 32, 624, 64) > 0, (frame & 32) != 0) << frame;
    EXPECT_GT(Inked(602, 3, 640, 20), 0) << frame << ": the view text on every frame";
  }
}

TEST_F(HudTest, AWideScoreBarIsCutRatherThanLost) {
  LayoutScoreBar();
  // With a width of 42 or less the rectangle measured below would be empty and its count 0.
  ASSERT_GT(ScoreBarWidth, 42);
  ClearScreen(0);
  DrawMatchHud();
  EXPECT_GT(Inked(640 - ScoreBarWidth, 4, 640 - 42, 20), 0);
  // A 400 wide bar starts at 640 - 400 = 240, so its first 256 columns end at 495. The blank check
  // stops at 600, short of the clock.
  ScoreBarWidth = 400;
  ClearScreen(0);
  DrawMatchHud();
  EXPECT_GT(Inked(240, 4, 240 + 256, 20), 0) << "the first 256 columns of the strip";
  EXPECT_EQ(Inked(240 + 256, 4, 600, 20), 0);
}

// ---- The crowd

class CrowdTest : public HudTest {
 protected:
  // UpdateCrowdSound moves both levels on from their last values, so the starting level is part of
  // every expected number.
  void SetUp() override {
    HudTest::SetUp();
    MurmurLevel = CheerLevel = 0;
  }
  void TearDown() override {
    MurmurLevel = CheerLevel = 0;
    RestartParam = 0;
    StateTicks = 0;
    HudTest::TearDown();
  }
  // Sets the state, ball and distances that the crowd tests vary, but leaves the two levels to the
  // caller. Ball distances are written for the active player of each side only.
  static void Place(uint8_t st, uint8_t sub, int32_t ticks, int32_t param, int32_t ballY,
                    uint8_t restartSide, int32_t d0, int32_t d1, int32_t g0, int32_t g1) {
    MatchState = st;
    MatchSubState = sub;
    StateTicks = ticks;
    RestartParam = param;
    BallPosition = {CentreSpotX, ballY, 0};
    RestartSide = restartSide;
    BallDistances[0][ActiveIndex[0]] = d0;
    BallDistances[1][ActiveIndex[1]] = d1;
    GoalDistance[0] = g0;
    GoalDistance[1] = g1;
  }
};

TEST_F(CrowdTest, LevelsFromAResetFollowTheState) {
  struct Case {
    const char* what;
    uint8_t st, sub;
    int32_t ticks, param, ballY;
    uint8_t side;
    int32_t d0, d1, g0, g1;
    int32_t levels[3][2];  // murmur, cheer after each frame
  };
  // The numbers fit steps toward a target with the division truncated. In the first row the murmur
  // goes a tenth of the way to -2000: -200, then 1800 / 10 more to -380, then 1620 / 10 to -542.
  // The cheer goes a hundredth of the way to about -2300: -23, then 2277 / 100 = 22 to -45, then
  // 22 again to -67. Some rows differ in one input: the free kicks in param, the penalties in
  // ticks.
  const Case cases[] = {
      {"open play at the centre", 0, 1, 0, 0, 0x188000, 0, 100, 100, 200000, 200000, {{-200, -23}, {-380, -45}, {-542, -67}}},
      {"open play near goal 1", 0, 1, 0, 0, 0x2A0000, 0, 100, 100, 200000, 20000, {{-2, -9}, {-4, -18}, {-6, -27}}},
      {"damped: side 0 defends its half", 0, 1, 0, 0, 0x90000, 0, 100, 900, 30000, 200000, {{-115, -25}, {-218, -50}, {-311, -74}}},
      {"goal celebration", 0, 2, 10, 0, 0x2E0000, 0, 0, 0, 200000, 200000, {{170, 0}, {272, 0}, {333, 0}}},
      {"direct free kick", 3, 1, 0, 1, 0x188000, 0, 0, 0, 200000, 200000, {{-200, -10}, {-380, -20}, {-542, -30}}},
      {"indirect free kick", 3, 1, 0, 0, 0x188000, 0, 0, 0, 200000, 200000, {{-200, -23}, {-380, -45}, {-542, -67}}},
      {"penalty run-up", 4, 1, 100, 0, 0x78000, 0, 0, 0, 200000, 200000, {{-1500, -20}, {-1500, -39}, {-1500, -58}}},
      {"penalty taken", 4, 1, 6000, 0, 0x78000, 0, 0, 0, 200000, 200000, {{-6, 0}, {-10, 0}, {-12, 0}}},
      {"shoot-out taken", 12, 1, 6000, 0, 0x78000, 0, 0, 0, 200000, 200000, {{-6, 0}, {-10, 0}, {-12, 0}}},
      {"half time", 8, 0, 0, 0, 0x188000, 0, 0, 0, 200000, 200000, {{-200, -15}, {-380, -29}, {-542, -43}}},
      {"kick-off", 5, 0, 0, 0, 0x188000, 0, 0, 0, 200000, 200000, {{-200, -7}, {-380, -14}, {-542, -21}}},
      {"corner", 6, 1, 0, 0, 0x2E0000, 0, 0, 0, 200000, 1000, {{0, -7}, {0, -14}, {0, -21}}},
  };
  for (const Case& c : cases) {
    MurmurLevel = CheerLevel = 0;
    Place(c.st, c.sub, c.ticks, c.param, c.ballY, c.side, c.d0, c.d1, c.g0, c.g1);
    for (int i = 0; i < 3; ++i) {
      UpdateCrowdSound();
      EXPECT_EQ(MurmurLevel, c.levels[i][0]) << c.what << " frame " << i;
      EXPECT_EQ(CheerLevel, c.levels[i][1]) << c.what << " frame " << i;
    }
  }
  // The cheer rises a quarter of the way, and falls a hundredth.
  CheerLevel = -4000;
  Place(0, 2, 0, 0, 0x2E0000, 0, 0, 0, 0, 0);
  UpdateCrowdSound();
  EXPECT_EQ(CheerLevel, -3000);
}

TEST_F(CrowdTest, CheerLoopsStartAndStopAtTheirThreshold) {
  ASSERT_TRUE(SoundEnabled);
  CrowdVolume = EffectsVolume = 100;
  // Read before the first update, since the loops' start flips the sign of these pans.
  const int32_t pan9 = GetSoundPan(9), pan10 = GetSoundPan(10);
  const auto looping = [](int32_t s) { return (GetSoundStatus(s) & SoundStatusLooping) != 0; };
  // From -3800 the celebration's 0 lifts the cheer to -2850: both loops
  // start, their pans mirrored.
  CheerLevel = -3800;
  Place(0, 2, 0, 0, 0x2E0000, 0, 0, 0, 0, 0);
  UpdateCrowdSound();
  EXPECT_EQ(CheerLevel, -2850);
  EXPECT_TRUE(looping(9));
  EXPECT_TRUE(looping(10));
  EXPECT_EQ(GetSoundPan(9), -pan9);
  EXPECT_EQ(GetSoundPan(10), -pan10);
  UpdateCrowdSound();
  EXPECT_EQ(GetSoundPan(9), -pan9) << "mirrored only on the way up";
  // From exactly -3700 a fall to -3703 stops them.
  CheerLevel = -3700;
  // The goal distances are far larger than the table's 200000, whose open play row heads for about
  // -2300 and would lift the cheer from here. The fall of 3 is a hundredth of the 300 left to
  // -4000.
  Place(0, 1, 0, 0, 0x188000, 0, 0, 0, 1000000, 1000000);
  UpdateCrowdSound();
  EXPECT_EQ(CheerLevel, -3703);
  EXPECT_FALSE(looping(9));
  EXPECT_FALSE(looping(10));
}

TEST_F(CrowdTest, SilentCrowdStillEvolves) {
  ASSERT_TRUE(SoundEnabled);
  CrowdVolume = 0;
  EffectsVolume = 0;
  SetSoundVolume(7, -1234);
  SetSoundVolume(9, -1234);
  SetSoundVolume(11, -1234);
  // Read back rather than compared with -1234, so the checks hold whatever value the sound layer
  // keeps.
  const int32_t v7 = GetSoundVolume(7), v9 = GetSoundVolume(9), v11 = GetSoundVolume(11);
  CheerLevel = -3800;
  Place(0, 2, 0, 0, 0x2E0000, 0, 0, 0, 0, 0);
  UpdateCrowdSound();
  EXPECT_EQ(CheerLevel, -2850);
  EXPECT_NE(MurmurLevel, 0);
  EXPECT_EQ(GetSoundVolume(7), v7);
  EXPECT_EQ(GetSoundVolume(9), v9);
  EXPECT_EQ(GetSoundVolume(11), v11) << "the goal's reaction fades only with effects on";
  // The same rise to -2850 starts this loop in the test above, where the volumes are 100.
  EXPECT_EQ(GetSoundStatus(9) & SoundStatusLooping, 0u);
}

}  // namespace
