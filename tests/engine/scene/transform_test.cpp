// Node transforms: the local-to-parent transform from position, anchor,
// size, rotation, scale and skew; its lazy cache; parent and world
// transforms; bounds.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/geometry_expect.h"

namespace {

using e2d::CCAffine2D;
using e2d::CCExtent;
using e2d::CCNode;
using e2d::CCPos2;
using scenetest::RecordingNode;

class TransformTest : public scenetest::SceneTest {};

// All six entries are compared with an absolute tolerance of 1e-5, so entries such as cosf of -90
// degrees, which come out near zero but not at zero, still match.
void expectAffine(const CCAffine2D& got, const CCAffine2D& want) {
  zarntest::expectAffine(got, want, 1e-5f);
}

// Each row sets every transform input on a fresh node, then checks three things: the
// local-to-parent matrix, the anchor in points, and that the point (1, 0) survives a round trip
// through the transform and its inverse.
TEST_F(TransformTest, LocalTransformTable) {
  const float t45 = tanf(45 * 0.017453292f);
  // The expected rotations use cosines and sines of minus the angle, because a positive rotation
  // turns clockwise here (see Rotation90SendsXToMinusY).
  const float c30 = cosf(-30 * 0.017453292f), s30 = sinf(-30 * 0.017453292f);
  struct Case {
    const char* what;
    CCPos2 position, anchor;
    CCExtent size;
    float rotationX, rotationY, scaleX, scaleY, skewX, skewY;
    bool anchorIgnored;
    // Entries are written as {a, b, c, d, tx, ty}. In "scale with anchor", the anchor point is (4,
    // 6); scaled by (2, 3) it becomes (8, 18), giving a translation of (10 - 8, 20 - 18) = (2, 2).
    // In "skew x 45 with anchor", the anchor (5, 10) goes through the shear, so tx = 3 - 5 - 10 *
    // t45.
    CCAffine2D want;
  } cases[] = {
      {"plain", {0, 0}, {0, 0}, {0, 0}, 0, 0, 1, 1, 0, 0, false, {1, 0, 0, 1, 0, 0}},
      {"anchor folded into the translation", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 0, 1, 1, 0, 0,
       false, {1, 0, 0, 1, 90, 45}},
      {"anchor ignored", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 0, 1, 1, 0, 0, true,
       {1, 0, 0, 1, 100, 50}},
      {"rotation 90", {0, 0}, {0, 0}, {0, 0}, 90, 90, 1, 1, 0, 0, false,
       {cosf(-90 * 0.017453292f), -1, 1, cosf(-90 * 0.017453292f), 0, 0}},
      {"scale with anchor", {10, 20}, {1, 1}, {4, 6}, 0, 0, 2, 3, 0, 0, false,
       {2, 0, 0, 3, 10 - 8, 20 - 18}},
      {"rotation x turns the y axis only", {0, 0}, {0, 0}, {0, 0}, 30, 0, 1, 1, 0, 0, false,
       {1, 0, -s30, c30, 0, 0}},
      {"rotation and anchor", {5, 5}, {0.5f, 0.5f}, {2, 2}, 30, 30, 1, 1, 0, 0, false,
       {c30, s30, -s30, c30, 5 + c30 * -1 + -s30 * -1, 5 + s30 * -1 + c30 * -1}},
      // Skew: K = (1, tan ky, tan kx, 1) applied first, then T.
      {"skew x 45", {3, 4}, {0, 0}, {0, 0}, 0, 0, 1, 1, 45, 0, false, {1, 0, t45, 1, 3, 4}},
      {"skew y 45 with scale", {0, 0}, {0, 0}, {0, 0}, 0, 0, 2, 1, 0, 45, false,
       {2, t45, 0, 1, 0, 0}},
      // With skew the anchor goes through the matrix: translate by -anchor.
      {"skew x 45 with anchor", {3, 4}, {0.5f, 0.5f}, {10, 20}, 0, 0, 1, 1, 45, 0, false,
       {1, 0, t45, 1, 3 - 5 - 10 * t45, 4 - 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCNode* n = CCNode::createNode();
    n->setContentSize(c.size);
    n->setAnchor(c.anchor);
    n->setPosition(c.position);
    n->setRotationX(c.rotationX);
    n->setRotationY(c.rotationY);
    n->setScaleXY(c.scaleX, c.scaleY);
    n->setSkewX(c.skewX);
    n->setSkewY(c.skewY);
    n->setAnchorIgnored(c.anchorIgnored);
    expectAffine(n->localToParentTransform(), c.want);
    // The anchor in points is the size times the anchor, one multiply per axis, so an exact
    // comparison holds.
    EXPECT_EQ(n->getAnchorInPoints().x, c.size.width * c.anchor.x);
    EXPECT_EQ(n->getAnchorInPoints().y, c.size.height * c.anchor.y);

    // Every row has non-zero scales, so each matrix has an inverse. The 1e-4 tolerance absorbs the
    // error that inverting the trig entries adds.
    const CCPos2 mapped = e2d::affineApplyToPoint(CCPos2(1, 0), n->localToParentTransform());
    const CCPos2 back = e2d::affineApplyToPoint(mapped, n->parentToLocalTransform());
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
  }
}

// setRotation sets both the X and Y rotations. In this y-up frame, a turn of 90 sends (1, 0) to
// (0, -1).
TEST_F(TransformTest, Rotation90SendsXToMinusY) {
  CCNode* n = CCNode::createNode();
  n->setRotation(90);
  EXPECT_EQ(n->getRotation(), 90);
  EXPECT_EQ(n->getRotationY(), 90);
  const CCPos2 p = e2d::affineApplyToPoint(CCPos2(1, 0), n->localToParentTransform());
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, -1, 1e-6);
}

// The node's state carries over from one row to the next. Rows that repeat a value show which
// setters compare before dirtying: only anchor, size and the anchor-ignored flag do. setPosition
// with the same position still dirties, as do setScaleX(2) after setScale(2) and setRotationX(2)
// after setRotation(2). Depth and visibility leave both caches clean.
TEST_F(TransformTest, SettersDirtyTheCachesAndNearEqualValuesDoNot) {
  RecordingNode* n = node("n");
  n->setContentSize(CCExtent(10, 10));
  n->setAnchor(CCPos2(0.5f, 0.5f));
  struct Step {
    const char* what;
    void (*apply)(CCNode*);
    bool dirties;
  } steps[] = {
      {"same anchor within epsilon", [](CCNode* m) { m->setAnchor(CCPos2(0.5f + FLT_EPSILON / 2, 0.5f)); }, false},
      {"same size within epsilon", [](CCNode* m) { m->setContentSize(CCExtent(10, 10 + FLT_EPSILON / 2)); }, false},
      {"same anchor-ignored flag", [](CCNode* m) { m->setAnchorIgnored(false); }, false},
      {"depth", [](CCNode* m) { m->setDepthZ(7); }, false},
      {"visibility", [](CCNode* m) { m->setVisible(true); }, false},
      {"anchor", [](CCNode* m) { m->setAnchor(CCPos2(0, 0)); }, true},
      {"size", [](CCNode* m) { m->setContentSize(CCExtent(3, 3)); }, true},
      {"anchor ignored", [](CCNode* m) { m->setAnchorIgnored(true); }, true},
      {"position x", [](CCNode* m) { m->setPositionX(1); }, true},
      {"position y", [](CCNode* m) { m->setPositionY(1); }, true},
      {"same position", [](CCNode* m) { m->setPosition(m->getPosition()); }, true},
      {"scale", [](CCNode* m) { m->setScale(2); }, true},
      {"scale x", [](CCNode* m) { m->setScaleX(2); }, true},
      {"scale y", [](CCNode* m) { m->setScaleY(2); }, true},
      {"rotation", [](CCNode* m) { m->setRotation(2); }, true},
      {"rotation x", [](CCNode* m) { m->setRotationX(2); }, true},
      {"rotation y", [](CCNode* m) { m->setRotationY(2); }, true},
      {"skew x", [](CCNode* m) { m->setSkewX(2); }, true},
      {"skew y", [](CCNode* m) { m->setSkewY(2); }, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Asking for both transforms clears both flags before each step. The asserts stop the loop if
    // an earlier step left either flag set.
    n->localToParentTransform();
    n->parentToLocalTransform();
    ASSERT_FALSE(n->transformDirty());
    ASSERT_FALSE(n->inverseDirty());
    s.apply(n);
    EXPECT_EQ(n->transformDirty(), s.dirties);
    EXPECT_EQ(n->inverseDirty(), s.dirties);
  }
}

// A new node starts dirty. Asking only for the inverse also clears the forward flag, because the
// inverse is computed from the forward transform.
TEST_F(TransformTest, TransformsAreComputedOnDemand) {
  RecordingNode* n = node("n");
  EXPECT_TRUE(n->transformDirty());
  n->setPositionXY(4, 5);
  EXPECT_TRUE(n->transformDirty());
  float x = 0, y = 0;
  n->getPositionXY(&x, &y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 5);
  n->parentToLocalTransform();
  EXPECT_FALSE(n->transformDirty()) << "the inverse needs the transform";
  EXPECT_FALSE(n->inverseDirty());
}

TEST_F(TransformTest, WorldTransformFollowsAMovingParent) {
  const auto nodes = chain({"root", "parent", "child"});
  RecordingNode *root = nodes[0], *parent = nodes[1], *child = nodes[2];
  root->setScale(2);
  parent->setPosition(CCPos2(10, 0));
  child->setPosition(CCPos2(1, 2));

  // The root's scale of 2 applies to the summed offsets: tx = 2 * (10 + 1) = 22 and ty = 2 * (0 +
  // 2) = 4.
  expectAffine(child->localToWorldTransform(), {2, 0, 0, 2, 22, 4});
  EXPECT_FALSE(child->transformDirty());

  parent->setPosition(CCPos2(20, 5));
  // The child's cache holds only its local transform. The next world transform still picks up the
  // new parent position: 2 * (20 + 1) = 42 and 2 * (5 + 2) = 14.
  EXPECT_FALSE(child->transformDirty()) << "a parent's move does not touch the child's cache";
  expectAffine(child->localToWorldTransform(), {2, 0, 0, 2, 42, 14});
  // The inverse halves the scale and maps the translation back: -42 / 2 = -21 and -14 / 2 = -7.
  expectAffine(child->worldToLocalTransform(), {0.5f, 0, 0, 0.5f, -21, -7});

  // (1, 1) maps to 2 * (20 + 1 + 1) = 44 and 2 * (5 + 2 + 1) = 16.
  const CCPos2 p = child->localToWorldPoint(CCPos2(1, 1));
  EXPECT_NEAR(p.x, 44, 1e-5);
  EXPECT_NEAR(p.y, 16, 1e-5);
}

// A 20 x 10 box, centred on its anchor at (100, 50) and turned 90 degrees, covers 10 x 20, so its
// origin is (100 - 5, 50 - 10).
TEST_F(TransformTest, BoundsInParent) {
  CCNode* n = CCNode::createNode();
  n->setContentSize(CCExtent(20, 10));
  n->setAnchor(CCPos2(0.5f, 0.5f));
  n->setPosition(CCPos2(100, 50));
  n->setRotation(90);
  const e2d::CCArea r = n->getBoundsInParent();
  EXPECT_NEAR(r.origin.x, 95, 1e-4);
  EXPECT_NEAR(r.origin.y, 40, 1e-4);
  EXPECT_NEAR(r.size.width, 10, 1e-4);
  EXPECT_NEAR(r.size.height, 20, 1e-4);
}

// With a zero scale the matrix is singular. The inverse is still produced, with non-finite
// entries, and no error is raised.
TEST_F(TransformTest, ScaleZeroGivesANonFiniteInverse) {
  CCNode* n = CCNode::createNode();
  n->setScale(0);
  const CCAffine2D inv = n->parentToLocalTransform();
  EXPECT_FALSE(std::isfinite(inv.a));
}

}  // namespace
