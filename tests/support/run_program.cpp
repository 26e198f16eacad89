/*
 * Runs programs in two ways. runCommand goes through popen and reads standard output until the
 * command ends. RunningProgram forks and execs argv[0] with stdout and stderr on one pipe, and its
 * waits pull output through readSome, which polls with the milliseconds left before a steady-clock
 * deadline. waitForExit drains the pipe before it reaps with wait4, which also gives the peak
 * resident size.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace zarntest {

ProgramRun runCommand(const std::string& command) {
  ProgramRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buf[512];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
  const int status = pclose(pipe);
  // An exit by signal, or a failed pclose, leaves exitCode at -1.
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Each search restarts at at + 1, so overlapping matches count: "aa" stands three times in
  // "aaaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A passed deadline answers 0, which the callers treat as out of time.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& argv) {
  int fds[2];
  // O_CLOEXEC keeps both pipe ends from leaking into the exec'd program. The dup2 copies do not
  // carry the flag, so the child still writes through its stdout and stderr.
  if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the atexit handlers and stdio buffers that fork
    // copied, and 127 marks the failed exec.
    _exit(127);
  }
  // The parent drops its write end so that read sees end of file once every writer has exited.
  close(fds[1]);
  out_ = fds[0];
  if (pid_ < 0) {
    close(out_);
    out_ = -1;
  }
}

RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

bool RunningProgram::readSome(int timeoutMs) {
  if (out_ < 0) return false;
  pollfd p{out_, POLLIN, 0};
  // A timeout or a poll error counts as output still to come, not as its end.
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char buf[4096];
  const ssize_t n = read(out_, buf, sizeof buf);
  // End of file or a read error closes the pipe, so every later readSome answers false at once.
  if (n <= 0) {
    close(out_);
    out_ = -1;
    return false;
  }
  output_.append(buf, static_cast<size_t>(n));
  return true;
}

bool RunningProgram::waitForOutput(const std::string& text, double seconds) {
  const Clock::time_point deadline = after(seconds);
  while (output_.find(text) == std::string::npos) {
    const int left = msLeft(deadline);
    if (left == 0 || !readSome(left)) return output_.find(text) != std::string::npos;
  }
  return true;
}

void RunningProgram::signal(int number) {
  if (pid_ > 0) kill(pid_, number);
}

int RunningProgram::waitForExit(double seconds) {
  if (pid_ <= 0) return -1;
  const Clock::time_point deadline = after(seconds);
  // Drains the pipe until it ends or time runs out, so the child cannot stall on a full pipe while
  // it is being waited for.
  while (msLeft(deadline) > 0 && readSome(msLeft(deadline))) {
  }
  int status = 0;
  rusage usage{};
  pid_t done = wait4(pid_, &status, WNOHANG, &usage);
  // Polls every 10 ms with WNOHANG instead of blocking, so the deadline holds even when the child
  // never exits.
  while (done == 0 && msLeft(deadline) > 0) {
    usleep(10000);
    done = wait4(pid_, &status, WNOHANG, &usage);
  }
  if (done == 0) return -1;  // the destructor kills it
  pid_ = -1;
  // On Linux, ru_maxrss is already in kilobytes.
  peakKb_ = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zarntest
