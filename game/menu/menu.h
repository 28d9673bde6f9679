// Unit menu: the front end.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t HalfRateDrawing;  // "Target FPS" is 30
extern uint8_t PanelPinned;      // the match side panel is held on screen
extern uint8_t ScannerOff;
extern int32_t MenuKeyTime;
// The 18 values of the options screen, one per row.
extern int16_t GameOptions[18];

void MainMenu();
void ShowPicture(const std::string& name);
void SlideMenuOutStep();
void SlideMenuIn();
// The match side panel; the frame steps recognise it by identity.
void DrawMatchInfo();
