// Fuzz target: a tactics file as shapeforge reads it (LoadTactics, then
// SaveTactics of what was read, read again) and as the match reads a side's
// table (ReadTacticsTable). The positions are the file's bytes, the clone
// partners always name one of the eleven, the written file is the model
// byte for byte, and the match's table holds the bytes read and no more.
//
// Inputs are capped a little past the largest file (table, clone table and
// trailer): neither reader reads further.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/match/tactics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > TacticsFileSize + TacticsTrailerSize + 4) size = TacticsFileSize + TacticsTrailerSize + 4;
  const std::string path = fuzz::WriteInput("fuzz.tac", data, size);

  TTacticsEditor editor;
  const TTacticsEditor fresh;
  editor.TacFileName = path;
  LoadTactics(editor);
  const size_t positions = size < TacticsTableSize ? size : TacticsTableSize;
  fuzz::Require(std::memcmp(&editor.Positions, data, positions) == 0);
  fuzz::Require(std::memcmp(reinterpret_cast<const uint8_t*>(&editor.Positions) + positions,
                            reinterpret_cast<const uint8_t*>(&fresh.Positions) + positions,
                            TacticsTableSize - positions) == 0);
  for (int32_t i = 0; i < TacticsPlayers; ++i)
    fuzz::Require(editor.CloneTable.partner[i] >= 0 && editor.CloneTable.partner[i] < TacticsPlayers);

  // Saved under a name without "sw", so no trailer: the model and nothing else.
  const std::string saved = fuzz::ScratchFolder() + "/saved.tac";
  std::remove(saved.c_str());
  editor.TacFileName = saved;
  SaveTactics(editor);
  const std::string back = fuzz::ReadBack(saved);
  fuzz::Require(back.size() == static_cast<size_t>(TacticsFileSize));
  fuzz::Require(std::memcmp(back.data(), &editor.Positions, TacticsTableSize) == 0);
  fuzz::Require(std::memcmp(back.data() + TacticsTableSize, &editor.CloneTable, CloneTableSize) == 0);
  TTacticsEditor again;
  again.TacFileName = saved;
  LoadTactics(again);
  fuzz::Require(std::memcmp(&again.Positions, &editor.Positions, sizeof editor.Positions) == 0);
  fuzz::Require(std::memcmp(&again.CloneTable, &editor.CloneTable, sizeof editor.CloneTable) == 0);

  TTacticsTable table;
  std::memset(&table, 0xA5, sizeof table);
  const int32_t got = ReadTacticsTable(path, table);
  fuzz::Require(got == static_cast<int32_t>(positions));
  fuzz::Require(std::memcmp(&table, data, positions) == 0);
  const auto* rest = reinterpret_cast<const uint8_t*>(&table);
  for (size_t i = positions; i < sizeof table; ++i) fuzz::Require(rest[i] == 0xA5);
  return 0;
}
