// Unit menu: the front end. Every screen is a loop of its own that ends each
// pass with a frame step; its draw routine only draws, since the frame step
// skips it on even and late frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
extern uint8_t AttractActive;  // set by every attract step, cleared by ResetAttract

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

// ---- Menu framework

// The menu key roles; 1, 2, 3 and 6 are the directions of the same names.
namespace menukey {
inline constexpr uint8_t Up = 1, Down = 2, Right = 3, Left = 6, Return = 10, Escape = 11,
                         Delete = 12;
}
extern uint8_t MenuKeyRole;      // the role last accepted, 0 none
extern int32_t PanelSlideSpeed;  // pixels per frame step

// Nine states of the options file (the key, joystick and dribbling states
// above are the others). Team choice values 0, 1 the teams' indices, 20-21
// the side choosing; the training values 0 the control type, 1..10 the best
// times in 1/60 s (0 not completed).
extern TMenuState MainMenuState;
extern TMenuState ControlsState;
extern TMenuState TeamChoiceState;
extern TMenuState OptionsState;  // values 0..17 are GameOptions
extern TMenuState TrainingState;
extern uint8_t TeamStatsMode;
extern int32_t TeamGridScroll;
extern std::string KeyNames[256];

// The side index SELECT TEAMS keeps in values 20 and 21, a little-endian
// int32 over two int16 cells.
int32_t TeamChoiceSide(const TMenuState& state);
void SetTeamChoiceSide(TMenuState& state, int32_t side);

bool MenuKey(uint8_t role);
void KeepOnlyMenuKey(uint8_t role);
void PlayMenuClick();
void ResetMenuPanel();
void PlaySlideOutSound();
void CloseMenu(void (*draw)());
void DrawMenuLogo();
// The panel behind every menu: frame, logo, the raised box and its title
// bar, for a panel of the given height and a box at x of the given width.
void DrawMenuPanel(int32_t panelHeight, int32_t boxX, int32_t boxWidth, int32_t boxHeight,
                   std::string_view title);
// A selected row's bar, and the text style of a row.
void DrawRowBar(int32_t x, int32_t y, int32_t width, bool selected);
uint8_t RowStyle(uint8_t style, bool selected);
// Notes a screen entered (for the run's journal).
void NoteScreen(std::string_view title);
// A screen of the front end that is not here yet: its title and "Not done
// yet", left with Return or Esc.
void ShowPlaceholder(const std::string& title);
extern std::string PlaceholderTitle;
void DrawPlaceholder();

// ---- Options file

void LoadOptions();
// True when all of the file was written; otherwise the file on disk is the
// one that was there before.
bool SaveOptions();
// Every value of the option states brought into the range its tables hold.
void KeepOptionsInRange();
void ApplyOptions();
void ApplyOptionsAndSkill();
// The 472 bytes of the options file, and the states from them: only whole
// blocks of a shorter file are taken.
inline constexpr int32_t OptionsFileSize = 472;
void WriteOptionsBytes(uint8_t (&bytes)[OptionsFileSize]);
void ReadOptionsBytes(const uint8_t* bytes, int32_t count);

// ---- Main menu, single game and training

void DrawMainMenu();
void ControlsChoice();
void DrawControlsChoice();
bool SelectTeams();
void DrawTeamChoice();
void TeamStatsMenu();
void TrainingMenu();
void DrawTraining();
std::string FormatBestTime(int16_t time);
void FillKeyNames();
void ShowCredits();
// The team choices made valid for the teamset: both inside it and, with two
// teams or more, different.
void KeepTeamChoicesValid();

// Screens of the later front end.
void OptionsMenu();
void ControlsMenu(bool attract);
void CompetitionMenu();
void SavedGameList();
void ReplayList();

// Per build: the version text and the strip under the main menu, and the
// picture copied to the back buffer.
void DrawMenuVersion(int32_t panelHeight);
void CopyPictureToBack();

// ---- Pause menu, team sheet and side panel

void PauseMenu();
// The play styles 0..4 as the team sheet lists them, and the upper-case
// forms, each with a leading blank, that the side panel writes after a
// tactics name.
inline constexpr size_t PlayStyleNameSize = 16;
extern const char PlayStyleNames[5][PlayStyleNameSize];
extern const char PlayStyleTitles[5][PlayStyleNameSize];

// ---- Side panel

// The side panel's statistics rows, the training exercises' names and the
// instructions its exercise form shows: "|" breaks a line, at most three
// lines of at most InstructionLineWidth pixels.
inline constexpr size_t StatNameSize = 16;
extern const char StatNames[4][StatNameSize];
inline constexpr size_t ExerciseNameSize = 20;
extern const char ExerciseNames[10][ExerciseNameSize];
inline constexpr size_t ExerciseInstructionSize = 160;
extern const char ExerciseInstructions[10][ExerciseInstructionSize];
inline constexpr int32_t InstructionLineWidth = 392;
// An exercise's instruction lines; none for an exercise the table does not
// hold.
std::vector<std::string> InstructionLines(int32_t exercise);
// A bar of 130 pixels shared by the sides: the pixels of each part and the
// percentages written beside them. Possession has no middle part, and its
// home part is one pixel longer than its share.
struct TPanelShares {
  int32_t home, away, middle;
  int32_t homePercent, awayPercent, middlePercent;
};
TPanelShares TerritoryShares(int32_t home, int32_t away, int32_t middle);
TPanelShares PossessionShares(int32_t home, int32_t away);
// The wind as the panel writes it: "# ms", or "none".
std::string WindSpeedText(int32_t x, int32_t y);
// "1st Half", "2nd Half", "Half Time", "Full Time" or "Golden Goal".
std::string PeriodText();

// ---- Replay, saved-game and competition lists

// The saved games or the saved competitions found, without their ending;
// the saved-game list and the competition menu share them.
inline constexpr int32_t SavedNameLimit = 32;
inline constexpr size_t SavedNameSize = 64;
extern char SavedNames[SavedNameLimit][SavedNameSize];
extern int32_t SavedNameCount;
void ListReplays();
void ListSavedGames();
void ListCompetitions();

// ---- Competitions

// The competition screen: cursor 0 Quit, 1 Save, 2 Controls, 3 Play, 4 and 5
// the control rows; values 0 and 1 the control types of the next fixture's
// home and away sides (4 a computer side). Kept in a saved game.
extern TMenuState CompetitionScreenState;
void CompetitionLoop();
void LoadCompetition(const std::string& name);
// Saved competitions ("Competitions\" + name + ".qvc") and saved games
// ("Saved Games\" + name + ".qvg"): true when the whole file was written or
// read and taken; a refused file changes no record.
bool WriteCompetitionFile(const std::string& name);
bool ReadCompetitionFile(const std::string& name);
bool WriteSavedGame(const std::string& name);
bool ReadSavedGame(const std::string& name);
void SaveGameDialog();
void SaveCompetitionDialog();
