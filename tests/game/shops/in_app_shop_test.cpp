// The in-app shops: the HUD opener, the tabs, diamond purchases of
// equipment, the pay ids of the pack buttons, the restore, the pack links,
// the detail panel, the back button and the second shop's differences.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/UI_IAP.h"
#include "game/screens/UI_SelectStage.h"
#include "game/world/DialogBox.h"
#include "tests/game/shops/shops_fixture.h"

namespace zarntest {
namespace {

// The level states of the in-app shop and of the second shop.
constexpr int kShopState = 30;
constexpr int kSmsState = 15;

class InAppShopTest : public ShopsTest {
 protected:
  void SetUp() override {
    ShopsTest::SetUp();
    if (HasFatalFailure()) return;
    iap();
    sms();
    screenOfThisLevel<UI_SelectStage>();
  }
  UI_IAP* iap() const { return screenOfThisLevel<UI_IAP>(); }
  UI_SMS* sms() const { return screenOfThisLevel<UI_SMS>(); }
  // The in-app shop as the HUD's shop button opens it.
  void openShop() {
    canvas_->bShopOpen = true;
    // Command 201 with bShopOpen set switches the level to the shop; clearing sounds makes later
    // effect counts start at zero.
    hero()->runCommand(201);
    ASSERT_EQ(levelState(), kShopState);
    sound_.clear();
  }
  // The second shop, which nothing in the game opens: its state set.
  void openSms() {
    // Filling tab 0 and choosing it stands in for an opener, which the second shop doesn't have.
    sms()->fillTab(0);
    sms()->nTab = 0;
    setLevelState(kSmsState);
    game_->bScreenOpen = true;
  }
  // Shop taps land on parts of a frame of pUiGroup15: tab t at part 10 + t, close at 45.
  std::pair<int, int> shopPart(int frame, int part) const { return anchor(canvas_->pUiGroup15, frame, part); }
  void tapTab(int t) { tap(shopPart(0, 10 + t)); }
  void tapClose() { tap(shopPart(0, 45)); }
};

TEST_F(InAppShopTest, TheHudOpensTheWeaponTab) {
  iap()->nTab = 3;
  openShop();
  // Opening always starts on the weapon tab, whatever tab was left showing.
  EXPECT_EQ(iap()->nTab, 0);
  EXPECT_FALSE(iap()->bHidden);
  EXPECT_EQ(iap()->nFadeAlpha, 255);
  EXPECT_EQ(canvas_->nScreenReturnState, 4);
  EXPECT_TRUE(game_->bScreenOpen);
  // Weapon offer rows: column 0 the equipment row, column 1 diamonds.
  EXPECT_EQ(iap()->entries[0].nItemId, 1);
  EXPECT_EQ(iap()->entries[0].sName, "Iron Sword");
  EXPECT_EQ(iap()->entries[0].nPrice, 30);
  EXPECT_EQ(iap()->entries[0].nNameColour, 0x06C919);
  EXPECT_EQ(iap()->entries[1].nItemId, 0);
  EXPECT_EQ(iap()->entries[1].nPrice, 5);
  const auto calls = paintRecorded();
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup15, 0, -1).size(), 1u);
  const auto icons = framesOf(calls, canvas_->pUiGroup11, 0);
  ASSERT_EQ(icons.size(), 6u);
  const auto row0 = shopPart(0, 15);
  // Item icons are drawn 55 left of their row's anchor.
  EXPECT_EQ(icons[0].x, row0.first - 55);
  EXPECT_EQ(icons[0].part, 2);
  EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup15, 5).empty()) << "no ribbon on the weapon tab";
}

TEST_F(InAppShopTest, TabsFillTheirEntriesAndTheArmourTabLeavesTwoBehind) {
  openShop();
  tapTab(1);
  EXPECT_EQ(iap()->nTab, 1);
  // The armour tab fills eight entries; the weapon tab fills six, so going back leaves armour
  // entries 6 and 7 in place, though only six icons are drawn.
  EXPECT_EQ(iap()->entries[7].nItemId, 4);
  EXPECT_EQ(iap()->entries[7].nPrice, 25);
  auto calls = paintRecorded();
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup15, 1, -1).size(), 1u);
  const auto icons = framesOf(calls, canvas_->pUiGroup11, 0);
  ASSERT_EQ(icons.size(), 8u);
  EXPECT_EQ(icons[0].y, shopPart(1, 10).second - 20);
  tapTab(0);
  EXPECT_EQ(iap()->entries[7].nItemId, 4) << "not the weapon tab's";
  EXPECT_EQ(framesOf(paintRecorded(), canvas_->pUiGroup11, 0).size(), 6u);
  for (int t : {2, 3, 4}) {
    tapTab(t);
    EXPECT_EQ(iap()->nTab, t);
    calls = paintRecorded();
    EXPECT_EQ(framesOf(calls, canvas_->pUiGroup15, t, -1).size(), 1u);
    // Each pack tab, 2 to 4, draws the ribbon frame 5 that the weapon tab lacks.
    EXPECT_EQ(framesOf(calls, canvas_->pUiGroup15, 5, -1).size(), 1u) << "the ribbon";
  }
  EXPECT_EQ(iap()->entries[0].sName, "60钻石");
  EXPECT_EQ(iap()->entries[5].sLines[1], "多送25%");
  tapTab(2);
  EXPECT_EQ(iap()->entries[0].sName, "新手礼包");
  EXPECT_EQ(iap()->entries[0].sPriceText, "价格：1元");
  EXPECT_EQ(iap()->entries[5].sName, "4800钻石") << "the sixth gift keeps its name";
  EXPECT_EQ(iap()->entries[5].sLines[1], "赠送5000金币，50钻石");
}

TEST_F(InAppShopTest, DiamondsEqualToThePriceBuyAndOneLessOnlyToast) {
  openShop();
  // The iron sword costs 30: with 30 diamonds it is bought, leaving 0 and one more bag item; with
  // 29 nothing changes but the toast.
  for (int diamonds : {30, 29}) {
    SCOPED_TRACE(diamonds);
    canvas_->nDiamonds = diamonds;
    const int bag = bagSize();
    toast();
    tap(shopPart(0, 27));
    if (diamonds == 30) {
      EXPECT_EQ(canvas_->nDiamonds, 0);
      EXPECT_EQ(bagSize(), bag + 1);
      EXPECT_EQ(toast(), "Successful purchase");
    } else {
      EXPECT_EQ(canvas_->nDiamonds, 29);
      EXPECT_EQ(bagSize(), bag);
      EXPECT_EQ(toast(), "Insufficient Diamonds");
    }
  }
}

// A full bag refuses the item before any diamonds are taken and shows a dialog rather than a
// toast.
TEST_F(InAppShopTest, AFullBagKeepsTheDiamondsAndShowsTheBagMessage) {
  openShop();
  tapTab(1);
  canvas_->nDiamonds = 100;
  fillBag();
  const int bag = bagSize();
  tap(shopPart(1, 26));
  EXPECT_EQ(canvas_->nDiamonds, 100);
  EXPECT_EQ(bagSize(), bag);
  EXPECT_EQ(toast(), "");
  ASSERT_NE(dialogLines, nullptr);
}

TEST_F(InAppShopTest, AShopNoTabFilledSellsNothing) {
  // A shop made while the offer tables are missing has no offer to show.
  Vector* weapons = canvas_->pDataSet10;
  // The weapon table is taken away only while the first shop is made, then put back so the second
  // one fills.
  canvas_->pDataSet10 = nullptr;
  UI_IAP fresh(game_);
  canvas_->pDataSet10 = weapons;
  for (const ShopEntry& e : fresh.entries) EXPECT_FALSE(e.bFilled);
  canvas_->nDiamonds = 100;
  const int bag = bagSize();
  // With no entry filled, a tap changes nothing, painting draws no icon, yet a close (-7) still
  // returns to opener state 4.
  fresh.handleTouch(201, kShopState, 0);
  EXPECT_EQ(canvas_->nDiamonds, 100);
  EXPECT_EQ(bagSize(), bag);
  EXPECT_EQ(toast(), "");
  DrawRecorder rec;
  fresh.paint(RVX::Graphics::shared(), kShopState);
  EXPECT_TRUE(framesOf(rec.calls(), canvas_->pUiGroup11, 0).empty()) << "no item drawn";
  // With the tables there, the shop fills the weapon tab when made.
  UI_IAP made(game_);
  EXPECT_TRUE(made.entries[0].bFilled);
  EXPECT_EQ(made.entries[0].nItemId, 1);
  setLevelState(kShopState);
  canvas_->nOpenerState = 4;
  fresh.handleTouch(-7, kShopState, 0);
  EXPECT_EQ(levelState(), 4) << "close works";
}

TEST_F(InAppShopTest, EveryPackButtonAsksTheStoreForItsPayIdsProduct) {
  openShop();
  struct Case {
    int tab, frame, firstPart, buttons, firstPayId, firstSlotIsSeven;
  } cases[] = {{2, 2, 27, 6, 12, 1}, {3, 3, 21, 6, 6, 1}, {4, 4, 21, 6, 0, 0}};
  for (const Case& c : cases) {
    tapTab(c.tab);
    for (int i = 0; i < c.buttons; ++i) {
      SCOPED_TRACE(c.tab * 10 + i);
      // Each tap starts from no pending event, and draining answers it, so a pending purchase
      // can't hold back the next tap.
      eventCode = 0;
      tap(shopPart(c.frame, c.firstPart + i));
      EXPECT_EQ(canvas_->nPayId, c.firstPayId + i);
      EXPECT_TRUE(canvas_->bPaymentPending);
      ASSERT_FALSE(products().empty());
      EXPECT_EQ(products().back(), productOf(c.firstPayId + i));
      drainShell();
    }
  }
  EXPECT_EQ(products().size(), 18u);
}

TEST_F(InAppShopTest, TheRestoreButtonAsksARestoreOnEveryPackTab) {
  openShop();
  for (int t : {2, 3, 4}) {
    tapTab(t);
    eventCode = 0;
    const size_t asked = products().size();
    // The restore button is part 107 of frame 2 on every pack tab; it sets event 1 to wait and
    // requests no product.
    tap(shopPart(2, 107));
    EXPECT_EQ(eventCode, 1) << "waiting for the restore";
    EXPECT_EQ(products().size(), asked) << "no purchase";
    drainShell();
  }
}

TEST_F(InAppShopTest, TheDetailPanelShowsAnOffer) {
  openShop();
  // Part 39 + i opens the detail of entry i; part 1 of frame 34 of pUiGroup24 closes it.
  tap(shopPart(0, 39 + 2));
  EXPECT_TRUE(iap()->bDetailShown);
  EXPECT_EQ(iap()->nDetailIndex, 2);
  const auto calls = paintRecorded();
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 34, -1).size(), 1u);
  const auto texts = textsOf(calls);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Iron Sword"), texts.end());
  ASSERT_GE(iap()->entries[2].nLineCount, 1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), iap()->entries[2].sLines[0]), texts.end());
  EXPECT_EQ(iap()->entries[2].sLines[0].rfind("A sturdy", 0), 0u);
  tap(anchor(canvas_->pUiGroup24, 34, 1));
  EXPECT_FALSE(iap()->bDetailShown);
}

TEST_F(InAppShopTest, BackGoesToTheOpenerByItsState) {
  struct Case {
    int opener, state;
    bool open;
  } cases[] = {{6, 6, true}, {7, 7, true}, {8, 8, true}, {17, 17, true}, {9, kShopState, true}, {4, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    openShop();
    canvas_->nOpenerState = static_cast<int8_t>(c.opener);
    tapClose();
    EXPECT_EQ(levelState(), c.state);
    EXPECT_EQ(game_->bScreenOpen, c.open);
    EXPECT_EQ(canvas_->nOpenerState, c.opener == 9 ? 9 : 0);
    // Back to state 4 so the next openShop starts from the same place.
    setLevelState(4);
  }
}

TEST_F(InAppShopTest, ThePackLinksOpenThePackOverTheShop) {
  openShop();
  tapTab(2);
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    sound_.clear();
    // Part 106 opens the pack in variant 0 (five entries), part 105 in variant 1 (six), with the
    // shop recorded as opener.
    tap(shopPart(2, variant == 0 ? 106 : 105));
    EXPECT_EQ(levelState(), 23);
    EXPECT_EQ(canvas_->packVariant, variant);
    EXPECT_EQ(canvas_->nOpenerState, 30);
    EXPECT_EQ(UI_SelectStage::shared(game_)->nEntryCount, variant == 0 ? 5 : 6);
    EXPECT_EQ(sound_.effectsPlayed().size(), 2u) << "the click twice";
    // Back from the pack: the shop, still open.
    backKey();
    EXPECT_EQ(levelState(), kShopState);
    EXPECT_EQ(canvas_->nOpenerState, 0);
    EXPECT_TRUE(game_->bScreenOpen);
    // Time passes before the next variant's tap, so a quick tap isn't dropped by the cool-down.
    for (int i = 0; i < 8; ++i) tick();
  }
}

TEST_F(InAppShopTest, TheSecondShopRefusesTheFourthGiftAndBuysNothingOnTheNoSaveMap) {
  openSms();
  tapTab(2);
  // Its pack tabs fill no entries, so the weapon entries stay.
  EXPECT_EQ(sms()->entries[0].sName, "Iron Sword") << "its pack tabs fill nothing";
  eventCode = 0;
  // The fourth pack button (index 3) is refused with a toast and no store request or event; the
  // third asks pay id 14, as in the first shop.
  tap(shopPart(2, 27 + 3));
  EXPECT_EQ(toast(), "this map cannot purchase item");
  EXPECT_TRUE(products().empty());
  EXPECT_EQ(eventCode, 0);
  tap(shopPart(2, 27 + 2));
  EXPECT_EQ(products().back(), productOf(14));
  drainShell();
  // No restore and no pack links.
  eventCode = 0;
  // Neither restore (107) nor a pack link (106) does anything here.
  tap(shopPart(2, 107));
  EXPECT_EQ(eventCode, 0);
  tap(shopPart(2, 106));
  EXPECT_EQ(levelState(), kSmsState);
  EXPECT_TRUE(framesOf(paintRecorded(), canvas_->pUiGroup15, 5).empty()) << "no ribbon";
  // On the no-save map a weapon only toasts.
  tapTab(0);
  // Map 34 refuses the sword; on map 1 it costs 30, leaving 70 of 100.
  game_->nMapId = 34;
  canvas_->nDiamonds = 100;
  const int bag = bagSize();
  tap(shopPart(0, 27));
  EXPECT_EQ(toast(), "this map cannot purchase item");
  EXPECT_EQ(canvas_->nDiamonds, 100);
  EXPECT_EQ(bagSize(), bag);
  game_->nMapId = 1;
  tap(shopPart(0, 27));
  EXPECT_EQ(canvas_->nDiamonds, 70);
  // Its back key closes it.
  canvas_->nOpenerState = 0;
  backKey();
  EXPECT_EQ(levelState(), 4);
}

}  // namespace
}  // namespace zarntest
