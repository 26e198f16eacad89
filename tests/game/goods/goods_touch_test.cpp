// The goods screen by touch: selection and menus, the tab pages, the grid
// pager, names, equipping and its refusals, using and selling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/TableCells.h"
#include "game/runtime/TextTables.h"
#include "game/world/DialogBox.h"
#include "tests/game/goods/goods_fixture.h"

namespace zarntest {
namespace {

class GoodsTouchTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    if (HasFatalFailure()) return;
    openGoods();
  }
  // The bag's cap (equipment row 2, kind 3) is listed on tab 2.
  static constexpr int kIronSword = 1;
  static constexpr int kSocketColumn = 35;
  static constexpr int kCapRow = 2;
  static constexpr int kJellyCell = 6;  // after six item stacks
  std::vector<std::string> texts() { return textsOf(paintRecorded()); }
};

bool contains(const std::vector<std::string>& v, const std::string& s) {
  for (const std::string& t : v) {
    if (t == s) return true;
  }
  return false;
}

TEST_F(GoodsTouchTest, TheFirstTapSelectsACellAndTheSecondOpensItsMenu) {
  tapTab(2);
  ASSERT_EQ(goods()->pItemList.size(), 1u);
  tapCell(0);
  EXPECT_EQ(goods()->nCell, 0);
  EXPECT_EQ(itemSource, 1);
  EXPECT_EQ(goods()->nTab, -1);
  EXPECT_EQ(goods()->sItemName, "Leather Cap");
  EXPECT_EQ(goods()->nPanel, 0);
  EXPECT_EQ(sound_.effectsPlayed().size(), 2u);  // a click per tap
  tapCell(0);
  EXPECT_EQ(goods()->nPanel, 1);
  EXPECT_EQ(goods()->nMenuKind, 0);
  EXPECT_EQ(menuTab, 1);
  // The menu closes with its close button; a tap on another cell moves the
  // selection.
  tapPopup(3, 6);
  EXPECT_EQ(goods()->nPanel, 0);
  tapCell(3);
  EXPECT_EQ(goods()->nCell, 3);
  EXPECT_EQ(goods()->nPanel, 0);
}

TEST_F(GoodsTouchTest, TheItemsTabOfPageTwoListsTheStacksWithTheirCounts) {
  showItems();
  EXPECT_EQ(goods()->nEquipPage, 1);
  EXPECT_EQ(goods()->nCategory, 8);
  ASSERT_EQ(goods()->pItemList.size(), 7u);
  EXPECT_EQ(goods()->pItemList[kJellyCell][2], 5);
  // The item caption while no cell is chosen, and each count in digit
  // frame 30 at the cell + (10, 10).
  EXPECT_TRUE(contains(texts(), "item"));
  const std::vector<RVX::FrameDraw> counts = framesOf(paintRecorded(), canvas_->pUiGroup3, 30);
  const auto cell0 = anchor(canvas_->pUiGroup24, 1, 33);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts[0].x, cell0.first + 10);
  EXPECT_EQ(counts[0].y, cell0.second + 10);
  EXPECT_EQ(counts[0].part, 4);  // four small potions
  // A cell of the items tab opens the item menu.
  openCellMenu(0);
  EXPECT_EQ(goods()->nMenuKind, 1);
}

TEST_F(GoodsTouchTest, FifteenEntriesMakeASecondEmptyPage) {
  for (int i = 0; i < 14; ++i) {
    auto* cap = new int16_t[21]();
    for (int f = 0; f < 21; ++f) cap[f] = static_cast<int16_t*>(hero()->pBag->at(0))[f];
    hero()->pBag->append(cap);
  }
  tapTab(2);
  ASSERT_EQ(goods()->pItemList.size(), 15u);
  EXPECT_TRUE(contains(texts(), "1/2"));
  EXPECT_EQ(goods()->nListLastPage, 1);
  // The demo layout puts the equipment page's back arrow over the right
  // half of the pager's next button: tap its left edge.
  const auto next = anchor(canvas_->pUiGroup24, 20, 1);
  tap(next.first - 18, next.second);
  EXPECT_EQ(goods()->nListPage, 1);
  EXPECT_TRUE(contains(texts(), "2/2"));
  tap(next.first - 18, next.second);
  EXPECT_EQ(goods()->nListPage, 1);
  tapLayout(20, 2);
  EXPECT_EQ(goods()->nListPage, 0);
}

TEST_F(GoodsTouchTest, ARefinedExcellentItemIsNamedWithItsLevelAndTheWordFirst) {
  auto* cap = static_cast<int16_t*>(hero()->pBag->at(0));
  cap[8] = 3;
  cap[9] = 1;
  tapTab(2);
  tapCell(0);
  EXPECT_EQ(goods()->sItemName, "+3ExcellentLeather Cap");
  // The word follows the language; the name is the loaded table's.
  gameLanguage = 1;
  tapCell(1);
  tapCell(0);
  EXPECT_EQ(goods()->sItemName, "+3卓越的Leather Cap");
}

TEST_F(GoodsTouchTest, EquippingMovesTheCapToItsSlotAndAddsItsDefence) {
  const int defence = hero()->sAttr[12];
  tapTab(2);
  openCellMenu(0);
  tapPopup(3, 1);
  EXPECT_EQ(toast(), "equipedLeather Cap");
  EXPECT_EQ(worn(2)[0], kCapRow + 1);
  EXPECT_EQ(hero()->sAttr[17], kCapRow + 1);
  EXPECT_EQ(hero()->sAttr[12], defence + 3);
  EXPECT_EQ(hero()->pBag->size(), 0);
  EXPECT_TRUE(goods()->pItemList.empty());
  EXPECT_EQ(goods()->nPanel, 0);
  EXPECT_EQ(goods()->nCell, -1);
  EXPECT_EQ(itemSource, 0);
}

TEST_F(GoodsTouchTest, RefusalsShowTheirTextsAndChangeNothing) {
  Vector* equip = tables::equipTable(canvas_);
  struct Case {
    int column, value;
    std::string text;
  };
  const std::vector<Case> cases = {{37, 9, "Level not enough equip"}, {36, 0, "Cannot equip on this character"}};
  for (const Case& c : cases) {
    const int before = tables::number(equip, kCapRow, c.column);
    setCell(equip, kCapRow, c.column, c.value);
    tapTab(2);
    openCellMenu(0);
    tapPopup(3, 1);
    EXPECT_EQ(toast(), c.text);
    EXPECT_EQ(worn(2)[0], 0);
    EXPECT_EQ(hero()->pBag->size(), 1);
    setCell(equip, kCapRow, c.column, before);
    tapTab(0);
  }
  // The worn sword: its tab opens the menu; equip, inlay (with its socket
  // taken away) and sell refuse.
  tapTab(0);
  EXPECT_EQ(goods()->nPanel, 1);
  tapPopup(3, 1);
  EXPECT_EQ(toast(), "it is already equiped");
  tapTab(0);
  const int sockets = tables::number(equip, kIronSword, kSocketColumn);
  setCell(equip, kIronSword, kSocketColumn, 0);
  tapPopup(3, 2);
  EXPECT_EQ(toast(), "This item can't enchase！");
  EXPECT_EQ(goods()->nPanel, 1);
  setCell(equip, kIronSword, kSocketColumn, sockets);
  tapPopup(3, 7);
  EXPECT_EQ(toast(), "you can't sold it！");
  EXPECT_EQ(worn(0)[0], kIronSword + 1);
  // Only the weapon category enchants.
  tapPopup(3, 6);
  tapTab(2);
  openCellMenu(0);
  tapPopup(3, 3);
  EXPECT_EQ(toast(), "only weapon can enchant！");
  // Categories past 6 are not refined.
  goods()->nCategory = 8;
  runCode(633);
  EXPECT_EQ(toast(), "This item can't enhanse！");
}

TEST_F(GoodsTouchTest, SellingAStackPaysAQuarterOfItsPriceForEachUnit) {
  Vector* stuff = tables::stuffTable(canvas_);
  struct Case {
    int price, count, goldBefore, goldAfter;
    std::string toastText;
  };
  const std::vector<Case> cases = {
      {100, 7, 520, 548, "Selling successful, get28Gold"},
      {24, 7, 520, 520, "Selling successful, get0Gold"},
      {100, 7, 99999999, 99999999, "Selling successful, get28Gold"},
  };
  const int jelly = hero()->nItemRows;
  for (const Case& c : cases) {
    setCell(stuff, 0, 3, c.price);
    hero()->pStacks[jelly][2] = static_cast<int16_t>(c.count);
    canvas_->nGold = c.goldBefore;
    showItems();
    openCellMenu(kJellyCell);
    tapPopup(6, 6);
    EXPECT_EQ(canvas_->nGold, c.goldAfter);
    EXPECT_EQ(hero()->pStacks[jelly][2], 0);
    EXPECT_EQ(toast(), c.toastText);
    EXPECT_EQ(goods()->nPanel, 0);
    EXPECT_EQ(goods()->pItemList.size(), 6u);
    tapLayout(17, 1);
  }
}

TEST_F(GoodsTouchTest, APotionAtFullHealthAndAnUnusableItemAreKept) {
  // A hurt hero drinks one.
  hero()->nHp[0] = 1;
  showItems();
  openCellMenu(0);
  tapPopup(6, 1);
  EXPECT_EQ(stackCount(0), 3);
  EXPECT_GT(hero()->nHp[0], 1);
  EXPECT_EQ(goods()->nPanel, 0);
  // At full health the potion stays.
  hero()->nHp[0] = hero()->nHp[1];
  hero()->nHpPotionDelay = 0;
  tapCell(1);
  openCellMenu(0);
  tapPopup(6, 1);
  EXPECT_EQ(stackCount(0), 3);
  // The gem cannot be used: the use routine says so and it stays.
  openCellMenu(2);
  tapPopup(6, 1);
  EXPECT_EQ(stackCount(8), 1);
  EXPECT_NE(dialogLines, nullptr);
}

TEST_F(GoodsTouchTest, TheCloseButtonAndTheBackKeyCloseTheScreenLeavingTheGoodsTab) {
  tapLayout(1, 30);
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(menuTab, 1);
  openGoods();
  backKey();
  EXPECT_EQ(levelState(), 4);
  EXPECT_EQ(menuTab, 1);
}

}  // namespace
}  // namespace zarntest
