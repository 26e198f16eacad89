#pragma once
// Sending UDP datagrams to a port of the loopback address, and waiting
// (bounded) for what a receiving thread hands to the main-thread queue.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/busy_machine.h"

namespace zarntest {

// Sends the bytes as one datagram to 127.0.0.1:port; false when that fails.
bool sendLoopbackDatagram(uint16_t port, const std::string& bytes);

// Waits until the host's main-thread queue holds at least n tasks, for at
// most `seconds`; true when it does.
bool waitForMainQueueTasks(std::size_t n, double seconds = kPatienceSeconds);

}  // namespace zarntest
