// Opening the goods screen from the HUD: the fade, the panel, the first
// list and what the main panel draws.
#include <gtest/gtest.h>

#include "tests/game/goods/goods_fixture.h"

namespace zarntest {
namespace {

using GoodsOpenTest = GoodsTest;

TEST_F(GoodsOpenTest, TheBagCommandOpensTheScreenFadingInFrom150) {
  hero()->runCommand(502);
  EXPECT_EQ(levelState(), kGoodsState);
  EXPECT_EQ(menuTab, 1);
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_TRUE(goods()->bFadeIn);
  std::vector<int> alphas;
  std::vector<int> overlays;
  for (int i = 0; i < 10 && goods()->bFadeIn; ++i) {
    const std::vector<DrawRecorder::Call> drawn = paintRecorded();
    for (const RVX::FrameDraw& f : framesOf(drawn, canvas_->pUiGroup24, 1)) alphas.push_back(f.alpha);
    for (const RVX::FrameDraw& f : framesOf(drawn, canvas_->pUiGroup24, 22)) overlays.push_back(f.alpha);
    tick();
  }
  EXPECT_EQ(alphas, (std::vector<int>{150, 170, 190, 210, 230, 250, 255}));
  EXPECT_EQ(overlays, std::vector<int>(7, 255)) << "the menu-bar overlay stays opaque over the fading panel";
  EXPECT_FALSE(goods()->bFadeIn);
  // The weapon tab is the selection and the bag has no weapon.
  EXPECT_EQ(goods()->nTab, 0);
  EXPECT_EQ(goods()->nCell, -1);
  EXPECT_TRUE(goods()->pItemList.empty());
}

TEST_F(GoodsOpenTest, TheMenuBarsBagTabOpensTheScreenAfresh) {
  openGoods();
  tapTab(2);
  tapCell(0);
  ASSERT_EQ(goods()->nCell, 0);
  // The bag tab of the menu bar (layout frame 21) opens the screen again.
  tapLayout(21, 1);
  EXPECT_EQ(levelState(), kGoodsState);
  EXPECT_EQ(menuTab, 1);
  EXPECT_TRUE(goods()->bFadeIn);
  EXPECT_EQ(goods()->nFadeAlpha, 150);
  EXPECT_EQ(goods()->nTab, 0);
  EXPECT_EQ(goods()->nCell, -1);
  EXPECT_EQ(goods()->nCategory, 0);
  EXPECT_EQ(itemSource, 0);
  // A tap during the fade is lost.
  tapTab(2);
  EXPECT_EQ(goods()->nCategory, 0);
  EXPECT_EQ(goods()->nFadeAlpha, 170);
}

}  // namespace
}  // namespace zarntest
