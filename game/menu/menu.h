// Unit menu: the front end.
#pragma once

#include <cstddef>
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
// The team sheet of a side (line-up, substitutions, tactic, play style).
void TeamSheet(uint8_t side);
// The attract background behind the menus: one step, and back to its start.
void AttractStep();
void ResetAttract();
// The camera preset last in use, kept between matches in the options file.
extern int32_t CameraView;
// The replay list: the names of the replay files found, without ".qvr".
inline constexpr int32_t ReplayNameLimit = 44;
inline constexpr size_t ReplayNameSize = 64;
extern char ReplayNames[ReplayNameLimit][ReplayNameSize];
extern int32_t ReplayNameCount;
// The menu's click: sound 13 from its start, when sound is on.
void PlayMenuClick();

// ---- Menu states and the options file

// One screen's state: its item count, its cursor and its item values, whose
// meaning is the screen's own. Nine of them make the options file.
struct TMenuState {
  int32_t count;
  int32_t cursor;
  int16_t values[22];
};
static_assert(sizeof(TMenuState) == 52);
static_assert(offsetof(TMenuState, cursor) == 4);
static_assert(offsetof(TMenuState, values) == 8);

// Key sets 1 and 2: values 0..5 the key codes of Up, Down, Left, Right, Kick
// and Pass.
extern TMenuState KeySet1State;
extern TMenuState KeySet2State;
// Values 0 Joy1 buttons (1 "1:Kick 2:Pass", 2 "1:Pass 2:Kick"), 1 Joy1
// rotate (1 none, 2 90, 3 180, 4 270 degrees), 2 and 3 the same for Joy2.
extern TMenuState JoystickState;
// Values 0..3, per control type Keys 1 to Joy 2: 1 Auto, 2 Normal.
extern TMenuState DribblingState;

// ---- Menu keys, panel and sounds

// The menu key roles: the four directions by their TDirection values,
// Return, Esc, and Delete or Backspace.
namespace menurole {
inline constexpr int32_t Up = 1, Down = 2, Right = 3, Left = 6, Return = 10, Escape = 11,
                         Delete = 12;
}
bool MenuKey(int32_t role);
void ResetMenuPanel();
void CloseMenu(void (*draw)());

// ---- Training

// A best time in frames as "s.hhs"; 0 gives "incomplete".
std::string FormatBestTime(int16_t time);

// ---- Pause menu and team sheet

void PauseMenu();
