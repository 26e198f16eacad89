// How the program's run loop keeps time, and what it tells the user at
// start: a run without a display waits for each frame as a window run does,
// only --headless steps its clock, and a run with no time address says that
// the day stays unknown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/CCDirectorCaller.h"
#include "game/app/AppDelegate.h"
#include "game/app/Program.h"
#include "game/app/ProgramSession.h"
#include "host/frame_driver.h"
#include "host/paths.h"
#include "host/preferred_language.h"
#include "tests/support/temp_dir.h"

namespace {

// Moves only when the loop sleeps, by exactly the sleep, and remembers
// every sleep.
class RecordingClock final : public host::FrameClock {
 public:
  double now() override { return seconds; }
  void sleepFor(double wait) override {
    if (wait <= 0) return;
    seconds += wait;
    sleeps.push_back(wait);
  }

  double seconds = 500.0;
  std::vector<double> sleeps;
};

size_t countOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class PacingTest : public testing::Test {
 protected:
  void SetUp() override {
    // The next frame caller is made with this clock unless the run puts
    // its own in.
    e2d::CCDirectorCaller::destroy();
    e2d::CCDirectorCaller::useClock(&clock);
    options.resources = ZARN_CONTENT_DIR;
    options.data = data.path();
    options.language = "en-US";
  }
  void TearDown() override {
    if (session) session->finish();
    session.reset();
    e2d::CCDirectorCaller::useClock(nullptr);
    e2d::CCDirectorCaller::destroy();
    host::resetPaths();
    host::setPreferredLanguage("");
  }
  // Starts the run; what it wrote on standard error.
  std::string start() {
    session = std::make_unique<ProgramSession>(options);
    testing::internal::CaptureStderr();
    std::string reason;
    const bool started = session->start(reason);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started) << reason;
    return err;
  }
  void frames(int n) {
    const int target = session->framesDrawn() + n;
    for (int guard = 0; session->framesDrawn() < target && guard < n * 4; ++guard) session->step();
    ASSERT_EQ(session->framesDrawn(), target);
  }

  RecordingClock clock;
  zarntest::TempDir data;
  AppDelegate app;
  ProgramOptions options;
  std::unique_ptr<ProgramSession> session;
};

// The tests run with no display: a run without --headless meets what a
// desktop user without one meets.
TEST_F(PacingTest, WithoutADisplayAnUnflaggedRunSaysSoAndWaitsForEveryFrame) {
  options.headless = false;
  const std::string err = start();
  EXPECT_EQ(countOf(err, "no display"), 1u) << err;
  EXPECT_NE(err.find("running off-screen"), std::string::npos) << err;
  frames(30);
  // The clock moves only while the loop sleeps: 30 frames at the director's
  // 1/60 s took at least half a second of waiting.
  EXPECT_GE(clock.seconds - 500.0, 30.0 / 60.0 - 1e-6);
  // A frame that is not due yet is waited for, then drawn: one sleep of
  // the whole interval, one frame.
  const size_t sleeps = clock.sleeps.size();
  const int drawn = session->framesDrawn();
  session->step();
  ASSERT_EQ(clock.sleeps.size(), sleeps + 1);
  EXPECT_NEAR(clock.sleeps.back(), 1.0 / 60.0, 1e-9);
  EXPECT_EQ(session->framesDrawn(), drawn + 1);
}

TEST_F(PacingTest, ALoopStepNeverWaitsLongerThanItsEventBudget) {
  // Between a frame and the next one the loop looks at the window's events
  // at least every 0.05 s: with the director at four frames a second, the
  // wait for one frame is cut into steps.
  options.headless = false;
  start();
  frames(2);
  e2d::CCDirectorCaller::shared()->setAnimationInterval(0.25);
  const int drawn = session->framesDrawn();
  const size_t sleeps = clock.sleeps.size();
  int steps = 0;
  while (session->framesDrawn() == drawn && steps < 20) {
    session->step();
    ++steps;
  }
  EXPECT_EQ(steps, 5);
  ASSERT_EQ(clock.sleeps.size(), sleeps + 5);
  for (size_t i = sleeps; i < clock.sleeps.size(); ++i) EXPECT_NEAR(clock.sleeps[i], 0.05, 1e-9);
}

TEST_F(PacingTest, HeadlessKeepsItsSteppedClockAndSaysNothingOfADisplay) {
  options.headless = true;
  const std::string err = start();
  EXPECT_EQ(err.find("no display"), std::string::npos) << err;
  frames(10);
  EXPECT_TRUE(clock.sleeps.empty()) << "a headless run steps a clock of its own";
}

TEST_F(PacingTest, TheUnknownDayIsSaidOnceAtStartWhenNoTimeAddressIsSet) {
  const struct {
    const char* timeUrl;
    size_t lines;
  } cases[] = {{"", 1}, {"http://127.0.0.1:1/", 0}};
  for (const auto& c : cases) {
    options.headless = true;
    options.timeUrl = c.timeUrl;
    std::string err = start();
    testing::internal::CaptureStderr();
    frames(5);
    err += testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(err, "the day is unknown: no time address is set"), c.lines)
        << c.timeUrl << "\n" << err;
    if (c.lines > 0) {
      EXPECT_NE(err.find("--time-url"), std::string::npos) << err;
    }
    session->finish();
    session.reset();
  }
}

TEST(ProgramHelp, TheTimeAddressSaysTheDailyRewardNeedsIt) {
  AppDelegate app;
  const char* argv[] = {"zarn", "--help"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(runProgram(2, argv), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t entry = out.find("--time-url URL");
  ASSERT_NE(entry, std::string::npos) << out;
  const size_t next = out.find("\n  --", entry);
  const std::string text = out.substr(entry, next - entry);
  EXPECT_NE(text.find("daily"), std::string::npos) << text;
  EXPECT_NE(text.find("GIFT"), std::string::npos) << text;
}

}  // namespace
