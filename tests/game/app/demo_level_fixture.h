#pragma once
// The demo played in the test's own process by touch: the first scene with
// its game layer running on the demo content, frames stepped by hand (the
// layer's tick, then its paint), touches handed to the layer the way the
// input dispatch hands them, and a new game started from the title with its
// talk tapped through to free play.
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCGeometry.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/app/AppDelegate.h"
#include "game/app/BaseSence.h"
#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "tests/support/demo_content.h"
#include "tests/support/layer_touch.h"
#include "tests/support/recording_sound.h"

namespace zarntest {

class DemoLevelTest : public DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    if (HasFatalFailure()) return;
    RVX::Graphics::destroyShared();
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->setWindowSize(designWindow());
    scene_ = static_cast<e2d::CCScene*>(AppDelegate::buildFirstScene());
    director->pushSceneOnStack(scene_);
    director->switchToNextScene();
    layer_ = static_cast<BaseSence*>(scene_->findChildByTag(1));
    ASSERT_NE(layer_, nullptr);
    canvas_ = gameCanvas;
    ASSERT_NE(canvas_, nullptr);
  }
  void TearDown() override {
    // The box serves one level at a time: a talk left open must not reach
    // the next test's title.
    DialogBox::destroy();
    // The level ends with its scene, and what its loads made with it (the
    // save manager among them): the layer's timers and the scene stack let
    // go of them, so no later test meets this one's level.
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
    if (layer_ != nullptr) layer_->cancelAllTimers();
    if (scene_ != nullptr) director->getSceneStack()->removeItem(scene_, true);
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    RVX::Graphics::destroyShared();
    DemoContentTest::TearDown();
  }
  // The window in design units: the canvas takes its size.
  virtual e2d::CCExtent designWindow() const { return e2d::CCExtent(568, 320); }

  // One frame: the layer's tick, then its paint.
  void frame() {
    layer_->tick(BaseSence::kTickInterval);
    layer_->drawSelf();
  }
  // One touch of the given phase (0 began, 2 ended) at (x, y), design units.
  void touch(int phase, float x, float y) { sendTouch(layer_, phase, x, y); }
  void tap(int x, int y) {
    touch(0, static_cast<float>(x), static_cast<float>(y));
    frame();
    touch(2, static_cast<float>(x), static_cast<float>(y));
    frame();
  }
  std::pair<int, int> partAt(const Vector* group, int frame, int part, int x, int y) {
    int16_t p[2] = {};
    EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, x, y, frame, part, p));
    return {p[0], p[1]};
  }
  Game* game() const { return canvas_->pGame; }
  XPlayer* hero() const { return game() != nullptr ? game()->player : nullptr; }
  int levelState() const { return Game::accessVar(game(), 0, 0, false); }
  bool inFreePlay() const {
    return canvas_->nCanvasState == kStateLevel && game() != nullptr && levelState() == 4 &&
           dialogLines == nullptr;
  }
  // Frames until free play, tapping every talk line on; false when free
  // play is not reached.
  bool toFreePlay() {
    const int W = canvas_->nCanvasWidth, H = canvas_->nCanvasHeight;
    for (int i = 0; i < 600; ++i) {
      if (inFreePlay()) return true;
      if (dialogLines != nullptr) {
        const auto next = partAt(canvas_->pUiGroup1, 13, 1, W / 2, H);
        tap(next.first, next.second);
      } else {
        frame();
      }
    }
    return inFreePlay();
  }
  // The title's start button tapped, then the new game's talk tapped
  // through; false when free play is not reached.
  bool newGameToFreePlay() {
    frame();
    frame();  // the title
    const auto start = partAt(canvas_->pUiGroup4, 0, 0, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight);
    tap(start.first, start.second);
    return toFreePlay();
  }

  RecordingSound sound_;
  e2d::CCScene* scene_ = nullptr;
  BaseSence* layer_ = nullptr;
  GameCanvas* canvas_ = nullptr;
};

}  // namespace zarntest
