// Refining, inlaying and enchanting by touch on the goods screen: the odds
// of each level with both materials, what one try uses and saves, the
// bonuses a worn piece gives and keeps, gems replaced, enchantments
// replaced.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/objects/TableCells.h"
#include "tests/game/goods/goods_fixture.h"

namespace zarntest {
namespace {

constexpr int kRollingStone = 50;
constexpr int kSureStone = 51;
constexpr int kWoodenSword = 0; // 5 attack, no socket, quality 1
constexpr int kIronSword = 1;   // 12 attack, one socket, quality 2
constexpr int kCapRow = 2;      // kind 3, 3 defence
constexpr int kRuby = 8;        // gem id 1
constexpr int kFireGem = 29;    // gem id 22
constexpr int kScroll = 35;     // enchantment 1

class GoodsRulesTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    if (HasFatalFailure()) return;
    openGoods();
  }
  // Opens the refine panel of the worn weapon.
  void openWeaponRefine() {
    tapTab(1);
    tapTab(0);
    tapTab(0);
    ASSERT_EQ(goods()->nPanel, 1);
    tapPopup(3, 4);
    ASSERT_EQ(goods()->nPanel, 4);
  }
  void setStack(int row, int count, int kind) {
    int16_t* s = hero()->pStacks[row];
    s[0] = static_cast<int16_t>(row);
    s[1] = 1;
    s[2] = static_cast<int16_t>(count);
    s[3] = static_cast<int16_t>(kind);
  }
  // Puts a fresh record of an equipment row into the bag.
  void addToBag(int row) {
    auto* rec = new int16_t[21]();
    rec[0] = static_cast<int16_t>(row);
    rec[2] = 1;
    rec[3] = static_cast<int16_t>(tables::number(tables::equipTable(canvas_), row, 1));
    rec[10] = static_cast<int16_t>(tables::number(tables::equipTable(canvas_), row, 22));
    rec[11] = 7;
    rec[12] = static_cast<int16_t>(tables::number(tables::equipTable(canvas_), row, 37));
    hero()->pBag->append(rec);
    hero()->nBagUsed = static_cast<int16_t>(hero()->nBagUsed + 1);
  }
  // Wears the Iron Sword from the bag through the equip button.
  void wearIronSword() {
    addToBag(kIronSword);
    tapTab(1);
    tapTab(0);
    openCellMenu(0);
    tapPopup(3, 1);
    ASSERT_EQ(worn(0)[0], kIronSword + 1);
  }
  void removeSlotFile() { std::remove(data_.file("gameSave1").c_str()); }
  bool slotSaved() { return saveBytes("gameSave1").size() == 409600u; }
};

TEST_F(GoodsRulesTest, TheRollingStoneSucceedsBelowTheOddsOfEachLevel) {
  const int odds[10] = {10000, 8500, 7500, 5000, 3000, 1500, 300, 100, 1, 0};
  openWeaponRefine();
  for (int level = 0; level < 10; ++level) {
    for (bool win : {true, false}) {
      if (level == 0 && !win) continue;  // every draw is below 10000
      const int draw = win ? odds[level] - 1 : odds[level];
      if (draw < 0) continue;
      worn(0)[8] = static_cast<int16_t>(level);
      setStack(kRollingStone, 5, 13);
      random_.script({draw});
      removeSlotFile();
      tapLayout(33, 9);
      const bool up = worn(0)[8] == level + 1;
      EXPECT_EQ(up, win && level < 9) << "level " << level << " draw " << draw;
      EXPECT_EQ(worn(0)[8], up ? level + 1 : level);
      EXPECT_EQ(stackCount(kRollingStone), 4);
      EXPECT_TRUE(slotSaved());
      EXPECT_EQ(toast(), up ? "Refining success，Refine level+1" : "Refining fail，Refine Level unchanged");
    }
  }
  // Level 9 never rolls up, whatever the draw.
  worn(0)[8] = 9;
  random_.script({0});
  tapLayout(33, 9);
  EXPECT_EQ(worn(0)[8], 9);
}

TEST_F(GoodsRulesTest, TheSureStoneRaisesEveryLevelAndLevelTenTakesNothing) {
  openWeaponRefine();
  for (int level = 0; level < 10; ++level) {
    worn(0)[8] = static_cast<int16_t>(level);
    setStack(kSureStone, 2, 13);
    removeSlotFile();
    const int drawn = random_.drawn();
    tapLayout(33, 4);
    EXPECT_EQ(worn(0)[8], level + 1);
    EXPECT_EQ(stackCount(kSureStone), 1);
    EXPECT_EQ(random_.drawn(), drawn);  // no roll
    EXPECT_TRUE(slotSaved());
  }
  // At the top both buttons refuse before any stone or save.
  setStack(kRollingStone, 3, 13);
  removeSlotFile();
  for (int part : {9, 4}) {
    tapLayout(33, part);
    EXPECT_EQ(toast(), "精炼已达最高等级！");
  }
  EXPECT_EQ(worn(0)[8], 10);
  EXPECT_EQ(stackCount(kRollingStone), 3);
  EXPECT_EQ(stackCount(kSureStone), 1);
  EXPECT_FALSE(slotSaved());
  // Without stones the buttons say so.
  worn(0)[8] = 2;
  setStack(kSureStone, 0, 13);
  tapLayout(33, 4);
  EXPECT_EQ(toast(), "No enchant mertial, plz buy it first");
  EXPECT_EQ(worn(0)[8], 2);
}

TEST_F(GoodsRulesTest, TheLastStoneFreesItsBagPlaceLikeAnyUsedStack) {
  openWeaponRefine();
  const int used = hero()->nBagUsed;
  ASSERT_EQ(stackCount(kSureStone), 1);
  tapLayout(33, 4);
  EXPECT_EQ(stackCount(kSureStone), 0);
  EXPECT_EQ(hero()->nBagUsed, used - 1);
}

TEST_F(GoodsRulesTest, AWornWeaponOfQualityTwoGainsEighteenAttackFromTwoToThree) {
  wearIronSword();
  worn(0)[8] = 2;
  const int attack = hero()->sAttr[25];
  openWeaponRefine();
  tapLayout(33, 4);
  EXPECT_EQ(worn(0)[8], 3);
  EXPECT_EQ(hero()->sAttr[25], attack + 18);
}

TEST_F(GoodsRulesTest, WornArmourGainsTenDefenceALevelAndGivesItAllBackWhenTakenOff) {
  setCell(tables::equipTable(canvas_), kCapRow, 21, 2);
  const int defence = hero()->sAttr[12];
  tapTab(2);
  openCellMenu(0);
  tapPopup(3, 1);
  ASSERT_EQ(hero()->sAttr[12], defence + 3);
  setStack(kSureStone, 3, 13);
  for (int level = 1; level <= 3; ++level) {
    tapTab(1);
    tapTab(2);
    tapTab(2);
    tapPopup(3, 4);
    tapLayout(33, 4);
    EXPECT_EQ(hero()->sAttr[12], defence + 3 + 10 * level);
    tapLayout(33, 14);
    tapPopup(3, 6);
  }
  // A second cap taken on: the refined one leaves with all it gave.
  addToBag(kCapRow);
  tapTab(1);
  tapTab(2);
  openCellMenu(0);
  tapPopup(3, 1);
  EXPECT_EQ(hero()->sAttr[12], defence + 3);
  EXPECT_EQ(worn(2)[8], 0);
}

TEST_F(GoodsRulesTest, AnItemRefinedInTheBagBringsItsBonusWhenWorn) {
  // A Wooden Sword worn over the Iron Sword sends the iron one to the bag.
  addToBag(kWoodenSword);
  tapTab(1);
  tapTab(0);
  openCellMenu(0);
  tapPopup(3, 1);
  ASSERT_EQ(worn(0)[0], kWoodenSword + 1);
  const int attack = hero()->sAttr[25];
  // Refine the Iron Sword there twice.
  tapTab(1);
  tapTab(0);
  openCellMenu(0);
  tapPopup(3, 4);
  setStack(kSureStone, 2, 13);
  tapLayout(33, 4);
  tapLayout(33, 4);
  auto* iron = static_cast<int16_t*>(hero()->pBag->at(hero()->pBag->size() - 1));
  EXPECT_EQ(iron[0], kIronSword);
  EXPECT_EQ(iron[8], 2);
  EXPECT_EQ(goods()->pItemList[0][8], 2);
  EXPECT_EQ(hero()->sAttr[25], attack);
  tapLayout(33, 14);
  tapPopup(3, 6);
  // Worn: base 12 and quality 2 x 3 x (1 + 2) instead of the wooden sword's 5.
  // The sword's cell is still selected: one tap opens its menu.
  ASSERT_EQ(goods()->nCell, 0);
  tapCell(0);
  ASSERT_EQ(goods()->nPanel, 1);
  tapPopup(3, 1);
  EXPECT_EQ(worn(0)[0], kIronSword + 1);
  EXPECT_EQ(worn(0)[8], 2);
  EXPECT_EQ(hero()->sAttr[25], attack - 5 + 12 + 18);
}

TEST_F(GoodsRulesTest, AReplacedGemIsLostAndItsBonusesLeaveTheHero) {
  Vector* items = tables::itemTable(canvas_);
  setCell(items, kRuby, 3, 0);
  setCell(items, kRuby, 5, 4);     // VIT 4
  setCell(items, kFireGem, 6, 0);
  setCell(items, kFireGem, 5, 1);  // VIT 1
  setStack(kFireGem, 1, 11);
  wearIronSword();
  toast();
  const int vit = hero()->sAttr[9];
  const int maxHp = hero()->nHp[1];
  tapTab(1);
  tapTab(0);
  tapTab(0);
  tapPopup(3, 2);
  ASSERT_EQ(goods()->nPanel, 3);
  ASSERT_EQ(hero()->nGemCount, 2);
  tapLayout(35, 2);
  tapLayout(31, 3);   // the ruby
  tapLayout(31, 17);
  EXPECT_EQ(worn(0)[5], 1);
  EXPECT_EQ(hero()->sAttr[9], vit + 4);
  EXPECT_EQ(hero()->nHp[1], maxHp + 40);
  EXPECT_EQ(stackCount(kRuby), 0);
  ASSERT_EQ(hero()->nGemCount, 1);
  tapLayout(31, 3);   // now the fire gem
  tapLayout(31, 17);
  EXPECT_EQ(worn(0)[5], 22);
  EXPECT_EQ(hero()->sAttr[9], vit + 1);
  EXPECT_EQ(hero()->nHp[1], maxHp + 10);
  EXPECT_EQ(stackCount(kFireGem), 0);
  EXPECT_EQ(stackCount(kRuby), 0);
  EXPECT_EQ(toast(), "");
}

TEST_F(GoodsRulesTest, AGemForASocketPastTheItemsCountIsRefused) {
  wearIronSword();
  const int strength = hero()->sAttr[7];
  tapTab(1);
  tapTab(0);
  tapTab(0);
  tapPopup(3, 2);
  ASSERT_EQ(goods()->nSocketCount, 1);
  goods()->nSocket = 1;  // the socket rows past the count are not drawn
  tapLayout(31, 3);
  tapLayout(31, 17);
  EXPECT_EQ(toast(), "error setBaoShi");
  EXPECT_EQ(worn(0)[6], 0);
  EXPECT_EQ(hero()->sAttr[7], strength);
  EXPECT_EQ(stackCount(kRuby), 1);
}

TEST_F(GoodsRulesTest, AnEnchantmentReplacesTheOldForOneScrollAndFeedsTheStats) {
  Vector* items = tables::itemTable(canvas_);
  const int newValues[5] = {4, 3, 5, 6, 7};  // columns 5-9: freeze, critical, break, bleed, evasion
  for (int c = 0; c < 5; ++c) {
    setCell(items, kScroll, 5 + c, newValues[c]);
    setCell(items, kScroll + 1, 5 + c, 1);   // enchantment 2
  }
  setStack(kScroll, 2, 12);
  worn(0)[4] = 2;
  const int stats[5] = {2, 3, 4, 5, 7};
  int before[5];
  for (int i = 0; i < 5; ++i) before[i] = Game::computeStat(game_, stats[i], hero());
  tapTab(1);
  tapTab(0);
  tapTab(0);
  tapPopup(3, 3);
  ASSERT_EQ(goods()->nPanel, 5);
  EXPECT_EQ(goods()->nEnchantId, 2);
  ASSERT_EQ(goods()->nScrollIndex, 0);
  tapLayout(32, 20);
  EXPECT_EQ(worn(0)[4], 1);
  EXPECT_EQ(stackCount(kScroll), 1);
  EXPECT_EQ(goods()->nEnchantId, 1);
  // critical +3-1, evasion +7-1, bleed +6-1, break +5-1, freeze +4-1.
  const int gained[5] = {2, 6, 5, 4, 3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Game::computeStat(game_, stats[i], hero()), before[i] + gained[i]) << "stat " << stats[i];
  }
}

}  // namespace
}  // namespace zarntest
