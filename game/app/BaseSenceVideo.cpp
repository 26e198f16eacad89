// The game layer's answer to a watched rewarded video (event 8): the reward
// the screen that asked for the video chose in nVideoRewardKind.
#include "game/app/BaseSence.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_Huodong.h"
#include "game/screens/UI_adView.h"
#include "game/world/Game.h"

namespace {

enum VideoReward { kRevive = 1, kTwoDiamonds = 2, kRandomBonus = 3, kStoredReward = 4 };
// What the random video bonus gives, by nVideoOfferKind.
enum VideoOffer { kOfferDiamonds = 0, kOfferGold = 1, kOfferItems = 2 };

constexpr int kBonusItems[] = {29, 30, 31};
constexpr int kBonusItemType = 6;
constexpr int kBonusDiamonds = 10;
constexpr int kBonusGold = 1000;

// The hero stands again and the revive offer closes, its video spent.
void revive(GameCanvas* canvas) {
  canvas->bHideLevel = false;
  if (Game* game = canvas->pGame) {
    game->bCameraHeld = false;
    UI_Huodong* offer = UI_Huodong::shared(game);
    offer->reviveHero();
    offer->close();
    game->bScreenOpen = false;
    offer->bVideoOffered = false;
  }
  // Shown even when no game exists and only bHideLevel was cleared.
  platformShowRewardSuccess();
}

// Closes the ad view, then gives by nVideoOfferKind: kind 0 adds 10 diamonds (40 becomes 50), kind
// 1 adds 1000 gold, and kind 2 gives one each of items 29, 30 and 31 as type 6. Any other kind
// gives and shows nothing.
void randomBonus(GameCanvas* canvas, XPlayer* hero) {
  if (canvas->pGame != nullptr) UI_adView::shared(canvas->pGame)->close();
  switch (canvas->nVideoOfferKind) {
    case kOfferItems:
      if (hero != nullptr) {
        for (int item : kBonusItems) hero->giveItem(item, kBonusItemType, 1, true, false);
      }
      showToast("get Item success!");
      platformShowRewardSuccess();
      break;
    case kOfferDiamonds:
      canvas->nDiamonds += kBonusDiamonds;
      showToast("diamond + 10");
      platformShowRewardSuccess();
      break;
    case kOfferGold:
      canvas->nGold += kBonusGold;
      showToast("gold + 1000");
      platformShowRewardSuccess();
      break;
    default:
      break;
  }
  // Cleared after every kind, so a second event 8 with reward kind 3 and no new offer gives
  // nothing.
  canvas->bVideoOffer = false;
  canvas->nVideoOfferKind = -1;
}

void storedReward(GameCanvas* canvas, XPlayer* hero) {
  // The pending flag drops before the stored gold, diamonds and experience are added; the
  // experience needs a hero and is skipped without one.
  canvas->bStoredRewardPending = false;
  canvas->nGold += canvas->nStoredGold;
  canvas->nDiamonds += canvas->nStoredDiamonds;
  if (hero != nullptr) hero->addExp(canvas->nStoredExp, false);
  platformShowRewardSuccess();
}

}  // namespace

void BaseSence::answerVideoReward(GameCanvas* canvas) {
  // Cleared first so the tick resumes whatever the reward path does. Every answer, an unknown
  // reward kind included, counts one video towards nVideosToday, which checkNewServerDay resets on
  // a new server day.
  eventCode = 0;
  canvas->nVideosToday += 1;
  XPlayer* hero = canvas->pGame != nullptr ? canvas->pGame->player : nullptr;
  switch (canvas->nVideoRewardKind) {
    case kRevive:
      revive(canvas);
      break;
    case kTwoDiamonds:
      canvas->nDiamonds += 2;
      platformShowRewardSuccessDiamond();
      break;
    case kRandomBonus:
      randomBonus(canvas, hero);
      break;
    case kStoredReward:
      storedReward(canvas, hero);
      break;
    default:
      break;
  }
  eventCode = 0;
  canvas->resetTouchState();
}
