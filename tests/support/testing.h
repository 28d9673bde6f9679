// Shared test support: a fresh headless machine and a temporary game folder.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace testing_support {

// A temporary folder, removed with its contents when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes a file (folders made as needed) below the folder.
  void Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// Copies the generated game folder's data (not the program) into a folder;
// its Replays folder is left empty.
void CopyGameData(const std::filesystem::path& destination);
// Copies the game folder's demo replays into the folder's Replays.
void CopyDemoReplays(const std::filesystem::path& destination);

// Every test starts on a fresh headless machine whose current folder is a
// temporary one; the previous current folder comes back afterwards.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TempFolder folder_;

 private:
  std::filesystem::path previous_;
};

// As HeadlessTest, with a copy of the game's data in the current folder.
class GameDataTest : public HeadlessTest {
 protected:
  void SetUp() override;
};

}  // namespace testing_support
