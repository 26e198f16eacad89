// Particle property lists, loaded into particle systems (textures by file
// name or embedded in the list) on the headless GL surface, then stepped once.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/base/CCConfiguration.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tests/support/headless_gl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool haveGl = [] {
    if (zarntest::headlessSurface(16, 16) == nullptr) {
      std::fprintf(stderr, "no headless GL: particle lists are not loaded\n");
      return false;
    }
    e2d::CCConfiguration::shared()->probeGLCapabilities();
    return true;
  }();
  if (!haveGl) return 0;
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
