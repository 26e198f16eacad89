// The game layer's answers to the platform events posted in eventCode,
// given once per drawn frame after the paint.
#include "engine/base/CCLog.h"
#include "game/app/BaseSence.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "game/world/Game.h"

namespace {

enum PlatformEvent {
  kNoEvent = 0,
  kWaiting = 1,
  kStoreAnswered = 2,
  kPurchased = 3,
  kRated = 5,
  kAdWallPoints = 6,
  kRatingDeclined = 7,
  kVideoWatched = 8,
  kRestored = 9,
  kRestoreFailed = 10,
  kRestoreFailedToo = 11,
};

constexpr int kRatingDiamonds = 50;

// A purchase or rating may be delivered before any level exists (at the
// title, or re-delivered at launch); saving then would write an empty game
// over slot 1, so only a running level is saved.
void saveIfLevel(GameCanvas* canvas) {
  const Game* game = canvas->pGame;
  if (game == nullptr || game->bNoLevel || game->nMapId < 0) {
    e2d::engineLog("no level: progress not saved");
    return;
  }
  canvas->saveProgress();
}

// Stops the waiting indicator; stopping it posts event 2, which this
// answer takes back.
void stopWaiting() {
  platformStopWaiting();
  eventCode = kNoEvent;
}

void answerRestoreFailed(GameCanvas* canvas) {
  stopWaiting();
  saveIfLevel(canvas);
  canvas->resetTouchState();
  platformShowRestoreFailed();
  eventCode = kNoEvent;
}

void answerAdWall(GameCanvas* canvas) {
  canvas->nAdWallPoints = static_cast<int16_t>(adWallAmount);
  e2d::engineLog("enter EVE_ADWALL_ADD, value1 %d\n", canvas->nAdWallPoints);
  if (adWallAmount > 0) {
    canvas->nDiamonds += canvas->nAdWallPoints;
    saveIfLevel(canvas);
    canvas->bAdWallNotice = true;
  }
  canvas->resetTouchState();
  adWallAmount = 0;
  eventCode = kNoEvent;
}

}  // namespace

void BaseSence::answerEvent(GameCanvas* canvas) {
  switch (eventCode) {
    case kStoreAnswered:
      stopWaiting();
      canvas->resetTouchState();
      eventCode = kNoEvent;
      break;
    case kPurchased:
      stopWaiting();
      canvas->onPurchaseEvent(1, false);
      saveIfLevel(canvas);
      canvas->resetTouchState();
      eventCode = kNoEvent;
      platformShowBuySuccess();
      break;
    case kRated:
      e2d::engineLog("enter EVE_USER_RATING");
      eventCode = kNoEvent;
      canvas->bRated = true;
      canvas->nDiamonds += kRatingDiamonds;
      canvas->bRatingNotice = true;
      saveIfLevel(canvas);
      canvas->resetTouchState();
      eventCode = kNoEvent;
      break;
    case kAdWallPoints:
      answerAdWall(canvas);
      break;
    case kRatingDeclined:
      canvas->resetTouchState();
      eventCode = kNoEvent;
      break;
    case kVideoWatched:
      answerVideoReward(canvas);
      break;
    case kRestored:
      stopWaiting();
      saveIfLevel(canvas);
      canvas->resetTouchState();
      eventCode = kNoEvent;
      platformShowRestoreSuccess();
      break;
    case kRestoreFailed:
    case kRestoreFailedToo:
      answerRestoreFailed(canvas);
      break;
    default:
      // Nothing pending, the waiting indicator (1), or a value without an
      // answer: the event stays and the tick stays stopped.
      break;
  }
}
