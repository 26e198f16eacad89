#pragma once
// A layer's script touch handler: the handler id with the way the layer
// registers for touches (all touches at once or one by one, priority,
// swallowing).
#include <cstdint>

#include "engine/scene/CCScriptHandlerEntry.h"

namespace e2d {

class CCTouchScriptHandlerEntry : public CCScriptHandlerEntry {
 public:
  explicit CCTouchScriptHandlerEntry(int32_t handlerId);
  ~CCTouchScriptHandlerEntry() override;

  // An autoreleased entry holding the given values.
  static CCTouchScriptHandlerEntry* create(int32_t handlerId, bool allAtOnce, int32_t priority,
                                           bool swallowsTouches);
  // Stores the three values; always true.
  bool setup(bool allAtOnce, int32_t priority, bool swallowsTouches);

  bool isAllAtOnce() const { return allAtOnce_; }
  int32_t getPriority() const { return priority_; }
  bool swallowsTouches() const { return swallowsTouches_; }

 private:
  bool allAtOnce_;
  int32_t priority_;
  bool swallowsTouches_;
};

}  // namespace e2d
