// Saved competitions ("Competitions\<name>.qvc") and saved games ("Saved
// Games\<name>.qvg"): the competition records written one block after the
// other, field by field, little-endian, with no header.
//
// A file is never trusted: it is read whole into scratch records, every
// count and index in them is checked against what the set-ups can make and
// the game can play, and only then are all of them taken at once. A file
// that is short or fails one check changes nothing. A file is written under
// a temporary name beside it and replaces the old one only when it is whole.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

namespace {

constexpr const char* CompetitionFolder = "Competitions\\";
constexpr const char* SavedGameFolder = "Saved Games\\";

// The team counts the set-up screens offer: a league or a season, and a cup.
constexpr uint8_t LeagueSizes[] = {4, 8, 10, 12, 14, 16, 18, 20, 22};
constexpr uint8_t HighestCupSize = 64;

// ---- The byte image, one field at a time

// Walks the fields of the records in file order; the same walk writes and
// reads, so the two can never disagree about a layout.
class ImageWriter {
 public:
  explicit ImageWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void Byte(const uint8_t& value) { bytes_.push_back(value); }
  void Word(const uint16_t& value) {
    bytes_.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
  }
  void Short(const int16_t& value) { Word(static_cast<uint16_t>(value)); }
  void Long(const int32_t& value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }

 private:
  std::vector<uint8_t>& bytes_;
};

// Reads from a buffer that the caller has made at least the file's size.
class ImageReader {
 public:
  explicit ImageReader(const uint8_t* bytes) : at_(bytes) {}
  void Byte(uint8_t& value) { value = *at_++; }
  void Word(uint16_t& value) {
    value = static_cast<uint16_t>(at_[0] | (at_[1] << 8));
    at_ += 2;
  }
  void Short(int16_t& value) {
    uint16_t bits;
    Word(bits);
    value = static_cast<int16_t>(bits);
  }
  void Long(int32_t& value) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at_[i]) << (8 * i);
    at_ += 4;
    value = static_cast<int32_t>(bits);
  }

 private:
  const uint8_t* at_;
};

template <typename Io, typename Fixture>
void Walk(Io& io, Fixture& f) {
  io.Byte(f.decider);
  io.Byte(f.home);
  io.Byte(f.away);
  io.Byte(f.homeGoals);
  io.Byte(f.awayGoals);
}

template <typename Io, typename Entrant>
void WalkEntrant(Io& io, Entrant& e) {
  io.Byte(e.team);
  io.Byte(e.player);
  io.Byte(e.control);
}

template <typename Io, typename Row>
void WalkRow(Io& io, Row& row) {
  WalkEntrant(io, row.entrant);
  io.Byte(row.alignment);
  io.Short(row.position);
  io.Short(row.played);
  io.Short(row.won);
  io.Short(row.drawn);
  io.Short(row.lost);
  io.Short(row.goalsFor);
  io.Short(row.goalsAgainst);
  io.Word(row.points);
}

template <typename Io, typename League>
void WalkLeague(Io& io, League& l) {
  io.Byte(l.pointsForWin);
  io.Byte(l.teams);
  io.Byte(l.week);
  io.Byte(l.weeks);
  for (auto& row : l.order) io.Byte(row);
  for (auto& row : l.rows) WalkRow(io, row);
  io.Byte(l.nextFixture);
  for (auto& fixture : l.fixtures) Walk(io, fixture);
  io.Byte(l.unused);
}

template <typename Io, typename Cup>
void WalkCup(Io& io, Cup& c) {
  io.Byte(c.awayGoals);
  io.Byte(c.twoLegs);
  io.Byte(c.twoLegFinal);
  io.Byte(c.teamsLeft);
  io.Byte(c.legState);
  io.Byte(c.round);
  for (auto& entry : c.entries) WalkEntrant(io, entry);
  for (auto& winner : c.winners) io.Byte(winner);
  io.Byte(c.nextTie);
  for (auto& tie : c.ties) Walk(io, tie);
}

template <typename Io, typename Season>
void WalkSeason(Io& io, Season& s) {
  io.Byte(s.teams);
  io.Byte(s.stage);
  io.Byte(s.stages);
  for (auto& kind : s.kinds) io.Byte(kind);
}

template <typename Io, typename State>
void WalkState(Io& io, State& state) {
  io.Long(state.count);
  io.Long(state.cursor);
  for (auto& value : state.values) io.Short(value);
}

template <typename Io, typename Records>
void WalkRecords(Io& io, Records& r, CompetitionFile file) {
  io.Byte(r.kind);
  WalkLeague(io, r.league);
  WalkCup(io, r.cup);
  WalkSeason(io, r.season);
  if (file == CompetitionFile::Prepared) {
    for (auto& entrant : r.entrants) io.Byte(entrant);
  } else {
    WalkState(io, r.options);
    WalkState(io, r.screen);
  }
}

// ---- The checks

bool PowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

bool HasLeague(uint8_t kind) { return (kind & (LeagueKind | SeasonKind)) != 0; }
bool HasCup(uint8_t kind) { return (kind & (CupKind | SeasonKind)) != 0; }
bool IsSeason(uint8_t kind) { return (kind & SeasonKind) != 0; }

bool KindAllowed(uint8_t kind, CompetitionFile file) {
  // A saved game may be in a season's league week (5) or cup round (6).
  if (file == CompetitionFile::Prepared) return kind == 1 || kind == 2 || kind == 7;
  return kind == 1 || kind == 2 || kind == 5 || kind == 6 || kind == 7;
}

bool LeagueSizeOffered(int32_t teams) {
  return std::find(std::begin(LeagueSizes), std::end(LeagueSizes), teams) != std::end(LeagueSizes);
}

// The stage a loaded season enters first: a saved game holds the stage
// after the one it was saved in.
int32_t EnteredStage(const TSeasonSchedule& s, CompetitionFile file) {
  return file == CompetitionFile::Prepared ? s.stage : s.stage - 1;
}

// True when the league plays a week next: a plain league always, a season
// when the stage it enters is a league week.
bool InLeagueStage(const TCompetitionRecords& r, CompetitionFile file) {
  if (!IsSeason(r.kind)) return true;
  const int32_t stage = EnteredStage(r.season, file);
  return stage >= 0 && stage < SeasonStageSlots && r.season.kinds[stage] == LeagueStage;
}

// Entrants of the rows or entries in play: different teams of the teamset,
// a player flag and a chosen control type.
template <typename Get>
bool EntrantsSound(int32_t count, int32_t teamCount, Get entrant) {
  bool seen[256] = {};
  for (int32_t i = 0; i < count; ++i) {
    const TEntrant& e = entrant(i);
    if (e.team >= teamCount || seen[e.team] || e.player > 1 || e.control > control::Computer)
      return false;
    seen[e.team] = true;
  }
  return true;
}

const char* LeagueFault(const TCompetitionRecords& r, CompetitionFile file, int32_t teamCount) {
  const TCompetitionState& l = r.league;
  const int32_t n = l.teams;
  if (!LeagueSizeOffered(n)) return "league size";
  if (l.weeks != n - 1 && l.weeks != 2 * (n - 1)) return "number of weeks";
  if (l.pointsForWin != 2 && l.pointsForWin != 3) return "points for a win";
  bool ranked[LeagueRankSlots] = {};
  for (int32_t rank = 0; rank < n; ++rank) {
    const uint8_t row = l.order[rank];
    if (row >= n || ranked[row]) return "standings order";
    ranked[row] = true;
  }
  for (int32_t w = 0; w < l.weeks; ++w) {
    for (int32_t k = 0; k < n / 2; ++k) {
      const TFixture& f = l.fixtures[FixturesPerWeek * w + k];
      if (f.home >= n || f.away >= n || f.home == f.away) return "fixture list";
    }
  }
  const int32_t lastWeek = InLeagueStage(r, file) ? l.weeks - 1 : l.weeks;
  if (l.week > lastWeek) return "current week";
  if (l.nextFixture > n / 2) return "next fixture";
  if (FixturesPerWeek * l.week + l.nextFixture >= FixtureSlots) return "current week";
  if (file == CompetitionFile::InProgress &&
      !EntrantsSound(n, teamCount, [&](int32_t i) -> const TEntrant& { return l.rows[i].entrant; }))
    return "league rows";
  return nullptr;
}

const char* CupFault(const TCompetitionRecords& r, CompetitionFile file, int32_t teamCount) {
  const TCupState& c = r.cup;
  const int32_t left = c.teamsLeft;
  if (left < 2 || left > HighestCupSize || left % 2 != 0) return "teams left";
  if (c.round != 1 && !PowerOfTwo(left)) return "teams left";
  if (c.legState > 2) return "leg state";
  if (c.awayGoals > 1 || c.twoLegs > 1 || c.twoLegFinal > 1) return "cup options";
  if (c.nextTie > left / 2) return "next tie";
  for (int32_t k = 0; k < left / 2; ++k) {
    const TFixture& tie = c.ties[k];
    const bool inOrder = tie.home == 2 * k && tie.away == 2 * k + 1;
    const bool exchanged = tie.home == 2 * k + 1 && tie.away == 2 * k;
    if (!inOrder && !exchanged) return "tie pairing";
  }
  for (int32_t slot = 0; slot < c.nextTie; ++slot)
    if (c.winners[slot] >= left) return "winners list";
  if (c.round == 1 && !PowerOfTwo(left)) {
    // The byes' slots at the far end of the list.
    const int32_t p = 1 << Log2(left);
    const int32_t h = (2 * p - left) / 2;
    for (int32_t i = 0; i < h; ++i)
      if (c.winners[p - 1 - i] >= left) return "winners list";
  }
  if (file == CompetitionFile::InProgress &&
      !EntrantsSound(left, teamCount, [&](int32_t i) -> const TEntrant& { return c.entries[i]; }))
    return "cup entries";
  return nullptr;
}

const char* SeasonFault(const TCompetitionRecords& r, CompetitionFile file) {
  const TSeasonSchedule& s = r.season;
  const int32_t teams = r.league.teams;
  if (!LeagueSizeOffered(teams) || s.teams != teams) return "season teams";
  if (r.cup.round == 1 && r.cup.teamsLeft != teams) return "season teams";
  if (r.league.weeks != teams - 1 && r.league.weeks != 2 * (teams - 1)) return "number of weeks";
  TSeasonSchedule planned{};
  PlanSeason(static_cast<uint8_t>(teams), static_cast<uint8_t>(r.league.weeks / (teams - 1)),
             planned);
  if (s.stages != planned.stages || !std::equal(std::begin(s.kinds), std::end(s.kinds),
                                                std::begin(planned.kinds)))
    return "season schedule";
  const bool stageSound = file == CompetitionFile::Prepared ? s.stage == 0
                                                            : s.stage >= 1 && s.stage <= s.stages;
  if (!stageSound) return "season stage";
  // The league week moves on with the stages: it is the number of league
  // weeks the season has passed. One ahead of them would reach a week past
  // the last in a later league stage.
  const int32_t entered = EnteredStage(s, file);
  const auto weeksPassed = std::count(s.kinds, s.kinds + entered, LeagueStage);
  if (r.league.week != weeksPassed) return "current week";
  return nullptr;
}

const char* EntrantListFault(const TCompetitionRecords& r, int32_t teamCount) {
  const int32_t size = HasLeague(r.kind) ? r.league.teams : r.cup.teamsLeft;
  int32_t taking = 0;
  for (int32_t team = 0; team < EntrantSlots; ++team) {
    const uint8_t entrant = r.entrants[team];
    if (entrant > 2 || (entrant != 0 && team >= teamCount)) return "entrants";
    if (entrant != 0) ++taking;
  }
  if (taking != size) return "entrants";
  return nullptr;
}

// ---- Files

bool WriteRecordsFile(const std::string& path, CompetitionFile file) {
  std::vector<uint8_t> bytes;
  CompetitionFileBytes(CurrentCompetitionRecords(), file, bytes);
  platform::FileHandle handle = platform::OpenFile(path, platform::FileMode::Write);
  if (!handle) {
    DebugLog("Could not create " + path);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), handle.get()) == bytes.size();
  if (!written) {
    // Not whole: the temporary file goes and the old one stays.
    const platform::FileCloser closer = handle.get_deleter();
    std::fclose(handle.release());
    if (!closer.temporary.empty()) std::remove(closer.temporary.c_str());
    DebugLog("Could not write " + path);
    return false;
  }
  // Closing flushes the file and gives it its name only when it is whole.
  if (!platform::CloseFile(handle)) {
    DebugLog("Could not write " + path);
    return false;
  }
  return true;
}

// The records of a file, when it is whole and sound.
bool ReadRecordsFile(const std::string& path, CompetitionFile file, TCompetitionRecords& r) {
  const int32_t size = CompetitionFileSize(file);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  const int32_t got = ReadFileBytes(path, bytes.data(), size);
  if (!CompetitionRecordsFromBytes(bytes.data(), got < 0 ? 0 : static_cast<size_t>(got), file, r)) {
    DebugLog("Refused " + path + ": not found or too short");
    return false;
  }
  if (const char* fault = CompetitionRecordsFault(r, file, TeamCount)) {
    DebugLog("Refused " + path + ": its " + fault + " cannot be played");
    return false;
  }
  return true;
}

void TakeRecords(const TCompetitionRecords& r) {
  CompetitionKind = r.kind;
  CompetitionState = r.league;
  CupState = r.cup;
  SeasonSchedule = r.season;
}

}  // namespace

int32_t CompetitionFileSize(CompetitionFile file) {
  return file == CompetitionFile::Prepared ? SavedCompetitionSize : SavedGameSize;
}

void CompetitionFileBytes(const TCompetitionRecords& records, CompetitionFile file,
                          std::vector<uint8_t>& bytes) {
  bytes.clear();
  bytes.reserve(static_cast<size_t>(CompetitionFileSize(file)));
  ImageWriter writer(bytes);
  WalkRecords(writer, records, file);
}

bool CompetitionRecordsFromBytes(const uint8_t* bytes, size_t count, CompetitionFile file,
                                 TCompetitionRecords& records) {
  if (bytes == nullptr || count < static_cast<size_t>(CompetitionFileSize(file))) return false;
  ImageReader reader(bytes);
  WalkRecords(reader, records, file);
  return true;
}

const char* CompetitionRecordsFault(const TCompetitionRecords& r, CompetitionFile file,
                                    int32_t teamCount) {
  if (!KindAllowed(r.kind, file)) return "kind";
  if (IsSeason(r.kind)) {
    if (const char* fault = SeasonFault(r, file)) return fault;
  }
  if (HasLeague(r.kind)) {
    if (const char* fault = LeagueFault(r, file, teamCount)) return fault;
  }
  if (HasCup(r.kind)) {
    if (const char* fault = CupFault(r, file, teamCount)) return fault;
  }
  if (file == CompetitionFile::Prepared) return EntrantListFault(r, teamCount);
  return nullptr;
}

TCompetitionRecords CurrentCompetitionRecords() {
  TCompetitionRecords r{};
  r.kind = CompetitionKind;
  r.league = CompetitionState;
  r.cup = CupState;
  r.season = SeasonSchedule;
  std::copy(std::begin(CompetitionEntrants), std::end(CompetitionEntrants), r.entrants);
  // The options in force are the values, the rest of the block as it stands.
  r.options = OptionsState;
  std::copy(std::begin(GameOptions), std::end(GameOptions), r.options.values);
  r.screen = CompetitionScreenState;
  return r;
}

bool PlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

std::string CompetitionFileName(const std::string& name) {
  return CompetitionFolder + name + ".qvc";
}

std::string SavedGameFileName(const std::string& name) { return SavedGameFolder + name + ".qvg"; }

bool WriteCompetitionFile(const std::string& name) {
  if (!PlainFileName(name)) return false;
  return WriteRecordsFile(CompetitionFileName(name), CompetitionFile::Prepared);
}

bool WriteSavedGame(const std::string& name) {
  if (!PlainFileName(name)) return false;
  return WriteRecordsFile(SavedGameFileName(name), CompetitionFile::InProgress);
}

bool ReadCompetitionFile(const std::string& name) {
  if (!PlainFileName(name)) return false;
  TCompetitionRecords r;
  if (!ReadRecordsFile(CompetitionFileName(name), CompetitionFile::Prepared, r)) return false;
  TakeRecords(r);
  std::copy(std::begin(r.entrants), std::end(r.entrants), CompetitionEntrants);
  return true;
}

bool ReadSavedGame(const std::string& name) {
  if (!PlainFileName(name)) return false;
  TCompetitionRecords r;
  if (!ReadRecordsFile(SavedGameFileName(name), CompetitionFile::InProgress, r)) return false;
  TakeRecords(r);
  // The loop enters the stage it was saved in again (a plain league's or
  // cup's unused stage byte wraps, which nothing reads).
  SeasonSchedule.stage = static_cast<uint8_t>(SeasonSchedule.stage - 1);
  // The saved game's options come into force, each inside its range.
  OptionsState = r.options;
  std::copy(r.options.values, r.options.values + OptionCount, GameOptions);
  KeepOptionsInRange();
  std::copy(std::begin(GameOptions), std::end(GameOptions), OptionsState.values);
  CompetitionScreenState = r.screen;
  return true;
}
