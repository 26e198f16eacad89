#pragma once
// The input tests' platform view: an off-screen view bound to the engine's
// GL view, whose frame is the view's pixels and whose design resolution is
// given (show-all), with a touch dispatcher of its own attached. Unbinding
// closes the view, drops the dispatcher and empties the autorelease pools.
#include <gtest/gtest.h>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCEGLView.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/platform/EAGLView.h"

namespace inputtest {

struct BoundPlatformView {
  e2d::EAGLView* platform = nullptr;      // one reference held
  e2d::CCTouchDispatcher* touches = nullptr;  // one reference held

  // False, with a failure, when the view cannot be made.
  bool bind(float width, float height, float designWidth, float designHeight) {
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Offscreen);
    platform = e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, width, height));
    EXPECT_NE(platform, nullptr) << host::GLSurface::lastError();
    if (platform == nullptr) return false;
    platform->retainRef();
    e2d::CCEGLView& view = e2d::CCEGLView::shared();
    view.bindPlatformView(platform);
    view.resizeFrame(float(platform->getWidth()), float(platform->getHeight()));
    view.applyDesignResolution(designWidth, designHeight, e2d::kPolicyFit);
    touches = new e2d::CCTouchDispatcher();
    touches->initialise();
    view.attachTouchReceiver(touches);
    return true;
  }

  void unbind() {
    e2d::CCEGLView& view = e2d::CCEGLView::shared();
    view.attachTouchReceiver(nullptr);
    view.closeView();
    if (touches) touches->releaseRef();
    if (platform) platform->releaseRef();
    touches = nullptr;
    platform = nullptr;
    e2d::CCAutoreleasePoolStack::shared()->pop();
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Automatic);
  }
};

}  // namespace inputtest
