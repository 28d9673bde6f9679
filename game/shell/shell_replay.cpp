// Replay files on disk: the image written raw beside the program and packed
// into the replay folder, the name dialog around it, the goal highlights and
// the list of tactics files.
//
// A replay name is one file name: never empty, never holding a folder
// separator. Every name, typed, listed or built, is checked before it is
// joined to a folder, so nothing outside "Replays" and the program's folder
// is ever touched.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

char TacticNames[TacticNameLimit][TacticNameSize];
int32_t TacticCount = 0;

namespace {

constexpr const char* ReplayFolder = "Replays\\";
constexpr const char* HighlightPattern = "replays\\highlight*.qvr";
constexpr const char* HighlightPrefix = "highlight ";
constexpr int32_t HighlightListLimit = 32;
constexpr size_t TacticsFieldLimit = 19;  // a team's tactics name holds no more

bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

std::string RawImageName(const std::string& name) { return name + ".rpx"; }
std::string ReplayFileName(const std::string& name) { return ReplayFolder + name + ".qvr"; }

std::string Capitals(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A listed file's name up to its first ".".
std::string FirstField(const std::string& file) {
  std::string text = file, field;
  NextToken(text, '.', field);
  return field;
}

// Only "Highlight " and a number is a highlight; a replay the player named
// "Highlight reel" is his own.
bool IsHighlightFile(const std::string& file) {
  if (file.size() < 4) return false;
  const std::string stem = file.substr(0, file.size() - 4);
  const size_t prefix = std::strlen(HighlightPrefix);
  if (stem.size() <= prefix) return false;
  if (Capitals(stem.substr(0, prefix)) != Capitals(HighlightPrefix)) return false;
  return std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(prefix), stem.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> HighlightFiles() {
  std::vector<std::string> files = platform::ListFiles(HighlightPattern);
  std::erase_if(files, [](const std::string& f) { return !IsHighlightFile(f); });
  return files;
}

// The header of the image and the present restored: the ring is rewound to
// its oldest frame for the key frame, then every frame the scene stood after
// is applied again, so nobody moves.
void FillReplayHeader() {
  const int32_t remembered = ReplayIndex;
  const int32_t applied = ReplayFramesApplied();
  RewindReplay();
  ReplayImage.pitchType = PitchType;
  ReplayImage.teams[0] = MatchTeams[0];
  ReplayImage.teams[1] = MatchTeams[1];
  ReplayImage.frameCount = ReplayCount;
  ReplayImage.ringStart = ReplayStart;
  CaptureKeyFrame(ReplayImage.keyFrame);
  ReplayImage.goals[0] = Score[0];
  ReplayImage.goals[1] = Score[1];
  std::memset(ReplayImage.reserved0, 0, sizeof ReplayImage.reserved0);
  std::memset(ReplayImage.reserved1, 0, sizeof ReplayImage.reserved1);
  ReplayImage.reserved2 = 0;
  std::memset(ReplayImage.reserved3, 0, sizeof ReplayImage.reserved3);
  for (int32_t n = 0; n < applied; ++n) {
    ReplayIndex = (ReplayStart + n) % ReplayRingSlots;
    ApplyReplayFrame();
  }
  ReplayIndex = remembered;
}

}  // namespace

bool WriteReplayImage(const std::string& name) {
  if (!PlainName(name)) {
    TimedMessage("File Error");
    return false;
  }
  FillReplayHeader();
  platform::FileHandle file = platform::OpenFile(RawImageName(name), platform::FileMode::Write);
  if (!file) {
    TimedMessage("File Error");
    return false;
  }
  const bool written = std::fwrite(&ReplayImage, 1, sizeof ReplayImage, file.get()) ==
                       sizeof ReplayImage;
  // Closing flushes the file and gives it its name only when it is whole.
  if (!platform::CloseFile(file) || !written) {
    TimedMessage("File Error");
    return false;
  }
  return true;
}

bool PackReplay(const std::string& name) {
  if (!PlainName(name)) return false;
  const std::string raw = RawImageName(name);
  if (!platform::FileExists(raw)) return false;
  const bool packed = PackFile(raw, ReplayFileName(name));
  platform::DeleteFile(raw);
  return packed;
}

int32_t SaveReplayDialog() {
  // Emptied on every call, so that Esc saves nothing.
  char name[ConfirmTextSize] = {};
  EnterText(name, sizeof name, "Save Replay");
  const std::string text = name;
  if (text.empty()) return 0;
  if (!PlainName(text)) {
    TimedMessage("File Error");
    return 0;
  }
  if (platform::FileExists(ReplayFileName(text)) &&
      !ConfirmBox(FillHash("Overwrite # ?", text), nullptr))
    return 0;
  return SaveReplay(text) ? 1 : 0;
}

bool PlayHighlights() {
  ReplayNameCount = 0;
  for (const std::string& file : HighlightFiles()) {
    if (ReplayNameCount >= HighlightListLimit) break;
    SetText(ReplayNames[ReplayNameCount], Capitals(FirstField(file)));
    ++ReplayNameCount;
  }
  ClearKeys();
  if (ReplayNameCount == 0) {
    TimedMessage("No Highlights to view");
    return false;
  }
  FadeOut();
  // By number: the names found only count them.
  for (int32_t i = 1; i <= ReplayNameCount; ++i) {
    PlayReplayFile("Highlight " + IntText(i));
    ClearKeys();
  }
  return true;
}

void DeleteHighlights() {
  for (const std::string& file : HighlightFiles())
    if (!platform::DeleteFile(ReplayFolder + file)) return;
}

void ListTactics() {
  TacticCount = 0;
  for (const std::string& file : platform::ListFiles("tactics\\*.tac")) {
    if (TacticCount >= TacticNameLimit) break;
    const std::string name = Capitals(FirstField(file));
    // A name no tactics field can hold is not offered.
    if (name.empty() || name.size() > TacticsFieldLimit) continue;
    SetText(TacticNames[TacticCount], name);
    if (name != "DEFAULT") ++TacticCount;
  }
}
