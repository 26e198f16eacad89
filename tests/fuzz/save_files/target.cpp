// Save files read by the save manager: the input as the settings record
// "gameSet" and, made exactly one save block long, as slot "gameSave1".
// The canvas reads no pack and knows one map, so a slot naming another map
// is refused; everything the loaders check before that runs on the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/SaveBlock.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zarnfuzz::writeScratch("gameSet", data, size);
  std::vector<uint8_t> block(RVX::kSaveBlockSize, 0);
  std::copy(data, data + std::min(size, block.size()), block.begin());
  zarnfuzz::writeScratch("gameSave1", block.data(), block.size());

  GameCanvas canvas{GameCanvas::NoPacks{}};
  canvas.pGame = new Game(&canvas, 1);
  SaveManager* saves = SaveManager::shared(canvas.pGame);
  saves->loadSettings();
  saves->loadGame(1);
  zarnfuzz::drainAutoreleased();
  return 0;
}
