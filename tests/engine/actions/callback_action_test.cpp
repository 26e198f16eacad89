// Instant and call-back actions on their own: firing, copies, reverses, class
// type ids and who owns the data pointer of a data call-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCCallFuncN.h"
#include "engine/actions/CCCallFuncND.h"
#include "engine/actions/CCCallFuncO.h"
#include "engine/base/CCAutoreleasePool.h"

namespace {

using e2d::CCAutoreleasePoolStack;
using e2d::CCCallFuncN;
using e2d::CCCallFuncND;
using e2d::CCCallFuncO;
using e2d::CCNode;
using e2d::CCObject;
using e2d::memberCallback;

// Records every argument it receives, in call order.
class Listener : public CCObject {
 public:
  void onNode(CCNode* node) { nodes.push_back(node); }
  void onData(CCNode* node, void* data) {
    nodes.push_back(node);
    datas.push_back(data);
  }
  void onObject(CCObject* object) { objects.push_back(object); }
  std::vector<CCNode*> nodes;
  std::vector<void*> datas;
  std::vector<CCObject*> objects;
};

// Counts how often it was freed through the release function.
struct Payload {
  // freed is static and counts every release; SetUp resets it for each test.
  static int freed;
  int value;
  static void release(void* p) {
    ++freed;
    delete static_cast<Payload*>(p);
  }
};
int Payload::freed = 0;

class CallbackActionTest : public ::testing::Test {
 protected:
  // Destroying the shared pool gives each test a fresh pool. In TearDown, it releases autoreleased
  // actions before the listener's count is checked.
  void SetUp() override {
    CCAutoreleasePoolStack::destroyShared();
    Payload::freed = 0;
    listener = new Listener();
  }
  void TearDown() override {
    CCAutoreleasePoolStack::destroyShared();
    EXPECT_EQ(listener->refCount(), 1u) << "no action still holds the listener";
    listener->releaseRef();
  }
  void drain() { CCAutoreleasePoolStack::shared()->current()->drain(); }

  Listener* listener;
};

// An instant action reports zero duration and is finished even before it begins. A null target is
// accepted.
TEST_F(CallbackActionTest, InstantActionFiresOnceOnItsFirstStepWhateverTheDelta) {
  CCCallFuncO* action =
      CCCallFuncO::createWithObject(listener, memberCallback(&Listener::onObject), listener);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->getDuration(), 0.0f);
  EXPECT_TRUE(action->isFinished());
  action->beginOn(nullptr);
  // Any delta, even 123 s, fires the call-back exactly once.
  action->advance(123.0f);
  EXPECT_EQ(listener->objects, (std::vector<CCObject*>{listener}));
  action->halt();
  drain();
}

TEST_F(CallbackActionTest, NullCallbackDoesNothingAndStillFinishes) {
  // A null call-back with null data.
  CCCallFuncND* action = CCCallFuncND::createWithData(listener, nullptr, nullptr);
  action->beginOn(nullptr);
  action->advance(0.016f);
  EXPECT_TRUE(action->isFinished());
  EXPECT_TRUE(listener->datas.empty());
  drain();
}

TEST_F(CallbackActionTest, CopiesOfAnObjectCallbackRetainTheObjectOncePerCopy) {
  CCObject* payload = new CCObject();
  CCCallFuncO* action =
      CCCallFuncO::createWithObject(listener, memberCallback(&Listener::onObject), payload);
  action->setTag(7);
  // The payload's count is 2: the test's reference and the action's retain.
  EXPECT_EQ(payload->refCount(), 2u);
  CCCallFuncO* first = static_cast<CCCallFuncO*>(action->makeCopy());
  CCCallFuncO* second = static_cast<CCCallFuncO*>(action->makeCopy());
  EXPECT_EQ(payload->refCount(), 4u);
  // The listener's four references are the fixture's, the action's and one per copy.
  EXPECT_EQ(listener->refCount(), 4u) << "each copy retains the callback target too";
  EXPECT_EQ(first->getObject(), payload);
  EXPECT_EQ(first->getTag(), 7);
  EXPECT_EQ(first->refCount(), 1u);
  EXPECT_EQ(first->autoreleaseCount(), 0u) << "a copy belongs to the caller";
  first->advance(0.0f);
  EXPECT_EQ(listener->objects, (std::vector<CCObject*>{payload}));
  first->releaseRef();
  // Releasing a copy gives back only that copy's retain of the payload.
  EXPECT_EQ(payload->refCount(), 3u);
  second->releaseRef();
  drain();
  // Draining frees the autoreleased original, which drops the last retain held by an action.
  EXPECT_EQ(payload->refCount(), 1u);
  payload->releaseRef();
}

TEST_F(CallbackActionTest, ReverseOfAnInstantActionIsAnAutoreleasedCopy) {
  CCCallFuncN* action = new CCCallFuncN();
  action->initWithTargetCallback(listener, memberCallback(&Listener::onNode));
  action->setTag(3);
  // The reverse is a new object that keeps the tag, and it goes into the pool.
  e2d::CCFiniteTimeAction* reversed = action->makeReversed();
  ASSERT_NE(reversed, nullptr);
  EXPECT_NE(reversed, action);
  EXPECT_EQ(reversed->getTag(), 3);
  EXPECT_EQ(reversed->autoreleaseCount(), 1u);
  reversed->advance(0.0f);
  EXPECT_EQ(listener->nodes.size(), 1u) << "the reverse calls the same function";
  action->releaseRef();
  drain();
}

TEST_F(CallbackActionTest, NodeDataAndObjectCallbacksShareOneClassTypeId) {
  CCCallFuncN* n = new CCCallFuncN();
  CCCallFuncND* nd = new CCCallFuncND();
  CCCallFuncO* o = new CCCallFuncO();
  // All three report the id hashed from CCCallFunc's type name, also when read through the
  // TypeInfo interface.
  const uint32_t id = n->classTypeId();
  EXPECT_EQ(id, e2d::hashClassName(typeid(e2d::CCCallFunc).name()));
  EXPECT_EQ(nd->classTypeId(), id);
  EXPECT_EQ(o->classTypeId(), id);
  e2d::TypeInfo* viaInterface = o;
  EXPECT_EQ(viaInterface->classTypeId(), id);
  n->releaseRef();
  nd->releaseRef();
  o->releaseRef();
}

TEST_F(CallbackActionTest, OwnedDataReachesTheCallbackAndIsFreedWithTheLastHolder) {
  Payload* payload = new Payload{42};
  CCCallFuncND* action = CCCallFuncND::createWithData(listener, memberCallback(&Listener::onData),
                                                      payload, &Payload::release);
  // The copy shares the pointer, so the data is freed only when the last of the two actions goes.
  CCCallFuncND* copy = static_cast<CCCallFuncND*>(action->makeCopy());
  EXPECT_EQ(copy->getData(), payload) << "copies share the data, they do not duplicate it";
  action->advance(0.0f);
  ASSERT_EQ(listener->datas.size(), 1u);
  EXPECT_EQ(static_cast<Payload*>(listener->datas[0])->value, 42);
  drain();  // the original goes
  EXPECT_EQ(Payload::freed, 0) << "the copy still holds it";
  copy->advance(0.0f);
  EXPECT_EQ(listener->datas.size(), 2u);
  copy->releaseRef();
  // Releasing the copy, the last holder, calls Payload::release once.
  EXPECT_EQ(Payload::freed, 1);
}

TEST_F(CallbackActionTest, OwnedDataOfACallbackDroppedBeforeFiringIsFreed) {
  // The autoreleased action is dropped by the drain without ever firing, and its data is still
  // freed.
  CCCallFuncND::createWithData(listener, memberCallback(&Listener::onData), new Payload{1},
                               &Payload::release);
  drain();
  EXPECT_EQ(Payload::freed, 1);
  EXPECT_TRUE(listener->datas.empty());
}

TEST_F(CallbackActionTest, DataWithoutAReleaseFunctionStaysTheCallers) {
  // A stack object with no release function is never passed to one.
  Payload payload{5};
  CCCallFuncND* action =
      CCCallFuncND::createWithData(listener, memberCallback(&Listener::onData), &payload);
  action->advance(0.0f);
  drain();
  EXPECT_EQ(Payload::freed, 0);
  EXPECT_EQ(listener->datas, (std::vector<void*>{&payload}));
}

TEST_F(CallbackActionTest, ReinitialisingLetsGoOfTheDataHeldBefore) {
  CCCallFuncND* action = new CCCallFuncND();
  action->initWithTargetCallbackData(listener, memberCallback(&Listener::onData), new Payload{1},
                                     &Payload::release);
  // Re-initialising frees Payload{1} through its release function before storing Payload{2}.
  action->initWithTargetCallbackData(listener, memberCallback(&Listener::onData), new Payload{2},
                                     &Payload::release);
  EXPECT_EQ(Payload::freed, 1);
  EXPECT_EQ(static_cast<Payload*>(action->getData())->value, 2);
  // Releasing the action frees the data it currently holds.
  action->releaseRef();
  EXPECT_EQ(Payload::freed, 2);
}

}  // namespace
