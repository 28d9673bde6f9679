// A short match from the line-up to full time on the headless machine:
// half length 1, "Keys 1" against an idle "Keys 2", the real start-up and
// match set-up on the generated game folder, and one MatchLoop, as the match
// flow plays the two halves of a match. The keys (a pilot watching each
// frame) kick off, run, pass, shoot, and put the ball out over goal line 1,
// the own goal line and a touchline; the referee restarts each time, blows
// for half time and full time. The timeline is printed for a reader.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "tests/support/match_fixture.h"
#include "tests/support/match_road.h"

namespace {

using testing_support::RoadEvent;
using testing_support::RoadPilot;

struct RoadResult {
  bool fullTime;
  int32_t steps;
  std::vector<RoadEvent> timeline;
  uint8_t score[2];
  std::vector<int32_t> persons;  // x, y, direction, pose of each person
  uint32_t seed;
  bool operator==(const RoadResult&) const = default;
};

bool IsRestart(uint8_t s) {
  return s == state::GoalKick || s == state::KeeperHolds || s == state::KickOff ||
         s == state::Corner || s == state::ThrowIn;
}

// The first step of each state in the timeline, in order, one entry per
// state entered (sub-states and the goal folded in).
std::vector<RoadEvent> StatesEntered(const std::vector<RoadEvent>& timeline) {
  std::vector<RoadEvent> entered;
  for (const RoadEvent& e : timeline) {
    const bool goal = e.state == state::OpenPlay && e.subState == 2;
    if (!entered.empty() && entered.back().state == e.state && !goal) continue;
    entered.push_back(e);
  }
  return entered;
}

class MatchRoadTest : public testing_support::PreparedMatchTest {
 protected:
  void TearDown() override {
    RoadPilot::Stop();
    PreparedMatchTest::TearDown();
  }

  // What the match flow does before its loop for a league match of half
  // length 1 between a "Keys 1" side and a "Keys 2" side. The step counters
  // the game keeps from one match to the next start where a fresh game's
  // do, so that two matches in one run start alike.
  static void PrepareTheMatch() {
    testing_support::KickOffSettings settings;
    settings.controls[0] = control::Keys1;
    settings.controls[1] = control::Keys2;
    PrepareKickOff(settings);
    LineUpAtTheTouchline();
    KickClock = TouchSoundClock = ShotClock = KeeperClock = KeeperCountdown = SlideClock = 0;
    PassTimer = PassSlack = 0;
    LoftedKick = PendingBooking = 0;
    RandomSeed = 0;
  }

  static RoadResult PlayTheRoad() {
    PrepareTheMatch();
    RoadPilot::Start(testing_support::TheRoad());
    RoadResult r{};
    r.fullTime = MatchLoop();
    RoadPilot::Stop();
    r.steps = FrameStepCount;
    r.timeline = RoadPilot::Timeline();
    r.score[0] = Score[0];
    r.score[1] = Score[1];
    for (int32_t i = 0; i < PersonCount; ++i) {
      const TPerson& p = Persons[i];
      r.persons.insert(r.persons.end(), {p.x, p.y, p.direction, p.PoseIndex});
    }
    r.seed = RandomSeed;
    return r;
  }

  static void Print(const RoadResult& r) {
    std::printf(" step  clock  score state                      ball          last touch\n");
    for (const RoadEvent& e : r.timeline) std::printf("%s\n", RoadPilot::Describe(e).c_str());
    std::printf("%d steps, %s\n", r.steps, r.fullTime ? "full time" : "abandoned");
  }
};

TEST_F(MatchRoadTest, KeysPlayFromTheLineUpToFullTimeThroughEveryRestart) {
  const RoadResult r = PlayTheRoad();
  Print(r);

  EXPECT_TRUE(r.fullTime);
  EXPECT_FALSE(RoadPilot::GaveUp()) << "a restart stood still";
  EXPECT_EQ(HalfCounter, 2);
  EXPECT_EQ(EndsSwapped, 0) << "the teams are back at the ends they started at";
  EXPECT_EQ(RoadPilot::PlaysDone(), testing_support::TheRoad().size()) << "every play came off";
  EXPECT_GE(RoadPilot::Passes(), 2);
  EXPECT_GE(RoadPilot::Throws(), 1);
  EXPECT_EQ(r.score[0], 2);
  EXPECT_EQ(r.score[1], 0);
  int32_t goals[2] = {};
  for (int32_t s = 0; s < 2; ++s)
    for (const TPlayerRecord& p : MatchTeams[s].Players) goals[s] += p.MatchGoals;
  EXPECT_EQ(goals[0], 2) << "both goals credited to the home side's players";
  EXPECT_EQ(goals[1], 0);
  EXPECT_EQ(MatchStats.side[1].corners, 1) << "the away side's corner, after the ends came back";

  // The states in the order a spectator saw them.
  const std::vector<RoadEvent> entered = StatesEntered(r.timeline);
  std::vector<std::string> seen;
  for (const RoadEvent& e : entered) seen.push_back(RoadPilot::StateName(e.state, e.subState));
  const std::vector<std::string> road = {
      "line-up (10.0)", "kick-off (5.1)", "goal! (0.2)",     "kick-off (5.0)", "goal kick (1.0)",
      "corner (6.0)",   "throw-in (7.0)", "half time (8.0)", "kick-off (5.0)", "goal! (0.2)",
      "kick-off (5.0)", "full time (9.0)"};
  size_t next = 0;
  for (const std::string& name : seen)
    if (next < road.size() && name == road[next]) ++next;
  EXPECT_EQ(next, road.size()) << "stopped before " << (next < road.size() ? road[next] : "");
  ASSERT_FALSE(entered.empty());
  EXPECT_EQ(entered.back().state, state::FullTime);

  // Every restart is followed by open play; half time by a kick-off.
  for (size_t i = 0; i + 1 < entered.size(); ++i) {
    const RoadEvent& e = entered[i];
    const RoadEvent& after = entered[i + 1];
    if (IsRestart(e.state))
      EXPECT_EQ(after.state, state::OpenPlay) << RoadPilot::Describe(e) << " went on to "
                                              << RoadPilot::Describe(after);
    if (e.state == state::HalfTime) EXPECT_EQ(after.state, state::KickOff);
  }

  // The timings of the line-up and the kick-off waits: 152 + 151 steps in
  // line, 181 at the first kick-off, twice 181 after a goal or half time.
  const auto firstStep = [&](const std::string& name, size_t from = 0) {
    for (size_t i = from; i < r.timeline.size(); ++i)
      if (RoadPilot::StateName(r.timeline[i].state, r.timeline[i].subState) == name) return i;
    return r.timeline.size();
  };
  const size_t pair = firstStep("line-up (10.1)");
  const size_t kickOff = firstStep("kick-off (5.1)");
  const size_t taken = firstStep("kick-off (5.2)");
  ASSERT_LT(taken, r.timeline.size());
  EXPECT_EQ(r.timeline[pair].step - r.timeline[0].step, 151);
  EXPECT_EQ(r.timeline[kickOff].step - r.timeline[pair].step, 151);
  EXPECT_EQ(r.timeline[taken].step - r.timeline[kickOff].step, 181);
  const size_t afterGoal = firstStep("kick-off (5.0)");
  ASSERT_LT(afterGoal + 2, r.timeline.size());
  EXPECT_EQ(r.timeline[afterGoal + 1].step - r.timeline[afterGoal].step, 181);
  EXPECT_EQ(r.timeline[afterGoal + 2].step - r.timeline[afterGoal + 1].step, 181);
  // Half time and full time at the clock's end of each half.
  const size_t half = firstStep("half time (8.0)");
  const size_t full = firstStep("full time (9.0)");
  ASSERT_LT(full, r.timeline.size());
  EXPECT_EQ(r.timeline[half].clock, "45:00");
  EXPECT_EQ(r.timeline[full].clock, "90:00");
}

TEST_F(MatchRoadTest, TwoRunsInOneProcessMatch) {
  const RoadResult first = PlayTheRoad();
  const RoadResult second = PlayTheRoad();
  EXPECT_TRUE(first.timeline == second.timeline) << "the same match, step by step";
  EXPECT_EQ(first.steps, second.steps);
  EXPECT_EQ(first.persons, second.persons);
  EXPECT_EQ(first.seed, second.seed);
  EXPECT_TRUE(first == second);
}

}  // namespace
