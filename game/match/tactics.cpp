// Tactics files and the tactics editor's model.
#include "game/match/tactics.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"

// Turns tactics names into file paths, moves the position and clone tables between memory and
// disk, and applies the editor's mirror rule. The game side resolves a name with TeamTacticsFile
// and passes the path to ReadTacticsTable, which takes only the positions. The editor side works
// on one TTacticsEditor, whose TacFileName must be set before LoadTactics or SaveTactics has an
// effect. LoadTactics repairs the partners that StoreTacticsPoint later uses as indices.
const char* const SectorNames[TacticsSectors] = {
    "Sector 0", "Sector 1",  "Sector 2",    "Sector 3",       "Sector 4",  "Sector 5",
    "Sector 6", "Sector 7",  "Sector 8",    "Sector 9",       "Sector 10", "Sector 11",
    "Left Corner", "Kick Off", "Right Corner", "Left Goal Kick", "Free Kick", "Right Goal Kick"};

// Indexed by list item, not by PlayMode value: item 0 reads "Defending" while DefendingMode is 1.
const char* const ModeNames[PlayModes] = {"Defending", "Attacking"};

namespace {

// Samples taken by the trailer's sum, and its stride.
constexpr int32_t ChecksumSamples = 1024;
// 13 shares no factor with the 3168 bytes of the table, so the 1024 samples fall on different
// bytes.
constexpr int32_t ChecksumStride = 13;

bool ValidPlayer(int32_t player) { return player >= 0 && player < TacticsPlayers; }

// Reads up to count bytes of a file from its start; the number read, 0 when
// it cannot be read.
int32_t ReadStart(const std::string& name, void* buffer, int32_t count) {
  platform::FileHandle file = platform::OpenFile(name, platform::FileMode::Read);
  if (!file) return 0;
  return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), file.get()));
}

}  // namespace

int32_t TacticsChecksum(const void* data, int32_t size, int32_t stride) {
  if (size <= 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t sum = 0;
  int64_t at = 0;
  for (int32_t i = 0; i < ChecksumSamples; ++i) {
    sum += bytes[at];
    // With size 3168 and stride 13, offset 3159 is followed by 3172, which wraps to 4. Adding size
    // before the second remainder keeps a negative stride in range too.
    at = ((at + stride) % size + size) % size;
  }
  return static_cast<int32_t>(sum);
}

std::string TeamTacticsFile(const std::string& tacticsName) {
  const bool computer = !tacticsName.empty() && tacticsName[0] == '*';
  const std::string name = computer ? tacticsName.substr(1) : tacticsName;
  // Only a plain file name: nothing that leads into another folder.
  const bool plain = name.find_first_of("\\/") == std::string::npos;
  // "cpu" is a prefix of the file name, so "*433" gives "sys\cpu433.tac" and "433" gives
  // "tactics\433.tac".
  const std::string file = (computer ? "sys\\cpu" : "tactics\\") + name + ".tac";
  if (plain && platform::FileExists(file)) return file;
  return "tactics\\default.tac";
}

int32_t ReadTacticsTable(const std::string& file, TTacticsTable& table) {
  return ReadStart(file, &table, TacticsTableSize);
}

void SaveTactics(const TTacticsEditor& editor) {
  const auto path = platform::ResolvePath(editor.TacFileName);
  if (!path) return;
  // Written over in place: a longer old file keeps its tail.
  std::FILE* file = std::fopen(path->c_str(), "r+b");
  // Reached when the update mode fails, as it does for a file that does not exist yet; "wb"
  // creates it.
  if (file == nullptr) file = std::fopen(path->c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(&editor.Positions, 1, TacticsTableSize, file);
  std::fwrite(&editor.CloneTable, 1, CloneTableSize, file);
  if (editor.TacFileName.find("sw") != std::string::npos) {
    // The sum covers the positions alone, so a change of partners leaves the trailer as it was.
    // LoadTactics stops before these four bytes.
    const int32_t sum = TacticsChecksum(&editor.Positions, TacticsTableSize, ChecksumStride);
    uint8_t trailer[TacticsTrailerSize];
    std::memcpy(trailer, &sum, sizeof(trailer));
    std::fwrite(trailer, 1, sizeof(trailer), file);
  }
  std::fclose(file);
}

void LoadTactics(TTacticsEditor& editor) {
  uint8_t bytes[TacticsFileSize];
  const int32_t read = ReadStart(editor.TacFileName, bytes, TacticsFileSize);
  if (read <= 0) return;
  std::memcpy(&editor.Positions, bytes, static_cast<size_t>(read < TacticsTableSize ? read : TacticsTableSize));
  // A read of 3200 bytes replaces the first 32 bytes of the clone table, eight partners, and the
  // other three keep their values.
  if (read > TacticsTableSize)
    std::memcpy(&editor.CloneTable, bytes + TacticsTableSize,
                static_cast<size_t>(read - TacticsTableSize));
  // A partner outside the eleven would send the mirror rule outside the
  // table: such a player is paired with himself.
  for (int32_t i = 0; i < TacticsPlayers; ++i)
    if (!ValidPlayer(editor.CloneTable.partner[i])) editor.CloneTable.partner[i] = i;
}

void StoreTacticsPoint(TTacticsEditor& editor, int32_t x, int32_t y) {
  const int32_t mode = editor.PlayMode, player = editor.CurPlayer, sector = editor.CurSector;
  // PlayMode is unsigned, so only its upper bound needs a test.
  if (mode >= PlayModes || !ValidPlayer(player) || sector < 0 || sector >= TacticsSectors) return;
  auto& block = editor.Positions.points[mode];
  block[player][sector] = {x * TacticsScale, y * TacticsScale};
  const int32_t partner = editor.CloneTable.partner[player];
  if (!ValidPlayer(partner)) return;
  const TTacticsPoint mirrored = {(TacticsPictureWidth - x) * TacticsScale, y * TacticsScale};
  // Side columns are mirrored whatever CloningEnabled says. Point (100, 50) in sector 3 is stored
  // as (600, 300), and the partner gets (1128, 300) in sector 5.
  if (sector % 3 != 1) {
    block[partner][MirrorSector(sector)] = mirrored;
  } else if (editor.CloningEnabled) {
    // A player paired with himself is his own mirror image here, so the x just stored gives way to
    // the centre line, 864.
    if (partner == player)
      block[player][sector].x = TacticsWidth / 2;
    else
      block[partner][sector] = mirrored;
  }
}

std::string TwoDigits(int32_t number) {
  std::string text = std::to_string(number);
  if (number < 10) text.insert(text.begin(), '0');
  return text;
}

std::array<std::array<std::string, 2>, TacticsPlayers> CloneGridCells(const TCloneTable& clones) {
  std::array<std::array<std::string, 2>, TacticsPlayers> cells;
  for (int32_t i = 0; i < TacticsPlayers; ++i)
    cells[i] = {TwoDigits(i + 1),
                TwoDigits(static_cast<int32_t>(static_cast<uint32_t>(clones.partner[i]) + 1u))};
  return cells;
}
