// Particle property lists, loaded into particle systems (textures by file
// name or embedded in the list) on the headless GL surface, then stepped once.
#include <cstddef>
#include <cstdint>

#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "tests/fuzz/support/fuzz_gl.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!zarnfuzz::haveHeadlessGl()) return 0;
  zarnfuzz::writeScratch("input.plist", data, size);
  if (e2d::CCParticleSystemQuad* system = e2d::CCParticleSystemQuad::createFromPlist("input.plist")) {
    system->onUpdate(0.1f);
    system->stopAllActivity();
  }
  zarnfuzz::drainAutoreleased();
  // An embedded texture is cached under its name; the next input starts afresh.
  e2d::CCTextureCache::destroyShared();
  return 0;
}
