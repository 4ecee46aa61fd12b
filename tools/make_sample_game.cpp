// Writes the practice game that `make demo` runs VYK on.
#include <cstdio>

#include "tools/sample_game/sample_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_sample_game DIR\n"
                         "Writes VYK.CFG and the screen files to DIR and a sample VORN game to DIR/game/.\n");
    return 2;
  }
  if (!vyk::sample::WriteSampleGame(argv[1])) {
    std::fprintf(stderr, "make_sample_game: could not write the sample game to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
