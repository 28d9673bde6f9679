// The 3D board build's start-up loads and its hand-over of the monitor when
// the game is switched away.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "game/shell/shell_build.h"
#include "platform/files.h"
#include "platform/platform.h"

const char* const VersionText = "3DFX 1.5";

// The board takes the whole monitor; a switch away shows as the game window
// no longer being the active one.
bool GameWindowGivenUp() { return !platform::GameWindowActive(); }

bool LoadGameData() {
  int32_t width, height;
  ModeFromCommandLine(width, height);
  if (!InitGraphics(width, height))
    return StartupFailure("Could not initialize Voodoo card - restart your computer and try again.");

  if (!ShowLoadingAndLoadDefaults()) return false;

  // Every later screen addresses these images by their slot numbers, which
  // are their places in this order.
  CreateImageSurface(ScreenWidth, ScreenHeight);  // 0 the screen's size only
  LoadImageSurface("gfx\\text.bmp", 0);            // 1 font, 16-bit
  LoadImageSurface("gfx\\gr03.bmp", 0);            // 2 pitch, 16-bit
  LoadImageMemory("gfx\\gr03.bmp");                // 3 pitch page
  LoadImageMemory("gfx\\crwd.bmp");                // 4 crowd
  LoadImageMemory("gfx\\krads.bmp");               // 5 advertising
  LoadImageMemory("gfx\\tile.bmp");                // 6 tiles; the score bar's scratch page
  LoadImageMemory("gfx\\text.bmp");                // 7 font page
  LoadImageMemory("gfx\\flags.bmp");               // 8 flags and cards
  LoadImageMemory("gfx\\circle.bmp");              // 9 discs

  BuildFontTables();  // the font widths come before the team names are fitted
  FitTeamNames();
  LoadSoundList();
  DownloadTextures();
  return true;
}

void RecoverLostSurfaces() {
  grSstControl(glide::GR_CONTROL_DEACTIVATE);
  // Wait until the game is active again (or the thread is to end).
  platform::Message message;
  while (platform::WaitMessage(message)) {
    if (message.kind == platform::MessageKind::Close) throw CloseRequested{};
    platform::DispatchMessage(message);
    if (message.kind == platform::MessageKind::ActivateApp && message.param != 0) break;
    if (platform::GameWindowActive()) break;
  }
  grSstControl(glide::GR_CONTROL_ACTIVATE);
  SetPitchZoom(MatchZoom, true);
  LayoutScoreBar();
  SyncFrame();
}
