// Fuzz target: the team sheet's keys on a team record as a teamset or a
// replay file brings it. The input: a tactic count, the substitutions left,
// flags (bit 0 a view, bit 1 a stray state instead of the sheet's entry), a
// cursor and a source, then the record, then one key per byte. After every
// key the players are the record's own, each whole; nothing else changes
// but the play style (to 0..4) and the tactics name (to a listed name or
// "433", with its zero byte); a substitution costs one and nothing else
// does; no one who may not play leaves the eleven; the cursor and the
// source stay on the sheet. Only the first 1,024 keys are pressed: the
// sheet has a few dozen places and a team file as a seed would otherwise
// press tens of thousands of keys, each checked, per input.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/manager/manager.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

namespace {

constexpr size_t HeaderSize = 11;
constexpr size_t KeyLimit = 1024;
// The player's index in the record as it came, in a byte no rule reads.
uint8_t Tag(const TPlayerRecord& p) { return p.Reserved36[6]; }

int32_t Int32At(const uint8_t* bytes) {
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                              static_cast<uint32_t>(bytes[2]) << 16 |
                              static_cast<uint32_t>(bytes[3]) << 24);
}

void ListTacticsFor(int32_t count) {
  std::memset(TacticNames, 0, sizeof TacticNames);
  for (int32_t i = 0; i < count; ++i) SetText(TacticNames[i], "T" + std::to_string(i));
  // Names no tactics field can hold whole, or that leave the folder.
  if (count > 2) SetText(TacticNames[1], "ABCDEFGHIJKLMNOPQRST");
  if (count > 3) SetText(TacticNames[2], "..\\sys\\cpu442");
  TacticCount = count;
}

bool InEleven(const TTeamRecord& team, uint8_t tag) {
  for (int32_t i = 0; i < 11; ++i)
    if (Tag(team.Players[i]) == tag) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t header[HeaderSize] = {};
  std::memcpy(header, data, size < HeaderSize ? size : HeaderSize);
  const size_t body = size > HeaderSize ? size - HeaderSize : 0;
  TTeamRecord team{};
  std::memcpy(&team, data + HeaderSize, body < sizeof team ? body : sizeof team);
  const uint8_t* keys = data + HeaderSize + sizeof team;
  const size_t keyCount = std::min(body > sizeof team ? body - sizeof team : 0, KeyLimit);

  const int32_t tactics = header[0] % 17;
  ListTacticsFor(tactics);
  uint8_t subs = header[1];
  const bool view = header[2] & 1;
  for (int32_t i = 0; i < 16; ++i) team.Players[i].Reserved36[6] = static_cast<uint8_t>(i);
  const TTeamRecord original = team;
  TMenuState sheet{};
  if (header[2] & 2) {
    sheet.cursor = Int32At(header + 3);
    SetSwapSource(sheet, Int32At(header + 7));
  } else {
    OpenTeamSheet(sheet, team, 0);
  }
  const TTeamRecord start = team;
  const std::string startName(FieldText(start.TacticsName));

  static constexpr uint8_t Roles[8] = {menukey::Up,     menukey::Down,   menukey::Left,
                                       menukey::Right,  menukey::Return, menukey::Escape,
                                       menukey::Delete, 0};
  for (size_t k = 0; k < keyCount; ++k) {
    const uint8_t role = Roles[keys[k] % 8];
    const TTeamRecord was = team;
    const uint8_t subsWas = subs;
    TeamSheetKey(sheet, team, subs, role, view);

    bool seen[16] = {};
    for (const TPlayerRecord& p : team.Players) {
      fuzz::Require(Tag(p) < 16 && !seen[Tag(p)]);
      seen[Tag(p)] = true;
      fuzz::Require(std::memcmp(&p, &original.Players[Tag(p)], sizeof p) == 0);
    }
    TTeamRecord masked = team;
    std::memcpy(masked.Players, start.Players, sizeof masked.Players);
    masked.PlayStyle = start.PlayStyle;
    std::memcpy(masked.TacticsName, start.TacticsName, sizeof masked.TacticsName);
    fuzz::Require(std::memcmp(&masked, &start, sizeof masked) == 0);
    fuzz::Require(team.PlayStyle == start.PlayStyle || team.PlayStyle <= 4);
    const std::string name(FieldText(team.TacticsName));
    if (name != startName) {
      fuzz::Require(std::memchr(team.TacticsName, 0, sizeof team.TacticsName) != nullptr);
      bool listed = name == "433";
      for (int32_t i = 0; i < tactics; ++i) listed |= name == FieldText(TacticNames[i]);
      fuzz::Require(listed);
    }
    int32_t cameOn = 0;
    for (int32_t i = 0; i < 11; ++i) cameOn += !InEleven(was, Tag(team.Players[i]));
    fuzz::Require(cameOn <= 1 && subs == subsWas - cameOn);
    for (int32_t i = 0; i < 11; ++i)
      if (MayNotPlay(was.Players[i])) fuzz::Require(InEleven(team, Tag(was.Players[i])));
    fuzz::Require(sheet.cursor >= 0 && sheet.cursor <= OkPosition(tactics));
    fuzz::Require(SwapSource(sheet) >= -1 && SwapSource(sheet) < 16);
    if (view) fuzz::Require(std::memcmp(&team, &start, sizeof team) == 0);
  }
  return 0;
}
