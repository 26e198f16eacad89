// Movement, facing and blocking: the blocked step, the direction bytes
// toward a point, the walk step of state 1 and the dash steps of states 106
// and 107.
#include <algorithm>
#include <cstdlib>

#include "engine/base/CCLog.h"
#include "game/objects/XObj.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"

namespace {

// Scene mode of a stage played screen by screen.
constexpr int kScreenByScreenMode = 3;

// Whether a unit lies within speed pixels of a point on both axes.
bool within(const XObj* unit, const int16_t* point, int speed) {
  return std::abs(unit->sAttr[0] - point[0]) <= speed && std::abs(unit->sAttr[1] - point[1]) <= speed;
}

// The kind the update works with: the Game's pet is 47 whatever its packed
// kind says; kinds above 1 are AI kinds.
int updateKind(const XObj* unit) { return unit->isPet() ? 47 : unit->kindNumber(); }

// What blocks the unit's box at a map position: nothing, the unit itself
// (map edge or blocking tile) or another unit. Touch events of objects
// without animation are queued on the way.
XObj* blockerAt(XObj* unit, int x, int y) {
  return Game::findBlocker(unit->pGame, x, y, unit, true, nullptr, 3);
}

// Puts the unit at a map position and recomputes its tile.
void moveTo(XObj* unit, int x, int y) {
  unit->sAttr[0] = static_cast<int16_t>(x);
  unit->sAttr[1] = static_cast<int16_t>(y);
  int16_t tile[2] = {};
  Game::screenToTile(unit->pGame, x, y, tile, true);
  unit->cState[0] = static_cast<int8_t>(tile[0]);
  unit->cState[1] = static_cast<int8_t>(tile[1]);
}

// Turns a walking unit toward a point: requested direction, walk animation
// (animBase + main direction) and facing; a unit that keeps re-aiming on one
// tile is reset by the AI.
void reaimAt(XObj* unit, const int16_t* point, int animBase) {
  uint8_t dirs[5];
  unit->directionsToward(dirs, point[0], point[1]);
  unit->cState[9] = static_cast<int8_t>(dirs[0]);
  unit->cState[7] = static_cast<int8_t>(dirs[4] + animBase);
  unit->cState[11] = static_cast<int8_t>(static_cast<uint8_t>(unit->cState[7]) % 4);
  if (unit->pGame->script != nullptr) unit->pGame->script->checkStuck(unit);
}

}  // namespace

void XObj::moveBy(int distance, int direction) {
  if (pGame == nullptr || cState == nullptr || sAttr == nullptr) return;
  if (hasFullSet() && cState[25] == 4) return;  // immobile
  e2d::engineLog("current dir is %d", direction);
  const int16_t* next = Game::offsetByDirection(pGame, sAttr[0], sAttr[1], distance, direction);
  const int x = next[0];
  const int y = next[1];
  if (blockerAt(this, x, y) != nullptr) return;
  moveTo(this, x, y);
}

void XObj::directionsToward(uint8_t* out, int16_t x, int16_t y) {
  const int ox = sAttr[0];
  const int oy = sAttr[1];
  int16_t tile[2] = {};
  Game::screenToTile(pGame, ox + 10 * (x - ox), oy + 10 * (y - oy), tile, true);
  const int dx = tile[0] - tileX();
  const int dy = tile[1] - tileY();
  if (std::abs(dx) < std::abs(dy)) {
    out[0] = dy > 0 ? 0 : 2;
    out[1] = dx > 0 ? 1 : 3;
  } else {
    out[0] = dx > 0 ? 1 : 3;
    out[1] = dy > 0 ? 0 : 2;
  }
  out[2] = static_cast<uint8_t>((out[1] + 2) % 4);
  out[3] = static_cast<uint8_t>((out[0] + 2) % 4);
  out[4] = out[0];
}



XObj::WalkOutcome XObj::walkStep() {
  if (pGame == nullptr) return WalkOutcome::kGoOn;
  if (!hasFullSet()) {
    // A light-set object has no speed: a walk asked of it ends at once, so
    // that nothing waits on it.
    clearPath();
    setState(cState[9] % 4, cState[11], 0, false);
    return WalkOutcome::kGoOn;
  }
  const bool hero = isPlayer();
  if (hero && sCombat != nullptr && (sCombat[9] > 0 || sCombat[11] > 0)) setState(cState[11], cState[11], 0, false);
  if (ppAnimTable == nullptr) return WalkOutcome::kGoOn;

  const int kind = updateKind(this);
  const bool aiKind = kind > 1;
  GameShare* ai = pGame->script;
  const int speed = cState[24];
  int flags = 0;
  int16_t target[2] = {};

  // Aim: the next path point, else an AI unit's target tile; the hero walks
  // along its requested direction.
  if (vPath->size() > 0) {
    const PathPoint* point = static_cast<const PathPoint*>(vPath->first());
    Game::tileToScreen(pGame, point->x, point->y, target);
    if (!within(this, target, speed)) {
      reaimAt(this, target, bAltWalk ? 20 : 4);
    } else {
      vPath->removeAt(0);
      delete point;
      if (vPath->size() == 0) {
        // Without an AI to stop it, a unit of kind 0 would walk on along
        // its direction for good: it stands at its path's end as the hero
        // does.
        if (hero || !aiKind) {
          if (bAltWalk) {
            bAltWalk = false;
            setState(cState[9], cState[11], 12, false);
          } else {
            setState(cState[9] % 4, cState[11], 0, false);
          }
        }
        flags |= 1;
        cState[42] = 0;
      }
    }
  } else if (aiKind) {
    if (cState[29] < 0 || cState[30] < 0) {
      flags |= 1;
      setState(cState[9] % 4, cState[11], 0, false);
      if (ai != nullptr) ai->updateMonsterAI(this, 1, flags, kind);
      pGame->nDirtyBits |= 2;
      return WalkOutcome::kEndTick;
    }
    Game::tileToScreen(pGame, cState[29], cState[30], target);
    if (within(this, target, speed)) {
      cState[29] = cState[30] = static_cast<int8_t>(255);
      flags |= 1;
      cState[42] = 0;
    } else {
      reaimAt(this, target, 4);
    }
  }

  const int16_t* next = Game::offsetByDirection(pGame, sAttr[0], sAttr[1], speed, cState[9]);
  int x = next[0];
  const int y = next[1];

  GameCanvas* canvas = pGame->canvas;
  if (hero && canvas != nullptr && canvas->nSceneMode == kScreenByScreenMode && canvas->bScreenLocked) {
    const int w = canvas->nCanvasWidth;
    const int s = canvas->nCurScreen;
    const int n = canvas->nScreenCount;
    if (s == 1) x = std::min(x, w - 150);
    if (s < n) {
      x = std::min(x, s * w - 150);
      x = std::max(x, (s - 1) * w + 200);
    } else if (s == n) {
      x = std::max(x, pGame->viewGeometry[8] - w + 100);
    }
  }

  // What stands in the way decides whether the step is taken.
  XObj* blocker = blockerAt(this, x, y);
  bool stopped = false;  // by the map or by a unit with an animation table
  if (blocker == this) {
    stopped = true;
    if (hero) {
      XPlayer* player = static_cast<XPlayer*>(this);
      if (static_cast<int8_t>(player->nSideStepDir) >= 0) {
        moveBy(speed / 2, player->nSideStepDir);
        player->nSideStepDir = 255;
      }
    } else if (aiKind) {
      flags |= 2;
      if (ai != nullptr) ai->updateMonsterAI(this, 1, flags, kind);
    }
  } else if (blocker != nullptr && hero) {
    if (blocker->ppAnimTable == nullptr) return WalkOutcome::kStopLevel;
    if (blocker->nKindNo != 36 && blocker->hasTrigger(4)) {
      if (!pGame->bFightOver) {
        blocker->queueTouchEvent();
        return WalkOutcome::kStopLevel;
      }
      if (pGame->eventQueue.size() == 1 && blocker->nKindNo == 49) {
        // Through the interpreter: a record an open box holds outlives it.
        if (pGame->script != nullptr) {
          pGame->script->dropQueue();
        } else {
          pGame->eventQueue.deleteAll<GameShare>();
        }
        blocker->queueTouchEvent();
        return WalkOutcome::kStopLevel;
      }
    }
    stopped = true;
  } else if (blocker != nullptr && blocker->ppAnimTable != nullptr) {
    stopped = true;
    if (aiKind) {
      flags |= 2;
      if (ai != nullptr) ai->updateMonsterAI(this, 1, flags, kind);
    }
  }

  if (!stopped) {
    moveTo(this, x, y);
    pGame->nDirtyBits |= 2;
  }

  if (aiKind) {
    if (bCameraFollow && pGame->bFollowCamera && pGame->mapView != nullptr) pGame->mapView->follow(this);
    if (cState[6] % 2 == 0 && !stopped && ai != nullptr) ai->updateMonsterAI(this, 1, flags, kind);
  }
  return WalkOutcome::kGoOn;
}

void XObj::dashStep() {
  if (pGame == nullptr || !hasFullSet()) return;
  const int direction = static_cast<uint8_t>(cState[10]) == 107 ? nDashDir : cState[9];
  const int16_t* next = Game::offsetByDirection(pGame, sAttr[0], sAttr[1], cState[24] / 2, direction);
  const int x = next[0];
  const int y = next[1];
  XObj* blocker = blockerAt(this, x, y);
  if (blocker == nullptr || (blocker != this && blocker->ppAnimTable == nullptr)) {
    moveTo(this, x, y);
  } else {
    nDashRepeats = 0;
  }
}
