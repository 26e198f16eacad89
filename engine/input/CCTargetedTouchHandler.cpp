/*
 * Builds targeted touch handlers: initialise runs the base first, then makes the empty claimed set
 * and stores the swallow flag; the destructor gives up the set.
 */
#include "engine/input/CCTargetedTouchHandler.h"

#include "engine/base/CCSet.h"

namespace e2d {

CCTargetedTouchHandler::CCTargetedTouchHandler() : swallows_(false), claimed_(nullptr) {}

CCTargetedTouchHandler::~CCTargetedTouchHandler() {
  if (claimed_) claimed_->releaseRef();
}

CCTargetedTouchHandler* CCTargetedTouchHandler::create(CCTouchDelegate* delegate, int32_t priority,
                                                       bool swallows) {
  auto* handler = new CCTargetedTouchHandler();
  if (!handler->initialise(delegate, priority, swallows)) {
    handler->releaseRef();
    return nullptr;
  }
  handler->releaseLater();
  return handler;
}

bool CCTargetedTouchHandler::initialise(CCTouchDelegate* delegate, int32_t priority, bool swallows) {
  if (!CCTouchHandler::initialise(delegate, priority)) return false;
  // A second initialise replaces the claimed set, releasing the one made before.
  if (claimed_) claimed_->releaseRef();
  claimed_ = new CCSet();
  swallows_ = swallows;
  return true;
}

}  // namespace e2d
