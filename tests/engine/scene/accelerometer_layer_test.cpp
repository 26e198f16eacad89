// A layer with accelerometer input: entering the running scene starts the
// simulated accelerometer and makes the layer the receiver of its samples,
// which arrive from a real datagram when the main-thread queue is drained;
// leaving clears the receiver.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/AccelerometerDispatcher.h"
#include "engine/platform/AccelerometerSimulation.h"
#include "engine/platform/CCAccelerometerBridge.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "host/main_queue.h"
#include "tests/host/scoped_env.h"
#include "tests/support/headless_gl.h"
#include "tests/support/loopback_udp.h"

namespace {

class TiltLayer : public e2d::CCLayer {
 public:
  std::vector<e2d::CCAcceleration> samples;
  void accelerationChanged(e2d::CCAcceleration* sample) override { samples.push_back(*sample); }
};

TEST(AccelerometerLayerTest, ALayerEnteringWithAccelerometerInputStartsTheReceiver) {
  zarntest::ScopedEnv anyPort("ZARN_ACCEL_PORT", "0");
  ASSERT_NE(zarntest::headlessSurface(64, 64), nullptr) << host::GLSurface::lastError();
  e2d::AccelerometerSimulation::teardown();
  host::MainQueue::shared().drain();
  e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(480, 320));
  e2d::CCScene* scene = e2d::CCScene::createScene();
  scene->retainRef();
  auto* layer = new TiltLayer();
  layer->initialise();
  layer->setAccelerometerInputEnabled(true);
  scene->addChild(layer);
  // Not running yet: nothing is opened.
  EXPECT_EQ(e2d::AccelerometerSimulation::existing(), nullptr);

  scene->enterRunningScene();
  scene->enterTransitionFinished();
  e2d::AccelerometerSimulation* accelerometer = e2d::AccelerometerSimulation::existing();
  ASSERT_NE(accelerometer, nullptr);
  EXPECT_TRUE(accelerometer->isReceiving());
  EXPECT_EQ(e2d::CCAccelerometerBridge::currentDelegate(), layer);
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(accelerometer->boundPort(), "sim,3,0.1,0.2,0.3"));
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(1));
  host::MainQueue::shared().drain();
  ASSERT_EQ(layer->samples.size(), 1u);
  // Landscape right unless set.
  EXPECT_DOUBLE_EQ(layer->samples[0].x, -0.2);
  EXPECT_DOUBLE_EQ(layer->samples[0].y, 0.1);
  EXPECT_DOUBLE_EQ(layer->samples[0].timestamp, 3);

  scene->exitTransitionStarted();
  scene->exitRunningScene();
  EXPECT_EQ(e2d::CCAccelerometerBridge::currentDelegate(), nullptr);
  EXPECT_EQ(accelerometer->delegate(), nullptr);
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(accelerometer->boundPort(), "sim,4,1,1,1"));
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(1));
  host::MainQueue::shared().drain();
  EXPECT_EQ(layer->samples.size(), 1u);

  scene->stopAllActivity();
  scene->releaseRef();
  layer->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  e2d::AccelerometerSimulation::teardown();
}

}  // namespace
