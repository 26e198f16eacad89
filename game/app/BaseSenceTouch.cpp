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

// The joystick and the action buttons for a touch at (x, y), began or moved.
void pressControls(GameCanvas* canvas, float x, float y) {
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

// Their release for a touch ending at (x, y).
void releaseControls(GameCanvas* canvas, float x, float y) {
  XPlayer* hero = heroOf(canvas);
  if (hero == nullptr) return;
  if (nearPad(canvas, x, y)) {
    hero->bPadActive = kPadReleased;
    hero->nDirKey = kNoDirection;
  }
  if (onButtonHalf(canvas, x)) hero->nActionKey = 0;
}

using CanvasTouch = void (GameCanvas::*)(int x, int y);
using Controls = void (*)(GameCanvas* canvas, float x, float y);

// Logs the set's size, then hands each touch's point, truncated, to the
// canvas and, as it stands, to the hero's controls. Nothing before the
// first tick.
void route(e2d::CCSet* touches, CanvasTouch toCanvas, Controls toControls) {
  GameCanvas* canvas = acceptingCanvas();
  if (canvas == nullptr) return;
  e2d::engineLog("touch is %d", touches != nullptr ? touches->itemCount() : 0);
  if (touches == nullptr) return;
  for (e2d::CCObject* object : *touches) {
    const e2d::CCPos2 p = static_cast<e2d::CCTouch*>(object)->getViewLocation();
    (canvas->*toCanvas)(static_cast<int>(p.x), static_cast<int>(p.y));
    toControls(canvas, p.x, p.y);
  }
}

}  // namespace

void BaseSence::touchSetBegan(e2d::CCSet* touches, e2d::CCEvent*) {
  route(touches, &GameCanvas::touchDown, pressControls);
}

void BaseSence::touchSetMoved(e2d::CCSet* touches, e2d::CCEvent*) {
  route(touches, &GameCanvas::touchMove, pressControls);
}

void BaseSence::touchSetEnded(e2d::CCSet* touches, e2d::CCEvent*) {
  route(touches, &GameCanvas::touchUp, releaseControls);
}

void BaseSence::touchSetCancelled(e2d::CCSet* touches, e2d::CCEvent* event) {
  // No end follows a cancelled touch: without this the pad and buttons stay held.
  touchSetEnded(touches, event);
}
