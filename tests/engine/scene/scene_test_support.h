#pragma once
// Helpers for the scene-graph tests: a node that records what happens to it,
// a fixture that starts each test with a fresh autorelease pool, and an
// action that counts its steps.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/actions/CCAction.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCMatrix.h"
#include "engine/scene/CCNode.h"

namespace scenetest {

// One shared list of events ("name:what"), in the order they happened.
using EventLog = std::vector<std::string>;

// A node that logs its lifecycle, its drawing and its end, and can run a
// hook from inside its own drawing.
class RecordingNode : public e2d::CCNode {
 public:
  RecordingNode(std::string name, EventLog* log) : name_(std::move(name)), log_(log) {}
  ~RecordingNode() override {
    record(getParent() == nullptr ? "freed" : "freed-with-parent");
    if (freedFlag != nullptr) *freedFlag = true;
  }

  // Autoreleased, as the engine's factories make nodes.
  static RecordingNode* create(const std::string& name, EventLog* log) {
    auto* node = new RecordingNode(name, log);
    node->initialise();
    node->releaseLater();
    return node;
  }

  void enterRunningScene() override {
    record("enter");
    CCNode::enterRunningScene();
  }
  void enterTransitionFinished() override {
    record("entered");
    CCNode::enterTransitionFinished();
  }
  void exitTransitionStarted() override {
    record("exiting");
    CCNode::exitTransitionStarted();
  }
  void exitRunningScene() override {
    record("exit");
    CCNode::exitRunningScene();
  }
  void stopAllActivity() override {
    record("cleanup");
    CCNode::stopAllActivity();
  }
  void drawSelf() override {
    record("draw");
    e2d::matrixStackGet(GL_MODELVIEW, &drawnMatrix);
    if (onDraw) onDraw();
  }

  // A timer callback.
  void tick(float elapsed) {
    ++ticks;
    lastElapsed = elapsed;
  }

  const std::string& name() const { return name_; }
  bool transformDirty() const { return transformDirty_; }
  bool inverseDirty() const { return inverseDirty_; }

  std::function<void()> onDraw;
  e2d::CCMat4 drawnMatrix{};
  int ticks = 0;
  float lastElapsed = 0;
  bool* freedFlag = nullptr;

 private:
  void record(const char* what) {
    if (log_ != nullptr) log_->push_back(name_ + ":" + what);
  }

  std::string name_;
  EventLog* log_;
};

// An action that never finishes on its own and counts its steps.
class CountingAction : public e2d::CCAction {
 public:
  static CountingAction* create() {
    auto* action = new CountingAction();
    action->releaseLater();
    return action;
  }
  bool isFinished() override { return false; }
  void advance(float dt) override {
    ++steps;
    total += dt;
  }
  int steps = 0;
  float total = 0;
};

// Each test starts with an empty autorelease pool stack and drains it at
// the end, so objects made in one test never outlive it.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { e2d::CCAutoreleasePoolStack::destroyShared(); }
  void TearDown() override { e2d::CCAutoreleasePoolStack::destroyShared(); }
  static void drain() { e2d::CCAutoreleasePoolStack::shared()->current()->drain(); }

  RecordingNode* node(const std::string& name) { return RecordingNode::create(name, &log); }
  // Nodes each added under the one before it, root first.
  std::vector<RecordingNode*> chain(std::initializer_list<const char*> names) {
    std::vector<RecordingNode*> out;
    for (const char* name : names) {
      out.push_back(node(name));
      if (out.size() > 1) out[out.size() - 2]->addChild(out.back());
    }
    return out;
  }

  // The events logged since the last call, then forgets them.
  EventLog takeLog() {
    EventLog out;
    out.swap(log);
    return out;
  }

  EventLog log;
};

}  // namespace scenetest
