#pragma once
// The program-wide holder of the installed script engine (none in this
// program, so currentEngine answers null).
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

}  // namespace e2d
