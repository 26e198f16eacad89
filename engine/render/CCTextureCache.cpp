/*
 * Maps full paths, or caller keys resolved the same way, to textures held in a dictionary that
 * owns one reference to each. textureForFile resolves the path and returns a cached hit. On a miss
 * it sends PVR and ETC files to the GPU-file loaders and decodes other images through CCImage,
 * with a format guessed from the extension. Each failure is logged at most once per path through
 * ReportedOnce. dropUnused removes the entries whose only reference is the dictionary's.
 */
#include "engine/render/CCTextureCache.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

namespace {

CCTextureCache* gShared = nullptr;

// Passes each byte through unsigned char, because std::tolower on a negative char is undefined.
std::string lowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Matches anywhere in the lowered path, and the first match wins: "a.png.jpg" gives PNG.
// "photo.jpeg" needs its own test because it does not contain ".jpg". Anything else is left
// unspecified for CCImage.
CCImageFormat formatForPath(const std::string& lower) {
  if (contains(lower, ".png")) return kCCImageFormatPNG;
  if (contains(lower, ".jpg") || contains(lower, ".jpeg")) return kCCImageFormatJPEG;
  if (contains(lower, ".tif") || contains(lower, ".tiff")) return kCCImageFormatTIFF;
  if (contains(lower, ".webp")) return kCCImageFormatWEBP;
  return kCCImageFormatUnspecified;
}

}  // namespace

CCTextureCache* CCTextureCache::shared() {
  // Created on first use; destroyShared clears the pointer, so a later call makes a new one.
  if (gShared == nullptr) gShared = new CCTextureCache();
  return gShared;
}

void CCTextureCache::destroyShared() {
  if (gShared != nullptr) gShared->releaseRef();
  gShared = nullptr;
}

CCTextureCache::CCTextureCache() : textures_(new CCDictionary()) {}

CCTextureCache::~CCTextureCache() { textures_->releaseRef(); }

uint32_t CCTextureCache::textureCount() const { return textures_->entryCount(); }

CCTexture2D* CCTextureCache::textureForFile(const std::string& path) {
  if (path == "res/res/logo.png") engineLog("is loading logo");
  // An empty resolved path skips the lookup and is reported as missing.
  const std::string key = CCFileUtils::shared()->resolveFullPath(path);
  if (!key.empty()) {
    if (CCObject* found = textures_->findByString(key)) return static_cast<CCTexture2D*>(found);
  }
  if (key.empty() || !CCFileUtils::shared()->fileExists(key)) {
    // Reported under the path as given, since the resolved one may be empty.
    if (CCFileUtils::shared()->notifyOnMissingFile()) reportUnreadable(path, "cannot be found");
    return nullptr;
  }
  const std::string lower = lowerCase(key);
  // Tested on the whole lowered path before the image formats, so "x.pvr.ccz" goes to the PVR
  // loader.
  if (contains(lower, ".pvr")) return loadPvrTexture(key);
  if (contains(lower, ".pkm")) return loadEtcTexture(key);
  CCImage* image = new CCImage();
  CCTexture2D* result = nullptr;
  if (image->initFromFile(key, formatForPath(lower))) {
    CCTexture2D* texture = new CCTexture2D();
    if (texture->initFromImage(image)) {
      // The dictionary's reference outlives the release below, leaving the cache as the only
      // holder. A texture that failed init is just released.
      textures_->putByString(texture, key);
      result = texture;
    }
    texture->releaseRef();
  }
  // The image is released on success and failure alike; only the texture is kept.
  image->releaseRef();
  if (result == nullptr) reportUnreadable(key, "cannot be decoded");
  return result;
}

void CCTextureCache::reportUnreadable(const std::string& path, const char* why) {
  if (unreadable_.first(path)) engineLog("image file %s %s", path.c_str(), why);
}

CCTexture2D* CCTextureCache::loadPvrTexture(const std::string& fullPath) {
  return loadGpuFile(fullPath, &CCTexture2D::initFromPvrFile);
}

CCTexture2D* CCTextureCache::loadEtcTexture(const std::string& fullPath) {
  return loadGpuFile(fullPath, &CCTexture2D::initFromEtcFile);
}

CCTexture2D* CCTextureCache::loadGpuFile(const std::string& fullPath,
                                         bool (CCTexture2D::*init)(const std::string&)) {
  // Looked up under the path as given, while the loader receives the resolved path.
  if (CCObject* found = textures_->findByString(fullPath)) return static_cast<CCTexture2D*>(found);
  CCTexture2D* texture = new CCTexture2D();
  if (!(texture->*init)(CCFileUtils::shared()->resolveFullPath(fullPath))) {
    texture->releaseRef();
    reportUnreadable(fullPath, "cannot be read");
    return nullptr;
  }
  // Until the pool drains the texture carries a second reference.
  textures_->putByString(texture, fullPath);
  texture->releaseLater();
  return texture;
}

CCTexture2D* CCTextureCache::textureForImage(CCImage* image, const char* key) {
  std::string fullKey;
  // Without a key nothing is looked up or stored, and the caller keeps the only reference.
  if (key != nullptr) {
    fullKey = CCFileUtils::shared()->resolveFullPath(key);
    if (CCObject* found = textures_->findByString(fullKey)) {
      return static_cast<CCTexture2D*>(found);
    }
  }
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initFromImage(image)) {
    texture->releaseRef();
    return nullptr;
  }
  if (key != nullptr) {
    textures_->putByString(texture, fullKey);
    texture->releaseLater();
  }
  return texture;
}

CCTexture2D* CCTextureCache::findTexture(const std::string& key) {
  return static_cast<CCTexture2D*>(
      textures_->findByString(CCFileUtils::shared()->resolveFullPath(key)));
}

void CCTextureCache::dropTexture(const char* key) {
  if (key == nullptr) return;
  textures_->eraseByString(CCFileUtils::shared()->resolveFullPath(key));
}

void CCTextureCache::dropUnused() {
  if (textures_->entryCount() == 0) return;
  std::vector<std::string> idle;
  for (CCDictionaryEntry* e = textures_->entries(); e != nullptr; e = e->next()) {
    // A count of 1 is the dictionary's own reference, so textures still carrying a pool reference
    // stay until the pool drains. Keys are collected first so the entry list is not changed while
    // it is walked.
    if (e->value()->refCount() == 1) idle.emplace_back(e->stringKey());
  }
  for (const std::string& key : idle) textures_->eraseByString(key);
}

}  // namespace e2d
