#pragma once
// The capture hooks of a node's grid effect. When a node carries an active
// grid effect, its visit calls beginDraw before applying its own transform
// and endDraw after its subtree has been drawn; an effect renders the node
// into a texture between the two and then draws that texture its own way.
// The engine defines no concrete effect; effects derive from this class.
#include "engine/base/CCObject.h"

namespace e2d {

class CCNode;

class CCGridEffect : public CCObject {
 public:
  CCGridEffect();

  // The active flag: inactive effects are skipped by the visit.
  bool isEnabled() const { return active_; }

  // Before the node's own transform and drawing.
  virtual void beginDraw();
  // After the node's drawing, before its matrix is popped.
  virtual void endDraw(CCNode* target);
  // Draws the captured texture.
  virtual void blit();

 protected:
  bool active_;
};

}  // namespace e2d
