// Acceleration input: the dispatcher's turn by the interface orientation,
// the simulated accelerometer's datagram reading, and real datagrams over
// loopback that arrive on the main thread once its queue is drained.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AccelerometerDispatcher.h"
#include "engine/platform/AccelerometerSimulation.h"
#include "engine/platform/CCAccelerometerBridge.h"
#include "host/main_queue.h"
#include "tests/host/scoped_env.h"
#include "tests/support/busy_machine.h"
#include "tests/support/loopback_udp.h"

namespace {

using e2d::AccelerometerDispatcher;
using e2d::AccelerometerSimulation;
using e2d::CCAcceleration;
using e2d::UIAccelerationSimulation;

class Receiver : public e2d::CCAccelerometerDelegate {
 public:
  std::vector<CCAcceleration> samples;
  std::vector<std::thread::id> threads;
  void accelerationChanged(CCAcceleration* sample) override {
    samples.push_back(*sample);
    threads.push_back(std::this_thread::get_id());
  }
};

class AccelerometerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AccelerometerSimulation::teardown();
    host::MainQueue::shared().drain();
    AccelerometerDispatcher::setInterfaceOrientation(e2d::kOrientationLandscapeRight);
  }
  void TearDown() override {
    dispatcher->addDelegate(nullptr);
    AccelerometerSimulation::teardown();
    host::MainQueue::shared().drain();
    AccelerometerDispatcher::setInterfaceOrientation(e2d::kOrientationLandscapeRight);
  }
  void deliver(double x, double y, double z) {
    UIAccelerationSimulation sample;
    sample.initWithTimestamp(7, x, y, z);
    dispatcher->accelerometerDidAccelerate(nullptr, sample);
  }

  zarntest::ScopedEnv anyPort{"ZARN_ACCEL_PORT", "0"};
  AccelerometerDispatcher* dispatcher = AccelerometerDispatcher::sharedAccelerometerDispather();
  Receiver receiver;
};

TEST_F(AccelerometerTest, SamplesTurnWithTheInterfaceOrientation) {
  EXPECT_EQ(AccelerometerDispatcher::interfaceOrientation(), e2d::kOrientationLandscapeRight);
  dispatcher->addDelegate(&receiver);
  struct Case {
    int orientation;
    double x, y;
  };
  const Case cases[] = {
      {e2d::kOrientationLandscapeRight, -0.2, 0.1}, {e2d::kOrientationLandscapeLeft, 0.2, -0.1},
      {e2d::kOrientationPortraitUpsideDown, -0.2, -0.1}, {e2d::kOrientationPortrait, 0.1, 0.2},
      {9, 0.1, 0.2},
  };
  for (const Case& c : cases) {
    AccelerometerDispatcher::setInterfaceOrientation(c.orientation);
    deliver(0.1, 0.2, 0.3);
    ASSERT_FALSE(receiver.samples.empty());
    const CCAcceleration& a = receiver.samples.back();
    EXPECT_DOUBLE_EQ(a.x, c.x) << "orientation " << c.orientation;
    EXPECT_DOUBLE_EQ(a.y, c.y) << "orientation " << c.orientation;
    EXPECT_DOUBLE_EQ(a.z, 0.3);
    EXPECT_DOUBLE_EQ(a.timestamp, 7);
  }
}

TEST_F(AccelerometerTest, WithoutADelegateSamplesAreDropped) {
  dispatcher->addDelegate(&receiver);
  dispatcher->addDelegate(nullptr);
  EXPECT_EQ(e2d::CCAccelerometerBridge::currentDelegate(), nullptr);
  deliver(1, 2, 3);
  EXPECT_TRUE(receiver.samples.empty());
  // The accelerometer no longer reports to the dispatcher.
  ASSERT_NE(AccelerometerSimulation::existing(), nullptr);
  EXPECT_EQ(AccelerometerSimulation::existing()->delegate(), nullptr);
}

TEST_F(AccelerometerTest, ClearingTheDelegateOpensNothing) {
  dispatcher->addDelegate(nullptr);
  EXPECT_EQ(AccelerometerSimulation::existing(), nullptr);
}

TEST_F(AccelerometerTest, DatagramFieldsAreReadAfterTheLabel) {
  struct Case {
    std::string datagram;
    double t, x, y, z;
  };
  const Case cases[] = {
      {"sim,12.5,0.1,-0.2,0.98", 12.5, 0.1, -0.2, 0.98},
      {"sim, 1,abc, -2,3", 1, 0, -2, 3},
      {"sim,1,2,3,4,5", 1, 2, 3, 4},
      // Fields a datagram lacks read as 0.
      {"sim,2,0.5", 2, 0.5, 0, 0},
      {"sim", 0, 0, 0, 0},
      {"", 0, 0, 0, 0},
      // Not UTF-8: no fields at all.
      {"sim,1,\xFF,2,3", 0, 0, 0, 0},
      {"sim,1,\xC0\xAF,2,3", 0, 0, 0, 0},
      {"h\xC3\xA9,4,5,6,7", 4, 5, 6, 7},
  };
  for (const Case& c : cases) {
    const UIAccelerationSimulation s = AccelerometerSimulation::readSample(c.datagram);
    EXPECT_DOUBLE_EQ(s.timestamp, c.t) << c.datagram;
    EXPECT_DOUBLE_EQ(s.x, c.x) << c.datagram;
    EXPECT_DOUBLE_EQ(s.y, c.y) << c.datagram;
    EXPECT_DOUBLE_EQ(s.z, c.z) << c.datagram;
  }
}

TEST_F(AccelerometerTest, SettingsComeFromTheEnvironmentWithLoopbackAndTheFixedPortByDefault) {
  {
    zarntest::ScopedEnv address("ZARN_ACCEL_ADDRESS", nullptr);
    zarntest::ScopedEnv port("ZARN_ACCEL_PORT", nullptr);
    const e2d::AccelerometerSettings s = e2d::AccelerometerSettings::fromEnvironment();
    EXPECT_EQ(s.address, "127.0.0.1");
    EXPECT_EQ(s.port, 10552);
  }
  {
    zarntest::ScopedEnv address("ZARN_ACCEL_ADDRESS", "192.168.1.20");
    zarntest::ScopedEnv port("ZARN_ACCEL_PORT", "4000");
    const e2d::AccelerometerSettings s = e2d::AccelerometerSettings::fromEnvironment();
    EXPECT_EQ(s.address, "192.168.1.20");
    EXPECT_EQ(s.port, 4000);
  }
  for (const char* bad : {"70000", "-1", "12ab"}) {
    zarntest::ScopedEnv address("ZARN_ACCEL_ADDRESS", "not-an-address");
    zarntest::ScopedEnv port("ZARN_ACCEL_PORT", bad);
    const e2d::AccelerometerSettings s = e2d::AccelerometerSettings::fromEnvironment();
    EXPECT_EQ(s.address, "127.0.0.1");
    EXPECT_EQ(s.port, 10552) << bad;
  }
}

TEST_F(AccelerometerTest, ARealDatagramArrivesOnTheMainThreadWhenTheQueueIsDrained) {
  AccelerometerDispatcher::setInterfaceOrientation(e2d::kOrientationPortrait);
  dispatcher->addDelegate(&receiver);
  AccelerometerSimulation* accelerometer = AccelerometerSimulation::existing();
  ASSERT_NE(accelerometer, nullptr);
  ASSERT_TRUE(accelerometer->isReceiving());
  ASSERT_NE(accelerometer->boundPort(), 0);
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(accelerometer->boundPort(), "sim,12.5,0.1,-0.2,0.98"));
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(1));
  EXPECT_TRUE(receiver.samples.empty());  // nothing before the drain
  host::MainQueue::shared().drain();
  ASSERT_EQ(receiver.samples.size(), 1u);
  EXPECT_DOUBLE_EQ(receiver.samples[0].timestamp, 12.5);
  EXPECT_DOUBLE_EQ(receiver.samples[0].x, 0.1);
  EXPECT_DOUBLE_EQ(receiver.samples[0].y, -0.2);
  EXPECT_DOUBLE_EQ(receiver.samples[0].z, 0.98);
  EXPECT_EQ(receiver.threads[0], std::this_thread::get_id());
}

TEST_F(AccelerometerTest, DatagramsSentBeforeOneDrainArriveInOrder) {
  AccelerometerDispatcher::setInterfaceOrientation(e2d::kOrientationPortrait);
  dispatcher->addDelegate(&receiver);
  const uint16_t port = AccelerometerSimulation::existing()->boundPort();
  for (const char* d : {"a,1,1,0,0", "b,2,2,0,0", "c,3,3,0,0"}) {
    ASSERT_TRUE(zarntest::sendLoopbackDatagram(port, d));
  }
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(3));
  EXPECT_EQ(host::MainQueue::shared().drain(), 3u);
  ASSERT_EQ(receiver.samples.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(receiver.samples[std::size_t(i)].timestamp, i + 1);
    EXPECT_DOUBLE_EQ(receiver.samples[std::size_t(i)].x, i + 1);
  }
}

TEST_F(AccelerometerTest, ALongDatagramIsCutTo1024Bytes) {
  AccelerometerDispatcher::setInterfaceOrientation(e2d::kOrientationPortrait);
  dispatcher->addDelegate(&receiver);
  // A label of 1,020 bytes: the cut leaves ",5,1" of the fields.
  const std::string datagram = std::string(1020, 'x') + ",5,1,2,3";
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(AccelerometerSimulation::existing()->boundPort(), datagram));
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(1));
  host::MainQueue::shared().drain();
  ASSERT_EQ(receiver.samples.size(), 1u);
  EXPECT_DOUBLE_EQ(receiver.samples[0].timestamp, 5);
  EXPECT_DOUBLE_EQ(receiver.samples[0].x, 1);
  EXPECT_DOUBLE_EQ(receiver.samples[0].y, 0);
  EXPECT_DOUBLE_EQ(receiver.samples[0].z, 0);
}

TEST_F(AccelerometerTest, TheIntervalIsOnlyStored) {
  dispatcher->setAccelerometerInterval(0.25f);
  ASSERT_NE(AccelerometerSimulation::existing(), nullptr);
  EXPECT_DOUBLE_EQ(AccelerometerSimulation::existing()->updateInterval(), 0.25);
  EXPECT_DOUBLE_EQ(e2d::CCAccelerometerBridge::currentInterval(), 0.25);
  EXPECT_EQ(host::MainQueue::shared().pending(), 0u);
}

// The receiving thread waits for datagrams a short poll at a time, so the
// teardown ends by itself with nothing arriving: how soon (the poll's 50 ms)
// is more than a busy machine lets a test tell apart; that it needs no
// datagram to end is not. Were it waiting on the socket alone, a datagram
// sent once the patience has passed lets it end, and the test fails.
TEST_F(AccelerometerTest, TeardownEndsWithNoDatagramToWakeItAndANewOneCanStart) {
  dispatcher->addDelegate(&receiver);
  ASSERT_TRUE(AccelerometerSimulation::existing()->isReceiving());
  const uint16_t port = AccelerometerSimulation::existing()->boundPort();
  // A datagram received shows the thread in its loop; a moment later it is
  // back in its wait. (A busy machine may keep it short of the wait, which
  // lets a teardown end at once: that can pass a broken wait, never fail a
  // sound one.)
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(port, "s,1,2,3,4"));
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(1));
  host::MainQueue::shared().drain();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const double seconds = zarntest::secondsTaken([] { AccelerometerSimulation::teardown(); },
                                                zarntest::kPatienceSeconds,
                                                [port] { zarntest::sendLoopbackDatagram(port, "wake"); });
  // Stopped here when it fails, so the fixture's own teardown meets no
  // second accelerometer that would wait the same way.
  ASSERT_GE(seconds, 0) << "the teardown ended only when a datagram came";
  EXPECT_EQ(AccelerometerSimulation::existing(), nullptr);
  // A task the old one left behind finds nothing to run.
  host::MainQueue::shared().drain();
  dispatcher->addDelegate(&receiver);
  AccelerometerSimulation* again = AccelerometerSimulation::existing();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isReceiving());
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(again->boundPort(), "s,1,2,3,4"));
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(1));
  host::MainQueue::shared().drain();
  EXPECT_EQ(receiver.samples.size(), 2u);
}

// A receiver that tears the accelerometer down while samples are queued:
// the rest of the queue goes with it.
TEST_F(AccelerometerTest, AReceiverMayTearTheAccelerometerDown) {
  struct Quitter : e2d::CCAccelerometerDelegate {
    int samples = 0;
    void accelerationChanged(CCAcceleration*) override {
      ++samples;
      AccelerometerSimulation::teardown();
    }
  } quitter;
  dispatcher->addDelegate(&quitter);
  const uint16_t port = AccelerometerSimulation::existing()->boundPort();
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(port, "a,1,1,0,0"));
  ASSERT_TRUE(zarntest::sendLoopbackDatagram(port, "b,2,2,0,0"));
  ASSERT_TRUE(zarntest::waitForMainQueueTasks(2));
  host::MainQueue::shared().drain();
  EXPECT_EQ(quitter.samples, 1);
  EXPECT_EQ(AccelerometerSimulation::existing(), nullptr);
}

// A port in use: the failure is logged once, no thread starts, and the rest
// goes on without samples.
TEST_F(AccelerometerTest, ABindFailureIsLoggedOnceAndStartsNoThread) {
  const int blocker = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  ASSERT_GE(blocker, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));
  zarntest::ScopedEnv taken("ZARN_ACCEL_PORT", port.c_str());

  testing::internal::CaptureStdout();
  dispatcher->addDelegate(&receiver);
  dispatcher->setAccelerometerInterval(0.5f);
  dispatcher->addDelegate(&receiver);
  const std::string out = testing::internal::GetCapturedStdout();
  close(blocker);
  AccelerometerSimulation* accelerometer = AccelerometerSimulation::existing();
  ASSERT_NE(accelerometer, nullptr);
  EXPECT_FALSE(accelerometer->isReceiving());
  EXPECT_EQ(accelerometer->boundPort(), 0);
  EXPECT_DOUBLE_EQ(accelerometer->updateInterval(), 0.5);
  const size_t first = out.find("cannot bind");
  EXPECT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("cannot bind", first + 1), std::string::npos) << out;
}

}  // namespace
