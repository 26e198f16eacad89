#pragma once
// A small HTTP server on a free port of the loopback address, run by tests
// that make real requests. Each connection is read up to the end of its
// request (headers and a Content-Length body) and answered with the raw bytes
// the test gave, or held open without an answer until the server stops: a
// server that stalls for as long as the test lets it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zarntest {

struct ReceivedRequest {
  std::string method;
  std::string target;
  std::string head;  // request line and headers
  std::string body;
};

class LoopbackHttpServer {
 public:
  // `reply` is sent as it stands; an empty reply means the server keeps the
  // connection open and says nothing.
  explicit LoopbackHttpServer(std::string reply);
  // `reply` followed by `fillerBytes` bytes of 'f', made as they are sent:
  // a large body that the server itself does not hold.
  LoopbackHttpServer(std::string reply, size_t fillerBytes);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Stops serving: a connection held without an answer is closed. The
  // destructor stops it too.
  void stop();
  // From now on each reply is sent no sooner than that long after its
  // request has been read: a slow server.
  void delayReplies(double seconds) { replyDelayMs_.store(static_cast<int>(seconds * 1000)); }

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" + path
  std::string url(const std::string& path = "/") const;
  // Connections accepted so far.
  int connections() const { return connections_.load(); }
  std::vector<ReceivedRequest> requests() const;

  // A reply with that status line, header lines ("Name: value") and body.
  static std::string response(const std::string& statusLine, const std::vector<std::string>& headers,
                              const std::string& body = "");
  // The head of a reply whose body of `bodyLength` bytes follows apart.
  static std::string responseHead(const std::string& statusLine, const std::vector<std::string>& headers,
                                  size_t bodyLength);

 private:
  void serve();
  void handle(int fd);

  std::string reply_;
  size_t fillerBytes_ = 0;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> replyDelayMs_{0};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

// A loopback port with nothing listening on it.
uint16_t closedLoopbackPort();

}  // namespace zarntest
