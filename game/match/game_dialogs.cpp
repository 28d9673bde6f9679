// The modal OK/Cancel box and the timed one-line message that every screen
// uses.
//
// Both are loops of their own inside whatever called them: they poll the
// window messages on every pass and end with the keys cleared, so that the
// key that closed them does nothing more. The box's message lives in
// ConfirmText, which the name entry shares; every copy into it is cut to the
// buffer.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

char ConfirmText[ConfirmTextSize] = {};
uint8_t ConfirmChoice = 0;
void (*BoxUnderlay)() = nullptr;

namespace {

namespace vk = platform::vk;

constexpr int32_t PanelStyle = 6;
constexpr uint8_t ButtonColour = 146;
constexpr int32_t TimedMessageMs = 3000;

// A box fits its text with 20 pixels either side, in steps of four pixels.
int32_t BoxWidthFor(std::string_view text) { return (TextWidth(text) + 40) & ~3; }
int32_t ConfirmBoxWidth() {
  const int32_t w = BoxWidthFor(FieldText(ConfirmText));
  return w < 150 ? 150 : w;
}

uint8_t Band(int32_t band, uint8_t alignment) { return static_cast<uint8_t>(8 * band + alignment); }

// One of the two buttons, its left edge at bx: the chosen one filled and
// its word in the highlight band.
void DrawButton(int32_t bx, int32_t y, int32_t textX, std::string_view word, bool chosen) {
  DrawRaisedRect(bx, y + 48, 64, 18, ButtonColour);
  if (chosen) FillRect(bx + 2, y + 50, 60, 14, ButtonColour);
  DrawText(textX, y + 49, word, Band(chosen ? 1 : 0, AlignCentre));
}

bool TimeIsUp(int32_t start) {
  const uint32_t elapsed = static_cast<uint32_t>(TimeMs()) - static_cast<uint32_t>(start);
  return elapsed >= static_cast<uint32_t>(TimedMessageMs);
}

}  // namespace

void DrawConfirmBox() {
  if (BoxUnderlay != nullptr) BoxUnderlay();
  const int32_t w = ConfirmBoxWidth();
  const int32_t x = (ScreenWidth - w) / 2;
  const int32_t y = (ScreenHeight - 100) / 2;
  const int32_t cx = ScreenCentre.x;
  DrawPanel(x, y, w, 74, PanelStyle);
  DrawText(cx, y + 20, FieldText(ConfirmText), Band(0, AlignCentre));
  DrawButton(cx - 68, y, cx - 36, "Cancel", ConfirmChoice == 0);
  DrawButton(cx + 4, y, cx + 36, "OK", ConfirmChoice == 1);
}

bool ConfirmBox(const std::string& message, void (*underlay)()) {
  ClearKeys();
  BoxUnderlay = underlay;
  SetText(ConfirmText, message);
  ConfirmChoice = 0;
  do {
    MenuFrame(DrawConfirmBox);
    if (KeyHit(vk::Escape)) {
      ConfirmChoice = 0;
      break;
    }
    if (MenuKey(menukey::Left) || MenuKey(menukey::Right)) {
      PlayMenuClick();
      ConfirmChoice = static_cast<uint8_t>(1 - ConfirmChoice);
    }
  } while (!KeyHit(vk::Return));
  PlayMenuClick();
  ClearKeys();
  return ConfirmChoice == 1;
}

void TimedMessage(const std::string& message) {
  ClearKeys();
  const int32_t w = BoxWidthFor(message);
  DrawPanel((ScreenWidth - w) / 2, ScreenCentre.y - 40, w, 72, PanelStyle);
  DrawText(ScreenCentre.x, ScreenCentre.y - 10, message, Band(0, AlignCentre));
  FlipScreen();
  const int32_t start = TimeMs();
  while (!KeyHit(vk::Return) && !KeyHit(vk::Escape) && !TimeIsUp(start)) PollMessages();
  ClearKeys();
  SyncFrame();
}
