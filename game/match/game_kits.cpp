// The two sides before each match: their names fitted into the score bar,
// every player's ratings turned into the attribute bytes of his person, the
// away side's choice of kit and both sides' marker colours, and the practice
// side of the training exercises.
//
// Attributes are bytes: every result is worked in int32 with divisions that
// truncate, then kept as its low eight bits, as the original stored them.
#include <cmath>
#include <string>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

namespace {

constexpr int32_t ScoreBarNameWidth = 91;  // pixels
constexpr int32_t HumanFactor = 100;
constexpr uint8_t KeepingLimit = 110;
constexpr int32_t NeverSwapScore = 240;
constexpr int32_t ClashDistance = 8192;  // squared RGB distance

uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value); }

// A speed of 0 would stop a player for good, and the assisted dribble
// divides by it: the slowest a person runs is 1.
uint8_t RunningSpeed(int32_t value) {
  const uint8_t speed = Byte(value);
  return speed == 0 ? 1 : speed;
}

// Shortens a name until it fits its place in the score bar: a short first
// word goes, a long tail goes, a single word loses letters from its end.
void FitScoreBarName(std::string& name) {
  while (TextWidth(name) > ScoreBarNameWidth) {
    const size_t blank = name.find(' ');
    if (blank == std::string::npos)
      name.pop_back();
    else if (blank < name.size() / 2)
      name.erase(0, blank + 1);
    else
      name.resize(blank);
  }
}

TPaletteEntry Palette(uint8_t colour) { return GamePalette[colour]; }

int32_t SquaredDistance(const TPaletteEntry& a, const TPaletteEntry& b) {
  const int32_t dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
  return dr * dr + dg * dg + db * db;
}

// A kit as the eye sees it from afar; a style the game does not know is
// seen as a plain shirt.
TKitPair SeenKit(uint8_t style, uint8_t shirt, uint8_t arms) {
  TKitPair pair{};
  BlendKitColours(pair, style < KitStyleCount ? style : 0, Palette(shirt), Palette(arms));
  return pair;
}

// How far apart the away kit looks from the home kit: the shirts weigh
// most, each pair's distance counting up to 128.
int32_t KitScore(const TKitPair& home, const TKitPair& away) {
  const TPaletteEntry h[2] = {home.shirt, home.arms};
  const TPaletteEntry a[2] = {away.shirt, away.arms};
  int32_t score = 0;
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < 2; ++j) {
      const float root = std::sqrt(static_cast<float>(SquaredDistance(h[i], a[j])));
      const auto distance = static_cast<int32_t>(std::nearbyint(root));
      score += (distance < 128 ? distance : 128) / (i + j + 1);
    }
  return score;
}

// The away side changes when its first kit is close to the home kit and its
// second is further; ties keep the first.
void DecideAwayKit() {
  const TTeamRecord& home = MatchTeams[0];
  const TTeamRecord& away = MatchTeams[1];
  const TKitPair h = SeenKit(home.HomeKitStyle, home.HomeShirt, home.HomeArms);
  const TKitPair first = SeenKit(away.HomeKitStyle, away.HomeShirt, away.HomeArms);
  const TKitPair second = SeenKit(away.AwayKitStyle, away.AwayShirt, away.AwayArms);
  const int32_t firstScore = KitScore(h, first);
  if (firstScore < NeverSwapScore && firstScore < KitScore(h, second)) {
    SwapKitColours();
    KitsSwapped = 1;
  } else {
    KitsSwapped = 0;
  }
}

uint8_t MarkerColour(const TTeamRecord& team) {
  return team.HomeShirt != 0 ? team.HomeShirt : team.HomeArms;
}

template <typename T>
void Exchange(T& a, T& b) {
  const T t = a;
  a = b;
  b = t;
}

}  // namespace

void PrepareTeams() {
  for (int32_t side = 0; side < 2; ++side) {
    std::string name(FieldText(MatchTeams[side].Name));
    FitScoreBarName(name);
    SetText(ScoreBarNames[side], name);
  }
  PrepareTactics();
  ApplyTeamRatings();
  LayoutScoreBar();
}

void ApplyTeamRatings() {
  for (int32_t side = 0; side < 2; ++side) {
    const TTeamRecord& team = MatchTeams[side];
    SetKeeperAttributes(SidePlayers[side][0], team, team.Players[0]);
    for (int32_t i = 1; i < PlayersPerSide; ++i)
      SetPlayerAttributes(SidePlayers[side][i], team, team.Players[i]);
  }
}

void SetPlayerAttributes(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player) {
  if (person == nullptr) return;
  ColourPlayerObject(person, team, player);
  const int32_t f = team.RatingFactor;
  person->speed = RunningSpeed(f * (player.Speed / 2 + 65) / 100);
  const int32_t b = (f + 50) * 2 / 3;
  person->control = Byte(player.Control * b / 100);
  person->shooting = Byte(player.Shooting * b / 100);
  person->passing = Byte(player.Passing * b / 100);
  person->tackling = Byte(player.Tackling * b / 100);
  person->balance = Byte(person->control + person->tackling);
  if (f != HumanFactor) person->balance = Byte(person->balance * 4 / 5);
}

void SetKeeperAttributes(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player) {
  if (person == nullptr) return;
  ColourKeeperObject(person, team, player);
  const int32_t f = team.RatingFactor;
  person->speed = RunningSpeed(f * (player.Speed / 2 + 62) / 100);
  const uint8_t keeping = Byte((player.Keeping + 45) * f / 150 + KeeperBonus);
  person->control = keeping < KeepingLimit ? keeping : KeepingLimit;
  person->tackling = 95;
  person->passing = 95;
  person->balance = Byte(person->control + person->tackling);
  if (f < HumanFactor) person->balance = Byte(person->balance * 3 / 4);
}

void SetOfficialAttributes(TPerson* person) {
  if (person == nullptr) return;
  ColourOfficialObject(person);
  person->speed = 85;
  person->control = 85;
  person->tackling = 75;
  person->balance = 160;
}

TPaletteEntry BlendColour(TPaletteEntry a, TPaletteEntry b, int32_t pct) {
  auto mix = [pct](uint8_t x, uint8_t y) { return Byte((pct * x + (100 - pct) * y) / 100); };
  TPaletteEntry c = a;
  c.red = mix(a.red, b.red);
  c.green = mix(a.green, b.green);
  c.blue = mix(a.blue, b.blue);
  return c;
}

// Patterned shirts read from afar as a mixture of their two colours.
void BlendKitColours(TKitPair& pair, uint8_t style, TPaletteEntry shirt, TPaletteEntry arms) {
  switch (style) {
    case 1: pair = {BlendColour(shirt, arms, 70), arms}; break;  // Stripes
    case 4: pair = {BlendColour(shirt, arms, 40), arms}; break;  // Hoops
    case 6: pair = {BlendColour(shirt, arms, 20), arms}; break;  // Hoop
    case 0:
    case 2:
    case 3:
    case 5: pair = {shirt, arms}; break;
    default: break;  // a style the game does not know
  }
}

bool ColoursClash(uint8_t c1, uint8_t c2) {
  return SquaredDistance(Palette(c1), Palette(c2)) < ClashDistance;
}

void SwapKitColours() {
  TTeamRecord& away = MatchTeams[1];
  Exchange(away.HomeShirt, away.AwayShirt);
  Exchange(away.HomeShorts, away.AwayShorts);
  Exchange(away.HomeArms, away.AwayArms);
  Exchange(away.HomeSocks, away.AwaySocks);
  Exchange(away.HomeKitStyle, away.AwayKitStyle);
}

void ResolveKitClash(bool decide) {
  if (decide) DecideAwayKit();
  const TTeamRecord& away = MatchTeams[1];
  const uint8_t c0 = MarkerColour(MatchTeams[0]);
  uint8_t c1 = MarkerColour(away);
  // The away marker tries the side's other colours in turn (the arms twice,
  // as the game always did).
  for (uint8_t next : {away.HomeArms, away.AwayShirt, away.HomeShorts, away.HomeArms,
                       away.AwayShorts, away.AwayArms})
    if (ColoursClash(c0, c1)) c1 = next;
  ScannerTeamColour[0] = ColourFillWords[c0];
  ScannerTeamColour[1] = ColourFillWords[c1];
  SetScannerColourPair(c0, c1);
  PaintKitTextures();
}

void MakePracticeTeam(TTeamRecord& team) {
  team = Teams[0];
  SetText(team.Name, "Team");
  team.HomeShirt = 221;
  team.HomeShorts = 255;
  team.HomeSocks = 221;
  team.HomeArms = 221;
  team.HomeKitStyle = 0;
  team.AwayShirt = 56;
  team.AwayShorts = 255;
  team.AwaySocks = 56;
  team.AwayArms = 56;
  team.AwayKitStyle = 0;
  for (int32_t i = 0; i < PlayersPerSide; ++i) {
    TPlayerRecord& p = team.Players[i];
    SetText(p.Name, "Player");
    p.Control = p.Speed = p.Shooting = p.Passing = p.Stamina = p.Tackling = p.StoredSpeed = 85;
    p.Keeping = 95;
  }
}
