// Program entry: the demo content built with the program is the default
// resource root; everything else is the program run's.
#include "game/app/Program.h"
#include "host/paths.h"

int main(int argc, char** argv) {
  host::setDefaultResourceRoot(ZARN_CONTENT_DIR);
  return runProgram(argc, argv);
}
