// Unit shell: start-up and shut-down, the frame steps and the message pump,
// and the services every screen shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// Each build's own (shell_dx.cpp, shell_fx.cpp).
extern const char* const VersionText;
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

// ---- Player input

// Who plays a side: a key set, a joystick or the computer.
using TControlType = uint8_t;
namespace control {
inline constexpr TControlType Keys1 = 0, Keys2 = 1, Joy1 = 2, Joy2 = 3, Computer = 4;
}

// The live key sets, each in the order Left, Right, Up, Down, Kick, Pass,
// copied from the options by ApplyControlSettings. A code outside 1..255 is
// never down.
namespace keyrole {
inline constexpr int Left = 0, Right = 1, Up = 2, Down = 3, Kick = 4, Pass = 5;
}
extern int16_t KeySets[2][6];

// The settings of the options into KeySets and both sides' controllers;
// again whenever the options or the control types change.
void ApplyControlSettings();
// Both sides' controllers for this frame, side 0 first, each by its type.
void ReadControllers();
void ReadKeyboard(uint8_t side, uint8_t set);
void ReadJoystick(uint8_t side, uint8_t joystick);

// ---- Match sound director

void LoadSoundList();
// An effect of the match, level 0..31: written into the replay ring's sound
// track, then played when effects are on.
void PlayEffect(int32_t sound, int32_t level);
// One sound-track item (sound x 32 + level) of a replay played again; items
// of sounds the match never records are skipped.
void PlayRecordedEffect(int32_t item);
void PlayCrowdBoo(int32_t intensity);
void PlayCrowdOoh(int32_t intensity);
void ResetCrowdSound();
void StopCrowdSound();
void UpdateCrowdLoops();
void SwapCrowdPan();
void PauseEffects();
void ResumeEffects();
// Per sound 0..13, the play position PauseEffects saved: negated for a
// looping sound, 0 for one that was not playing.
inline constexpr int32_t PausedSoundCount = 14;
extern int32_t PausedSounds[PausedSoundCount];

// ---- Stadium dressing, kit colours and score bar

struct TPerson;
struct TTeamRecord;
struct TPlayerRecord;
struct TObjectRecord;

// The colour role of each face of the player model in its stored order: the
// low four bits 1 shirt, 2 arms, 3 socks, 4 shorts, 5 black, 6 skin, 7 hair;
// 17, 33, 49 and 65 mark the shirt and sleeve faces the kit patterns treat
// specially.
extern const uint8_t FaceRoles[21];
extern int32_t ScoreBarWidth;
extern int32_t BallPlotIndex;
extern uint8_t LargeFont;

void BuildStadiumObjects();
void LoadPitchGraphics(int32_t pitchType);
void UpdateFlagObjects();
void PaintKitTextures();
void ColourPlayerObject(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player);
void ColourKeeperObject(TPerson* person, const TTeamRecord& team, const TPlayerRecord& player);
void ColourOfficialObject(TPerson* person);
void LoadFont(bool large);
uint8_t PitchTexelAt(const TObjectRecord& object);
void StartBallPlot();
void BuildBallPlot();
void EndBallPlot();
void LayoutScoreBar();

// ---- Replay files, highlights and name entry

// The tactics files found (names without ".tac", in capitals), DEFAULT
// left out.
inline constexpr int32_t TacticNameLimit = 16;
inline constexpr size_t TacticNameSize = 64;
extern char TacticNames[TacticNameLimit][TacticNameSize];
extern int32_t TacticCount;
void ListTactics();
// Fills the replay image from the ring and writes it raw to name + ".rpx";
// false (after a message) when the file cannot be made.
bool WriteReplayImage(const std::string& name);
// Packs name + ".rpx" into "Replays\" + name + ".qvr" and deletes the raw
// image; true when the packed file was written.
bool PackReplay(const std::string& name);
// Asks a name and saves the replay under it; 0 when nothing was saved.
int32_t SaveReplayDialog();
// The booking panel: card 221 the sent-off card, any other the booked card.
inline constexpr uint8_t SentOffCard = 221, BookedCard = 251;
void ShowCardMessage(const std::string& text, uint8_t card);
// Plays every highlight; false when there were none.
bool PlayHighlights();
void DeleteHighlights();
// Asks a name and saves the replay under it; 0 when nothing was saved.
int32_t SaveReplayDialog();
// Packs name + ".rpx" into "Replays"; true when the packed file was written.
bool PackReplay(const std::string& name);
// The modal name entry, at most EntryLimit characters: on Return the text
// goes into buffer, on Esc buffer keeps what it held.
inline constexpr int32_t EntryLimit = 24;
extern std::string EntryTitle;
void EnterText(char* buffer, size_t size, const std::string& title);
void DrawInputBox();
// A framed box with a title bar.
void DrawBoxWithTitle(int32_t x, int32_t y, int32_t width, int32_t height,
                      const std::string& title);

// ---- Text helpers

// Texts live in fixed, zero-terminated character fields of the records. The
// helpers that write into a field take its size from the array and never
// write past it: a result too long for the field is cut, and the field always
// ends with its zero byte. The helpers that build a new text return it; such a
// text holds at most ResultTextLimit characters.
inline constexpr size_t ResultTextLimit = 255;

// The text of a fixed field: up to its first zero byte, or the whole field
// when it holds none.
std::string_view FieldText(const char* field, size_t size);
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

// True when the two texts are equal byte for byte (case matters).
bool TextEquals(std::string_view a, std::string_view b);

// buffer := text; buffer := its text followed by text; buffer := a + b;
// buffer := label + ">" + value (">" is the drawing routines' tab stop).
void SetText(char* buffer, size_t size, std::string_view text);
void AppendText(char* buffer, size_t size, std::string_view text);
void ConcatInto(char* buffer, size_t size, std::string_view a, std::string_view b);
void JoinTab(char* buffer, size_t size, std::string_view label, std::string_view value);
template <size_t N>
void SetText(char (&buffer)[N], std::string_view text) {
  SetText(buffer, N, text);
}
// The same as SetText, for a source that is itself a character field.
template <size_t N>
void CopyText(char (&buffer)[N], std::string_view text) {
  SetText(buffer, N, text);
}
template <size_t N>
void AppendText(char (&buffer)[N], std::string_view text) {
  AppendText(buffer, N, text);
}
template <size_t N>
void ConcatInto(char (&buffer)[N], std::string_view a, std::string_view b) {
  ConcatInto(buffer, N, a, b);
}
template <size_t N>
void JoinTab(char (&buffer)[N], std::string_view label, std::string_view value) {
  JoinTab(buffer, N, label, value);
}

// a followed by b.
std::string Concat(std::string_view a, std::string_view b);
// The template with its first "#" replaced by text; a template without "#"
// gives text followed by the whole template.
std::string FillHash(std::string_view pattern, std::string_view text);
// count characters of text from the 1-based position from (fewer at the end;
// a from below 1 counts as 1; empty when from lies past the end).
std::string SubText(std::string_view text, int32_t from, int32_t count);
// The decimal text of n, with a minus sign when negative.
std::string IntText(int32_t n);
// a multiplied by itself n times, in 32-bit arithmetic that wraps; 1 when
// n <= 0.
int32_t IntPower(int32_t a, int32_t n);
// The number of doublings of 2 that stay at or below a: 0 below 2, 1 for 2
// and 3, 2 for 4 to 7, and so on.
int32_t Log2(int32_t a);
