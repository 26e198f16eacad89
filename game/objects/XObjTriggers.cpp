// The object's triggers: whether its trigger set answers an event, firing
// an event at once, and queuing event records for the level to run.
#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/objects/XObj.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// Level variable 0 is the level state; 19 runs the queued events.
constexpr int kRunQueuedEvents = 19;
// The level state a screen opened from a queued event returns to.
constexpr int kFreePlay = 4;

int triggerId(const XObj* unit) { return unit->cState[8]; }

// The sub id of the object's events: the current map's variable byte at its
// trigger id; scripts move it on to advance the object's story.
int triggerSubId(const XObj* unit) {
  return static_cast<int8_t>(Game::accessVarArray(unit->pGame, -1, triggerId(unit), 0, false));
}

// The trigger set of the object's id, or null when the level has none.
const int32_t* triggerCommands(const XObj* unit) {
  const int id = triggerId(unit);
  if (id < 0 || static_cast<uint32_t>(id) >= e2d::arrayLength(unit->pGame->scriptCommands)) return nullptr;
  return unit->pGame->scriptCommands[id];
}

// Objects with a trigger id above 0, except animated objects of kind 0.
bool reactsToEvents(const XObj* unit) {
  if (unit->cState == nullptr || unit->pGame == nullptr) return false;
  if (unit->kindNumber() == 0 && unit->ppAnimTable != nullptr) return false;
  return triggerId(unit) > 0;
}

GameShare* makeEventRecord(XObj* unit, int eventType) {
  return new GameShare(triggerId(unit), eventType, triggerSubId(unit), unit);
}

// Queues a record for the level to run, which then returns to free play.
void queueEvent(Game* game, GameShare* record) {
  game->eventQueue.append(record);
  if (game->canvas != nullptr) game->canvas->nScreenReturnState = kFreePlay;
  Game::accessVar(game, 0, kRunQueuedEvents, true);
}

}  // namespace

bool XObj::hasTrigger(int eventType) {
  if (!reactsToEvents(this)) return false;
  return GameShare::hasTriggerFor(triggerCommands(this), eventType, triggerSubId(this));
}

bool XObj::queueTouchEvent() {
  if (!hasTrigger(4) || !Game::hasVarArrayByte(pGame, -1, triggerId(this))) return false;
  queueEvent(pGame, makeEventRecord(this, 4));
  return true;
}


bool XObj::fireTrigger(int eventType) {
  if (eventType < 0 || !reactsToEvents(this)) return false;
  if (triggerId(this) == 7) e2d::engineLog("id is 7");
  Game* game = pGame;
  GameShare* interpreter = game->script;
  if (interpreter == nullptr) return false;
  const int id = triggerId(this);
  GameShare* record = makeEventRecord(this, eventType);
  const bool result = interpreter->runScript(record);
  // The run may free this object (a scene load frees every unit): the
  // record then no longer names it, and nothing of it may be read again.
  // A record whose unit is gone is not queued.
  const bool unitGone = record->unit != this;
  const int32_t* commands = nullptr;
  if (!unitGone && id >= 0 && static_cast<uint32_t>(id) < e2d::arrayLength(game->scriptCommands)) {
    commands = game->scriptCommands[id];
  }
  if (commands != nullptr && record->commandIndex != static_cast<int32_t>(e2d::arrayLength(commands))) {
    queueEvent(game, record);
  } else {
    // Nothing keeps a record that ran to its end (an open box may still
    // hold it: the interpreter frees it once the box lets go).
    interpreter->retire(record);
  }
  return result;
}
