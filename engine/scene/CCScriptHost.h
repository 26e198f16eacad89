#pragma once
// The program-wide holder of the installed script engine (none in this
// program, so currentEngine answers null).
#include <cstdint>

#include "engine/scene/CCScriptEngine.h"

namespace e2d {

class CCScriptHost {
 public:
  // The holder, made on first request; it lives until the process ends.
  static CCScriptHost* shared();
  // The installed engine, or null.
  CCScriptEngine* currentEngine() const { return engine_; }

  CCScriptHost(const CCScriptHost&) = delete;
  CCScriptHost& operator=(const CCScriptHost&) = delete;

 private:
  CCScriptHost() : engine_(nullptr) {}

  CCScriptEngine* engine_;
};

// The installed engine, or null: shorthand for the callers of the hooks.
inline CCScriptEngine* currentScriptEngine() { return CCScriptHost::shared()->currentEngine(); }

// Hands a non-zero script handler id back to the installed engine (an id
// without an engine has nobody to drop it) and sets it to 0.
inline void dropScriptHandler(int32_t* handlerId) {
  if (*handlerId == 0) return;
  if (CCScriptEngine* engine = currentScriptEngine()) engine->dropHandler(*handlerId);
  *handlerId = 0;
}

}  // namespace e2d
