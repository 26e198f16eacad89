/*
 * Ties a keypad delegate's lifetime to its handler: the delegate's CCObject part is retained in
 * initialise and released in the destructor.
 */
#include "engine/input/CCKeypadHandler.h"

namespace e2d {

namespace {
CCObject* objectPart(CCKeypadDelegate* delegate) {
  // A delegate that is not also a CCObject yields null from the cast and is stored without being
  // retained.
  return delegate ? dynamic_cast<CCObject*>(delegate) : nullptr;
}
}  // namespace

CCKeypadHandler::CCKeypadHandler() : delegate_(nullptr) {}

CCKeypadHandler::~CCKeypadHandler() {
  if (CCObject* object = objectPart(delegate_)) object->releaseRef();
}

CCKeypadHandler* CCKeypadHandler::create(CCKeypadDelegate* delegate) {
  auto* handler = new CCKeypadHandler();
  if (!handler->initialise(delegate)) {
    handler->releaseRef();
    return nullptr;
  }
  handler->releaseLater();
  return handler;
}

bool CCKeypadHandler::initialise(CCKeypadDelegate* delegate) {
  if (CCObject* object = objectPart(delegate)) object->retainRef();
  delegate_ = delegate;
  return true;
}

}  // namespace e2d
