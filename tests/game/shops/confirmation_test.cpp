// The purchase confirmation: its panel, the gold pack's pay id, and the
// back button by the opener's state.
#include <gtest/gtest.h>

#include "game/screens/UI_StageClear.h"
#include "tests/game/shops/shops_fixture.h"

namespace zarntest {
namespace {

// The level state in which the stage-clear screen shows the confirmation.
constexpr int kConfirmState = 24;

class ConfirmationTest : public ShopsTest {
 protected:
  // Each test starts on the confirmation with a screen open, as if something had opened it.
  void SetUp() override {
    ShopsTest::SetUp();
    if (HasFatalFailure()) return;
    screenOfThisLevel<UI_StageClear>();
    setLevelState(kConfirmState);
    game_->bScreenOpen = true;
  }
  // Where part `part` of frame 3 of the panel's group is drawn, for tapping.
  std::pair<int, int> panelPart(int part) const { return anchor(canvas_->pUiGroup16, 3, part); }
};

TEST_F(ConfirmationTest, PaintDrawsItsPanel) {
  const auto calls = paintRecorded();
  ASSERT_EQ(framesOf(calls, canvas_->pUiGroup16, 3, -1).size(), 1u);
  EXPECT_EQ(game_->nDirtyBits, 0);
}

// Part 5 asks the store for pay id 8's product and leaves the confirmation showing; draining the
// shell's answer lets a second tap pay again.
TEST_F(ConfirmationTest, BuyAsksForTheGoldPackAndStaysOpenTwice) {
  tapAndWait(panelPart(5));
  EXPECT_EQ(levelState(), kConfirmState);
  EXPECT_EQ(menuTab, 8);
  ASSERT_EQ(products().size(), 1u);
  EXPECT_EQ(products().back(), productOf(8));
  drainShell();
  tapAndWait(panelPart(5));
  EXPECT_EQ(products().size(), 2u) << "a second payment";
}

// A tap on no button still clicks; a tap straight after is dropped whole, with neither a purchase
// nor a click.
TEST_F(ConfirmationTest, EveryAcceptedTapClicksAndTheCoolDownDropsTheNext) {
  tap({2, 2});
  EXPECT_EQ(sound_.effectsPlayed().size(), 1u) << "a tap on no button";
  tap(panelPart(5));
  EXPECT_TRUE(products().empty()) << "within the cool-down";
  EXPECT_EQ(sound_.effectsPlayed().size(), 1u);
}

TEST_F(ConfirmationTest, BackGoesToTheOpenerByItsState) {
  struct Case {
    int opener, state;
  } cases[] = {{6, 6}, {7, 7}, {8, 8}, {15, 15}, {17, 17}, {30, 30}, {9, kConfirmState}, {0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    setLevelState(kConfirmState);
    game_->bScreenOpen = true;
    canvas_->nOpenerState = static_cast<int8_t>(c.opener);
    backKey();
    EXPECT_EQ(levelState(), c.state);
    EXPECT_EQ(canvas_->nOpenerState, c.opener == 9 ? 9 : 0);
    EXPECT_EQ(game_->bScreenOpen, c.opener != 0);
  }
}

}  // namespace
}  // namespace zarntest
