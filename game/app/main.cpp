// Program entry. Until the game's start-up exists, the program reports the
// engine's version text and exits.
#include <cstdio>

#include "host/paths.h"

int main() {
  host::setDefaultResourceRoot(ZARN_CONTENT_DIR);
  std::printf("e2d 1.0\n");
  return 0;
}
