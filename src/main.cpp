#include <cstdio>
#include <cstring>

#include "version.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("vyk %s\n", VYK_VERSION);
    return 0;
  }
  std::printf("vyk %s: not built yet\n", VYK_VERSION);
  return 0;
}
