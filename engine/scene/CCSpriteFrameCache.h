#pragma once
// The program-wide table of named sprite frames, with an alias table that
// maps other names onto frame names. Nothing in the engine fills it; the
// director destroys it when it drops cached data, and a later use makes a
// fresh, empty one.
#include <set>
#include <string>

#include "engine/base/CCObject.h"

namespace e2d {

class CCDictionary;
class CCSpriteFrame;

class CCSpriteFrameCache : public CCObject {
 public:
  // The shared cache, made on first use.
  static CCSpriteFrameCache* shared();
  // Releases the shared cache (and every frame only it held); harmless when
  // there is none.
  static void destroyShared();

  CCSpriteFrameCache();
  ~CCSpriteFrameCache() override;
  bool init();

  // The frame of that name, or of the frame name an alias of that name
  // stands for (one step only); null when there is none. Not retained for
  // the caller.
  CCSpriteFrame* frameNamed(const char* name) const;

  // The tables themselves: name to frame, alias to a CCString frame name.
  CCDictionary* frames() const { return frames_; }
  CCDictionary* aliases() const { return aliases_; }

 private:
  CCDictionary* frames_;
  CCDictionary* aliases_;
  std::set<std::string>* loadedFiles_;
};

}  // namespace e2d
