// The trigger-script interpreter: walks a record's trigger set and runs the
// commands that answer the record's event type and sub id.
#include "engine/base/ArrayLength.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// What a command asks of the run.
enum class Step { kNext, kWait };

// Bits h..l of a command word.
int field(uint32_t w, int h, int l) {
  return static_cast<int>((w >> l) & ((1u << (h - l + 1)) - 1u));
}

// The hero stops before a touch event's command runs.
void stopHeroForTouch(Game* game) {
  XPlayer* hero = game->player;
  if (hero != nullptr && hero->cState != nullptr && hero->hasFullSet() &&
      !(hero->vPath->size() > 0 || hero->cState[10] == 2)) {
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

// Leaves the record where it stands and asks the level to act on the wait
// code before the script goes on.
Step waitFor(GameShare* record, Game* game, int code) {
  record->waitCode = code;
  Game::accessVar(game, 0, 19, true);
  return Step::kWait;
}

Step runCommand(GameShare* record, Game* game, uint32_t w) {
  switch (field(w, 23, 20)) {
    case 9: {  // unit actions
      const int s = field(w, 19, 17);
      const int u = field(w, 16, 12);
      if (s == 5 && u == 3) return waitFor(record, game, 9);  // go on at the next tick
      return Step::kNext;
    }
    default:  // 15 does nothing; the other commands are not run here
      return Step::kNext;
  }
}

}  // namespace

bool GameShare::runScript(GameShare* record) {
  if (record == nullptr || game == nullptr) return false;
  int32_t** sets = game->scriptCommands;
  const int32_t* commands = nullptr;
  if (record->setIndex >= 0 &&
      static_cast<uint32_t>(record->setIndex) < e2d::arrayLength(sets)) {
    commands = sets[record->setIndex];
  }
  if (commands == nullptr || record->subId == 16) {
    finishRecord(record);
    return false;
  }
  const int count = static_cast<int>(e2d::arrayLength(commands));
  bool answer = false;
  int i = record->commandIndex < 0 ? 0 : record->commandIndex;
  while (i < count) {
    const uint32_t w = static_cast<uint32_t>(commands[i]);
    const int sub = field(w, 27, 24);
    if (field(w, 31, 28) == record->eventType && (sub == 0 || sub == record->subId)) {
      if (record->eventType == 4) {
        stopHeroForTouch(game);
        answer = true;
      }
      if (runCommand(record, game, w) == Step::kWait) break;
    }
    ++i;
    record->commandIndex = i;
  }
  if (record->commandIndex == count && game->eventQueue.size() > 0) finishRecord(record);
  return answer;
}

void GameShare::finishRecord(GameShare* record) {
  const int index = game->eventQueue.indexOf(record);
  if (index < 0) return;
  game->eventQueue.removeAt(index);
  delete record;
}

void GameShare::findPathTo(XObj*, int, int) {}
