// PVR texture files, loaded into textures on the headless GL surface.
#include <cstddef>
#include <cstdint>

#include "engine/render/CCTexture2D.h"
#include "tests/fuzz/support/fuzz_gl.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!zarnfuzz::haveHeadlessGl()) return 0;
  const std::string path = zarnfuzz::writeScratch("input.pvr", data, size);
  e2d::CCTexture2D* texture = new e2d::CCTexture2D();
  texture->initFromPvrFile(path);
  texture->releaseRef();
  return 0;
}
