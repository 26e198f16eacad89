// Program entry: the demo content built with the program is the default
// resource root; everything else is the program run's.
#include <cstdio>

#include "audio/QuietSoundLibraries.h"
#include "game/app/Program.h"
#include "host/paths.h"

int main(int argc, char** argv) {
  // Before any thread starts, so the environment is not written while
  // another thread reads it.
  e2daudio::QuietSoundLibraries::quietOpenAl();
  // The log reaches a pipe or a service's journal line by line, as it does a
  // terminal, so a watcher sees how far the launch has come.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  host::setDefaultResourceRoot(ZARN_CONTENT_DIR);
  return runProgram(argc, argv);
}
