// The software-drawn build's start-up loads and its recovery of the display.
#include <charconv>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "platform/files.h"

namespace {

constexpr uint32_t SystemMemory = 2048;  // surface capability: system memory

bool StartupFailure(const char* text) {
  ShutdownGraphics();
  ShowCursor();
  ShowMessageBox(text);
  HideCursor();
  return false;
}

bool ParseDimension(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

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

}  // namespace

bool LoadGameData() {
  int32_t width, height;
  ModeFromCommandLine(width, height);
  if (!InitGraphics(width, height))
    return StartupFailure("Could not initialize DirectX - restart your computer and try again.");

  std::string loading = "gfx\\loading" + std::to_string(ScreenWidth) + ".bmp";
  if (!platform::FileExists(loading)) loading = "gfx\\loading640.bmp";
  ShowBitmapScreen(loading);
  FadeIn();

  if (!LoadReferees("sys\\referee.dat"))
    return StartupFailure("Could not load the default referees file - please re-install Quorvel.");
  if (!LoadTeamset("Team Data\\default.tdt"))
    return StartupFailure(
        "Could not load the default teamset - default.tdt - please re-install Quorvel.");

  // Every later screen addresses these images by their slot numbers, which
  // are their places in this order.
  CreateImageSurface(ScreenWidth, ScreenHeight);   // 0 work surface
  LoadImageSurface("gfx\\text.bmp", 0);             // 1 font
  LoadImageSurface("gfx\\gr03.bmp", SystemMemory);  // 2 pitch
  LoadImageMemory("gfx\\gr03.bmp");                 // 3 pitch, memory bitmap
  LoadImageMemory("gfx\\crwd.bmp");                 // 4 crowd
  LoadImageMemory("gfx\\krads.bmp");                // 5 advertising
  LoadImageSurface("gfx\\tile.bmp", SystemMemory);  // 6 tiles
  LoadImageMemory("gfx\\text.bmp");                 // 7 font, memory bitmap
  LoadImageSurface("gfx\\flags.bmp", SystemMemory); // 8 flags and cards

  LoadShadeTable("sys\\qv.ct");
  BuildFontTables();  // the font widths come before the team names are fitted
  FitTeamNames();
  LoadSoundList();
  DownloadTextures();
  return true;
}

void RecoverLostSurfaces() {
  ReleaseDisplay();
  // Wait until the game is active again (or the thread is to end).
  platform::Message message;
  while (platform::WaitMessage(message)) {
    if (message.kind == platform::MessageKind::Close) throw CloseRequested{};
    platform::DispatchMessage(message);
    if (message.kind == platform::MessageKind::ActivateApp && message.param != 0) break;
  }
  RestoreSurfaces();
  ReloadImages();
  SetPitchZoom(MatchZoom, true);
  LayoutScoreBar();
  SyncFrame();
}
