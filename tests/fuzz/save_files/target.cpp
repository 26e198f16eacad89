// Save files read by the save manager. The settings record "gameSet" is the
// input laid over the head of a record the save manager wrote, so that a
// short input still makes a whole block the settings reader takes in; slot
// "gameSave1" is the input made exactly one save block long. The level is
// one of the demo content, so a slot that names one of its maps loads that
// scene.
//
// What an input does not change is kept: the canvas with its packs is made
// once a process, and the two files stay in place, each input rewriting only
// the head it covers and what the input before it covered.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/SaveBlock.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "tests/fuzz/save_files/settings_record.h"
#include "tests/fuzz/support/demo_files.h"
#include "tests/fuzz/support/fuzz_gl.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

// A file of the scratch folder that holds `base` with an input laid over its
// head; each overlay writes only the bytes that input and the one before it
// cover.
class OverlaidFile {
 public:
  OverlaidFile(const std::string& name, std::vector<uint8_t> base) : base_(std::move(base)) {
    const std::string path = zarnfuzz::writeScratch(name, base_.data(), base_.size());
    fd_ = ::open(path.c_str(), O_WRONLY);
    if (fd_ < 0) std::abort();
  }
  void overlay(const uint8_t* data, size_t size) {
    const size_t n = std::min(size, base_.size());
    const size_t before = covered_;
    write(data, n, 0);
    if (before > n) write(base_.data() + n, before - n, n);
    covered_ = n;
  }

 private:
  void write(const uint8_t* bytes, size_t n, size_t at) const {
    if (n > 0 && ::pwrite(fd_, bytes, n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) std::abort();
  }
  std::vector<uint8_t> base_;
  int fd_ = -1;
  size_t covered_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!zarnfuzz::haveHeadlessGl()) return 0;
  GameCanvas* canvas = zarnfuzz::demoCanvas();
  static OverlaidFile settings("gameSet", zarnfuzz::writtenSettings());
  static OverlaidFile slot("gameSave1", std::vector<uint8_t>(RVX::kSaveBlockSize, 0));
  settings.overlay(data, size);
  slot.overlay(data, size);

  // As many maps as the demo pack lists, so a slot on any of them loads.
  Game* game = new Game(canvas, static_cast<int>(e2d::arrayLength(canvas->offsetTable(5))));
  canvas->pGame = game;
  SaveManager* saves = SaveManager::shared(game);
  saves->loadSettings();
  saves->loadGame(1);
  canvas->pGame = nullptr;
  delete game;
  zarnfuzz::drainAutoreleased();
  return 0;
}
