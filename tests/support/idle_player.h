// A player who has put the keys down, watching every shown frame: the team
// sheet a match opens for a side the keys play is left on "OK" (Return) half
// a second after it shows, whatever it notes after its title; and a throw-in
// that the keys' side must take (which waits for its keys for ever) is
// thrown with the side's kick key once it has stood a moment, the key held
// for one frame. Start it with Watch, end it with Stop; Watch can leave the
// first sheets to the test's own keys, and a test that must also see every
// frame gives Watch its own look, called after the player's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"

namespace testing_support {

class IdlePlayer {
 public:
  static void Watch(int32_t sheetsLeftAlone = 0, void (*also)() = nullptr) {
    Self() = IdlePlayer{};
    Self().also_ = also;
    Self().sheetsLeftAlone_ = sheetsLeftAlone;
    Self().seen_ = platform::headless::Journal().size();
    platform::headless::WatchPresents(&Frame);
  }
  static void Stop() { platform::headless::WatchPresents(nullptr); }
  static int32_t Throws() { return Self().throws_; }

 private:
  static IdlePlayer& Self() {
    static IdlePlayer player;
    return player;
  }

  static void Frame() {
    IdlePlayer& p = Self();
    p.Look();
    if (p.also_ != nullptr) p.also_();
  }

  void Look() {
    IdlePlayer& p = *this;
    namespace headless = platform::headless;
    const int64_t second = 3579545;
    const std::vector<std::string>& journal = headless::Journal();
    if (p.seen_ > journal.size()) p.seen_ = 0;
    for (; p.seen_ < journal.size(); ++p.seen_) {
      if (journal[p.seen_].rfind("screen TEAM SHEET", 0) != 0) continue;
      if (p.sheetsLeftAlone_ > 0) {
        --p.sheetsLeftAlone_;
        continue;
      }
      headless::PostKey(platform::vk::Return, true, headless::Now() + second / 2);
      headless::PostKey(platform::vk::Return, false, headless::Now() + second / 2 + second / 10);
    }
    if (p.heldKey_ != 0) {
      headless::PostKey(p.heldKey_, false);
      p.heldKey_ = 0;
      return;
    }
    if (MatchState != state::ThrowIn || MatchSubState != 1 || StateTicks <= 30) return;
    if (RestartSide > 1) return;
    const TControlType type = SideControls[RestartSide].ControlType;
    if (type != control::Keys1 && type != control::Keys2) return;
    const int16_t kick = KeySets[type == control::Keys1 ? 0 : 1][keyrole::Kick];
    if (kick <= 0 || kick > 255) return;
    p.heldKey_ = static_cast<uint8_t>(kick);
    headless::PostKey(p.heldKey_, true);
    ++p.throws_;
  }

  void (*also_)() = nullptr;
  int32_t sheetsLeftAlone_ = 0;
  size_t seen_ = 0;
  uint8_t heldKey_ = 0;
  int32_t throws_ = 0;
};

}  // namespace testing_support
