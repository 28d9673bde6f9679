// The small modal screens of the shell: the name entry, the framed box with
// a title it is drawn in, and the booking panel.
//
// Every key is read with KeyHit, so a press counts once however long it is
// held; the typed text lives in ConfirmText, shared with the confirm box,
// and reaches the caller's buffer only on Return.
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

std::string EntryTitle;

namespace {

namespace vk = platform::vk;

constexpr uint8_t FirstTypedCode = 32, LastTypedCode = 57;  // space .. '9'
constexpr int32_t CardTimeoutMs = 3000;
constexpr int32_t CardSlot = 8;
constexpr uint8_t TitleBarColour = 146;

// The character at position n of the entry, the text ending after it.
void TypeAt(size_t n, char c) {
  PlayMenuClick();
  ConfirmText[n] = c;
  ConfirmText[n + 1] = '\0';
}

// Every hit key of one pass writes at the same position: the last one
// tested wins.
void TypeKeys(size_t n) {
  for (uint8_t key = vk::KeyA; key < vk::KeyA + 26; ++key) {
    if (!KeyHit(key)) continue;
    const char capital = static_cast<char>(key);
    TypeAt(n, KeyHit(vk::Shift) ? capital : static_cast<char>(capital - 'A' + 'a'));
  }
  for (uint8_t key = FirstTypedCode; key <= LastTypedCode; ++key)
    if (KeyHit(key)) TypeAt(n, static_cast<char>(key));
}

bool CardClosed(int32_t started) {
  if (KeyHit(vk::Return) || KeyHit(vk::Escape)) return true;
  return TimeMs() - started >= CardTimeoutMs;
}

}  // namespace

void EnterText(char* buffer, size_t size, const std::string& title) {
  EntryTitle = title;
  ConfirmText[0] = '\0';
  ClearKeys();
  for (;;) {
    MenuFrame(DrawInputBox);
    const size_t n = std::strlen(ConfirmText);
    if (KeyHit(vk::Back) && n > 0) {
      PlayMenuClick();
      ConfirmText[n - 1] = '\0';
    }
    if (n < static_cast<size_t>(EntryLimit)) TypeKeys(n);
    if (KeyHit(vk::Return) && n > 0) {
      PlayMenuClick();
      if (buffer != nullptr && size > 0) SetText(buffer, size, ConfirmText);
      return;
    }
    if (KeyHit(vk::Escape)) {
      PlayMenuClick();
      ConfirmText[0] = '\0';
      return;
    }
  }
}

void DrawInputBox() {
  const int32_t x = (ScreenWidth - 235) / 2, y = (ScreenHeight - 116) / 2;
  DrawBoxWithTitle(x, y, 236, 116, EntryTitle);
  DrawText(x + 10, y + 20, "Enter filename:", 0);
  DrawText(x + 20, y + 60, std::string(ConfirmText) + "_", 0);
}

void DrawBoxWithTitle(int32_t x, int32_t y, int32_t width, int32_t height,
                      const std::string& title) {
  DrawPanel(x - 2, y - 2, width + 4, height + 4, 6);
  FillRect(x + 1, y + 1, width - 2, 16, TitleBarColour);
  DrawText(x + 2, y + 1, title, 8);
}

void ShowCardMessage(const std::string& text, uint8_t card) {
  ClearKeys();
  const int32_t x = (ScreenWidth - 360) / 2, y = (ScreenHeight - 104) / 2;
  DrawPanel(x, y, 360, 104, 6);
  BlitImagePartClipped(CardSlot, x + 2, y + 2, 128, card == SentOffCard ? 100 : 0, 100, 100);
  DrawText(x + 201, y + 44, text, AlignCentre);
  FlipScreen();
  const int32_t started = TimeMs();
  while (!CardClosed(started)) PollMessages();
  ClearKeys();
  SyncFrame();
}
