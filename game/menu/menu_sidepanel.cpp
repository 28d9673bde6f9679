// The match side panel: beside a match, the period, the score, both line-ups
// with their goals and cards, the territory and possession bars, the
// statistics, the wind and the referee; over a training exercise, the
// exercise's card with its instructions. It only draws.
//
// The bars share 130 pixels between the sides by counts that are 0 before
// the first counted frame and grow all match long: a total of 0 or less
// splits evenly, and every product is formed 64 bits wide before it is
// rounded in float, halves to even.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

const char StatNames[4][StatNameSize] = {"Shots", "Free Kicks", "Corners", "Passes"};

const char ExerciseInstructions[ExerciseSlots][ExerciseInstructionSize] = {
    "Run with the ball straight at goal and|score from inside the penalty area.",
    "Take the ball down the left wing, cut|inside and score from inside the|penalty area.",
    "Dribble past the four defenders: the|first on your left, then each on the|"
    "other side. Score from inside the area.",
    "Beat the four defenders in turn: the|first on your left, then right and left."
    "|Score from inside the penalty area.",
    "Slalom round the four defenders: the|first on your left, then right and left."
    "|Score from inside the penalty area.",
    "Run in from the left wing and beat the|keeper. The shot must be struck from|"
    "inside the penalty area.",
    "Beat the four defenders, the first on|your left, then beat the keeper from|"
    "inside the penalty area.",
    "Take the corner and cross it to your|team mate. The goal must be struck from|"
    "inside the penalty area.",
    "Score straight from the free kick: bend|it round the wall and the keeper. A goal|"
    "counts from anywhere.",
    "Score from the penalty spot: aim with|the marker and beat the keeper.",
};

namespace {

constexpr int32_t BarPixels = 130;
constexpr int32_t PanelTall = 452;
constexpr uint8_t Highlighted = 8;  // the text band of highlighted text

// ---- The panel's layout (x and y from PanelOrigin)

constexpr int32_t BarLeft = 8, BarWidth = 196;  // the title bars
constexpr int32_t ShareBarX = 41;               // the 130-pixel bars, centred at 106
constexpr int32_t HomeNameX = 93, AwayNameX = 119, NumberX = 106;
constexpr int32_t HomeGoalsX = 104, AwayGoalsX = 108;
constexpr int32_t HomeScorerX = 14, AwayScorerX = 200;
constexpr int32_t HomeCardX = 94, AwayCardX = 113;
constexpr int32_t FirstRowY = 106, RowStep = 16;
constexpr int32_t TerritoryY = 284, PossessionY = 314, StatisticsY = 344, WindY = 422;
constexpr int32_t DividerX = 106;

// ---- The exercise card (x and y from its corner)

constexpr int32_t CardWidth = 440, CardHeight = 144;
constexpr int32_t LabelX = 16, ValueX = 150, CardFirstY = 14;
constexpr int32_t InstructionX = CardWidth - InstructionLineWidth - LabelX;

// Round(part x 130 / total), the product 64 bits wide, the quotient in float.
int32_t ShareOf(int32_t part, int64_t total) {
  const int64_t product = int64_t{part} * BarPixels;
  const float share = static_cast<float>(product) / static_cast<float>(total);
  return static_cast<int32_t>(std::nearbyint(share));
}

int32_t PercentOf(int32_t pixels) {
  return static_cast<int32_t>(int64_t{pixels} * 100 / BarPixels);
}

// The colour of a side's part of a bar: its players' scanner colour. The
// sides' records change places at every change of ends, and before every
// kick of a shoot-out, while the players keep their kits.
uint8_t SideColour(int32_t side) {
  const int32_t kit = EndsSwapped ? 1 - side : side;
  return static_cast<uint8_t>(ScannerTeamColour[kit] & 0xFF);
}

const char* StyleTitle(uint8_t style) { return PlayStyleTitles[style <= 4 ? style : 2]; }

uint8_t CardColour(uint8_t cards) {
  if (cards == 1) return BookedCard;
  if (cards == 2) return SentOffCard;
  return 0;
}

// A fill the panel may size from counts: nothing when it has no width.
void FillBar(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
  if (width > 0) FillRectAt(x, y, width, height, colour);
}

void TitleBar(int32_t y, std::string_view title) {
  FillRectAt(BarLeft, y, BarWidth, 11, 255);
  DrawSmallTextAt(BarLeft + BarWidth / 2, y + 2, title, AlignCentre + Highlighted);
}

// ---- The match form

void DrawPeriodAndScore() {
  DrawTextAt(170, 10, PeriodText(), AlignCentre + Highlighted);
  DrawTextAt(HomeNameX, 76, FieldText(ScoreBarNames[0]), AlignRight);
  DrawTextAt(AwayNameX, 76, FieldText(ScoreBarNames[1]), AlignLeft);
  DrawTextAt(HomeGoalsX, 76, IntText(Score[0]), AlignRight + Highlighted);
  DrawTextAt(AwayGoalsX, 76, IntText(Score[1]), AlignLeft + Highlighted);
}

void DrawTactics() {
  FillRectAt(BarLeft, 94, BarWidth, 11, 255);
  for (int32_t side = 0; side < 2; ++side) {
    const TTeamRecord& team = MatchTeams[side];
    const std::string text = Concat(FieldText(team.TacticsName), StyleTitle(team.PlayStyle));
    DrawSmallTextAt(side == 0 ? 58 : 154, 96, text, AlignCentre + Highlighted);
  }
}

void DrawLineUps() {
  for (int32_t i = 0; i < PlayersPerSide; ++i) {
    const int32_t y = FirstRowY + RowStep * i;
    DrawTextAt(NumberX, y, IntText(i + 1), AlignCentre);
    for (int32_t side = 0; side < 2; ++side) {
      const TPlayerRecord& player = MatchTeams[side].Players[i];
      const bool home = side == 0;
      DrawTextAt(home ? HomeNameX : AwayNameX, y, FieldText(player.Name), home ? AlignRight : AlignLeft);
      if (player.MatchGoals > 0)
        DrawTextAt(home ? HomeScorerX : AwayScorerX, y, IntText(player.MatchGoals),
                   home ? AlignRight : AlignLeft);
      if (const uint8_t card = CardColour(player.MatchCards); card != 0)
        FillRectAt(home ? HomeCardX : AwayCardX, y + 3, 5, 10, card);
    }
  }
}

// A 130-pixel bar under its title: home, middle (black), away.
void DrawShareBar(int32_t y, std::string_view title, const TPanelShares& shares) {
  TitleBar(y, title);
  const int32_t barY = y + 14;
  FillBar(ShareBarX, barY, shares.home, 12, SideColour(0));
  FillBar(ShareBarX + shares.home, barY, shares.middle, 12, 0);
  FillBar(ShareBarX + shares.home + shares.middle, barY, shares.away, 12, SideColour(1));
  DrawTextAt(27, barY - 2, IntText(shares.homePercent), AlignCentre);
  DrawTextAt(187, barY - 2, IntText(shares.awayPercent), AlignCentre);
  if (shares.middle > 0)
    DrawTextAt(ShareBarX + shares.home + shares.middle / 2, barY - 2,
               IntText(shares.middlePercent), AlignCentre);
}

bool SharesShown() { return MatchState != state::LineUp || ExtraTime; }

void DrawShares() {
  if (!SharesShown()) return;
  const TSideStats& home = MatchStats.side[0];
  const TSideStats& away = MatchStats.side[1];
  DrawShareBar(TerritoryY, "TERRITORY",
               TerritoryShares(home.attackingThird, away.attackingThird, MatchStats.middleThird));
  DrawShareBar(PossessionY, "POSSESSION", PossessionShares(home.possession, away.possession));
}

void DrawStatistics() {
  TitleBar(StatisticsY, "STATISTICS");
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t y = StatisticsY + 12 + RowStep * row;
    int32_t counts[2];
    for (int32_t side = 0; side < 2; ++side) {
      const TSideStats& s = MatchStats.side[side];
      const int32_t byRow[4] = {s.shots, s.freeKicks, s.corners, s.passes};
      counts[side] = byRow[row];
    }
    DrawTextAt(107, y, StatNames[row], AlignCentre);
    DrawTextAt(47, y, IntText(counts[0]), AlignCentre + Highlighted);
    DrawTextAt(167, y, IntText(counts[1]), AlignCentre + Highlighted);
  }
}

void DrawWindAndReferee() {
  FillRectAt(BarLeft, WindY, BarWidth, 11, 255);
  FillRectAt(DividerX, WindY, 1, 11, 0);
  const int32_t left = (BarLeft + DividerX) / 2, right = (DividerX + BarLeft + BarWidth) / 2;
  DrawSmallTextAt(left, WindY + 2, "WIND SPEED", AlignCentre + Highlighted);
  DrawSmallTextAt(right, WindY + 2, "REFEREE", AlignCentre + Highlighted);
  DrawTextAt(left, WindY + 12, WindSpeedText(Wind.x, Wind.y), AlignCentre);
  DrawTextAt(right, WindY + 12, FieldText(MatchReferee.Name), AlignCentre);
}

void DrawMatchForm() {
  PanelHeight = PanelTall;
  DrawWindowFrame();
  DrawMenuLogo();
  DrawPeriodAndScore();
  DrawTactics();
  DrawLineUps();
  DrawShares();
  DrawStatistics();
  DrawWindAndReferee();
}

// ---- The exercise form

void DrawExerciseForm(int32_t exercise) {
  const int32_t x = (ScreenWidth - CardWidth) / 2, y = (ScreenHeight - CardHeight) / 2;
  DrawPanel(x, y, CardWidth, CardHeight, 6);
  const std::string limit = Concat(SubText(FieldText(Exercises[exercise].timeLimit), 4, 2), ".00s");
  const std::string values[3] = {std::string(FieldText(ExerciseNames[exercise])), limit,
                                 FormatBestTime(TrainingState.values[exercise + 1])};
  const char* labels[4] = {"Exercise:", "Time Limit:", "Best Time:", "Instructions:"};
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t rowY = y + CardFirstY + RowStep * row;
    DrawText(x + LabelX, rowY, labels[row], AlignLeft);
    if (row < 3) DrawText(x + ValueX, rowY, values[row], AlignLeft + Highlighted);
  }
  const std::vector<std::string> lines = InstructionLines(exercise);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t rowY = y + CardFirstY + RowStep * (4 + static_cast<int32_t>(i)) + 2;
    DrawText(x + InstructionX, rowY, lines[i], AlignLeft + Highlighted);
  }
}

bool ExerciseShown(int32_t exercise) {
  return exercise >= 0 && exercise < ExerciseSlots && exercise < ExerciseCount;
}

}  // namespace

TPanelShares TerritoryShares(int32_t home, int32_t away, int32_t middle) {
  const int64_t total = int64_t{home} + away + middle;
  TPanelShares s{};
  if (total <= 0) {
    s.home = s.away = BarPixels / 2;
  } else {
    s.home = ShareOf(home, total);
    s.away = ShareOf(away, total);
  }
  s.middle = BarPixels - s.home - s.away;
  s.homePercent = PercentOf(s.home);
  s.awayPercent = PercentOf(s.away);
  s.middlePercent = 100 - static_cast<int32_t>((int64_t{100} * s.home + int64_t{100} * s.away) / BarPixels);
  return s;
}

TPanelShares PossessionShares(int32_t home, int32_t away) {
  const int64_t total = int64_t{home} + away;
  const int32_t l = total <= 0 ? BarPixels / 2 : ShareOf(home, total);
  TPanelShares s{};
  s.home = l + 1;  // the home part runs a pixel long, as it always did
  s.away = BarPixels - l;
  s.homePercent = PercentOf(l);
  s.awayPercent = 100 - s.homePercent;
  return s;
}

std::string WindSpeedText(int32_t x, int32_t y) {
  const int64_t squared = int64_t{x} * x + int64_t{y} * y;
  const float speed = std::sqrt(static_cast<float>(squared)) * 0.5f;
  const auto rounded = static_cast<int32_t>(std::nearbyint(speed));
  return rounded == 0 ? "none" : FillHash("# ms", IntText(rounded));
}

std::string PeriodText() {
  if (GoldenGoal) return "Golden Goal";
  if (MatchState == state::HalfTime) return "Half Time";
  if (MatchState == state::FullTime) return "Full Time";
  return HalfCounter != 0 ? "2nd Half" : "1st Half";
}

std::vector<std::string> InstructionLines(int32_t exercise) {
  std::vector<std::string> lines;
  if (!ExerciseShown(exercise)) return lines;
  std::string_view text = FieldText(ExerciseInstructions[exercise]);
  for (;;) {
    const size_t bar = text.find('|');
    lines.emplace_back(text.substr(0, bar));
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return lines;
}

void DrawMatchInfo() {
  if (MatchMode != ExerciseMode) {
    DrawMatchForm();
  } else if (ExerciseShown(CurrentExercise)) {
    DrawExerciseForm(CurrentExercise);
  }
}
