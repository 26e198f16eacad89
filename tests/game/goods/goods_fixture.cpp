/*
 * Sets up the goods fixture over the level screen and opens its goods screen.
 */
#include "tests/game/goods/goods_fixture.h"

namespace zarntest {

void GoodsTest::SetUp() {
  LevelScreenTest::SetUp();
  // Skips retargeting when the base setup already failed fatally.
  if (HasFatalFailure()) return;
  retarget(goods());
}

void GoodsTest::openGoods() {
  hero()->runCommand(502);
  // A failed assert returns here, so the fade-in is never stepped on the wrong screen.
  ASSERT_EQ(levelState(), kGoodsState);
  endFade(goods()->bFadeIn);
}

}  // namespace zarntest
