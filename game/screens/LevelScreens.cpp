// The screens of the level states and the menu tabs' openers. Each screen
// class adds its row here.
#include "game/screens/GameUI.h"
#include "game/screens/LevelScreenBinding.h"
#include "game/screens/UI_Goods.h"
#include "game/screens/UI_Shopping.h"

namespace {
constexpr int kGoodsState = 7;
constexpr int kGoodsTab = 1;
constexpr int kShoppingState = 17;
}  // namespace

void bindLevelScreens() {
  bindLevelScreen<UI_Goods>(kGoodsState);
  GameUI::menuTabOpeners[kGoodsTab] = [](Game* game) -> GameUI* { return UI_Goods::openWithFade(game); };
  bindLevelScreen<UI_Shopping>(kShoppingState);
}
