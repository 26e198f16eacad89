/*
 * Numbers each handler entry from a file-level counter that only grows, and gives its script
 * handler back to the engine on destruction.
 */
#include "engine/scene/CCScriptHandlerEntry.h"

#include "engine/scene/CCScriptHost.h"

namespace e2d {

namespace {
int32_t entryCounter = 0;
}  // namespace

CCScriptHandlerEntry::CCScriptHandlerEntry(int32_t handlerId)
    : handlerId_(handlerId), entryId_(++entryCounter) {}

CCScriptHandlerEntry::~CCScriptHandlerEntry() { dropHandler(); }

void CCScriptHandlerEntry::dropHandler() { dropScriptHandler(&handlerId_); }

}  // namespace e2d
