/*
 * Tests the game-to-shell bridge. With a RecordingController installed, each request sends its
 * message and the server-time answer lands in serverDay. With none installed, the shared globals
 * stay unchanged. It also checks the achievement id table, its lookup and the significant-event
 * hook.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/app/ShellBridge.h"
#include "game/app/ShellServiceHooks.h"
#include "tests/support/recording_controller.h"

namespace {

// Every bridge request that takes no argument, in the table's order.
void everyRequestButPayment() {
  // These are ten calls, but only nine recorded messages are expected, because platformPopToRoot
  // sends none.
  platformPayForRestore();
  platformStopWaiting();
  platformShowBuySuccess();
  platformShowRestoreSuccess();
  platformShowRestoreFailed();
  platformShowRewardSuccess();
  platformShowRewardSuccessDiamond();
  platformShowVideo();
  platformFetchServerTime();
  platformPopToRoot();
}

// Ids ending 01 to 40 map to number minus one, so "acv_17" gives 16. The id "acv_41", an empty id,
// a one-digit suffix and null each give -1.
TEST(Bridge, AchievementIndexForId) {
  const struct {
    const char* id;
    int index;
  } cases[] = {
      {"zarn2_chs_acv_01", 0}, {"zarn2_chs_acv_17", 16}, {"zarn2_chs_acv_40", 39},
      {"zarn2_chs_acv_41", -1}, {"", -1}, {"zarn2_chs_acv_1", -1}, {nullptr, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(achievementIndexForId(c.id), c.index) << (c.id ? c.id : "(null)");
  }
}

// Each row holds a 16-character id followed only by zero bytes up to kAchievementIdSize.
TEST(Bridge, AchievementRowsAreZeroPadded) {
  for (int i = 0; i < kAchievementCount; ++i) {
    EXPECT_EQ(std::strlen(achievementIds[i]), 16u);
    for (int b = 16; b < kAchievementIdSize; ++b) EXPECT_EQ(achievementIds[i][b], 0);
  }
}

TEST(Bridge, PayForProductSetsIndexThenBuys) {
  zarntest::RecordingController controller;
  zarntest::ControllerInstalled installed(&controller);
  payProductIndex = 0;
  platformPayForProduct(12);
  EXPECT_EQ(payProductIndex, 12);
  EXPECT_EQ(controller.calls, std::vector<std::string>{"PayForproduct 12"});
}

// The globals are shared between tests, so the assertion requires that no controller was left
// installed. Values set beforehand are checked unchanged afterwards, showing that no request wrote
// them.
TEST(Bridge, WithoutControllerEveryRequestIsIdle) {
  ASSERT_EQ(appShellObjects.controller, nullptr);
  payProductIndex = 5;
  serverDay = 7;
  eventCode = 0;
  platformPayForProduct(12);
  everyRequestButPayment();
  EXPECT_EQ(payProductIndex, 5);
  EXPECT_EQ(serverDay, 7);
  EXPECT_EQ(eventCode, 0);
  serverDay = 11111;
}

TEST(Bridge, EachRequestSendsItsMessage) {
  zarntest::RecordingController controller;
  controller.serverDayAnswer = 9;
  zarntest::ControllerInstalled installed(&controller);
  everyRequestButPayment();
  EXPECT_EQ(controller.calls,
            (std::vector<std::string>{"PayForrestore", "stopWaiting", "showBuySuccess",
                                      "showRestoreSuccess", "showRestoreFailed",
                                      "showRewardSuccess", "showRewardSuccessDiamond",
                                      "showVideo", "GetURLTime"}));
  // The controller's answer of 9 to GetURLTime is stored in serverDay. The shared globals are
  // reset afterwards.
  EXPECT_EQ(serverDay, 9);
  serverDay = 11111;
  eventCode = 0;
}

// The count goes up even with no hook set, and the prompt runs only while the hook is set.
TEST(Bridge, SignificantEventNeedsNoControllerAndReachesThePrompt) {
  int prompts = 0;
  shellServiceHooks().significantEvent = [&] { ++prompts; };
  const int before = significantEventCount;
  platformSignificantEvent();
  EXPECT_EQ(significantEventCount, before + 1);
  EXPECT_EQ(prompts, 1);
  shellServiceHooks().significantEvent = nullptr;
  platformSignificantEvent();
  EXPECT_EQ(prompts, 1);
}

// The captured stdout must match exactly, including the space before the newline.
TEST(Bridge, LogCurrentDayPrintsZero) {
  testing::internal::CaptureStdout();
  platformLogCurrentDay();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "e2d: getCurrentDay, CdataDay is 0 \n");
}

}  // namespace
