#pragma once
// What the GL view hands its touch sets to (the touch dispatcher implements
// it). The touches are in design units, origin at the top left; the event is
// always null.
namespace e2d {

class CCEvent;
class CCSet;

class EGLTouchDelegate {
 public:
  virtual void deliverBegan(CCSet* touches, CCEvent* event) = 0;
  virtual void deliverMoved(CCSet* touches, CCEvent* event) = 0;
  virtual void deliverEnded(CCSet* touches, CCEvent* event) = 0;
  virtual void deliverCancelled(CCSet* touches, CCEvent* event) = 0;
  virtual ~EGLTouchDelegate() = default;
};

}  // namespace e2d
