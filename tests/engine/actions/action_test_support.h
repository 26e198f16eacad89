#pragma once
// Shared pieces of the action tests: a node that reports its destruction and a
// fixture that empties the autorelease pool around each test.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCNodeRGBA.h"

namespace actiontest {

// A plain node that clears a flag when it is destroyed.
class WatchedNode : public e2d::CCNode {
 public:
  explicit WatchedNode(bool* alive) : alive_(alive) { *alive_ = true; }
  ~WatchedNode() override { *alive_ = false; }

 private:
  bool* alive_;
};

// A node with colour and opacity that clears a flag when it is destroyed.
class WatchedLabel : public e2d::CCNodeRGBA {
 public:
  explicit WatchedLabel(bool* alive) : alive_(alive) {
    *alive_ = true;
    initialise();
  }
  ~WatchedLabel() override { *alive_ = false; }

 private:
  bool* alive_;
};

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override { drain(); }
  void TearDown() override { drain(); }
  static void drain() { e2d::CCAutoreleasePoolStack::shared()->current()->drain(); }
};

}  // namespace actiontest
