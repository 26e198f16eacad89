#pragma once
// A region of a texture with the trimming information that lets a sprite
// show it at its untrimmed size: the rectangle, whether it is stored turned
// by 90 degrees, the offset of the trimmed region's centre from the
// untrimmed centre, and the untrimmed size. Every value is kept in pixels and
// in points (pixels divided by the director's pixel scale at the time the
// frame was made).
//
// A frame holds its texture (retained) or, instead, the texture's file name;
// a frame made from a file name asks the texture cache at every getTexture
// and keeps nothing itself.
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace e2d {

class CCTexture2D;

class CCSpriteFrame : public CCObject {
 public:
  // A new autoreleased frame; values in pixels.
  static CCSpriteFrame* createFromPixels(CCTexture2D* texture, const CCArea& rect, bool rotated,
                                         const CCPos2& offset, const CCExtent& originalSize);

  CCSpriteFrame();
  ~CCSpriteFrame() override;

  // Values in pixels; the point values are derived from them. Always true.
  bool initFromPixels(CCTexture2D* texture, const CCArea& rect, bool rotated, const CCPos2& offset,
                      const CCExtent& originalSize);
  bool initFromFilePixels(const char* textureFile, const CCArea& rect, bool rotated,
                          const CCPos2& offset, const CCExtent& originalSize);

  // A new frame (one reference, not autoreleased) with the same pixel values,
  // texture and file name; its point values use the pixel scale of the moment.
  CCSpriteFrame* cloneInto(CCCopyZone* zone) override;

  // Retains the new texture and releases the old one; nothing for the
  // frame's own texture.
  void setTexture(CCTexture2D* texture);
  // The texture; without one, the texture cache's texture for the file name;
  // null when there is neither.
  CCTexture2D* getTexture();

  // Points.
  const CCPos2& getOffset() const { return offset_; }
  const CCArea& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const CCExtent& getOriginalSize() const { return originalSize_; }
  // Pixels.
  const CCPos2& getOffsetInPixels() const { return offsetInPixels_; }
  const CCArea& getRectInPixels() const { return rectInPixels_; }
  const CCExtent& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
  const std::string& getTextureFile() const { return textureFile_; }

 private:
  void storePixelValues(const CCArea& rect, bool rotated, const CCPos2& offset,
                        const CCExtent& originalSize);

  CCPos2 offset_;
  CCExtent originalSize_;
  CCArea rectInPixels_;
  bool rotated_;
  CCArea rect_;
  CCPos2 offsetInPixels_;
  CCExtent originalSizeInPixels_;
  CCTexture2D* texture_;
  std::string textureFile_;
};

}  // namespace e2d
