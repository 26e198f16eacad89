#pragma once
// The interface of an optional script engine. Nodes, layers, timers,
// call-back actions and objects report their events to the engine that the
// script host holds, so that script code could follow them. Nothing installs
// an engine in this program: every caller checks for one (or for a non-zero
// handler id or script kind) first, so the hooks cost a test and do nothing.
#include <cstdint>

namespace e2d {

class CCObject;
class CCNode;
class CCAction;
class CCLayer;
class CCSet;
class CCTouch;
struct CCAcceleration;

// The node events passed to nodeEvent.
enum CCNodeScriptEvent : int32_t {
  kNodeEventEnter = 0,
  kNodeEventExit = 1,
  kNodeEventEnterTransitionFinished = 2,
  kNodeEventExitTransitionStarted = 3,
  kNodeEventCleanup = 4,
};

class CCScriptEngine {
 public:
  virtual ~CCScriptEngine() = default;

  // 0: no binding. With kind 2, objects without a handle are still reported
  // when destroyed and layers report the back key without a keypad handler.
  virtual int32_t scriptKind() = 0;
  virtual void dropObject(CCObject* object) = 0;
  virtual void dropHandler(int32_t handlerId) = 0;
  virtual int32_t copyHandler(int32_t handlerId) = 0;
  virtual void nodeEvent(CCNode* node, int32_t event) = 0;
  virtual void callFuncEvent(CCAction* action, CCNode* node) = 0;
  virtual void runSchedule(int32_t handlerId, float dt, CCObject* target) = 0;
  // phase: 0 began, 1 moved, 2 ended, 3 cancelled.
  virtual void layerTouchSetEvent(CCLayer* layer, int32_t phase, CCSet* touches) = 0;
  virtual int32_t layerTouchEvent(CCLayer* layer, int32_t phase, CCTouch* touch) = 0;
  // key: 1 back, 2 menu.
  virtual void layerKeypadEvent(CCLayer* layer, int32_t key) = 0;
  virtual void accelerometerEvent(CCLayer* layer, CCAcceleration* sample) = 0;
};

}  // namespace e2d
