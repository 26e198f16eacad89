// Visiting: the tree is drawn through the model-view matrix stack in z order,
// invisible subtrees are skipped, children added while the parent draws
// appear in the same pass, and a child may remove itself while it draws.
#include <gtest/gtest.h>

#include "engine/base/CCMatrix.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCGridEffect.h"
#include "tests/engine/scene/scene_test_support.h"

namespace {

using e2d::CCExtent;
using e2d::CCMat4;
using e2d::CCNode;
using e2d::CCPos2;
using scenetest::EventLog;
using scenetest::RecordingNode;

// Each test starts with an identity model-view, so the matrices the nodes record are absolute
// values.
class VisitTest : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The stack is selected before it is loaded, because the load acts on whichever stack is
    // selected.
    e2d::matrixStackSelect(GL_MODELVIEW);
    e2d::matrixStackLoadIdentity();
  }
  static CCMat4 modelView() {
    CCMat4 m;
    e2d::matrixStackGet(GL_MODELVIEW, &m);
    return m;
  }
  // The log is filtered to the ":draw" entries, with the suffix stripped, so "root:draw" becomes
  // "root". The length check skips an entry that is only ":draw".
  EventLog draws() {
    EventLog out;
    for (const std::string& e : takeLog())
      if (e.size() > 5 && e.compare(e.size() - 5, 5, ":draw") == 0) out.push_back(e.substr(0, e.size() - 5));
    return out;
  }
};

// A grid effect that logs its hooks and where the model-view stood.
class RecordingGrid : public e2d::CCGridEffect {
 public:
  // active_ is the base's flag, which decides whether a visit runs the grid's hooks.
  RecordingGrid(EventLog* log, bool active) : log_(log) { active_ = active; }
  void beginDraw() override { log_->push_back("grid:begin"); }
  void endDraw(CCNode* target) override {
    log_->push_back(target == nullptr ? "grid:end-null" : "grid:end");
  }

 private:
  // Not owned: it points at the fixture's log.
  EventLog* log_;
};

// Children with negative z come before the parent, in ascending z (-5, then -1). The z 0 child
// comes after the parent. inner, at z 2, draws its own -1 child before itself.
TEST_F(VisitTest, NegativeZBeforeTheParentTheRestAfter) {
  RecordingNode* root = node("root");
  root->addChildWithZ(node("z1"), 1);
  root->addChildWithZ(node("zm1"), -1);
  root->addChildWithZ(node("z0"), 0);
  root->addChildWithZ(node("zm5"), -5);
  RecordingNode* inner = node("inner");
  inner->addChildWithZ(node("inner-m1"), -1);
  root->addChildWithZ(inner, 2);
  root->visitTree();
  EXPECT_EQ(draws(), (EventLog{"zm5", "zm1", "root", "z0", "z1", "inner-m1", "inner"}));
}

// child sits at 10 + 5 = 15 and carries its scale of 2 in m[0]. The grandchild's offset of (1, 1)
// is doubled: 15 + 2 = 17 and 20 + 2 = 22.
TEST_F(VisitTest, TransformsComposeThroughTheModelViewStack) {
  const auto nodes = chain({"root", "child", "grandchild"});
  RecordingNode *root = nodes[0], *child = nodes[1], *grandchild = nodes[2];
  root->setPosition(CCPos2(10, 20));
  child->setScale(2);
  child->setPosition(CCPos2(5, 0));
  grandchild->setPosition(CCPos2(1, 1));
  grandchild->setDepthZ(3);

  const CCMat4 before = modelView();
  root->visitTree();
  EXPECT_EQ(root->drawnMatrix.m[12], 10);
  EXPECT_EQ(root->drawnMatrix.m[13], 20);
  EXPECT_EQ(child->drawnMatrix.m[0], 2);
  EXPECT_EQ(child->drawnMatrix.m[12], 15);
  EXPECT_EQ(grandchild->drawnMatrix.m[12], 17) << "child scale applies to the grandchild offset";
  EXPECT_EQ(grandchild->drawnMatrix.m[13], 22);
  EXPECT_EQ(grandchild->drawnMatrix.m[14], 3) << "the depth is the z translation";
  const CCMat4 after = modelView();
  // Each push in the visit must be matched by a pop, or the stack would differ afterwards.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(after.m[i], before.m[i]) << "stack restored, element " << i;
}

// The depth is not part of the cached 2D transform. It goes into m[14] anew at each visit, so
// changing it leaves the cache clean.
TEST_F(VisitTest, DepthIsReadAtEveryVisitWithoutDirtyingTheTransform) {
  RecordingNode* n = node("n");
  n->visitTree();
  EXPECT_EQ(n->drawnMatrix.m[14], 0);
  n->setDepthZ(-4);
  EXPECT_FALSE(n->transformDirty());
  n->visitTree();
  EXPECT_EQ(n->drawnMatrix.m[14], -4);
  EXPECT_EQ(n->getDepthZ(), -4);
}

// Neither hidden nor its child under is drawn. The skip leaves hidden's arrival order unchanged.
// root was never added, so its arrival order stays 0.
TEST_F(VisitTest, InvisibleSubtreeIsSkippedAndKeepsItsArrival) {
  CCNode* root = CCNode::createNode();
  RecordingNode* hidden = node("hidden");
  hidden->addChild(node("under"));
  root->addChild(hidden);
  root->addChild(node("shown"));
  hidden->setVisible(false);
  const uint32_t arrival = hidden->getArrivalOrder();
  ASSERT_NE(arrival, 0u);
  root->visitTree();
  EXPECT_EQ(draws(), EventLog{"shown"});
  EXPECT_EQ(hidden->getArrivalOrder(), arrival);
  EXPECT_EQ(root->getArrivalOrder(), 0u);
}

// The frame counter tells the passes apart. Each draw clears the children the earlier pass added
// and appends new ones at z 3, then z 1, and these are visited in the order added.
TEST_F(VisitTest, ChildrenAddedWhileTheParentDrawsAppearInTheSamePass) {
  RecordingNode* layer = node("layer");
  layer->addChildWithZ(node("old"), 0);
  int frame = 0;
  // Like the game's layer: drop last frame's nodes, add this frame's.
  layer->onDraw = [&] {
    ++frame;
    layer->clearChildren();
    layer->addChildWithZ(node("new-a" + std::to_string(frame)), 3);
    layer->addChildWithZ(node("new-b" + std::to_string(frame)), 1);
  };
  layer->visitTree();
  EXPECT_EQ(draws(), (EventLog{"layer", "new-a1", "new-b1"}))
      << "appended during the draw: visited in the order added, without a sort";
  layer->visitTree();
  EXPECT_EQ(draws(), (EventLog{"layer", "new-a2", "new-b2"}));
}

// The retain keeps root alive through drain.
TEST_F(VisitTest, AChildThatRemovesItselfWhileDrawingStaysAliveForItsVisit) {
  RecordingNode* root = node("root");
  root->retainRef();
  RecordingNode* doomed = node("doomed");
  RecordingNode* grandchild = node("grandchild");
  doomed->addChild(grandchild);
  root->addChild(doomed);
  root->addChild(node("next"));
  root->addChild(node("last"));
  bool freed = false;
  doomed->freedFlag = &freed;
  // The node detaches itself mid-visit. Its cleanup runs at once, yet its child is still drawn,
  // and both are freed only after the visit. next shifts into its slot and is missed in this pass.
  // Two children remain.
  doomed->onDraw = [doomed] { doomed->detachFromParent(); };
  drain();  // now only the root's array holds the children

  root->visitTree();
  EXPECT_TRUE(freed) << "released once its visit ended";
  // The doomed node finished its visit (its child drawn after it); the child
  // that moved into its slot is skipped in this pass, as the list shifted.
  EXPECT_EQ(takeLog(), (EventLog{"root:draw", "doomed:draw", "doomed:cleanup", "grandchild:cleanup",
                                 "grandchild:draw", "doomed:freed", "grandchild:freed",
                                 "last:draw"}));
  EXPECT_EQ(root->getChildCount(), 2u);
  // This balances the retain above.
  root->releaseRef();
}

// An active grid brackets the node and its children between begin and end; an inactive one runs no
// hooks.
TEST_F(VisitTest, ActiveGridWrapsTheNodeAndItsChildren) {
  struct Case {
    bool active;
    EventLog want;
  } cases[] = {
      {true, {"grid:begin", "n:draw", "c:draw", "grid:end"}},
      {false, {"n:draw", "c:draw"}},
  };
  for (const Case& c : cases) {
    RecordingNode* n = node("n");
    n->addChild(node("c"));
    auto* grid = new RecordingGrid(&log, c.active);
    n->setGrid(grid);
    n->setGrid(grid);  // the same one again is safe
    // A count of 2 (the creator and the node) shows that setting the same grid twice retains it
    // only once. Releasing the creator's reference and then calling setGrid(nullptr) lets the grid
    // go.
    EXPECT_EQ(grid->refCount(), 2u);
    grid->releaseRef();
    // Clears the log before the visit, so only the visit's entries are compared.
    takeLog();
    n->visitTree();
    EXPECT_EQ(takeLog(), c.want);
    n->setGrid(nullptr);
  }
}

// Both nodes get the same pose. A camera left in its default state must give the same matrix as no
// camera, within 1e-6. getCamera makes the camera on first call and returns the same one after
// that.
TEST_F(VisitTest, CameraAtRestLeavesTheMatrixAlone) {
  RecordingNode* plain = node("plain");
  RecordingNode* filmed = node("filmed");
  for (RecordingNode* n : {plain, filmed}) {
    n->setContentSize(CCExtent(8, 6));
    n->setAnchor(CCPos2(0.5f, 0.5f));
    n->setPosition(CCPos2(3, 4));
    n->setRotation(30);
  }
  e2d::CCCamera* camera = filmed->getCamera();
  EXPECT_EQ(filmed->getCamera(), camera) << "made once";
  plain->visitTree();
  filmed->visitTree();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(filmed->drawnMatrix.m[i], plain->drawnMatrix.m[i], 1e-6);
}

// Only root and child are applied, (100, 0) plus (0, 10). The leaf's own (1000, 1000) is left out.
// The push and pop keep the stack as it was.
TEST_F(VisitTest, AncestorTransformsStopAboveTheNode) {
  const auto nodes = chain({"root", "child", "leaf"});
  RecordingNode *root = nodes[0], *child = nodes[1], *leaf = nodes[2];
  root->setPosition(CCPos2(100, 0));
  child->setPosition(CCPos2(0, 10));
  leaf->setPosition(CCPos2(1000, 1000));
  e2d::matrixStackPush();
  leaf->applyAncestorTransforms();
  const CCMat4 m = modelView();
  e2d::matrixStackPop();
  EXPECT_EQ(m.m[12], 100);
  EXPECT_EQ(m.m[13], 10);
}

}  // namespace
