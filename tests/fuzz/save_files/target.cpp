// Save files read by the save manager. The settings record "gameSet" is the
// input laid over the head of a record the save manager wrote, so that a
// short input still makes a whole block the settings reader takes in; slot
// "gameSave1" is the input made exactly one save block long.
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
#include "tests/fuzz/save_files/settings_record.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Written once, into the scratch folder (which is the data folder).
  static const std::vector<uint8_t> written = [] {
    zarnfuzz::scratchDir();
    return zarnfuzz::writtenSettings();
  }();
  std::vector<uint8_t> settings = written;
  std::copy(data, data + std::min(size, settings.size()), settings.begin());
  zarnfuzz::writeScratch("gameSet", settings.data(), settings.size());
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
