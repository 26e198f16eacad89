// The toast over a running game layer: the frame's rebuild of the layers
// leaves its holder and its message alone.
#include <gtest/gtest.h>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"
#include "game/app/BaseSence.h"
#include "game/runtime/GameCanvas.h"
#include "game/screens/Toast.h"
#include "tests/support/demo_content.h"

namespace {

class ToastFrameTest : public zarntest::DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    // When the base fixture has failed fatally the rest is skipped, leaving scene and layer null;
    // TearDown checks both before use.
    if (HasFatalFailure()) return;
    e2d::CCDirector* director = e2d::CCDirector::shared();
    if (director->getActiveScene() == nullptr) {
      director->pushSceneOnStack(e2d::CCScene::createScene());
      director->switchToNextScene();
    }
    scene = director->getActiveScene();
    // A fresh BaseSence goes in at z 0 with tag 1, the tag the test later looks up to see that the
    // same layer is still in place.
    layer = BaseSence::create();
    scene->addChildAt(layer, 0, 1);
    lastToastText.clear();
  }
  void TearDown() override {
    // Timers are cancelled first, then the scene's children are removed with cleanup, then the
    // current autorelease pool is drained, so nodes made during one test are released before the
    // next.
    if (layer != nullptr) layer->cancelAllTimers();
    if (scene != nullptr) scene->clearChildrenWithCleanup(true);
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    lastToastText.clear();
    DemoContentTest::TearDown();
  }
  e2d::CCNode* scene = nullptr;
  BaseSence* layer = nullptr;
};

TEST_F(ToastFrameTest, TheToastSurvivesTheFramesRebuildOfTheLayers) {
  showToast("Saved");
  // Read right after showToast: the counter's value is the tag this toast's message node carries
  // under the holder.
  const int number = toastCounter;
  // Three frames of the layer's own drawing, the rebuild the holder and message must outlive.
  for (int frame = 0; frame < 3; ++frame) layer->drawSelf();
  e2d::CCNode* holder = scene->findChildByTag(kToastHolderTag);
  ASSERT_NE(holder, nullptr);
  e2d::CCNode* message = holder->findChildByTag(number);
  ASSERT_NE(message, nullptr);
  // The message node still holds exactly one child, its label.
  EXPECT_EQ(message->getChildCount(), 1u) << "the label is still there";
  // The layer keeps tag 1 under the scene, so the rebuild did not swap it for another node.
  EXPECT_EQ(scene->findChildByTag(1), layer);
}

}  // namespace
