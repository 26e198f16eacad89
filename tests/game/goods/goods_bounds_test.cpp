// The goods screen on selections that hold nothing or the wrong thing:
// empty slots, entries that are not gear, the record a refine acts on.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/game/goods/goods_fixture.h"

namespace zarntest {
namespace {

class GoodsBoundsTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    if (HasFatalFailure()) return;
    openGoods();
  }
};

TEST_F(GoodsBoundsTest, AStackSentToTheEquipActionChangesNoGear) {
  showItems();
  tapCell(0);  // the small potions
  int16_t before[8][21];
  for (int s = 0; s < 8; ++s)
    for (int f = 0; f < 21; ++f) before[s][f] = worn(s)[f];
  runCode(630);
  for (int s = 0; s < 8; ++s)
    for (int f = 0; f < 21; ++f) EXPECT_EQ(worn(s)[f], before[s][f]) << s << " " << f;
  EXPECT_EQ(stackCount(0), 4);
  EXPECT_EQ(toast(), "");
}

TEST_F(GoodsBoundsTest, ARefineChecksAndChangesTheRecordItActsOn) {
  // A second Iron Sword worn over the first: the first goes to the bag and
  // the grid's entry stays the selection while the tab's source is the
  // worn slot.
  auto* sword = new int16_t[21]();
  sword[0] = 1;
  sword[2] = 1;
  sword[3] = 1;
  hero()->pBag->append(sword);
  tapTab(1);
  tapTab(0);
  openCellMenu(0);
  tapPopup(3, 1);
  ASSERT_EQ(worn(0)[0], 2);
  ASSERT_EQ(itemSource, 0);
  ASSERT_EQ(goods()->nTab, -1);
  worn(0)[8] = 10;  // the worn sword is at the top
  runCode(633);
  ASSERT_EQ(goods()->nPanel, 4);
  const int stones = stackCount(51);
  tapLayout(33, 4);
  EXPECT_EQ(toast(), "Refining success，Refine level+1");
  EXPECT_EQ(worn(0)[8], 10);
  auto* taken = static_cast<int16_t*>(hero()->pBag->at(hero()->pBag->size() - 1));
  EXPECT_EQ(taken[0], 1);
  EXPECT_EQ(taken[8], 1);
  EXPECT_EQ(stackCount(51), stones - 1);
}

TEST_F(GoodsBoundsTest, AnEmptySlotIsNeitherRefinedEnchantedNorInlaid) {
  std::remove(data_.file("gameSave1").c_str());
  tapTab(1);  // gear slot 1: nothing worn
  const int stones = stackCount(50) + stackCount(51);
  runCode(633);
  ASSERT_EQ(goods()->nPanel, 4);
  tapLayout(33, 4);
  tapLayout(33, 9);
  EXPECT_EQ(stackCount(50) + stackCount(51), stones);
  EXPECT_EQ(toast(), "");
  EXPECT_TRUE(saveBytes("gameSave1").empty());
  // The enchant button on an empty weapon slot uses no scroll.
  hero()->sAttr[15] = 0;
  tapLayout(33, 14);
  tapPopup(3, 6);
  tapTab(0);
  runCode(632);
  ASSERT_EQ(goods()->nPanel, 5);
  tapLayout(32, 20);
  EXPECT_EQ(stackCount(35), 1);
  // An inlay with no record refuses.
  goods()->nPanel = 3;
  goods()->selectGem(0);
  tapLayout(31, 17);
  EXPECT_EQ(toast(), "error setBaoShi");
  EXPECT_EQ(stackCount(8), 1);
}

TEST_F(GoodsBoundsTest, SellingACellPastTheListSellsNothing) {
  showItems();
  tapCell(10);
  const int gold = canvas_->nGold;
  runCode(653);
  EXPECT_EQ(canvas_->nGold, gold);
  EXPECT_EQ(toast(), "");
}

}  // namespace
}  // namespace zarntest
