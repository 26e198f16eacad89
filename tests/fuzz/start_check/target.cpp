// The launch's check of the packs: a canvas is built over the four packs the
// input gives ("res.bin", "resFrame.bin", "resUI.bin", "resDataSets.bin"),
// and when it read them whole, the packs are checked against what the
// title, the loading screen, the HUD and a level read from them, as a launch
// does.
//
// The input is the four files one after the other, each after a 32-bit
// big-endian length; bytes after the last are left out. A length of
// 0xFFFFFFFF gives no file of that name at all, and 0xFFFFFFFE one byte past
// the content cap (zeros, in a sparse file that takes no disk), so the
// refusals of a pack that cannot be read run too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/CCCompression.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

constexpr uint32_t kNoFile = 0xFFFFFFFF;
constexpr uint32_t kPastCap = 0xFFFFFFFE;

// Writes the pack `name` of the language's folder from the front of the
// input, or as the length says (none, or past the cap); false when the input
// is too short for its length.
bool takePack(const char* name, const uint8_t*& data, size_t& size) {
  if (size < 4) return false;
  const uint32_t length =
      (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) | (uint32_t{data[2]} << 8) | uint32_t{data[3]};
  data += 4;
  size -= 4;
  const std::string path = std::string(languageFolder()) + name;
  if (length == kNoFile) {
    std::error_code error;
    std::filesystem::remove(zarnfuzz::scratchDir() + "/" + path, error);
    return true;
  }
  if (length == kPastCap) {
    std::filesystem::resize_file(zarnfuzz::writeScratch(path, data, 0), uint64_t{e2d::kMaxInflatedBytes} + 1);
    return true;
  }
  if (length > size) return false;
  zarnfuzz::writeScratch(path, data, length);
  data += length;
  size -= length;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gameLanguage = 0;
  for (const char* pack : {"res.bin", "resFrame.bin", "resUI.bin", "resDataSets.bin"})
    if (!takePack(pack, data, size)) return 0;

  // A launch checks packs that were read whole only; the check runs over
  // the others too, as what was read of them is what it reads.
  GameCanvas canvas;
  canvas.startResourceFault();
  zarnfuzz::drainAutoreleased();
  return 0;
}
