// The full-screen pictures between fades: the title at start-up and the
// credits. A picture that cannot be shown is skipped, but a request to close
// the window always gets through. Each round of the wait draws two random
// numbers for the mouse cursor, so the generator moves on with the wait.
#include <stdexcept>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

namespace {

constexpr int32_t PictureRounds = 3600;

std::string PictureFile(const std::string& name) {
  const std::string sized = "gfx\\" + name + IntText(ScreenWidth) + ".bmp";
  return platform::FileExists(sized) ? sized : "gfx\\" + name + "640.bmp";
}

// Forgets every press the keys remember.
void ForgetKeyPresses() {
  for (int key = 0; key < 256; ++key) platform::AsyncKeyState(static_cast<uint8_t>(key));
}

bool AnyKeyPressed() {
  for (int key = 0; key < 256; ++key)
    if (platform::AsyncKeyState(static_cast<uint8_t>(key)) & 1) return true;
  return false;
}

void MoveMouseCursor(int32_t left, int32_t top) {
  const int32_t x = left + Random(50);
  const int32_t y = top + Random(50);
  platform::SetCursorPosition(x, y);
}

void ShowAndWait(const std::string& name) {
  FadeOut();
  const std::string file = PictureFile(name);
  if (!platform::FileExists(file)) return;  // no picture: nothing to wait for
  NoteScreen("picture " + name);
  ShowBitmapScreen(file);
  FadeIn();
  CopyPictureToBack();
  ForgetKeyPresses();
  for (int32_t round = 0; round < PictureRounds; ++round) {
    platform::SleepMs(0);
    PollMessages();
    MoveMouseCursor(0, 0);
    platform::SleepMs(14);
    if (AnyKeyPressed()) break;
  }
  MoveMouseCursor(1024, 768);
  FadeOut();
  SetPaletteFromBitmap("gfx/crwd.bmp", 0);
}

}  // namespace

void ShowPicture(const std::string& name) {
  LoadOptions();
  ApplyOptionsAndSkill();
  MusicFadeTarget = 63;
  try {
    ShowAndWait(name);
  } catch (const CloseRequested&) {
    throw;
  } catch (const std::exception&) {
    // the picture is skipped
  }
}

void ShowCredits() {
  SaveOptions();  // the picture reads the file again
  FadeOut();
  ShowPicture("credits");
  RedrawMatchScreen();
  FadeIn();
}
