// The options file "sys\soccer.opt": nine 52-byte menu states and the camera
// view, 472 bytes, little-endian, written field by field. Nothing read from
// it is trusted: after every read each value is brought back into the range
// of the table it picks from, and the file is only ever replaced whole.
#include <algorithm>
#include <iterator>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

namespace {

constexpr const char* OptionsFileName = "sys\\soccer.opt";
constexpr int32_t BlockSize = 52;
constexpr int32_t BlockCount = 9;

// The built-in key sets, Up, Down, Left, Right, Kick, Pass: the cursor keys
// with Control to kick and Shift to pass, and W S A D with F and G.
constexpr int16_t BuiltInKeys[2][6] = {
    {platform::vk::Up, platform::vk::Down, platform::vk::Left, platform::vk::Right,
     platform::vk::Control, platform::vk::Shift},
    {'W', 'S', 'A', 'D', 'F', 'G'}};

// The value of each options row when the file brings none; -1 where the row
// keeps what it had.
constexpr int16_t OptionDefaults[OptionCount] = {1,  16, -1, -1, 1,  2,  3, 1, 1,
                                                 -1, -1, -1, -1, 4,  2,  -1, 1, 1};

// Per options row: the lowest and highest value and the value taken for
// one outside them.
struct TOptionRange {
  int16_t low, high, fallback;
};
constexpr TOptionRange OptionRanges[OptionCount] = {
    {1, 5, 1}, {0, 16, 16}, {0, 2, 1}, {0, 2, 1}, {1, 4, 1},    {1, 4, 2},
    {1, 6, 3}, {1, 4, 1},   {1, 2, 1}, {0, 2, 1}, {0, 2, 1},    {0, 2, 1},
    {0, 2, 1}, {1, 4, 4},   {1, 2, 2}, {0, 100, 0}, {0, 100, 1}, {0, 100, 1}};

TMenuState* const FileBlocks[BlockCount] = {&MainMenuState, &ControlsState,  &TeamChoiceState,
                                            &OptionsState,  &KeySet1State,   &KeySet2State,
                                            &JoystickState, &TrainingState,  &DribblingState};

void PutInt32(uint8_t* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt32(const uint8_t* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

void PutInt16(uint8_t* at, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  at[0] = static_cast<uint8_t>(bits & 0xFF);
  at[1] = static_cast<uint8_t>(bits >> 8);
}

int16_t GetInt16(const uint8_t* at) {
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

void PutBlock(uint8_t* at, const TMenuState& state) {
  PutInt32(at, state.count);
  PutInt32(at + 4, state.cursor);
  for (int i = 0; i < 22; ++i) PutInt16(at + 8 + 2 * i, state.values[i]);
}

void GetBlock(const uint8_t* at, TMenuState& state) {
  state.count = GetInt32(at);
  state.cursor = GetInt32(at + 4);
  for (int i = 0; i < 22; ++i) state.values[i] = GetInt16(at + 8 + 2 * i);
}

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

void KeepInRange(int16_t& value, int16_t low, int16_t high, int16_t fallback) {
  if (!Within(value, low, high)) value = fallback;
}

void KeepKeysInRange(TMenuState& keys, const int16_t (&builtIn)[6]) {
  for (int role = 0; role < 6; ++role) KeepInRange(keys.values[role], 0, 255, builtIn[role]);
}

void SetOptionDefaults() {
  for (int32_t row = 0; row < OptionCount; ++row)
    if (OptionDefaults[row] >= 0) GameOptions[row] = OptionDefaults[row];
  ControlsState.values[0] = control::Keys1;
  ControlsState.values[1] = control::Computer;
}

}  // namespace

// The camera preset last in use, kept between matches in the file.
int32_t CameraView = 0;
TMenuState MainMenuState = {11, 0, {}};
TMenuState ControlsState = {2, 0, {control::Keys1, control::Computer}};
TMenuState TeamChoiceState = {2, 0, {0, 1}};
TMenuState OptionsState = {OptionCount, 0, {}};
TMenuState TrainingState = {11, 0, {}};
int16_t GameOptions[OptionCount] = {1, 16, 0, 0, 1, 2, 3, 1, 1, 0, 0, 1, 2, 4, 2, 0, 1, 1};
// The key sets, joysticks and dribbling a game without an options file
// plays with: both joysticks "1:Kick 2:Pass" unturned, the dribble assist on.
TMenuState KeySet1State = {6, 0, {BuiltInKeys[0][0], BuiltInKeys[0][1], BuiltInKeys[0][2],
                                  BuiltInKeys[0][3], BuiltInKeys[0][4], BuiltInKeys[0][5]}};
TMenuState KeySet2State = {6, 0, {BuiltInKeys[1][0], BuiltInKeys[1][1], BuiltInKeys[1][2],
                                  BuiltInKeys[1][3], BuiltInKeys[1][4], BuiltInKeys[1][5]}};
TMenuState JoystickState = {5, 0, {1, 1, 1, 1}};
TMenuState DribblingState = {4, 0, {1, 1, 1, 1}};
const TMenuState* KeptPlayerOptions = nullptr;

void WriteOptionsBytes(uint8_t (&bytes)[OptionsFileSize]) {
  std::copy(std::begin(GameOptions), std::end(GameOptions), OptionsState.values);
  // A saved game's options never reach the player's file.
  for (int32_t block = 0; block < BlockCount; ++block) {
    const bool kept = FileBlocks[block] == &OptionsState && KeptPlayerOptions != nullptr;
    PutBlock(bytes + block * BlockSize, kept ? *KeptPlayerOptions : *FileBlocks[block]);
  }
  PutInt32(bytes + BlockCount * BlockSize, CameraView);
}

void ReadOptionsBytes(const uint8_t* bytes, int32_t count) {
  for (int32_t block = 0; block < BlockCount && (block + 1) * BlockSize <= count; ++block)
    GetBlock(bytes + block * BlockSize, *FileBlocks[block]);
  if (count >= 4 * BlockSize)
    std::copy(OptionsState.values, OptionsState.values + OptionCount, GameOptions);
  if (count >= OptionsFileSize) CameraView = GetInt32(bytes + BlockCount * BlockSize);
}

void KeepOptionsInRange() {
  for (int32_t row = 0; row < OptionCount; ++row) {
    const TOptionRange& range = OptionRanges[row];
    KeepInRange(GameOptions[row], range.low, range.high, range.fallback);
  }
  int16_t* types = ControlsState.values;
  if (!Within(types[0], 0, 4) || !Within(types[1], 0, 4) || types[0] == types[1]) {
    types[0] = control::Keys1;
    types[1] = control::Computer;
  }
  KeepInRange(TrainingState.values[0], 0, 3, 0);
  for (int exercise = 1; exercise <= 10; ++exercise)
    if (TrainingState.values[exercise] < 0) TrainingState.values[exercise] = 0;
  KeepKeysInRange(KeySet1State, BuiltInKeys[0]);
  KeepKeysInRange(KeySet2State, BuiltInKeys[1]);
  for (int stick = 0; stick < 2; ++stick) {
    KeepInRange(JoystickState.values[2 * stick], 1, 2, 1);
    KeepInRange(JoystickState.values[2 * stick + 1], 1, 4, 1);
  }
  for (int type = 0; type < 4; ++type) KeepInRange(DribblingState.values[type], 0, 2, 1);
  if (!Within(CameraView, 0, 9)) CameraView = 0;
}

void LoadOptions() {
  SetOptionDefaults();
  uint8_t bytes[OptionsFileSize] = {};
  const int32_t count = ReadFileBytes(OptionsFileName, bytes, OptionsFileSize);
  if (count > 0) ReadOptionsBytes(bytes, count);
  KeepOptionsInRange();
}

bool SaveOptions() {
  uint8_t bytes[OptionsFileSize];
  WriteOptionsBytes(bytes);
  platform::FileHandle file = platform::OpenFile(OptionsFileName, platform::FileMode::Write);
  bool written = file != nullptr &&
                 std::fwrite(bytes, 1, OptionsFileSize, file.get()) == OptionsFileSize;
  if (file != nullptr) written = platform::CloseFile(file) && written;
  if (!written) DebugLog("The options file could not be written");
  return written;
}

void ApplyOptions() {
  if (SoundEnabled) {
    EffectsVolume = GameOptions[option::EffectsVolume];
    CrowdVolume = GameOptions[option::CrowdVolume];
    MusicVolume = GameOptions[option::MusicVolume];
  }
  if (MusicFadeLevel > 0) --MusicFadeLevel;
  ScannerOff = GameOptions[option::Scanner] == 2 ? 1 : 0;
  HalfRateDrawing = GameOptions[option::TargetFps] == 1 ? 1 : 0;
  PitchMode = static_cast<uint8_t>(GameOptions[option::PitchMode] & 0xFF);
  const bool large = GameOptions[option::TextStyle] == 2;
  if (large != (LargeFont != 0)) {
    LoadFont(large);
    LayoutScoreBar();
  }
  RebuildPlayerCursors();
}

void ApplyOptionsAndSkill() {
  ApplyOptions();
  KeeperReaction = GameOptions[option::KeeperSkill] * 3 + 3;
}
