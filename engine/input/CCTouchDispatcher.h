#pragma once
// Passes the GL view's touch sets on to the registered touch delegates.
//
// Two registries, each sorted by ascending priority (among equal priorities
// the delegate registered last comes first):
//   - targeted delegates get every touch on its own, in registry order; one
//     that claims a touch when it begins alone gets its later phases, and when
//     it swallows, no delegate after it sees that touch;
//   - standard delegates then get the touches left over, as one set.
// A delegate is registered at most once per registry, and its object part is
// kept alive while it is. Registrations and removals asked for by delegates
// during a dispatch take effect after it, removals first.
#include <cstdint>

#include "engine/base/CCObject.h"
#include "engine/base/CCRawPtrArray.h"
#include "engine/input/CCTouchDelegate.h"
#include "engine/platform/EGLTouchDelegate.h"

namespace e2d {

class CCArray;
class CCSet;
class CCTouchHandler;

class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
 public:
  enum Phase : int32_t { kPhaseBegan = 0, kPhaseMoved = 1, kPhaseEnded = 2, kPhaseCancelled = 3 };

  CCTouchDispatcher();
  ~CCTouchDispatcher() override;

  // Empty registries, not locked, dispatching on. True.
  bool initialise();

  void setDispatching(bool on) { dispatching_ = on; }
  bool isDispatching() const { return dispatching_; }

  void registerStandardDelegate(CCTouchDelegate* delegate, int32_t priority);
  void registerTargetedDelegate(CCTouchDelegate* delegate, int32_t priority, bool swallows);
  // Out of both registries; nothing for null or an unknown delegate.
  void unregisterDelegate(CCTouchDelegate* delegate);

  // Hands the set to the delegates for the phase (see above).
  void dispatch(CCSet* touches, CCEvent* event, int32_t phase);

  // From the GL view; ignored while dispatching is off.
  void deliverBegan(CCSet* touches, CCEvent* event) override;
  void deliverMoved(CCSet* touches, CCEvent* event) override;
  void deliverEnded(CCSet* touches, CCEvent* event) override;
  void deliverCancelled(CCSet* touches, CCEvent* event) override;

  CCArray* targetedHandlers() const { return targeted_; }
  CCArray* standardHandlers() const { return standard_; }
  bool isLocked() const { return locked_; }

 private:
  // Inserts before every handler of equal priority, unless the registry
  // already holds one for the same delegate.
  void insertHandler(CCTouchHandler* handler, CCArray* registry);
  // The targeted registry for a targeted handler, the standard one otherwise.
  CCArray* registryFor(CCTouchHandler* handler) const;
  void addHandler(CCTouchHandler* handler);
  // Removes the delegate's standard handler, then its targeted one.
  void dropDelegate(CCTouchDelegate* delegate);

  CCArray* targeted_;
  CCArray* standard_;
  bool locked_;
  bool additionsPending_;
  bool removalsPending_;
  CCArray* handlersToAdd_;
  CCRawPtrArray* delegatesToRemove_;
  bool dispatching_;
};

}  // namespace e2d
