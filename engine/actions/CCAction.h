#pragma once
// The base of every action: a small object started on a node, stepped once per
// frame by the action manager and dropped when it reports that it has
// finished. The protocol, in the order the manager drives it: beginOn(target)
// once, then every frame advance(frame delta) followed by isFinished(); when
// that reports true, halt().
//
// An action never retains its target. Copies (makeCopy) are new objects owned
// by the caller, with no target.
#include <cstdint>

#include "engine/base/CCObject.h"

namespace e2d {

class CCNode;

class CCAction : public CCObject {
 public:
  CCAction();

  // Copies the tag; the targets of a copy stay null.
  CCObject* cloneInto(CCCopyZone* zone) override;

  // The per-frame hook of an action takes progress t in 0..1.
  void onUpdate(float t) final { applyProgress(t); }

  // Applies progress t (0..1) to the target. Nothing here.
  virtual void applyProgress(float t);
  // True here.
  virtual bool isFinished();
  // Original target = target = the node.
  virtual void beginOn(CCNode* target);
  // Target = null; the original target is kept.
  virtual void halt();
  // Steps by the frame delta in seconds. Nothing here.
  virtual void advance(float dt);

  // The node the action runs on; null when stopped.
  CCNode* getTarget() const { return target_; }
  // The node the action was last started on; kept after a stop.
  CCNode* getOriginalTarget() const { return originalTarget_; }
  int32_t getTag() const { return tag_; }
  // -1 means none.
  void setTag(int32_t tag) { tag_ = tag; }

 protected:
  CCNode* originalTarget_;
  CCNode* target_;
  int32_t tag_;
};

}  // namespace e2d
