#pragma once
// A named run of sprite frames as the animation cache holds it: what a
// sprite needs to show one frame of it by index.
#include <cstdint>

#include "engine/base/CCObject.h"

namespace e2d {

class CCArray;
class CCSpriteFrame;

class CCAnimation : public CCObject {
 public:
  // A new autoreleased animation over the frames (an array of
  // CCSpriteFrame, retained; null gives an empty animation).
  static CCAnimation* createWithFrames(CCArray* frames);

  CCAnimation();
  ~CCAnimation() override;

  // The frames, in order; never null after creation.
  CCArray* getFrames() const { return frames_; }
  // The frame at index, or null past the end.
  CCSpriteFrame* frameAt(uint32_t index) const;

 private:
  CCArray* frames_;
};

}  // namespace e2d
