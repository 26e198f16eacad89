// A map's trigger scripts run against a level of the demo content. The input
// is a map file: the village's beside the demo pack, which a new game's
// prologue enters. Then every trigger set of the map answers each kind of
// event as the level's script state runs its queue: waits are answered at
// once and branches queued, until the queue empties or the script changes the
// scene through the loading screen. The canvas, its packs and UI groups are
// made once a process; each input gets a new level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "tests/fuzz/support/demo_files.h"
#include "tests/fuzz/support/fuzz_gl.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tests/support/demo_maps.h"

namespace {

constexpr int kLoadingScreen = 104;
// Event types a record can carry: raised ones, then the branches.
constexpr int kEventTypes[] = {1, 2, 4, 7, 12, 9, 10, 11, 13, 14};
// The branch each wait code 1-5 queues.
constexpr int kBranchTypes[6] = {0, 9, 10, 13, 14, 11};
// Steps of one record's run, so that a script that loops on itself ends.
constexpr int kSteps = 64;
// Trigger sets run; the demo maps have fewer.
constexpr int kSets = 16;

// The sub id a record of the set carries, as the level raises them: 0 for the
// map's own set 0, otherwise the set's byte of the current map's states.
int subIdOf(Game* game, int set) {
  return set == 0 ? 0 : Game::accessVarArray(game, -1, set, 0, false);
}

// Runs the level's queue from `record` as its script state does.
void runQueue(Game* game, GameShare* record) {
  game->eventQueue.append(record);
  for (int i = 0; i < kSteps && game->eventQueue.size() > 0 && game->canvas->nCanvasState != kLoadingScreen; ++i) {
    auto* top = static_cast<GameShare*>(game->eventQueue.at(game->eventQueue.size() - 1));
    const int code = top->waitCode;
    if (code == 0) {
      game->script->runScript(top);
      continue;
    }
    top->waitCode = 0;
    ++top->commandIndex;
    if (code <= 5) game->eventQueue.append(new GameShare(top->setIndex, kBranchTypes[code], top->subId, top->unit));
  }
  game->eventQueue.deleteAll<GameShare>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!zarnfuzz::haveHeadlessGl()) return 0;
  GameCanvas* canvas = zarnfuzz::demoCanvas();
  static const std::string input = "res_En/resmap" + std::to_string(zarntest::kDemoVillageMap) + ".bin";
  zarnfuzz::writeScratch(input, data, size);
  Game* game = new Game(canvas, static_cast<int>(e2d::arrayLength(canvas->offsetTable(5))));
  canvas->pGame = game;
  canvas->nLoadKind = 1;
  const bool entered = Game::startNewGame(game);
  canvas->nLoadKind = 0;
  if (entered && game->script != nullptr) {
    const int sets = static_cast<int>(e2d::arrayLength(game->scriptCommands));
    for (int set = 0; set < sets && set < kSets; ++set)
      for (int type : kEventTypes) {
        if (canvas->nCanvasState == kLoadingScreen || game->bNoLevel) break;
        runQueue(game, new GameShare(set, type, subIdOf(game, set), nullptr));
      }
  }
  canvas->pGame = nullptr;
  delete game;
  canvas->nCanvasState = 0;
  zarnfuzz::drainAutoreleased();
  return 0;
}
