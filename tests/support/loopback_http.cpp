/*
 * Runs a one-thread HTTP server on 127.0.0.1. The constructor binds a port the kernel picks and
 * starts serve on its own thread, which polls for connections every 50 ms and handles them one
 * after another. handle reads a request up to its Content-Length body and records it under the
 * mutex. It then waits out any reply delay and sends the reply plus filler, or stalls until stop.
 * The stopping flag is the only signal between the threads: stop sets it, joins the thread and
 * only then closes the listening socket.
 */
#include "tests/support/loopback_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace zarntest {
namespace {

// Port 0 lets the kernel choose a free port, and getsockname reads back the one it chose. On any
// failure the socket is closed and -1 returned, with *port left untouched.
int listenOnLoopback(uint16_t* port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  // Lets the port be bound again while an earlier socket on it is still in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// Reads one request; false when the peer closed or the server stops first.
bool readRequest(int fd, const std::atomic<bool>& stopping, ReceivedRequest* out) {
  std::string data;
  size_t headEnd = std::string::npos;
  size_t bodyLength = 0;
  char buffer[4096];
  while (!stopping.load()) {
    // Stops once the head and the whole declared body are in; e.g. a blank line at offset 100 with
    // Content-Length 5 needs 109 bytes (100, plus 4 for the CRLFCRLF, plus 5).
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) break;
    pollfd p{fd, POLLIN, 0};
    // The 50 ms timeout keeps the stopping flag checked while the peer sends nothing.
    if (poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<size_t>(n));
    // Headers are parsed once, when the blank line first appears; later reads only add body bytes.
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      const std::string head = data.substr(0, headEnd);
      size_t at = 0;
      // Each header is taken to start after a CRLF, so the request line is never matched; a
      // repeated Content-Length keeps the last value.
      while ((at = head.find("\r\n", at)) != std::string::npos) {
        at += 2;
        if (strncasecmp(head.c_str() + at, "Content-Length:", 15) == 0) {
          bodyLength = std::strtoul(head.c_str() + at + 15, nullptr, 10);
        }
      }
    }
  }
  // Stopping before the blank line counts as failure; stopping after it returns the head with
  // whatever body had arrived, possibly short.
  if (headEnd == std::string::npos) return false;
  out->head = data.substr(0, headEnd);
  out->body = data.substr(headEnd + 4, bodyLength);
  const size_t space1 = out->head.find(' ');
  // Splits on the first two spaces, so "GET /a HTTP/1.1" gives method "GET" and target "/a";
  // without a second space the target stays empty.
  const size_t space2 = out->head.find(' ', space1 + 1);
  out->method = out->head.substr(0, space1);
  if (space1 != std::string::npos && space2 != std::string::npos) {
    out->target = out->head.substr(space1 + 1, space2 - space1 - 1);
  }
  return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string reply) : LoopbackHttpServer(std::move(reply), 0) {}

LoopbackHttpServer::LoopbackHttpServer(std::string reply, size_t fillerBytes)
    : reply_(std::move(reply)), fillerBytes_(fillerBytes) {
  listenFd_ = listenOnLoopback(&port_);
  // If binding failed no thread starts and port() stays 0.
  if (listenFd_ >= 0) thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::stop() {
  stopping_.store(true);
  // Joining before closing keeps the serving thread from polling a closed descriptor.
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) close(listenFd_);
  listenFd_ = -1;
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::string LoopbackHttpServer::response(const std::string& statusLine, const std::vector<std::string>& headers,
                                         const std::string& body) {
  return responseHead(statusLine, headers, body.size()) + body;
}

std::string LoopbackHttpServer::responseHead(const std::string& statusLine, const std::vector<std::string>& headers,
                                             size_t bodyLength) {
  std::string text = statusLine + "\r\n";
  for (const std::string& h : headers) text += h + "\r\n";
  text += "Content-Length: " + std::to_string(bodyLength) + "\r\nConnection: close\r\n\r\n";
  return text;
}

// One connection at a time is enough for the tests' single requests.
void LoopbackHttpServer::serve() {
  while (!stopping_.load()) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.fetch_add(1);
    handle(fd);
    close(fd);
  }
}

void LoopbackHttpServer::handle(int fd) {
  ReceivedRequest request;
  if (!readRequest(fd, stopping_, &request)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
  }
  if (reply_.empty()) {
    // Hold the connection silently until the server stops.
    while (!stopping_.load()) usleep(20000);
    return;
  }
  // The delay is read per request, so delayReplies affects requests read after the call.
  const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(replyDelayMs_.load());
  while (std::chrono::steady_clock::now() < due) {
    if (stopping_.load()) return;
    usleep(20000);
  }
  auto sendAll = [fd](const char* data, size_t size) {
    size_t sent = 0;
    while (sent < size) {
      // MSG_NOSIGNAL makes a peer that hung up return an error instead of raising SIGPIPE in the
      // test process.
      const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  };
  if (!sendAll(reply_.data(), reply_.size())) return;
  const std::string chunk(64 * 1024, 'f');
  // Filler goes out in slices of at most 64 KiB from one reused buffer; e.g. 150000 bytes go as
  // 65536, 65536 and 18928.
  for (size_t left = fillerBytes_; left > 0 && !stopping_.load();) {
    const size_t n = std::min(left, chunk.size());
    if (!sendAll(chunk.data(), n)) return;
    left -= n;
  }
}

// Binds a free port and closes it at once, so nothing listens there afterwards unless another
// socket takes it; 0 if binding failed.
uint16_t closedLoopbackPort() {
  uint16_t port = 0;
  const int fd = listenOnLoopback(&port);
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace zarntest
