#pragma once
// A running scene for the shell's overlay tests: an off-screen GL context,
// a GL view of 568 x 320 design units attached to the director (touches in
// surface pixels equal design units), a scene whose game layer records the
// touches and back keys that reach it, and a canvas without packs published
// as gameCanvas.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEGLViewProtocol.h"
#include "engine/input/CCKeypadDispatcher.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "tests/support/engine_gl.h"

namespace zarntest {

class ShellTestView : public e2d::CCEGLViewProtocol {
 public:
  ShellTestView() {
    resizeFrame(568, 320);
    applyDesignResolution(568, 320, e2d::kPolicyFit);
  }
  void closeView() override {}
  bool isReady() override { return true; }
  void presentFrame() override {}
  void setKeyboardVisible(bool) override {}

  void tap(float x, float y) {
    int id = 1;
    touchesDown(1, &id, &x, &y);
    touchesUp(1, &id, &x, &y);
  }
  void back() { keyPressed(e2d::kKeypadBack); }
};

// Stands for the game layer: takes touch sets and the back key.
class RecordingGameLayer : public e2d::CCLayer {
 public:
  void touchSetBegan(e2d::CCSet*, e2d::CCEvent*) override { ++touches; }
  void touchSetEnded(e2d::CCSet*, e2d::CCEvent*) override { ++touches; }
  void backKeyPressed() override { ++backKeys; }
  int touches = 0;
  int backKeys = 0;
};

class ShellSceneTest : public EngineGLTest {
 protected:
  int surfaceWidth() const override { return 568; }
  int surfaceHeight() const override { return 320; }
  void SetUp() override {
    EngineGLTest::SetUp();
    if (HasFatalFailure()) return;
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->attachGLView(&view_);
    scene_ = e2d::CCScene::createScene();
    layer_ = new RecordingGameLayer();
    layer_->initialise();
    layer_->setTouchInputEnabled(true);
    layer_->setKeypadInputEnabled(true);
    scene_->addChildAt(layer_, 7, 1);
    layer_->releaseRef();
    director->pushSceneOnStack(scene_);
    director->switchToNextScene();
    canvas_ = std::make_unique<GameCanvas>(GameCanvas::NoPacks{});
    canvas_->nCanvasWidth = 568;
    canvas_->nCanvasHeight = 320;
    gameCanvas = canvas_.get();
    eventCode = 0;
  }
  void TearDown() override {
    gameCanvas = nullptr;
    eventCode = 0;
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->resumeRunning();
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
    director->attachGLView(nullptr);
    director->stopFrameTimer();
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    EngineGLTest::TearDown();
  }

  // Some touch state for a dismissal to drop.
  void holdTouches() {
    canvas_->nTouchCount = 2;
    canvas_->nTouchX1 = 10, canvas_->nTouchY1 = 20;
    canvas_->nTouchX2 = 30, canvas_->nTouchY2 = 40;
    canvas_->nMovedPoint = 1;
  }
  bool touchesHeld() const {
    return canvas_->nTouchCount != 0 || canvas_->nTouchX1 != 0 || canvas_->nTouchY1 != 0 ||
           canvas_->nTouchX2 != 0 || canvas_->nTouchY2 != 0 || canvas_->nMovedPoint != 0;
  }

  ShellTestView view_;
  e2d::CCScene* scene_ = nullptr;
  RecordingGameLayer* layer_ = nullptr;
  std::unique_ptr<GameCanvas> canvas_;
};

}  // namespace zarntest
