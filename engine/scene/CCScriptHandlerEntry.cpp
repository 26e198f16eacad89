#include "engine/scene/CCScriptHandlerEntry.h"

#include "engine/scene/CCScriptHost.h"

namespace e2d {

namespace {
int32_t entryCounter = 0;
}  // namespace

CCScriptHandlerEntry::CCScriptHandlerEntry(int32_t handlerId)
    : handlerId_(handlerId), entryId_(++entryCounter) {}

CCScriptHandlerEntry::~CCScriptHandlerEntry() { dropHandler(); }

void CCScriptHandlerEntry::dropHandler() {
  if (handlerId_ == 0) return;
  // A handler id without an installed engine has nobody to drop it.
  if (CCScriptEngine* engine = currentScriptEngine()) engine->dropHandler(handlerId_);
  handlerId_ = 0;
}

}  // namespace e2d
