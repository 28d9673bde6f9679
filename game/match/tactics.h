// Tactics: where each of a side's eleven players stands for every zone of the
// ball and every set piece, once attacking and once defending. The one
// definition of the tactics file, shared by the game (which reads a team's
// tactic) and the tactics editor (which edits and writes them). Needs no
// window system.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// ---- The model

inline constexpr int32_t PlayModes = 2;
inline constexpr int32_t AttackingMode = 0;
inline constexpr int32_t DefendingMode = 1;
inline constexpr int32_t TacticsPlayers = 11;  // 0 is the goalkeeper
inline constexpr int32_t TacticsSectors = 18;
// Sectors 0..11 are zones of the ball: column s mod 3 across (0 on the left),
// row s div 3 along the pitch (0 at the side's own goal). Then the set pieces:
inline constexpr int32_t PitchZones = 12;
inline constexpr int32_t LeftCornerSector = 12;
inline constexpr int32_t KickOffSector = 13;
inline constexpr int32_t RightCornerSector = 14;
inline constexpr int32_t LeftGoalKickSector = 15;
inline constexpr int32_t FreeKickSector = 16;
inline constexpr int32_t RightGoalKickSector = 17;

// Positions are the editor's picture of the pitch (288 x 459 pixels, the
// side's own goal at the top) times 6: x 0..1728 across, y 0 at the own goal
// line growing toward the opponents' goal.
inline constexpr int32_t TacticsScale = 6;
inline constexpr int32_t TacticsPictureWidth = 288;
inline constexpr int32_t TacticsPictureHeight = 459;
inline constexpr int32_t TacticsWidth = TacticsPictureWidth * TacticsScale;  // 1728

struct TTacticsPoint {
  int32_t x, y;
};

struct TTacticsTable {
  TTacticsPoint points[PlayModes][TacticsPlayers][TacticsSectors];
};

// Per player, his opposite number: the player whose position mirrors his
// across the pitch (0-based; a player may be paired with himself).
struct TCloneTable {
  int32_t partner[TacticsPlayers];
};

static_assert(sizeof(TTacticsPoint) == 8);
static_assert(sizeof(TTacticsTable) == 3168);
static_assert(sizeof(TTacticsTable::points[0]) == 1584 && sizeof(TTacticsTable::points[0][0]) == 144);
static_assert(sizeof(TCloneTable) == 44);

extern const char* const SectorNames[TacticsSectors];
// For the user, in list order: item 0 the defending mode, item 1 attacking.
extern const char* const ModeNames[PlayModes];

// The sector on the other side of the pitch: left and right columns change
// places, the middle column and the two middle set pieces stay.
constexpr int32_t MirrorSector(int32_t sector) { return sector / 3 * 3 + 2 - sector % 3; }
constexpr TTacticsPoint MirrorPoint(TTacticsPoint point) {
  return {TacticsWidth - point.x, point.y};
}

// The editor's pairs: 1-1, 2-5, 3-4, 6-9, 7-8, 10-11 (counted from 1).
inline constexpr TCloneTable DefaultCloneTable = {{0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9}};

// ---- The file: the table, the clone table, and a trailer that only files
// whose path holds "sw" carry. Little-endian, no header.

inline constexpr int32_t TacticsTableSize = 3168;
inline constexpr int32_t CloneTableSize = 44;
inline constexpr int32_t TacticsFileSize = TacticsTableSize + CloneTableSize;  // 3212
inline constexpr int32_t TacticsTrailerSize = 4;

// A sum of bytes sampled from data at a fixed stride, wrapping at its end.
int32_t TacticsChecksum(const void* data, int32_t size, int32_t stride);

// The game's side: the file that holds a team's tactic. A name with "*" in
// front names a computer formation in "sys\cpu"; any other a file of the
// tactics folder. A name that does not name a plain file there, or whose file
// does not exist, gives "tactics\default.tac".
std::string TeamTacticsFile(const std::string& tacticsName);
// Reads the table of a tactics file (its first 3168 bytes); the bytes read,
// 0 when it cannot be read. What a short file does not reach keeps its value.
int32_t ReadTacticsTable(const std::string& file, TTacticsTable& table);

// ---- The editor's model

struct TTacticsEditor {
  TTacticsTable Positions{};
  TCloneTable CloneTable = DefaultCloneTable;
  uint8_t PlayMode = DefendingMode;  // the block shown and edited
  int32_t CurSector = KickOffSector;
  int32_t CurPlayer = 0;
  bool CloningEnabled = true;  // mirror editing in the middle column
  bool Dragging = false;
  std::string TacFileName;  // full path of the current file; empty when none
};

// Writes the table and the clone table to TacFileName (and the trailer when
// that path holds "sw"). An existing file is written over from its start and
// keeps any longer tail.
void SaveTactics(const TTacticsEditor& editor);
// Reads the table and the clone table from TacFileName; what a missing or
// short file does not reach keeps its value. The window redraws afterwards.
void LoadTactics(TTacticsEditor& editor);
// Stores the picture point (x, y) for the current player in the current
// sector and mode, and the mirrored point for his opposite number.
void StoreTacticsPoint(TTacticsEditor& editor, int32_t x, int32_t y);

// A number below 10 as "0" and its digit, any other as its digits.
std::string TwoDigits(int32_t number);
// The clone grid's texts: per player, his number and his partner's.
std::array<std::array<std::string, 2>, TacticsPlayers> CloneGridCells(const TCloneTable& clones);
