// The goods screen's life: construction, the singleton and the opener.
#include "game/screens/UI_Goods.h"

#include "game/world/Game.h"

UI_Goods::UI_Goods(Game* game) : GameUI(game) {
  pGrid[0] = 4;
  pGrid[1] = 2;
  pGrid[2] = 85;
  nPageSize = 8;
}

UI_Goods* UI_Goods::shared(Game* game) { return sharedScreen<UI_Goods>(game); }

void UI_Goods::open() {
  itemSource = 0;
  nSelected = 0;
  nCategory = 0;
  nTab = 0;
  nEquipPage = 0;
  nCell = -1;
  buildItemList(kBagMode, 0);
  nPanel = kPanelNone;
}

// Each call resets tab, page, cell and panel, so reopening forgets the earlier selection.
UI_Goods* UI_Goods::openWithFade(Game* game) {
  UI_Goods* goods = shared(game);
  goods->open();
  goods->startFadeIn();
  return goods;
}
