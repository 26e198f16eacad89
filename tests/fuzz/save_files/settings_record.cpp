/*
 * Builds a fresh canvas and game, lets the optional shape callback set fields, has the shared save
 * manager write its settings, and returns the bytes of "gameSet".
 */
#include "tests/fuzz/save_files/settings_record.h"

#include <fstream>
#include <iterator>

#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "host/paths.h"

namespace zarnfuzz {

std::vector<uint8_t> writtenSettings(const std::function<void(GameCanvas&, Game&)>& shape) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  canvas.pGame = new Game(&canvas, 1);
  if (shape) shape(canvas, *canvas.pGame);
  // The record is read back from host::dataFolder(), so that folder must be set before the call.
  SaveManager::shared(canvas.pGame)->saveSettings();
  std::ifstream in(host::dataFolder() + "gameSet", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zarnfuzz
