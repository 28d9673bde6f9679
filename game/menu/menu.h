// Unit menu: the front end. Every screen is a loop of its own that ends each
// pass with a frame step; its draw routine only draws, since the frame step
// skips it on even and late frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/manager/manager.h"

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
// True for a listed file ("name" + a four-character ending) whose name a
// list can hold and give back whole: not empty, at most 63 characters, no
// folder in it and nothing the file layer refuses.
bool ListableFileName(const std::string& file);
// The cursor of the two list screens (not in the options file).
extern TMenuState FileListState;
void DrawReplayList();
void DrawSavedGameList();
// While a saved game's own options are in force, the player's, which the
// options file goes on keeping; null at all other times.
extern const TMenuState* KeptPlayerOptions;

// The attract background: 0 load the next replay, 1 playing it, 255 off
// (no replay could be played) until something sets 0 again.
inline constexpr uint8_t AttractLoad = 0, AttractPlaying = 1, AttractOff = 255;
extern uint8_t AttractState;
extern uint8_t AttractIndex;   // the entry of ReplayNames loaded next
extern int32_t AttractFrames;  // frames of the current replay played
struct TVector3;
extern TVector3 AttractTarget;  // world units: the point a free preset looks at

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

// ---- Options and controls screens

// The options screen's texts, one row per GameOptions index: cell 0 the
// label, ending in the ">" tab stop, cells 1..6 the value texts, an empty
// cell no value. The referee and volume rows hold only their labels.
inline constexpr int32_t OptionCells = 7;
inline constexpr size_t OptionTextSize = 16;
extern const char OptionTexts[OptionCount][OptionCells][OptionTextSize];
// An options row's value after one Right (step > 0) or Left (step < 0):
// the referee round the seventeen choices, a volume over the even numbers,
// any other row to the next value that has a text, wrapping round.
int16_t SteppedOption(int32_t row, int16_t value, int32_t step);
// An options row as it is drawn: its label and its value's text.
std::string OptionRowText(int32_t row);
// One options row at (x, y) of the panel, on its bar when selected.
void DrawOptionRow(int32_t row, int32_t x, int32_t y, int32_t barX, int32_t barWidth,
                   bool selected);
void DrawOptions();

// One step of a value over the value cells 1..lastCell that have a text,
// wrapping round; hasText(cell) tells them. Cell 1 always has one. A value
// outside the cells steps from the edge it lies beyond.
template <typename HasText>
int32_t StepThroughTexts(int32_t value, int32_t step, int32_t lastCell, HasText hasText) {
  if (value > lastCell) value = lastCell + 1;
  if (value < 0) value = 0;
  do {
    value += step > 0 ? 1 : -1;
    if (value > lastCell) value = 1;
    if (value < 1) value = lastCell;
  } while (!hasText(value));
  return value;
}

// CONTROLS: its four items (a fifth cell, "Exit", is never shown) and the
// key help below them.
inline constexpr int32_t ControlsMenuCount = 4;
extern const char ControlsMenuItems[5][16];
extern const char InGameKeysHelp[8][28];
extern const char ReplayKeysHelp[7][24];
extern TMenuState ControlsMenuState;  // not kept in the options file
void DrawControlsMenu();
// The key sets' roles in the order of their values.
extern const char KeyRoleNames[6][7];
// The keys the match reads itself, before the controllers: no key set
// takes them.
bool MatchReadsKey(int32_t code);
void RedefineKeys1(bool attract);
void RedefineKeys2(bool attract);
void DrawRedefineKeys1();
void DrawRedefineKeys2();
// The joystick rows (label and value texts 1..5) and the "Exit" row.
extern const char JoystickTexts[5][6][24];
void JoystickSetup(bool attract);
void DrawJoystickSetup();
// Per control type Keys 1 to Joy 2: label, "Auto", "Normal".
extern const char DribblingTexts[4][3][16];
void DribblingSetup(bool attract);
void DrawDribblingSetup();

// PAUSED: "Continue", "Controls", "Quit", then GameOptions 9..17.
inline constexpr int32_t PauseRowCount = 12;
inline constexpr int32_t PauseFirstOptionRow = 3;
inline constexpr int32_t PauseOptionOffset = 6;  // row r edits GameOptions[r + 6]
extern TMenuState PauseState;
extern const char PauseMenuItems[3][64];
void DrawPauseMenu();

// ---- Competition files

// The two files of a competition: prepared on the team grid (.qvc, with the
// entrants) or in progress (.qvg, with the options in force and the
// competition screen's state).
enum class CompetitionFile : uint8_t { Prepared, InProgress };
inline constexpr int32_t SavedCompetitionSize = 4786;
inline constexpr int32_t SavedGameSize = 4633;
int32_t CompetitionFileSize(CompetitionFile file);

// The records one file holds, read into scratch before any is taken.
struct TCompetitionRecords {
  uint8_t kind;
  TCompetitionState league;
  TCupState cup;
  TSeasonSchedule season;
  uint8_t entrants[EntrantSlots];  // prepared competitions only
  TMenuState options;              // saved games only: the options in force
  TMenuState screen;               // saved games only: CompetitionScreenState
};

// The records in force, as a file would take them (the options block with
// GameOptions as its values).
TCompetitionRecords CurrentCompetitionRecords();
// The file's bytes for records; and records from a file's bytes, false when
// there are fewer than the file's size (bytes beyond it are not read).
void CompetitionFileBytes(const TCompetitionRecords& records, CompetitionFile file,
                          std::vector<uint8_t>& bytes);
bool CompetitionRecordsFromBytes(const uint8_t* bytes, size_t count, CompetitionFile file,
                                 TCompetitionRecords& records);
// What makes records unplayable (a short name of the part at fault), or
// nullptr when the competition can be taken: every count and index fits its
// record and is one the set-ups and the competition screen can make, against
// a teamset of teamCount teams.
const char* CompetitionRecordsFault(const TCompetitionRecords& records, CompetitionFile file,
                                    int32_t teamCount);

// A name that stays inside its folder: not empty, no "/" or "\".
bool PlainFileName(const std::string& name);
std::string CompetitionFileName(const std::string& name);  // "Competitions\" + name + ".qvc"
std::string SavedGameFileName(const std::string& name);    // "Saved Games\" + name + ".qvg"

// ---- Competition screens

// NEW COMPETITION, its set-up screens and the team grid. Set-up values are
// the 1-based numbers of the chosen value texts.
extern TMenuState CompetitionMenuState;
extern TMenuState LeagueSetupState;  // the full season's set-up uses it too
extern TMenuState CupSetupState;
extern TMenuState CompetitionTeamsState;  // cursor: teams, then "OK", then "Save Competition"
inline constexpr int32_t CompetitionKindCount = 3;
inline constexpr size_t SetupCellSize = 16;
extern const char CompetitionKindNames[CompetitionKindCount][12];
extern const char LeagueSetupTexts[3][10][SetupCellSize];
extern const char SeasonSetupTexts[6][10][SetupCellSize];
extern const char CupSetupTexts[4][7][SetupCellSize];
// The number of teams a set-up cell names: its first two characters,
// trimmed, as a decimal number.
int32_t SetupCellTeams(const char* cell);
void DrawCompetitionMenu();
void LeagueSetup();
void SeasonSetup();
void CupSetup();
// The set-up screen showing: 0 league, 1 full season, 2 cup.
extern int32_t CompetitionSetupShown;
void DrawCompetitionSetup();
// The team grid: teams > 0 for a new competition (that many to pick),
// teams < 0 for a loaded one (minus its number of teams).
void SelectCompetitionTeams(int32_t teams);
void DrawCompetitionTeams();
// The team grid's cursor after a move key (Up, Down, Left or Right) for a
// teamset of TeamCount teams at the current TeamGridScroll.
int32_t CompetitionGridMove(int32_t cursor, uint8_t role);
// The competition screen's control types for the next fixture or tie.
void PickLeagueControls();
void PickCupControls();
// In a full season, the next stage of the schedule; false when the
// schedule has none left (the season is over).
bool NextSeasonStage();
void DrawCompetition();
struct TFixture;
// How the competition screen plays a fixture with a player team; the match
// engine's PlayMatch unless a test scripts the result.
using CompetitionMatchRoutine = bool (*)(uint8_t home, uint8_t away, TFixture* fixture,
                                         uint8_t kind, uint8_t control0, uint8_t control1,
                                         uint8_t pitchType, uint8_t wind, uint8_t referee,
                                         uint8_t cpuSkill, uint8_t halfLength);
extern CompetitionMatchRoutine CompetitionMatch;

// ---- Team sheet

struct TTeamRecord;
struct TPlayerRecord;

// The sheet's state: count the side shown (0 home, 1 away), cursor the
// position below, values 20-21 the swap source as an int32 (a player row
// 0..15, -1 none).
extern TMenuState TeamSheetState;
int32_t SwapSource(const TMenuState& sheet);
void SetSwapSource(TMenuState& sheet, int32_t row);

// Cursor positions for T listed tactics: 0..15 the players (0..10 the
// eleven, 11..15 the bench), 16..T+15 the tactics in two columns of eight,
// T+16..T+20 the five play styles, T+21 "OK".
namespace sheet {
inline constexpr int32_t Players = 16, Starters = 11, LastBench = 15;
inline constexpr int32_t FirstTactic = 16, ColumnRows = 8, Styles = 5;
}  // namespace sheet
// The number of tactics the sheet lists: TacticCount held to 0..16.
int32_t SheetTacticCount();
inline int32_t FirstStylePosition(int32_t tactics) { return tactics + 16; }
inline int32_t OkPosition(int32_t tactics) { return tactics + 21; }

// A player who may not come onto the pitch: sent off in this match or
// suspended (counter 2 or more).
bool MayNotPlay(const TPlayerRecord& player);

// The sheet's entry on a team record: cursor on "OK", no source, a tactics
// name that is not listed becomes "433", and each starter suspended before
// the match changes places with the last fit bench player (15 first); with
// none fit he keeps his place and stays off the pitch.
void OpenTeamSheet(TMenuState& sheet, TTeamRecord& team, uint8_t side);
// One cursor move (a menu key role) for T tactics; after Up and Down the
// bench is left when no substitutions are left and suspended bench players
// are stepped over.
int32_t MoveSheetCursor(int32_t cursor, uint8_t role, int32_t tactics, const TTeamRecord& team,
                        uint8_t substitutionsLeft);
// What one key asks of the sheet besides what it changed.
enum class SheetAnswer : uint8_t { Stay, Preview, Leave };
// One accepted menu key on the sheet of a team. It changes only the order of
// the team's players, its play style and tactics name, the cursor, the
// source and the substitutions left. A view (Team Stats) reads Return and
// Esc only, and both leave.
SheetAnswer TeamSheetKey(TMenuState& sheet, TTeamRecord& team, uint8_t& substitutionsLeft,
                         uint8_t role, bool viewOnly);
void DrawTeamSheet();

// Per build: the preview's formation lines, screen points, in one colour.
// Nothing else may draw on the back buffer meanwhile.
struct TSheetLine {
  int32_t x0, y0, x1, y1;
};
void DrawSheetLines(const TSheetLine* lines, int32_t count, uint8_t colour);
