#pragma once
// One finger on the screen, as the engine sees it: the slot id the GL view
// gave it and its positions in view coordinates (design units from the
// top-left corner of the viewport, y growing downward).
#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace e2d {

// The opaque event argument passed along with touches. The GL view always
// passes null; nothing defines the type.
class CCEvent;

class CCTouch : public CCObject {
 public:
  CCTouch();

  // id = slot; the current point becomes the previous one and (x, y) the
  // current one. The first call also sets the start point.
  void updatePosition(int32_t id, float x, float y);

  int32_t getId() const { return id_; }
  CCPos2 getViewLocation() const { return point_; }
  CCPos2 getPreviousViewLocation() const { return previousPoint_; }
  CCPos2 getStartViewLocation() const { return startPoint_; }

 private:
  int32_t id_;
  bool startCaptured_;
  CCPos2 startPoint_;
  CCPos2 point_;
  CCPos2 previousPoint_;
};

}  // namespace e2d
