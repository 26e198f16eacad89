// The game layer's touches: each goes to the canvas, and to the hero's
// joystick (near the pad centre) and action buttons (right half).
#include <cmath>

#include "engine/base/CCLog.h"
#include "engine/base/CCSet.h"
#include "engine/input/CCTouch.h"
#include "game/app/BaseSence.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"

namespace {

// Hero key codes while released.
constexpr int kPadReleased = 255;
constexpr int kNoDirection = -1;

XPlayer* heroOf(GameCanvas* canvas) {
  return canvas->pGame != nullptr ? canvas->pGame->player : nullptr;
}

// Touches are taken only once the first tick has run.
GameCanvas* acceptingCanvas() {
  return gameCanvas != nullptr && gameCanvas->nCanvasState > 0 ? gameCanvas : nullptr;
}

bool nearPad(const GameCanvas* canvas, float x, float y) {
  const double dx = double(x) - double(canvas->padCentre[0]);
  const double dy = double(y) - double(canvas->padCentre[1]);
  return std::sqrt(dx * dx + dy * dy) <= double(BaseSence::kPadReach);
}

bool onButtonHalf(const GameCanvas* canvas, float x) {
  return x >= float(canvas->nBaseWidth / 2);
}

// Logs the set's size and calls `each` with every touch's point.
template <typename Each>
void forEachTouch(e2d::CCSet* touches, Each each) {
  e2d::engineLog("touch is %d", touches != nullptr ? touches->itemCount() : 0);
  if (touches == nullptr) return;
  for (e2d::CCObject* object : *touches) {
    auto* touch = static_cast<e2d::CCTouch*>(object);
    const e2d::CCPos2 p = touch->getViewLocation();
    each(p.x, p.y);
  }
}

}  // namespace

void BaseSence::pressControls(GameCanvas* canvas, float x, float y) {
  XPlayer* hero = heroOf(canvas);
  if (nearPad(canvas, x, y)) {
    canvas->nPadTouchX = static_cast<int>(x);
    canvas->nPadTouchY = static_cast<int>(y);
    if (hero != nullptr) {
      hero->nDirKey = hero->joystickCommand(canvas->nPadTouchX, canvas->nPadTouchY, true);
      hero->bPadActive = 1;
    }
  }
  if (hero != nullptr && onButtonHalf(canvas, x)) {
    hero->nActionKey = hero->commandAtTouch(static_cast<int>(x), static_cast<int>(y));
  }
}

void BaseSence::releaseControls(GameCanvas* canvas, float x, float y) {
  XPlayer* hero = heroOf(canvas);
  if (hero == nullptr) return;
  if (nearPad(canvas, x, y)) {
    hero->bPadActive = kPadReleased;
    hero->nDirKey = kNoDirection;
  }
  if (onButtonHalf(canvas, x)) hero->nActionKey = 0;
}

void BaseSence::touchSetBegan(e2d::CCSet* touches, e2d::CCEvent*) {
  GameCanvas* canvas = acceptingCanvas();
  if (canvas == nullptr) return;
  forEachTouch(touches, [canvas](float x, float y) {
    canvas->touchDown(static_cast<int>(x), static_cast<int>(y));
    pressControls(canvas, x, y);
  });
}

void BaseSence::touchSetMoved(e2d::CCSet* touches, e2d::CCEvent*) {
  GameCanvas* canvas = acceptingCanvas();
  if (canvas == nullptr) return;
  forEachTouch(touches, [canvas](float x, float y) {
    canvas->touchMove(static_cast<int>(x), static_cast<int>(y));
    pressControls(canvas, x, y);
  });
}

void BaseSence::touchSetEnded(e2d::CCSet* touches, e2d::CCEvent*) {
  GameCanvas* canvas = acceptingCanvas();
  if (canvas == nullptr) return;
  forEachTouch(touches, [canvas](float x, float y) {
    canvas->touchUp(static_cast<int>(x), static_cast<int>(y));
    releaseControls(canvas, x, y);
  });
}

void BaseSence::touchSetCancelled(e2d::CCSet* touches, e2d::CCEvent* event) {
  touchSetEnded(touches, event);
}
