// The store as the program `zarn` runs it: flags, a purchase left pending
// by an earlier run, and its verification.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/CCCompression.h"
#include "game/app/ProgramOptions.h"
#include "tests/support/loopback_http.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/busy_machine.h"

namespace {

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

TEST(ProgramStore, FlagsAreListedAndRead) {
  const zarntest::ProgramRun run = zarntest::runCommand(zarn() + " --help");
  for (const char* text : {"--store FILE", "ZARN_STORE", "--verify-url URL", "ZARN_VERIFY_URL",
                           "--store-host HOST", "ZARN_STORE_HOST", "store.invalid", "--app-id N",
                           "ZARN_APP_ID", "--platform-version V", "ZARN_PLATFORM_VERSION", "13.0"}) {
    EXPECT_NE(run.output.find(text), std::string::npos) << text;
  }
  const char* argv[] = {"zarn", "--store", "s.json", "--verify-url", "http://127.0.0.1:9/v",
                        "--store-host", "h.test", "--app-id", "42", "--platform-version", "10.3"};
  ProgramOptions options;
  std::string error;
  ASSERT_TRUE(parseProgramOptions(11, argv, options, error)) << error;
  EXPECT_EQ(options.store, "s.json");
  EXPECT_EQ(options.verifyUrl, "http://127.0.0.1:9/v");
  EXPECT_EQ(options.storeHost, "h.test");
  EXPECT_EQ(options.appId, 42);
  EXPECT_EQ(options.platformVersion, "10.3");
  for (const char* bad : {"-1", "x", "4x"}) {
    const char* badArgv[] = {"zarn", "--app-id", bad};
    ProgramOptions o;
    EXPECT_FALSE(parseProgramOptions(3, badArgv, o, error)) << bad;
  }
}

// A store description that is not one is refused on standard error naming
// the file and what is wrong with it; the run goes on without payments.
TEST(ProgramStore, AnInvalidStoreDescriptionIsNamedWithWhatIsWrong) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"{\"products\": ", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"products": {"zarn1En_l_1": "sold"}})", "\"products\" is not as described"},
      {R"({"delayFrames": -1})", "\"delayFrames\" is not as described"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    zarntest::TempDir dir;
    ASSERT_TRUE(dir.write("store.json", c.text));
    const zarntest::ProgramRun run = zarntest::runCommand(
        zarntest::hangGuard() + zarn() + " --headless --frames 3 --window 480x320 --data " + dir.path() + " --store " +
        dir.file("store.json") + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("store: the store description " + dir.file("store.json") + " is not valid (" +
                              c.why + "); payments are not allowed\n"),
              std::string::npos)
        << run.output;
  }
}

// Answered at start-up, before any level: the purchase is finished and
// verified, and no slot is written over.
TEST(ProgramStore, APurchasePendingAtStartIsAnsweredAtStartUp) {
  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("store.json", R"({"pendingAtStart": ["zarn1En_l_1"]})"));
  zarntest::LoopbackHttpServer verifier(
      zarntest::LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, R"({"status":0,"hidden":1})"));
  // The answer shows the "purchase success" alert. The verification runs
  // beside the frames, and the end of a run cuts it short: the run goes on
  // until its reply is in, however slow the machine, then is ended. It is
  // leak-checked and bounded (a run that hangs fails instead of holding the
  // suite).
  zarntest::RunningProgram program({zarn(), "--headless", "--window", "480x320", "--data", dir.path(), "--store",
                                    dir.file("store.json"), "--verify-url", verifier.url("/verifyReceipt")});
  ASSERT_TRUE(program.started());
  EXPECT_TRUE(program.waitForOutput("verification reply: status 200")) << program.output();
  program.signal(SIGTERM);
  const zarntest::ProgramRun run{program.waitForExit(), program.output()};
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Complete Transaction"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("no level: progress not saved"), std::string::npos) << run.output;
  EXPECT_FALSE(std::ifstream(dir.file("gameSave1")).good());
  EXPECT_EQ(run.output.find("hidden"), std::string::npos) << "the reply is not logged";
  const auto requests = verifier.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string receipt = nlohmann::json::parse(requests[0].body)["receipt-data"].get<std::string>();
  unsigned char* bytes = nullptr;
  const uint32_t n = e2d::base64DecodeAlloc(reinterpret_cast<const unsigned char*>(receipt.data()),
                                            static_cast<uint32_t>(receipt.size()), &bytes);
  EXPECT_NE(std::string(reinterpret_cast<char*>(bytes), n).find("zarn1En_l_1"), std::string::npos);
  delete[] bytes;
}

// The MP potion button of a new game (no MP potions) asks the store for
// payment 13, and the local store's answer comes back as the store's own
// alert, with nothing of the game's added.
TEST(ProgramStore, TheEmptyManaPotionButtonReachesTheStoreAndItsAnswer) {
  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("store.json", R"({"products": {"zarn1En_l_2": "purchased"}})"));
  // START, SKIP on the prologue's talk, then the MP potion (its button at
  // 232 left of and 115 above the bottom-right corner of the 568 x 320
  // canvas).
  const zarntest::ProgramRun run = zarntest::runCommand(
      zarntest::hangGuard() + zarn() + " --headless --frames 480 --window 1136x640 --language en-US --data " + dir.path() +
      " --store " + dir.file("store.json") + " --tap 568,550@120 --tap 910,48@330 --tap 672,410@430 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::size_t asked = run.output.find("payId is 13");
  ASSERT_NE(asked, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("zarn1En_l_2", asked), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Complete Transaction", asked), std::string::npos) << run.output;
}

}  // namespace
