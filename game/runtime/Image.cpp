/*
 * Loads a picture from the language's folder through the engine texture cache and wraps it in an
 * Image. The image holds one reference on the texture from construction to destruction, and
 * removeTexture drops the cache entry by the stored path.
 */
#include "game/runtime/Image.h"

#include <utility>

#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"

Image* Image::create(const char* fileName) {
  if (!fileName) return nullptr;
  std::string path = std::string(languageFolder()) + fileName;
  e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
  e2d::CCTexture2D* texture = e2d::CCTextureCache::shared()->textureForFile(path);
  if (!texture) return nullptr;
  Image* image = new Image(texture, std::move(path));
  // The flag is looked up by the bare file name, not by the folder-prefixed path.
  image->additive = GameCanvas::imageFlagFor(fileName);
  return image;
}

Image::Image(e2d::CCTexture2D* texture, std::string path)
    : texture_(texture), path_(std::move(path)) {
  texture_->retainRef();
}

Image::~Image() { texture_->releaseRef(); }

int Image::width() const { return static_cast<int>(texture_->pixelContentSize().width); }

int Image::height() const { return static_cast<int>(texture_->pixelContentSize().height); }

void Image::removeTexture() { e2d::CCTextureCache::shared()->dropTexture(path_.c_str()); }
