/*
 * Drives the rating prompt through launches, significant events and alert button presses, then
 * reads the alert held by the installed controller, the director's pause state, the shared
 * eventCode and the counters kept in user defaults. Each test gets a fresh data folder, a fixed
 * clock and default settings. The prompt's checks run detached, so the fixture records how many
 * finished checks it expects and waits for them before reading results and before tearing down.
 * Button index 0 declines, 1 rates and 2 asks for a later reminder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/director/CCDirector.h"
#include "game/app/GameViewConTronller.h"
#include "game/app/RatingPrompt.h"
#include "game/app/ShellBridge.h"
#include "game/app/ShellServiceHooks.h"
#include "game/app/StoreServices.h"
#include "game/runtime/ShellServices.h"
#include "host/main_queue.h"
#include "host/paths.h"
#include "host/reachability.h"
#include "host/user_defaults.h"
#include "tests/support/busy_machine.h"
#include "tests/support/engine_gl.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kNow = 1735689600.0;  // 1 January 2025, 00:00 UTC

class RatingTest : public zarntest::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    // A fatal failure in the base set-up leaves no usable engine, so nothing below may run.
    if (HasFatalFailure()) return;
    // A new temporary folder per test means the defaults file starts absent and every counter
    // starts at zero.
    host::setDataFolder(data_.path());
    // Work queued by an earlier test must not run against this test's controller.
    host::MainQueue::shared().drain();
    // With the clock fixed, stored dates such as the reminder and first-use dates equal kNow
    // exactly.
    prompt().setClock([] { return kNow; });
    // The prompt is a shared singleton and one test changes its appVersion, so settings are reset
    // here.
    prompt().settings() = RatingSettings{};
    controller_ = std::make_unique<GameViewConTronller>(ControllerSettings{});
    appShellObjects.controller = controller_.get();
    eventCode = 0;
    // A shown alert pauses the director; resuming keeps the pause checks of each test independent.
    e2d::CCDirector::shared()->resumeRunning();
  }
  void TearDown() override {
    // A check still running could reach the controller, so all started checks must finish before
    // it is freed.
    waitForChecks();
    host::MainQueue::shared().drain();
    // The shell pointer is cleared before the controller is destroyed so it never points at freed
    // memory.
    appShellObjects.controller = nullptr;
    controller_.reset();
    // Undoes setNetworkReachable(false) from the offline test.
    host::resetNetworkReachable();
    prompt().setClock(nullptr);
    eventCode = 0;
    e2d::CCDirector::shared()->resumeRunning();
    host::resetPaths();
    EngineGLTest::TearDown();
  }

  static RatingPrompt& prompt() { return RatingPrompt::shared(); }
  static host::UserDefaults& defaults() { return host::UserDefaults::standard(); }

  // Waits until every detached check started so far has ended.
  void waitForChecks() {
    // Polls until the finished count reaches started_; the assertion after it reports a poll that
    // gave up.
    zarntest::eventually([this] { return prompt().finishedChecks() >= started_; });
    ASSERT_GE(prompt().finishedChecks(), started_);
  }
  void significantEvent() {
    // Each call below starts exactly one detached check, so one more than the current finished
    // count marks it done.
    started_ = prompt().finishedChecks() + 1;
    prompt().userDidSignificantEvent(true);
    waitForChecks();
    // The alert appears through the main queue, so it is drained after the check ends.
    host::MainQueue::shared().drain();
  }
  void launch() {
    started_ = prompt().finishedChecks() + 1;
    prompt().appLaunched(false);
    waitForChecks();
  }
  // Null when no alert is showing.
  const AlertView* alert() const { return controller_->alerts().current(); }

  zarntest::TempDir data_;
  std::unique_ptr<GameViewConTronller> controller_;
  int started_ = 0;
};

TEST_F(RatingTest, ASignificantEventShowsTheAlertAndCountsNothing) {
  launch();
  significantEvent();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "please rating us, and you'll be rewarded 50 diamonds");
  EXPECT_EQ(alert()->message, "");
  EXPECT_EQ(alert()->button, "No, thx");
  EXPECT_EQ(alert()->otherButtons, (std::vector<std::string>{"go rating Morvath I", "remind me later"}));
  EXPECT_TRUE(e2d::CCDirector::shared()->isPaused());
  // Showing the alert adds nothing; the count rises only when the rate button is pressed, as the
  // rate test shows.
  EXPECT_EQ(defaults().integerForKey(kRatingSignificantEventCount), 0);
  EXPECT_EQ(eventCode, 0);
}

TEST_F(RatingTest, WithoutANetworkNothingShowsAndNothingPauses) {
  // Offline, the check shows no alert and leaves the director running.
  host::setNetworkReachable(false);
  significantEvent();
  EXPECT_EQ(alert(), nullptr);
  EXPECT_FALSE(e2d::CCDirector::shared()->isPaused());
}

TEST_F(RatingTest, TheBridgeAsksThePromptThroughItsHook) {
  // Installs the shell hooks, so platformSignificantEvent reaches the prompt through them rather
  // than directly.
  registerStoreServices();
  started_ = prompt().finishedChecks() + 1;
  platformSignificantEvent();
  waitForChecks();
  host::MainQueue::shared().drain();
  EXPECT_NE(alert(), nullptr);
  // The hooks are shared state; clearing them keeps later tests from going through this
  // registration.
  shellServiceHooks() = ShellServiceHooks{};
}

TEST_F(RatingTest, TheRateButtonPaysOncePerVersion) {
  launch();
  significantEvent();
  // The review page is opened through a logged line, captured here to check its URL.
  testing::internal::CaptureStdout();
  controller_->alerts().press(1);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(e2d::CCDirector::shared()->isPaused());
  EXPECT_EQ(eventCode, 5);
  EXPECT_EQ(defaults().integerForKey(kRatingSignificantEventCount), 1);
  EXPECT_TRUE(defaults().boolForKey(kRatingRatedCurrentVersion));
  EXPECT_NE(log.find("open url: itms-apps://store.invalid/us/app/itunes-u/id0?action=write-review"),
            std::string::npos);

  eventCode = 0;
  significantEvent();
  controller_->alerts().press(1);
  // The current version is already rated, so the second press pays nothing, though it still counts
  // the event.
  EXPECT_EQ(eventCode, 0) << "neither 5 nor 7 the second time";
  EXPECT_EQ(defaults().integerForKey(kRatingSignificantEventCount), 2);
}

TEST_F(RatingTest, DeclineAndReminderAnswerSeven) {
  significantEvent();
  // Declining answers 7 and is remembered in defaults.
  controller_->alerts().press(0);
  EXPECT_EQ(eventCode, 7);
  EXPECT_TRUE(defaults().boolForKey(kRatingDeclinedToRate));
  EXPECT_FALSE(e2d::CCDirector::shared()->isPaused());

  eventCode = 0;
  significantEvent();
  // Index 2 is the reminder: it stores the clock's time and, like the decline, leaves the event
  // count at 0.
  controller_->alerts().press(2);
  EXPECT_EQ(eventCode, 7);
  EXPECT_DOUBLE_EQ(defaults().doubleForKey(kRatingReminderRequestDate), kNow);
  EXPECT_EQ(defaults().integerForKey(kRatingSignificantEventCount), 0);
}

// The cases show three URL forms: "7.0.4" gives the short app path; "8.0" and "10.3" give the
// reviews page; 6.x, 7.1.x, 11.0 and 12.1 give the write-review page.
TEST_F(RatingTest, TheReviewPageFollowsThePlatformVersion) {
  struct Case {
    const char* version;
    const char* url;
  } cases[] = {
      {"7.0.4", "itms-apps://h.test/app/id42"},
      {"10.3",
       "itms-apps://h.test/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=42&onlyLatestVersion=true"
       "&pageNumber=0&sortOrdering=1&type=Purple+Software"},
      {"8.0", "itms-apps://h.test/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=42&onlyLatestVersion=true"
              "&pageNumber=0&sortOrdering=1&type=Purple+Software"},
      {"7.1.2", "itms-apps://h.test/us/app/itunes-u/id42?action=write-review"},
      {"6.1", "itms-apps://h.test/us/app/itunes-u/id42?action=write-review"},
      {"12.1", "itms-apps://h.test/us/app/itunes-u/id42?action=write-review"},
      {"11.0", "itms-apps://h.test/us/app/itunes-u/id42?action=write-review"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(RatingPrompt::reviewURL(c.version, "h.test", 42), c.url);
  }
}

TEST_F(RatingTest, CountersSurviveARestartAndStartAfreshForANewVersion) {
  launch();
  launch();
  significantEvent();
  controller_->alerts().press(1);
  // A second UserDefaults read straight from the file proves the values were written to disk, not
  // only held in memory.
  host::UserDefaults reread(data_.file("defaults.json"));
  EXPECT_EQ(reread.stringForKey(kRatingCurrentVersion), "1.0");
  // Two launches give a use count of 2.
  EXPECT_EQ(reread.integerForKey(kRatingUseCount), 2);
  EXPECT_EQ(reread.integerForKey(kRatingSignificantEventCount), 1);
  EXPECT_TRUE(reread.boolForKey(kRatingRatedCurrentVersion));
  EXPECT_DOUBLE_EQ(reread.doubleForKey(kRatingFirstUseDate), kNow);

  // On the next launch the new version resets the counters: the use count becomes 1 for this
  // launch, and the event count and rated flag are cleared.
  prompt().settings().appVersion = "1.1";
  launch();
  EXPECT_EQ(defaults().integerForKey(kRatingUseCount), 1);
  EXPECT_EQ(defaults().integerForKey(kRatingSignificantEventCount), 0);
  EXPECT_FALSE(defaults().boolForKey(kRatingRatedCurrentVersion));
}

TEST_F(RatingTest, ACorruptDefaultsFileReadsEmpty) {
  // A truncated JSON object; were it parsed, the use count would read 7 before the launch.
  std::ofstream(data_.file("defaults.json")) << "{\"ratingUseCount\": 7,";
  defaults().reload();
  launch();
  // 1 rather than 8 shows the corrupt file was read as empty.
  EXPECT_EQ(defaults().integerForKey(kRatingUseCount), 1);
}

}  // namespace
