#pragma once
// The room the tests leave for a busy machine. They run beside other test
// programs and builds on shared machines, where a thread can go unscheduled
// for seconds: a wait whose length is not what a test checks is made far
// longer than any such stall, and an elapsed time a test does check is
// bounded with that stall added on top.
#include <functional>
#include <string>

#include "host/http_client.h"

namespace zarntest {

// How long a test waits for what should happen soon (a thread's answer, a
// queued task, a loopback reply) before it calls it a failure. Only a fault
// reaches it, so its length costs nothing on a pass.
constexpr double kPatienceSeconds = 60;

// Added to a checked upper bound on elapsed time: what a busy machine may
// hold a test up by without the code under test being slow.
constexpr double kStallSeconds = 20;

// What a test sets a bound to when the bound itself is what it checks (a
// time-out, a retry interval): so long that the stall allowance is a small
// part of it. A wait that ends after the bound and within the bound plus
// kStallSeconds was then ended by that bound, not by a shorter one nor by
// the end of what it waited on.
constexpr double kCheckedBoundSeconds = 60;

// What a program run by a test is given before `timeout` ends it as hung,
// and the command prefix that gives it. A launch that takes a second alone
// has been seen to take two minutes on a loaded machine.
constexpr int kHangGuardSeconds = 600;
inline std::string hangGuard() { return "timeout " + std::to_string(kHangGuardSeconds) + " "; }

// The connect and whole time-outs of the tests' requests to loopback
// servers when the bound itself is not what the test checks.
inline host::HttpTimeouts loopbackTimeouts() {
  constexpr long ms = static_cast<long>(kPatienceSeconds * 1000);
  return {ms, ms};
}

// The setting that gives the program's own date request those time-outs,
// as a command prefix for the programs the tests run.
inline std::string loopbackDateTimeouts() {
  const std::string ms = std::to_string(static_cast<long>(kPatienceSeconds * 1000));
  return "ZARN_TIME_TIMEOUTS=" + ms + "," + ms + " ";
}

// Runs `call` on a thread of its own and waits for it for at most
// `seconds`: the seconds it took, or -1 when it was still running then. In
// that case `release` is run (a stalled server stopped, a datagram sent)
// to let the call end, and the thread is joined before this returns.
double secondsTaken(const std::function<void()>& call, double seconds, const std::function<void()>& release);

// Asks `done` every few milliseconds until it holds, for at most `seconds`;
// whether it held.
bool eventually(const std::function<bool()>& done, double seconds = kPatienceSeconds);

}  // namespace zarntest
