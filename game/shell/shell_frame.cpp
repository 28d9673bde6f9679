// The frame steps that end every pass of every screen loop, and the message
// pump behind them.
#include <cmath>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "game/shell/shell_build.h"

uint8_t KeyDown[256] = {};
int32_t SkippedFrames = 0;
int32_t FrameStepCount = 0;
int32_t DrawnFrameCount = 0;

namespace {

int64_t Now() {
  int64_t now;
  ReadTimer(now);
  return now;
}

// The frame counter wraps as the original's 32-bit counter did.
void CountFrame() { FrameCounter = static_cast<int32_t>(static_cast<uint32_t>(FrameCounter) + 1u); }

bool Even(int32_t value) { return (value & 1) == 0; }

bool TooLateToDraw(int64_t now) { return now > FrameDeadline - AverageRenderTime; }

// Spins on the timer until the frame is due. Far from the deadline it sleeps
// a millisecond at a time, which decides nothing differently.
void WaitForDeadline() {
  const int64_t margin = 2 * TicksPerMs;
  for (int64_t now = Now(); now < FrameDeadline - AverageRenderTime; now = Now())
    if (margin > 0 && FrameDeadline - AverageRenderTime - now > margin) platform::SleepMs(1);
}

void DrawnFrame() {
  SkippedFrames = 0;
  ++DrawnFrameCount;
}

// After eight skips in a row the deadline is set afresh from the display,
// so that the game never tries to catch up with a backlog.
void SkippedFrame() {
  if (++SkippedFrames < 8) return;
  SyncFrame();
  AverageRenderTime = 0;
  SkippedFrames = 0;
}

}  // namespace

uint8_t IsKeyDown(uint8_t key) { return KeyDown[key]; }

uint8_t KeyHit(uint8_t key) {
  uint8_t state = KeyDown[key];
  KeyDown[key] = 0;
  return state;
}

void ClearKeys() {
  for (int key = 0; key < 256; ++key) {
    platform::AsyncKeyState(static_cast<uint8_t>(key));  // forgets the presses
    KeyDown[key] = 0;
  }
}

void PollMessages() {
  using platform::MessageKind;
  UpdateSound();
  bool recover = false;
  platform::Message message;
  while (platform::PeekMessage(message)) {
    switch (message.kind) {
      case MessageKind::KeyDown:
      case MessageKind::SysKeyDown:
        KeyDown[message.param & 255] = 1;
        break;
      case MessageKind::KeyUp:
      case MessageKind::SysKeyUp:
        KeyDown[message.param & 255] = 0;
        break;
      case MessageKind::SysCommand:
        // A close from the window menu (Alt+F4) and the screen saver are
        // dropped; the low four bits of the command are the system's own.
        if ((message.param & 0xFFF0) == platform::SysCommandClose ||
            (message.param & 0xFFF0) == platform::SysCommandScreenSave)
          continue;
        break;
      case MessageKind::ActivateApp:
        if (message.param == 0) recover = true;
        break;
      case MessageKind::Close:
        throw CloseRequested{};
      case MessageKind::Quit:
        break;
    }
    platform::DispatchMessage(message);
  }
  if (!recover && GameWindowGivenUp()) recover = true;
  if (recover) {
    RecoverLostSurfaces();
    ClearKeys();
    ResetControllers();
    MenuKeyTime = FrameCounter;
  }
}

void RenderFrameWith(DrawRoutine draw) {
  WaitGraphicsIdle();
  const int64_t t0 = Now();
  if (FreeCamera) {
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    LockImage(-1);
    DrawStaticPolygons();
    DrawScenePolygons();
  } else {
    DrawPitchBackground();
    LockImage(-1);
    DrawScenePolygons();
  }
  if (!ScannerOff) DrawScanner();
  UnlockImage(-1);
  DrawMatchHud();
  if (draw != nullptr) draw();
  const int64_t t1 = Now();
  AverageRenderTime =
      static_cast<int64_t>(std::nearbyint(static_cast<double>(AverageRenderTime + t1 - t0) * 0.5));
  if (FlipScreen() == SurfaceLostResult) RecoverLostSurfaces();
}

void RenderFrame() { RenderFrameWith(nullptr); }

void DrawScreen(DrawRoutine draw) { RenderFrameWith(draw); }

void RedrawMatchScreen() {
  if (PanelPinned || PanelOrigin.x < ScreenWidth) {
    RenderFrameWith(DrawMatchInfo);
    SlideMenuOutStep();
  } else {
    RenderFrame();
  }
}

void MatchFrame() {
  MusicFadeTarget = 0;
  CountFrame();
  const int64_t now = Now();
  if ((HalfRateDrawing && Even(FrameCounter)) || TooLateToDraw(now)) {
    SkippedFrame();
  } else {
    if (PanelPinned || PanelOrigin.x < ScreenWidth) {
      RenderFrameWith(DrawMatchInfo);
      if (!PanelPinned) SlideMenuOutStep();
    } else {
      RenderFrame();
    }
    // At 60 frames a second on a 60 Hz display the flip itself paces play.
    if (HalfRateDrawing || RefreshRate != 60 || SlowMotion) WaitForDeadline();
    DrawnFrame();
  }
  ++FrameStepCount;
  if (PanelPinned) SlideMenuIn();
  FrameDeadline += TicksPerFrame;
  PollMessages();
}

void MenuFrame(DrawRoutine draw) {
  MusicFadeTarget = draw == DrawMatchInfo ? 0 : 63;
  CountFrame();
  const int64_t now = Now();
  // Menus draw at most every other frame step, whatever the options say.
  if (Even(FrameCounter) || TooLateToDraw(now)) {
    SkippedFrame();
  } else {
    RenderFrameWith(draw);
    WaitForDeadline();
    DrawnFrame();
  }
  FrameDeadline += TicksPerFrame;
  PollMessages();
}
