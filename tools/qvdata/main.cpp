// qvdata: writes the whole game folder (every data file the game reads) into
// the folder given on the command line. Deterministic: the same build always
// writes the same bytes.
#include <cstdio>
#include <string>

#include "tools/qvdata/writers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvdata <game folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const DataWriter* writer = FirstDataWriter(); writer != nullptr; writer = writer->next) {
    if (!writer->write(folder)) {
      std::fprintf(stderr, "qvdata: could not write the %s\n", writer->what);
      return 1;
    }
  }
  return 0;
}
