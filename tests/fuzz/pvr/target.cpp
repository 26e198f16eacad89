// PVR texture files, loaded into textures on the headless GL surface.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/base/CCConfiguration.h"
#include "engine/render/CCTexture2D.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tests/support/headless_gl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool haveGl = [] {
    if (zarntest::headlessSurface(16, 16) == nullptr) {
      std::fprintf(stderr, "no headless GL: PVR inputs are not uploaded\n");
      return false;
    }
    e2d::CCConfiguration::shared()->probeGLCapabilities();
    return true;
  }();
  if (!haveGl) return 0;
  const std::string path = zarnfuzz::writeScratch("input.pvr", data, size);
  e2d::CCTexture2D* texture = new e2d::CCTexture2D();
  texture->initFromPvrFile(path);
  texture->releaseRef();
  return 0;
}
