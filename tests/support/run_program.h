#pragma once
// Runs the project's own programs for tests: a shell command run to its end,
// or a program started apart, watched and signalled while it runs.
#include <sys/types.h>

#include <cstddef>

#include <string>
#include <vector>

#include "tests/support/busy_machine.h"

namespace zarntest {

struct ProgramRun {
  int exitCode;        // -1 when the command could not start or did not exit normally
  std::string output;  // standard output (add "2>&1" to the command for errors too)
};

ProgramRun runCommand(const std::string& command);

// How many times part stands in text: how often a run said a line.
size_t countOf(const std::string& text, const std::string& part);

// A program started with its standard output and errors in one pipe. The
// destructor kills and reaps it if the test did not wait for it.
class RunningProgram {
 public:
  explicit RunningProgram(const std::vector<std::string>& argv);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Reads output until it holds the text or the seconds run out. Waits
  // default to the hang guard: a launch may take minutes on a busy machine.
  bool waitForOutput(const std::string& text, double seconds = kHangGuardSeconds);
  void signal(int number);
  // Reads the rest of the output and reaps the program: its exit code, or -1
  // when it was ended by a signal or did not end within the seconds (it is
  // then killed).
  int waitForExit(double seconds = kHangGuardSeconds);
  const std::string& output() const { return output_; }
  // The program's own resident-memory high-water mark in KiB, once
  // waitForExit has reaped it; 0 before.
  long peakResidentKb() const { return peakKb_; }

 private:
  bool readSome(int timeoutMs);  // false at the end of the output

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  long peakKb_ = 0;
};

}  // namespace zarntest
