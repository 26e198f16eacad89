#pragma once
// The one place image files become textures. Every texture it makes is kept
// under the file's full path, so each file is decoded and uploaded once;
// textures made from images can be kept under a caller's key; textures that
// nothing but the cache holds can be dropped.
//
// A texture returned by the cache belongs to the cache: retain it to keep it.
// The one exception is textureForImage without a key, whose texture belongs
// to the caller (reference count 1).
#include <string>

#include "engine/base/CCObject.h"
#include "engine/base/ReportedOnce.h"

namespace e2d {

class CCDictionary;
class CCImage;
class CCTexture2D;

class CCTextureCache : public CCObject {
 public:
  static CCTextureCache* shared();
  static void destroyShared();

  CCTextureCache();
  ~CCTextureCache() override;

  // The texture of an image file (PVR and ETC files by their loaders,
  // other images decoded by their extension or content); null on failure,
  // which is logged once per file by its name (see reportUnreadable).
  CCTexture2D* textureForFile(const std::string& path);
  CCTexture2D* loadPvrTexture(const std::string& fullPath);
  CCTexture2D* loadEtcTexture(const std::string& fullPath);
  // A texture made from an image, kept under the key when one is given.
  CCTexture2D* textureForImage(CCImage* image, const char* key);
  CCTexture2D* findTexture(const std::string& key);
  // Removes one entry; a null key does nothing.
  void dropTexture(const char* key);
  // Removes every texture that only the cache holds.
  void dropUnused();

  // How many textures are cached.
  uint32_t textureCount() const;

  // Logs "image file <path> <why>" the first time a path is given, nothing
  // after that. textureForFile reports what it cannot find (unless the file
  // utilities' missing-file notification is off) or decode.
  void reportUnreadable(const std::string& path, const char* why);

 private:
  // A texture of a GPU-ready file made by one of the texture's file loaders,
  // cached under the path as given.
  CCTexture2D* loadGpuFile(const std::string& fullPath,
                           bool (CCTexture2D::*init)(const std::string&));

  CCDictionary* textures_;
  ReportedOnce unreadable_;
};

}  // namespace e2d
