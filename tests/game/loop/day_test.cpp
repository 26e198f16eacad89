// The server-day checks behind the daily reward, and the payment entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/loop/loop_fixture.h"

namespace {

// Runs one tick so the level controller and settings exist. It seeds a stored server day of 5 and
// 3 videos watched today. It snapshots the settings file so each test can tell whether a day check
// rewrote it.
class DayTest : public zarntest::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    if (HasFatalFailure()) return;
    canvas_->tick();  // the level controller and the settings exist
    canvas_->nStoredServerDay = 5;
    canvas_->nVideosToday = 3;
    // The snapshot is taken after the in-memory fields change, so it holds the file as the first
    // tick left it.
    settings_ = dataFile("gameSet");
  }
  std::string settings_;
};

TEST_F(DayTest, NoAnswerNeverFetchedOrTheSameDayIsNoNewDayAndWritesNothing) {
  // None of these answers counts as a new day. Each must leave the stored day, the video count,
  // the new-day flag and the file bytes exactly as seeded.
  for (const int day : {11111, 0, 5}) {
    controller_.serverDayAnswer = day;
    EXPECT_FALSE(canvas_->checkNewServerDay()) << day;
    EXPECT_EQ(canvas_->nStoredServerDay, 5);
    EXPECT_EQ(canvas_->nVideosToday, 3);
    EXPECT_FALSE(canvas_->bNewDay);
    EXPECT_EQ(dataFile("gameSet"), settings_) << day;
  }
  // Each check asks the controller exactly once, and none of the three asks for anything else.
  EXPECT_EQ(controller_.calls, std::vector<std::string>(3, "GetURLTime"));
}

// Answer 6 differs from the stored 5: it is stored, the daily video count resets to 0, and the
// settings are rewritten. The second check sees 6 again, returns false, and leaves the file
// unchanged.
TEST_F(DayTest, ANewDayIsStoredAndWrittenOnce) {
  controller_.serverDayAnswer = 6;
  EXPECT_TRUE(canvas_->checkNewServerDay());
  EXPECT_EQ(canvas_->nStoredServerDay, 6);
  EXPECT_EQ(canvas_->nVideosToday, 0);
  EXPECT_TRUE(canvas_->bNewDay);
  const std::string written = dataFile("gameSet");
  // The rewritten settings record keeps its fixed size of 409600 bytes.
  EXPECT_EQ(written.size(), 409600u);
  EXPECT_NE(written, settings_);
  EXPECT_FALSE(canvas_->checkNewServerDay());
  EXPECT_EQ(dataFile("gameSet"), written);
}

TEST_F(DayTest, TheDayIsKnownOnlyWithAnAnswer) {
  const struct {
    int day;
    bool known;
  } cases[] = {{11111, false}, {0, false}, {1, true}, {31, true}};
  for (const auto& c : cases) {
    controller_.serverDayAnswer = c.day;
    EXPECT_EQ(canvas_->isServerDayKnown(), c.known) << c.day;
  }
}

// Before the first tick the settings record is not read: a new day would
// overwrite it with the defaults.
TEST_F(DayTest, BeforeTheFirstTickNoDayIsNewAndTheSettingsStay) {
  dropCanvas();
  makeCanvas();
  controller_.serverDayAnswer = 9;
  EXPECT_FALSE(canvas_->checkNewServerDay());
  // Answer 9 is not taken, so the stored day stays at its zero start.
  EXPECT_EQ(canvas_->nStoredServerDay, 0);
  EXPECT_EQ(dataFile("gameSet"), settings_);
}

TEST_F(DayTest, ThePaymentEntryMarksTheCanvasWaitingAndAsksTheStore) {
  const int diamonds = canvas_->nDiamonds;
  canvas_->startPayment(12);
  EXPECT_TRUE(canvas_->bPaymentPending);
  EXPECT_EQ(canvas_->nPayId, 12);
  // The store is asked with the product id appended to the call name.
  EXPECT_EQ(controller_.calls, std::vector<std::string>{"PayForproduct 12"});
  canvas_->onPurchaseEvent(1, false);  // a completed purchase grants nothing
  EXPECT_EQ(canvas_->nDiamonds, diamonds);
}

}  // namespace
