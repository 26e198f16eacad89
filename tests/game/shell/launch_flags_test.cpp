// The program's launch asks the controller for the server date from the
// address of its flag, unless the network is off; a bad network value is a
// bad command line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/loopback_http.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/busy_machine.h"

namespace {

using zarntest::LoopbackHttpServer;

// Bounded: a run that hangs fails the test instead of holding the suite.
// Its date request waits on the loopback server as long as the tests wait
// for anything, so a busy machine cannot leave the day unknown.
// The child is leak-checked with the tests' own sanitizer settings.
std::string zarn(const std::string& data, const std::string& flags,
                 const std::string& timeouts = zarntest::loopbackDateTimeouts()) {
  return timeouts + zarntest::hangGuard() + std::string(ZARN_BINARY_DIR) +
         "/game/zarn --headless --frames 2 --window 480x320 --data " + data + " " + flags + " 2>&1";
}

TEST(LaunchFlagsTest, TheLaunchFetchesTheDateFromTheTimeUrl) {
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {"Date: Wed, 01 Jan 2025 20:30:00 GMT"}));
  zarntest::TempDir data;
  const zarntest::ProgramRun run = zarntest::runCommand(zarn(data.path(), "--time-url " + server.url("/")));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_GE(server.connections(), 1);
  EXPECT_NE(run.output.find("response is HTTP/1.1 200 OK"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("day is: 2"), std::string::npos) << run.output;
}

// The launch's date request waits as long as its setting says: a server
// that answers only after the default whole time-out (three seconds) has
// passed still gives the day.
TEST(LaunchFlagsTest, TheDateRequestWaitsAsLongAsItsSettingSays) {
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {"Date: Wed, 01 Jan 2025 20:30:00 GMT"}));
  server.delayReplies(5);
  zarntest::TempDir data;
  const zarntest::ProgramRun run = zarntest::runCommand(zarn(data.path(), "--time-url " + server.url("/")));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("response is HTTP/1.1 200 OK"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("day is: 2"), std::string::npos) << run.output;
}

TEST(LaunchFlagsTest, NetworkOffMakesNoRequest) {
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {"Date: Wed, 01 Jan 2025 20:30:00 GMT"}));
  zarntest::TempDir data;
  const zarntest::ProgramRun run =
      zarntest::runCommand(zarn(data.path(), "--network off --time-url " + server.url("/")));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(server.connections(), 0);
}

// A time-out setting that does not read is said at start, and the run
// goes on.
TEST(LaunchFlagsTest, ADateTimeOutSettingThatDoesNotReadIsSaidAtStart) {
  zarntest::TempDir data;
  const zarntest::ProgramRun run =
      zarntest::runCommand(zarn(data.path(), "--network off", "ZARN_TIME_TIMEOUTS=3s "));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(zarntest::countOf(run.output, "zarn: ZARN_TIME_TIMEOUTS \"3s\" is no pair of time-outs (CONNECT,WHOLE in "
                                          "milliseconds, 1 to 600000 each); the date request keeps 2000,3000\n"),
            1u)
      << run.output;
}

TEST(LaunchFlagsTest, ANetworkValueOtherThanOnOrOffIsRefused) {
  zarntest::TempDir data;
  const zarntest::ProgramRun run = zarntest::runCommand(zarn(data.path(), "--network maybe"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("usage: zarn"), std::string::npos);
}

}  // namespace
