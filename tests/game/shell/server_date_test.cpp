// The server day from a web server's "Date" header, fetched through the
// controller from loopback servers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/app/GameViewConTronller.h"
#include "game/app/ServerDate.h"
#include "game/runtime/ShellServices.h"
#include "host/reachability.h"
#include "tests/support/busy_machine.h"
#include "tests/support/loopback_http.h"
#include "tests/support/peak_memory.h"

namespace {

using zarntest::LoopbackHttpServer;

class ServerDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::setNetworkReachable(true);
    serverDay = 0;
  }
  void TearDown() override {
    host::resetNetworkReachable();
    serverDay = 11111;
  }

  // Settings that ask that address for the date, bounded far above any
  // stall of a busy machine where the bound is not what a test checks.
  static ControllerSettings loopbackSettings(const std::string& url) {
    ControllerSettings settings;
    settings.timeUrl = url;
    settings.timeConnectMs = zarntest::loopbackTimeouts().connectMs;
    settings.timeTotalMs = zarntest::loopbackTimeouts().totalMs;
    return settings;
  }

  // serverDay after GetURLTime against a server answering with `reply`.
  int dayFrom(const std::string& reply) {
    LoopbackHttpServer server(reply);
    GameViewConTronller controller(loopbackSettings(server.url("/")));
    controller.GetURLTime();
    return serverDay;
  }
};

struct DateCase {
  const char* header;  // the whole header line
  int day;
};

TEST_F(ServerDateTest, DateHeaderGivesTheDayEightHoursOn) {
  const DateCase cases[] = {
      {"Date: Wed, 01 Jan 2025 20:30:00 GMT", 2},
      {"Date: Wed, 01 Jan 2025 10:00:00 GMT", 1},
      {"Date: Tue, 31 Dec 2024 23:59:00 GMT", 1},
      {"Date: Fri, 28 Feb 2025 16:00:00 GMT", 1},
      {"date: Wed, 01 Jan 2025 20:30:00 GMT", 2},
      {"DATE: Sat, 15 Mar 2025 00:00:00 GMT", 15},
      {"Date: Wed, 01 Jan 2025 20:30:00 GMT ", 2},
      {"Date:\tWed, 01 Jan 2025 20:30:00 GMT\t", 2},
      {"Date:Wed, 01 Jan 2025 20:30:00 GMT  ", 2},
      {"X-Date: Wed, 01 Jan 2025 20:30:00 GMT", kNoServerDay},
      {"Date: GMT", kNoServerDay},
      {"Date: Wed, 32 Jan 2025 10:00:00 GMT", kNoServerDay},
      {"Date: Sat, 29 Feb 2025 10:00:00 GMT", kNoServerDay},
      {"Date: Wed, 01 Jan 2025 10:00:00 PST", kNoServerDay},
      {"Date: Wed, 01 Jan 2025 10:00:00 +0000", kNoServerDay},
      {"Date: Wed, 01 Jan 2025 24:00:00 GMT", kNoServerDay},
      {"Date: Wed, 1 Jan 2025 10:00:00 GMT", kNoServerDay},
      {"Date: Wednesday, 01-Jan-25 10:00:00 GMT", kNoServerDay},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(dayFrom(LoopbackHttpServer::response("HTTP/1.1 200 OK", {c.header})), c.day) << c.header;
  }
}

// The body is never kept: a large one is dropped as it arrives and the day
// still comes from the header.
TEST_F(ServerDateTest, ALargeBodyIsNotHeld) {
  LoopbackHttpServer server(
      LoopbackHttpServer::responseHead("HTTP/1.1 200 OK", {"Date: Wed, 01 Jan 2025 20:30:00 GMT"}, 48 << 20),
      48 << 20);
  GameViewConTronller controller(loopbackSettings(server.url("/")));
  const long before = zarntest::peakResidentKb();
  controller.GetURLTime();
  EXPECT_EQ(serverDay, 2);
  EXPECT_LT(zarntest::peakResidentKb() - before, 16 * 1024) << "kilobytes held";
}

// Reply heads far larger than a web server's are refused: no day.
TEST_F(ServerDateTest, AnOversizedHeadGivesNoDay) {
  std::vector<std::string> headers = {"Date: Wed, 01 Jan 2025 20:30:00 GMT"};
  for (int i = 0; i < 2000; ++i) headers.push_back("X-Filler-" + std::to_string(i) + ": " + std::string(50, 'f'));
  EXPECT_EQ(dayFrom(LoopbackHttpServer::response("HTTP/1.1 200 OK", headers)), kNoServerDay);
}

TEST_F(ServerDateTest, NoDateHeaderGivesNoDay) {
  EXPECT_EQ(dayFrom(LoopbackHttpServer::response("HTTP/1.1 200 OK", {})), kNoServerDay);
}

TEST_F(ServerDateTest, AnyStatusWithADateCounts) {
  EXPECT_EQ(dayFrom(LoopbackHttpServer::response("HTTP/1.1 404 Not Found", {"Date: Wed, 01 Jan 2025 20:30:00 GMT"})),
            2);
}

TEST_F(ServerDateTest, ClosedPortGivesNoDay) {
  GameViewConTronller controller(
      loopbackSettings("http://127.0.0.1:" + std::to_string(zarntest::closedLoopbackPort()) + "/"));
  controller.GetURLTime();
  EXPECT_EQ(serverDay, kNoServerDay);
}

// The date request's own bound, three seconds in all: a silent server is
// given up once they have passed (give or take the client's millisecond
// timer), and a busy machine can only hold the return up, never bring it
// sooner.
TEST_F(ServerDateTest, SilentServerIsGivenUpWithinTheBound) {
  LoopbackHttpServer server("");
  ControllerSettings settings;
  settings.timeUrl = server.url("/");
  ASSERT_EQ(settings.timeTotalMs, 3000);
  GameViewConTronller controller(settings);
  const auto start = std::chrono::steady_clock::now();
  controller.GetURLTime();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(serverDay, kNoServerDay);
  EXPECT_GE(seconds, 3.0 - 0.01);
  EXPECT_LT(seconds, 3.0 + zarntest::kStallSeconds);
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(ServerDateTest, NetworkOffOrNoAddressMakesNoRequest) {
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {"Date: Wed, 01 Jan 2025 20:30:00 GMT"}));
  ControllerSettings settings;
  settings.timeUrl = server.url("/");
  {
    host::setNetworkReachable(false);
    GameViewConTronller controller(settings);
    controller.GetURLTime();
    EXPECT_EQ(serverDay, kNoServerDay);
  }
  {
    serverDay = 0;
    host::setNetworkReachable(true);
    GameViewConTronller controller{ControllerSettings()};
    controller.GetURLTime();
    EXPECT_EQ(serverDay, kNoServerDay);
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(ServerDateTest, NetStateIsTwoOrThreeNeverCellular) {
  GameViewConTronller controller{ControllerSettings()};
  host::setNetworkReachable(true);
  controller.checkNetState();
  EXPECT_EQ(controller.netState(), 2);
  host::setNetworkReachable(false);
  controller.checkNetState();
  EXPECT_EQ(controller.netState(), 3);
}

}  // namespace
