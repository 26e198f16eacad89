// Program entry. Until the game's start-up exists, the program reports the
// engine's version text from the engine configuration and exits.
#include <cstdio>

#include "engine/base/CCConfiguration.h"
#include "host/paths.h"

int main() {
  host::setDefaultResourceRoot(ZARN_CONTENT_DIR);
  std::printf("%s\n", e2d::CCConfiguration::shared()->textValue("e2d.version", ""));
  return 0;
}
