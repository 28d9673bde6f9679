// The start-up steps both builds share: a start-up failure's message box,
// the screen size taken from the command line, and the loading picture with
// the default files read behind it.
#include <charconv>
#include <string>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "game/shell/shell_build.h"
#include "platform/files.h"
#include "platform/platform.h"

bool StartupFailure(const char* text) {
  ShutdownGraphics();
  ShowCursor();
  ShowMessageBox(text);
  HideCursor();
  return false;
}

bool ShowLoadingAndLoadDefaults() {
  std::string loading = "gfx\\loading" + std::to_string(ScreenWidth) + ".bmp";
  if (!platform::FileExists(loading)) loading = "gfx\\loading640.bmp";
  ShowBitmapScreen(loading);
  FadeIn();

  if (!LoadReferees("sys\\referee.dat"))
    return StartupFailure("Could not load the default referees file - please re-install Quorvel.");
  if (!LoadTeamset("Team Data\\default.tdt"))
    return StartupFailure(
        "Could not load the default teamset - default.tdt - please re-install Quorvel.");
  return true;
}

namespace {

bool ParseDimension(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

// The display mode of the command line: the first two arguments as width and
// height. No arguments give 640 x 480, and so does a mode the display cannot
// take (a missing or non-numeric dimension, zero, negative, too large).
void ModeFromCommandLine(int32_t& width, int32_t& height) {
  width = 640;
  height = 480;
  const std::string first = platform::Argument(1);
  if (first.empty()) return;
  const std::string second = platform::Argument(2);
  int32_t w = 0, h = 0;
  if (ParseDimension(first, w) && ParseDimension(second, h) && platform::DisplayModeUsable(w, h)) {
    width = w;
    height = h;
    return;
  }
  DebugLog("Display mode \"" + first + "\" x \"" + second + "\" cannot be used; 640 x 480 instead");
}
