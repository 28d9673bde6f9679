// Unit menu: the front end.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t HalfRateDrawing;  // "Target FPS" is 30
extern uint8_t PanelPinned;      // the match side panel is held on screen
extern uint8_t ScannerOff;
extern int32_t MenuKeyTime;

// The values of the options screen's rows: the 1-based number of the value
// text, the referee and the three volumes as numbers.
inline constexpr int32_t OptionCount = 18;
namespace option {
inline constexpr int32_t HalfLength = 0, Referee = 1, Injuries = 2, Bookings = 3, CpuSkill = 4,
                         KeeperSkill = 5, PitchType = 6, Wind = 7, ExtraTime = 8, AutoReplay = 9,
                         Scanner = 10, TextStyle = 11, PlayerCursor = 12, PitchMode = 13,
                         TargetFps = 14, MusicVolume = 15, EffectsVolume = 16, CrowdVolume = 17;
}
extern int16_t GameOptions[OptionCount];

void MainMenu();
void ShowPicture(const std::string& name);
void SlideMenuOutStep();
void SlideMenuIn();
// The match side panel; the frame steps recognise it by identity.
void DrawMatchInfo();
