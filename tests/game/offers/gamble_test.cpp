// The single-item offer: what it shows, a purchase at the price and one
// diamond short, a full bag, and a map without an offer row.
#include <gtest/gtest.h>

#include "game/runtime/TextTables.h"
#include "game/screens/UI_GAMBLE.h"
#include "game/world/DialogBox.h"
#include "tests/game/offers/offers_fixture.h"
#include "tests/support/demo_maps.h"

namespace zarntest {
namespace {

// The state the single-item offer screen runs in; a purchase moves the level to state 4.
constexpr int kOfferState = 32;
constexpr int kTownMap = zarntest::kDemoTownMap;
constexpr int kMerchantTrigger = 3;
constexpr int kRing = 4;  // the town's offer: equipment row 4 for 30 diamonds
constexpr int kPrice = 30;

// Every test opens the town's offer, so the setup stops with a failure if the save did not start
// on the town map.
class GambleTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    if (HasFatalFailure()) return;
    retarget(offer());
    ASSERT_EQ(game_->nMapId, kTownMap);
  }
  UI_GAMBLE* offer() const { return UI_GAMBLE::shared(game_); }
  // Opens the offer as the merchant's script does.
  void open(int map) {
    // The screen reads the offer row for the given map and the merchant's trigger, and the test
    // then switches state itself.
    offer()->open(map, kMerchantTrigger);
    setLevelState(kOfferState);
    game_->bScreenOpen = true;
  }
  // Both buttons are parts of frame 0 of group 20: buy is part 2 and close is part 3.
  void tapBuy() { tap(anchor(canvas_->pUiGroup20, 0, 2)); }
  void tapClose() { tap(anchor(canvas_->pUiGroup20, 0, 3)); }
  // The merchant's units: those of its trigger.
  std::vector<XObj*> merchants() const {
    std::vector<XObj*> out;
    for (int i = 0; i < game_->units.size(); ++i) {
      auto* unit = static_cast<XObj*>(game_->units.at(i));
      if (unit->cState != nullptr && unit->cState[13] == kMerchantTrigger) out.push_back(unit);
    }
    return out;
  }
};

TEST_F(GambleTest, TheOfferShowsTheItemItsTextAndPrice) {
  open(kTownMap);
  EXPECT_EQ(offer()->sTitle, "Silver Ring");
  ASSERT_EQ(offer()->nLineCount, 1);
  EXPECT_EQ(offer()->sLines[0], "A travelling merchant's ring.");
  const auto calls = paintRecorded();
  const auto panel = framesOf(calls, canvas_->pUiGroup20);
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].frame, 0);
  const auto icons = framesOf(calls, canvas_->pUiGroup11);
  ASSERT_EQ(icons.size(), 1u);
  // The item icon comes from group 11, with the offer's icon index as its part, placed at part 4's
  // x.
  EXPECT_EQ(icons[0].part, offer()->nIcon);
  const auto iconAt = anchor(canvas_->pUiGroup20, 0, 4);
  EXPECT_EQ(icons[0].x, iconAt.first);
  const auto texts = textsOf(calls);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Silver Ring");
  EXPECT_EQ(texts[1], "A travelling merchant's ring.");
  const auto digits = framesOf(calls, canvas_->pUiGroup3);
  ASSERT_EQ(digits.size(), 2u) << "\"30\" in digit frame 34";
  EXPECT_EQ(digits[0].frame, 34);
  // The two price digits sit 18 pixels apart.
  EXPECT_EQ(digits[1].x - digits[0].x, 18);
}

TEST_F(GambleTest, ThePriceBuysAndOneDiamondLessDoesNot) {
  open(kTownMap);
  // One diamond below the price must bring the no-diamonds toast with no charge, and the screen
  // stays open.
  canvas_->nDiamonds = kPrice - 1;
  tapBuy();
  EXPECT_EQ(toast(), txtNoDiamonds[0]);
  EXPECT_EQ(canvas_->nDiamonds, kPrice - 1);
  EXPECT_EQ(levelState(), kOfferState);

  canvas_->nDiamonds = kPrice;
  const int rings = bagCount(kRing);
  tapBuy();
  EXPECT_EQ(canvas_->nDiamonds, 0);
  EXPECT_EQ(bagCount(kRing), rings + 1);
  EXPECT_EQ(toast(), txtBought[0]);
  // A purchase sets the trigger's variable to 16 and hides each merchant unit by setting its
  // cState[7] to -1.
  EXPECT_EQ(Game::accessVarArray(game_, -1, kMerchantTrigger, 0, false), 16);
  for (XObj* unit : merchants()) EXPECT_EQ(unit->cState[7], -1) << "hidden";
  EXPECT_EQ(levelState(), 4);
}

TEST_F(GambleTest, AFullBagTakesNoDiamondsAndKeepsTheOfferOpen) {
  open(kTownMap);
  // With a full bag the purchase is refused before any charge: no diamonds taken, no ring, no
  // toast, the bag dialog instead, and the trigger variable left at its mark.
  fillBag();
  canvas_->nDiamonds = 100;
  const int rings = bagCount(kRing);
  const int mark = Game::accessVarArray(game_, -1, kMerchantTrigger, 0, false);
  tapBuy();
  EXPECT_EQ(canvas_->nDiamonds, 100);
  EXPECT_EQ(bagCount(kRing), rings);
  EXPECT_EQ(toast(), "") << "no success toast";
  EXPECT_NE(dialogLines, nullptr) << "the bag message";
  EXPECT_EQ(Game::accessVarArray(game_, -1, kMerchantTrigger, 0, false), mark);
  EXPECT_EQ(levelState(), kOfferState);
}

TEST_F(GambleTest, AMapWithoutARowSellsNothingAndStillCloses) {
  // The town offer is opened first, so the second open on map 2 must clear an offer that was
  // already loaded.
  open(kTownMap);
  open(2);  // the field has no offer row
  EXPECT_FALSE(offer()->bHasOffer);
  const auto calls = paintRecorded();
  EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup11).empty()) << "no item drawn";
  EXPECT_TRUE(textsOf(calls).empty());
  canvas_->nDiamonds = 100;
  const int rings = bagCount(kRing);
  // With no row, buy changes nothing and shows no toast, and close still returns to state 4.
  tapBuy();
  EXPECT_EQ(canvas_->nDiamonds, 100);
  EXPECT_EQ(bagCount(kRing), rings);
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(levelState(), kOfferState);
  tapClose();
  EXPECT_EQ(levelState(), 4);
}

TEST_F(GambleTest, TwoTapsInQuickSuccessionBothAct) {
  open(kTownMap);
  canvas_->nDiamonds = 0;
  tapBuy();
  EXPECT_EQ(toast(), txtNoDiamonds[0]);
  // The toast is cleared between the taps, so the second expectation can only pass if the second
  // tap raised the toast again.
  lastToastText.clear();
  tapBuy();
  EXPECT_EQ(toast(), txtNoDiamonds[0]) << "no touch cool-down";
}

// The merchant of the demo town: touching it runs its talk, which the
// player taps on, and then its offer command opens this screen.
TEST_F(GambleTest, TheMerchantsTalkEndsInItsOffer) {
  XObj* merchant = nullptr;  // the figure that carries the trigger
  // This search picks the figure by cState[8] and needs an animation table, unlike merchants(),
  // which reads cState[13].
  for (int i = 0; i < game_->units.size() && merchant == nullptr; ++i) {
    auto* unit = static_cast<XObj*>(game_->units.at(i));
    if (unit->ppAnimTable != nullptr && unit->cState != nullptr && unit->cState[8] == kMerchantTrigger)
      merchant = unit;
  }
  ASSERT_NE(merchant, nullptr);
  // Queues the touch as if the player touched the figure. talkUntil taps through the talk until
  // the offer state and returns how many taps it took.
  ASSERT_TRUE(merchant->queueTouchEvent());
  EXPECT_GT(talkUntil(kOfferState), 0) << "the merchant speaks first";
  ASSERT_EQ(levelState(), kOfferState);
  EXPECT_EQ(offer()->sTitle, "Silver Ring");
  canvas_->nDiamonds = kPrice;
  const int rings = bagCount(kRing);
  tapBuy();
  EXPECT_EQ(bagCount(kRing), rings + 1);
  EXPECT_EQ(canvas_->nDiamonds, 0);
}

}  // namespace
}  // namespace zarntest
