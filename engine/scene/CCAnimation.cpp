/*
 * Holds an array of sprite frames, with one reference owned and released on destruction, and hands
 * frames out by index.
 */
#include "engine/scene/CCAnimation.h"

#include "engine/base/CCArray.h"
#include "engine/scene/CCSpriteFrame.h"

namespace e2d {

CCAnimation* CCAnimation::createWithFrames(CCArray* frames) {
  auto* animation = new CCAnimation();
  // Null gets a fresh empty array, keeping the reference from new; a given array is retained
  // instead.
  if (frames == nullptr) {
    frames = new CCArray();
  } else {
    frames->retainRef();
  }
  animation->frames_ = frames;
  animation->releaseLater();
  return animation;
}

CCAnimation::CCAnimation() : frames_(nullptr) {}

CCAnimation::~CCAnimation() {
  if (frames_ != nullptr) frames_->releaseRef();
}

CCSpriteFrame* CCAnimation::frameAt(uint32_t index) const {
  if (frames_ == nullptr || index >= frames_->itemCount()) return nullptr;
  return dynamic_cast<CCSpriteFrame*>(frames_->itemAt(index));
}

}  // namespace e2d
