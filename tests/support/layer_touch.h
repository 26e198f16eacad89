#pragma once
// Hands a layer one touch the way the input dispatch does.
namespace e2d {
class CCLayer;
}

namespace zarntest {

// One touch of the given phase (0 began, 1 moved, 2 ended, 3 cancelled) at
// (x, y) in design units, sent to the layer's touch-set handlers.
void sendTouch(e2d::CCLayer* layer, int phase, float x, float y);

}  // namespace zarntest
