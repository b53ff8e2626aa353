// brakmor-sound: makes every sound the game plays, the same bytes on every run.
#include <cstring>
#include <iostream>

#include "soundgen/generate.h"

// Exits with 2 for wrong usage, 1 when the writing throws, and 0 for help or success.
int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << "usage: brakmor-sound DIR   write every effect and music loop the game plays into DIR\n";
    return 0;
  }
  // A leading dash is taken for a mistyped option, so a directory named that way has to be given
  // as ./-name.
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: brakmor-sound DIR   write every effect and music loop the game plays into DIR\n";
    return 2;
  }
  try {
    brakmor::soundgen::write_all_sounds(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "brakmor-sound: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
