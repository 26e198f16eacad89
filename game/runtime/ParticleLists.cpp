/*
 * Builds a particle system from a list and returns it whether or not its texture loaded. When the
 * system comes without a texture, the named file is reported to the texture cache if it cannot be
 * resolved to a path or found there.
 */
#include "game/runtime/ParticleLists.h"

#include "engine/platform/CCFileUtils.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCParticleSystemQuad.h"

e2d::CCParticleSystemQuad* createParticles(const char* plist) {
  e2d::CCParticleSystemQuad* system = e2d::CCParticleSystemQuad::createFromPlist(plist);
  if (system != nullptr && system->getTexture() == nullptr) {
    const std::string& name = system->getTextureFileName();
    e2d::CCFileUtils* files = e2d::CCFileUtils::shared();
    const std::string path = name.empty() ? std::string() : files->resolveFullPath(name);
    // A system with an empty texture name reports nothing.
    if (!name.empty() && (path.empty() || !files->fileExists(path))) {
      e2d::CCTextureCache::shared()->reportUnreadable(name, "cannot be found");
    }
  }
  return system;
}
