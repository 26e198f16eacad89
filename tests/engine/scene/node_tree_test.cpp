// The node tree: children order, tags, entering and leaving the running tree,
// clean-up, and the actions and timers a node forwards to its services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCScheduler.h"
#include "engine/base/CCArray.h"
#include "engine/director/CCDirector.h"
#include "tests/engine/scene/scene_test_support.h"

namespace {

using e2d::CCArray;
using e2d::CCDirector;
using e2d::CCNode;
using e2d::timerCallback;
using scenetest::CountingAction;
using scenetest::EventLog;
using scenetest::RecordingNode;

class NodeTreeTest : public scenetest::SceneTest {
 protected:
  // Children are read in their array order; a node with no children array yet gives an empty list.
  static std::vector<std::string> names(CCNode* parent) {
    std::vector<std::string> out;
    CCArray* children = parent->getChildren();
    for (uint32_t i = 0; children != nullptr && i < children->itemCount(); ++i)
      out.push_back(static_cast<RecordingNode*>(children->itemAt(i))->name());
    return out;
  }
  // The director's scheduler and action manager are the services a new node forwards to, as
  // NewNodeDefaults checks.
  e2d::CCScheduler* scheduler() { return CCDirector::shared()->getScheduler(); }
  e2d::CCActionManager* actions() { return CCDirector::shared()->getActionManager(); }
};

TEST_F(NodeTreeTest, NewNodeDefaults) {
  CCNode* n = CCNode::createNode();
  ASSERT_NE(n, nullptr);
  // Tag -1 and a null children array are the defaults; the array appears with the first child.
  EXPECT_EQ(n->getTag(), -1);
  EXPECT_EQ(n->getZOrder(), 0);
  EXPECT_EQ(n->getChildCount(), 0u);
  EXPECT_EQ(n->getChildren(), nullptr);
  EXPECT_EQ(n->getParent(), nullptr);
  EXPECT_FALSE(n->isRunning());
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->getScale(), 1.0f);
  EXPECT_EQ(n->getScaleY(), 1.0f);
  EXPECT_EQ(n->getScheduler(), CCDirector::shared()->getScheduler());
  EXPECT_EQ(n->getActionManager(), CCDirector::shared()->getActionManager());
  EXPECT_EQ(n->getArrivalOrder(), 0u);
}

TEST_F(NodeTreeTest, ChildrenDrawInZOrderThenArrival) {
  CCNode* parent = CCNode::createNode();
  // a and c at z 0, b at z -1, added in that order.
  parent->addChildWithZ(node("a"), 0);
  parent->addChildWithZ(node("b"), -1);
  parent->addChildWithZ(node("c"), 0);
  EXPECT_EQ(names(parent), (std::vector<std::string>{"a", "b", "c"})) << "sorted only when drawn";
  parent->visitTree();
  // The visit sorts by z order, then by arrival: b at -1, then a before c.
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "a", "c"}));

  // Re-ordering with the same z order moves a child behind its equals.
  static_cast<CCNode*>(parent->getChildren()->itemAt(1))->setZOrder(0);
  parent->visitTree();
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "c", "a"}));

  // After a visit, drawn children compare as arrival 0: a newcomer of equal z
  // order draws after all of them.
  parent->addChildWithZ(node("d"), 0);
  parent->addChildWithZ(node("e"), 5);
  parent->addChildWithZ(node("f"), -1);
  parent->visitTree();
  // At z -1, b (arrival 0) comes before the newcomer f. At z 0, c and a keep the order they had
  // and d comes after them. e at z 5 comes last.
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "f", "c", "a", "d", "e"}));
}

TEST_F(NodeTreeTest, AddStoresZTagParentAndArrival) {
  CCNode* parent = CCNode::createNode();
  RecordingNode* a = node("a");
  RecordingNode* b = node("b");
  a->setTag(3);
  a->setZOrder(4);
  // addChild keeps the tag and z order already set on the child.
  parent->addChild(a);
  // addChildAt sets z -2 and tag 7 on the child.
  parent->addChildAt(b, -2, 7);
  EXPECT_EQ(a->getTag(), 3);
  EXPECT_EQ(a->getZOrder(), 4);
  EXPECT_EQ(b->getTag(), 7);
  EXPECT_EQ(b->getZOrder(), -2);
  EXPECT_EQ(a->getParent(), parent);
  // Arrival counts up by one with each add.
  EXPECT_EQ(b->getArrivalOrder(), a->getArrivalOrder() + 1);
  EXPECT_EQ(parent->findChildByTag(7), b);
  EXPECT_EQ(parent->findChildByTag(8), nullptr);
  // A node without children finds no tag and returns null.
  EXPECT_EQ(CCNode::createNode()->findChildByTag(7), nullptr);

  // Removing a tag that no child has changes nothing.
  parent->removeTaggedChild(8);
  EXPECT_EQ(parent->getChildCount(), 2u);
  parent->removeTaggedChild(7);
  EXPECT_EQ(parent->getChildCount(), 1u);
  // Removal clears the child's parent.
  EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeTreeTest, ChildWithAParentIsRefusedWithALogLine) {
  CCNode* first = CCNode::createNode();
  CCNode* second = CCNode::createNode();
  RecordingNode* child = node("c");
  first->addChild(child);

  // Refusals are written to stdout, so stdout is captured to check the log lines.
  testing::internal::CaptureStdout();
  first->addChild(child);
  second->addChildWithZ(child, 3);
  first->addChildAt(nullptr, 0, 0);
  const std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(first->getChildCount(), 1u);
  EXPECT_EQ(second->getChildCount(), 0u);
  EXPECT_EQ(child->getParent(), first);
  // The refused addChildWithZ left the child's z order at 0.
  EXPECT_EQ(child->getZOrder(), 0);
  EXPECT_NE(out.find("e2d: CCNode::addChild: refused a child that already has a parent\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("refused a null child"), std::string::npos) << out;

  // Another node cannot remove a child that is not its own.
  second->addChild(node("other"));
  // child belongs to first, so removing it through second changes nothing.
  second->removeChild(child);
  EXPECT_EQ(child->getParent(), first);
  EXPECT_EQ(first->getChildCount(), 1u);
  EXPECT_EQ(second->getChildCount(), 1u);
  second->clearChildren();

  // Once detached it can move.
  child->detachFromParentWithCleanup(false);
  second->addChild(child);
  EXPECT_EQ(child->getParent(), second);
  EXPECT_EQ(first->getChildCount(), 0u);
}

TEST_F(NodeTreeTest, AFreedParentLeavesTheChildrenItDoesNotFreeWithoutAParent) {
  RecordingNode* parent = node("parent");
  RecordingNode* kept = node("kept");
  // The test's own reference lets kept outlive its parent.
  kept->retainRef();
  parent->addChild(kept);
  parent->addChild(node("dropped"));
  drain();  // the parent goes, and with it the child nobody else holds
  // The parent is logged as freed before the child it released.
  EXPECT_EQ(takeLog(), (EventLog{"parent:freed", "dropped:freed"}));
  // The parent cleared kept's parent pointer before letting it go, so kept is not left pointing at
  // a freed node.
  EXPECT_EQ(kept->getParent(), nullptr);
  // The only reference left is the test's own.
  EXPECT_EQ(kept->refCount(), 1u);
  CCNode* other = CCNode::createNode();
  other->addChild(kept);
  EXPECT_EQ(kept->getParent(), other) << "free to join another parent";
  kept->releaseRef();
}

TEST_F(NodeTreeTest, AddingToARunningParentEntersBeforeReturning) {
  RecordingNode* root = node("root");
  RecordingNode* idle = node("idle");
  RecordingNode* child = node("child");
  RecordingNode* grandchild = node("grandchild");
  // The grandchild joins while nothing runs, so no event is logged for it yet.
  child->addChild(grandchild);

  idle->addChild(node("x"));
  EXPECT_EQ(takeLog(), EventLog{}) << "a parent that is not running lets nothing enter";

  root->enterRunningScene();
  root->enterTransitionFinished();
  // The root's own enter events are discarded.
  takeLog();
  root->addChild(child);
  // Every node of the subtree enters, parent before child, and only then does each one finish
  // entering.
  EXPECT_EQ(takeLog(), (EventLog{"child:enter", "grandchild:enter", "child:entered",
                                 "grandchild:entered"}));
  EXPECT_TRUE(child->isRunning());
  EXPECT_TRUE(grandchild->isRunning());

  // Leaving: transitions first, then exit, then clean-up.
  root->removeChild(child);
  EXPECT_EQ(takeLog(), (EventLog{"child:exiting", "grandchild:exiting", "child:exit",
                                 "grandchild:exit", "child:cleanup", "grandchild:cleanup"}));
  EXPECT_FALSE(child->isRunning());
  EXPECT_FALSE(grandchild->isRunning());
  // The root is closed in the same two steps used by any running scene.
  root->exitTransitionStarted();
  root->exitRunningScene();
}

TEST_F(NodeTreeTest, ClearingARunningNodeExitsEachChildAndClearsItsParentBeforeRelease) {
  RecordingNode* root = node("root");
  // The test holds root, so the drain below frees only the creation references.
  root->retainRef();
  root->addChild(node("a"));
  root->addChild(node("b"));
  drain();  // the children now live only through the root's array
  root->enterRunningScene();
  takeLog();

  root->clearChildrenWithCleanup(true);
  EXPECT_EQ(takeLog(), (EventLog{"a:exiting", "a:exit", "a:cleanup", "b:exiting", "b:exit",
                                 "b:cleanup", "b:freed", "a:freed"}));
  EXPECT_EQ(root->getChildCount(), 0u);
  // The children array is kept, empty, for reuse.
  EXPECT_NE(root->getChildren(), nullptr);
  root->exitRunningScene();
  root->releaseRef();
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupKeepsActionsAndTimersPaused) {
  struct Case {
    bool cleanup;
    bool kept;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleanup);
    RecordingNode* root = node("root");
    RecordingNode* child = node("child");
    root->addChild(child);
    root->enterRunningScene();
    // The running child gets an action, a repeating timer and a frame update, all live.
    child->startAction(CountingAction::create());
    child->scheduleRepeating(timerCallback(&RecordingNode::tick), 0.5f);
    child->scheduleFrameUpdate(0);
    EXPECT_EQ(actions()->actionCount(child), 1u);
    EXPECT_FALSE(actions()->isTargetPaused(child));
    EXPECT_FALSE(scheduler()->isTargetSuspended(child));

    // Removal exits the child. Without cleanup, its action, timer and frame update stay, paused.
    // With cleanup, all are gone.
    root->removeChildWithCleanup(child, c.cleanup);
    EXPECT_EQ(actions()->actionCount(child), c.kept ? 1u : 0u);
    EXPECT_EQ(scheduler()->timerCount(child), c.kept ? 1u : 0u);
    EXPECT_EQ(scheduler()->hasFrameUpdate(child), c.kept);
    if (c.kept) {
      EXPECT_TRUE(actions()->isTargetPaused(child));
      EXPECT_TRUE(scheduler()->isTargetSuspended(child));
      // Added again to a running parent, it picks up where it was.
      root->addChild(child);
      EXPECT_FALSE(actions()->isTargetPaused(child));
      EXPECT_FALSE(scheduler()->isTargetSuspended(child));
      // Everything is stopped, so both cases end with the services holding nothing.
      child->stopAllActivity();
    }
    // After either path, the action manager has no slot left for the child.
    EXPECT_FALSE(actions()->hasSlot(child));
    EXPECT_FALSE(scheduler()->hasFrameUpdate(child));
    root->exitRunningScene();
  }
}

TEST_F(NodeTreeTest, ForwardedTimersAndActionsRunOnlyWhileTheNodeRuns) {
  e2d::CCScheduler* clock = scheduler();
  RecordingNode* n = node("n");
  CountingAction* action = CountingAction::create();
  // startAction returns the action it was given.
  EXPECT_EQ(n->startAction(action), action);
  n->scheduleTimer(timerCallback(&RecordingNode::tick), 0.1f, 1, 0);
  // The node is not running, so its action and timer register paused.
  EXPECT_TRUE(actions()->isTargetPaused(n)) << "registered paused: not running";
  EXPECT_TRUE(clock->isTargetSuspended(n));

  for (int i = 0; i < 10; ++i) clock->onUpdate(0.1f);
  // Ten updates while paused move nothing.
  EXPECT_EQ(action->steps, 0);
  EXPECT_EQ(n->ticks, 0);

  n->enterRunningScene();
  for (int i = 0; i < 10; ++i) clock->onUpdate(0.1f);
  // Once the node runs, the action steps on every update: 10 of 10.
  EXPECT_EQ(action->steps, 10);
  EXPECT_EQ(n->ticks, 2) << "repeat 1 fires twice, from the second tick on";
  // After its last firing, the timer removes itself.
  EXPECT_EQ(clock->timerCount(n), 0u);

  n->exitRunningScene();
  clock->onUpdate(0.1f);
  // Exiting pauses again, and an update adds no step.
  EXPECT_EQ(action->steps, 10);

  n->enterRunningScene();
  n->stopAllActivity();
  clock->onUpdate(0.1f);
  EXPECT_EQ(action->steps, 10);
  // stopAllActivity removes the node's slot from the action manager altogether.
  EXPECT_FALSE(actions()->hasSlot(n));
  n->exitRunningScene();
}

TEST_F(NodeTreeTest, RepeatingTickOfARunningNodeAt60Hz) {
  // The game's layer: a 0.033 s repeating tick on frames of 1/60 s fires on
  // every second frame, from the third (the first only starts the count).
  RecordingNode* layer = node("layer");
  layer->enterRunningScene();
  // The layer is already running, so the timer starts unsuspended.
  layer->scheduleRepeating(timerCallback(&RecordingNode::tick), 0.033f);
  EXPECT_FALSE(scheduler()->isTargetSuspended(layer));
  std::vector<int> fired;
  for (int frame = 1; frame <= 10; ++frame) {
    const int before = layer->ticks;
    scheduler()->onUpdate(1.0f / 60.0f);
    if (layer->ticks != before) fired.push_back(frame);
  }
  // Frame 1 starts the count. At frame 2 the time is 1/60 ≈ 0.0167, under 0.033. At frame 3 it is
  // 2/60 ≈ 0.0333, which fires and resets. That repeats every second frame: 3, 5, 7, 9.
  EXPECT_EQ(fired, (std::vector<int>{3, 5, 7, 9}));
  // The tick is handed the time since its last firing, two frames or 2/60.
  EXPECT_NEAR(layer->lastElapsed, 2.0f / 60.0f, 1e-6);
  layer->stopAllActivity();
  EXPECT_EQ(scheduler()->timerCount(layer), 0u);
  layer->exitRunningScene();
}

TEST_F(NodeTreeTest, ARemovedCleanedNodeIsFreedWhenNothingElseHoldsIt) {
  bool freed = false;
  RecordingNode* root = node("root");
  root->retainRef();
  RecordingNode* child = node("child");
  // The flag is set when the child is destroyed, so the test can see the free without touching
  // freed memory.
  child->freedFlag = &freed;
  root->addChild(child);
  root->enterRunningScene();
  child->startAction(CountingAction::create());
  // The action manager and scheduler now hold references to the child too.
  child->scheduleRepeating(timerCallback(&RecordingNode::tick), 0.033f);
  drain();
  // After the drain, the root's array and the services still hold the child.
  EXPECT_FALSE(freed);

  child->detachFromParent();
  // Detaching cleans up, which releases the services' references and the root's, so the child is
  // freed at once.
  EXPECT_TRUE(freed) << "the clean-up let go of the services' references";
  root->exitRunningScene();
  root->releaseRef();
}

TEST_F(NodeTreeTest, SceneSwitchLetsTheSceneTreeEnterAndLeave) {
  CCDirector* director = CCDirector::shared();
  RecordingNode* scene = node("scene");
  scene->addChild(node("layer"));
  // Pushing makes the scene the next one; the switch then enters it.
  director->pushSceneOnStack(scene);
  EXPECT_EQ(director->getNextScene(), scene);
  director->switchToNextScene();
  EXPECT_EQ(director->getActiveScene(), scene);
  EXPECT_EQ(director->getNextScene(), nullptr);
  // The switch runs the same enter order as adding to a running parent.
  EXPECT_EQ(takeLog(), (EventLog{"scene:enter", "layer:enter", "scene:entered", "layer:entered"}));

  // The running scene pushed again leaves and enters once more.
  director->pushSceneOnStack(scene);
  director->switchToNextScene();
  // Pushing the running scene again makes it exit fully, all exiting before any exit, and then
  // enter anew.
  EXPECT_EQ(takeLog(), (EventLog{"scene:exiting", "layer:exiting", "scene:exit", "layer:exit",
                                 "scene:enter", "layer:enter", "scene:entered",
                                 "layer:entered"}));
  EXPECT_TRUE(scene->isRunning());
}

TEST_F(NodeTreeTest, ReplacingServicesMovesNothingAcross) {
  RecordingNode* n = node("n");
  n->enterRunningScene();
  n->startAction(CountingAction::create());
  n->scheduleRepeating(timerCallback(&RecordingNode::tick), 1.0f);

  auto* otherManager = new e2d::CCActionManager();
  auto* otherScheduler = new e2d::CCScheduler();
  // Setting the same manager is a no-op; the action stays.
  n->setActionManager(actions());  // the same one: nothing happens
  EXPECT_EQ(actions()->actionCount(n), 1u);
  // Swapping services moves nothing across: the old ones drop the node's action and timer.
  n->setActionManager(otherManager);
  n->setScheduler(otherScheduler);
  EXPECT_FALSE(actions()->hasSlot(n)) << "the old manager lost the node's actions";
  EXPECT_EQ(scheduler()->timerCount(n), 0u);
  EXPECT_EQ(n->getActionManager(), otherManager);
  // Two references: the test's from new and the node's.
  EXPECT_EQ(otherManager->refCount(), 2u);

  n->scheduleRepeating(timerCallback(&RecordingNode::tick), 0.0f);
  otherScheduler->onUpdate(0.1f);
  otherScheduler->onUpdate(0.1f);
  // An interval of 0: the first update only starts the count, so two updates give one tick.
  EXPECT_EQ(n->ticks, 1);
  n->stopAllActivity();
  n->exitRunningScene();
  // The director's services go back before the test releases its own, so the node no longer holds
  // them.
  n->setActionManager(actions());
  n->setScheduler(scheduler());
  otherManager->releaseRef();
  otherScheduler->releaseRef();
}

TEST_F(NodeTreeTest, AddAndRemoveReuseTheChildrenStorage) {
  CCNode* parent = CCNode::createNode();
  RecordingNode* kids[8];
  for (auto& k : kids) {
    k = node("k");
    // The test's references keep the kids alive through every clear and removal.
    k->retainRef();
  }
  for (auto* k : kids) parent->addChild(k);
  parent->clearChildren();
  // Clearing keeps the storage, whose buffer and capacity become the baseline.
  const e2d::CCRefArray* storage = parent->getChildren()->storage();
  e2d::CCObject** items = storage->items;
  const uint32_t capacity = storage->capacity;
  EXPECT_EQ(capacity, 8u) << "made for 4, doubled once";
  // A hundred rounds of adding, visiting and then either clearing or removing one by one.
  for (int frame = 0; frame < 100; ++frame) {
    for (auto* k : kids) parent->addChild(k);
    parent->visitTree();
    if (frame % 2 == 0) {
      parent->clearChildren();
    } else {
      for (auto* k : kids) parent->removeChild(k);
    }
  }
  EXPECT_EQ(parent->getChildren()->storage()->items, items);
  // The buffer and capacity never change: no round reallocated the storage.
  EXPECT_EQ(parent->getChildren()->storage()->capacity, capacity);
  for (auto* k : kids) k->releaseRef();
}

}  // namespace
