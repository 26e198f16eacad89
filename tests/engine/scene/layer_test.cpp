// Layers and scenes: input registration that follows the running state, the
// touch delivery modes, the colour layer's geometry, colours and blending,
// and its pixels.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <utility>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/input/CCKeypadDispatcher.h"
#include "engine/input/CCKeypadHandler.h"
#include "engine/input/CCTargetedTouchHandler.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/input/CCTouchHandler.h"
#include "engine/platform/CCAccelerometerBridge.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCScene.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

using e2d::CCDirector;
using e2d::CCLayer;
using e2d::CCLayerColor;

namespace {

// The touch handler registered for a delegate in one of the dispatcher's
// registries, or null.
e2d::CCTouchHandler* touchHandlerOf(e2d::CCArray* registry, e2d::CCTouchDelegate* delegate) {
  // A linear scan that returns the first handler whose delegate matches; a delegate not in the
  // registry gives null.
  for (uint32_t i = 0; i < registry->itemCount(); ++i) {
    auto* handler = static_cast<e2d::CCTouchHandler*>(registry->itemAt(i));
    if (handler->getDelegate() == delegate) return handler;
  }
  return nullptr;
}

int touchRegistrations(e2d::CCTouchDelegate* delegate) {
  e2d::CCTouchDispatcher* dispatcher = CCDirector::shared()->getTouchDispatcher();
  int found = 0;
  // Both registries are counted, so a delegate in both, or twice in one, counts more than once,
  // and a duplicate shows up in the tests.
  for (e2d::CCArray* registry : {dispatcher->standardHandlers(), dispatcher->targetedHandlers()}) {
    for (uint32_t i = 0; i < registry->itemCount(); ++i) {
      if (static_cast<e2d::CCTouchHandler*>(registry->itemAt(i))->getDelegate() == delegate) ++found;
    }
  }
  return found;
}

int keypadRegistrations(e2d::CCKeypadDelegate* delegate) {
  // The keypad dispatcher keeps a single registry, scanned in the same way.
  e2d::CCArray* handlers = CCDirector::shared()->getKeypadDispatcher()->handlers();
  int found = 0;
  for (uint32_t i = 0; i < handlers->itemCount(); ++i) {
    if (static_cast<e2d::CCKeypadHandler*>(handlers->itemAt(i))->getDelegate() == delegate) ++found;
  }
  return found;
}

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Colour layers take their program from the shader cache: a GL context.
    ASSERT_NE(zarntest::headlessSurface(64, 64), nullptr) << host::GLSurface::lastError();
    // Scenes and layers take their size from the window, as the first test shows with 480 by 320.
    CCDirector::shared()->setWindowSize(e2d::CCExtent(480, 320));
    scene = e2d::CCScene::createScene();
    // The test holds its own reference to the scene so that autorelease drains during a test
    // cannot free it; TearDown gives it back.
    scene->retainRef();
  }
  void TearDown() override {
    // A scene left running is exited in the same order leave() uses, so its layers unregister from
    // the dispatchers before the scene is freed.
    if (scene->isRunning()) {
      scene->exitTransitionStarted();
      scene->exitRunningScene();
    }
    scene->stopAllActivity();
    scene->releaseRef();
    // Draining frees the objects the test created through the autorelease pool.
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  }

  // A layer added to the (not yet running) scene.
  CCLayer* addLayer() {
    auto* layer = new CCLayer();
    layer->initialise();
    // The scene now holds the layer, so giving up the creation reference leaves the scene as its
    // only owner. The returned pointer is valid only while the layer stays in the scene.
    scene->addChild(layer);
    layer->releaseRef();
    return layer;
  }
  void run() {
    // Entering the running scene and then finishing the transition matches the order a scene
    // switch uses.
    scene->enterRunningScene();
    scene->enterTransitionFinished();
  }
  void leave() {
    scene->exitTransitionStarted();
    scene->exitRunningScene();
  }

  e2d::CCScene* scene = nullptr;
};

}  // namespace

TEST_F(LayerTest, SceneAndLayerCoverTheWindowWithAnIgnoredCentreAnchor) {
  EXPECT_FLOAT_EQ(scene->getContentSize().width, 480);
  EXPECT_FLOAT_EQ(scene->getContentSize().height, 320);
  EXPECT_TRUE(scene->isAnchorIgnored());
  CCLayer* layer = addLayer();
  EXPECT_TRUE(layer->isAnchorIgnored());
  // The anchor is still reported as the centre even though it is ignored; the corner check below
  // shows that the position refers to the lower-left.
  EXPECT_FLOAT_EQ(layer->getAnchor().x, 0.5f);
  EXPECT_FLOAT_EQ(layer->getContentSize().width, 480);
  // Position (0, 0) puts the lower-left corner at the parent's origin.
  const e2d::CCPos2 corner = layer->localToWorldPoint(e2d::CCPos2(0, 0));
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 0);
  // A new layer has every input off.
  EXPECT_FALSE(layer->isTouchInputEnabled());
  EXPECT_FALSE(layer->isKeypadInputEnabled());
}

TEST_F(LayerTest, RegistersForTouchesAndKeysOnlyWhileInTheRunningScene) {
  CCLayer* layer = addLayer();
  layer->setTouchInputEnabled(true);
  layer->setKeypadInputEnabled(true);
  EXPECT_EQ(touchRegistrations(layer), 0) << "not running: only the flags";
  EXPECT_EQ(keypadRegistrations(layer), 0);

  // Entering the running scene turns the stored flags into one registration each.
  run();
  EXPECT_EQ(touchRegistrations(layer), 1);
  EXPECT_EQ(keypadRegistrations(layer), 1);
  e2d::CCTouchHandler* handler =
      touchHandlerOf(CCDirector::shared()->getTouchDispatcher()->standardHandlers(), layer);
  ASSERT_NE(handler, nullptr) << "all at once: a standard delegate";
  // In the default all-at-once mode, the layer sits in the standard registry at priority 0.
  EXPECT_EQ(handler->getPriority(), 0);

  leave();
  // Leaving takes both registrations away.
  EXPECT_EQ(touchRegistrations(layer), 0);
  EXPECT_EQ(keypadRegistrations(layer), 0);

  // A layer joining a running scene registers as it enters.
  run();
  // The scene is running, so the new layer enters as it is added.
  CCLayer* late = addLayer();
  late->setTouchInputEnabled(true);
  EXPECT_EQ(touchRegistrations(late), 1) << "enabling on a running layer registers at once";
  late->setTouchInputEnabled(true);
  EXPECT_EQ(touchRegistrations(late), 1) << "enabling twice registers once";
  late->setTouchInputEnabled(false);
  EXPECT_EQ(touchRegistrations(late), 0) << "disabling unregisters at once";
  late->setKeypadInputEnabled(true);
  EXPECT_EQ(keypadRegistrations(late), 1);
  // Leaving the tree unregisters it (and frees it: the dispatcher let go).
  e2d::CCArray* keyHandlers = CCDirector::shared()->getKeypadDispatcher()->handlers();
  // The handler count before removal, so that exactly one is seen to go.
  const uint32_t keys = keyHandlers->itemCount();
  scene->removeChild(late);
  // Removing the layer drops its keypad handler, while the first layer stays registered once.
  EXPECT_EQ(keyHandlers->itemCount(), keys - 1);
  EXPECT_EQ(keypadRegistrations(layer), 1);
}

TEST_F(LayerTest, DeliveryModeAndPriorityChooseTheRegistry) {
  CCLayer* layer = addLayer();
  run();
  layer->setTouchInputEnabled(true);
  e2d::CCTouchDispatcher* dispatcher = CCDirector::shared()->getTouchDispatcher();

  // All at once: the priority field is not used.
  layer->setTouchPriority(-5);
  EXPECT_EQ(layer->getTouchPriority(), -5);
  e2d::CCTouchHandler* handler = touchHandlerOf(dispatcher->standardHandlers(), layer);
  ASSERT_NE(handler, nullptr);
  // The layer's priority of -5 is stored but not passed to the standard handler.
  EXPECT_EQ(handler->getPriority(), 0);

  // One by one: targeted, with the layer's priority, swallowing.
  layer->setTouchDeliveryMode(e2d::kTouchesOneByOne);
  // Changing the mode on an enabled, running layer re-registers it: it leaves the standard
  // registry and appears in the targeted one, once.
  EXPECT_EQ(touchHandlerOf(dispatcher->standardHandlers(), layer), nullptr);
  auto* targeted =
      static_cast<e2d::CCTargetedTouchHandler*>(touchHandlerOf(dispatcher->targetedHandlers(), layer));
  ASSERT_NE(targeted, nullptr);
  EXPECT_EQ(targeted->getPriority(), -5);
  EXPECT_TRUE(targeted->swallowsTouches());
  EXPECT_EQ(touchRegistrations(layer), 1);
  // The plain layer claims every touch.
  EXPECT_TRUE(layer->singleTouchBegan(nullptr, nullptr));

  // A script entry that wants touches one by one decides priority and
  // swallowing, whatever the mode; one that wants them all at once gets the
  // standard registry. The entry takes effect at the next registration.
  layer->setTouchDeliveryMode(e2d::kTouchesAllAtOnce);
  // With the second argument false, the script entry asks for touches one by one. The lines below
  // show targeted delivery at priority 7 with no swallowing, although the layer's mode is all at
  // once.
  layer->setScriptTouchHandler(1, false, 7, false);
  // Turning touch off and on forces the next registration, which is when the entry takes effect.
  layer->setTouchInputEnabled(false);
  layer->setTouchInputEnabled(true);
  targeted =
      static_cast<e2d::CCTargetedTouchHandler*>(touchHandlerOf(dispatcher->targetedHandlers(), layer));
  ASSERT_NE(targeted, nullptr);
  EXPECT_EQ(targeted->getPriority(), 7);
  EXPECT_FALSE(targeted->swallowsTouches());
  // With the second argument true, the entry asks for all at once, and the next registration goes
  // to the standard registry.
  layer->setScriptTouchHandler(1, true, 7, false);
  layer->setTouchPriority(3);  // re-registers
  EXPECT_NE(touchHandlerOf(dispatcher->standardHandlers(), layer), nullptr);
  // Every re-registration replaces the old one and never adds another.
  EXPECT_EQ(touchRegistrations(layer), 1);
  // The script entry is removed before teardown.
  layer->clearScriptTouchHandler();
}

TEST_F(LayerTest, AccelerometerPeriodIsDroppedUnlessEnabledAndRunning) {
  CCLayer* layer = addLayer();
  e2d::CCAccelerometerBridge* bridge = CCDirector::shared()->getAccelerometer();
  // The bridge starts at a period of 0.5, which any change must show against.
  bridge->setInterval(0.5f);
  layer->setAccelerometerPeriod(0.1);
  // The layer is neither enabled nor running, so its period does not reach the bridge.
  EXPECT_DOUBLE_EQ(e2d::CCAccelerometerBridge::currentInterval(), 0.5);
  layer->setAccelerometerInputEnabled(true);
  // Enabled but not yet running: the bridge has no delegate.
  EXPECT_EQ(e2d::CCAccelerometerBridge::currentDelegate(), nullptr);
  run();
  EXPECT_EQ(e2d::CCAccelerometerBridge::currentDelegate(), layer);
  layer->setAccelerometerPeriod(0.25);
  // Enabled and running, the layer's period now passes straight to the bridge.
  EXPECT_DOUBLE_EQ(e2d::CCAccelerometerBridge::currentInterval(), 0.25);
  leave();
  // Leaving the running scene takes the layer off the bridge.
  EXPECT_EQ(e2d::CCAccelerometerBridge::currentDelegate(), nullptr);
}

TEST_F(LayerTest, ColourLayerVerticesColoursAndBlending) {
  CCLayerColor* layer = CCLayerColor::createWithColor(e2d::CCColorRGBA{255, 0, 0, 128});
  ASSERT_NE(layer, nullptr);
  // Four vertices of four floats each, in RGBA order.
  const float* colors = layer->vertexColors();
  for (int v = 0; v < 4; ++v) {
    EXPECT_FLOAT_EQ(colors[v * 4 + 0], 1.0f);
    EXPECT_FLOAT_EQ(colors[v * 4 + 1], 0.0f);
    // The alpha is 128 / 255, about 0.501961.
    EXPECT_NEAR(colors[v * 4 + 3], 0.50196f, 1e-5);
  }
  // A colour made with alpha under 255 blends with source alpha over one minus source alpha.
  EXPECT_EQ(layer->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));
  EXPECT_EQ(layer->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_FLOAT_EQ(layer->getContentSize().width, 480);
  // The program comes from the shader cache, which is why SetUp needs a GL context.
  EXPECT_NE(layer->getShaderProgram(), nullptr);

  layer->setContentSize(e2d::CCExtent(100, 40));
  const e2d::CCPos2* corners = layer->cornerVertices();
  // The corners run lower-left, lower-right, upper-left, upper-right over the content size.
  const e2d::CCPos2 expected[4] = {{0, 0}, {100, 0}, {0, 40}, {100, 40}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_FLOAT_EQ(corners[v].x, expected[v].x);
    EXPECT_FLOAT_EQ(corners[v].y, expected[v].y);
  }

  layer->setOpacity(255);
  // An opacity of 255 puts 1.0 in every vertex alpha.
  EXPECT_FLOAT_EQ(layer->vertexColors()[3], 1.0f);
  // The new colour rewrites the colour floats: red 0, green 1.
  layer->setColor(e2d::CCColorRGB{0, 255, 0});
  EXPECT_FLOAT_EQ(layer->vertexColors()[0], 0.0f);
  EXPECT_FLOAT_EQ(layer->vertexColors()[1], 1.0f);

  // Only constructed: premultiplied blending.
  CCLayerColor bare;
  // A layer that is only constructed keeps premultiplied blending: 1 is GL_ONE and 771 is
  // GL_ONE_MINUS_SRC_ALPHA.
  EXPECT_EQ(bare.getBlendFunc().src, 1u);
  EXPECT_EQ(bare.getBlendFunc().dst, 771u);
}

class ColourLayerPixels : public zarntest::GLTest {};

TEST_F(ColourLayerPixels, TranslucentRedOverBlackReadsHalfRed) {
  // Opaque black is the background the translucent red blends over.
  clear(0, 0, 0, 1);
  CCDirector::shared()->setWindowSize(e2d::CCExtent(64, 64));
  // A pixel projection makes one layer unit one surface pixel, so the 32 by 64 box covers exactly
  // the left half.
  zarntest::usePixelProjection(64, 64);

  CCLayerColor* layer = CCLayerColor::createWithColor(e2d::CCColorRGBA{255, 0, 0, 128});
  ASSERT_NE(layer, nullptr);
  layer->setContentSize(e2d::CCExtent(32, 64));
  layer->visitTree();

  // Colour channels only: the destination alpha blends too.
  for (const auto& at : {std::make_pair(10, 10), std::make_pair(31, 63)}) {
    zarntest::Rgba p = pixel(at.first, at.second);
    // Alpha is forced to 255 so that only the colour channels are compared.
    p.a = 255;
    // 255 * 128/255 + 0 * (1 - 128/255) gives about 128 for red, with a tolerance of 1.
    EXPECT_TRUE(p.near(zarntest::Rgba{128, 0, 0, 255}, 1)) << p;
  }
  // x = 40 lies past the width of 32, where the black stays.
  EXPECT_EQ(pixel(40, 10), (zarntest::Rgba{0, 0, 0, 255})) << "outside the content size";
  // Draining frees the autoreleased layer before the next test.
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
}
