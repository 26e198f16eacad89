#pragma once
// The goods screen over the demo level of the screen fixture (the "town"
// save), with the goods screen's own steps.
#include "game/screens/UI_Goods.h"
#include "tests/support/level_screen_fixture.h"

namespace zarntest {

class GoodsTest : public LevelScreenTest {
 protected:
  static constexpr int kGoodsState = 7;

  void SetUp() override;

  UI_Goods* goods() const { return UI_Goods::shared(game_); }

  // Opens the goods screen with the HUD's bag command and steps ticks and
  // paints until its fade-in has ended.
  void openGoods();
  // Taps grid cell m (selects it, or opens the menu when selected).
  void tapCell(int m) { tapLayout(1, 33 + m); }
  void tapTab(int t) { tapLayout(1, 23 + t); }

  // The worn record of a gear slot.
  int16_t* worn(int slot) const { return hero()->pFurnishment[slot]; }
  // Opens the action menu of grid cell m (two taps).
  void openCellMenu(int m) {
    tapCell(m);
    tapCell(m);
  }
  // Turns to the second tab page and opens its items tab.
  void showItems() {
    tapLayout(17, 0);
    tapTab(3);
  }
};

}  // namespace zarntest
