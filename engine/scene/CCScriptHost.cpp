/*
 * A function-local static builds the host once; it is never deleted.
 */
#include "engine/scene/CCScriptHost.h"

namespace e2d {

CCScriptHost* CCScriptHost::shared() {
  static CCScriptHost* host = new CCScriptHost();
  return host;
}

}  // namespace e2d
