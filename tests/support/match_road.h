// A short match played from the keys on the headless machine: "Keys 1"
// against an idle "Keys 2", the real match loop from the line-up to full
// time. A pilot watches every frame as it is shown and presses the "Keys 1"
// team's keys for what its plan wants next: take the ball, pass, shoot, put
// the ball out over each line; the referee does the rest. The watcher also
// keeps a timeline a reader can follow as a fan would: each change of state
// with its step, the score and the clock.
//
// The rule a reader must know: what the pilot posts in a frame is seen by
// the next step's controller read (keys go down with the frame's look at
// the queue), so every press is held for one frame and let go in the next.
// The "Keys 1" team is side 0 until the change of ends and side 1 after it.
// Esc in play opens the pause menu: the pilot goes Down twice to "Quit" and
// presses Return, then answers the "Quit ?" box with Right (to OK) and
// Return, one key change per shown frame, since the menu and the box look
// at the queue right after each frame they show.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"

namespace testing_support {

// One thing the timeline notes: a change of state, or of the score.
struct RoadEvent {
  int32_t step;
  uint8_t state, subState;
  uint8_t score[2];  // by the teams as they started: home, away
  std::string clock;
  TVector3 ball;
  uint8_t restartSide;  // 0 the "Keys 1" team
  bool operator==(const RoadEvent&) const = default;
};

// What the pilot sets out to do, in order; each step of the plan ends on
// what it was for, so a save or a miss is tried again.
enum class RoadPlay {
  PassToAMate,        // take the ball and pass it on
  ScoreAGoal,         // run at the other goal and shoot, until one goes in
  WideOfGoal1,        // the ball out over goal line 1: a goal kick
  OverOwnGoalLine,    // the ball out over the own goal line: a corner
  OffAnOpponent,      // the ball off an opponent over a touchline: a throw-in
  HoldNearHalfway,    // the clock runs out with the ball near the halfway line
};

// The road: in the first half a pass, a goal, the ball out over goal line 1,
// the own goal line and a touchline; in the second half, with the ends
// changed, another pass and shot at the other goal.
inline std::vector<RoadPlay> TheRoad() {
  return {RoadPlay::PassToAMate,     RoadPlay::ScoreAGoal,    RoadPlay::WideOfGoal1,
          RoadPlay::OverOwnGoalLine, RoadPlay::OffAnOpponent, RoadPlay::HoldNearHalfway,
          RoadPlay::PassToAMate,     RoadPlay::ScoreAGoal,    RoadPlay::HoldNearHalfway};
}

inline bool operator==(const TVector3& a, const TVector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

class RoadPilot {
 public:
  // The plan, and what to do at each frame beside piloting (the screens
  // test takes its pictures there).
  static void Start(std::vector<RoadPlay> plan, std::function<void(int32_t)> onFrame = {}) {
    Self() = RoadPilot{};
    Self().plan_ = std::move(plan);
    Self().onFrame_ = std::move(onFrame);
    ConfirmText[0] = 0;
    Self().journalSeen_ = platform::headless::Journal().size();
    platform::headless::WatchPresents(&Frame);
  }
  static void Stop() { platform::headless::WatchPresents(nullptr); }

  static const std::vector<RoadEvent>& Timeline() { return Self().timeline_; }
  static size_t PlaysDone() { return Self().next_; }
  // The watchdog's Esc ended the match: a restart stood still too long.
  static bool GaveUp() { return Self().gaveUp_; }
  static int32_t Passes() { return Self().passes_; }
  static int32_t Shots() { return Self().shots_; }
  // Throw-ins the pilot took, for either side.
  static int32_t Throws() { return Self().throws_; }
  // The first goal's scorer as the ball step credited him: the side (0 the
  // "Keys 1" team) and the player; -1 before it.
  static int32_t ScoringSide() { return Self().scoringSide_; }
  static int32_t Scorer() { return Self().scorer_; }

  static std::string Describe(const RoadEvent& e) {
    char line[160];
    std::snprintf(line, sizeof line, "%5d  %s  %d-%d  %-26s ball (%4d, %4d) %s", e.step,
                  e.clock.c_str(), e.score[0], e.score[1], StateName(e.state, e.subState).c_str(),
                  e.ball.x / 1024, e.ball.y / 1024,
                  e.restartSide == 0 ? "Keys 1" : "Keys 2");
    return line;
  }

  static std::string StateName(uint8_t s, uint8_t sub) {
    static const char* const names[13] = {"open play",  "goal kick",  "keeper's ball", "free kick",
                                          "penalty",    "kick-off",   "corner",        "throw-in",
                                          "half time",  "full time",  "line-up",       "injury",
                                          "shoot-out"};
    std::string name = s < 13 ? names[s] : "state " + std::to_string(s);
    if (s == state::OpenPlay && sub == 2) name = "goal!";
    return name + " (" + std::to_string(s) + "." + std::to_string(sub) + ")";
  }

 private:
  static RoadPilot& Self() {
    static RoadPilot pilot;
    return pilot;
  }

  // ---- Where things are

  static uint8_t Ours() { return EndsSwapped ? 1 : 0; }
  static uint8_t Theirs() { return EndsSwapped ? 0 : 1; }
  // The y the "Keys 1" team attacks toward: goal 1 before the change of
  // ends, goal 0 after it.
  static int32_t AttackSign() { return Ours() == 0 ? 1 : -1; }
  static int32_t TheirGoalLine() { return Ours() == 0 ? GoalLine1 : GoalLine0; }
  static int32_t OwnGoalLine() { return Ours() == 0 ? GoalLine0 : GoalLine1; }

  // The nearest of the eight directions, or none within a unit.
  static TDirection Toward(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
    const int64_t dx = int64_t{tx} - fx, dy = int64_t{ty} - fy;
    const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    if (ax < 1024 && ay < 1024) return dir::None;
    // tan 22.5 degrees is about 0.414: 29 / 70.
    int32_t h = 0, v = 0;
    if (70 * ax > 29 * ay) h = dx > 0 ? dir::Right : dir::Left;
    if (70 * ay > 29 * ax) v = dy > 0 ? dir::Down : dir::Up;
    return static_cast<TDirection>(h + v);
  }

  // The nearest mate more than 100 units away who is not behind the
  // player: the one a pass along that direction finds.
  static TDirection TowardAMate(uint8_t s, const TPerson& P) {
    int64_t best = INT64_MAX;
    TDirection d = AttackSign() > 0 ? dir::Down : dir::Up;
    for (int32_t i = 1; i < PlayersPerSide; ++i) {
      const TPerson& m = *SidePlayers[s][i];
      if (&m == &P) continue;
      const int64_t dx = (int64_t{m.x} - P.x) / 1024, dy = (int64_t{m.y} - P.y) / 1024;
      const int64_t d2 = dx * dx + dy * dy;
      if (d2 <= 100 * 100 || dy * AttackSign() < 0 || d2 >= best) continue;
      best = d2;
      d = Toward(P.x, P.y, m.x, m.y);
    }
    return d;
  }

  // ---- The keys

  struct Wanted {
    TDirection direction = dir::None;
    bool kick = false, pass = false;
  };

  // "Keys 1" as the options give it until an options file says otherwise:
  // the cursor keys, Control to kick and Shift to pass.
  void Press(const Wanted& w) {
    static const uint8_t keys[6] = {platform::vk::Up,   platform::vk::Down,    platform::vk::Left,
                                    platform::vk::Right, platform::vk::Control, platform::vk::Shift};
    const int32_t h = w.direction / 3, v = w.direction % 3;
    const bool down[6] = {v == 1, v == 2, h == 2, h == 1, w.kick, w.pass};
    for (int i = 0; i < 6; ++i)
      if (down[i] != held_[i]) {
        platform::headless::PostKey(keys[i], down[i]);
        held_[i] = down[i];
      }
  }

  // ---- The frame

  // The pause menu's box, while it shows: the match keys are let go and
  // the box is answered OK. A key pressed and let go in one look at the
  // queue is never seen, so each change waits for the next shown frame.
  bool AnswerTheQuitBox() {
    if (FieldText(ConfirmText) != "Quit ?") return false;
    pausePhase_ = 0;
    switch (boxPhase_++) {
      case 0:
        Press(Wanted{});
        platform::headless::PostKey(platform::vk::Return, false);
        platform::headless::PostKey(platform::vk::Right, true);
        break;
      case 1:
        platform::headless::PostKey(platform::vk::Right, false);
        break;
      case 2:
        platform::headless::PostKey(platform::vk::Return, true);
        platform::headless::PostKey(platform::vk::Return, false,
                                    platform::headless::Now() + 2 * TicksPerFrame);
        break;
      default:
        break;
    }
    return true;
  }

  // PAUSED, from the moment it notes itself: Down, Down, Return, each
  // pressed in one shown frame and let go in the next.
  bool WorkThePauseMenu() {
    const std::vector<std::string>& journal = platform::headless::Journal();
    for (; journalSeen_ < journal.size(); ++journalSeen_)
      if (journal[journalSeen_] == "screen PAUSED") pausePhase_ = 1;
    if (pausePhase_ == 0) return false;
    static const uint8_t keys[3] = {platform::vk::Down, platform::vk::Down, platform::vk::Return};
    const int32_t step = pausePhase_ - 1;
    if (step >= 6) return true;  // the box comes next
    if (step == 0) Press(Wanted{});
    platform::headless::PostKey(keys[step / 2], step % 2 == 0);
    ++pausePhase_;
    return true;
  }

  static void Frame() {
    RoadPilot& p = Self();
    if (p.AnswerTheQuitBox()) return;
    if (p.WorkThePauseMenu()) return;
    const int32_t step = FrameStepCount + 1;
    p.Note(step);
    p.Watchdog(step);
    p.CheckPlayDone();
    Wanted w = p.Decide();
    // A button is pressed for one frame: the next frame lets it go.
    if (p.held_[4] || p.held_[5]) w.kick = w.pass = false;
    p.Press(w);
    if (p.onFrame_) p.onFrame_(step);
  }

  void Note(int32_t step) {
    const uint8_t home = Ours() == 0 ? Score[0] : Score[1];
    const uint8_t away = Ours() == 0 ? Score[1] : Score[0];
    if (MatchState == lastState_ && MatchSubState == lastSub_ && home == lastScore_[0] &&
        away == lastScore_[1])
      return;
    lastState_ = MatchState;
    lastSub_ = MatchSubState;
    lastScore_[0] = home;
    lastScore_[1] = away;
    RoadEvent e{step, MatchState, MatchSubState, {home, away}, ClockText, BallPosition,
                static_cast<uint8_t>(RestartSide == Ours() ? 0 : 1)};
    timeline_.push_back(e);
    if (scorer_ < 0 && MatchState == state::OpenPlay && MatchSubState == 2) {
      scoringSide_ = RestartSide == Ours() ? 0 : 1;
      scorer_ = RestartTaker;
    }
  }

  // A restart nobody takes (the idle side's throw-in waits for its keys)
  // or a match that never ends is left with Esc, for the test to report.
  void Watchdog(int32_t step) {
    const bool stuck = MatchState != state::OpenPlay && !timeline_.empty() &&
                       step - timeline_.back().step > 2000;
    if ((stuck || step > 30000) && !gaveUp_) {
      const int64_t now = platform::headless::Now();
      platform::headless::PostKey(platform::vk::Escape, true, now);
      platform::headless::PostKey(platform::vk::Escape, false, now + 2 * TicksPerFrame);
      gaveUp_ = true;
    }
  }

  // Each step of the plan ends on what it was for.
  void CheckPlayDone() {
    if (next_ >= plan_.size()) return;
    const uint8_t s = Ours();
    bool done = false;
    switch (plan_[next_]) {
      case RoadPlay::PassToAMate:
        done = PassSide == s;
        if (done) ++passes_;
        break;
      case RoadPlay::ScoreAGoal:
        done = goals_ < Score[s];
        break;
      case RoadPlay::WideOfGoal1:
        done = MatchState == state::GoalKick;
        break;
      case RoadPlay::OverOwnGoalLine:
        done = MatchState == state::Corner;
        break;
      case RoadPlay::OffAnOpponent:
        done = MatchState == state::ThrowIn;
        break;
      case RoadPlay::HoldNearHalfway:
        done = MatchState == state::HalfTime || MatchState == state::FullTime;
        break;
    }
    goals_ = Score[s];
    if (done) ++next_;
  }

  // The opponent standing nearest a touchline, and that touchline's side
  // (-1 the left, +1 the right).
  static const TPerson* WallNearATouchline(int32_t& toward) {
    const TPerson* best = nullptr;
    int64_t nearest = INT64_MAX;
    for (int32_t i = 1; i < PlayersPerSide; ++i) {
      const TPerson& q = *SidePlayers[Theirs()][i];
      const int64_t left = int64_t{q.x} - TouchLineLeft, right = int64_t{TouchLineRight} - q.x;
      if (left < nearest) nearest = left, best = &q, toward = -1;
      if (right < nearest) nearest = right, best = &q, toward = 1;
    }
    return best;
  }

  // The ball is laid 40 units inside the opponent nearest a touchline and
  // struck from a standing start straight through him: slow enough for him
  // to meet it, it runs on off him over the line.
  Wanted OffAnOpponent(TPerson& P, int32_t d) {
    Wanted w;
    int32_t toward = -1;
    const TPerson* q = WallNearATouchline(toward);
    if (q == nullptr) return w;
    const TVector3& b = BallPosition;
    const int32_t tx = q->x - toward * 0xA000, ty = q->y;
    switch (wallPhase_) {
      case 0:  // to the spot beside him
        w.direction = DribbleTo(P, tx, ty);
        if (std::llabs(int64_t{b.x} - tx) < 0x3000 && std::llabs(int64_t{b.y} - ty) < 0x3000) {
          wallPhase_ = 1;
          wallWait_ = 0;
        }
        break;
      case 1:  // standing
        if (++wallWait_ > 8) wallPhase_ = 2;
        break;
      default:  // the kick, if the ball is still his to kick
        if (d < 380) {
          w.direction = toward < 0 ? dir::Left : dir::Right;
          w.kick = true;
        }
        wallPhase_ = 0;
        break;
    }
    return w;
  }

  // Dribbles toward a point; the play ends elsewhere.
  static TDirection DribbleTo(const TPerson& P, int32_t x, int32_t y) { return Toward(P.x, P.y, x, y); }

  Wanted Decide() {
    Wanted w;
    const uint8_t s = Ours();
    if (MatchState == state::ThrowIn && MatchSubState == 1 && RestartSide == s) {
      // A long throw down the line toward the other goal.
      if (StateTicks > 10) {
        w.direction = AttackSign() > 0 ? dir::Down : dir::Up;
        w.kick = true;
        ++throws_;
      }
      return w;
    }
    // The idle side's throw-in waits for its keys: the pilot takes it for
    // them with the "Keys 2" kick, held for one frame.
    const uint8_t theirKick = static_cast<uint8_t>(KeySets[1][keyrole::Kick]);
    const bool theirThrow = MatchState == state::ThrowIn && MatchSubState == 1 &&
                            RestartSide == Theirs() && StateTicks > 10;
    if (theirKick_) {
      platform::headless::PostKey(theirKick, false);
      theirKick_ = false;
    } else if (theirThrow) {
      platform::headless::PostKey(theirKick, true);
      theirKick_ = true;
      ++throws_;
    }
    if (MatchState != state::OpenPlay || MatchSubState != 1) return w;
    if (next_ >= plan_.size()) return w;
    TPerson& P = *ActivePlayer[s];
    const int32_t d = BallDistances[s][ActiveIndex[s]];
    const TVector3& b = BallPosition;
    const RoadPlay play = plan_[next_];
    // Toward the ball while someone else has it or it runs loose.
    const bool atFeet = d < 400 && b.z < 0x2000 && RestartSide == s;
    if (!atFeet && play != RoadPlay::HoldNearHalfway && !(play == RoadPlay::OffAnOpponent && wallPhase_ > 0)) {
      w.direction = Toward(P.x, P.y, b.x + 4 * BallVelocity.x, b.y + 4 * BallVelocity.y);
      return w;
    }
    switch (play) {
      case RoadPlay::PassToAMate:
        w.direction = TowardAMate(s, P);
        if (passWait_++ > 10) {
          w.pass = true;
          passWait_ = 0;
        }
        break;
      case RoadPlay::ScoreAGoal: {
        // Come in from the goal's right (as the attackers see it), 240
        // units out and 190 across, and strike it across the keeper toward
        // the far post.
        const int32_t sign = AttackSign();
        const int32_t gx = CentreSpotX + sign * 0x30000, gy = TheirGoalLine() - sign * 0x3C000;
        const bool inRange = int64_t{sign} * (int64_t{b.y} - gy) > -0x8000;
        if (!inRange) {
          w.direction = Toward(P.x, P.y, gx, gy);
        } else {
          w.direction = static_cast<TDirection>(sign > 0 ? dir::DownLeft : dir::UpRight);
          // Met with a longer swing, a little ahead of his feet, it is struck
          // harder than a keeper can hold.
          if (ShotClock > 60 && d >= 250) {
            w.kick = true;
            ++shots_;
          }
        }
        break;
      }
      case RoadPlay::WideOfGoal1:
        // Down the left, 300 units wide of the near post, and over the line.
        w.direction = DribbleTo(P, CentreSpotX - AttackSign() * 0xA8000,
                           TheirGoalLine() + AttackSign() * 0x10000);
        break;
      case RoadPlay::OverOwnGoalLine:
        // Back toward the own goal, on the left, and over the line.
        w.direction = DribbleTo(P, CentreSpotX - AttackSign() * 0x90000, OwnGoalLine() - AttackSign() * 0x10000);
        break;
      case RoadPlay::OffAnOpponent:
        w = OffAnOpponent(P, d);
        break;
      case RoadPlay::HoldNearHalfway:
        // The ball is brought to the centre circle and kept there.
        if (!atFeet) {
          w.direction = Toward(P.x, P.y, b.x, b.y);
        } else if (std::llabs(int64_t{b.y} - HalfwayLine) > 0x20000 ||
                   std::llabs(int64_t{b.x} - CentreSpotX) > 0x20000) {
          w.direction = DribbleTo(P, CentreSpotX, HalfwayLine);
        }
        break;
    }
    return w;
  }

  std::vector<RoadPlay> plan_;
  std::function<void(int32_t)> onFrame_;
  size_t next_ = 0;
  std::vector<RoadEvent> timeline_;
  uint8_t lastState_ = 255, lastSub_ = 255, lastScore_[2] = {255, 255};
  bool held_[6] = {};
  bool theirKick_ = false;  // the "Keys 2" kick, for the idle side's throw-in
  int32_t passWait_ = 0;
  int32_t passes_ = 0, shots_ = 0, throws_ = 0;
  int32_t goals_ = 0;
  int32_t scoringSide_ = -1, scorer_ = -1;
  int32_t wallPhase_ = 0, wallWait_ = 0;
  int32_t boxPhase_ = 0;
  int32_t pausePhase_ = 0;  // 0 the menu is not showing
  size_t journalSeen_ = 0;
  bool gaveUp_ = false;
};

}  // namespace testing_support
