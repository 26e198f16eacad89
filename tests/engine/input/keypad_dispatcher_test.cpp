/*
 * Tests the keypad dispatcher on its own, with no view attached. KeyRecorder delegates write
 * "name:key" entries into a log that the fixture shares between them, so each test can compare one
 * list for order across delegates. Each registration adds one handler to the dispatcher's handler
 * array and one reference to the delegate, and each unregistration removes one of each. Delivery
 * goes to handlers in the order they were registered. A change made during a delivery shows up
 * only from the next key on. The fixture owns one reference to each recorder and releases it in
 * TearDown, after the dispatcher.
 */
#include "engine/input/CCKeypadDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/input/CCKeypadDelegate.h"
#include "engine/input/CCKeypadHandler.h"

namespace {

using e2d::CCKeypadDispatcher;

// Logs "name:back" or "name:menu" to the shared log. onBack runs after the log entry is written,
// so a test can change registrations in the middle of a delivery.
class KeyRecorder : public e2d::CCObject, public e2d::CCKeypadDelegate {
 public:
  KeyRecorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  std::function<void()> onBack;
  void backKeyPressed() override {
    log_->push_back(name_ + ":back");
    if (onBack) onBack();
  }
  void menuKeyPressed() override { log_->push_back(name_ + ":menu"); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class KeypadDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { dispatcher = new CCKeypadDispatcher(); }
  // Releases the dispatcher, then the fixture's own reference to each recorder, and then drains
  // the autorelease pool so that no test's objects outlive it.
  void TearDown() override {
    dispatcher->releaseRef();
    for (KeyRecorder* r : recorders) r->releaseRef();
    e2d::CCAutoreleasePoolStack::shared()->pop();
  }
  KeyRecorder* recorder(const std::string& name) {
    recorders.push_back(new KeyRecorder(name, &log));
    return recorders.back();
  }
  // Counts handlers, not delegates: a delegate registered twice counts twice.
  uint32_t handlerCount() const { return dispatcher->handlers()->itemCount(); }

  CCKeypadDispatcher* dispatcher = nullptr;
  std::vector<std::string> log;
  std::vector<KeyRecorder*> recorders;
};

TEST_F(KeypadDispatcherTest, RegisteringTwiceNeedsTwoRemovals) {
  KeyRecorder* layer = recorder("L");
  // This is the baseline reference count, taken before any registration.
  const uint32_t alone = layer->refCount();
  dispatcher->registerDelegate(layer);
  dispatcher->registerDelegate(layer);
  // Draining the pool first means only lasting references are left when the counts are checked.
  e2d::CCAutoreleasePoolStack::shared()->pop();
  EXPECT_EQ(handlerCount(), 2u);
  // Each registration adds exactly one reference, and each unregistration below gives one back.
  EXPECT_EQ(layer->refCount(), alone + 2);
  dispatcher->unregisterDelegate(layer);
  EXPECT_EQ(handlerCount(), 1u);
  EXPECT_EQ(layer->refCount(), alone + 1);
  dispatcher->unregisterDelegate(layer);
  EXPECT_EQ(handlerCount(), 0u);
  EXPECT_EQ(layer->refCount(), alone);
}

TEST_F(KeypadDispatcherTest, NullAndUnknownDelegatesChangeNothing) {
  KeyRecorder* known = recorder("K");
  KeyRecorder* stranger = recorder("S");
  // Registering null and unregistering a delegate that was never registered are both ignored,
  // which leaves only known in the handler list.
  dispatcher->registerDelegate(nullptr);
  dispatcher->registerDelegate(known);
  dispatcher->unregisterDelegate(stranger);
  dispatcher->unregisterDelegate(nullptr);
  ASSERT_EQ(handlerCount(), 1u);
  EXPECT_EQ(static_cast<e2d::CCKeypadHandler*>(dispatcher->handlers()->itemAt(0))->getDelegate(), known);
}

TEST_F(KeypadDispatcherTest, KeysReachDelegatesInOrderOfRegistration) {
  KeyRecorder* a = recorder("A");
  KeyRecorder* b = recorder("B");
  dispatcher->registerDelegate(a);
  dispatcher->registerDelegate(b);
  dispatcher->deliverKey(e2d::kKeypadBack);
  dispatcher->deliverKey(e2d::kKeypadMenu);
  // Key 7 produces no log entry from either recorder.
  dispatcher->deliverKey(static_cast<e2d::CCKeypadKey>(7));
  // Each key goes round all delegates in registration order before the next key is delivered.
  EXPECT_EQ(log, (std::vector<std::string>{"A:back", "B:back", "A:menu", "B:menu"}));
}

TEST_F(KeypadDispatcherTest, ChangesDuringDeliveryApplyToLaterKeys) {
  auto* leaving = new KeyRecorder("L", &log);
  KeyRecorder* staying = recorder("S");
  KeyRecorder* newcomer = recorder("N");
  dispatcher->registerDelegate(leaving);
  dispatcher->registerDelegate(staying);
  // Once the pool is drained and the creation reference is released, the dispatcher's registration
  // is the only thing holding leaving.
  e2d::CCAutoreleasePoolStack::shared()->pop();
  // From here only its registration holds the leaving delegate: the delivery
  // must keep it alive until the key has gone round.
  leaving->releaseRef();
  // During its own delivery, the callback unregisters itself and registers newcomer.
  leaving->onBack = [this, leaving, newcomer] {
    dispatcher->unregisterDelegate(leaving);
    dispatcher->registerDelegate(newcomer);
    log.push_back("L:still here");
  };
  dispatcher->deliverKey(e2d::kKeypadBack);
  // "still here" is logged after leaving unregistered itself, so the delivery kept it alive.
  // newcomer is not reached in the round that added it.
  EXPECT_EQ(log, (std::vector<std::string>{"L:back", "L:still here", "S:back"}));
  log.clear();
  dispatcher->deliverKey(e2d::kKeypadBack);
  // On the next key, leaving is gone and newcomer comes after staying, in registration order.
  EXPECT_EQ(log, (std::vector<std::string>{"S:back", "N:back"}));
}

}  // namespace
