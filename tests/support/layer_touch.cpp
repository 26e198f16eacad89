/*
 * Builds one touch at a point, puts it in a set and hands that set to the layer's touch-set
 * handler for the chosen phase.
 */
#include "tests/support/layer_touch.h"

#include "engine/base/CCSet.h"
#include "engine/input/CCTouch.h"
#include "engine/scene/CCLayer.h"

namespace zarntest {

void sendTouch(e2d::CCLayer* layer, int phase, float x, float y) {
  auto* t = new e2d::CCTouch();
  t->updatePosition(0, x, y);
  e2d::CCSet touches;
  touches.insert(t);
  t->releaseRef();
  // A phase outside 0 to 3 sends nothing, and the event argument is always null.
  if (phase == 0) layer->touchSetBegan(&touches, nullptr);
  if (phase == 1) layer->touchSetMoved(&touches, nullptr);
  if (phase == 2) layer->touchSetEnded(&touches, nullptr);
  if (phase == 3) layer->touchSetCancelled(&touches, nullptr);
}

}  // namespace zarntest
