// Save files: read from the data folder into the fixed save block (shorter
// files padded with zeros, longer ones cut) and read as the input chooses.
#include <cstddef>
#include <cstdint>

#include "game/runtime/InputStream.h"
#include "game/runtime/SaveBlock.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tests/fuzz/support/stream_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zarnfuzz::writeScratch("gameSave1", data, size);
  RVX::InputStream stream;
  if (!stream.open("gameSave1")) return 0;
  // Past the input the block holds only zeros, which every input reads the
  // same way: the reads stop there (walking the whole block made a run take a
  // tenth of a second), and one read then runs past the block's end.
  zarnfuzz::readAsChosen(stream, static_cast<int64_t>(size));
  if (!stream.failed() && stream.position() < RVX::kSaveBlockSize) {
    stream.skip(static_cast<uint32_t>(RVX::kSaveBlockSize - stream.position() - 1));
    stream.readInt();
  }
  return 0;
}
