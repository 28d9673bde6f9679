// The data generator's parts. Each file of the generator registers the
// writer of its part of the game folder with a static DataWriter; they run
// in the order of their names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DataWriter {
  // what: a name for messages ("teamset"); write: writes into the folder.
  DataWriter(const char* what, bool (*write)(const std::string& folder));
  const char* what;
  bool (*write)(const std::string& folder);
  const DataWriter* next = nullptr;
};

const DataWriter* FirstDataWriter();

// Writes a whole file below the game folder, making its folders; false when
// it cannot.
bool WriteGameFile(const std::string& folder, const std::string& relative,
                   const std::vector<uint8_t>& bytes);
