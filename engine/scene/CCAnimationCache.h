#pragma once
// The program-wide table of named animations. Nothing in the engine fills
// it or destroys it.
#include "engine/base/CCObject.h"

namespace e2d {

class CCAnimation;
class CCDictionary;

class CCAnimationCache : public CCObject {
 public:
  // The shared cache, made on first use.
  static CCAnimationCache* shared();
  // Releases the shared cache; harmless when there is none.
  static void destroyShared();

  CCAnimationCache();
  ~CCAnimationCache() override;
  bool init();

  // The animation of that name, or null.
  CCAnimation* animationNamed(const char* name) const;

  // The table itself: name to animation.
  CCDictionary* animations() const { return animations_; }

 private:
  CCDictionary* animations_;
};

}  // namespace e2d
