/*
 * Links statically constructed writers into one sorted list and writes whole files below a folder.
 */
#include "tools/qvdata/writers.h"

#include <cstring>
#include <fstream>

namespace {
// Constant-initialized, so already null when the first static DataWriter registers.
DataWriter* first = nullptr;
}

DataWriter::DataWriter(const char* name, bool (*writer)(const std::string&))
    : what(name), write(writer) {
  // Kept sorted by name so that the order never depends on the link order.
  DataWriter** place = &first;
  // Stops at an equal name too, so a duplicate lands before the earlier one.
  while (*place != nullptr && std::strcmp((*place)->what, name) < 0)
    place = const_cast<DataWriter**>(&(*place)->next);
  next = *place;
  *place = this;
}

const DataWriter* FirstDataWriter() { return first; }

bool WriteGameFile(const std::string& folder, const std::string& relative,
                   const std::vector<uint8_t>& bytes) {
  std::filesystem::path path = std::filesystem::path(folder) / relative;
  std::error_code error;
  // The error goes unchecked: without the folder, the open fails and the result is false.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
