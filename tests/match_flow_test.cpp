// Whole matches on the real set-up of the generated game folder: the
// options brought into the match globals, the period blocks a tie needs
// (scripted, one score per block), the fixture and the records the match
// leaves behind, a real short match between two sides nobody steers, and
// results of fixtures nobody plays.
#include <cmath>
#include <cstring>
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

constexpr uint8_t Keys1 = control::Keys1, Cpu = control::Computer;

// What one scripted period block saw when it began, and the score it ends
// with.
struct PeriodSeen {
  uint8_t extraTime, goldenGoal, shootout, matchMode;
  std::string clockEnd;
  TTeamRecord teams[2];
  int32_t pitchBounce, pitchRoll, clockStep, matchFrames, keeperBonus, windStrength;
  TTargetPoint wind;
  TSideControl controls[2];
  int32_t preset;
};

struct Script {
  std::vector<std::pair<uint8_t, uint8_t>> scores;  // the match score at each block's end
  std::vector<bool> results;
  std::vector<PeriodSeen> seen;
  void (*during)() = nullptr;  // what happens on the pitch in the first block
};
Script TheScript;

bool ScriptedPeriod() {
  const size_t n = TheScript.seen.size();
  PeriodSeen s{ExtraTime, GoldenGoal, ShootoutMode, MatchMode, ClockEndText, {}, PitchBounce,
               PitchRoll, ClockStep, MatchFrames, KeeperBonus, WindStrength, Wind, {}, CurrentPreset};
  s.teams[0] = MatchTeams[0];
  s.teams[1] = MatchTeams[1];
  s.controls[0] = SideControls[0];
  s.controls[1] = SideControls[1];
  TheScript.seen.push_back(s);
  if (n == 0 && TheScript.during != nullptr) TheScript.during();
  if (n < TheScript.scores.size()) {
    Score[0] = TheScript.scores[n].first;
    Score[1] = TheScript.scores[n].second;
  }
  return n < TheScript.results.size() ? TheScript.results[n] : true;
}

// The game after start-up: data loaded, match engine and exercises set up.
class MatchFlowTest : public testing_support::MatchEngineTest {
 protected:
  void SetUp() override {
    MatchEngineTest::SetUp();
    InitExercises();
    ASSERT_GE(TeamCount, 2);
    TheScript = Script{};
    PlayPeriod = ScriptedPeriod;
    CupState.awayGoals = 0;
    GameOptions[option::ExtraTime] = 1;
    CameraView = 0;
    // The messages between the period blocks poll the clock a great many
    // times before they time out.
    platform::headless::SetReadCost(1000);
  }
  void TearDown() override {
    PlayPeriod = MatchLoop;
    MatchEngineTest::TearDown();
  }

  // A person's side sees its team sheet before kick-off (control types wrap
  // at five); each sheet is closed with Return, pressed and let go, so no
  // key is left held for the menus and the match after it.
  static void AnswerTeamSheets(uint8_t c0, uint8_t c1) {
    namespace headless = platform::headless;
    constexpr int64_t second = 3579545;
    for (uint8_t c : {c0, c1}) {
      if (c % 5 == Cpu) continue;
      headless::PostKeyAfterNote("screen TEAM SHEET", platform::vk::Return, true, second / 20);
      headless::PostKeyAfterNote("", platform::vk::Return, false, second / 5);
    }
  }

  // A match of teams 0 and 1 with the default options.
  bool Play(TFixture& f, uint8_t kind, uint8_t c0 = Cpu, uint8_t c1 = Cpu, uint8_t pitch = 3,
            uint8_t wind = 1, uint8_t referee = 16, uint8_t skill = 1, uint8_t half = 1) {
    AnswerTeamSheets(c0, c1);
    return PlayMatch(0, 1, &f, kind, c0, c1, pitch, wind, referee, skill, half);
  }
};

// ---- The period blocks a tie needs

TEST_F(MatchFlowTest, PeriodBlocksDecideTheTieAndTheFixtureAddsEveryGoal) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint8_t firstHome, firstAway;  // the fixture before (a second leg's first leg)
    uint8_t awayRule, extraOption;
    std::vector<std::pair<uint8_t, uint8_t>> scores;
    std::vector<bool> results;
    // Expected.
    bool played;
    size_t blocks;
    uint8_t goldenInExtra;
    uint8_t home, away, decider;
  };
  const Case cases[] = {
      {"league draw", 0, 7, 7, 0, 1, {{1, 1}}, {true}, true, 1, 0, 1, 1, 9},
      {"cup win", 1, 0, 0, 0, 1, {{2, 1}}, {true}, true, 1, 0, 2, 1, 9},
      {"single game to penalties", 2, 0, 0, 0, 1, {{1, 1}, {1, 1}, {5, 4}}, {true, true, true},
       true, 3, 0, 6, 5, 9},
      {"golden goal in extra time", 1, 0, 0, 0, 2, {{0, 0}, {1, 0}}, {true, true}, true, 2, 1, 1,
       0, 9},
      {"extra time decides", 1, 0, 0, 0, 1, {{2, 2}, {2, 3}}, {true, true}, true, 2, 0, 2, 3, 9},
      {"second leg, away goals equal", 3, 1, 0, 1, 1, {{0, 1}, {0, 1}, {4, 3}},
       {true, true, true}, true, 3, 0, 5, 4, 9},
      {"second leg, home side through on away goals", 3, 2, 3, 1, 1, {{2, 1}}, {true}, true, 1,
       0, 4, 4, 0},
      {"second leg, away side through on away goals", 3, 0, 1, 1, 1, {{2, 1}}, {true}, true, 1,
       0, 2, 2, 1},
      {"second leg, no away-goals rule", 3, 0, 1, 0, 1, {{2, 1}, {3, 1}}, {true, true}, true, 2,
       0, 3, 2, 9},
      {"second leg won outright", 3, 1, 1, 1, 1, {{1, 0}}, {true}, true, 1, 0, 2, 1, 9},
      // The fixture's bytes cannot hold 1 + 255: both sides give up the
      // same, and the side that won the shoot-out still has more.
      {"long shoot-out keeps its winner", 2, 0, 0, 0, 1, {{1, 1}, {1, 1}, {255, 254}},
       {true, true, true}, true, 3, 0, 255, 254, 9},
      {"abandoned still counts", 2, 0, 0, 0, 1, {{1, 1}}, {false}, false, 1, 0, 1, 1, 9},
      {"abandoned in extra time", 1, 0, 0, 0, 1, {{1, 1}, {2, 1}}, {true, false}, false, 2, 0, 2,
       1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheScript = Script{};
    TheScript.scores = c.scores;
    TheScript.results = c.results;
    CupState.awayGoals = c.awayRule;
    GameOptions[option::ExtraTime] = c.extraOption;
    TFixture f{9, 0, 1, c.firstHome, c.firstAway};
    EXPECT_EQ(Play(f, c.kind), c.played);
    ASSERT_EQ(TheScript.seen.size(), c.blocks);
    EXPECT_EQ(TheScript.seen[0].extraTime, 0);
    EXPECT_EQ(TheScript.seen[0].shootout, 0);
    EXPECT_EQ(TheScript.seen[0].matchMode, c.kind == 2 ? 1 : c.kind) << "a single game is a cup tie";
    if (c.blocks >= 2) {
      EXPECT_EQ(TheScript.seen[1].extraTime, 1);
      EXPECT_EQ(TheScript.seen[1].goldenGoal, c.goldenInExtra);
      EXPECT_EQ(TheScript.seen[1].clockEnd, "15:00");
      EXPECT_EQ(TheScript.seen[1].shootout, 0);
      // A second leg's extra time is still a second leg: its golden goal
      // counts on aggregate.
      EXPECT_EQ(TheScript.seen[1].matchMode, TheScript.seen[0].matchMode);
    }
    if (c.blocks >= 3) { EXPECT_EQ(TheScript.seen[2].shootout, 1); }
    EXPECT_EQ(f.homeGoals, c.home);
    EXPECT_EQ(f.awayGoals, c.away);
    EXPECT_EQ(f.decider, c.decider);
    EXPECT_EQ(MatchMode, 2);
    EXPECT_EQ(CurrentFixture, &f);
  }
}

// ---- The options into the match

TEST_F(MatchFlowTest, HalfLengthSetsClockStepFramesAndKeeperBonus) {
  struct Case {
    uint8_t half;
    int32_t step, frames, bonus;
    uint8_t golden;
    const char* end;
  };
  for (const Case& c : {Case{1, 90, 7200, 2, 0, "45:00"}, Case{2, 45, 14400, 4, 0, "45:00"},
                        Case{3, 22, 28800, 8, 0, "45:00"}, Case{4, 11, 57600, 16, 0, "45:00"},
                        Case{5, 5, 36000, 10, 1, nullptr}, Case{0, 90, 7200, 2, 0, "45:00"},
                        Case{6, 90, 7200, 2, 0, "45:00"}, Case{255, 90, 7200, 2, 0, "45:00"}}) {
    SCOPED_TRACE(static_cast<int>(c.half));
    TheScript = Script{};
    TFixture f{};
    Play(f, 0, Cpu, Cpu, 3, 1, 16, 1, c.half);
    ASSERT_EQ(TheScript.seen.size(), 1u);
    const PeriodSeen& s = TheScript.seen[0];
    EXPECT_EQ(s.clockStep, c.step);
    EXPECT_EQ(s.matchFrames, c.frames);
    EXPECT_EQ(s.keeperBonus, c.bonus);
    EXPECT_EQ(s.goldenGoal, c.golden);
    if (c.end != nullptr) { EXPECT_EQ(s.clockEnd, c.end); }
  }
}

TEST_F(MatchFlowTest, PitchTypeGivesBounceAndRollAndUnknownTypesPlayNormal) {
  struct Case {
    uint8_t option;
    int32_t type, bounce, roll;
  };
  for (const Case& c : {Case{1, 1, 320, 1003}, Case{2, 2, 384, 1006}, Case{3, 3, 512, 1004},
                        Case{4, 4, 640, 1005}, Case{5, 5, 640, 1003}, Case{0, 3, 512, 1004},
                        Case{7, 3, 512, 1004}}) {
    SCOPED_TRACE(static_cast<int>(c.option));
    TheScript = Script{};
    TFixture f{};
    Play(f, 0, Cpu, Cpu, c.option);
    EXPECT_EQ(PitchType, c.type);
    EXPECT_EQ(TheScript.seen[0].pitchBounce, c.bounce);
    EXPECT_EQ(TheScript.seen[0].pitchRoll, c.roll);
  }
  // "Random" takes the frame counter.
  for (int32_t frame : {0, 4, 7, 2147483647}) {
    FrameCounter = frame;
    TFixture f{};
    Play(f, 0, Cpu, Cpu, 6);
    EXPECT_EQ(PitchType, static_cast<int32_t>(static_cast<uint32_t>(frame) % 5) + 1) << frame;
  }
}

TEST_F(MatchFlowTest, WindIsDrawnOutsideItsCircle) {
  for (int run = 0; run < 20; ++run) {
    TheScript = Script{};
    TFixture f{};
    Play(f, 0, Cpu, Cpu, 3, 1);
    EXPECT_EQ(TheScript.seen[0].wind.x, 0);
    EXPECT_EQ(TheScript.seen[0].wind.y, 0);
    EXPECT_EQ(TheScript.seen[0].windStrength, 0);
  }
  for (uint8_t option : {2, 3, 4, 9}) {
    const int32_t limit = option == 2 ? 10 : option == 3 ? 20 : option == 4 ? 23 : 0;
    for (int run = 0; run < 30; ++run) {
      TheScript = Script{};
      TFixture f{};
      Play(f, 0, Cpu, Cpu, 3, option);
      const TTargetPoint w = TheScript.seen[0].wind;
      const int32_t sq = w.x * w.x + w.y * w.y;
      EXPECT_LE(std::abs(w.x), limit);
      EXPECT_LE(std::abs(w.y), limit);
      if (option == 2) { EXPECT_GE(sq, 100); }
      if (option == 3) { EXPECT_GE(sq, 400); }
      if (option == 4) { EXPECT_GE(sq, 16); }
      if (option == 9) { EXPECT_EQ(sq, 0) << "an unknown wind is none"; }
      const auto strength = static_cast<int32_t>(std::nearbyint(std::sqrt(static_cast<float>(sq)) * 5.0f));
      EXPECT_EQ(TheScript.seen[0].windStrength, strength);
    }
  }
}

TEST_F(MatchFlowTest, SkillRefereeAndCameraOptionsOutOfRangeTakeTheirDefaults) {
  struct Case {
    uint8_t skill;
    int32_t possession, reaction, marking, dribble, turn, rating;
  };
  for (const Case& c : {Case{1, 20, 19, 220, 931, 42, 87}, Case{2, 40, 11, 205, 923, 38, 94},
                        Case{3, 60, 5, 190, 915, 34, 101}, Case{4, 80, 1, 175, 907, 30, 105},
                        Case{0, 20, 19, 220, 931, 42, 87}, Case{5, 20, 19, 220, 931, 42, 87}}) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    TheScript = Script{};
    TFixture f{};
    Play(f, 0, Cpu, Keys1, 3, 1, 16, c.skill);
    for (const TSideControl& sc : TheScript.seen[0].controls) {
      EXPECT_EQ(sc.PossessionPercent, c.possession);
      EXPECT_EQ(sc.ReactionDelay, c.reaction);
      EXPECT_EQ(sc.MarkingWeight, c.marking);
      EXPECT_EQ(sc.DribbleBase, c.dribble);
      EXPECT_EQ(sc.TurnInterval, c.turn);
      EXPECT_EQ(sc.RatingPercent, c.rating);
    }
    // The computer side plays at its skill's rating, the person's side at 100.
    EXPECT_EQ(TheScript.seen[0].teams[0].RatingFactor, c.rating);
    EXPECT_EQ(TheScript.seen[0].teams[1].RatingFactor, 100);
    EXPECT_EQ(Teams[0].RatingFactor, c.rating) << "written back";
  }
  // Control types wrap at five.
  TheScript = Script{};
  TFixture f{};
  Play(f, 0, 9, 5);
  EXPECT_EQ(TheScript.seen[0].controls[0].ControlType, 4);
  EXPECT_EQ(TheScript.seen[0].controls[1].ControlType, 0);

  // A named referee, his strictness; one past the sixteen is drawn.
  RefereeTeam.Players[5].Speed = 30;
  RefereeTeam.Players[5].Control = 90;
  Play(f, 0, Cpu, Cpu, 3, 1, 5);
  EXPECT_EQ(MatchReferee.Keeping, 115) << "(100 - 30) / 2 + 90 = 125, held at 115";
  RefereeTeam.Players[5].Control = 40;
  Play(f, 0, Cpu, Cpu, 3, 1, 5);
  EXPECT_EQ(MatchReferee.Keeping, 75);
  for (uint8_t referee : {17, 255}) {
    const uint32_t seed = RandomSeed;
    const int32_t drawn = Random(16);
    RandomSeed = seed;
    Play(f, 0, Cpu, Cpu, 3, 1, referee);
    EXPECT_EQ(std::string(MatchReferee.Name), std::string(RefereeTeam.Players[drawn].Name));
  }

  // A camera view no preset has plays as the follow view and is kept so.
  for (int32_t view : {3, -1, 10, 1000}) {
    TheScript = Script{};
    CameraView = view;
    Play(f, 0);
    const int32_t expected = view >= 0 && view < 10 ? view : 0;
    EXPECT_EQ(TheScript.seen[0].preset, expected) << view;
    EXPECT_EQ(CameraView, expected) << view;
  }
}

// ---- The records before and after

TEST_F(MatchFlowTest, RecordsAreCopiedBackWithCardsCarriedIntoSuspensions) {
  struct Case {
    uint8_t suspension, cards, after;
  };
  const Case table[] = {{0, 2, 2}, {3, 1, 2}, {2, 0, 0}, {1, 0, 1}, {0, 1, 1}, {2, 2, 2}, {4, 0, 2}};
  for (const Case& c : table)
    EXPECT_EQ(SuspensionAfterMatch(c.suspension, c.cards), c.after)
        << static_cast<int>(c.suspension) << ", " << static_cast<int>(c.cards);

  // In a league match the cards of the day reach the teamset.
  for (int i = 0; i < 7; ++i) {
    Teams[0].Players[i + 1].Suspension = table[i].suspension;
    Teams[1].Players[i + 1].Suspension = table[i].suspension;
  }
  // No bench player is fit, so the team sheets leave the suspended
  // starters where they are.
  for (int j = 11; j < 16; ++j) Teams[0].Players[j].Suspension = Teams[1].Players[j].Suspension = 2;
  Teams[0].Players[3].Speed = 1;  // a speed left lowered by fatigue
  SetText(Teams[1].TacticsName, "*442");
  const TTeamRecord homeBefore = Teams[0];
  TheScript.during = [] {
    for (int i = 0; i < 7; ++i) {
      MatchTeams[0].Players[i + 1].MatchCards = std::vector<uint8_t>{2, 1, 0, 0, 1, 2, 0}[i];
      MatchTeams[1].Players[i + 1].MatchCards = std::vector<uint8_t>{2, 1, 0, 0, 1, 2, 0}[i];
      MatchTeams[0].Players[i + 1].Speed = 3;
    }
    MatchTeams[0].Players[9].MatchGoals = 2;
  };
  TheScript.scores = {{2, 0}};
  TFixture f{0, 0, 1, 0, 0};
  EXPECT_TRUE(Play(f, 0, Keys1, Keys1));  // computer sides choose their own formation
  const PeriodSeen& seen = TheScript.seen[0];
  EXPECT_EQ(std::string(seen.teams[1].TacticsName), "442") << "the formation mark goes";
  EXPECT_EQ(seen.teams[0].Players[3].Speed, seen.teams[0].Players[3].StoredSpeed);
  EXPECT_EQ(seen.teams[0].PlayStyle, 2);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(seen.teams[0].Players[i + 1].Suspension, table[i].suspension) << "kept in a league";
    EXPECT_EQ(Teams[0].Players[i + 1].Suspension, table[i].after) << i;
    EXPECT_EQ(Teams[1].Players[i + 1].Suspension, table[i].after) << i;
    EXPECT_EQ(Teams[0].Players[i + 1].MatchCards, 0);
    EXPECT_EQ(Teams[0].Players[i + 1].Speed, homeBefore.Players[i + 1].StoredSpeed);
  }
  EXPECT_EQ(Teams[0].Players[9].MatchGoals, 2);
  EXPECT_EQ(Teams[0].PlayStyle, 2);
  EXPECT_EQ(Teams[0].HomeShirt, homeBefore.HomeShirt);
  EXPECT_EQ(f.homeGoals, 2);
  EXPECT_EQ(f.awayGoals, 0);

  // A single game clears every suspension of both teams before play.
  TheScript = Script{};
  Teams[0].Players[4].Suspension = 3;
  Teams[1].Players[12].Suspension = 2;
  Play(f, 2);
  for (const TTeamRecord& team : TheScript.seen[0].teams)
    for (const TPlayerRecord& p : team.Players) EXPECT_EQ(p.Suspension, 0);
}

TEST_F(MatchFlowTest, AwayKitTakenForTheMatchIsGivenBack) {
  // Two teams in the same colours: the away side changes into its away kit.
  Teams[1] = Teams[0];
  SetText(Teams[1].Name, "Copy");
  Teams[1].AwayShirt = 56;
  Teams[1].AwayArms = 56;
  Teams[1].AwayShorts = 255;
  Teams[1].AwaySocks = 56;
  const TTeamRecord before = Teams[1];
  TFixture f{};
  Play(f, 0);
  ASSERT_EQ(TheScript.seen.size(), 1u);
  EXPECT_EQ(TheScript.seen[0].teams[1].HomeShirt, 56) << "played in the away kit";
  EXPECT_EQ(KitsSwapped, 0);
  EXPECT_EQ(Teams[1].HomeShirt, before.HomeShirt);
  EXPECT_EQ(Teams[1].AwayShirt, before.AwayShirt);
  EXPECT_EQ(Teams[1].HomeArms, before.HomeArms);
}

TEST_F(MatchFlowTest, LineUpAndRingBeforeKickOff) {
  TheScript.during = [] {
    for (int i = 0; i < PlayersPerSide; ++i) {
      const int32_t offset = (480 - 32 * i) * 1024;
      EXPECT_EQ(SidePlayers[1][i]->x, 0x18000);
      EXPECT_EQ(SidePlayers[1][i]->y, 0x188000 + offset);
      EXPECT_EQ(SidePlayers[0][i]->y, 0x188000 - offset);
      EXPECT_EQ(SidePlayers[0][i]->action, action::Normal);
    }
    EXPECT_EQ(Officials[0]->y, 0x188000 + 384 * 1024);
    EXPECT_EQ(Officials[1]->x, 0x2A000);
    EXPECT_EQ(Officials[1]->y, 0x180000);
    EXPECT_EQ(Officials[2]->x, 0x1E6000);
    EXPECT_EQ(Officials[2]->y, 0x188000 + 448 * 1024);
    EXPECT_EQ(ReplayIndex, 0);
    EXPECT_EQ(ReplayCount, 0);
    EXPECT_EQ(ReplayStart, 0);
    EXPECT_EQ(SubstitutionsLeft[0], 3);
    EXPECT_EQ(MatchStats.side[0].possession, 3);
    EXPECT_EQ(MatchStats.side[1].attackingThird, 2);
    EXPECT_EQ(MatchStats.middleThird, 2);
    EXPECT_EQ(MatchStats.side[0].shots, 0);
    EXPECT_EQ(SupportIndex[1], 10);
    EXPECT_EQ(TackleMarks[5]->x, -1000);
    EXPECT_EQ(KeeperMarks[15]->y, -1000);
  };
  SidePlayers[0][4]->action = action::OffPitch;  // left off by an exercise
  TackleMarks[5]->x = 77;
  KeeperMarks[15]->y = 77;
  MatchStats.side[0].shots = 9;
  TFixture f{};
  Play(f, 0);
  ASSERT_EQ(TheScript.seen.size(), 1u);
}

// ---- A real match

TEST_F(MatchFlowTest, ShortMatchBetweenIdleSidesReachesFullTime) {
  PlayPeriod = MatchLoop;
  const TTeamRecord home = Teams[0];
  TFixture f{0, 0, 1, 4, 4};
  AnswerTeamSheets(Keys1, Cpu);
  EXPECT_TRUE(PlayMatch(0, 1, &f, 0, Keys1, Cpu, 3, 1, 16, 1, 1));
  EXPECT_EQ(MatchMode, 2);
  EXPECT_EQ(HalfCounter, 2) << "both halves played";
  EXPECT_EQ(f.homeGoals, Score[0]);
  EXPECT_EQ(f.awayGoals, Score[1]);
  EXPECT_EQ(EndsSwapped, 0);
  EXPECT_EQ(SidePlayers[0][0], &Persons[0]) << "the sides back at their ends";
  EXPECT_EQ(Teams[0].PlayStyle, 2);
  EXPECT_EQ(Teams[0].RatingFactor, 100);
  EXPECT_EQ(Teams[1].RatingFactor, 87);
  EXPECT_EQ(std::string(Teams[0].Name), std::string(home.Name));
  EXPECT_EQ(std::string(ClockText), "90:00");
}

// ---- Fixtures nobody plays

// Every player of a team rated alike.
void RateTeam(TTeamRecord& team, uint8_t rating, uint8_t keeping) {
  for (TPlayerRecord& p : team.Players) {
    p.Control = p.Speed = p.Shooting = p.Passing = p.Tackling = rating;
    p.Keeping = keeping;
  }
}

TEST_F(MatchFlowTest, SimulatedResultDrawsInItsOrder) {
  RateTeam(Teams[0], 50, 60);
  RateTeam(Teams[1], 70, 80);
  // Worked by hand from the seed: ten form draws for each side, then three
  // goal draws for the home side and three for the away side.
  RandomSeed = 0;
  int32_t strength[2] = {3 * 60, 3 * 80};
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 10; ++i) strength[side] += Random(150) + (side == 0 ? 8 * 50 : 8 * 70);
  int32_t goals[2];
  for (int side = 0; side < 2; ++side) {
    const int32_t b = std::max(strength[side] - strength[1 - side] + 700, 0);
    int32_t sum = 0;
    for (int k = 0; k < 3; ++k) sum += Random(b);
    goals[side] = sum / 500;
  }
  const uint32_t after = RandomSeed;
  RandomSeed = 0;
  TFixture f{0, 0, 1, 9, 9};
  SimulateResult(0, 1, &f, 0, false);
  EXPECT_EQ(f.homeGoals, goals[0]);
  EXPECT_EQ(f.awayGoals, goals[1]);
  EXPECT_EQ(RandomSeed, after) << "no further draw in a league";
}

TEST_F(MatchFlowTest, SimulatedResultsOverASeededRun) {
  RateTeam(Teams[0], 70, 70);
  RateTeam(Teams[1], 70, 70);
  RandomSeed = 0;
  int32_t homeGoals = 0, awayGoals = 0, draws = 0;
  constexpr int Runs = 2000;
  for (int run = 0; run < Runs; ++run) {
    TFixture f{};
    SimulateResult(0, 1, &f, 0, false);
    homeGoals += f.homeGoals;
    awayGoals += f.awayGoals;
    if (f.homeGoals == f.awayGoals) ++draws;
  }
  // Equal teams: home and away alike, a goal or so a side, and some draws.
  EXPECT_NEAR(homeGoals / double(Runs), awayGoals / double(Runs), 0.15);
  EXPECT_GT(homeGoals / double(Runs), 0.5);
  EXPECT_LT(homeGoals / double(Runs), 2.5);
  EXPECT_GT(draws, Runs / 10);

  // Golden goal: 1-0 or 0-1; cup ties never level; a second leg keeps the
  // first leg's goals.
  for (int run = 0; run < 300; ++run) {
    TFixture f{};
    SimulateResult(0, 1, &f, 0, true);
    ASSERT_EQ(f.homeGoals + f.awayGoals, 1);
    for (uint8_t kind : {1, 3}) {
      TFixture tie{0, 0, 1, 2, 2};
      SimulateResult(0, 1, &tie, kind, false);
      ASSERT_NE(tie.homeGoals, tie.awayGoals);
      if (kind == 3) { ASSERT_GE(std::min(tie.homeGoals, tie.awayGoals), 2); }
    }
  }

  // A side far the weaker scores nothing: its bound is 0.
  RateTeam(Teams[0], 0, 0);
  RateTeam(Teams[1], 100, 100);
  for (int run = 0; run < 50; ++run) {
    TFixture f{};
    SimulateResult(0, 1, &f, 0, false);
    ASSERT_EQ(f.homeGoals, 0);
    ASSERT_GT(f.awayGoals, 0);
  }
  SimulateResult(0, 1, nullptr, 0, false);  // no fixture: nothing to write
}

}  // namespace
