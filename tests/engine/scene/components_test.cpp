// The camera, the component container and the script hooks (inert: no script
// engine is installed).
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/actions/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCComponent.h"
#include "engine/scene/CCComponentContainer.h"
#include "engine/scene/CCScriptHost.h"
#include "engine/scene/CCTouchScriptHandlerEntry.h"
#include "tests/engine/scene/scene_test_support.h"

namespace {

using e2d::CCComponent;
using e2d::CCNode;
using scenetest::EventLog;

class ComponentTest : public scenetest::SceneTest {};

// A component that logs what the container tells it.
class RecordingComponent : public CCComponent {
 public:
  RecordingComponent(const char* name, EventLog* log) : CCComponent(name), log_(log) {}
  static RecordingComponent* create(const char* name, EventLog* log) {
    auto* c = new RecordingComponent(name, log);
    c->releaseLater();
    return c;
  }
  void onAdded() override { log_->push_back(std::string(getName()) + ":added"); }
  void onRemoved() override {
    log_->push_back(std::string(getName()) + ":removed" + (getOwner() ? "" : "-orphan"));
  }
  void onUpdate(float dt) override { log_->push_back(std::string(getName()) + ":update " + std::to_string(dt)); }

 private:
  EventLog* log_;
};

TEST(Camera, StartsAtRestWithTheIdentityMatrix) {
  auto* camera = new e2d::CCCamera();
  EXPECT_EQ(e2d::CCCamera::defaultEyeZ(), FLT_EPSILON);
  const e2d::CCVec3 eye = camera->getEye(), centre = camera->getCentre(), up = camera->getUp();
  EXPECT_EQ(eye.x, 0);
  EXPECT_EQ(eye.y, 0);
  EXPECT_EQ(eye.z, 1.1920929e-7f);
  EXPECT_EQ(centre.x, 0);
  EXPECT_EQ(centre.y, 0);
  EXPECT_EQ(centre.z, 0);
  EXPECT_EQ(up.x, 0);
  EXPECT_EQ(up.y, 1);
  EXPECT_EQ(up.z, 0);
  EXPECT_FALSE(camera->isChanged());
  e2d::CCMat4 identity;
  e2d::mat4Identity(&identity);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(camera->getLookAt().m[i], identity.m[i]);
  camera->releaseRef();
}

TEST_F(ComponentTest, SameNameIsRefusedAndTheFirstStays) {
  CCNode* n = CCNode::createNode();
  RecordingComponent* first = RecordingComponent::create("mover", &log);
  RecordingComponent* second = RecordingComponent::create("mover", &log);
  EXPECT_TRUE(n->attachComponent(first));
  EXPECT_FALSE(n->attachComponent(second));
  EXPECT_EQ(first->getOwner(), n);
  EXPECT_EQ(second->getOwner(), nullptr);
  EXPECT_EQ(first->refCount(), 2u);
  EXPECT_EQ(second->refCount(), 1u);
  EXPECT_EQ(takeLog(), EventLog{"mover:added"});
}

TEST_F(ComponentTest, RemoveByNameWhateverTheNameLength) {
  CCNode* n = CCNode::createNode();
  const char* names[] = {"a", "eightchr", "twenty-characters-xx"};
  for (const char* name : names) ASSERT_TRUE(n->attachComponent(RecordingComponent::create(name, &log)));
  takeLog();
  EXPECT_FALSE(n->detachComponentNamed("nobody"));
  EXPECT_FALSE(n->detachComponentNamed(nullptr));
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(n->detachComponentNamed(name));
    EXPECT_EQ(takeLog(), EventLog{std::string(name) + ":removed"}) << "told while still owned";
    EXPECT_FALSE(n->detachComponentNamed(name));
  }
}

TEST_F(ComponentTest, RemoveItemAnswers) {
  CCNode* n = CCNode::createNode();
  RecordingComponent* stored = RecordingComponent::create("stored", &log);
  RecordingComponent* stranger = RecordingComponent::create("stranger", &log);
  EXPECT_FALSE(n->detachComponent(stranger)) << "no dictionary yet";
  n->attachComponent(stored);
  EXPECT_TRUE(n->detachComponent(stranger)) << "true even when not found";
  EXPECT_EQ(stored->getOwner(), n);
  EXPECT_TRUE(n->detachComponent(stored));
  EXPECT_EQ(stored->getOwner(), nullptr);
  EXPECT_EQ(stored->refCount(), 1u);
}

TEST_F(ComponentTest, EmptinessAndRemoveAll) {
  CCNode* n = CCNode::createNode();
  n->scheduleFrameUpdate(0);
  e2d::CCScheduler* scheduler = e2d::CCDirector::shared()->getScheduler();
  ASSERT_TRUE(scheduler->hasFrameUpdate(n));
  n->attachComponent(RecordingComponent::create("one", &log));
  n->attachComponent(RecordingComponent::create("two", &log));
  takeLog();
  n->removeAllComponents();
  EXPECT_EQ(takeLog(), (EventLog{"one:removed", "two:removed"}));
  EXPECT_FALSE(scheduler->hasFrameUpdate(n)) << "removing all cancels the owner's update";
  EXPECT_TRUE(n->attachComponent(RecordingComponent::create("three", &log)));
  n->removeAllComponents();
  n->removeAllComponents();
}

TEST_F(ComponentTest, ContainerIsEmptyWhenFreshAndAfterRemoveAll) {
  CCNode* owner = CCNode::createNode();
  e2d::CCComponentContainer container(owner);
  EXPECT_TRUE(container.isEmpty()) << "no dictionary yet";
  EXPECT_EQ(container.findByName("a"), nullptr);
  container.stepAll(0.1f);  // nothing to step
  RecordingComponent* a = RecordingComponent::create("a", &log);
  ASSERT_TRUE(container.add(a));
  EXPECT_FALSE(container.isEmpty());
  EXPECT_EQ(container.findByName("a"), a);
  EXPECT_EQ(a->getOwner(), owner);
  container.stepAll(0.25f);
  container.removeAll();
  EXPECT_TRUE(container.isEmpty()) << "the emptied dictionary counts as empty";
  EXPECT_EQ(container.findByName("a"), nullptr);
  EXPECT_EQ(a->getOwner(), nullptr);
  EXPECT_EQ(takeLog(), (EventLog{"a:added", "a:update 0.250000", "a:removed"}));
  EXPECT_TRUE(container.add(a)) << "the name is free again";
  // Destroying the container drops the component without telling it.
  takeLog();
}

TEST_F(ComponentTest, ComponentsStepWithTheOwnersUpdateOnly) {
  CCNode* n = CCNode::createNode();
  n->attachComponent(RecordingComponent::create("a", &log));
  n->attachComponent(RecordingComponent::create("b", &log));
  takeLog();
  e2d::CCScheduler* scheduler = e2d::CCDirector::shared()->getScheduler();
  scheduler->onUpdate(0.5f);
  EXPECT_EQ(takeLog(), EventLog{}) << "attaching does not schedule the owner";
  n->enterRunningScene();
  n->scheduleFrameUpdate(0);
  scheduler->onUpdate(0.5f);
  EXPECT_EQ(takeLog(), (EventLog{"a:update 0.500000", "b:update 0.500000"}));
  n->stopAllActivity();
  n->exitRunningScene();
  n->removeAllComponents();
}

TEST_F(ComponentTest, ADestroyedNodeLetsGoOfItsComponentsAfterTellingThem) {
  CCNode* n = CCNode::createNode();
  RecordingComponent* c = RecordingComponent::create("c", &log);
  c->retainRef();
  n->attachComponent(c);
  drain();
  EXPECT_EQ(c->refCount(), 1u);
  EXPECT_EQ(takeLog(), (EventLog{"c:added", "c:removed"}));
  EXPECT_EQ(c->getOwner(), nullptr);
  c->releaseRef();
}

TEST(ScriptHooks, NothingIsInstalledAndHandlersAreOnlyStored) {
  e2d::CCAutoreleasePoolStack::destroyShared();
  EXPECT_EQ(e2d::CCScriptHost::shared(), e2d::CCScriptHost::shared());
  EXPECT_EQ(e2d::CCScriptHost::shared()->currentEngine(), nullptr);
  CCNode* n = CCNode::createNode();
  EXPECT_EQ(n->getScriptKind(), 0);
  n->setScriptHandler(12);
  EXPECT_EQ(n->getScriptHandler(), 12);
  n->setScriptHandler(13);
  EXPECT_EQ(n->getScriptHandler(), 13);
  n->enterRunningScene();
  n->enterTransitionFinished();
  n->onUpdate(0.1f);
  n->exitTransitionStarted();
  n->exitRunningScene();
  n->stopAllActivity();
  n->clearScriptHandler();
  EXPECT_EQ(n->getScriptHandler(), 0);
  n->setScriptHandler(14);  // dropped with the node, with no engine to tell
  e2d::CCAutoreleasePoolStack::destroyShared();
}

TEST(ScriptHooks, TouchEntriesAreNumberedFromOne) {
  e2d::CCAutoreleasePoolStack::destroyShared();
  auto* first = e2d::CCTouchScriptHandlerEntry::create(0, true, -3, true);
  auto* second = e2d::CCTouchScriptHandlerEntry::create(5, false, 2, false);
  EXPECT_EQ(first->getEntryId(), 1);
  EXPECT_EQ(second->getEntryId(), 2);
  EXPECT_TRUE(first->isAllAtOnce());
  EXPECT_EQ(first->getPriority(), -3);
  EXPECT_TRUE(first->swallowsTouches());
  EXPECT_FALSE(second->isAllAtOnce());
  EXPECT_EQ(second->getPriority(), 2);
  EXPECT_FALSE(second->swallowsTouches());
  EXPECT_EQ(second->getHandlerId(), 5);
  e2d::CCAutoreleasePoolStack::destroyShared();  // a handler id without an engine is dropped quietly
}

}  // namespace
