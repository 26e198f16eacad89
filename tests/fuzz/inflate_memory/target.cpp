// In-memory inflation of zlib and gzip streams, from a tiny first buffer (so
// the output doubles many times) and from the usual 256 KiB.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/platform/CCCompression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) return 0;
  const auto length = static_cast<uint32_t>(size);
  for (uint32_t firstSize : {1u, e2d::kInflateDefaultFirstSize}) {
    unsigned char* out = nullptr;
    e2d::inflateBufferHinted(data, length, &out, firstSize);
    delete[] out;
  }
  return 0;
}
