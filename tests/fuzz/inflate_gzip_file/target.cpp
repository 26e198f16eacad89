// Whole gzip files read through zlib's file interface.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/CCCompression.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The file interface reads from a path, so the input goes to a scratch file first.
  const std::string path = zarnfuzz::writeScratch("input.gz", data, size);
  // With out starting null, std::free does nothing if the call never sets it.
  unsigned char* out = nullptr;
  e2d::inflateGzipFile(path.c_str(), &out);
  std::free(out);
  return 0;
}
