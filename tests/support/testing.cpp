/*
 * Puts each test on a reset headless machine inside a temporary folder of its own, which is both
 * the program folder and the current one. The folder is a member of the fixture, so it exists
 * before SetUp and is removed only after TearDown has gone back to the earlier current folder.
 * Game data tests add a copy of the folder that QV_GAME_FOLDER names at build time; without that
 * macro both copy functions do nothing.
 */
#include "tests/support/testing.h"

#include "platform/audio_headless.h"

#include <fstream>
#include <random>

namespace testing_support {

TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("quorvel-test-" + std::to_string(random()) + std::to_string(random()));
    // False means the name is already taken, so another is drawn; an existing folder is never
    // adopted and later deleted.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void CopyGameData(const std::filesystem::path& destination) {
#ifdef QV_GAME_FOLDER
  for (const auto& entry : std::filesystem::directory_iterator(QV_GAME_FOLDER)) {
    // Loose files at the top level are passed over; only folders are copied.
    if (!entry.is_directory()) continue;
    std::filesystem::copy(entry.path(), destination / entry.path().filename(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  // The demo replays stay behind, so that nothing plays behind the menus
  // unless a test asks for it.
  std::error_code error;
  // With the error code, a missing Replays folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(destination / "Replays", error))
    std::filesystem::remove_all(entry.path(), error);
#else
  (void)destination;
#endif
}

void CopyDemoReplays(const std::filesystem::path& destination) {
#ifdef QV_GAME_FOLDER
  const std::filesystem::path demos = std::filesystem::path(QV_GAME_FOLDER) / "Replays";
  std::filesystem::create_directories(destination / "Replays");
  for (const auto& entry : std::filesystem::directory_iterator(demos))
    std::filesystem::copy_file(entry.path(), destination / "Replays" / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
#else
  (void)destination;
#endif
}

void HeadlessTest::SetUp() {
  platform::headless::Reset();
  platform::headless::ResetAudio();
  platform::headless::SetProgramFolder(folder_.str());
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
}

void GameDataTest::SetUp() {
  HeadlessTest::SetUp();
  CopyGameData(folder_.path());
}

void HeadlessTest::TearDown() { std::filesystem::current_path(previous_); }

}  // namespace testing_support
