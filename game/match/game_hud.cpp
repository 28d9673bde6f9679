// The overlay drawn over every match frame: the score bar, the names of the
// players under control, the clock (or the replay's picture and view), the
// exercise's result, the goal message and the shoot-out marks.
//
// Every text comes from a record's fixed field and is read through the
// bounded field helpers: a name without its zero byte ends at its field.
#include <cstdlib>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"


namespace {

uint8_t Band(int32_t band, uint8_t alignment) { return static_cast<uint8_t>(8 * band + alignment); }

// The name of a side's player by number; none for a side or number outside
// the records (a replay file may hold any byte).
std::string_view PlayerName(int32_t side, int32_t player) {
  if (side < 0 || side > 1 || player < 0 || player >= 16) return {};
  return FieldText(MatchTeams[side].Players[player].Name);
}

void DrawCentred(const std::string& text) { DrawText(ScreenCentre.x, ScreenCentre.y, text, Band(0, AlignCentre)); }

// The replay's picture blinks (bit 5 of the frame counter: 32 frames on,
// 32 off); the view text and the clock stand where the other does not.
void DrawClockOrReplay() {
  if (ReplayOn) {
    if (FrameCounter & 32)
      BlitImagePartClipped(ReplayPictureSlot(), ScreenWidth - 48, 32, 224, 160, 32, 32);
    DrawText(ScreenWidth - 38, 3, FieldText(ReplayViewText), Band(1, AlignLeft));
  } else {
    DrawText(ScreenWidth - 38, 3, FieldText(ClockText), Band(1, AlignLeft));
  }
}

// The exercise's end is seen a frame before its result is set; its message
// waits for the result, except when the clock ended it.
bool ExerciseResultShown() {
  return ExerciseState == 2 && (ExerciseTimeOver || ExerciseCounter > 1);
}

bool ShotFromOutsideTheArea() {
  return std::abs(int64_t{ShotPoint.x} - PenaltySpotX) >= PenaltyAreaLeft || ShotPoint.y >= PenaltyArea0;
}

std::string ExerciseMessage() {
  if (ExerciseResult == 1)
    return FillHash("Exercise complete : #", FormatBestTime(static_cast<int16_t>(ExerciseTime)));
  if (ExerciseTimeOver) return "Failed Exercise - out of time";
  if (ExerciseScoresAnywhere()) return "Failed Exercise";
  if (ShotFromOutsideTheArea()) return "Failed Exercise - shot was outside the penalty area";
  return "Failed Exercise";
}

void DrawGoalMessage() {
  if (OwnGoal)
    DrawCentred(FillHash("# own goal !", PlayerName(1 - RestartSide, RestartTaker)));
  else
    DrawCentred(FillHash("# scores !", SubText(PlayerName(RestartSide, RestartTaker), 1, 16)));
}

void DrawShootoutMarks() {
  DrawText(ScreenWidth - ScoreBarWidth, 20, FieldText(ShootoutMarks[0]), Band(2, AlignLeft));
  DrawText(ScreenWidth - 42, 20, FieldText(ShootoutMarks[1]), Band(2, AlignRight));
}

}  // namespace

void DrawMatchHud() {
  DrawScoreBarStrip();
  DrawActiveNames();
  DrawClockOrReplay();
  if (MatchMode == ExerciseMode && ExerciseState == 2) {
    if (ExerciseResultShown()) DrawCentred(ExerciseMessage());
  } else if (MatchState == state::OpenPlay && MatchSubState == 2) {
    DrawGoalMessage();
  } else if (MatchState == state::Shootout) {
    DrawShootoutMarks();
  }
}
