// The screens of the level states and the menu tabs' openers. Each screen
// class adds its row here.
#include "game/screens/GameUI.h"
#include "game/screens/LevelScreenBinding.h"
#include "game/screens/UI_GAMBLE.h"
#include "game/screens/UI_Goods.h"
#include "game/screens/UI_Huodong.h"
#include "game/screens/UI_IAP.h"
#include "game/screens/UI_Map.h"
#include "game/screens/UI_Pause.h"
#include "game/screens/UI_SelectStage.h"
#include "game/screens/UI_Shopping.h"
#include "game/screens/UI_Skill.h"
#include "game/screens/UI_StageClear.h"
#include "game/screens/UI_Status.h"
#include "game/screens/UI_System.h"
#include "game/screens/UI_Task.h"
#include "game/screens/UI_adView.h"

namespace {
// Each state constant indexes Game::levelScreens and each tab constant indexes
// GameUI::menuTabOpeners; all fifteen states and all six tabs used below are distinct, so no row
// overwrites another.
constexpr int kStatusState = 6;
constexpr int kStatusTab = 0;
constexpr int kGoodsState = 7;
constexpr int kGoodsTab = 1;
constexpr int kDailyRewardState = 34;
constexpr int kReviveOfferState = 31;
constexpr int kItemOfferState = 32;
constexpr int kVideoRewardsState = 36;
constexpr int kMapState = 10;
constexpr int kMapTab = 4;
constexpr int kTaskState = 11;
constexpr int kTaskTab = 5;
constexpr int kSkillState = 8;
constexpr int kSkillTab = 2;
constexpr int kSystemState = 14;
constexpr int kSystemTab = 8;
constexpr int kSmsState = 15;
constexpr int kShoppingState = 17;
constexpr int kPackState = 23;
constexpr int kConfirmState = 24;
constexpr int kInAppShopState = 30;
}  // namespace

// Every row goes through bindLevelScreen, which silently skips a state outside 0 to
// Game::kLevelStateCount - 1. A constant past the table therefore leaves its screen unreachable
// without any error. Binding the same state twice would keep only the later screen.
void bindLevelScreens() {
  bindLevelScreen<UI_Status>(kStatusState);
  // The tab opener returns the singleton already opened and fading in. The level row only fetches
  // the singleton through shared and never calls open.
  GameUI::menuTabOpeners[kStatusTab] = [](Game* game) -> GameUI* { return UI_Status::openWithFade(game); };
  bindLevelScreen<UI_Goods>(kGoodsState);
  // The states 34, 31, 32 and 36 get a level row but no menu tab, so they are reached only by
  // setting the level state.
  bindLevelScreen<UI_Pause>(kDailyRewardState);
  bindLevelScreen<UI_Huodong>(kReviveOfferState);
  bindLevelScreen<UI_GAMBLE>(kItemOfferState);
  bindLevelScreen<UI_adView>(kVideoRewardsState);
  GameUI::menuTabOpeners[kGoodsTab] = [](Game* game) -> GameUI* { return UI_Goods::openWithFade(game); };
  bindLevelScreen<UI_Map>(kMapState);
  GameUI::menuTabOpeners[kMapTab] = [](Game* game) -> GameUI* { return UI_Map::openWithFade(game); };
  bindLevelScreen<UI_Task>(kTaskState);
  GameUI::menuTabOpeners[kTaskTab] = [](Game* game) -> GameUI* { return UI_Task::openWithFade(game); };
  bindLevelScreen<UI_Skill>(kSkillState);
  GameUI::menuTabOpeners[kSkillTab] = [](Game* game) -> GameUI* { return UI_Skill::openWithFade(game); };
  bindLevelScreen<UI_System>(kSystemState);
  GameUI::menuTabOpeners[kSystemTab] = [](Game* game) -> GameUI* { return UI_System::openWithFade(game); };
  bindLevelScreen<UI_SMS>(kSmsState);
  bindLevelScreen<UI_Shopping>(kShoppingState);
  bindLevelScreen<UI_SelectStage>(kPackState);
  bindLevelScreen<UI_StageClear>(kConfirmState);
  bindLevelScreen<UI_IAP>(kInAppShopState);
}
