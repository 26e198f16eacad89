// Scene entry, scripted walks, camera scrolls and the waits the level's
// script state asks about.
#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "engine/director/CCDirector.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "game/world/PathFinder.h"

namespace {

// Scene children emptied by a scene entry.
constexpr int kLevelLayerTag = 2;
// The level layer's sub-layers are tagged 1 to 8, and a scene entry empties each of them.
constexpr int kLevelSubLayers = 8;
constexpr int kObjectLayerTag = 3;
constexpr int kMarkerLayerTag = 5;
constexpr int kOverlayTag = 10;
constexpr int kExtraTag = 1001;
constexpr int kLoadingTips = 7;
// The value of state byte 10 that counts as a walk in progress for walking().
constexpr int kWalkState = 1;

void emptyNode(e2d::CCNode* node) {
  if (node != nullptr) node->clearChildrenWithCleanup(true);
}

// The running scene's layers start empty for the new map.
void resetSceneNodes() {
  // With no active scene, nothing is reset and no dim layer is added.
  if (e2d::CCDirector::shared()->getActiveScene() == nullptr) return;
  for (int tag = 1; tag <= kLevelSubLayers; ++tag) emptyNode(objframes::sceneNode({kLevelLayerTag, tag}));
  if (e2d::CCNode* objects = objframes::sceneNode({kLevelLayerTag, kObjectLayerTag})) {
    // The object sub-layer (tag 3) was just emptied by the loop, so these two empty nodes, tagged
    // 10 and 11, are its only children.
    for (int tag : {10, 11}) objects->addChildAt(e2d::CCNode::createNode(), 0, tag);
  }
  RVX::Graphics::shared()->addDimLayer();
  for (int tag : {kMarkerLayerTag, kOverlayTag, kExtraTag}) emptyNode(objframes::sceneNode({tag}));
}

// Either condition alone keeps a scripted wait going: a path with points left, or state byte 10
// still at kWalkState.
bool walking(const XObj* unit) {
  return (unit->vPath != nullptr && unit->vPath->size() > 0) ||
         (unit->cState != nullptr && unit->cState[10] == kWalkState);
}

// Applies f to every unit with frames and then the hero.
template <typename F>
void forEachWalker(Game* game, F f) {
  // Units without an animation table are skipped, both here and in forEachOther.
  for (int i = 0; i < game->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->units.at(i));
    if (unit->ppAnimTable != nullptr) f(unit);
  }
  if (game->player != nullptr) f(game->player);
}

// Every unit of the cells blocked or unblocked around a path search: the
// hero for another unit, the units with frames for the hero.
template <typename F>
void forEachOther(Game* game, XObj* unit, F f) {
  // A non-hero search blocks only the hero's cell. The hero's search blocks every framed unit that
  // has state.
  if (unit != game->player) {
    if (game->player != nullptr && game->player->cState != nullptr) f(game->player);
    return;
  }
  for (int i = 0; i < game->units.size(); ++i) {
    auto* other = static_cast<XObj*>(game->units.at(i));
    if (other->ppAnimTable != nullptr && other->cState != nullptr) f(other);
  }
}

}  // namespace

// The entry's map, cell, direction and script are stored on the game before anything is loaded.
void GameShare::enterScene(int map, int column, int row, int direction) {
  GameCanvas* canvas = game->canvas;
  game->lastEntryMap = map;
  game->lastEntryX = column;
  game->lastEntryY = row;
  game->lastEntryDirection = direction;
  game->lastEntryScript = this;
  if (canvas != nullptr) canvas->nWokenUnits = 0;
  game->nNextMarkerTag = 0;
  resetSceneNodes();
  if (canvas != nullptr) {
    canvas->nTipIndex = static_cast<int8_t>(randomBelow(kLoadingTips));
    canvas->bLoadingLevel = true;
  }
  Game::loadScene(game, map, column, row, direction, false);
  XPlayer* hero = game->player;
  if (hero != nullptr && hero->cState != nullptr) {
    // A direction from the data is taken within the eight there are.
    const int d = (hero->cState[9] % 8 + 8) % 8;
    // The view is set on the tile one step from the entry cell in the hero's facing direction.
    Game::tileToScreen(game, column + game->directions[d][0], row + game->directions[d][1], scratchPoint);
    game->nViewX = scratchPoint[0];
    game->nViewY = scratchPoint[1];
    Game::placeView(game, game->nViewX, game->nViewY, false, false);
  }
  game->drawList.removeAll();
  if (hero != nullptr) Game::insertIntoDrawList(game, hero);
  // 127 sets the seven low dirty bits at once.
  game->nDirtyBits = 127;
  dropQueue();
  if (hero != nullptr && hero->cState != nullptr && hero->hasFullSet()) hero->cState[49] = 0;
  if (canvas != nullptr) canvas->bHudSceneFlag = false;
}

void GameShare::findPathTo(XObj* unit, int goalX, int goalY) {
  PathFinder* finder = game->pathFinder;
  if (finder == nullptr || unit == nullptr || unit->cState == nullptr) return;
  forEachOther(game, unit, [&](XObj* other) { finder->blockCell(other->tileX(), other->tileY()); });
  // Other units' cells are blocked only around this search and are unblocked after the result has
  // been copied into the unit's path.
  finder->findPath(unit->tileX(), unit->tileY(), goalX, goalY, game->directions);
  // The old path's points go with it; the new one takes the finder's.
  unit->clearPath();
  if (unit->vPath == nullptr) unit->vPath = new Vector();
  for (int i = 0; i < finder->pathList.size(); ++i) unit->vPath->append(finder->pathList.at(i));
  finder->reset(false);
  forEachOther(game, unit, [&](XObj* other) { finder->unblockCell(other->tileX(), other->tileY()); });
  // An empty result leaves the unit standing, keeping state bytes 9 and 11 and passing 0 as the
  // new state.
  if (unit->vPath->size() > 0) {
    auto* first = static_cast<const PathPoint*>(unit->vPath->at(0));
    walkToward(unit, first->x, first->y);
  } else {
    unit->setState(unit->cState[9], unit->cState[11], 0, false);
  }
}

// moveView places the view at nViewX and nViewY; otherwise the camera follows the hero unless it
// is held. skipObjects leaves units and effects unstepped, so a pan only advances the hero.
void GameShare::stepScene(bool moveView, bool skipObjects) {
  XPlayer* hero = game->player;
  game->sceneByte = 0;
  if (hero != nullptr) hero->update(0, 0);
  if (!skipObjects) {
    Game::updateUnits(game, 0, 0);
    Game::updateEffects(game);
  }
  if (moveView) {
    Game::placeView(game, game->nViewX, game->nViewY, false, false);
  } else if (!game->bCameraHeld && game->mapView != nullptr && hero != nullptr) {
    game->mapView->follow(hero);
  }
  game->drawList.removeAll();
  if (hero != nullptr) Game::insertIntoDrawList(game, hero);
  for (int i = 0; i < game->units.size(); ++i) Game::insertIntoDrawList(game, static_cast<XObj*>(game->units.at(i)));
  Game::stepClock(game);
}

// Each axis moves by speed toward its target. For example, 100 to 130 at speed 8 gives 108. If
// fewer than speed remain, as with 100 to 105, that axis lands on 105 and counts as done. If
// exactly speed remains, the axis moves onto the target and only counts as done on the next call.
bool GameShare::panStep(int fromX, int fromY, int toX, int toY, int speed) {
  const int16_t from[2] = {static_cast<int16_t>(fromX), static_cast<int16_t>(fromY)};
  const int16_t to[2] = {static_cast<int16_t>(toX), static_cast<int16_t>(toY)};
  int16_t moved[2] = {};
  bool done[2] = {};
  for (int axis = 0; axis < 2; ++axis) {
    const int remaining = to[axis] - from[axis];
    const int step = (remaining > 0) - (remaining < 0);
    done[axis] = step == 0 || speed == 0 || std::abs(remaining) < speed;
    moved[axis] = static_cast<int16_t>(done[axis] ? to[axis] : from[axis] + step * speed);
    // With no distance or a speed of 0, the axis stays where it is.
    if (step == 0 || speed == 0) moved[axis] = from[axis];
  }
  // When both axes are done, the view is not moved and true ends the pan.
  if (done[0] && done[1]) return true;
  game->nViewX = moved[0];
  game->nViewY = moved[1];
  stepScene(true, true);
  return false;
}

bool GameShare::waitMovesDone() {
  bool busy = false;
  forEachWalker(game, [&](XObj* unit) { busy = busy || walking(unit); });
  // However long a walk takes, the script waits for it: a walker that
  // cannot get on is stopped by its stuck check.
  if (!busy) return true;
  // While anyone walks, one frame is stepped with the camera following the hero, and false asks
  // the caller to check again.
  stepScene(false, false);
  return false;
}

bool GameShare::waitActionDone() {
  XObj* actor = game->scriptActor;
  const bool ended = actor == nullptr || actor->cState == nullptr || actor->cState[10] != game->nActorWaitState ||
                     actor->bAnimDone != 0;
  // An unarmed wait never ends on its first call. It arms itself and steps one frame, giving the
  // actor a tick to enter the awaited state.
  if (ended && game->bActorWaitArmed) return true;
  game->bActorWaitArmed = true;
  stepScene(true, false);
  return false;
}

bool GameShare::isPlayerWithin(XObj* target, int n) {
  XPlayer* hero = game != nullptr ? game->player : nullptr;
  if (target == nullptr || hero == nullptr || target->cState == nullptr || hero->cState == nullptr) return false;
  // Manhattan distance in tiles. A target at (5,7) with the hero at (3,8) gives 2 + 1 = 3, which
  // counts as within n = 3.
  const int distance = std::abs(target->tileX() - hero->tileX()) + std::abs(target->tileY() - hero->tileY());
  return distance <= n;
}
