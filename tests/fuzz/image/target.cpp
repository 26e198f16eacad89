// Encoded images handed to the decoder by content (PNG, JPEG, TIFF) and to
// the WebP decoder.
#include <cstddef>
#include <cstdint>

#include "engine/platform/CCImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT32_MAX) return 0;
  e2d::CCImage* image = new e2d::CCImage();
  image->initFromBytes(data, static_cast<int32_t>(size), e2d::kCCImageFormatUnspecified, 0, 0, 8);
  image->releaseRef();
  e2d::CCImage* webp = new e2d::CCImage();
  webp->initFromWebpBytes(data, static_cast<int32_t>(size));
  webp->releaseRef();
  return 0;
}
