/*
 * Tracks one finger's current, previous and first positions; only the first update sets the start
 * point.
 */
#include "engine/input/CCTouch.h"

namespace e2d {

CCTouch::CCTouch() : id_(0), startCaptured_(false) {}

void CCTouch::updatePosition(int32_t id, float x, float y) {
  id_ = id;
  previousPoint_ = point_;
  point_ = CCPos2(x, y);
  if (!startCaptured_) {
    startPoint_ = point_;
    startCaptured_ = true;
  }
}

}  // namespace e2d
