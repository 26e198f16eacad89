// The shared director as the node tree sees it: one instance owning the
// scheduler and the action manager, the manager first in every tick.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "tests/engine/scene/scene_test_support.h"

namespace {

using e2d::CCDirector;

TEST(Director, OneSharedInstanceWithItsServices) {
  CCDirector* director = CCDirector::shared();
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(CCDirector::shared(), director);
  ASSERT_NE(director->getScheduler(), nullptr);
  ASSERT_NE(director->getActionManager(), nullptr);
  EXPECT_TRUE(director->getScheduler()->hasFrameUpdate(director->getActionManager()));
  EXPECT_EQ(director->getActiveScene(), nullptr);
  EXPECT_EQ(director->classTypeId(), e2d::hashClassName(typeid(CCDirector).name()));
}

// A per-frame client at the most urgent ordinary priority.
class Probe : public e2d::CCObject {
 public:
  explicit Probe(std::vector<int>* order) : order_(order) {}
  void onUpdate(float) override { order_->push_back(1); }

 private:
  std::vector<int>* order_;
};

class StepAction : public scenetest::CountingAction {
 public:
  explicit StepAction(std::vector<int>* order) : order_(order) {}
  void advance(float) override { order_->push_back(0); }

 private:
  std::vector<int>* order_;
};

TEST(Director, ActionsAdvanceBeforeEveryOtherUpdate) {
  e2d::CCAutoreleasePoolStack::destroyShared();
  CCDirector* director = CCDirector::shared();
  std::vector<int> order;
  auto* probe = new Probe(&order);
  director->getScheduler()->addFrameUpdate(probe, INT32_MIN + 1, false);
  e2d::CCNode* n = e2d::CCNode::createNode();
  n->enterRunningScene();
  auto* action = new StepAction(&order);
  n->startAction(action);
  director->getScheduler()->onUpdate(0.016f);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  n->stopAllActivity();
  director->getScheduler()->removeFrameUpdate(probe);
  probe->releaseRef();
  action->releaseRef();
  n->exitRunningScene();
  e2d::CCAutoreleasePoolStack::destroyShared();
}

TEST(Director, ReplacedServicesAreRetainedAndTheOldReleased) {
  CCDirector* director = CCDirector::shared();
  e2d::CCScheduler* original = director->getScheduler();
  auto* other = new e2d::CCScheduler();
  original->retainRef();  // kept across the swap
  const uint32_t originalRefs = original->refCount();
  director->setScheduler(original);
  EXPECT_EQ(original->refCount(), originalRefs) << "the same one again changes nothing";
  director->setScheduler(other);
  EXPECT_EQ(other->refCount(), 2u);
  EXPECT_EQ(original->refCount(), originalRefs - 1);
  EXPECT_EQ(director->getScheduler(), other);
  director->setScheduler(original);
  original->releaseRef();
  EXPECT_EQ(other->refCount(), 1u);
  other->releaseRef();
  EXPECT_EQ(director->getScheduler(), original);
}

}  // namespace
