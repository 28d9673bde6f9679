// The software-drawn build's start-up loads and its recovery of the display.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "game/shell/shell_build.h"
#include "platform/files.h"

namespace {

constexpr uint32_t SystemMemory = 2048;  // surface capability: system memory

}  // namespace

const char* const VersionText = "V 1.5";

// The 8-bit display learns of a switch away from its messages alone.
bool GameWindowGivenUp() { return false; }

bool LoadGameData() {
  int32_t width, height;
  ModeFromCommandLine(width, height);
  if (!InitGraphics(width, height))
    return StartupFailure("Could not initialize DirectX - restart your computer and try again.");

  if (!ShowLoadingAndLoadDefaults()) return false;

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
