// The canvas's touch points and back key. Two fingers are followed apart in
// free play (joystick and buttons); elsewhere a second finger only stacks
// on the first. Each tick packs point 1 into the touch word (x << 16) | y.
#include <cstdlib>

#include "game/app/CanvasStates.h"
#include "game/world/Game.h"

namespace {

constexpr int kNearPixels = 4;

bool inFreePlay(const GameCanvas* canvas) {
  return canvas->pGame != nullptr && Game::accessVar(canvas->pGame, 0, 0, false) == kLevelFreePlay;
}

bool near(int x, int y, int px, int py) {
  return std::abs(x - px) <= kNearPixels && std::abs(y - py) <= kNearPixels;
}

int packTouch(int x, int y) { return static_cast<int>(static_cast<uint32_t>(x) << 16) | y; }

}  // namespace

void GameCanvas::touchDown(int x, int y) {
  const auto px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
  if (inFreePlay(this)) {
    if (nTouchCount == 0) {
      nTouchX1 = px, nTouchY1 = py;
      nTouchCount = 1;
    } else {
      nTouchX2 = px, nTouchY2 = py;
      nTouchCount = 2;
    }
    return;
  }
  if (nTouchCount == 0) {
    nTouchX1 = px, nTouchY1 = py;
    nTouchCount = 1;
  } else if (nTouchCount == 1) {
    // The newest touch is point 1.
    nTouchX2 = nTouchX1, nTouchY2 = nTouchY1;
    nTouchX1 = px, nTouchY1 = py;
    nTouchCount = 2;
  }
}

void GameCanvas::touchMove(int x, int y) {
  if (nTouchCount < 1 || !inFreePlay(this)) return;
  if (nTouchCount == 1) {
    nTouchX1 = static_cast<int16_t>(x), nTouchY1 = static_cast<int16_t>(y);
    nMovedPoint = 1;
  } else if (nMovedPoint == 0) {
    // Only the first move with two fingers down is taken.
    nTouchX2 = static_cast<int16_t>(x), nTouchY2 = static_cast<int16_t>(y);
    nMovedPoint = 2;
  }
}

void GameCanvas::touchUp(int x, int y) {
  if (!inFreePlay(this)) {
    if (nTouchCount == 1) {
      nTouchCount = 0;  // point 1 stays for one more poll
    } else if (nTouchCount == 2) {
      nTouchX1 = nTouchX2, nTouchY1 = nTouchY2;
      nTouchCount = 1;
    }
    return;
  }
  if (nTouchCount == 1) {
    nTouchX1 = nTouchY1 = 0;
    nTouchCount = 0;
    nMovedPoint = 0;
    return;
  }
  if (nTouchCount != 2) return;
  bool takePoint2 = false;
  if (nMovedPoint == 0) {
    takePoint2 = x != nTouchX2 || y != nTouchY2;
  } else if (nMovedPoint == 1) {
    if (!near(x, y, nTouchX2, nTouchY2)) {
      nMovedPoint = 0;
      takePoint2 = true;
    }
  } else if (nMovedPoint == 2) {
    if (near(x, y, nTouchX1, nTouchY1)) {
      takePoint2 = true;
    } else {
      nMovedPoint = 0;
    }
  }
  if (takePoint2) nTouchX1 = nTouchX2, nTouchY1 = nTouchY2;
  nTouchX2 = nTouchY2 = 0;
  nTouchCount = 1;
}

int GameCanvas::pollTouchPoint() {
  if (nTouchX1 < 0) return 0;
  const int word = packTouch(nTouchX1, nTouchY1);
  if (nTouchCount <= 0) clearTouch();
  return word;
}

int GameCanvas::pollSecondTouch() {
  if (nTouchX2 < 0) return 0;
  const int word = packTouch(nTouchX2, nTouchY2);
  if (nTouchX2 <= 0) nTouchX2 = nTouchY2 = 0;
  return word;
}

void GameCanvas::onBackKey() {
  switch (nCanvasState) {
    case kStateLoading:
    case kStateExitQuestion:
      return;
    case kStateLevel: {
      if (pGame == nullptr) return;
      const int state = Game::accessVar(pGame, 0, 0, false);
      switch (state) {
        case 6: case 7: case 8: case 11: case 12: case 34: case 15: case 23: case 24: {
          // The screen takes the key as its back or close button; state 12
          // has no screen of its own and hands the key to the seven-day
          // reward's.
          const LevelScreen& row = Game::levelScreens[state == 12 ? 34 : state];
          if (row.shared != nullptr && row.handleTouch != nullptr) {
            row.handleTouch(row.shared(pGame), kCodeBack, 0, 0);
          }
          return;
        }
        default:
          Game::askQuit(pGame);
          return;
      }
    }
    case kStatePause:
      nCanvasState = kStateExitQuestion;  // its no returns to the state before the pause
      return;
    default:
      nResumeState = nCanvasState;
      nCanvasState = kStateExitQuestion;
      return;
  }
}
