// Writes the batch tool's seeded input corpus to standard output.
//
//   cranebase-corpus [--lines N]      (default: 100 000 lines)
#include <cstdlib>
#include <iostream>
#include <string>

#include "seeded_corpus.h"

int main(int argc, char** argv) {
  long lines = 100000;
  if (argc == 3 && std::string(argv[1]) == "--lines") {
    char* end = nullptr;
    lines = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || lines <= 0) {
      std::cerr << "cranebase-corpus: --lines takes a positive whole number\n";
      return 2;
    }
  } else if (argc != 1) {
    std::cerr << "usage: cranebase-corpus [--lines N]\n";
    return 2;
  }
  std::cout << cranebase::corpus::SeededCorpus(lines);
  return std::cout.good() ? 0 : 1;
}
