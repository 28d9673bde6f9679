// A passage of a match heard through the audio journal: the real match loop
// on the headless back end, Computer v Computer on the generated data, all
// volumes at 100, from the line-up through the kick-off and the first kicks
// to a goal (the ball is put over the line if none has come by a fixed
// step). A watcher notes at every shown frame where the journal stood, the
// state of play, the ball and the frame's place in the replay ring, so that
// each sound call can be laid beside the play that asked for it.
//
// What a listener hears: the crowd's cheer swelling while the teams line up;
// the kick-off whistle, heard from everywhere at its level and never cut
// off by its own repeat, turning the murmur round; kicks to the left and the
// right of the ball; at the goal the second whistle, the cheer loops playing
// louder, the murmur rising and the crowd's reaction fading out. The replay
// ring's sound track holds what was played, and a second run from the same
// start makes the same calls.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "tests/support/match_fixture.h"
#include "tests/support/match_snapshot.h"

namespace {

namespace headless = platform::headless;

// The sounds by number, as the director registers them.
constexpr int32_t KickOffWhistle = 0, GoalWhistle = 1, Kick1 = 3, Kick2 = 4;
constexpr int32_t Murmur1 = 7, Murmur2 = 8, Cheer1 = 9, Cheer2 = 10, GoalReaction = 11;

// A goal is made at this step if the play has not made one.
constexpr int32_t GoalByStep = 1800;
// The passage ends this many steps after the goal.
constexpr int32_t AfterTheGoal = 60;

// One shown frame.
struct Frame {
  int32_t step;
  size_t journalEnd;  // entries written up to this frame
  uint8_t state, subState;
  TVector3 ball;
  int64_t now;
  int32_t ringSlot;  // the slot the frame was recorded in
};

// One journal entry taken apart: "volume 3 -1928" is call "volume",
// buffer 3, value -1928.
struct Call {
  std::string call;
  int32_t buffer = -1;
  std::string rest;
  int32_t value = 0;
};

Call Parse(const std::string& entry) {
  Call c;
  std::istringstream in(entry);
  in >> c.call >> c.buffer;
  std::getline(in, c.rest);
  if (!c.rest.empty() && c.rest[0] == ' ') c.rest.erase(0, 1);
  c.value = std::atoi(c.rest.c_str());
  return c;
}

struct Passage {
  std::vector<std::string> journal;
  std::vector<Frame> frames;
  int32_t goalStep = -1;  // the first frame of the celebration
  bool madeGoal = false;  // the ball was put over the line
  int64_t start = 0;      // the clock as the loop began
};

class Watcher {
 public:
  static void Start() {
    Self() = Watcher{};
    headless::WatchPresents(&OnFrame);
  }
  static void Stop() { headless::WatchPresents(nullptr); }
  static Watcher& Self() {
    static Watcher watcher;
    return watcher;
  }
  std::vector<Frame> frames;
  int32_t goalStep = -1;
  bool madeGoal = false;

 private:
  static void OnFrame() {
    Watcher& w = Self();
    const int32_t step = FrameStepCount;
    if (!w.frames.empty() && w.frames.back().step == step) return;  // a frame drawn again
    w.frames.push_back({step, headless::AudioJournal().size(), MatchState, MatchSubState, BallPosition,
                        headless::Now(), (ReplayIndex + 499) % 500});
    const bool celebrating = MatchState == state::OpenPlay && MatchSubState == 2;
    if (celebrating && w.goalStep < 0) w.goalStep = step;
    if (w.goalStep < 0 && step >= GoalByStep && MatchState == state::OpenPlay && MatchSubState == 1) {
      // Over goal line 1 between the posts, under the bar.
      BallPosition = {CentreSpotX, GoalLine1 + BallRadius + 1, 2048};
      BallVelocity = {0, 0, 0};
      w.madeGoal = true;
    }
    if (w.goalStep >= 0 && step >= w.goalStep + AfterTheGoal) QuitMatch = 1;
  }
};

class MatchPassageTest : public testing_support::PreparedMatchTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    headless::SetFrequency(Frequency);
    testing_support::ClearObjectTables();
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    // The sound device is the game window's.
    ASSERT_TRUE(platform::CreateGameWindow(640, 480, ProductName));
    ASSERT_TRUE(LoadGameData());
    ASSERT_TRUE(SoundEnabled);
    LoadSqrtTable();
    InitMatchEngine();
  }
  void TearDown() override {
    Watcher::Stop();
    EffectsVolume = CrowdVolume = MusicVolume = 0;
    PreparedMatchTest::TearDown();
    platform::DestroyGameWindow();
    headless::ResetAudio();
  }

  // The buffer each sound plays in.
  static int32_t Buffer(int32_t sound) { return SoundBuffers[sound].buffer; }

  // The match as the flow starts it, both sides the computer's, the ball on
  // the centre spot and every counter the game keeps between matches where
  // a fresh game has it; the crowd loops started as the line-up starts
  // them. Played again, it starts from the state the first play started
  // from.
  static Passage Play(bool again = false) {
    static testing_support::MatchSnapshot start;
    if (again) {
      start.Restore();
    } else {
      testing_support::KickOffSettings settings;
      settings.controls[0] = settings.controls[1] = control::Computer;
      PrepareKickOff(settings);
      LineUpAtTheTouchline();
      KickClock = TouchSoundClock = ShotClock = KeeperClock = KeeperCountdown = SlideClock = 0;
      RandomSeed = 0;
      BallPosition = {CentreSpotX, CentreSpotY, 0};
      BallVelocity = {0, 0, 0};
      start.Save();
    }
    PassTimer = PassSlack = 0;
    LoftedKick = PendingBooking = 0;
    EffectsVolume = CrowdVolume = MusicVolume = 100;
    // Sound volumes outlive a match (the goal's reaction fades from where
    // the last one left it): each run starts them alike.
    for (int32_t sound = 0; sound <= GoalReaction + 1; ++sound) SetSoundVolume(sound, 0);
    headless::ClearAudioJournal();
    Passage p;
    p.start = headless::Now();
    ResetCrowdSound();
    Watcher::Start();
    MatchLoop();
    Watcher::Stop();
    const std::deque<std::string>& journal = headless::AudioJournal();
    p.journal.assign(journal.begin(), journal.end());
    p.frames = Watcher::Self().frames;
    p.goalStep = Watcher::Self().goalStep;
    p.madeGoal = Watcher::Self().madeGoal;
    return p;
  }

  // The calls written in the frames [from, to) of a passage (by index).
  static std::vector<Call> CallsIn(const Passage& p, size_t from, size_t to) {
    std::vector<Call> calls;
    const size_t begin = from == 0 ? 0 : p.frames[from - 1].journalEnd;
    const size_t end = to >= p.frames.size() ? p.journal.size() : p.frames[to - 1].journalEnd;
    for (size_t i = begin; i < end; ++i) calls.push_back(Parse(p.journal[i]));
    return calls;
  }
  // The index of the frame in which journal entry i was written.
  static size_t FrameOf(const Passage& p, size_t entry) {
    size_t f = 0;
    while (f < p.frames.size() && p.frames[f].journalEnd <= entry) ++f;
    return f;
  }
  static size_t FrameAtStep(const Passage& p, int32_t step) {
    size_t f = 0;
    while (f < p.frames.size() && p.frames[f].step < step) ++f;
    return f;
  }
  // The values a sound's buffer was given by one call, in order, over frames.
  static std::vector<int32_t> Values(const std::vector<Call>& calls, int32_t sound,
                                     const std::string& call) {
    std::vector<int32_t> values;
    for (const Call& c : calls)
      if (c.buffer == Buffer(sound) && c.call == call) values.push_back(c.value);
    return values;
  }
  // How long a sound lasts, in ticks of the clock, from its buffer's data.
  static int64_t Length(int32_t sound) {
    const std::vector<uint8_t> data = headless::AudioBufferData(Buffer(sound));
    const int64_t bytesPerSecond = 22050 * 2 * 2;  // the mixer's format
    return static_cast<int64_t>(data.size()) * Frequency / bytesPerSecond;
  }
};

TEST_F(MatchPassageTest, TheCrowdTheWhistlesAndTheKicksFollowThePlay) {
  const Passage p = Play();
  ASSERT_GE(p.goalStep, 0) << "the passage reached a goal";
  std::printf("goal at step %d (%s), %zu journal entries, %zu frames\n", p.goalStep,
              p.madeGoal ? "the ball put over the line" : "from the play", p.journal.size(),
              p.frames.size());
  const size_t goalFrame = FrameAtStep(p, p.goalStep);
  ASSERT_LT(goalFrame, p.frames.size());

  // The line-up: the cheer loops start and swell.
  size_t lineUpEnd = 0;
  while (lineUpEnd < p.frames.size() && p.frames[lineUpEnd].state == state::LineUp) ++lineUpEnd;
  ASSERT_GT(lineUpEnd, 10u) << "the passage starts with the line-up";
  {
    const std::vector<Call> calls = CallsIn(p, 0, lineUpEnd);
    const std::vector<int32_t> cheer = Values(calls, Cheer1, "volume");
    ASSERT_GE(cheer.size(), 10u);
    EXPECT_TRUE(std::is_sorted(cheer.begin(), cheer.end())) << "the cheer only rises";
    EXPECT_GT(cheer.back(), cheer.front() + 1000);
    bool looping = false;
    for (const Call& c : calls)
      looping |= c.buffer == Buffer(Cheer1) && c.call == "play" && c.rest == "looping";
    EXPECT_TRUE(looping) << "the cheer loops come in as the cheer grows audible";
  }

  // The whistles: each is played from its start, at a level of the
  // referee's, with no pan of its own, never again while it still sounds;
  // the murmur turns round at each.
  int32_t kickOffWhistles = 0;
  int64_t lastWhistleStart = -1;
  for (size_t i = 0; i < p.journal.size(); ++i) {
    const Call c = Parse(p.journal[i]);
    if (c.call != "play" || c.buffer != Buffer(KickOffWhistle)) continue;
    ++kickOffWhistles;
    const size_t frame = FrameOf(p, i);
    const int64_t at = frame == 0 ? 0 : p.frames[frame - 1].now;
    if (lastWhistleStart >= 0)
      EXPECT_GE(at - lastWhistleStart, Length(KickOffWhistle) - Frequency / 60)
          << "a whistle played again before it ended";
    lastWhistleStart = at;
    // Its set-up, written just before it.
    ASSERT_GE(i, 2u);
    std::vector<Call> before;
    for (size_t k = i >= 12 ? i - 12 : 0; k < i; ++k) before.push_back(Parse(p.journal[k]));
    const std::vector<int32_t> volumes = Values(before, KickOffWhistle, "volume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_GE(volumes.back(), 20 * 64 - 1928);
    EXPECT_LE(volumes.back(), 23 * 64 - 1928);
    EXPECT_TRUE(Values(before, KickOffWhistle, "pan").empty()) << "a whistle is heard from everywhere";
    const std::vector<int32_t> murmur = Values(before, Murmur1, "pan");
    ASSERT_FALSE(murmur.empty()) << "the murmur turns round at the whistle";
  }
  EXPECT_GE(kickOffWhistles, 1) << "the kick-off is whistled";
  {
    // The murmur's pans only ever change side.
    const std::vector<Call> all = CallsIn(p, 0, p.frames.size());
    const std::vector<int32_t> pans = Values(all, Murmur1, "pan");
    ASSERT_GE(pans.size(), 2u);
    for (size_t k = 1; k < pans.size(); ++k) EXPECT_EQ(pans[k], -pans[k - 1]);
  }

  // Kicks follow the ball across the pitch.
  int32_t kicks = 0, left = 0, right = 0;
  for (size_t f = 0; f < goalFrame; ++f) {
    for (const Call& c : CallsIn(p, f, f + 1)) {
      if (c.call != "pan" || (c.buffer != Buffer(Kick1) && c.buffer != Buffer(Kick2))) continue;
      ++kicks;
      // Where the ball was when the step kicked it: between the frames.
      const int32_t before = (p.frames[f == 0 ? 0 : f - 1].ball.x - CentreSpotX) / 300;
      const int32_t after = (p.frames[f].ball.x - CentreSpotX) / 300;
      EXPECT_GE(c.value, std::min(before, after) - 6) << "step " << p.frames[f].step;
      EXPECT_LE(c.value, std::max(before, after) + 6) << "step " << p.frames[f].step;
      left += c.value < 0;
      right += c.value > 0;
    }
  }
  EXPECT_GE(kicks, 3) << "the first kicks are heard";
  EXPECT_GT(left + right, 0);

  // The goal: the second whistle, the cheer at full cry, the murmur rising,
  // the crowd's reaction fading.
  {
    const std::vector<Call> calls = CallsIn(p, goalFrame, goalFrame + AfterTheGoal / 2);
    bool whistled = false;
    for (const Call& c : CallsIn(p, goalFrame - 2, goalFrame + 2))
      whistled |= c.call == "play" && c.buffer == Buffer(GoalWhistle);
    EXPECT_TRUE(whistled) << "the goal is whistled";
    const std::vector<int32_t> cheer = Values(calls, Cheer2, "volume");
    ASSERT_GE(cheer.size(), 10u);
    EXPECT_TRUE(std::is_sorted(cheer.begin(), cheer.end())) << "the cheer rises";
    EXPECT_GE(cheer.back(), -64) << "to full volume";
    int32_t cheerLoops = 0;
    for (const Call& c : CallsIn(p, 0, goalFrame + AfterTheGoal / 2))
      if (c.call == "play" && c.rest == "looping" && c.buffer == Buffer(Cheer2)) ++cheerLoops;
    EXPECT_GE(cheerLoops, 1);
    const std::vector<int32_t> murmur = Values(calls, Murmur2, "volume");
    ASSERT_GE(murmur.size(), 10u);
    EXPECT_GT(murmur.back(), murmur.front()) << "the murmur rises";
    const std::vector<int32_t> reaction = Values(calls, GoalReaction, "volume");
    ASSERT_GE(reaction.size(), 5u);
    EXPECT_TRUE(std::is_sorted(reaction.rbegin(), reaction.rend())) << "the reaction fades";
    EXPECT_LT(reaction.back(), reaction.front());
  }

  // The sound track: every effect played in a frame is recorded in that
  // frame's slot, or outranked there by a higher sound of the same frame.
  for (size_t f = 0; f < p.frames.size(); ++f) {
    if (p.frames.size() - f > 450) continue;  // the ring holds the last 500 frames
    for (const Call& c : CallsIn(p, f, f + 1)) {
      if (c.call != "play" || c.rest != "once") continue;
      int32_t sound = -1;
      for (int32_t s = 0; s <= 6; ++s)
        if (Buffer(s) == c.buffer) sound = s;
      if (sound < 0) continue;
      const uint16_t event = SoundTrackSlot(p.frames[f].ringSlot);
      ASSERT_NE(event, NoSoundEvent) << "step " << p.frames[f].step;
      EXPECT_GE(event / 32, sound) << "step " << p.frames[f].step;
    }
  }
}

TEST_F(MatchPassageTest, ASecondRunFromTheSameStartMakesTheSameCalls) {
  const Passage first = Play();
  ASSERT_GE(first.goalStep, 0);
  // Let every sound end, then bring the clock to the same place in its
  // cycles (the display's second and the millisecond's parity, which a
  // whistle's tactics rethink reads) as at the first start.
  headless::Advance(60 * Frequency);
  const int64_t cycle = std::lcm(Frequency, 2 * TicksPerMs);
  const int64_t offset = ((headless::Now() - first.start) % cycle + cycle) % cycle;
  if (offset != 0) headless::Advance(cycle - offset);
  const Passage second = Play(true);
  EXPECT_EQ(first.goalStep, second.goalStep);
  const size_t n = std::min(first.journal.size(), second.journal.size());
  for (size_t i = 0; i < n; ++i)
    ASSERT_EQ(first.journal[i], second.journal[i])
        << "entry " << i << " at step " << first.frames[std::min(FrameOf(first, i), first.frames.size() - 1)].step;
  EXPECT_EQ(first.journal.size(), second.journal.size());
}

}  // namespace
