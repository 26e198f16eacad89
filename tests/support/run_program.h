#pragma once
// Runs a shell command and gathers what it writes to standard output, for
// tests of the project's own programs.
#include <string>

namespace zarntest {

struct ProgramRun {
  int exitCode;        // -1 when the command could not start or did not exit normally
  std::string output;  // standard output (add "2>&1" to the command for errors too)
};

ProgramRun runCommand(const std::string& command);

}  // namespace zarntest
