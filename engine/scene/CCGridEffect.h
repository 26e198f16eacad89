#pragma once
// The capture hooks of a node's grid effect. When a node carries an active
// grid effect, its visit calls beginDraw before applying its own transform
// and endDraw after its subtree has been drawn: between the two the node is
// rendered into the effect's texture through its frame grabber, under a flat
// projection over the whole view; endDraw then puts the director's
// projection back and lets the effect draw that texture (blit).
// The engine defines no concrete effect; effects derive from this class and
// set the active flag, the texture and the grabber.
#include <cstdint>

#include "engine/base/CCObject.h"

namespace e2d {

class CCFrameGrabber;
class CCNode;
class CCTexture2D;

class CCGridEffect : public CCObject {
 public:
  CCGridEffect();
  ~CCGridEffect() override;

  // The active flag: inactive effects are skipped by the visit.
  bool isEnabled() const { return active_; }

  // Before the node's own transform and drawing: saves the director's
  // projection mode, sets the flat projection and starts the capture.
  virtual void beginDraw();
  // After the node's drawing, before its matrix is popped: ends the capture,
  // re-applies the saved projection (and the target's camera, when it
  // changed), binds the texture and draws it with blit.
  virtual void endDraw(CCNode* target);
  // Viewport over the view in pixels, an orthographic projection over it and
  // an identity model-view (left current).
  void useFlatProjection();
  // Draws the captured texture; nothing here.
  virtual void blit();

 protected:
  bool active_;
  CCTexture2D* texture_;      // retained
  CCFrameGrabber* grabber_;   // retained
  int32_t savedProjection_;
};

}  // namespace e2d
