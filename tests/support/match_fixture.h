// A match prepared the way the game prepares one, for tests that play or
// draw it: the program's start-up (its data, the display, the real match
// set-up on the generated game folder), then what the match flow does before
// a kick-off (pitch, wind, the away side's kit, the teams, the clock), and
// both teams placed by the test in their own halves. Side 0 defends goal 0,
// at small y: at the top of the start-up camera's view.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace testing_support {

// The match flow's choices before a kick-off that a test fixes.
struct KickOffSettings {
  int32_t pitchType = 3;   // "Normal"
  TTargetPoint wind = {0, 0};
  int32_t halfLength = 1;  // the option's value 1..4: the shortest half, 1 minute
  TControlType controls[2] = {control::Computer, control::Computer};
};

// The program up to its main menu, on the headless machine at the display
// mode of the command line, with the match engine set up for real.
class PreparedMatchTest : public GameDataTest {
 protected:
  static constexpr int64_t Frequency = 3579545;

  void SetUp() override {
    GameDataTest::SetUp();
    platform::headless::SetFrequency(Frequency);
    platform::SetArguments(arguments_);
    ClearObjectTables();
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
  }
  void TearDown() override {
    if (SoundEnabled) ShutdownSound();
    StopGraphics();
    platform::SetArguments({});
    PersonCount = 0;
    CursorRings[0] = CursorRings[1] = nullptr;
    BallPerson = AimMarker = nullptr;
    CurrentFixture = nullptr;
    GameDataTest::TearDown();
  }

  // The display mode the program is started in; before SetUp.
  void StartAt(int32_t width, int32_t height) {
    arguments_ = {std::to_string(width), std::to_string(height)};
  }

  // What the match flow does between the set-up and the kick-off, less the
  // team sheets and the replay ring: the pitch and its factors, the wind and
  // the flags, the clock of a league match, the away side's kit and both
  // teams' names, ratings and colours, and the statistics.
  static void PrepareKickOff(const KickOffSettings& settings = {}) {
    constexpr int32_t bounce[6] = {512, 320, 384, 512, 640, 640};
    constexpr int32_t roll[6] = {1004, 1003, 1006, 1004, 1005, 1003};
    CurrentFixture = nullptr;
    HighlightCount = 0;
    QuitMatch = ReplayOn = Paused = SlowMotion = 0;
    TacticsRequest = 0;
    Score[0] = Score[1] = 0;
    MatchTeams[0] = Teams[0];
    MatchTeams[1] = Teams[1];
    EndsSwapped = KitsSwapped = 0;
    for (TTeamRecord& team : MatchTeams)
      for (TPlayerRecord& p : team.Players) {
        p.MatchCards = 0;
        p.Speed = p.StoredSpeed;
        p.MatchGoals = 0;
      }
    PitchType = settings.pitchType;
    LoadPitchGraphics(PitchType);
    const int32_t type = PitchType >= 1 && PitchType <= 5 ? PitchType : 0;
    PitchBounce = bounce[type];
    PitchRoll = roll[type];
    Wind = settings.wind;
    WindStrength = static_cast<int32_t>(
        std::nearbyint(std::sqrt(static_cast<float>(Wind.x * Wind.x + Wind.y * Wind.y)) * 5.0f));
    UpdateFlagObjects();
    MatchMode = 0;
    ClockAccumulator = 0;
    const int32_t halfShift = std::clamp(settings.halfLength, 1, 4) - 1;
    ClockStep = (360 >> halfShift) / 4;
    SetText(ClockText, "00:00");
    SetText(ClockEndText, "45:00");
    const int32_t halfFrames = 3600 << halfShift;
    MatchFrames = 2 * halfFrames;
    KeeperBonus = static_cast<uint8_t>(halfFrames / 1800);
    GoldenGoal = ExtraTime = ShootoutMode = 0;
    for (TTeamRecord& team : MatchTeams) {
      team.PlayStyle = 2;
      team.RatingFactor = 100;
    }
    for (int32_t s = 0; s < 2; ++s) SideControls[s].ControlType = settings.controls[s];
    ApplyControlSettings();
    ResolveKitClash(true);
    PrepareTeams();
    MatchStats = TMatchStats{};
    for (TSideStats& s : MatchStats.side) s.possession = 3, s.attackingThird = 2;
    MatchStats.middleThird = 2;
    for (int32_t s = 0; s < 2; ++s) {
      ActiveIndex[s] = ForecastIndex[s] = 0;
      SupportIndex[s] = 10;
    }
    ReplayIndex = ReplayCount = ReplayStart = 0;
  }

  // The match flow's own line-up before its loop: each side in a row along
  // the touchline at small x in its own half, goalkeepers farthest from the
  // halfway line, and the officials beside them.
  static void LineUpAtTheTouchline() {
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < PlayersPerSide; ++i) {
        TPerson* p = SidePlayers[side][i];
        const int32_t offset = (480 - 32 * i) * 1024;
        p->x = 0x18000;
        p->y = side == 0 ? HalfwayLine - offset : HalfwayLine + offset;
        p->vx = p->vy = p->z = p->vz = 0;
        p->Running = 0;
        p->action = action::Normal;
      }
    for (int32_t j = 0; j < 3; ++j) {
      Officials[j]->x = 0x18000;
      Officials[j]->y = HalfwayLine + (384 + 32 * j) * 1024;
    }
    Officials[1]->x = 0x2A000;
    Officials[1]->y = 0x180000;
    Officials[2]->x = 0x1E6000;
    SyncSceneObjects();
  }

  // Where the test puts player i of a side (0 the goalkeeper): each side in
  // its own half and within the start-up camera's view, side 0 (small y)
  // above the halfway line on the screen, in a 4-4-2 facing the other goal
  // with its two forwards beside the centre spot.
  static TTargetPoint PlaceInHalf(int32_t side, int32_t i) {
    constexpr int32_t shape[PlayersPerSide][2] = {
        // across from the centre spot, back from the halfway line
        {0, 0x46000},
        {-0x50000, 0x34000}, {-0x1A000, 0x38000}, {0x1A000, 0x38000}, {0x50000, 0x34000},
        {-0x56000, 0x1C000}, {-0x20000, 0x22000}, {0x20000, 0x22000}, {0x56000, 0x1C000},
        {-0x10000, 0x7000},  {0x14000, 0x9000}};
    const int32_t across = side == 0 ? shape[i][0] : -shape[i][0];
    const int32_t back = side == 0 ? -shape[i][1] : shape[i][1];
    return {CentreSpotX + across, HalfwayLine + back};
  }

  static void PlaceTeamsInHalves() {
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < PlayersPerSide; ++i) {
        TPerson* p = SidePlayers[side][i];
        const TTargetPoint spot = PlaceInHalf(side, i);
        p->x = spot.x;
        p->y = spot.y;
        p->vx = p->vy = p->z = p->vz = 0;
        p->Running = 0;
        p->action = action::Normal;
        p->direction = side == 0 ? dir::Down : dir::Up;
        p->PoseIndex = AnimationTable[p->kind][action::Normal][AnimRest];
        if (p->object != nullptr) p->object->yaw = side == 0 ? 1024 : 0;
      }
    // The referee beside the centre circle, a linesman on each touchline.
    const TTargetPoint officials[3] = {
        {CentreSpotX + 0x30000, CentreSpotY - 0x1000},
        {TouchLineLeft - 0x6000, CentreSpotY - 0xA0000},
        {TouchLineRight + 0x6000, CentreSpotY + 0xA0000}};
    for (int32_t j = 0; j < 3; ++j) {
      Officials[j]->x = officials[j].x;
      Officials[j]->y = officials[j].y;
      Officials[j]->direction = j == 2 ? dir::Left : j == 1 ? dir::Right : dir::Up;
      if (Officials[j]->object != nullptr)
        Officials[j]->object->yaw = j == 2 ? 1536 : j == 1 ? 512 : 0;
    }
    // The kick-off pair's active players: each side's centre forwards.
    ActivePlayer[0] = SidePlayers[0][9];
    ActivePlayer[1] = SidePlayers[1][9];
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = {0, 0, 0};
    SyncSceneObjects();
  }

 private:
  std::vector<std::string> arguments_;
};

}  // namespace testing_support
