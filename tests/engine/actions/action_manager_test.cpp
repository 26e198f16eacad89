// The action manager: attaching, stepping, pausing, resuming and removing
// actions, also from inside a running action.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCCallFuncND.h"
#include "engine/actions/CCCallFuncO.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/actions/CCScheduler.h"
#include "engine/actions/CCSequence.h"
#include "engine/director/CCDirector.h"
#include "tests/engine/actions/action_test_support.h"

namespace {

using actiontest::ActionTest;
using actiontest::WatchedNode;
using e2d::CCAction;
using e2d::CCActionManager;
using e2d::CCCallFuncO;
using e2d::CCMoveBy;
using e2d::CCNode;
using e2d::CCObject;
using e2d::CCPos2;

// Runs a hook each time one of its call-backs fires, and logs the label.
class Hooks : public CCObject {
 public:
  // The label's id is logged before the hook runs. The hook may clear itself or remove actions, as
  // the tests below do mid-step.
  void fire(CCObject* label) {
    log.push_back(label->objectId());
    if (hook) hook();
  }
  std::vector<uint32_t> log;
  std::function<void()> hook;
};

// Each test gets a fresh manager, hooks object and watched node. nodeAlive lets TearDown skip the
// node once the node has been freed.
class ActionManagerTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    manager = new CCActionManager();
    hooks = new Hooks();
    node = new WatchedNode(&nodeAlive);
  }
  void TearDown() override {
    // The manager is released first, so its actions and their hold on hooks go before the pool is
    // drained. After that, hooks and the node must be back to the test's single reference.
    manager->releaseRef();
    ActionTest::TearDown();
    EXPECT_EQ(hooks->refCount(), 1u);
    hooks->releaseRef();
    if (nodeAlive) {
      EXPECT_EQ(node->refCount(), 1u) << "the manager let go of the node";
      node->releaseRef();
    }
  }
  // A call-back that logs `label` and runs the hook.
  CCCallFuncO* callback(CCObject* label) {
    // The call-back retains hooks as its target and label as its object; see the copy test in the
    // call-back tests.
    return CCCallFuncO::createWithObject(hooks, e2d::memberCallback(&Hooks::fire), label);
  }

  CCActionManager* manager;
  Hooks* hooks;
  bool nodeAlive = false;
  WatchedNode* node;
};

// A 100-unit move over 1 s, stepped by 0.5 s. The interval clock drops the first delta, so the
// positions are 0, 50 and 100. The move finishes on the third step.
TEST_F(ActionManagerTest, StepsAnActionUntilItFinishesThenDropsItAndTheNode) {
  CCMoveBy* move = CCMoveBy::createWithOffset(1.0f, CCPos2(100, 0));
  manager->addAction(move, node, false);
  EXPECT_EQ(move->getTarget(), node) << "begun when added";
  EXPECT_EQ(manager->actionCount(node), 1u);
  // The manager holds the node while it has a slot for it.
  EXPECT_EQ(node->refCount(), 2u);
  const float expected[] = {0, 50, 100};
  for (float x : expected) {
    EXPECT_EQ(manager->actionCount(node), 1u);
    manager->onUpdate(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, x);
  }
  EXPECT_FALSE(manager->hasSlot(node));
  EXPECT_EQ(move->getTarget(), nullptr) << "halted";
  EXPECT_EQ(move->getOriginalTarget(), node);
  EXPECT_EQ(node->refCount(), 1u);
}

// An instant action needs only one step of any length.
TEST_F(ActionManagerTest, InstantActionIsHaltedAndRemovedInItsFirstStep) {
  CCObject* label = new CCObject();
  manager->addAction(callback(label), node, false);
  manager->onUpdate(0.016f);
  EXPECT_EQ(hooks->log.size(), 1u);
  EXPECT_FALSE(manager->hasSlot(node));
  EXPECT_EQ(node->refCount(), 1u);
  label->releaseRef();
}

// The first add creates the slot paused. The second add's false is ignored.
TEST_F(ActionManagerTest, PausedSlotHoldsItsActionsUntilResumed) {
  CCMoveBy* first = CCMoveBy::createWithOffset(1.0f, CCPos2(10, 0));
  CCMoveBy* second = CCMoveBy::createWithOffset(1.0f, CCPos2(0, 10));
  manager->addAction(first, node, true);
  manager->addAction(second, node, false);  // the slot's flag decides
  EXPECT_TRUE(manager->isTargetPaused(node));
  manager->onUpdate(0.5f);
  manager->onUpdate(0.5f);
  // Paused steps do not advance the clock at all.
  EXPECT_FLOAT_EQ(first->getElapsed(), 0.0f);
  manager->resumeTarget(node);
  manager->onUpdate(0.5f);  // both apply t = 0
  // The first step after resuming applies t=0 and this one applies t=0.5, so the node moves half
  // of (10,0) plus half of (0,10).
  manager->onUpdate(0.5f);
  EXPECT_TRUE(node->getPosition().equals(CCPos2(5, 5)));
  manager->pauseTarget(node);
  manager->onUpdate(0.5f);
  EXPECT_TRUE(node->getPosition().equals(CCPos2(5, 5)));
  manager->removeAllOfTarget(node);
  EXPECT_FALSE(manager->hasSlot(node));
}

TEST_F(ActionManagerTest, AddingPausedToARunningSlotStillRuns) {
  manager->addAction(CCMoveBy::createWithOffset(1.0f, CCPos2(10, 0)), node, false);
  // The existing slot is running, so the true here is ignored.
  manager->addAction(CCMoveBy::createWithOffset(1.0f, CCPos2(0, 10)), node, true);
  manager->onUpdate(0.5f);
  manager->onUpdate(0.5f);
  EXPECT_TRUE(node->getPosition().equals(CCPos2(5, 5)));
  manager->removeAllOfTarget(node);
}

// a is first in the list and is removed while B's call-back runs. C must still fire in the same
// step.
TEST_F(ActionManagerTest, RemovingAnEarlierActionDuringAStepDoesNotSkipTheNext) {
  CCObject* labelB = new CCObject();
  CCObject* labelC = new CCObject();
  CCMoveBy* a = CCMoveBy::createWithOffset(10.0f, CCPos2(1, 0));
  manager->addAction(a, node, false);
  manager->addAction(callback(labelB), node, false);
  manager->addAction(callback(labelC), node, false);
  hooks->hook = [&] {
    hooks->hook = nullptr;
    manager->removeAction(a);
  };
  manager->onUpdate(0.1f);
  EXPECT_EQ(hooks->log, (std::vector<uint32_t>{labelB->objectId(), labelC->objectId()}));
  // B and C are instant and a was removed, so the slot is emptied and dropped.
  EXPECT_FALSE(manager->hasSlot(node));
  labelB->releaseRef();
  labelC->releaseRef();
}

// The hook empties the node's list while A's call-back runs inside stopper's step. B, later in the
// list, never fires.
TEST_F(ActionManagerTest, ActionStoppingAllOfItsTargetFinishesItsStepAlone) {
  CCObject* labelA = new CCObject();
  CCObject* labelB = new CCObject();
  // The stopping action is a sequence: it must survive its own step, since
  // the sequence goes on after the call-back returns.
  e2d::CCSequence* stopper =
      e2d::CCSequence::createFromPair(callback(labelA), e2d::CCDelayTime::createForDuration(1.0f));
  // The extra reference lets the test inspect stopper after the manager lets go of it.
  stopper->retainRef();
  manager->addAction(stopper, node, false);
  manager->addAction(callback(labelB), node, false);
  // Draining drops the pool's references, so the counts below reflect only the manager and the
  // test.
  drain();
  hooks->hook = [&] {
    manager->removeAllOfTarget(node);
    // stopper counts 2 here: the test's reference and the one kept for the running action.
    EXPECT_EQ(stopper->refCount(), 2u) << "the test's and the kept reference";
    EXPECT_EQ(node->refCount(), 2u) << "the emptied slot goes after the node's turn";
  };
  manager->onUpdate(0.1f);
  EXPECT_EQ(hooks->log, (std::vector<uint32_t>{labelA->objectId()}));
  EXPECT_EQ(stopper->refCount(), 1u);
  EXPECT_EQ(stopper->getTarget(), node) << "not checked for completion, so not halted";
  EXPECT_FALSE(manager->hasSlot(node));
  EXPECT_EQ(node->refCount(), 1u);
  stopper->releaseRef();
  labelA->releaseRef();
  labelB->releaseRef();
}

TEST_F(ActionManagerTest, NullActionsAndTargetsAreRefused) {
  // Refusals are printed to stdout, so it is captured to check the messages.
  testing::internal::CaptureStdout();
  manager->addAction(nullptr, node, false);
  manager->addAction(CCMoveBy::createWithOffset(1.0f, CCPos2(1, 1)), nullptr, false);
  manager->addAction(CCMoveBy::createWithOffset(1.0f, CCPos2(1, 1)), static_cast<CCNode*>(nullptr),
                     false);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("e2d: CCActionManager: refused to start a null action"), std::string::npos);
  EXPECT_NE(out.find("e2d: CCActionManager: refused to start an action on no target"),
            std::string::npos);
  EXPECT_FALSE(manager->hasSlot(node));
  EXPECT_FALSE(manager->hasSlot(nullptr));
  manager->onUpdate(0.1f);
  // Null and unknown requests do nothing.
  manager->removeAction(nullptr);
  manager->removeAction(CCMoveBy::createWithOffset(1.0f, CCPos2(1, 1)));
  manager->removeAllOfTarget(nullptr);
  manager->removeAllOfTarget(node);
  manager->pauseTarget(nullptr);
  manager->resumeTarget(node);
  EXPECT_FALSE(manager->hasSlot(node));
}

// The manager does not deduplicate: each add lists the action again, and each removeAction takes
// one entry out.
TEST_F(ActionManagerTest, TheSameActionAddedTwiceIsListedTwice) {
  CCMoveBy* move = CCMoveBy::createWithOffset(1.0f, CCPos2(1, 1));
  manager->addAction(move, node, false);
  manager->addAction(move, node, false);
  EXPECT_EQ(manager->actionCount(node), 2u);
  manager->removeAction(move);
  EXPECT_EQ(manager->actionCount(node), 1u);
  manager->removeAction(move);
  EXPECT_FALSE(manager->hasSlot(node));
}

TEST_F(ActionManagerTest, HaltKeepsTheOriginalTargetAndCopiesHaveNone) {
  bool otherAlive = false;
  WatchedNode* other = new WatchedNode(&otherAlive);
  CCMoveBy* move = CCMoveBy::createWithOffset(1.0f, CCPos2(1, 1));
  // beginOn sets both the target and the original target.
  move->beginOn(node);
  CCMoveBy* copy = static_cast<CCMoveBy*>(move->makeCopy());
  EXPECT_EQ(copy->getTarget(), nullptr);
  EXPECT_EQ(copy->getOriginalTarget(), nullptr);
  move->halt();
  EXPECT_EQ(move->getTarget(), nullptr);
  EXPECT_EQ(move->getOriginalTarget(), node);
  // Beginning again replaces both targets.
  move->beginOn(other);
  EXPECT_EQ(move->getTarget(), other);
  EXPECT_EQ(move->getOriginalTarget(), other);
  copy->releaseRef();
  // other was never given to the manager, so the test's reference is its last one.
  other->releaseRef();
  EXPECT_FALSE(otherAlive);
}

TEST_F(ActionManagerTest, DestroyingTheManagerReleasesItsTargetsAndActions) {
  CCMoveBy* move = CCMoveBy::createWithOffset(1.0f, CCPos2(1, 1));
  // The retain keeps move alive to check its count after the manager is gone.
  move->retainRef();
  manager->addAction(move, node, false);
  drain();
  manager->releaseRef();
  // TearDown releases the manager, so a fresh one takes the place of the destroyed one.
  manager = new CCActionManager();
  EXPECT_EQ(move->refCount(), 1u);
  EXPECT_EQ(node->refCount(), 1u);
  move->releaseRef();
}

// The call-back removes the node that runs it, with clean-up, from inside the
// running sequence: the sequence must outlive its own step (ASan checks it)
// and the node is freed once the manager lets go of it.
class SelfRemoval : public CCObject {
 public:
  void removeNode(CCNode* node, void* data) {
    // data is the int the call-back action was created with.
    seenTag = *static_cast<int*>(data);
    node->detachFromParent();
  }
  int seenTag = 0;
};

TEST_F(ActionManagerTest, CallbackRemovingItsOwnNodeWithCleanupWhileItRuns) {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  CCNode* parent = CCNode::createNode();
  parent->retainRef();
  parent->enterRunningScene();
  bool childAlive = false;
  WatchedNode* child = new WatchedNode(&childAlive);
  parent->addChild(child);
  // The parent's reference now keeps the child alive.
  child->releaseRef();  // the parent holds it now

  SelfRemoval* remover = new SelfRemoval();
  // The release lambda has no captures, and a static variable can be used inside it without
  // capturing. The value is reset below because it persists across runs.
  static int freedData = 0;
  freedData = 0;
  e2d::CCCallFuncND* removeCall = e2d::CCCallFuncND::createWithData(
      remover, e2d::memberCallback(&SelfRemoval::removeNode), new int(42), [](void* p) {
        ++freedData;
        delete static_cast<int*>(p);
      });
  child->startAction(
      e2d::CCSequence::createFromList(CCMoveBy::createWithOffset(0.1f, CCPos2(10, 0)), removeCall,
                                      e2d::CCDelayTime::createForDuration(0.5f), nullptr));
  drain();  // only the manager holds the actions now

  // At most 10 frames of 0.05 s, stopping as soon as the child has been freed.
  for (int frame = 0; frame < 10 && childAlive; ++frame) director->getScheduler()->onUpdate(0.05f);
  EXPECT_FALSE(childAlive);
  EXPECT_EQ(remover->seenTag, 42);
  // The data is freed through the release function exactly once.
  EXPECT_EQ(freedData, 1) << "the call-back's data went with the action";
  EXPECT_EQ(parent->getChildCount(), 0u);
  EXPECT_EQ(remover->refCount(), 1u);
  remover->releaseRef();
  // The parent leaves the running scene before its last reference is dropped.
  parent->exitRunningScene();
  parent->releaseRef();
}

}  // namespace
