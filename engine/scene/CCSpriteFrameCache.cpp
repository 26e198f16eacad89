/*
 * Keeps one lazily made cache in a file-scope pointer: shared() builds and initialises it on the
 * first call, and destroyShared() drops it so that the next shared() starts empty. Lookups try the
 * frame table first, then one alias step.
 */
#include "engine/scene/CCSpriteFrameCache.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "engine/scene/CCSpriteFrame.h"

namespace e2d {

namespace {
CCSpriteFrameCache* sharedFrameCache = nullptr;
}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::shared() {
  if (sharedFrameCache == nullptr) {
    sharedFrameCache = new CCSpriteFrameCache();
    sharedFrameCache->init();
  }
  return sharedFrameCache;
}

void CCSpriteFrameCache::destroyShared() {
  if (sharedFrameCache == nullptr) return;
  CCSpriteFrameCache* cache = sharedFrameCache;
  // The pointer is cleared before the release, so a shared() call made during the release builds a
  // new cache instead of returning the one being destroyed.
  sharedFrameCache = nullptr;
  cache->releaseRef();
}

CCSpriteFrameCache::CCSpriteFrameCache()
    : frames_(nullptr), aliases_(nullptr), loadedFiles_(nullptr) {}

CCSpriteFrameCache::~CCSpriteFrameCache() {
  if (frames_ != nullptr) frames_->releaseRef();
  if (aliases_ != nullptr) aliases_->releaseRef();
  delete loadedFiles_;
}

bool CCSpriteFrameCache::init() {
  frames_ = new CCDictionary();
  aliases_ = new CCDictionary();
  loadedFiles_ = new std::set<std::string>();
  return true;
}

CCSpriteFrame* CCSpriteFrameCache::frameNamed(const char* name) const {
  if (name == nullptr) return nullptr;
  const std::string key(name);
  if (CCObject* frame = frames_->findByString(key)) return static_cast<CCSpriteFrame*>(frame);
  // A direct frame name wins over an alias, and an alias value that is not a CCString counts as
  // absent.
  auto* alias = dynamic_cast<CCString*>(aliases_->findByString(key));
  if (alias == nullptr) return nullptr;
  return static_cast<CCSpriteFrame*>(frames_->findByString(alias->cStr()));
}

}  // namespace e2d
