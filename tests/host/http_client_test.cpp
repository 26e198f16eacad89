// Requests of the HTTP client against servers on the loopback address.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "host/http_client.h"
#include "host/reachability.h"
#include "tests/host/scoped_env.h"
#include "tests/support/busy_machine.h"
#include "tests/support/loopback_http.h"

namespace {

using zarntest::LoopbackHttpServer;
using zarntest::loopbackTimeouts;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A request to a loopback server that only a server that never answers
// outlasts: the time-outs are not what these tests check.
host::HttpRequest loopbackRequest(const std::string& url) {
  host::HttpRequest request;
  request.url = url;
  request.timeouts = loopbackTimeouts();
  return request;
}

TEST(HttpClientTest, GetReadsStatusLineHeadersInAnyCaseAndBody) {
  LoopbackHttpServer server(LoopbackHttpServer::response(
      "HTTP/1.1 200 OK", {"date: Wed, 01 Jan 2025 20:30:00 GMT", "X-Other: 1"}, "hello"));
  const host::HttpResponse response = host::httpGet(server.url("/"), loopbackTimeouts());
  ASSERT_TRUE(response.completed) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
  ASSERT_NE(response.header("Date"), nullptr);
  EXPECT_EQ(*response.header("DATE"), "Wed, 01 Jan 2025 20:30:00 GMT");
  EXPECT_EQ(response.header("Missing"), nullptr);
  EXPECT_EQ(response.body, "hello");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].target, "/");
}

// A header's value is taken without the blanks around it.
TEST(HttpClientTest, HeaderValuesLoseTheBlanksAroundThem) {
  for (const char* line : {"Date: Wed, 01 Jan 2025 20:30:00 GMT ", "Date:Wed, 01 Jan 2025 20:30:00 GMT",
                           "Date:\tWed, 01 Jan 2025 20:30:00 GMT\t", "Date:  Wed, 01 Jan 2025 20:30:00 GMT \t "}) {
    SCOPED_TRACE(testing::PrintToString(std::string(line)));
    LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {line}));
    const host::HttpResponse response = host::httpGet(server.url("/"), loopbackTimeouts());
    ASSERT_TRUE(response.completed) << response.error;
    ASSERT_NE(response.header("Date"), nullptr);
    EXPECT_EQ(*response.header("Date"), "Wed, 01 Jan 2025 20:30:00 GMT");
  }
}

// A body larger than the request's bound is read to its end, counted, and
// kept only up to the bound.
TEST(HttpClientTest, TheBodyBeyondItsBoundIsCountedAndDropped) {
  const std::string body(4 << 20, 'x');
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, body));
  for (size_t bound : {size_t{0}, size_t{10}, size_t{1} << 20, size_t{8} << 20}) {
    SCOPED_TRACE(bound);
    host::HttpRequest request = loopbackRequest(server.url("/"));
    request.maxBodyBytes = bound;
    const host::HttpResponse response = host::httpPerform(request);
    ASSERT_TRUE(response.completed) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.bodyLength, body.size());
    EXPECT_EQ(response.body, body.substr(0, bound));
  }
  EXPECT_EQ(host::httpPerform(loopbackRequest(server.url("/"))).body.size(), size_t{1} << 20) << "bounded by default";
}

// Headers that grow past the bound stop the transfer, which then fails.
TEST(HttpClientTest, HeadersBeyondTheirBoundFailTheTransfer) {
  std::vector<std::string> filler;
  for (int i = 0; i < 3000; ++i) filler.push_back("X-Filler-" + std::to_string(i) + ": " + std::string(50, 'f'));
  filler.push_back("Date: Wed, 01 Jan 2025 20:30:00 GMT");
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", filler, "body"));
  host::HttpRequest request = loopbackRequest(server.url("/"));
  request.maxHeaderBytes = 16 * 1024;
  host::HttpResponse response = host::httpPerform(request);
  EXPECT_FALSE(response.completed);
  EXPECT_NE(response.error.find("headers larger than 16384 bytes"), std::string::npos) << response.error;
  EXPECT_LE(response.headers.size(), 16u * 1024 / 60);
  EXPECT_EQ(host::httpGet(server.url("/"), loopbackTimeouts()).completed, false) << "bounded by default";
  request.maxHeaderBytes = 1 << 20;
  response = host::httpPerform(request);
  ASSERT_TRUE(response.completed) << response.error;
  ASSERT_NE(response.header("Date"), nullptr);
}

TEST(HttpClientTest, PostSendsTheBodyWithItsType) {
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 500 Internal Server Error", {}, "x"));
  const std::string body(5000, 'b');  // large enough that no continue round is asked for
  const host::HttpResponse response =
      host::httpPost(server.url("/verifyReceipt"), body, "application/json", loopbackTimeouts());
  ASSERT_TRUE(response.completed) << response.error;
  EXPECT_EQ(response.status, 500);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/verifyReceipt");
  EXPECT_EQ(requests[0].body, body);
  EXPECT_NE(requests[0].head.find("Content-Type: application/json"), std::string::npos);
}

TEST(HttpClientTest, ClosedPortFailsWithoutResponse) {
  const std::string url = "http://127.0.0.1:" + std::to_string(zarntest::closedLoopbackPort()) + "/";
  const host::HttpResponse response = host::httpGet(url, loopbackTimeouts());
  EXPECT_FALSE(response.completed);
  EXPECT_FALSE(response.error.empty());
  EXPECT_TRUE(response.statusLine.empty());
}

// A server that says nothing for as long as the test lets it: the request
// is cut at its whole time-out (give or take the client's millisecond
// timer), set long so that a busy machine's stall cannot blur it with a
// shorter bound; the connect time-out, longer still, cannot be what ends
// it. Were the whole time-out not kept, the server is stopped once the
// allowance has passed, and the test fails.
TEST(HttpClientTest, SilentServerIsCutAtTheTotalTimeOut) {
  LoopbackHttpServer server("");
  const long bound = static_cast<long>(zarntest::kCheckedBoundSeconds * 1000);
  host::HttpResponse response;
  const double seconds = zarntest::secondsTaken(
      [&] { response = host::httpGet(server.url("/"), {2 * bound, bound}); },
      zarntest::kCheckedBoundSeconds + zarntest::kStallSeconds, [&server] { server.stop(); });
  ASSERT_GE(seconds, 0) << "not cut within " << zarntest::kStallSeconds << " s of the whole time-out";
  EXPECT_GE(seconds, zarntest::kCheckedBoundSeconds - 0.01);
  EXPECT_FALSE(response.completed);
  EXPECT_EQ(server.connections(), 1);
}

TEST(HttpClientTest, RaisedCancelFlagStopsARunningTransfer) {
  LoopbackHttpServer server("");
  std::atomic<bool> cancel{false};
  host::HttpRequest request = loopbackRequest(server.url("/"));
  request.cancel = &cancel;
  std::thread raiser([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel.store(true);
  });
  const auto start = std::chrono::steady_clock::now();
  const host::HttpResponse response = host::httpPerform(request);
  raiser.join();
  EXPECT_FALSE(response.completed);
  EXPECT_LT(secondsSince(start), 0.2 + zarntest::kStallSeconds) << "far short of the whole time-out";
}

TEST(ReachabilityTest, SettingThenEnvironmentThenOn) {
  host::resetNetworkReachable();
  {
    zarntest::ScopedEnv env("ZARN_NETWORK", nullptr);
    EXPECT_TRUE(host::networkReachable());
  }
  {
    zarntest::ScopedEnv env("ZARN_NETWORK", "off");
    EXPECT_FALSE(host::networkReachable());
    host::setNetworkReachable(true);
    EXPECT_TRUE(host::networkReachable());
    host::resetNetworkReachable();
    EXPECT_FALSE(host::networkReachable());
  }
  host::setNetworkReachable(false);
  EXPECT_FALSE(host::networkReachable());
  host::resetNetworkReachable();
}

}  // namespace
