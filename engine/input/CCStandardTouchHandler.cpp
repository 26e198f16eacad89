/*
 * Defines only the factory: it initialises through the base CCTouchHandler and hands the result to
 * the autorelease pool, releasing it if initialising fails.
 */
#include "engine/input/CCStandardTouchHandler.h"

namespace e2d {

CCStandardTouchHandler* CCStandardTouchHandler::create(CCTouchDelegate* delegate, int32_t priority) {
  auto* handler = new CCStandardTouchHandler();
  if (!handler->initialise(delegate, priority)) {
    handler->releaseRef();
    return nullptr;
  }
  handler->releaseLater();
  return handler;
}

}  // namespace e2d
