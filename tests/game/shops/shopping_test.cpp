// The item shop: opened by the shopkeeper's touch trigger, its catalogue,
// pages, selection, paint and purchases.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/TableCells.h"
#include "game/objects/XObj.h"
#include "game/runtime/Vector.h"
#include "game/screens/UI_Shopping.h"
#include "game/world/DialogBox.h"
#include "game/world/SaveManager.h"
#include "tests/game/shops/shops_fixture.h"

namespace zarntest {
namespace {

// The level state the shop screen sets once open; `touchShopkeeper` drives the trigger until this
// state is reached.
constexpr int kShopState = 17;
// Frame of `pUiGroup24` holding the panel; its anchor parts place the slots (5 on), the close
// button (3) and the buy button (26).
constexpr int kPanel = 19;

class ShoppingTest : public ShopsTest {
 protected:
  // `shop()` is called before each trigger so the singleton is already pointed at this test's
  // level when the level runs it.
  UI_Shopping* shop() const { return screenOfThisLevel<UI_Shopping>(); }
  std::pair<int, int> panelPart(int part) const { return anchor(canvas_->pUiGroup24, kPanel, part); }
  // Slot s is panel part 5 + s. `tapAndWait` adds eight ticks, so the next tap is not dropped by
  // the touch cool-down.
  void tapSlot(int s) { tapAndWait(panelPart(5 + s)); }
  void tapBuy() { tapAndWait(panelPart(26)); }
  void tapClose() { tapAndWait(panelPart(3)); }
  // Frame 18 carries both page arrows: part 0 is next and part 1 is previous, as the paging test's
  // paint checks confirm.
  void tapNext() { tapAndWait(anchor(canvas_->pUiGroup24, 18, 0)); }
  void tapPrevious() { tapAndWait(anchor(canvas_->pUiGroup24, 18, 1)); }

  // The shopkeeper's touch: its trigger queued as the hero's bump queues
  // it, then the level runs it; each talk line is tapped away.
  void touchShopkeeper() {
    shop();
    touchUnitUntil(8, 6, 4, kShopState);
    // A fatal failure means the shop never opened; ticking on would only pile up unrelated
    // failures.
    if (HasFatalFailure()) return;
    // The wait lets the opening tap's cool-down run out. Sounds are then cleared so a test counts
    // only the effects of its own taps (one click in the slot test).
    for (int i = 0; i < 8; ++i) tick();
    sound_.clear();
  }
  // Only equipment rows 0-20 in catalogue list 0.
  void catalogueOfTwentyOne() {
    // Zeroes one column over every row of a table. The four columns cleared are where each table
    // marks its catalogue lists.
    auto clear = [&](Vector* table, int column) {
      for (int row = 0; row < tables::rowCount(table); ++row) setCell(table, row, column, 0);
    };
    clear(canvas_->pDataSet3, 20);
    clear(canvas_->pDataSet6, 12);
    clear(canvas_->pDataSet5, 5);
    clear(canvas_->pDataSet8, 3);
    // Setting bit 0 (value 1) on equipment rows 0-20 puts exactly those 21 rows into catalogue
    // list 0, and nothing else.
    for (int row = 0; row < 21; ++row) setCell(canvas_->pDataSet3, row, 20, 1);
  }
};

TEST_F(ShoppingTest, TheShopkeepersTouchOpensCatalogueZero) {
  touchShopkeeper();
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_FALSE(shop()->bHidden);
  EXPECT_EQ(game_->nShopList, 0);
  // Bit 0 of the catalogue columns: three pieces of equipment, then five
  // items, in table order.
  ASSERT_EQ(shop()->pItemList.size(), 8u);
  EXPECT_EQ(shop()->pItemList[0][0], 1);
  EXPECT_EQ(shop()->pItemList[3][1], 1);
  EXPECT_EQ(shop()->nSelected, 0);
  EXPECT_EQ(shop()->sItemName, "Iron Sword");
  EXPECT_EQ(shop()->nPrice, 300);
  EXPECT_EQ(shop()->nNameColour, 0x06C919) << "quality 2";
  ASSERT_GE(shop()->nLineCount, 1);
  EXPECT_EQ(shop()->sDescLines[0], "ATK + 12,");
}

TEST_F(ShoppingTest, PaintDrawsPanelSlotsTextPriceAndPurse) {
  touchShopkeeper();
  const auto calls = paintRecorded();
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, kPanel, -1).size(), 1u);
  const auto icons = framesOf(calls, canvas_->pUiGroup11, 0);
  ASSERT_EQ(icons.size(), 8u);
  // Icons are drawn in catalogue order, so the first one is slot 0's and sits on panel part 5.
  EXPECT_EQ(icons[0].part, 2) << "the Iron Sword's icon";
  const auto slot0 = panelPart(5);
  EXPECT_EQ(icons[0].x, slot0.first);
  EXPECT_EQ(icons[0].y, slot0.second);
  // The selection mark follows `nSelected`, which is 0 on opening, so it is drawn on slot 0.
  const auto mark = framesOf(calls, canvas_->pUiGroup3, 23, 0);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0].x, slot0.first);
  EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup24, 18).empty()) << "one page: no arrows";
  // The two potions carry the count 5.
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup3, 14).size(), 2u);
  const auto texts = textsOf(calls);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Iron Sword"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "300"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "购买"), texts.end()) << "English";
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup3, 21, -1).size(), 1u);
  EXPECT_FALSE(framesOf(calls, canvas_->pUiGroup3, 30).empty()) << "the purse's digits";
}

TEST_F(ShoppingTest, SelectingASlotFillsThePanelOnce) {
  touchShopkeeper();
  tapSlot(3);
  EXPECT_EQ(shop()->nSlot, 3);
  EXPECT_EQ(shop()->nSelected, 3);
  EXPECT_EQ(shop()->sItemName, "Small HP Potion");
  EXPECT_EQ(shop()->nPrice, 50) << "five potions";
  EXPECT_EQ(shop()->sDescLines[0], "Restores 50 HP.");
  EXPECT_EQ(sound_.effectsPlayed().size(), 1u) << "the click";
  // The selected slot again: nothing changes.
  shop()->sItemName = "kept";
  tapSlot(3);
  EXPECT_EQ(shop()->sItemName, "kept");
  // A slot past the catalogue empties the name and text.
  tapSlot(12);
  EXPECT_EQ(shop()->sItemName, "");
  EXPECT_EQ(shop()->sDescLines[0], "");
}

TEST_F(ShoppingTest, GoldEqualToThePriceBuysAndOneLessOnlyToasts) {
  touchShopkeeper();
  struct Case {
    int slot, gold;
    bool bought;
  } cases[] = {{0, 300, true}, {0, 299, false}, {3, 50, true}, {3, 49, false}};
  for (const Case& c : cases) {
    // Folds the case into one number: slot 3 with 49 gold traces as 3049.
    SCOPED_TRACE(c.slot * 1000 + c.gold);
    tapSlot(c.slot);
    canvas_->nGold = c.gold;
    const int bag = bagSize();
    const int potions = stackCount(0);
    toast();
    tapBuy();
    // Both bought cases pay the exact price, so the purse must reach 0 (300 − 300, 50 − 50).
    if (c.bought) {
      EXPECT_EQ(canvas_->nGold, 0);
      EXPECT_EQ(toast(), "Successful purchase");
      // The sword adds one bag entry. The potion adds five to the existing stack 0 rather than a
      // new entry.
      if (c.slot == 0) {
        EXPECT_EQ(bagSize(), bag + 1);
      } else {
        EXPECT_EQ(stackCount(0), potions + 5) << "potions come in fives";
      }
    } else {
      EXPECT_EQ(canvas_->nGold, c.gold);
      EXPECT_EQ(toast(), "Insufficient Gold");
      EXPECT_EQ(bagSize(), bag);
      EXPECT_EQ(stackCount(0), potions);
    }
  }
}

TEST_F(ShoppingTest, APurchaseIsSaved) {
  touchShopkeeper();
  canvas_->nGold = 1000;
  tapBuy();
  // 1000 − 300 for the Iron Sword in slot 0.
  ASSERT_EQ(canvas_->nGold, 700);
  // Spoiling the purse, then reloading, proves the purchase itself wrote 700 to the save.
  canvas_->nGold = 5;
  ASSERT_TRUE(saves_->loadSettings());
  EXPECT_EQ(canvas_->nGold, 700);
}

TEST_F(ShoppingTest, ARefusedPurchaseTakesNoGoldAndClaimsNoSuccess) {
  touchShopkeeper();
  canvas_->nGold = 1000;
  fillBag();
  const int bag = bagSize();
  tapBuy();
  EXPECT_EQ(canvas_->nGold, 1000);
  EXPECT_EQ(bagSize(), bag);
  EXPECT_EQ(toast(), "");
  // A potion stack at 97: five more would pass 99.
  hero()->nBagUsed = 0;
  hero()->pStacks[0][2] = 97;
  tapSlot(3);
  tapBuy();
  EXPECT_EQ(canvas_->nGold, 1000);
  EXPECT_EQ(stackCount(0), 97);
  EXPECT_EQ(toast(), "");
  EXPECT_NE(dialogLines, nullptr) << "the bag message";
}

// Parts 5-25 give 21 slots a page, so 21 entries fill page 0 exactly and leave page 1 empty.
TEST_F(ShoppingTest, TwentyOneEntriesLeadToAnEmptySecondPage) {
  catalogueOfTwentyOne();
  touchShopkeeper();
  ASSERT_EQ(shop()->pItemList.size(), 21u);
  auto calls = paintRecorded();
  EXPECT_EQ(shop()->nLastPage, 1);
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 18, 0).size(), 1u) << "next arrow";
  EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup24, 18, 1).empty());
  tapNext();
  EXPECT_EQ(shop()->nPage, 1);
  // Turning the page selects that page's first index, 1 × 21 = 21, one past the last entry (20).
  // This is why the name is blank and a buy does nothing.
  EXPECT_EQ(shop()->nSelected, 21);
  EXPECT_EQ(shop()->sItemName, "");
  calls = paintRecorded();
  EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup11, 0).empty()) << "no icons";
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 18, 1).size(), 1u) << "previous arrow";
  EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup24, 18, 0).empty());
  canvas_->nGold = 100000;
  const int bag = bagSize();
  tapBuy();
  EXPECT_EQ(canvas_->nGold, 100000) << "nothing to buy there";
  EXPECT_EQ(bagSize(), bag);
  EXPECT_EQ(toast(), "");
  tapNext();
  // `nLastPage` is 1, so next is ignored on the last page.
  EXPECT_EQ(shop()->nPage, 1) << "not past the last page";
  tapPrevious();
  EXPECT_EQ(shop()->nPage, 0);
  EXPECT_EQ(shop()->nSelected, 0);
}

TEST_F(ShoppingTest, CloseReturnsToFreePlay) {
  touchShopkeeper();
  tapClose();
  // 4 is the `nScreenReturnState` the fixture sets, so closing hands the level back to that state.
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(menuTab, 10);
}

TEST_F(ShoppingTest, ChineseDrawsTheBuyCaption) {
  touchShopkeeper();
  // The language is switched after opening; the caption is chosen again on each paint.
  gameLanguage = 1;
  const auto texts = textsOf(paintRecorded());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "购买"), texts.end());
}

}  // namespace
}  // namespace zarntest
