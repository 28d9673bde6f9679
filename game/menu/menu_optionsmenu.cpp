// The options screen: the eighteen GameOptions rows in three groups, each
// change applied at once. Its stepping rule is the one the pause menu uses
// for its option rows, and its row text the one the pause menu shows: a
// value is the number of its text cell, so a value of 0 shows cell 0, the
// label, a second time at the tab stop. Only Return writes the file.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

// Cell 0 the label (its ">" is the tab stop of the value column), cells 1..6
// the value texts. The referee row shows the referee file's names and the
// volumes show their numbers, so those rows hold only their labels.
const char OptionTexts[OptionCount][OptionCells][OptionTextSize] = {
    {"Half Length>", "01:00", "02:00", "04:00", "08:00", "Golden Goal"},
    {"Referee>"},
    {"Injuries>", "On", "Off"},
    {"Bookings>", "On", "Off"},
    {"CPU Skill>", "Low", "Medium", "High", "Super"},
    {"Keeper Skill>", "Low", "Medium", "High", "Super"},
    {"Pitch Type>", "Muddy", "Wet", "Normal", "Dry", "Frosty", "Random"},
    {"Wind>", "None", "Light", "Strong", "Random "},
    {"Extra Time>", "Normal", "Golden Goal"},
    {"Auto Replay>", "On", "Off"},
    {"Scanner>", "On", "Off"},
    {"Text Style>", "Shaded", "Normal"},
    {"Player Cursor>", "Bold", "Normal"},
    {"Pitch Mode>", "Flat", "Checks", "Textured"},
    {"Target FPS>", "30", "60"},
    {"Music Vol>"},
    {"SFX Vol>"},
    {"Crowd Vol>"},
};

namespace {

constexpr int32_t RefereeChoices = 17;  // the sixteen referees and "Random"
constexpr int16_t RandomReferee = 16;
constexpr int32_t VolumeTop = 100;
constexpr int32_t LastValueCell = OptionCells - 1;

bool VolumeRow(int32_t row) {
  return row == option::MusicVolume || row == option::EffectsVolume || row == option::CrowdVolume;
}

int32_t Modulo(int32_t a, int32_t n) { return ((a % n) + n) % n; }

// A volume moves over the even numbers: up only from 98 or below, down only
// from above 1, rounded down to even either way.
int32_t SteppedVolume(int32_t v, int32_t step) {
  if (step > 0 && v <= VolumeTop - 2) return (v + 2) & ~1;
  if (step < 0 && v > 1) return (v - 2) & ~1;
  return v;
}

std::string OptionValueText(int32_t row, int16_t value) {
  if (row == option::Referee) {
    if (value == RandomReferee) return "Random";
    if (value < 0 || value >= RandomReferee) return {};
    return std::string(FieldText(RefereeTeam.Players[value].Name));
  }
  if (VolumeRow(row)) return IntText(value);
  if (value < 0 || value >= OptionCells) return {};
  return OptionTexts[row][value];
}

// Rows 4 and 11 each open a group 13 pixels further down.
int32_t OptionRowY(int32_t row) {
  int32_t y = 88 + 16 * row;
  if (row >= 4) y += 13;
  if (row >= 11) y += 13;
  return y;
}

void GroupTitle(int32_t y, std::string_view title) {
  FillRectAt(14, y, 184, 11, 255);
  DrawSmallTextAt(106, y + 2, title, AlignCentre + 8);
}

void StepSelected(int32_t step) {
  const int32_t row = OptionsState.cursor;
  if (row < 0 || row >= OptionCount) return;
  GameOptions[row] = SteppedOption(row, GameOptions[row], step);
  ApplyOptions();
}

}  // namespace

int16_t SteppedOption(int32_t row, int16_t value, int32_t step) {
  if (row < 0 || row >= OptionCount || step == 0) return value;
  int32_t v = value;
  if (row == option::Referee) {
    v = Modulo(v + (step > 0 ? 1 : RefereeChoices - 1), RefereeChoices);
  } else if (VolumeRow(row)) {
    v = SteppedVolume(v, step);
  } else {
    v = StepThroughTexts(v, step, LastValueCell,
                         [row](int32_t cell) { return OptionTexts[row][cell][0] != 0; });
  }
  return static_cast<int16_t>(v);
}

std::string OptionRowText(int32_t row) {
  if (row < 0 || row >= OptionCount) return {};
  return std::string(OptionTexts[row][0]) + OptionValueText(row, GameOptions[row]);
}

void DrawOptionRow(int32_t row, int32_t x, int32_t y, int32_t barX, int32_t barWidth,
                   bool selected) {
  DrawRowBar(barX, y, barWidth, selected);
  DrawTextAt(x, y, OptionRowText(row), RowStyle(AlignLeft, selected));
}

void OptionsMenu() {
  TMenuState& s = OptionsState;
  s.cursor = 0;
  s.count = OptionCount;
  NoteScreen("OPTIONS");
  ResetMenuPanel();
  for (;;) {
    AttractStep();
    MenuFrame(DrawOptions);
    SlideMenuIn();
    if (MenuKey(menukey::Up)) s.cursor = (s.cursor + s.count - 1) % s.count;
    if (MenuKey(menukey::Down)) s.cursor = (s.cursor + 1) % s.count;
    if (MenuKey(menukey::Right)) StepSelected(1);
    if (MenuKey(menukey::Left)) StepSelected(-1);
    if (MenuKey(menukey::Escape)) {
      // The changes stay in memory and reach the file with the next save.
      CloseMenu(DrawOptions);
      ApplyOptionsAndSkill();
      return;
    }
    if (MenuKey(menukey::Return)) {
      CloseMenu(DrawOptions);
      SaveOptions();
      ApplyOptionsAndSkill();
      return;
    }
  }
}

void DrawOptions() {
  const int32_t count = OptionsState.count;
  DrawMenuPanel(count * 16 + 128, 14, 184, count * 16 + 40, "MATCH RULES");
  GroupTitle(153, "MATCH OPTIONS");
  GroupTitle(278, "AV OPTIONS");
  for (int32_t row = 0; row < count && row < OptionCount; ++row)
    DrawOptionRow(row, 18, OptionRowY(row), 16, 180, row == OptionsState.cursor);
}
