// The end of a run leaves no worker of the run behind: sessions started and
// ended over and over while the rating prompt's checks are still busy never
// return before those checks have ended, so nothing is left using the user
// defaults or the path settings once the process goes on to destroy them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/app/AppDelegate.h"
#include "game/app/ProgramSession.h"
#include "game/app/RatingPrompt.h"
#include "host/paths.h"
#include "host/preferred_language.h"
#include "host/reachability.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SessionEnd, EveryRunWaitsForTheChecksItStarted) {
  RatingPrompt& prompt = RatingPrompt::shared();
  // A slow clock keeps each check busy well past the end of its run (a new
  // data folder makes every launch start the counters afresh, reading it).
  prompt.setClock([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    return 1000.0;
  });
  testing::internal::CaptureStdout();
  for (int run = 0; run < 8; ++run) {
    zarntest::TempDir data;
    AppDelegate app;
    ProgramOptions options;
    options.headless = true;
    options.resources = ZARN_CONTENT_DIR;
    options.data = data.path();
    options.language = "en-US";
    options.network = "off";  // the event's check posts no alert
    options.frames = 1 + run % 3;
    const int before = prompt.finishedChecks();
    ProgramSession session(options);
    std::string reason;
    ASSERT_TRUE(session.start(reason)) << reason;
    prompt.userDidSignificantEvent(true);
    while (session.step()) {
    }
    session.finish();
    EXPECT_EQ(prompt.finishedChecks(), before + 2) << "run " << run;
    host::resetPaths();
  }
  testing::internal::GetCapturedStdout();
  prompt.setClock(nullptr);
  host::setPreferredLanguage("");
  host::resetNetworkReachable();
}

}  // namespace
