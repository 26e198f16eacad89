#pragma once
// The root of a displayed tree: a node the size of the window. The director
// runs one scene at a time.
#include "engine/scene/CCNode.h"

namespace e2d {

class CCScene : public CCNode {
 public:
  // A new, initialised scene handed to the current autorelease pool; null
  // when initialisation fails.
  static CCScene* createScene();

  // Anchor ignored, anchor in the middle.
  CCScene();

  // Content size = the director's window size. True.
  bool initialise() override;
};

}  // namespace e2d
