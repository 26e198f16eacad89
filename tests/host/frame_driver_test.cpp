/*
 * Tests the frame driver against a hand-advanced clock: the test moves time forward in millisecond
 * steps and calls tick, and the frame callback records the clock time of each frame it runs. An
 * animation interval in seconds becomes a whole count of 60-per-second refreshes, frames fall on a
 * fixed grid, and a caller that ticks late gets one frame, not a catch-up burst. waitAndTick
 * sleeps the clock toward the next frame within a bound. A real steady clock is checked separately
 * for rising time and sleeping.
 */
#include "host/frame_driver.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Time moves only when the test adds to t or the driver sleeps; sleepFor advances t at once, so
// driver waits cost no real time.
class ManualClock : public host::FrameClock {
 public:
  double t = 100.0;
  double now() override { return t; }
  void sleepFor(double seconds) override { t += seconds; }
};

class FrameDriverTest : public ::testing::Test {
 protected:
  FrameDriverTest() : driver(&clock) {
    driver.setFrameCallback([this] { frames.push_back(clock.t); });
  }
  // Steps the clock in 1 ms steps for the given time, ticking after each.
  void run(double seconds) {
    // Rounding rather than truncating keeps, for example, 1.0 s at 1000 steps despite
    // floating-point error in seconds * 1000.
    const int steps = int(std::lround(seconds * 1000));
    for (int i = 0; i < steps; ++i) {
      clock.t += 0.001;
      driver.tick();
    }
  }
  int framesSince(size_t from) const { return int(frames.size() - from); }

  ManualClock clock;
  host::FrameDriver driver;
  std::vector<double> frames;
};

struct IntervalCase {
  double seconds;
  int refreshes;
};

TEST_F(FrameDriverTest, IntervalCountsRefreshesAndIsAtLeastOne) {
  // Each interval becomes a refresh count at 60 per second, never below one: 1/45 s, 1.33
  // refreshes, gives 1, and 0.25 s gives 15; zero, negative and NaN give 1, and a huge value stops
  // at INT_MAX.
  const IntervalCase cases[] = {
      {1.0 / 60, 1},
      {1.0 / 30, 2},
      {0.25, 15},
      {1.0 / 45, 1},
      {0.01, 1},  // shorter than one refresh
      {0, 1},
      {-2, 1},
      {std::numeric_limits<double>::quiet_NaN(), 1},
      {1e12, INT_MAX},
  };
  for (const IntervalCase& c : cases) {
    driver.setAnimationInterval(c.seconds);
    EXPECT_EQ(driver.interval(), c.refreshes) << c.seconds;
    EXPECT_TRUE(driver.isScheduled());
  }
  driver.setInterval(0);
  EXPECT_EQ(driver.interval(), 1);
  driver.setInterval(4);
  EXPECT_EQ(driver.interval(), 4);
}

TEST_F(FrameDriverTest, RunsSixtyFramesASecondOnTheClock) {
  const double start = clock.t;
  driver.setAnimationInterval(1.0 / 60);
  // 1000 one-millisecond ticks; with frames due every 1/60 s, the i-th frame lands within one tick
  // of (i + 1) / 60 s after start.
  run(1.0);
  ASSERT_EQ(frames.size(), 60u);
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_NEAR(frames[i] - start, double(i + 1) / 60, 0.0011) << i;
}

TEST_F(FrameDriverTest, PausedIntervalRunsFourFramesASecondAndResumes) {
  driver.setAnimationInterval(1.0 / 30);
  run(1.0);
  EXPECT_EQ(frames.size(), 30u);
  // 0.25 s is 15 refreshes, so one second holds four frames.
  driver.setAnimationInterval(0.25);
  size_t from = frames.size();
  run(1.0);
  EXPECT_EQ(framesSince(from), 4);
  driver.setAnimationInterval(1.0 / 60);
  from = frames.size();
  run(0.5);
  EXPECT_EQ(framesSince(from), 30);
}

TEST_F(FrameDriverTest, AFrameMayChangeTheIntervalItRunsAt) {
  driver.setFrameCallback([this] {
    frames.push_back(clock.t);
    if (frames.size() == 3) driver.setAnimationInterval(0.25);
  });
  driver.setAnimationInterval(1.0 / 60);
  // Three frames at 1/60 s take 0.05 s; the third switches to 0.25 s, so two more fall in the next
  // 0.5 s, and the extra half millisecond makes sure the last is reached.
  run(1.0 / 20 + 0.5 + 0.0005);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_NEAR(frames[3] - frames[2], 0.25, 0.0011);
  EXPECT_NEAR(frames[4] - frames[3], 0.25, 0.0011);
}

TEST_F(FrameDriverTest, TwoStartsLeaveOneLink) {
  driver.setAnimationInterval(1.0 / 60);
  // Starting twice must not double the frames: a second tick at the same due time returns false,
  // and one more second adds exactly 60, 61 in all.
  driver.startMainLoop();
  driver.startMainLoop();
  clock.t += 1.0 / 60;
  EXPECT_TRUE(driver.tick());
  EXPECT_FALSE(driver.tick());  // one link: one frame per due time
  run(1.0);
  EXPECT_EQ(frames.size(), 61u);
}

TEST_F(FrameDriverTest, ALateCallerGetsOneFrameAndKeepsTheGrid) {
  const double start = clock.t;
  driver.setAnimationInterval(0.25);
  // Frames are due at 0.25, 0.5, 0.75, 1.0, 1.25; a tick at 1.1 runs one frame and the next stays
  // at 1.25, 0.15 s away, rather than 1.35.
  clock.t += 1.1;  // four frames' time passed unseen
  EXPECT_TRUE(driver.tick());
  EXPECT_FALSE(driver.tick());
  EXPECT_NEAR(driver.timeUntilNextFrame(), 0.15, 1e-9);
  run(0.15);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NEAR(frames[1] - start, 1.25, 1e-9);
}

TEST_F(FrameDriverTest, NoFramesWithoutALink) {
  run(0.1);
  EXPECT_TRUE(frames.empty());
  // With no interval set and no start, there is no schedule, reported as a negative time until the
  // next frame.
  EXPECT_LT(driver.timeUntilNextFrame(), 0);
  driver.startMainLoop();
  run(0.1);
  // startMainLoop alone schedules frames at 1/60 s, so 0.1 s holds six.
  EXPECT_EQ(frames.size(), 6u);
  driver.invalidate();
  run(0.1);
  EXPECT_EQ(frames.size(), 6u);
  EXPECT_FALSE(driver.isScheduled());
}

TEST_F(FrameDriverTest, WaitAndTickSleepsUntilTheFrameIsDue) {
  const double start = clock.t;
  driver.setAnimationInterval(1.0 / 30);
  // Each call sleeps the clock to the next frame at 1/30 s, so three calls end exactly at 0.1 s.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(driver.waitAndTick(1.0));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NEAR(frames[2] - start, 0.1, 1e-9);
  // A short bound wakes the caller before the frame (to handle its events).
  EXPECT_FALSE(driver.waitAndTick(0.01));
  // The 0.01 s bound left the clock at 0.11 s, short of the frame due at 0.1333 s, which the next
  // call then runs.
  EXPECT_NEAR(clock.t - start, 0.11, 1e-9);
  EXPECT_TRUE(driver.waitAndTick(1.0));
  driver.invalidate();
  // With no schedule the call sleeps its whole 0.5 s bound after the frame at 0.1333 s and runs
  // nothing.
  EXPECT_FALSE(driver.waitAndTick(0.5));
  EXPECT_NEAR(clock.t - start, 0.6333333, 1e-6);
}

TEST(SteadyFrameClockTest, IsMonotonicAndSleeps) {
  host::SteadyFrameClock clock;
  const double a = clock.now();
  clock.sleepFor(0.002);
  const double b = clock.now();
  EXPECT_GE(b - a, 0.002);
}

}  // namespace
