/*
 * Keeps keypad handlers in a CCArray in registration order and hands back and menu keys to their
 * delegates. registerDelegate wraps each delegate in a CCKeypadHandler, which holds the delegate's
 * object part, and unregisterDelegate removes the first handler found for it. deliverKey walks a
 * snapshot array, so the registry may change while a key is delivered.
 */
#include "engine/input/CCKeypadDispatcher.h"

#include "engine/base/CCArray.h"
#include "engine/input/CCKeypadHandler.h"

namespace e2d {

CCKeypadDispatcher::CCKeypadDispatcher() : handlers_(new CCArray()) {}

CCKeypadDispatcher::~CCKeypadDispatcher() { handlers_->releaseRef(); }

void CCKeypadDispatcher::registerDelegate(CCKeypadDelegate* delegate) {
  if (!delegate) return;
  if (CCKeypadHandler* handler = CCKeypadHandler::create(delegate)) handlers_->append(handler);
}

void CCKeypadDispatcher::unregisterDelegate(CCKeypadDelegate* delegate) {
  if (!delegate) return;
  const uint32_t n = handlers_->itemCount();
  for (uint32_t i = 0; i < n; ++i) {
    // Only the first match is removed, so a delegate registered twice keeps its other entry.
    if (static_cast<CCKeypadHandler*>(handlers_->itemAt(i))->getDelegate() == delegate) {
      handlers_->removeAt(i, true);
      return;
    }
  }
}

void CCKeypadDispatcher::deliverKey(CCKeypadKey key) {
  // Any other key value is dropped before the handlers are read.
  if (key != kKeypadBack && key != kKeypadMenu) return;
  // Walk a copy holding its own references, so that delegates may register
  // and unregister (and be freed by that) while the key goes round.
  const uint32_t n = handlers_->itemCount();
  if (n == 0) return;
  CCArray* snapshot = new CCArray();
  snapshot->initReserve(n);
  for (uint32_t i = 0; i < n; ++i) snapshot->append(handlers_->itemAt(i));
  for (uint32_t i = 0; i < n; ++i) {
    CCKeypadDelegate* d = static_cast<CCKeypadHandler*>(snapshot->itemAt(i))->getDelegate();
    if (key == kKeypadBack)
      d->backKeyPressed();
    else
      d->menuKeyPressed();
  }
  snapshot->releaseRef();
}

}  // namespace e2d
