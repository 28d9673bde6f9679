// The sides' shapes each frame: the play mode, the pull toward the ball, the
// keeper left alone, pressing, making space and the attack line; the four
// moves of one person; and the computer sides' searches (the sliding tackle,
// the long-pass receiver) and the nearest player to the ball. Each test
// places the persons it needs and sets the step's distances by hand; the
// others stand parked off the pitch.
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krx.h"
#include "game/match/game.h"

namespace {

constexpr int32_t Unit = 1024;
constexpr int32_t ParkX = 0x5EC000;  // where the match parks persons off the pitch
constexpr int32_t Far = 0x7FFFFFFF;
constexpr uint8_t Computer = 4;
// The pull toward the ball's lead point 1000 units away: 1000 x 0x1B000 div 1001.
constexpr int32_t PullOf1000 = 110481;

class Positioning : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TPerson& p : Persons) p = TPerson{};
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < PlayersPerSide; ++i) {
        TPerson& p = Persons[s * PlayersPerSide + i];
        p.kind = i == 0 ? kind::Keeper : kind::Outfield;
        p.action = action::Normal;
        p.direction = dir::Up;
        p.x = ParkX;
        p.y = HalfwayLine;
        SidePlayers[s][i] = &p;
      }
    PersonCount = 2 * PlayersPerSide;
    for (int s = 0; s < 2; ++s) {
      Keepers[s] = SidePlayers[s][0];
      ActivePlayer[s] = SidePlayers[s][9];
      ActiveIndex[s] = 9;
      SupportIndex[s] = 0;  // no pressing unless a test asks for it
      ActiveDistance[s] = Far;
      SideControls[s] = TSideControl{};
      GoalDistance[s] = Far;
      for (int i = 0; i < PlayersPerSide; ++i) {
        BallDistances[s][i] = Far;
        for (int j = 0; j < PlayersPerSide; ++j) OpponentDistances[s][i][j] = Far;
      }
    }
    // Every place is where the player stands.
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < PlayersPerSide; ++i) SetPlaces(s, i, {ParkX, HalfwayLine});
    PutBall({CentreSpotX, CentreSpotY});
    MatchState = state::OpenPlay;
    MatchSubState = 0;
    RestartSide = 0;
    PossessionSide = 0;
    PassTarget = {0, 0};
    PassSide = -1;
    PassSlack = PassReceiver = PassTimer = 0;
    RandomSeed = 0;
  }

  static TPerson& Player(int side, int i) { return *SidePlayers[side][i]; }
  static void Place(TPerson& p, TTargetPoint at) {
    p.x = at.x;
    p.y = at.y;
  }
  // A still ball, its forecast on it.
  static void PutBall(TTargetPoint at) {
    BallPosition = {at.x, at.y, 0};
    BallVelocity = {0, 0, 0};
    BallSpeedSq = 0;
    BallForecast = at;
  }
  static TTargetPoint Ball() { return {BallPosition.x, BallPosition.y}; }
  static void SetPlace(int side, int mode, int player, TTargetPoint at) {
    for (auto& point : MatchTactics[side].points[mode][player]) point = {at.x, at.y};
  }
  static void SetPlaces(int side, int player, TTargetPoint at) {
    SetPlace(side, 0, player, at);
    SetPlace(side, 1, player, at);
  }
  static TTargetPoint Offset(TTargetPoint p, int32_t dx, int32_t dy) { return {p.x + dx, p.y + dy}; }
};

// ---- Play mode

TEST_F(Positioning, PlayModeIsTheRestartSideOrFollowsTheBallInOpenPlay) {
  struct Case {
    uint8_t state;
    int32_t ballY;
    uint8_t restartSide, possession;
    int mode;
  };
  const std::vector<Case> cases = {
      {state::KickOff, 0x100000, 0, 1, 0},  {state::Corner, 0x200000, 1, 0, 1},
      {state::OpenPlay, 0x100000, 0, 0, 0}, {state::OpenPlay, 0x100000, 1, 0, 1},
      {state::OpenPlay, 0x100000, 0, 1, 1}, {state::OpenPlay, 0x200000, 1, 0, 0},
      {state::OpenPlay, 0x200000, 0, 1, 0}, {state::OpenPlay, 0x200000, 1, 1, 1},
      // The halfway line belongs to side 1's half.
      {state::OpenPlay, HalfwayLine, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    MatchState = c.state;
    RestartSide = c.restartSide;
    PossessionSide = c.possession;
    PutBall({CentreSpotX, c.ballY});
    // Side 1's last man deep in his half keeps side 0's attack line away.
    Player(1, 4).y = 0x220000;
    // Side 0's player 5 on the ball: his attacking place lies to his right,
    // his defending place to his left, far enough that the pull keeps them so.
    TPerson& p = Player(0, 5);
    Place(p, Ball());
    SetPlace(0, 0, 5, Offset(Ball(), 400 * Unit, 0));
    SetPlace(0, 1, 5, Offset(Ball(), -400 * Unit, 0));
    PositionTeams(BallZone(Ball()));
    EXPECT_EQ(p.direction, c.mode == 0 ? dir::Right : dir::Left)
        << int(c.state) << " " << c.ballY << " " << int(c.restartSide) << int(c.possession);
    EXPECT_EQ(p.Running, 1);
  }
}

// ---- Attack line

TEST_F(Positioning, AttackLineFollowsTheLastDefenderAndABallPlayedBeyondHim) {
  struct Case {
    int32_t side0Y, side1Y;  // one outfield player of each side; the others at halfway
    int32_t ballY, vy, speedSq;
    int32_t line0, line1;
  };
  const std::vector<Case> cases = {
      {HalfwayLine, HalfwayLine, CentreSpotY, 0, 0, 0x182000, 0x18E000},
      {0x100000, 0x200000, CentreSpotY, 0, 0, 0x1FA000, 0x106000},
      // Players short of the halfway line leave it there.
      {0x200000, 0x100000, CentreSpotY, 0, 0, 0x182000, 0x18E000},
      // A still ball beyond the line takes it 48 units past the ball.
      {HalfwayLine, HalfwayLine, 0x220000, 0, 0, 0x226000, 0x18E000},
      {HalfwayLine, HalfwayLine, 0x120000, 0, 0, 0x182000, 0x11A000},
      // A fast ball (squared speed above 40) takes it where it will be.
      {HalfwayLine, HalfwayLine, 0x1C0000, 8192, 41, 0x1D8000, 0x18E000},
      {HalfwayLine, HalfwayLine, 0x1C0000, 8192, 40, 0x1C6000, 0x18E000},
      {HalfwayLine, HalfwayLine, 0x1C0000, -8192, 41, 0x19C000, 0x18E000},
      {HalfwayLine, HalfwayLine, 0x100000, -8192, 41, 0x182000, 0xE8000},
      // Not beyond the last defender: the defender sets it.
      {HalfwayLine, 0x200000, 0x1F0000, 0, 0, 0x1FA000, 0x18E000},
  };
  for (const Case& c : cases) {
    SetUp();
    MatchState = state::KickOff;
    Player(0, 4).y = c.side0Y;
    Player(1, 4).y = c.side1Y;
    PutBall({CentreSpotX, c.ballY});
    BallVelocity.y = c.vy;
    BallSpeedSq = c.speedSq;
    PositionTeams(13);
    EXPECT_EQ(AttackLine[0], c.line0) << c.side0Y << " " << c.side1Y << " " << c.ballY << " " << c.vy;
    EXPECT_EQ(AttackLine[1], c.line1) << c.side0Y << " " << c.side1Y << " " << c.ballY << " " << c.vy;
  }
}

TEST_F(Positioning, AttackersBeyondTheLineTurnBackAndAtTheLineStopGoingForward) {
  // With everybody else at halfway the lines are 0x182000 and 0x18E000.
  constexpr int32_t Line0 = 0x182000, Line1 = 0x18E000;
  struct Case {
    int side;
    int32_t y;
    int32_t placeDx, placeDy;  // units from the player
    TDirection direction;
    uint8_t running;
  };
  const std::vector<Case> cases = {
      // Beyond the line: back toward the own goal whatever the place.
      {0, Line0 + 1, 0, 300, dir::Up, 1},
      {0, Line0 + 1, 300, 0, dir::Up, 1},
      {1, Line1 - 1, 0, -300, dir::Down, 1},
      // Within 24 units of it: the forward part is dropped.
      {0, Line0, 0, 300, dir::None, 0},
      {0, Line0, 300, 300, dir::Right, 1},
      {0, Line0, -300, 300, dir::Left, 1},
      {0, Line0 - 0x5FFF, 0, 300, dir::None, 0},
      {0, Line0, 300, -300, dir::UpRight, 1},
      {1, Line1, 0, -300, dir::None, 0},
      {1, Line1, -300, -300, dir::Left, 1},
      {1, Line1, 0, 300, dir::Down, 1},
      // Further back he runs on.
      {0, Line0 - 0x6000, 0, 300, dir::Down, 1},
      {1, Line1 + 0x6000, 0, -300, dir::Up, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    MatchState = state::KickOff;
    TPerson& p = Player(c.side, 6);
    Place(p, {CentreSpotX, c.y});
    SetPlaces(c.side, 6, Offset(PositionOf(p), c.placeDx * Unit, c.placeDy * Unit));
    // The other side's lines are unaffected: its player stands at halfway.
    PositionTeams(13);
    ASSERT_EQ(AttackLine[c.side], c.side == 0 ? Line0 : Line1);
    EXPECT_EQ(p.direction, c.direction) << c.side << " " << c.y << " " << c.placeDx << "," << c.placeDy;
    EXPECT_EQ(p.Running, c.running) << c.side << " " << c.y << " " << c.placeDx << "," << c.placeDy;
  }
}

TEST_F(Positioning, OnlyPlayersOnTheirFeetAreTurnedBack) {
  MatchState = state::KickOff;
  TPerson& flying = Player(0, 6);
  TPerson& fallen = Player(0, 7);
  Place(flying, {CentreSpotX, 0x200000});
  Place(fallen, {CentreSpotX, 0x200000});
  flying.z = 1;
  fallen.action = action::Fallen;
  flying.direction = fallen.direction = dir::DownLeft;
  flying.Running = fallen.Running = 1;
  PositionTeams(13);
  for (const TPerson* p : {&flying, &fallen}) {
    EXPECT_EQ(p->direction, dir::DownLeft);
    EXPECT_EQ(p->Running, 1);
  }
}

// ---- The keeper and the pull

TEST_F(Positioning, KeeperIsLeftAloneInOpenPlayWhileTheBallIsNearHisGoal) {
  struct Case {
    uint8_t state;
    int32_t goalDistance;
    bool moved;
  };
  const std::vector<Case> cases = {
      {state::OpenPlay, 451583, false},
      {state::OpenPlay, 451584, true},
      {state::KickOff, 0, true},
      {state::GoalKick, 451583, true},
  };
  for (const Case& c : cases)
    for (int side = 0; side < 2; ++side) {
      SetUp();
      MatchState = c.state;
      GoalDistance[side] = c.goalDistance;
      TPerson& keeper = Player(side, 0);
      Place(keeper, {CentreSpotX, side == 0 ? 0x40000 : 0x2D0000});
      keeper.direction = dir::UpLeft;
      keeper.Running = 0;
      SetPlaces(side, 0, Offset(PositionOf(keeper), 300 * Unit, 0));
      // The other keeper is always placed: his goal mouth is far from the ball.
      TPerson& other = Player(1 - side, 0);
      Place(other, {CentreSpotX, side == 0 ? 0x2D0000 : 0x40000});
      SetPlaces(1 - side, 0, Offset(PositionOf(other), 300 * Unit, 0));
      PositionTeams(BallZone(Ball()));
      EXPECT_EQ(keeper.direction != dir::UpLeft, c.moved) << int(c.state) << " " << c.goalDistance;
      EXPECT_EQ(keeper.Running, c.moved ? 1 : 0) << int(c.state) << " " << c.goalDistance;
      EXPECT_EQ(other.Running, 1);
    }
}

TEST_F(Positioning, OpenPlayDrawsThePlaceUpTo108UnitsTowardTheBallsLead) {
  constexpr TTargetPoint Home = {0x80000, 0x100000};
  struct Case {
    uint8_t state;
    TTargetPoint lead;  // units from the place
    int32_t vx;         // the ball this much per step short of the lead
    int32_t playerDx, playerDy;  // sub-units from the place
    TDirection direction;
    uint8_t running;
  };
  const std::vector<Case> cases = {
      // Lead 1000 units to the right: the place moves 110481 sub-units.
      {state::OpenPlay, {1000, 0}, 0, PullOf1000 - 8193, 0, dir::Right, 1},
      {state::OpenPlay, {1000, 0}, 0, PullOf1000 - 8192, 0, dir::Right, 0},
      {state::OpenPlay, {1000, 0}, 4096, PullOf1000 - 8193, 0, dir::Right, 1},
      {state::OpenPlay, {1000, 0}, 4096, PullOf1000 - 8192, 0, dir::Right, 0},
      // At a restart the place stays where it was drawn.
      {state::KickOff, {1000, 0}, 0, PullOf1000 - 8193, 0, dir::Left, 1},
      {state::KickOff, {1000, 0}, 0, 0, 0, dir::Right, 0},
      // Lead (300, -400.5) units away: the halves truncate toward zero, so the
      // place moves 300 x 0x1B000 div 701 across and -400 x 0x1B000 div 701
      // along.
      {state::OpenPlay, {300, -400}, 0, 47328, -63105, dir::UpRight, 0},
      {state::OpenPlay, {300, -400}, 0, 47328, -63105 + 16385, dir::Up, 1},
      {state::OpenPlay, {300, -400}, 0, 47328 - 8193, -63105, dir::Right, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    MatchState = c.state;
    const int32_t leadY = c.lead.y * Unit - (c.lead.y < 0 ? 512 : 0);
    PutBall(Offset(Home, c.lead.x * Unit - 15 * c.vx, leadY));
    BallVelocity.x = c.vx;
    TPerson& p = Player(0, 2);
    Place(p, Offset(Home, c.playerDx, c.playerDy));
    SetPlaces(0, 2, Home);
    PositionTeams(4);
    EXPECT_EQ(p.direction, c.direction) << int(c.state) << " " << c.lead.x << "," << c.lead.y << " "
                                        << c.playerDx << "," << c.playerDy;
    EXPECT_EQ(p.Running, c.running) << int(c.state) << " " << c.playerDx << "," << c.playerDy;
  }
}

TEST_F(Positioning, ThePlaceIsTakenFromTheSectorAsked) {
  MatchState = state::Corner;
  TPerson& p = Player(1, 8);
  Place(p, {CentreSpotX, 0x200000});
  SetPlaces(1, 8, PositionOf(p));
  MatchTactics[1].points[0][8][14] = {CentreSpotX, 0x200000 + 300 * Unit};
  PositionTeams(14);
  EXPECT_EQ(p.direction, dir::Down);
  PositionTeams(12);
  EXPECT_EQ(p.Running, 0);
  // A sector outside the table reads as its nearest end.
  MatchTactics[1].points[0][8][17] = {CentreSpotX - 300 * Unit, 0x200000};
  PositionTeams(99);
  EXPECT_EQ(p.direction, dir::Left);
}

// ---- Pressing and making space

TEST_F(Positioning, SupportPlayerPressesWhenTheManOnTheBallIsBeaten) {
  struct Case {
    uint8_t control;
    int32_t goalDistance, gap, rivalGap;
    int32_t activeY, rivalY, supportY;
    int32_t supportZ;
    bool presses;
  };
  constexpr int32_t Y = 0x140000;
  const std::vector<Case> cases = {
      {0, Far, 20736, 0, Y, Y, Y, 0, false},
      {0, Far, 20737, 0, Y, Y, Y, 0, true},
      {0, Far, 20737, 0, Y, Y, Y, 1, false},
      {Computer, 1166399, 5185, Far, Y, Y, Y, 0, true},
      {Computer, 1166400, 5185, Far, Y, Y, Y, 0, false},
      {Computer, 1166399, 5184, 5183, Y, Y, Y, 0, true},
      {Computer, 1166399, 5184, 5184, Y, Y, Y, 0, false},
      // Our man beyond theirs, our support between theirs and our goal.
      {Computer, 1166399, 5000, 6000, 0x150000, Y, 0x130000, 0, true},
      {Computer, 1166399, 5000, 6000, 0x150000, Y, 0x150000, 0, false},
      {Computer, 1166399, 5000, 6000, Y, Y, 0x130000, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    MatchSubState = 1;
    SideControls[0].ControlType = c.control;
    GoalDistance[0] = c.goalDistance;
    ActiveIndex[0] = 3;
    SupportIndex[0] = 5;
    ActiveIndex[1] = 4;
    BallDistances[0][3] = c.gap;
    BallDistances[1][4] = c.rivalGap;
    Player(0, 3).y = c.activeY;
    Player(1, 4).y = c.rivalY;
    // The support player on the ball, his place to his left, the ball's
    // forecast to his right.
    TPerson& support = Player(0, 5);
    PutBall({CentreSpotX, c.supportY});
    Place(support, Ball());
    support.z = c.supportZ;
    SetPlaces(0, 5, Offset(Ball(), -400 * Unit, 0));
    BallForecast = Offset(Ball(), 400 * Unit, 0);
    PositionTeams(BallZone(Ball()));
    EXPECT_EQ(support.direction, c.presses ? dir::Right : (c.supportZ != 0 ? dir::Up : dir::Left))
        << int(c.control) << " " << c.gap << " " << c.rivalGap << " " << c.supportY;
  }
}

TEST_F(Positioning, TeamMatesMakeSpaceAroundTheManOnTheBall) {
  constexpr TTargetPoint Ball0 = {0x40000, 0x100000};
  struct Mate {
    int index;
    TTargetPoint at;
    int32_t distance;
    int32_t action;
    TDirection direction;  // with the man on the ball within 38 units
    uint8_t running;
  };
  const std::vector<Mate> mates = {
      // Within 144 units: steps away from the ball.
      {4, {Ball0.x + 100 * Unit, Ball0.y}, 20736, action::Normal, dir::Right, 1},
      // Within 168: stops where he is, facing where he was going.
      {5, {Ball0.x, Ball0.y - 140 * Unit}, 20737, action::Normal, dir::Down, 0},
      // Near the touch line he stops too.
      {6, {0x32000, Ball0.y}, 20000, action::Normal, dir::Down, 0},
      // Further away, fallen or the keeper: untouched.
      {7, {Ball0.x + 160 * Unit, Ball0.y}, 28224, action::Normal, dir::Down, 1},
      {8, {Ball0.x + 50 * Unit, Ball0.y}, 2500, action::Fallen, dir::UpLeft, 1},
      {0, {Ball0.x - 50 * Unit, Ball0.y}, 2500, action::Normal, dir::Down, 1},
  };
  for (const int32_t gap : {1443, 1444}) {
    SetUp();
    MatchSubState = 1;
    PutBall(Ball0);
    ActiveIndex[0] = 3;
    Place(Player(0, 3), Offset(Ball0, -6 * Unit, 0));
    BallDistances[0][3] = gap;
    for (const Mate& m : mates) {
      TPerson& p = Player(0, m.index);
      Place(p, m.at);
      p.action = m.action;
      p.direction = dir::UpLeft;
      p.Running = 1;
      BallDistances[0][m.index] = m.distance;
      // Every place lies 400 units below: on their own they run DOWN.
      SetPlaces(0, m.index, {m.at.x, Ball0.y + 400 * Unit});
    }
    PositionTeams(BallZone(Ball0));
    for (const Mate& m : mates) {
      const TPerson& p = Player(0, m.index);
      const bool crowding = gap < 1444;
      EXPECT_EQ(p.direction, crowding || m.action != action::Normal ? m.direction : dir::Down)
          << gap << " mate " << m.index;
      EXPECT_EQ(p.Running, crowding ? m.running : 1) << gap << " mate " << m.index;
    }
  }
}

TEST_F(Positioning, PressingAndMakingSpaceWaitForTheBallInPlay) {
  for (const uint8_t sub : {0, 2}) {
    SetUp();
    MatchSubState = sub;
    ActiveIndex[0] = 3;
    SupportIndex[0] = 5;
    BallDistances[0][3] = 1000;   // on the ball
    BallDistances[0][4] = 400;    // crowding him
    BallDistances[1][ActiveIndex[1]] = 1;
    SideControls[0].ControlType = Computer;
    GoalDistance[0] = 0;
    PutBall({CentreSpotX, 0x100000});
    Place(Player(0, 4), Offset(Ball(), 10 * Unit, 0));
    Place(Player(0, 5), Ball());
    SetPlaces(0, 4, Offset(Ball(), 0, 400 * Unit));
    SetPlaces(0, 5, Offset(Ball(), -400 * Unit, 0));
    BallForecast = Offset(Ball(), 400 * Unit, 0);
    PositionTeams(BallZone(Ball()));
    EXPECT_EQ(Player(0, 4).direction, dir::Down) << int(sub);
    EXPECT_EQ(Player(0, 4).Running, 1) << int(sub);
    EXPECT_EQ(Player(0, 5).direction, dir::Left) << int(sub);
  }
}

// ---- Moving one person

TEST_F(Positioning, MovesRunTowardTheTargetOrStandFacingIt) {
  const TTargetPoint spot = {0x100000, 0x100000};
  PutBall(Offset(spot, 0, -300 * Unit));  // straight up from the spot
  TPerson& p = Player(0, 4);
  TPerson& mate = Player(0, 7);
  Place(mate, Offset(spot, 8000, 500 * Unit));  // straight down, a little right
  struct Case {
    const char* what;
    int32_t dx, dy;  // the person from the spot
    int32_t action;
    void (*move)(const TTargetPoint&);
    TDirection direction;
    uint8_t running;
  };
  const std::vector<Case> cases = {
      {"to a far point", -200 * Unit, 0, action::Normal,
       [](const TTargetPoint& s) { MovePlayerTo(0, 4, s); }, dir::Right, 1},
      {"to a near point", 8192, 8192, action::Normal,
       [](const TTargetPoint& s) { MovePlayerTo(0, 4, s); }, dir::Up, 0},
      {"a sliding player", -200 * Unit, 0, action::Slide,
       [](const TTargetPoint& s) { MovePlayerTo(0, 4, s); }, dir::DownLeft, 1},
      {"to a mate beside him", 0, 500 * Unit, action::Normal,
       [](const TTargetPoint&) { MovePlayerToMate(0, 4, 7); }, dir::Right, 0},
      {"to a far mate", 0, 0, action::Normal,
       [](const TTargetPoint&) { MovePlayerToMate(0, 4, 7); }, dir::Down, 1},
      {"to the ball beside him", 4000, -300 * Unit, action::Normal,
       [](const TTargetPoint&) { MovePlayerToBall(0, 4); }, dir::Left, 0},
      {"to the ball far away", 0, 0, action::Normal,
       [](const TTargetPoint&) { MovePlayerToBall(0, 4); }, dir::Up, 1},
      {"bad indices", -200 * Unit, 0, action::Normal,
       [](const TTargetPoint& s) {
         MovePlayerTo(2, 4, s);
         MovePlayerTo(0, 11, s);
         MovePlayerToMate(0, 4, 200);
         MovePlayerToBall(0, 255);
         MoveKeeperTo(7, s);
       },
       dir::DownLeft, 1},
  };
  for (const Case& c : cases) {
    Place(p, Offset(spot, c.dx, c.dy));
    p.action = c.action;
    p.direction = dir::DownLeft;
    p.Running = 1;
    c.move(spot);
    EXPECT_EQ(p.direction, c.direction) << c.what;
    EXPECT_EQ(p.Running, c.running) << c.what;
  }
}

TEST_F(Positioning, KeeperMovesWhateverHisActionWithTheNarrowDeadZone) {
  const TTargetPoint spot = {0x100000, 0x60000};
  PutBall(Offset(spot, 0, 300 * Unit));
  TPerson& keeper = Player(1, 0);
  keeper.action = action::Fallen;
  struct Case {
    int32_t dx, dy;
    TDirection direction;
    uint8_t running;
  };
  for (const Case& c : std::vector<Case>{{4097, 0, dir::Left, 1},
                                         {4096, 0, dir::Down, 0},
                                         {-5000, -5000, dir::DownRight, 1},
                                         {0, -4096, dir::Down, 0}}) {
    Place(keeper, Offset(spot, c.dx, c.dy));
    MoveKeeperTo(1, spot);
    EXPECT_EQ(keeper.direction, c.direction) << c.dx << "," << c.dy;
    EXPECT_EQ(keeper.Running, c.running) << c.dx << "," << c.dy;
  }
}

// ---- The computer's sliding tackle

TEST_F(Positioning, TackleDirectionIsAnAxisOrADiagonalAndNothingBetween) {
  struct Case {
    int32_t dx, dy;
    TDirection direction;  // None: no tackle
  };
  const std::vector<Case> cases = {
      {1000, 0, dir::Right},   {0, 0, dir::Left},       {-5, 0, dir::Left},
      {0, 7, dir::Down},       {0, -7, dir::Up},        {100, 100, dir::DownRight},
      {-100, 100, dir::DownLeft}, {100, -100, dir::UpRight}, {-100, -100, dir::UpLeft},
      {80, 100, dir::None},    {81, 100, dir::DownRight}, {125, 100, dir::None},
      {124, 100, dir::DownRight}, {400, 100, dir::None}, {401, 100, dir::Right},
      {-401, -100, dir::Left}, {25, 100, dir::None},    {24, 100, dir::Down},
      {-24, -100, dir::Up},
      // From a parked player the way is taken 64 bits wide.
      {-0x7FFFFFFF, 0x100, dir::Left},
  };
  for (const Case& c : cases) {
    SetUp();
    ActiveIndex[1] = 6;
    TPerson& p = Player(1, 6);
    BallDistances[1][6] = 100;  // the opponents' man further away than the ball
    const bool wide = c.dx == -0x7FFFFFFF;
    const TTargetPoint from = {wide ? 0x7FFFFFFF : 0x100000, 0x100000};
    Place(p, from);
    p.Running = 0;
    const TTargetPoint to = {wide ? -0x7FFFFFFF : from.x + c.dx, from.y + c.dy};
    const bool tackled = TryCpuTackle(1, to);
    const TSideControl& control = SideControls[1];
    EXPECT_EQ(tackled, c.direction != dir::None) << c.dx << "," << c.dy;
    EXPECT_EQ(control.Direction, c.direction) << c.dx << "," << c.dy;
    EXPECT_EQ(control.KickPressed, tackled ? 1 : 0);
    EXPECT_EQ(control.KickHeld, tackled ? 1 : 0);
    EXPECT_EQ(p.Running, tackled ? 1 : 0);
    EXPECT_EQ(RandomSeed, 0u) << "nobody in the way: no draw";
  }
}

TEST_F(Positioning, OpponentOnTheBallInTheWayBlocksThreeTacklesInFour) {
  struct Case {
    int32_t rivalDx;     // units ahead of our man, to his right
    int32_t rivalDistance;  // to our man, against our man's 400 to the ball
    bool draws;
  };
  const std::vector<Case> cases = {
      {50, 400, true},    // as near as the ball and in the way
      {50, 401, false},   // further than the ball: never in the way
      {-50, 400, true},   // behind him: drawn, never blocks
  };
  for (const Case& c : cases)
    for (uint32_t seed = 0; seed < 8; ++seed) {
      SetUp();
      ActiveIndex[0] = 2;
      ActiveIndex[1] = 8;
      TPerson& p = Player(0, 2);
      Place(p, {0x100000, 0x100000});
      Place(Player(1, 8), Offset(PositionOf(p), c.rivalDx * Unit, 0));
      BallDistances[0][2] = 400;
      OpponentDistances[0][2][8] = c.rivalDistance;
      RandomSeed = seed;
      const int32_t draw = Random(4);
      const uint32_t afterDraw = RandomSeed;
      RandomSeed = seed;
      const bool tackled = TryCpuTackle(0, Offset(PositionOf(p), 100 * Unit, 0));
      const bool blocked = c.draws && c.rivalDx > 0 && draw != 0;
      EXPECT_EQ(tackled, !blocked) << c.rivalDx << " seed " << seed;
      EXPECT_EQ(RandomSeed, c.draws ? afterDraw : seed) << c.rivalDx << " seed " << seed;
      EXPECT_EQ(SideControls[0].KickPressed, blocked ? 0 : 1);
      EXPECT_EQ(SideControls[0].Direction, blocked ? dir::None : dir::Right);
      EXPECT_EQ(p.Running, blocked ? 0 : 1);
    }
}

// ---- The long-pass receiver

TEST_F(Positioning, ReceiverIsTheFirstBetween576And960UnitsInTheCone) {
  const TTargetPoint ball = {CentreSpotX, 0x120000};
  struct Candidate {
    int index;
    int32_t dx, dy;  // units from the ball
    int32_t distance;
  };
  // Down the pitch from the ball; the distances are the step's, set apart.
  const std::vector<Candidate> candidates = {
      {1, 0, 576, 0x51000},      // at 576 units exactly: too near
      {2, 0, 960, 0xE1000},      // at 960 exactly: too far
      {3, 700, 100, 490001},     // beside the cone
      {4, 100, 700, 490001},     // the receiver
      {5, 0, 800, 640001},       // also fits, but later
  };
  struct Case {
    uint8_t side;
    TDirection direction;
    int receiver;  // -1: none
  };
  const std::vector<Case> cases = {
      {0, dir::Down, 4}, {1, dir::Down, 4}, {0, dir::None, 3}, {0, dir::Up, -1},
      {0, dir::Right, 3}, {0, 9, -1}, {2, dir::Down, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    PutBall(ball);
    for (const Candidate& k : candidates)
      for (int side = 0; side < 2; ++side) {
        Place(Player(side, k.index), Offset(ball, k.dx * Unit, k.dy * Unit));
        BallDistances[side][k.index] = k.distance;
      }
    PassTarget = {7, 7};
    PassSide = -1;
    PassSlack = PassReceiver = PassTimer = 5;
    const bool found = FindReceiver(c.side, c.direction);
    ASSERT_EQ(found, c.receiver >= 0) << int(c.side) << " " << int(c.direction);
    if (!found) {
      EXPECT_EQ(PassTarget.x, 7);
      EXPECT_EQ(PassSide, -1);
      EXPECT_EQ(PassReceiver, 5);
      EXPECT_EQ(PassTimer, 5);
      continue;
    }
    const TTargetPoint& way = DirectionVectors[c.direction];
    EXPECT_EQ(PassReceiver, c.receiver);
    EXPECT_EQ(PassSide, c.side);
    EXPECT_EQ(PassTarget.x, ball.x + way.x * 624);
    EXPECT_EQ(PassTarget.y, ball.y + way.y * 912);
    EXPECT_EQ(PassSlack, 490001 * 32);
    EXPECT_EQ(PassTimer, 70);
  }
}

// ---- The nearest player to the ball

TEST_F(Positioning, NearestToBallRecomputesDistancesAndHandsOnTheSupport) {
  const TTargetPoint ball = {0x100000, 0x100000};
  PutBall(ball);
  ActiveIndex[0] = 7;
  Place(Player(0, 0), ball);                              // the keeper never
  Place(Player(0, 1), Offset(ball, 100 * Unit, 0));
  Place(Player(0, 2), Offset(ball, 0, -50 * Unit - 1023));  // truncates to 50
  Place(Player(0, 3), Offset(ball, -30 * Unit, 40 * Unit));  // 50 too: a tie
  Place(Player(0, 4), Offset(ball, -10 * Unit - 1023, 1023));
  // A position no replay should hold: its square does not fit 32 bits.
  Place(Player(0, 5), {INT32_MIN, INT32_MAX});
  FindNearestToBall();
  EXPECT_EQ(BallDistances[0][0], 1);
  EXPECT_EQ(BallDistances[0][1], 10001);
  EXPECT_EQ(BallDistances[0][2], 2501);
  EXPECT_EQ(BallDistances[0][3], 2501);
  EXPECT_EQ(BallDistances[0][4], 101);
  EXPECT_EQ(BallDistances[0][5], Far);
  EXPECT_EQ(BallDistances[0][9], 5040 * 5040 + 544 * 544 + 1);  // parked
  // Bests in order: 1 (after the old active 7), 2, then 4.
  EXPECT_EQ(ActiveIndex[0], 4);
  EXPECT_EQ(SupportIndex[0], 2);
  EXPECT_EQ(ActiveDistance[0], 101);
  EXPECT_EQ(ActivePlayer[0], &Player(0, 4));
  // Side 1, all parked on one spot: player 1 wins, the old active supports.
  EXPECT_EQ(ActiveIndex[1], 1);
  EXPECT_EQ(SupportIndex[1], 9);
  EXPECT_EQ(ActivePlayer[1], &Player(1, 1));
}

}  // namespace
