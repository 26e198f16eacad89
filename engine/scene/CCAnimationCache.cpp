/*
 * Keeps one program-wide dictionary from animation names to animations. shared() makes it lazily
 * and calls init() right away, so the dictionary exists before any lookup; destroyShared() drops
 * the reference the cache was created with.
 */
#include "engine/scene/CCAnimationCache.h"

#include <string>

#include "engine/base/CCDictionary.h"
#include "engine/scene/CCAnimation.h"

namespace e2d {

namespace {
CCAnimationCache* sharedAnimationCache = nullptr;
}  // namespace

CCAnimationCache* CCAnimationCache::shared() {
  if (sharedAnimationCache == nullptr) {
    sharedAnimationCache = new CCAnimationCache();
    sharedAnimationCache->init();
  }
  return sharedAnimationCache;
}

void CCAnimationCache::destroyShared() {
  if (sharedAnimationCache == nullptr) return;
  CCAnimationCache* cache = sharedAnimationCache;
  // Clearing the global first means the next shared() builds a new cache instead of returning a
  // released one.
  sharedAnimationCache = nullptr;
  cache->releaseRef();
}

CCAnimationCache::CCAnimationCache() : animations_(nullptr) {}

CCAnimationCache::~CCAnimationCache() {
  if (animations_ != nullptr) animations_->releaseRef();
}

bool CCAnimationCache::init() {
  animations_ = new CCDictionary();
  return true;
}

CCAnimation* CCAnimationCache::animationNamed(const char* name) const {
  if (name == nullptr) return nullptr;
  return dynamic_cast<CCAnimation*>(animations_->findByString(name));
}

}  // namespace e2d
