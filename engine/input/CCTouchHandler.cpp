/*
 * Registry entry pairing a delegate with a priority; initialise retains the delegate's CCObject
 * part and the destructor releases that same part.
 */
#include "engine/input/CCTouchHandler.h"

namespace e2d {

CCTouchHandler::CCTouchHandler() : delegate_(nullptr), priority_(0) {}

CCTouchHandler::~CCTouchHandler() {
  if (CCObject* object = objectPart(delegate_)) object->releaseRef();
}

CCObject* CCTouchHandler::objectPart(CCTouchDelegate* delegate) {
  // dynamic_cast reaches the CCObject base across the sibling inheritance; a delegate without one
  // yields null and is never retained.
  return delegate ? dynamic_cast<CCObject*>(delegate) : nullptr;
}

bool CCTouchHandler::initialise(CCTouchDelegate* delegate, int32_t priority) {
  if (CCObject* object = objectPart(delegate)) object->retainRef();
  delegate_ = delegate;
  priority_ = priority;
  return true;
}

}  // namespace e2d
