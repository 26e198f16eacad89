// CCZ containers, read by name through the file utilities.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/CCCompression.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zarnfuzz::writeScratch("input.ccz", data, size);
  unsigned char* out = nullptr;
  e2d::inflateCczFile(path.c_str(), &out);
  std::free(out);
  return 0;
}
