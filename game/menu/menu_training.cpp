// The training screen: the control type for training, never "Computer", and
// the ten exercises with their best times, which only ever improve (or are
// reset by the hidden keys). A best time is written to the options file as
// soon as it changes, since the credits picture reads the file again.
//
// Hidden keys, held down on this screen: F3, F4 and F5 together set every
// best time back to 0; F6 with F7, or F12 alone, complete every exercise in
// 100 seconds, which opens "Competitions".
#include <algorithm>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

const char ExerciseNames[10][ExerciseNameSize] = {
    "Dribbling 1", "Dribbling 2", "Dribbling 3", "Dribbling 4", "Dribbling 5",
    "Finishing 1", "Finishing 2", "Corner 1",    "Free Kick 1", "Penalty 1"};

namespace {

constexpr int32_t MaxExercises = 10;
constexpr const char* TrainingControlNames[4] = {"Keys 1", "Keys 2", "Joy 1", "Joy 2"};
constexpr int16_t CompletedTime = 6000;  // 100 seconds
constexpr int32_t TrainingControlTypes = 4;  // the key sets and joysticks

int32_t ExercisesOffered() { return std::clamp(ExerciseCount, 0, MaxExercises); }

int16_t& BestTime(int32_t exercise) { return TrainingState.values[exercise]; }

bool Held(std::initializer_list<uint8_t> keys) {
  return std::all_of(keys.begin(), keys.end(), [](uint8_t key) { return KeyDown[key] != 0; });
}

// Sets every best time; true when any of them changed.
bool SetAllBestTimes(int16_t time) {
  bool changed = false;
  for (int32_t exercise = 1; exercise <= MaxExercises; ++exercise) {
    changed = changed || BestTime(exercise) != time;
    BestTime(exercise) = time;
  }
  return changed;
}

void HiddenKeys() {
  using namespace platform::vk;
  bool changed = false;
  if (Held({F1 + 2, F1 + 3, F1 + 4})) changed = SetAllBestTimes(0);
  if (Held({F1 + 5, F1 + 6}) || Held({F1 + 11})) changed = SetAllBestTimes(CompletedTime) || changed;
  if (changed) SaveOptions();
}

void StepTrainingControl(int32_t step) {
  int16_t& type = TrainingState.values[0];
  type = static_cast<int16_t>(((type + step) % TrainingControlTypes + TrainingControlTypes) %
                              TrainingControlTypes);
}

// A completed exercise's time becomes its best when it is the first or a
// better one.
void RecordTime(int32_t exercise) {
  if (ExerciseTime <= 0) return;
  const auto time = static_cast<int16_t>(std::min<int32_t>(ExerciseTime, INT16_MAX));
  int16_t& best = BestTime(exercise);
  if (best != 0 && best <= time) return;
  best = time;
  SaveOptions();
}

const char* TrainingControlName(int32_t type) {
  return type >= 0 && type < TrainingControlTypes ? TrainingControlNames[type] : "";
}

}  // namespace

std::string FormatBestTime(int16_t time) {
  if (time <= 0) return "incomplete";
  const int32_t hundredths = (time % 60) * 100 / 60;
  return IntText(time / 60) + "." + (hundredths < 10 ? "0" : "") + IntText(hundredths) + "s";
}

void TrainingMenu() {
  TMenuState& s = TrainingState;
  s.cursor = 0;
  s.count = ExercisesOffered() + 1;
  const int16_t team1 = ControlsState.values[0];
  s.values[0] = team1 == control::Computer ? control::Keys1 : team1;
  for (;;) {
    NoteScreen("TRAINING");
    ResetMenuPanel();
    for (;;) {
      AttractStep();
      MenuFrame(DrawTraining);
      SlideMenuIn();
      HiddenKeys();
      if (MenuKey(menukey::Up)) s.cursor = (s.cursor + s.count - 1) % s.count;
      if (MenuKey(menukey::Down)) s.cursor = (s.cursor + 1) % s.count;
      if (MenuKey(menukey::Right) && s.cursor == 0) StepTrainingControl(1);
      if (MenuKey(menukey::Left) && s.cursor == 0) StepTrainingControl(-1);
      if (MenuKey(menukey::Escape)) {
        CloseMenu(DrawTraining);
        return;
      }
      if (MenuKey(menukey::Return) && s.cursor >= 1) break;
    }
    CloseMenu(DrawTraining);
    SaveOptions();
    const int32_t exercise = s.cursor;
    platform::Note("exercise start " + IntText(exercise));
    const bool completed =
        PlayExercise(static_cast<uint8_t>(exercise - 1), static_cast<uint8_t>(s.values[0])) != 0;
    platform::Note(completed ? "exercise end completed" : "exercise end");
    if (completed) RecordTime(exercise);
  }
}

void DrawTraining() {
  const TMenuState& s = TrainingState;
  const int32_t count = s.count;
  DrawMenuPanel(count * 16 + 115, 14, 184, count * 16 + 27, "SELECT CONTROLS");
  const bool onControl = s.cursor == 0;
  DrawRowBar(16, 88, 180, onControl);
  DrawTextAt(18, 88, "Controls", RowStyle(AlignLeft, onControl));
  DrawTextAt(82, 88, TrainingControlName(s.values[0]), RowStyle(AlignLeft, onControl));
  FillRectAt(14, 105, 184, 11, 255);
  DrawSmallTextAt(106, 107, "SELECT EXERCISE", AlignCentre + 8);
  for (int32_t i = 1; i < count && i <= MaxExercises; ++i) {
    const bool selected = s.cursor == i;
    char row[64];
    JoinTab(row, ExerciseNames[i - 1], FormatBestTime(s.values[i]));
    DrawRowBar(16, 16 * i + 101, 180, selected);
    DrawTextAt(18, 16 * i + 101, row, RowStyle(AlignLeft, selected));
  }
}
