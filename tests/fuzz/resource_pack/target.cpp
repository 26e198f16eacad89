// The resource packs read by a canvas under construction ("res.bin" and
// "resFrame.bin"), then every UI group of "resUI.bin", the variant lists and
// the frame queries over what was read. The input is three files one after
// the other: a 32-bit big-endian length and "res.bin", a 32-bit length and
// "resFrame.bin", then the rest as "resUI.bin".
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

// Takes a length-prefixed part off the front of the input; false when the
// input is too short for its length.
bool takePart(const uint8_t*& data, size_t& size, const uint8_t*& part, size_t& partSize) {
  if (size < 4) return false;
  partSize = (size_t{data[0]} << 24) | (size_t{data[1]} << 16) | (size_t{data[2]} << 8) | data[3];
  if (partSize > size - 4) return false;
  part = data + 4;
  data += 4 + partSize;
  size -= 4 + partSize;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* res = nullptr;
  const uint8_t* frames = nullptr;
  size_t resSize = 0, framesSize = 0;
  if (!takePart(data, size, res, resSize) || !takePart(data, size, frames, framesSize)) return 0;
  std::filesystem::create_directories(zarnfuzz::scratchDir() + "/res_En");
  zarnfuzz::writeScratch("res_En/res.bin", res, resSize);
  zarnfuzz::writeScratch("res_En/resFrame.bin", frames, framesSize);
  zarnfuzz::writeScratch("res_En/resUI.bin", data, size);

  GameCanvas canvas;
  const int groups = static_cast<int>(e2d::arrayLength(canvas.offsetTable(4)));
  Vector list;
  for (int n = 0; n <= groups && n < 64; ++n) {
    canvas.loadUiGroup(n, &list, false);
    int16_t at[2];
    for (int part = 0; part < 4; ++part) canvas.framePartPosition(nullptr, &list, 0, 0, n, part, at);
  }
  canvas.releaseResourceGroup(&list, 0);

  const int variantLists = static_cast<int>(e2d::arrayLength(canvas.pVariantLists));
  for (int i = 0; i < variantLists && i < 16; ++i) {
    for (int k = 0; k < 4; ++k) canvas.switchImageVariant(i, k);
  }

  const int frameCount = static_cast<int>(e2d::arrayLength(canvas.pFrames));
  for (int f = 0; f < frameCount && f < 256; ++f) {
    int16_t* frameIds = new int16_t[1]{static_cast<int16_t>(f)};
    int16_t box[4] = {};
    canvas.frameBounds(0, 0, f, box, -1);
    canvas.frameHasHitBox(frameIds, 0);
    canvas.frameHitBox(0, 0, frameIds, 0, box);
    canvas.frameDataAt(canvas.frameAttributeWord(f) & 0x3FFF);
    for (int part = 0; part < 4; ++part) canvas.frameElementImage(frameIds, 0, part);
    delete[] frameIds;
  }
  const int rows = static_cast<int>(e2d::arrayLength(canvas.pAnimFrameLists));
  for (int r = 0; r < rows && r < 256; ++r) {
    int16_t** lists = canvas.pAnimFrameLists[r];
    for (uint32_t l = 0; l < e2d::arrayLength(lists); ++l) {
      int16_t at[2];
      canvas.framePartPosition(lists[l], nullptr, 0, 0, r, 0, at);
    }
  }
  zarnfuzz::drainAutoreleased();
  return 0;
}
