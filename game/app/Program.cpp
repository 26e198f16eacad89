// The program's entry after main: the command line, then one session.
#include "game/app/Program.h"

#include <cstdio>
#include <string>

#include "engine/base/CCConfiguration.h"
#include "game/app/AppDelegate.h"
#include "game/app/ProgramOptions.h"
#include "game/app/ProgramSession.h"

int runProgram(int argc, const char* const* argv) {
  // Made before anything else and kept until the function returns.
  AppDelegate app;
  ProgramOptions options = defaultProgramOptions();
  std::string error;
  // Bad options give exit code 2, with the message and the usage text on stderr; help gives 0
  // after printing the engine version and the usage text.
  if (!parseProgramOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zarn: %s\n%s", error.c_str(), programUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("zarn, engine %s\n%s", e2d::CCConfiguration::shared()->textValue("e2d.version", ""),
                programUsage().c_str());
    return 0;
  }
  ProgramSession session(options);
  // A session that fails to start gives exit code 1 and never reaches finish().
  if (!session.start(error)) {
    std::fprintf(stderr, "zarn: %s\n", error.c_str());
    return 1;
  }
  // step() runs again each time it returns true.
  while (session.step()) {
  }
  session.finish();
  return 0;
}
