// A whole match on the headless machine: the program's real start-up and
// match set-up on the generated game folder, side 0 on "Keys 1" against an
// idle "Keys 2", and the match loop from the line-up until the player
// presses Esc. After the kick-off side 0's keys run at goal 1 and shoot; the
// goal is found and credited by the ball step, which also lays the score
// bar out again; the loop plays one step per frame step. Played twice from
// one saved state and seed, the match comes out the same.
//
// The test runs in scripted phases, each a helper of its own: the sides
// and the line-up, the shot from the keys, the quit through the in-game
// keys, and what follows the goal.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "tests/support/match_fixture.h"
#include "tests/support/match_road.h"
#include "tests/support/match_snapshot.h"

namespace {

namespace headless = platform::headless;

// ---- Phase 1: the line-up and the kick-off

// Side 0 plays from "Keys 1", side 1 stands idle on "Keys 2". The referee
// lines the teams up (152 + 151 steps) and side 1 kicks off 181 steps
// later; nothing the keys do counts before that.
testing_support::KickOffSettings KeyedSides() {
  testing_support::KickOffSettings settings;
  settings.controls[0] = control::Keys1;
  settings.controls[1] = control::Keys2;
  return settings;
}

// ---- Phase 2: the shot, from the keys

// Side 0's active player runs to the ball, dribbles it toward goal 1 and
// shoots across the keeper from the right of the goal, again after a save,
// until it is in (a fixed run: the goal comes at the same step each time).
// The pilot also answers the pause menu's box that the quit opens.
void ShootFromTheKeys() { testing_support::RoadPilot::Start({testing_support::RoadPlay::ScoreAGoal}); }

// ---- Phase 3: the quit

// Esc is pressed half a frame after the given number of loop steps, so the
// loop ends at the start of the next pass; it is let go two frames later
// (a key pressed and let go between two looks at the queue is never seen). The script is
// laid against the display's vertical blank, which the loop's frames follow,
// so that two runs see it at the same step. Esc opens the pause menu's
// "Quit ?" box, which the pilot answers OK.
void QuitAfterSteps(int32_t steps) {
  platform::WaitVerticalBlank(platform::BlankEdge::Begin);
  const int64_t frame = TicksPerFrame;
  const int64_t at = headless::Now() + steps * frame + frame / 2;
  headless::PostKey(platform::vk::Escape, true, at);
  headless::PostKey(platform::vk::Escape, false, at + 2 * frame);
}

// ---- Phase 4: after the goal

// The scorers celebrate for 91 steps; then the teams walk to their kick-off
// places and wait there with the ball on the centre spot.
void ExpectKickOffFromTheCentre() {
  EXPECT_EQ(BallPosition.x, CentreSpotX);
  EXPECT_EQ(BallPosition.y, CentreSpotY);
  EXPECT_EQ(BallPosition.z, 0);
}

// ---- The state a run starts from

// The score bar's pixels, laid out on the font page.
std::vector<uint8_t> ScoreBarPixels() {
  const TSurface* font = ImageBank.surfaces[1];
  return font != nullptr ? font->pixels : std::vector<uint8_t>{};
}

// What a run leaves that the two runs must agree on.
struct Outcome {
  bool fullTime;
  int32_t steps;
  uint8_t score[2];
  std::vector<int32_t> persons;  // x, y, direction, pose of each person
  TVector3 ball;
  std::string clock;
  uint32_t seed;
  std::vector<int32_t> goals;  // each player's match goals, side 0 then side 1
  bool operator==(const Outcome&) const = default;
};

bool operator==(const TVector3& a, const TVector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

class MatchEndToEndTest : public testing_support::PreparedMatchTest {
 protected:
  void SetUp() override {
    PreparedMatchTest::SetUp();
    PrepareKickOff(KeyedSides());
    PlaceTeamsInHalves();
    // The step counters the game keeps from one match to the next, and the
    // seed, start where a fresh game's do, so that each test starts alike.
    KickClock = TouchSoundClock = ShotClock = KeeperClock = KeeperCountdown = SlideClock = 0;
    PassTimer = PassSlack = 0;
    LoftedKick = PendingBooking = 0;
    RandomSeed = 0;
  }
  void TearDown() override {
    testing_support::RoadPilot::Stop();
    PreparedMatchTest::TearDown();
  }

  static Outcome PlayUntilQuit(int32_t steps) {
    ShootFromTheKeys();
    QuitAfterSteps(steps);
    Outcome o{};
    o.fullTime = MatchLoop();
    for (const testing_support::RoadEvent& e : testing_support::RoadPilot::Timeline())
      std::printf("%s\n", testing_support::RoadPilot::Describe(e).c_str());
    o.steps = FrameStepCount;
    o.score[0] = Score[0];
    o.score[1] = Score[1];
    for (int32_t i = 0; i < PersonCount; ++i) {
      const TPerson& p = Persons[i];
      o.persons.insert(o.persons.end(), {p.x, p.y, p.direction, p.PoseIndex});
    }
    o.ball = BallPosition;
    o.clock = ClockText;
    o.seed = RandomSeed;
    for (const TTeamRecord& team : MatchTeams)
      for (const TPlayerRecord& p : team.Players) o.goals.push_back(p.MatchGoals);
    return o;
  }
};

// The goal falls at step GoalStep (after a save, as the printed timeline
// shows); the loop goes on through the celebration (90 steps) and the first
// kick-off wait (181 steps, while the ball the goal left moving still rolls
// off the spot) into the second, with the ball standing on the centre spot.
constexpr int32_t GoalStep = 1399;
constexpr int32_t PlayedSteps = GoalStep + 90 + 181 + 90;

TEST_F(MatchEndToEndTest, AShotFromTheKeysIsScoredCreditedAndShownThenEscEndsTheLoop) {
  std::vector<uint8_t> seasonGoals;
  for (const TPlayerRecord& p : MatchTeams[0].Players) seasonGoals.push_back(p.SeasonGoals);
  const std::vector<uint8_t> nilNil = ScoreBarPixels();
  ASSERT_FALSE(nilNil.empty());

  const Outcome o = PlayUntilQuit(PlayedSteps);

  EXPECT_FALSE(o.fullTime) << "a quit is not full time";
  EXPECT_EQ(o.score[0], 1);
  EXPECT_EQ(o.score[1], 0);
  EXPECT_EQ(OwnGoal, 0);
  using testing_support::RoadPilot;
  int32_t goalStep = 0;
  for (const testing_support::RoadEvent& e : RoadPilot::Timeline())
    if (goalStep == 0 && e.state == state::OpenPlay && e.subState == 2) goalStep = e.step;
  EXPECT_EQ(goalStep, GoalStep) << "the run this test was timed by";
  ASSERT_EQ(RoadPilot::ScoringSide(), 0);
  ASSERT_GE(RoadPilot::Scorer(), 1) << "an outfield player of side 0";
  ASSERT_LT(RoadPilot::Scorer(), PlayersPerSide);
  const TPlayerRecord& scorer = MatchTeams[0].Players[RoadPilot::Scorer()];
  EXPECT_EQ(scorer.MatchGoals, 1);
  EXPECT_EQ(scorer.SeasonGoals, seasonGoals[RoadPilot::Scorer()] + 1);
  int32_t goals = 0;
  for (int32_t g : o.goals) goals += g;
  EXPECT_EQ(goals, 1) << "one scorer";
  // One logic step per frame step: the replay ring counted a frame in every
  // pass that played (it holds the last 500), and the pass that saw Esc
  // played none.
  EXPECT_EQ(o.steps, PlayedSteps);
  EXPECT_EQ(ReplayCount, std::min(o.steps, 500));
  EXPECT_EQ(MatchState, state::FullTime) << "the loop leaves the match at full time";
  ExpectKickOffFromTheCentre();

  // The bar was laid out again for the goal: as a fresh layout of 1-0, and
  // not as it was.
  const std::vector<uint8_t> shown = ScoreBarPixels();
  EXPECT_NE(shown, nilNil);
  LayoutScoreBar();
  EXPECT_EQ(shown, ScoreBarPixels());
}

TEST_F(MatchEndToEndTest, TwoRunsFromOneSavedStateAndSeedAreTheSame) {
  static testing_support::MatchSnapshot saved;
  saved.Save();
  const Outcome first = PlayUntilQuit(PlayedSteps);
  const std::vector<testing_support::RoadEvent> firstTimeline = testing_support::RoadPilot::Timeline();
  const std::vector<uint8_t> firstBar = ScoreBarPixels();
  saved.Restore();
  LayoutScoreBar();
  EXPECT_EQ(Score[0], 0);
  const Outcome second = PlayUntilQuit(PlayedSteps);
  EXPECT_EQ(first.score[0], 1);
  EXPECT_TRUE(first == second) << "steps " << first.steps << " and " << second.steps << ", seed "
                               << first.seed << " and " << second.seed;
  EXPECT_EQ(first.persons, second.persons);
  EXPECT_TRUE(firstTimeline == testing_support::RoadPilot::Timeline()) << "the same match, step by step";
  EXPECT_EQ(ScoreBarPixels(), firstBar);
}

}  // namespace
