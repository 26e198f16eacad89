#pragma once
// A full-window node that can receive input: touches from the touch
// dispatcher, the back and menu keys from the keypad dispatcher and
// acceleration samples. A layer registers with those sources only while it is
// part of the running scene: enabling input on a layer that is not running
// just sets the flag, and entering the running scene registers it; leaving
// unregisters it.
#include <cstdint>

#include "engine/input/CCKeypadDelegate.h"
#include "engine/input/CCTouchDelegate.h"
#include "engine/platform/CCAccelerometerDelegate.h"
#include "engine/scene/CCNode.h"

namespace e2d {

class CCScriptHandlerEntry;
class CCTouchScriptHandlerEntry;

// How a layer takes its touches.
enum CCTouchDeliveryMode : int32_t {
  kTouchesAllAtOnce = 0,  // touch sets, through the standard registry
  kTouchesOneByOne = 1,   // single touches, claimed and swallowed
};

class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
 public:
  // Anchor ignored, anchor in the middle; content size stays 0 x 0 until
  // initialise.
  CCLayer();
  // Drops the script handler entries.
  ~CCLayer() override;

  // Content size = the window size; touch and accelerometer input off
  // (keypad untouched). True.
  bool initialise() override;

  // --- touches. With no script engine the single-touch began claims every
  // touch and the rest do nothing; game layers override what they need.
  bool singleTouchBegan(CCTouch* touch, CCEvent* event) override;
  void singleTouchMoved(CCTouch* touch, CCEvent* event) override;
  void singleTouchEnded(CCTouch* touch, CCEvent* event) override;
  void singleTouchCancelled(CCTouch* touch, CCEvent* event) override;
  void touchSetBegan(CCSet* touches, CCEvent* event) override;
  void touchSetMoved(CCSet* touches, CCEvent* event) override;
  void touchSetEnded(CCSet* touches, CCEvent* event) override;
  void touchSetCancelled(CCSet* touches, CCEvent* event) override;
  void accelerationChanged(CCAcceleration* sample) override;

  // Registers with the director's touch dispatcher by the delivery mode (or
  // the script entry's wishes): one by one as a targeted delegate with the
  // layer's priority, swallowing; all at once as a standard delegate at
  // priority 0.
  virtual void attachToTouchDispatcher();
  // Replaces the script touch entry; does not re-register the layer.
  virtual void setScriptTouchHandler(int32_t handlerId, bool allAtOnce, int32_t priority,
                                     bool swallows);
  virtual void clearScriptTouchHandler();
  virtual bool isTouchInputEnabled();
  // Only a change does something; a running layer registers or unregisters
  // at once.
  virtual void setTouchInputEnabled(bool enabled);
  // A new value re-registers a layer whose touch input is on.
  virtual void setTouchDeliveryMode(int32_t mode);
  virtual int32_t getTouchDeliveryMode();
  virtual void setTouchPriority(int32_t priority);
  virtual int32_t getTouchPriority();

  // --- acceleration
  virtual bool isAccelerometerInputEnabled();
  virtual void setAccelerometerInputEnabled(bool enabled);
  // Passed on only while accelerometer input is on and the layer runs;
  // otherwise dropped.
  virtual void setAccelerometerPeriod(double seconds);

  // --- keys
  virtual bool isKeypadInputEnabled();
  virtual void setKeypadInputEnabled(bool enabled);
  void backKeyPressed() override;
  void menuKeyPressed() override;
  void clearScriptKeypadHandler();
  void clearScriptAccelHandler();

  // --- running state: input registrations follow it.
  void enterRunningScene() override;
  void enterTransitionFinished() override;
  void exitRunningScene() override;

 protected:
  // Hand touch events to the installed script engine, if any.
  int32_t runScriptTouchEvent(int32_t phase, CCTouch* touch);
  void runScriptTouchSetEvent(int32_t phase, CCSet* touches);

  bool touchInputEnabled_;
  bool accelerometerInputEnabled_;
  bool keypadInputEnabled_;
  CCTouchScriptHandlerEntry* scriptTouchEntry_;
  CCScriptHandlerEntry* scriptKeypadEntry_;
  CCScriptHandlerEntry* scriptAccelEntry_;
  int32_t touchPriority_;
  int32_t touchDeliveryMode_;
};

}  // namespace e2d
