#pragma once
// The headless GL surface for targets whose readers upload to GL, made and
// probed once per process. False (said once on stderr) when the machine has
// no surfaceless EGL display; such a target then checks nothing.
#include <cstdio>

#include "engine/base/CCConfiguration.h"
#include "tests/support/headless_gl.h"

namespace zarnfuzz {

inline bool haveHeadlessGl() {
  static const bool ready = [] {
    if (zarntest::headlessSurface(16, 16) == nullptr) {
      std::fprintf(stderr, "no headless GL: nothing is uploaded\n");
      return false;
    }
    e2d::CCConfiguration::shared()->probeGLCapabilities();
    return true;
  }();
  return ready;
}

}  // namespace zarnfuzz
