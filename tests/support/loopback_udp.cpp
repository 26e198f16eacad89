/*
 * Sends one datagram to a loopback port through a socket opened and closed for that send, and
 * waits, up to a time limit, for the host main queue's pending count to reach a number.
 */
#include "tests/support/loopback_udp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/main_queue.h"

namespace zarntest {

bool sendLoopbackDatagram(uint16_t port, const std::string& bytes) {
  const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const ssize_t sent =
      sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  close(fd);
  // A partial send counts as failure.
  return sent == static_cast<ssize_t>(bytes.size());
}

bool waitForMainQueueTasks(std::size_t n, double seconds) {
  // Polls through eventually; true as soon as at least n tasks are pending.
  return eventually([n] { return host::MainQueue::shared().pending() >= n; }, seconds);
}

}  // namespace zarntest
