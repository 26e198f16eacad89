// The three tutorials the goods screen finishes: each step is taken only on
// its target; other taps and the back key do nothing; the last step closes
// the screen.
#include <gtest/gtest.h>

#include "tests/game/goods/goods_fixture.h"

namespace zarntest {
namespace {

class GoodsTutorialTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    if (HasFatalFailure()) return;
    openGoods();
    game_->bHudLocked = true;
    hero()->nTutorialStep = 2;
  }
  // Taps that are not the step's target, and the back key: nothing moves.
  void strayInput() {
    const int step = hero()->nTutorialStep;
    const int panel = goods()->nPanel;
    sound_.clear();
    tapLayout(1, 30);  // the close button
    tapLayout(1, 40);  // a far grid cell
    backKey();
    EXPECT_EQ(hero()->nTutorialStep, step);
    EXPECT_EQ(goods()->nPanel, panel);
    EXPECT_EQ(levelState(), kGoodsState);
    EXPECT_TRUE(sound_.effectsPlayed().empty());
  }
  void expectEnded() {
    EXPECT_EQ(levelState(), 4);
    EXPECT_FALSE(game_->bScreenOpen);
    EXPECT_FALSE(game_->bHudLocked);
    EXPECT_EQ(hero()->nTutorialStep, 0);
    EXPECT_EQ(hero()->cState[10], 0);
  }
};

TEST_F(GoodsTutorialTest, TheEquipTutorialWearsTheFirstWeaponAndCloses) {
  auto* sword = new int16_t[21]();
  sword[0] = 1;
  sword[2] = 1;
  sword[3] = 1;
  hero()->pBag->append(sword);
  tapTab(1);
  tapTab(0);  // the weapons list: the iron sword
  hero()->bEquipTutorial = true;
  strayInput();
  tapLayout(1, 33);
  EXPECT_EQ(hero()->nTutorialStep, 3);
  EXPECT_EQ(goods()->nPanel, 1);
  strayInput();
  tapPopup(3, 1);
  EXPECT_EQ(worn(0)[0], 2);
  EXPECT_FALSE(hero()->bEquipTutorial);
  expectEnded();
}

TEST_F(GoodsTutorialTest, TheRefineTutorialRaisesTheWornWeaponForFree) {
  const int attack = hero()->sAttr[25];
  const int stones = stackCount(50) + stackCount(51);
  hero()->bRefineTutorial = true;
  tapLayout(1, 23);
  EXPECT_EQ(hero()->nTutorialStep, 3);
  tapPopup(3, 4);
  EXPECT_EQ(hero()->nTutorialStep, 4);
  EXPECT_EQ(goods()->nPanel, 4);
  strayInput();
  tapLayout(33, 10);
  EXPECT_EQ(worn(0)[8], 1);
  // The refine bonus of level 1 of the Iron Sword, a quality-2 weapon.
  EXPECT_EQ(hero()->sAttr[25], attack + 6);
  EXPECT_EQ(stackCount(50) + stackCount(51), stones);
  EXPECT_EQ(toast(), "enhance success！");
  EXPECT_FALSE(hero()->bRefineTutorial);
  expectEnded();
}

TEST_F(GoodsTutorialTest, TheRefineTutorialWithoutAWeaponEndsAndChangesNothing) {
  const int attack = hero()->sAttr[25];
  hero()->sAttr[15] = 0;
  worn(0)[8] = 0;
  hero()->bRefineTutorial = true;
  hero()->nTutorialStep = 4;
  tapLayout(33, 10);
  EXPECT_EQ(worn(0)[8], 0);
  EXPECT_EQ(hero()->sAttr[25], attack);
  expectEnded();
}

TEST_F(GoodsTutorialTest, TheEnchantTutorialGivesEnchantmentOneWithoutAScroll) {
  hero()->bEnchantTutorial = true;
  tapLayout(1, 23);
  EXPECT_EQ(hero()->nTutorialStep, 3);
  tapPopup(3, 3);
  EXPECT_EQ(hero()->nTutorialStep, 4);
  EXPECT_EQ(goods()->nPanel, 5);
  EXPECT_EQ(hero()->nScrollCount, 1);
  strayInput();
  tapLayout(32, 3);
  EXPECT_EQ(hero()->nTutorialStep, 5);
  tapLayout(32, 21);
  EXPECT_EQ(worn(0)[4], 1);
  EXPECT_EQ(stackCount(35), 1);
  EXPECT_EQ(toast(), "enchant success！");
  EXPECT_FALSE(hero()->bEnchantTutorial);
  expectEnded();
}

}  // namespace
}  // namespace zarntest
