#include "tests/support/testing.h"

#include "platform/audio_headless.h"

#include <fstream>
#include <random>

#include "platform/files.h"
#include "tests/support/bitmaps.h"

namespace testing_support {

TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("quorvel-test-" + std::to_string(random()) + std::to_string(random()));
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
    if (!entry.is_directory()) continue;
    std::filesystem::copy(entry.path(), destination / entry.path().filename(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
#else
  (void)destination;
#endif
}

void WriteMissingPictures() {
  struct Picture {
    const char* name;
    int32_t width, height;
  };
  static const Picture pictures[] = {
      {"crwd.bmp", 256, 256},  {"text.bmp", 256, 256},  {"textl.bmp", 256, 256},
      {"gr01.bmp", 256, 256},  {"gr02.bmp", 256, 256},  {"gr03.bmp", 256, 256},
      {"gr04.bmp", 256, 256},  {"gr05.bmp", 256, 256},  {"krads.bmp", 256, 256},
      {"tile.bmp", 256, 256},  {"flags.bmp", 256, 256}, {"loading640.bmp", 64, 48},
  };
  for (const Picture& picture : pictures) {
    const std::string name = std::string("gfx\\") + picture.name;
    if (platform::FileExists(name)) continue;
    std::filesystem::create_directories("gfx");
    std::ofstream(std::string("gfx/") + picture.name, std::ios::binary)
        << PictureBmp(picture.width, picture.height, [](int x, int y) { return static_cast<uint8_t>((x / 16 + y / 16) & 1 ? 2 : 3); });
  }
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
  WriteMissingPictures();
}

void HeadlessTest::TearDown() { std::filesystem::current_path(previous_); }

}  // namespace testing_support
