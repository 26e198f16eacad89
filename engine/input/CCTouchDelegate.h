#pragma once
// What receives touches from the touch dispatcher (layers implement it).
//
// Targeted (one-by-one) registrations get the single-touch calls: a touch is
// claimed by answering true to singleTouchBegan, and only a claimed touch's
// later phases arrive. Standard (all-at-once) registrations get the
// touch-set calls with every touch no targeted delegate swallowed.
//
// A delegate must also be a CCObject: the dispatcher keeps it alive through
// its object part while it is registered.
namespace e2d {

class CCEvent;
class CCSet;
class CCTouch;

class CCTouchDelegate {
 public:
  virtual ~CCTouchDelegate() = default;

  // True claims the touch.
  virtual bool singleTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return false;
  }
  virtual void singleTouchMoved(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
  virtual void singleTouchEnded(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
  virtual void singleTouchCancelled(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }

  virtual void touchSetBegan(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
  virtual void touchSetMoved(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
  virtual void touchSetEnded(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
  virtual void touchSetCancelled(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
};

}  // namespace e2d
