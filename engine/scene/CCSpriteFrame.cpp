/*
 * Describes a rectangle of a texture together with its offset and untrimmed size, given in pixels
 * and stored both in pixels and in points. The texture is either held directly, retained by the
 * frame, or named by a file and looked up through the texture cache on each getTexture call. The
 * initialisers and setTexture keep exactly one reference to a held texture, and the destructor
 * releases it.
 */
#include "engine/scene/CCSpriteFrame.h"

#include "engine/director/CCDirector.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"

namespace e2d {

CCSpriteFrame* CCSpriteFrame::createFromPixels(CCTexture2D* texture, const CCArea& rect,
                                               bool rotated, const CCPos2& offset,
                                               const CCExtent& originalSize) {
  auto* frame = new CCSpriteFrame();
  frame->initFromPixels(texture, rect, rotated, offset, originalSize);
  // releaseLater hands the caller's reference to the autorelease pool; initFromPixels always
  // returns true, so there is no failure path here.
  frame->releaseLater();
  return frame;
}

CCSpriteFrame::CCSpriteFrame()
    : offset_(),
      originalSize_(),
      rectInPixels_(),
      rotated_(false),
      rect_(),
      offsetInPixels_(),
      originalSizeInPixels_(),
      texture_(nullptr) {}

CCSpriteFrame::~CCSpriteFrame() {
  if (texture_ != nullptr) texture_->releaseRef();
}

void CCSpriteFrame::storePixelValues(const CCArea& rect, bool rotated, const CCPos2& offset,
                                     const CCExtent& originalSize) {
  const float s = CCDirector::shared()->getPixelScale();
  rectInPixels_ = rect;
  // Points are pixels divided by the pixel scale: at scale 2, the pixel rect (10, 20, 64, 32)
  // becomes (5, 10, 32, 16).
  rect_ = CCArea(rect.origin.x / s, rect.origin.y / s, rect.size.width / s, rect.size.height / s);
  offsetInPixels_ = offset;
  offset_ = CCPos2(offset.x / s, offset.y / s);
  originalSizeInPixels_ = originalSize;
  originalSize_ = CCExtent(originalSize.width / s, originalSize.height / s);
  rotated_ = rotated;
}

bool CCSpriteFrame::initFromPixels(CCTexture2D* texture, const CCArea& rect, bool rotated,
                                   const CCPos2& offset, const CCExtent& originalSize) {
  // Retaining before releasing keeps the texture alive when it is already the frame's own.
  if (texture != nullptr) texture->retainRef();
  if (texture_ != nullptr) texture_->releaseRef();
  texture_ = texture;
  storePixelValues(rect, rotated, offset, originalSize);
  return true;
}

bool CCSpriteFrame::initFromFilePixels(const char* textureFile, const CCArea& rect, bool rotated,
                                       const CCPos2& offset, const CCExtent& originalSize) {
  if (texture_ != nullptr) texture_->releaseRef();
  texture_ = nullptr;
  // A null name is stored as empty, which getTexture treats as no file.
  textureFile_ = textureFile != nullptr ? textureFile : "";
  storePixelValues(rect, rotated, offset, originalSize);
  return true;
}

CCSpriteFrame* CCSpriteFrame::cloneInto(CCCopyZone* /*zone*/) {
  auto* copy = new CCSpriteFrame();
  // The pixel values are copied, so the clone's point values are recomputed with the pixel scale
  // in effect at cloning time. The texture is then shared, and retained once more. Unlike
  // createFromPixels, this does not hand the clone to the autorelease pool.
  copy->initFromFilePixels(textureFile_.c_str(), rectInPixels_, rotated_, offsetInPixels_,
                           originalSizeInPixels_);
  copy->setTexture(texture_);
  return copy;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
  // Passing the same pointer returns early, so the reference count is left untouched.
  if (texture == texture_) return;
  if (texture_ != nullptr) texture_->releaseRef();
  if (texture != nullptr) texture->retainRef();
  texture_ = texture;
}

CCTexture2D* CCSpriteFrame::getTexture() {
  if (texture_ != nullptr) return texture_;
  // The cached texture is returned but not stored, so the frame takes no reference to it.
  if (!textureFile_.empty()) return CCTextureCache::shared()->textureForFile(textureFile_);
  return nullptr;
}

}  // namespace e2d
