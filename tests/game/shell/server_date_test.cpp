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
#include "tests/host/scoped_env.h"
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

// The date request is bounded by its settings' whole time-out: a server
// that says nothing for as long as the test lets it is given up once that
// has passed (give or take the client's millisecond timer). The bound is
// set long, so a busy machine's stall cannot pass for it nor hide a
// shorter one (today's default of three seconds among them); the connect
// time-out, longer still, cannot be what ends it. Were it not kept, the
// server is stopped once the allowance has passed, and the test fails.
TEST_F(ServerDateTest, SilentServerIsGivenUpAtTheWholeTimeOut) {
  LoopbackHttpServer server("");
  ControllerSettings settings;
  settings.timeUrl = server.url("/");
  settings.timeTotalMs = static_cast<long>(zarntest::kCheckedBoundSeconds * 1000);
  settings.timeConnectMs = 2 * settings.timeTotalMs;
  GameViewConTronller controller(settings);
  const double seconds = zarntest::secondsTaken([&controller] { controller.GetURLTime(); },
                                                zarntest::kCheckedBoundSeconds + zarntest::kStallSeconds,
                                                [&server] { server.stop(); });
  ASSERT_GE(seconds, 0) << "not given up within " << zarntest::kStallSeconds << " s of the whole time-out";
  EXPECT_GE(seconds, zarntest::kCheckedBoundSeconds - 0.01);
  EXPECT_EQ(serverDay, kNoServerDay);
  EXPECT_EQ(server.connections(), 1);
}

// The time-outs come from ZARN_TIME_TIMEOUTS, "CONNECT,WHOLE" in
// milliseconds; absent or empty, they are two and three seconds, and any
// value that does not read as two whole numbers from 1 to ten minutes
// keeps those, saying why.
TEST(ControllerSettingsTest, TheDateTimeOutsComeFromTheEnvironmentOrStayTheDefaults) {
  struct Case {
    const char* value;  // null: not set
    long connectMs, totalMs;
    bool said;
  };
  const Case cases[] = {
      {nullptr, 2000, 3000, false},
      {"", 2000, 3000, false},
      {"60000,120000", 60000, 120000, false},
      {"1,1", 1, 1, false},
      {"600000,600000", 600000, 600000, false},
      {"5000,1000", 5000, 1000, false},
      {"007,08", 7, 8, false},
      {"0,3000", 2000, 3000, true},
      {"2000,0", 2000, 3000, true},
      {"600001,3000", 2000, 3000, true},
      {"2000,99999999999999999999", 2000, 3000, true},
      {"-1,3000", 2000, 3000, true},
      {"+2000,3000", 2000, 3000, true},
      {" 2000,3000", 2000, 3000, true},
      {"2000, 3000", 2000, 3000, true},
      {"2000,3000 ", 2000, 3000, true},
      {"2000", 2000, 3000, true},
      {"2000,", 2000, 3000, true},
      {",3000", 2000, 3000, true},
      {"2000,3000,4000", 2000, 3000, true},
      {"2.5,3", 2000, 3000, true},
      {"2s,3s", 2000, 3000, true},
      {"fast", 2000, 3000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? std::string("\"") + c.value + "\"" : std::string("not set"));
    zarntest::ScopedEnv env("ZARN_TIME_TIMEOUTS", c.value);
    std::string problem;
    const ControllerSettings settings = ControllerSettings::fromEnvironment(&problem);
    EXPECT_EQ(settings.timeConnectMs, c.connectMs);
    EXPECT_EQ(settings.timeTotalMs, c.totalMs);
    if (c.said) {
      EXPECT_EQ(problem, std::string("ZARN_TIME_TIMEOUTS \"") + c.value +
                             "\" is no pair of time-outs (CONNECT,WHOLE in milliseconds, 1 to 600000 each); the "
                             "date request keeps 2000,3000");
    } else {
      EXPECT_EQ(problem, "");
    }
    EXPECT_EQ(ControllerSettings::fromEnvironment().timeTotalMs, c.totalMs) << "the same without a problem line";
  }
  // A long value is quoted by its first 32 bytes.
  zarntest::ScopedEnv env("ZARN_TIME_TIMEOUTS", (std::string(32, '9') + ",3000").c_str());
  std::string problem;
  ControllerSettings::fromEnvironment(&problem);
  EXPECT_EQ(problem.find("ZARN_TIME_TIMEOUTS \"" + std::string(32, '9') + "\" is no pair"), 0u) << problem;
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
