/*
 * Pairs a script handler id with the way its layer registers for touches. create() builds the
 * entry, stores the values through setup() and hands it to the autorelease pool.
 */
#include "engine/scene/CCTouchScriptHandlerEntry.h"

namespace e2d {

CCTouchScriptHandlerEntry::CCTouchScriptHandlerEntry(int32_t handlerId)
    : CCScriptHandlerEntry(handlerId), allAtOnce_(false), priority_(0), swallowsTouches_(false) {}

// The script handler is dropped whenever the entry is destroyed.
CCTouchScriptHandlerEntry::~CCTouchScriptHandlerEntry() { dropHandler(); }

CCTouchScriptHandlerEntry* CCTouchScriptHandlerEntry::create(int32_t handlerId, bool allAtOnce,
                                                             int32_t priority,
                                                             bool swallowsTouches) {
  auto* entry = new CCTouchScriptHandlerEntry(handlerId);
  entry->setup(allAtOnce, priority, swallowsTouches);
  entry->releaseLater();
  return entry;
}

bool CCTouchScriptHandlerEntry::setup(bool allAtOnce, int32_t priority, bool swallowsTouches) {
  allAtOnce_ = allAtOnce;
  priority_ = priority;
  swallowsTouches_ = swallowsTouches;
  return true;
}

}  // namespace e2d
