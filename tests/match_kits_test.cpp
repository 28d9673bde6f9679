// The sides before a match: attributes from the ratings, kit blends, the
// away side's choice of kit and the marker colours on a palette of our own,
// and the practice side.
#include <algorithm>
#include <vector>

#include "engine/krgdx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/testing.h"

namespace {

// Colours of the test palette.
enum : uint8_t {
  Red = 1,
  NearRed = 2,  // 100 from red
  Blue = 3,
  White = 4,
  Maroon = 6,     // (128, 0, 0)
  DarkRed = 7,    // (58, 0, 0)
  DarkerRed = 8,  // (57, 0, 0)
  Green = 9,
  Black = 10,
  Olive = 21,  // (64, 64, 0): 8192 from black
  Brown = 22,  // (90, 9, 3): 8190 from black
};

// Persons with objects of no faces, so that colouring them finds nothing to
// change; the two sides on a test palette.
class KitsTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::copy(std::begin(GamePalette), std::end(GamePalette), savedPalette_);
    std::fill(std::begin(GamePalette), std::end(GamePalette), TPaletteEntry{1, 2, 3, 0});
    GamePalette[Red] = {200, 0, 0, 0};
    GamePalette[NearRed] = {200, 10, 0, 0};
    GamePalette[Blue] = {0, 0, 200, 0};
    GamePalette[White] = {255, 255, 255, 0};
    GamePalette[Maroon] = {128, 0, 0, 0};
    GamePalette[DarkRed] = {58, 0, 0, 0};
    GamePalette[DarkerRed] = {57, 0, 0, 0};
    GamePalette[Green] = {0, 200, 0, 0};
    GamePalette[Black] = {0, 0, 0, 0};
    GamePalette[Olive] = {64, 64, 0, 0};
    GamePalette[Brown] = {90, 9, 3, 0};
    for (uint32_t c = 0; c < 256; ++c) ColourFillWords[c] = c * 0x01010101u;
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < PlayersPerSide; ++i) {
        persons_[s][i] = TPerson{};
        persons_[s][i].object = &objects_[s][i];
        SidePlayers[s][i] = &persons_[s][i];
      }
    MatchTeams[0] = MatchTeams[1] = TTeamRecord{};
    KeeperBonus = 0;
  }
  void TearDown() override {
    std::copy(std::begin(savedPalette_), std::end(savedPalette_), GamePalette);
    for (auto& side : SidePlayers) std::fill(std::begin(side), std::end(side), nullptr);
    HeadlessTest::TearDown();
  }

  static void Kits(TTeamRecord& team, uint8_t style, uint8_t shirt, uint8_t arms, uint8_t awayStyle,
                   uint8_t awayShirt, uint8_t awayArms) {
    team.HomeKitStyle = style;
    team.HomeShirt = shirt;
    team.HomeArms = arms;
    team.AwayKitStyle = awayStyle;
    team.AwayShirt = awayShirt;
    team.AwayArms = awayArms;
  }

  TPaletteEntry savedPalette_[256];
  TPerson persons_[2][PlayersPerSide];
  TObjectRecord objects_[2][PlayersPerSide] = {};
};

// ---- Attributes

TPlayerRecord Player(uint8_t speed, uint8_t control, uint8_t tackling, uint8_t shooting = 50,
                     uint8_t passing = 40, uint8_t keeping = 80) {
  TPlayerRecord p{};
  p.Speed = speed;
  p.Control = control;
  p.Tackling = tackling;
  p.Shooting = shooting;
  p.Passing = passing;
  p.Keeping = keeping;
  return p;
}

std::vector<int> Attributes(const TPerson& p) {
  return {p.speed, p.control, p.shooting, p.passing, p.tackling, p.balance};
}

TEST_F(KitsTest, OutfieldAttributesFollowTheRatingFactor) {
  // Speed 80, Control 70, Tackling 60, Shooting 50, Passing 40, worked by
  // hand: b = (f + 50) x 2 div 3 scales the skills, and balance loses a
  // fifth for any factor but a human side's 100.
  struct Case {
    int factor;
    std::vector<int> expected;  // speed, control, shooting, passing, tackling, balance
  };
  for (const Case& c : std::vector<Case>{{100, {105, 70, 50, 40, 60, 130}},
                                         {87, {91, 63, 45, 36, 54, 93}},
                                         {94, {98, 67, 48, 38, 57, 99}},
                                         {101, {106, 70, 50, 40, 60, 104}},
                                         {105, {110, 72, 51, 41, 61, 106}}}) {
    TTeamRecord team{};
    team.RatingFactor = static_cast<uint8_t>(c.factor);
    TPerson& p = persons_[0][5];
    SetPlayerAttributes(&p, team, Player(80, 70, 60));
    EXPECT_EQ(Attributes(p), c.expected) << "factor " << c.factor;
  }
}

TEST_F(KitsTest, KeeperAttributesFollowTheRatingFactor) {
  // Speed 80, Keeping 80, a bonus of 2: balance loses a quarter only below
  // 100, and a keeper never shoots.
  KeeperBonus = 2;
  struct Case {
    int factor;
    std::vector<int> expected;  // speed, keeping, shooting, passing, tackling, balance
  };
  for (const Case& c : std::vector<Case>{{100, {102, 85, 0, 95, 95, 180}},
                                         {87, {88, 74, 0, 95, 95, 126}},
                                         {94, {95, 80, 0, 95, 95, 131}},
                                         {101, {103, 86, 0, 95, 95, 181}},
                                         {105, {107, 89, 0, 95, 95, 184}}}) {
    TTeamRecord team{};
    team.RatingFactor = static_cast<uint8_t>(c.factor);
    TPerson& p = persons_[0][0];
    SetKeeperAttributes(&p, team, Player(80, 0, 0));
    EXPECT_EQ(Attributes(p), c.expected) << "factor " << c.factor;
  }
}

TEST_F(KitsTest, KeepingIsAByteHeldAt110) {
  TTeamRecord team{};
  team.RatingFactor = 105;
  struct Case {
    uint8_t bonus;
    int keeping;
  };
  // (100 + 45) x 105 div 150 = 101, plus the bonus, as a byte, then at most 110.
  for (const Case& c :
       std::vector<Case>{{8, 109}, {9, 110}, {16, 110}, {154, 110}, {155, 0}, {200, 45}}) {
    KeeperBonus = c.bonus;
    TPerson& p = persons_[1][0];
    SetKeeperAttributes(&p, team, Player(80, 0, 0, 0, 0, 100));
    EXPECT_EQ(p.control, c.keeping) << "bonus " << int(c.bonus);
    EXPECT_EQ(p.balance, (c.keeping + 95) & 255);
  }
}

TEST_F(KitsTest, SpeedNeverFallsToZero) {
  struct Case {
    int factor;
    uint8_t speed;
    int outfield, keeper;
  };
  for (const Case& c : std::vector<Case>{{0, 80, 1, 1},
                                         {1, 80, 1, 1},
                                         {1, 0, 1, 1},
                                         {2, 80, 2, 2},
                                         {200, 126, 1, 250},  // 256 wraps to 0 in its byte
                                         {255, 255, 233, 225}}) {
    TTeamRecord team{};
    team.RatingFactor = static_cast<uint8_t>(c.factor);
    SetPlayerAttributes(&persons_[0][3], team, Player(c.speed, 70, 60));
    SetKeeperAttributes(&persons_[0][0], team, Player(c.speed, 70, 60));
    EXPECT_EQ(persons_[0][3].speed, c.outfield) << c.factor << " " << int(c.speed);
    EXPECT_EQ(persons_[0][0].speed, c.keeper) << c.factor << " " << int(c.speed);
  }
}

TEST_F(KitsTest, BalanceIsKeptInAByte) {
  TTeamRecord team{};
  team.RatingFactor = 100;
  SetPlayerAttributes(&persons_[0][2], team, Player(80, 150, 150));
  EXPECT_EQ(persons_[0][2].control, 150);
  EXPECT_EQ(persons_[0][2].balance, 300 - 256);
}

TEST_F(KitsTest, TeamRatingsGoToTheirSidesPlayers) {
  for (int s = 0; s < 2; ++s) {
    MatchTeams[s].RatingFactor = 100;
    for (int i = 0; i < 11; ++i)
      MatchTeams[s].Players[i] = Player(static_cast<uint8_t>(10 * i + s), 70, 60, 50, 40, 60);
  }
  MatchTeams[1].RatingFactor = 87;
  SetOfficialAttributes(&persons_[1][10]);
  EXPECT_EQ(Attributes(persons_[1][10]), (std::vector<int>{85, 85, 0, 0, 75, 160}));
  ApplyTeamRatings();
  EXPECT_EQ(persons_[0][0].speed, 62);  // the keeper's formula
  EXPECT_EQ(persons_[0][0].tackling, 95);
  EXPECT_EQ(persons_[0][7].speed, 35 + 65);  // player 7's own speed
  EXPECT_EQ(persons_[1][0].speed, 87 * 62 / 100);
  EXPECT_EQ(persons_[1][10].speed, 87 * (50 + 65) / 100);
  EXPECT_EQ(persons_[1][10].balance, 93);
}

// ---- Kit colours

TEST_F(KitsTest, BlendsMixTheShirtWithItsSecondColour) {
  const TPaletteEntry shirt{200, 100, 0, 0}, arms{0, 50, 255, 0};
  struct Case {
    uint8_t style;
    TPaletteEntry seen;
  };
  const TPaletteEntry untouched{7, 7, 7, 7};
  for (const Case& c : std::vector<Case>{{0, shirt},
                                         {1, {140, 85, 76, 0}},  // Stripes, 70 per cent shirt
                                         {2, shirt},
                                         {3, shirt},
                                         {4, {80, 70, 153, 0}},  // Hoops, 40
                                         {5, shirt},
                                         {6, {40, 60, 204, 0}},  // Hoop, 20
                                         {7, untouched},
                                         {255, untouched}}) {
    TKitPair pair{untouched, untouched};
    BlendKitColours(pair, c.style, shirt, arms);
    EXPECT_EQ(std::vector<int>({pair.shirt.red, pair.shirt.green, pair.shirt.blue}),
              std::vector<int>({c.seen.red, c.seen.green, c.seen.blue}))
        << "style " << int(c.style);
    EXPECT_EQ(pair.arms.blue, c.style <= 6 ? 255 : 7);
  }
  const TPaletteEntry mixed = BlendColour({255, 0, 10, 0}, {0, 255, 11, 0}, 50);
  EXPECT_EQ(std::vector<int>({mixed.red, mixed.green, mixed.blue}),
            std::vector<int>({127, 127, 10}));
}

TEST_F(KitsTest, ColoursClashBelowASquaredDistanceOf8192) {
  EXPECT_TRUE(ColoursClash(Black, Brown));   // 8190 (no sum of three squares makes 8191)
  EXPECT_FALSE(ColoursClash(Black, Olive));  // 8192
  EXPECT_TRUE(ColoursClash(Red, NearRed));
  EXPECT_TRUE(ColoursClash(White, White));
  EXPECT_FALSE(ColoursClash(Red, Blue));
}

TEST_F(KitsTest, AwaySideChangesOnlyWhenItsFirstKitIsCloseAndItsSecondFurther) {
  struct Case {
    const char* what;
    uint8_t homeStyle, homeShirt, homeArms;
    uint8_t firstStyle, firstShirt, firstArms;
    uint8_t secondStyle, secondShirt, secondArms;
    bool swaps;
  };
  // Against black: a first kit of (128, 58) scores 128 + 64 + 29 + 19 = 240.
  for (const Case& c : std::vector<Case>{
           {"equal first kits", 0, Red, Blue, 0, Red, Blue, 3, White, White, true},
           {"equal, and the second as close", 0, Red, Blue, 0, Red, Blue, 3, Red, Blue, false},
           {"240 never changes", 0, Black, Black, 0, Maroon, DarkRed, 3, White, White, false},
           {"239 changes", 0, Black, Black, 0, Maroon, DarkerRed, 3, White, White, true},
           {"the second kit closer", 0, Black, Black, 0, Maroon, DarkerRed, 3, Black, Black, false},
           {"a kit style above 6 is seen as plain", 9, Red, Blue, 0, Red, Blue, 3, Black, Black,
            true},
           // Striped, red and white look alike; a plain red shirt does not.
           {"stripes are seen blended", 1, Red, White, 1, Red, White, 0, Red, White, true},
       }) {
    TTeamRecord& home = MatchTeams[0];
    TTeamRecord& away = MatchTeams[1];
    Kits(home, c.homeStyle, c.homeShirt, c.homeArms, 0, Green, Green);
    Kits(away, c.firstStyle, c.firstShirt, c.firstArms, c.secondStyle, c.secondShirt, c.secondArms);
    away.HomeShorts = 11;
    away.AwayShorts = 12;
    away.HomeSocks = 13;
    away.AwaySocks = 14;
    KitsSwapped = 7;
    ResolveKitClash(true);
    EXPECT_EQ(KitsSwapped, c.swaps ? 1 : 0) << c.what;
    EXPECT_EQ(away.HomeShirt, c.swaps ? c.secondShirt : c.firstShirt) << c.what;
    EXPECT_EQ(away.HomeKitStyle, c.swaps ? c.secondStyle : c.firstStyle) << c.what;
    EXPECT_EQ(away.HomeShorts, c.swaps ? 12 : 11) << c.what;
    EXPECT_EQ(home.HomeShirt, c.homeShirt) << c.what;
  }
}

TEST_F(KitsTest, ReplaysKeepTheKitsTheyWereGiven) {
  Kits(MatchTeams[0], 0, Red, Blue, 0, Green, Green);
  Kits(MatchTeams[1], 0, Red, Blue, 0, White, White);
  KitsSwapped = 1;
  ResolveKitClash(false);
  EXPECT_EQ(MatchTeams[1].HomeShirt, Red);
  EXPECT_EQ(KitsSwapped, 1);
}

TEST_F(KitsTest, SwapKitColoursExchangesTheAwaySidesTwoKits) {
  TTeamRecord& away = MatchTeams[1];
  away.HomeShirt = 1, away.HomeShorts = 2, away.HomeArms = 3, away.HomeSocks = 4,
  away.HomeKitStyle = 5;
  away.AwayShirt = 11, away.AwayShorts = 12, away.AwayArms = 13, away.AwaySocks = 14,
  away.AwayKitStyle = 6;
  MatchTeams[0].HomeShirt = 99;
  SwapKitColours();
  EXPECT_EQ(std::vector<int>({away.HomeShirt, away.HomeShorts, away.HomeArms, away.HomeSocks,
                              away.HomeKitStyle, away.AwayShirt, away.AwayShorts, away.AwayArms,
                              away.AwaySocks, away.AwayKitStyle}),
            std::vector<int>({11, 12, 13, 14, 6, 1, 2, 3, 4, 5}));
  EXPECT_EQ(MatchTeams[0].HomeShirt, 99);
}

TEST_F(KitsTest, AwayMarkerTriesTheSidesOtherColoursInTurn) {
  struct Case {
    const char* what;
    uint8_t homeShirt, homeArms;
    // The away record: HomeShirt, HomeArms, AwayShirt, HomeShorts, AwayShorts, AwayArms.
    std::vector<uint8_t> away;
    uint8_t c0, c1;
  };
  for (const Case& c : std::vector<Case>{
           {"no clash", Red, Green, {Blue, Red, Red, Red, Red, Red}, Red, Blue},
           {"the arms", Red, Green, {NearRed, Blue, Red, Red, Red, Red}, Red, Blue},
           {"the second shirt", Red, Green, {NearRed, Red, Blue, Red, Red, Red}, Red, Blue},
           {"the shorts", Red, Green, {NearRed, Red, Red, Blue, Red, Red}, Red, Blue},
           {"the second shorts", Red, Green, {NearRed, Red, Red, Red, Blue, Green}, Red, Blue},
           {"the second arms", Red, Green, {NearRed, Red, Red, Red, Red, Green}, Red, Green},
           {"nothing better", Red, Green, {Red, Red, Red, Red, Red, NearRed}, Red, NearRed},
           {"a home shirt of 0 marks with the arms",
            0,
            Green,
            {Blue, Red, Red, Red, Red, Red},
            Green,
            Blue},
           {"an away shirt of 0 marks with the arms",
            Red,
            Green,
            {0, Blue, Red, Red, Red, Red},
            Red,
            Blue},
           {"its arms clashing too", Blue, Green, {0, Blue, Red, Blue, Blue, Blue}, Blue, Red},
       }) {
    MatchTeams[0].HomeShirt = c.homeShirt;
    MatchTeams[0].HomeArms = c.homeArms;
    TTeamRecord& away = MatchTeams[1];
    away.HomeShirt = c.away[0];
    away.HomeArms = c.away[1];
    away.AwayShirt = c.away[2];
    away.HomeShorts = c.away[3];
    away.AwayShorts = c.away[4];
    away.AwayArms = c.away[5];
    ResolveKitClash(false);
    EXPECT_EQ(ScannerTeamColour[0], c.c0 * 0x01010101u) << c.what;
    EXPECT_EQ(ScannerTeamColour[1], c.c1 * 0x01010101u) << c.what;
  }
}

TEST_F(KitsTest, PracticeSideIsTheFirstTeamInPlainKits) {
  const TTeamRecord saved = Teams[0];
  Teams[0] = TTeamRecord{};
  SetText(Teams[0].Name, "Ashcombe Utd");
  SetText(Teams[0].TacticsName, "433");
  Teams[0].RatingFactor = 94;
  for (int i = 0; i < 16; ++i) {
    SetText(Teams[0].Players[i].Name, "Somebody");
    Teams[0].Players[i].Skin = 200;
    Teams[0].Players[i].Speed = 40;
  }
  TTeamRecord practice{};
  MakePracticeTeam(practice);
  EXPECT_STREQ(practice.Name, "Team");
  EXPECT_STREQ(practice.TacticsName, "433");
  EXPECT_EQ(practice.RatingFactor, 94);
  EXPECT_EQ(std::vector<int>({practice.HomeShirt, practice.HomeShorts, practice.HomeSocks,
                              practice.HomeArms, practice.HomeKitStyle, practice.AwayShirt,
                              practice.AwayShorts, practice.AwaySocks, practice.AwayArms,
                              practice.AwayKitStyle}),
            std::vector<int>({221, 255, 221, 221, 0, 56, 255, 56, 56, 0}));
  for (int i = 0; i < 11; ++i) {
    const TPlayerRecord& p = practice.Players[i];
    EXPECT_STREQ(p.Name, "Player");
    EXPECT_EQ(std::vector<int>({p.Control, p.Speed, p.Keeping, p.Shooting, p.Passing, p.Stamina,
                                p.Tackling, p.StoredSpeed, p.Skin}),
              std::vector<int>({85, 85, 95, 85, 85, 85, 85, 85, 200}))
        << i;
  }
  EXPECT_STREQ(practice.Players[11].Name, "Somebody");
  EXPECT_EQ(practice.Players[15].Speed, 40);
  Teams[0] = saved;
}

}  // namespace
