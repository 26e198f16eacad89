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

// Asks `done` every few milliseconds until it holds, for at most `seconds`;
// whether it held.
bool eventually(const std::function<bool()>& done, double seconds = kPatienceSeconds);

}  // namespace zarntest
