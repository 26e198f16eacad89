#pragma once
// A script handler id held on behalf of an engine object (a layer's touch
// handler, for instance), numbered by a program-wide entry counter. Dropping
// the entry drops the handler in the installed script engine.
#include <cstdint>

#include "engine/base/CCObject.h"

namespace e2d {

class CCScriptHandlerEntry : public CCObject {
 public:
  // Stores the handler id and takes the next entry id (the first entry of a
  // run gets 1).
  explicit CCScriptHandlerEntry(int32_t handlerId);
  ~CCScriptHandlerEntry() override;

  int32_t getHandlerId() const { return handlerId_; }
  int32_t getEntryId() const { return entryId_; }

 protected:
  // Drops a non-zero handler id in the installed engine and clears it.
  void dropHandler();

 private:
  int32_t handlerId_;
  int32_t entryId_;
};

}  // namespace e2d
