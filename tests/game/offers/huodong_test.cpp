// The revive offer: opened by the hero's death, reviving for diamonds, the
// video request and the video's revive, giving up.
#include <gtest/gtest.h>

#include "game/app/BaseSence.h"
#include "game/app/CanvasStates.h"
#include "game/runtime/ShellServices.h"
#include "game/runtime/TextTables.h"
#include "game/screens/UI_Huodong.h"
#include "tests/game/offers/offers_fixture.h"

namespace zarntest {
namespace {

// The state the revive offer runs in; a revive or a refusal that closes the screen leads to state
// 4 or to the title.
constexpr int kOfferState = 31;

class HuodongTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    if (HasFatalFailure()) return;
    retarget(offer());
  }
  UI_Huodong* offer() const { return UI_Huodong::shared(game_); }
  // The hero at 0 hit points in free play, ticked until its death opens
  // the offer.
  void die() {
    // At 0 hit points the death may take up to 400 ticks to open the offer. The recorded sounds
    // are cleared afterwards so that later checks count only the test's own sounds.
    hero()->nHp[0] = 0;
    for (int i = 0; i < 400 && levelState() != kOfferState; ++i) tick();
    ASSERT_EQ(levelState(), kOfferState);
    sound_.clear();
  }
  // All of the offer's buttons and frames come from group 21.
  std::pair<int, int> part(int frame, int p) const { return anchor(canvas_->pUiGroup21, frame, p); }
};

TEST_F(HuodongTest, TheHerosDeathOpensTheOfferWithItsVideoButton) {
  die();
  EXPECT_TRUE(game_->bHeroDown);
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_TRUE(offer()->bVideoOffered);
  EXPECT_EQ(canvas_->nScreenReturnState, 4);
  // With varBlock[0] at 6, the pulsing video button is drawn on part 3, one step for every two
  // ticks.
  game_->varBlock[0] = 6;
  const auto frames = framesOf(paintRecorded(), canvas_->pUiGroup21);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].frame, 2);
  EXPECT_EQ(frames[0].part, -1);
  EXPECT_EQ(frames[1].frame, 3);
  EXPECT_EQ(frames[1].part, 3) << "the pulse steps every two ticks";
  // The death must leave no dirty bits behind.
  EXPECT_EQ(game_->nDirtyBits, 0);
}

TEST_F(HuodongTest, TwentyDiamondsReviveWithPotionsAndNineteenDoNot) {
  die();
  canvas_->nDiamonds = 19;
  // Part 1 of frame 2 is revive-for-diamonds. 19 diamonds are refused with a toast, menuTab set to
  // 30 and the screen kept open.
  tap(part(2, 1));
  EXPECT_EQ(toast(), txtNoDiamonds[0]);
  EXPECT_EQ(levelState(), kOfferState);
  EXPECT_EQ(menuTab, 30);

  canvas_->nDiamonds = 20;
  const int hpPotions = stackCount(3), mpPotions = stackCount(7);
  tap(part(2, 1));
  EXPECT_EQ(canvas_->nDiamonds, 0);
  // A revive at 20 diamonds also adds three stacks of rows 3 and 7, fills hit points to their
  // maximum and protects the hero for 200 ticks.
  EXPECT_EQ(stackCount(3), hpPotions + 3);
  EXPECT_EQ(stackCount(7), mpPotions + 3);
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bHeroDown);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(hero()->nHp[0], hero()->nHp[1]);
  EXPECT_EQ(hero()->nProtectTicks, 200);
}

TEST_F(HuodongTest, TheVideoIsAskedOnceItsButtonGoesAndTheEventRevives) {
  die();
  // The video button asks once, with reward kind 1 and a cool-down of 20, and stops being offered.
  // After that only frame 0 is painted.
  tap(part(2, 3));
  EXPECT_EQ(requests("showVideo"), 1);
  EXPECT_EQ(canvas_->nVideoRewardKind, 1);
  EXPECT_EQ(game_->nRewardCooldown, 20);
  EXPECT_EQ(canvas_->nVideoRequests, 1);
  EXPECT_FALSE(offer()->bVideoOffered);
  const auto frames = framesOf(paintRecorded(), canvas_->pUiGroup21);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].frame, 0);
  // The button is gone: the same place asks nothing more.
  tap(part(2, 3));
  EXPECT_EQ(requests("showVideo"), 1);
  EXPECT_EQ(levelState(), kOfferState);

  // The watched video's answer.
  eventCode = 8;
  // Answering event code 8 revives the hero, closes the screen and clears the event code back to
  // 0.
  BaseSence::answerEvent(canvas_);
  EXPECT_EQ(eventCode, 0);
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bHeroDown);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(hero()->nHp[0], hero()->nHp[1]);
}

TEST_F(HuodongTest, AVideoAskedDuringTheCooldownIsDroppedButItsButtonGoes) {
  die();
  game_->nRewardCooldown = 5;
  // The touch handler is called directly while the cool-down is 5. No video is requested, yet the
  // video flag is cleared all the same.
  offer()->handleTouch(53, kOfferState, 0);
  EXPECT_EQ(requests("showVideo"), 0);
  EXPECT_FALSE(offer()->bVideoOffered);
}

TEST_F(HuodongTest, GivingUpLeavesTheLevelWithTheFailToast) {
  die();
  // A tap at (3, 3) hits no button. It plays one click and leaves the offer open.
  tap(3, 3);
  EXPECT_EQ(sound_.effectsPlayed().size(), 1u) << "a tap anywhere clicks";
  EXPECT_EQ(levelState(), kOfferState);
  // Part 2 gives up: the canvas goes to the title with the fail toast and the screen closed.
  tap(part(2, 2));
  EXPECT_EQ(canvas_->nCanvasState, kStateTitle);
  EXPECT_EQ(toast(), txtFail[0]);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(menuTab, 30);
}

TEST_F(HuodongTest, TheHudOpenerKeepsItsOwnInstanceOnlyInTheList) {
  // Command 307 opens the offer from the HUD through a fresh instance kept in extraScreens, not
  // through the shared one.
  hero()->runCommand(307);
  EXPECT_EQ(levelState(), kOfferState);
  EXPECT_EQ(game_->extraScreens.size(), 1);
  EXPECT_NE(game_->extraScreens.at(0), static_cast<void*>(offer()));
  EXPECT_EQ(menuTab, 30);
  EXPECT_EQ(canvas_->nOpenerState, 4);
}

}  // namespace
}  // namespace zarntest
