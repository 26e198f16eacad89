// Base64 text, decoded into a new buffer and into one sized as callers size it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/CCCompression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX / 2) return 0;
  const auto length = static_cast<uint32_t>(size);
  unsigned char* out = nullptr;
  e2d::base64DecodeAlloc(data, length, &out);
  delete[] out;
  std::vector<unsigned char> buffer(static_cast<size_t>(length) * 3 / 4 + 1);
  uint32_t written = 0;
  e2d::base64DecodeInto(data, length, buffer.data(), &written);
  return 0;
}
