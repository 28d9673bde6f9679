// Unit shell: start-up and shut-down, the frame steps and the message pump,
// and the services every screen shares.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// ---- Start-up and shut-down

void RunProgram();
void RunGame();
bool LoadGameData();
void ShutdownGame();
void RaisePriority();
// The cursor's show counter, as the shell moves it; RunProgram puts it back
// where it began on every way out.
void HideCursor();
void ShowCursor();
platform::BoxResult ShowMessageBox(const std::string& text,
                                   platform::BoxButtons buttons = platform::BoxButtons::Ok);

// The window was asked to close: the run ends in its shut-down order.
// Thrown by the message pump, caught by RunGame.
struct CloseRequested {};

inline constexpr const char* VersionText = "V 1.5";
inline constexpr const char* ProductName = "Quorvel";
inline constexpr const char* PolicyKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
inline constexpr const char* AutorunValueName = "NoDriveTypeAutoRun";

// ---- Frame step and message pump

extern uint8_t KeyDown[256];
extern int32_t SkippedFrames;
extern int32_t FrameStepCount;
extern int32_t DrawnFrameCount;

using DrawRoutine = void (*)();

uint8_t IsKeyDown(uint8_t key);
uint8_t KeyHit(uint8_t key);
void ClearKeys();
void PollMessages();
void RecoverLostSurfaces();
void RenderFrame();
void RenderFrameWith(DrawRoutine draw);
void DrawScreen(DrawRoutine draw);
void RedrawMatchScreen();
void MatchFrame();
void MenuFrame(DrawRoutine draw);

// ---- Match sound director

void LoadSoundList();

// ---- Stadium dressing, kit colours and score bar

void LayoutScoreBar();
