// Save files: read from the data folder into the fixed save block (shorter
// files padded with zeros, longer ones cut) and read as the input chooses.
#include <cstddef>
#include <cstdint>

#include "game/runtime/InputStream.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tests/fuzz/support/stream_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zarnfuzz::writeScratch("gameSave1", data, size);
  RVX::InputStream stream;
  if (stream.open("gameSave1")) zarnfuzz::readAsChosen(stream);
  return 0;
}
