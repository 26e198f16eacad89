// The trigger-script interpreter: walks a record's trigger set and runs the
// commands that answer the record's event type and sub id; raising the map
// set's events; and when the records that left the queue are freed.
#include <algorithm>

#include "engine/base/ArrayLength.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "game/world/ScriptCommand.h"

namespace {

// Event type 4 is the touch event: before a matching command runs, the hero is stopped and the
// run's answer becomes true.
constexpr int kTouchEvent = 4;
// Level state 19 (level variable 0) is the state in which scripts run. waitFor and fireEvent put
// the level back into it, and the task screen returns to it.
constexpr int kRunScriptState = 19;
// A record whose subId is 16 matches no command; runScript finishes it without running anything.
constexpr int kDisabledSubId = 16;

// The hero stops before a touch event's command runs, and the touch that
// raised it is used up.
void stopHeroForTouch(Game* game) {
  // The hero is stopped only when it has its full state set, has no path left, and cState[10] is
  // not 2. In flight (bit 0 of flightFlag) it takes state 12; otherwise bytes 75 and 24 are
  // restored from bytes 33 and 34 before it takes state 0. Input and touch are cleared in every
  // case when there is a canvas.
  XPlayer* hero = game->player;
  if (hero != nullptr && hero->cState != nullptr && hero->hasFullSet() &&
      !((hero->vPath != nullptr && hero->vPath->size() > 0) || hero->cState[10] == 2)) {
    int8_t* s = hero->cState;
    if ((flightFlag & 1) != 0) {
      hero->setState(s[9], s[11], 12, false);
    } else {
      s[75] = s[33];
      s[24] = s[34];
      hero->setState(s[9], s[11], 0, false);
    }
  }
  if (game->canvas != nullptr) {
    game->canvas->clearInput();
    game->canvas->clearTouch();
  }
}

// Whether the dialogue box keeps the record as its context.
bool heldByBox(const GameShare* record) {
  // A record the box holds as its context must outlive the run, so retire and releaseRetired keep
  // it.
  const DialogBox* box = DialogBox::current();
  return box != nullptr && box->holdsObject(record);
}

}  // namespace

namespace script {

// The level reads waitCode before it resumes the script. kStop makes runScript break before
// advancing, so commandIndex still names this command.
Step waitFor(Run& run, int code) {
  run.record->waitCode = code;
  Game::accessVar(run.game, 0, kRunScriptState, true);
  return Step::kStop;
}

// A later run of this record matches commands of the new event type, for example 9 when a task
// check is met and 10 when it is not.
Step branchTo(Run& run, int type) {
  run.record->eventType = type;
  return Step::kStop;
}

}  // namespace script

// runDepth and runningRecords are raised first, so a record that a command retires or drops (even
// this one) is kept until the outermost run ends, and forgetUnit can reach it. A kNext result goes
// on to the next word; kStop and kEnd break the loop.
bool GameShare::runScript(GameShare* record) {
  if (record == nullptr || game == nullptr) return false;
  int32_t** sets = game->scriptCommands;
  const int32_t* commands = nullptr;
  if (record->setIndex >= 0 && static_cast<uint32_t>(record->setIndex) < e2d::arrayLength(sets)) {
    commands = sets[record->setIndex];
  }
  // A missing set or a disabled sub id takes a queued record out of the queue; a record that is
  // not queued is left to its caller.
  if (commands == nullptr || record->subId == kDisabledSubId) {
    finishRecord(record);
    return false;
  }
  ++runDepth;
  runningRecords.append(record);
  const int count = static_cast<int>(e2d::arrayLength(commands));
  script::Run run{this, record, game, false};
  bool ended = false;
  // A negative command position restarts from the first command.
  int i = record->commandIndex < 0 ? 0 : record->commandIndex;
  while (i < count) {
    const uint32_t w = static_cast<uint32_t>(commands[i]);
    const int sub = script::field(w, 27, 24);
    // A command matches when its type equals the record's event type and its sub is 0 or the
    // record's subId. For example, a type-7 word with sub 0 answers every event-7 record, while
    // sub 3 answers only subId 3.
    if (script::field(w, 31, 28) == record->eventType && (sub == 0 || sub == record->subId)) {
      if (record->eventType == kTouchEvent) {
        stopHeroForTouch(game);
        run.answer = true;
      }
      const script::Step step = script::runCommand(run, w);
      if (step == script::Step::kEnd) ended = true;
      if (step != script::Step::kNext) break;
    }
    ++i;
    record->commandIndex = i;
  }
  runningRecords.remove(record);
  // Only a run that walked past the last command without a kEnd leaves the queue here. A kEnd run
  // keeps its queue entry unless a command removed it.
  if (!ended && record->commandIndex == count && game->eventQueue.size() > 0) finishRecord(record);
  // Retired records are freed only when the outermost run returns, because an outer run may still
  // be using them.
  if (--runDepth == 0) releaseRetired();
  return run.answer;
}

// Without keep, every old set and the table are freed first. The single new set is a private copy,
// so the level can later free it without touching the canvas's pScripts.
void GameShare::fireEvent(int eventType, bool keep) {
  if (game == nullptr) return;
  if (keep && game->scriptCommands == nullptr) return;
  if (!keep) {
    int32_t** old = game->scriptCommands;
    for (uint32_t i = 0; i < e2d::arrayLength(old); ++i) delete[] old[i];
    delete[] old;
    const int32_t* words = game->canvas != nullptr ? game->canvas->pScripts : nullptr;
    const uint32_t count = e2d::arrayLength(words);
    int32_t** table = new int32_t*[1]();
    table[0] = new int32_t[count]();
    std::copy(words, words + count, table[0]);
    game->scriptCommands = table;
  }
  // The record runs map set 0 with no raising unit; its sub id is read from level variable 1.
  auto* record = new GameShare(0, eventType, Game::accessVar(game, 1, 0, false), nullptr);
  Game::accessVar(game, 0, kRunScriptState, true);
  runScript(record);
  // Not queued: the record ends with its run (a box may still hold it).
  if (game->eventQueue.indexOf(record) < 0) retire(record);
}

// removeAt comes before retire, so releaseRetired does not skip the record as still queued.
void GameShare::finishRecord(GameShare* record) {
  const int index = game->eventQueue.indexOf(record);
  if (index < 0) return;
  game->eventQueue.removeAt(index);
  retire(record);
}

// Records are popped from the back, so each removeAt leaves the indices of the remaining records
// unchanged.
void GameShare::dropQueue() {
  while (game->eventQueue.size() > 0) {
    auto* record = static_cast<GameShare*>(game->eventQueue.at(game->eventQueue.size() - 1));
    game->eventQueue.removeAt(game->eventQueue.size() - 1);
    retire(record);
  }
}

// The indexOf guard stops a record from being listed twice, which would lead to a double delete. A
// record is deleted at once only outside any run and when the box does not hold it.
void GameShare::retire(GameShare* record) {
  if (record == nullptr || retiredRecords.indexOf(record) >= 0) return;
  if (runDepth == 0 && !heldByBox(record)) {
    delete record;
    return;
  }
  retiredRecords.append(record);
}

// The list is walked backward so that removeAt does not shift the entries still to be visited. A
// record the box holds, or one that is queued again, stays listed for a later call.
void GameShare::releaseRetired() {
  if (runDepth > 0) return;
  for (int i = retiredRecords.size() - 1; i >= 0; --i) {
    auto* record = static_cast<GameShare*>(retiredRecords.at(i));
    if (heldByBox(record) || game->eventQueue.indexOf(record) >= 0) continue;
    retiredRecords.removeAt(i);
    delete record;
  }
}

// Records that still name the unit would point at freed memory after it is deleted; the queue, the
// retired list and the running list are each cleared of it.
void GameShare::forgetUnit(const XObj* target) {
  if (target == nullptr || game == nullptr) return;
  for (const Vector* list : {&game->eventQueue, &retiredRecords, &runningRecords}) {
    for (int i = 0; i < list->size(); ++i) {
      auto* record = static_cast<GameShare*>(list->at(i));
      if (record->unit == target) record->unit = nullptr;
    }
  }
}

// The unit leaves the draw list, the units and every record before the delete, so none of them
// keeps a pointer to the freed object.
void GameShare::removeUnit(XObj* target) {
  if (target == nullptr || game == nullptr) return;
  game->drawList.remove(target);
  game->units.remove(target);
  forgetUnit(target);
  delete target;  // its destructor clears the level's pointers to it
}
