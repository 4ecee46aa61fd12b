// Writes the practice game that the tests and `make demo` run VYK on, over
// whatever DIR holds (`vyk sample` refuses a DIR in use).
#include <cstdio>
#include <cstring>

#include "sample_game/sample_game.h"

int main(int argc, char** argv) {
  const bool help = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
  if (argc != 2 || help || argv[1][0] == '-') {
    std::fprintf(help ? stdout : stderr, "Usage: make_sample_game DIR\n"
                                         "Writes VYK.CFG and the screen files to DIR and a sample VORN game to DIR/game/.\n");
    return help ? 0 : 2;
  }
  if (!vyk::sample::WriteSampleGame(argv[1])) {
    std::fprintf(stderr, "make_sample_game: could not write the sample game to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
