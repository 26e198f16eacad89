/*
 * Routes touches, back and menu keys and accelerometer samples from the director's input sources
 * into a layer; by default each is handed on to the current script engine, but only when the node
 * has a nonzero script kind. The three input flags record what is wanted, and registration follows
 * the running state: enterRunningScene and exitRunningScene register and unregister per flag,
 * while the setters act at once only on a running layer. How touches are registered depends first
 * on the script touch entry and then on the delivery mode. The script handler entries are each
 * held with one reference, which the clear methods and the destructor give back.
 */
#include "engine/scene/CCLayer.h"

#include "engine/director/CCDirector.h"
#include "engine/input/CCKeypadDispatcher.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/platform/CCAccelerometerBridge.h"
#include "engine/scene/CCScriptEngine.h"
#include "engine/scene/CCScriptHandlerEntry.h"
#include "engine/scene/CCScriptHost.h"
#include "engine/scene/CCTouchScriptHandlerEntry.h"

namespace e2d {

namespace {

// Each helper goes through the director singleton and may yield null; every caller checks before
// use.
CCTouchDispatcher* touchDispatcher() { return CCDirector::shared()->getTouchDispatcher(); }
CCKeypadDispatcher* keypadDispatcher() { return CCDirector::shared()->getKeypadDispatcher(); }
CCAccelerometerBridge* accelerometer() { return CCDirector::shared()->getAccelerometer(); }

// Gives back the layer's one reference and nulls the pointer, so a second clear, as in the
// destructor after an earlier clear, does nothing.
template <typename Entry>
void dropEntry(Entry*& entry) {
  if (entry != nullptr) entry->releaseRef();
  entry = nullptr;
}

}  // namespace

CCLayer::CCLayer()
    : touchInputEnabled_(false),
      accelerometerInputEnabled_(false),
      keypadInputEnabled_(false),
      scriptTouchEntry_(nullptr),
      scriptKeypadEntry_(nullptr),
      scriptAccelEntry_(nullptr),
      touchPriority_(0),
      touchDeliveryMode_(kTouchesAllAtOnce) {
  // With the anchor ignored, computeTransform adds anchorInPoints_ back onto the position, so the
  // layer's corner sits at its position while rotation and scale still pivot about the middle;
  // anchorInPoints_ stays (0, 0) until a content size is set.
  anchorIgnored_ = true;
  setAnchor(CCPos2(0.5f, 0.5f));
}

CCLayer::~CCLayer() {
  clearScriptTouchHandler();
  clearScriptKeypadHandler();
  clearScriptAccelHandler();
}

bool CCLayer::initialise() {
  CCDirector* director = CCDirector::shared();
  // Setting the size also recomputes anchorInPoints_ from the middle anchor: a 960 x 640 window
  // gives (480, 320).
  setContentSize(director->getWindowSize());
  touchInputEnabled_ = false;
  accelerometerInputEnabled_ = false;
  return director != nullptr;
}

// --- touches

int32_t CCLayer::runScriptTouchEvent(int32_t phase, CCTouch* touch) {
  CCScriptEngine* engine = currentScriptEngine();
  // Zero here reads as "not claimed" in singleTouchBegan.
  if (engine == nullptr) return 0;
  return engine->layerTouchEvent(this, phase, touch);
}

void CCLayer::runScriptTouchSetEvent(int32_t phase, CCSet* touches) {
  if (CCScriptEngine* engine = currentScriptEngine()) engine->layerTouchSetEvent(this, phase, touches);
}

// Phases 0 to 3 are began, moved, ended and cancelled, as passed by these eight handlers. With a
// script kind the touch is claimed only when the script returns nonzero, so a missing engine
// claims nothing; without one every touch is claimed.
bool CCLayer::singleTouchBegan(CCTouch* touch, CCEvent*) {
  if (getScriptKind() != 0) return runScriptTouchEvent(0, touch) != 0;
  return true;
}

void CCLayer::singleTouchMoved(CCTouch* touch, CCEvent*) {
  if (getScriptKind() != 0) runScriptTouchEvent(1, touch);
}

void CCLayer::singleTouchEnded(CCTouch* touch, CCEvent*) {
  if (getScriptKind() != 0) runScriptTouchEvent(2, touch);
}

void CCLayer::singleTouchCancelled(CCTouch* touch, CCEvent*) {
  if (getScriptKind() != 0) runScriptTouchEvent(3, touch);
}

void CCLayer::touchSetBegan(CCSet* touches, CCEvent*) {
  if (getScriptKind() != 0) runScriptTouchSetEvent(0, touches);
}

void CCLayer::touchSetMoved(CCSet* touches, CCEvent*) {
  if (getScriptKind() != 0) runScriptTouchSetEvent(1, touches);
}

void CCLayer::touchSetEnded(CCSet* touches, CCEvent*) {
  if (getScriptKind() != 0) runScriptTouchSetEvent(2, touches);
}

void CCLayer::touchSetCancelled(CCSet* touches, CCEvent*) {
  if (getScriptKind() != 0) runScriptTouchSetEvent(3, touches);
}

void CCLayer::attachToTouchDispatcher() {
  CCTouchDispatcher* dispatcher = touchDispatcher();
  if (dispatcher == nullptr) return;
  // The dispatcher takes the touch-delegate base of the layer, since the layer derives from
  // several delegate classes.
  CCTouchDelegate* self = this;
  // A script entry that wants single touches wins and brings its own priority and swallowing,
  // whatever the delivery mode.
  if (scriptTouchEntry_ != nullptr && !scriptTouchEntry_->isAllAtOnce()) {
    dispatcher->registerTargetedDelegate(self, scriptTouchEntry_->getPriority(),
                                         scriptTouchEntry_->swallowsTouches());
    return;
  }
  // Only with no script entry does the layer's own mode and priority count; a script entry that
  // wants all touches at once falls through to the standard registration at priority 0 even in
  // one-by-one mode.
  if (scriptTouchEntry_ == nullptr && touchDeliveryMode_ == kTouchesOneByOne) {
    dispatcher->registerTargetedDelegate(self, touchPriority_, true);
    return;
  }
  dispatcher->registerStandardDelegate(self, 0);
}

void CCLayer::setScriptTouchHandler(int32_t handlerId, bool allAtOnce, int32_t priority,
                                    bool swallows) {
  // Clearing first gives back the old entry's reference; if create yields null the layer is left
  // with no entry.
  clearScriptTouchHandler();
  scriptTouchEntry_ = CCTouchScriptHandlerEntry::create(handlerId, allAtOnce, priority, swallows);
  if (scriptTouchEntry_ != nullptr) scriptTouchEntry_->retainRef();
}

void CCLayer::clearScriptTouchHandler() { dropEntry(scriptTouchEntry_); }
void CCLayer::clearScriptKeypadHandler() { dropEntry(scriptKeypadEntry_); }
void CCLayer::clearScriptAccelHandler() { dropEntry(scriptAccelEntry_); }

bool CCLayer::isTouchInputEnabled() { return touchInputEnabled_; }

void CCLayer::setTouchInputEnabled(bool enabled) {
  // Repeating the current value does nothing, so enterRunningScene is the only later point that
  // registers a layer enabled while not running.
  if (enabled == touchInputEnabled_) return;
  touchInputEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    attachToTouchDispatcher();
  } else if (CCTouchDispatcher* dispatcher = touchDispatcher()) {
    dispatcher->unregisterDelegate(this);
  }
}

void CCLayer::setTouchDeliveryMode(int32_t mode) {
  if (mode == touchDeliveryMode_) return;
  touchDeliveryMode_ = mode;
  // Turning input off and on unregisters and registers again with the new mode; for a layer that
  // is not running both calls just flip the flag.
  if (touchInputEnabled_) {
    setTouchInputEnabled(false);
    setTouchInputEnabled(true);
  }
}

int32_t CCLayer::getTouchDeliveryMode() { return touchDeliveryMode_; }

void CCLayer::setTouchPriority(int32_t priority) {
  if (priority == touchPriority_) return;
  touchPriority_ = priority;
  // Re-registers even in all-at-once mode, where attachToTouchDispatcher does not use the
  // priority.
  if (touchInputEnabled_) {
    setTouchInputEnabled(false);
    setTouchInputEnabled(true);
  }
}

int32_t CCLayer::getTouchPriority() { return touchPriority_; }

// --- acceleration

void CCLayer::accelerationChanged(CCAcceleration* sample) {
  // A sample is dropped unless the node has a script kind and an engine is installed.
  if (getScriptKind() == 0) return;
  if (CCScriptEngine* engine = currentScriptEngine()) engine->accelerometerEvent(this, sample);
}

bool CCLayer::isAccelerometerInputEnabled() { return accelerometerInputEnabled_; }

void CCLayer::setAccelerometerInputEnabled(bool enabled) {
  if (enabled == accelerometerInputEnabled_) return;
  accelerometerInputEnabled_ = enabled;
  if (!isRunning()) return;
  if (CCAccelerometerBridge* bridge = accelerometer()) {
    // Disabling passes null to setDelegate rather than naming this layer.
    bridge->setDelegate(enabled ? static_cast<CCAccelerometerDelegate*>(this) : nullptr);
  }
}

void CCLayer::setAccelerometerPeriod(double seconds) {
  // The period is not stored, so one set before enabling or before the layer runs is lost; it is
  // narrowed to float for the bridge.
  if (!accelerometerInputEnabled_ || !isRunning()) return;
  if (CCAccelerometerBridge* bridge = accelerometer()) bridge->setInterval(static_cast<float>(seconds));
}

// --- keys

bool CCLayer::isKeypadInputEnabled() { return keypadInputEnabled_; }

void CCLayer::setKeypadInputEnabled(bool enabled) {
  if (enabled == keypadInputEnabled_) return;
  keypadInputEnabled_ = enabled;
  if (!isRunning()) return;
  CCKeypadDispatcher* dispatcher = keypadDispatcher();
  if (dispatcher == nullptr) return;
  if (enabled) {
    dispatcher->registerDelegate(this);
  } else {
    dispatcher->unregisterDelegate(this);
  }
}

void CCLayer::backKeyPressed() {
  // The back key reaches the engine as event 1 when a keypad entry is set or the script kind is 2;
  // the menu key needs the entry and sends event 2.
  if (scriptKeypadEntry_ == nullptr && getScriptKind() != 2) return;
  if (CCScriptEngine* engine = currentScriptEngine()) engine->layerKeypadEvent(this, 1);
}

void CCLayer::menuKeyPressed() {
  if (scriptKeypadEntry_ == nullptr) return;
  if (CCScriptEngine* engine = currentScriptEngine()) engine->layerKeypadEvent(this, 2);
}

// --- running state

void CCLayer::enterRunningScene() {
  // Touch registration comes before the base class marks the node running, enters the children and
  // resumes its activity; accelerometer and keypad registration come after.
  if (touchInputEnabled_) attachToTouchDispatcher();
  CCNode::enterRunningScene();
  if (accelerometerInputEnabled_) {
    if (CCAccelerometerBridge* bridge = accelerometer()) bridge->setDelegate(this);
  }
  if (keypadInputEnabled_) {
    if (CCKeypadDispatcher* dispatcher = keypadDispatcher()) dispatcher->registerDelegate(this);
  }
}

void CCLayer::enterTransitionFinished() {
  // Sets the accelerometer delegate again before the children hear of the finished transition.
  if (accelerometerInputEnabled_) {
    if (CCAccelerometerBridge* bridge = accelerometer()) bridge->setDelegate(this);
  }
  CCNode::enterTransitionFinished();
}

void CCLayer::exitRunningScene() {
  // The flags are kept, so entering the running scene again restores the same registrations; all
  // three are dropped before the base class pauses the node and exits the children.
  if (touchInputEnabled_) {
    if (CCTouchDispatcher* dispatcher = touchDispatcher()) dispatcher->unregisterDelegate(this);
  }
  if (accelerometerInputEnabled_) {
    if (CCAccelerometerBridge* bridge = accelerometer()) bridge->setDelegate(nullptr);
  }
  if (keypadInputEnabled_) {
    if (CCKeypadDispatcher* dispatcher = keypadDispatcher()) dispatcher->unregisterDelegate(this);
  }
  CCNode::exitRunningScene();
}

}  // namespace e2d
