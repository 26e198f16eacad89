// Timed actions on nodes: moves (also stacked), Bezier moves, scales, fades and
// ease-ins, stepped by hand, with their copies and reverses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/CCBezierBy.h"
#include "engine/actions/CCEaseIn.h"
#include "engine/actions/CCFadeIn.h"
#include "engine/actions/CCFadeOut.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/actions/CCMoveTo.h"
#include "engine/actions/CCScaleBy.h"
#include "engine/actions/CCScaleTo.h"
#include "tests/engine/actions/action_test_support.h"

namespace {

using actiontest::ActionTest;
using actiontest::WatchedLabel;
using actiontest::WatchedNode;
using e2d::BezierCurve;
using e2d::CCAction;
using e2d::CCPos2;

class NodeActionTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    node = new WatchedNode(&nodeAlive);
    label = new WatchedLabel(&labelAlive);
  }
  void TearDown() override {
    ActionTest::TearDown();
    EXPECT_EQ(node->refCount(), 1u);
    node->releaseRef();
    label->releaseRef();
    EXPECT_FALSE(nodeAlive);
    EXPECT_FALSE(labelAlive);
  }
  // Begins the action on the target and advances it once per delta.
  template <class Sample>
  static void drive(CCAction* action, e2d::CCNode* target, const std::vector<float>& deltas,
                    Sample sample) {
    // The action starts once and is then advanced once per delta, with the sample taken after each
    // advance. The first advance only starts the action's clock, so its sample shows the start
    // state. That is why most tests open with a 0.0 delta.
    action->beginOn(target);
    for (float dt : deltas) {
      action->advance(dt);
      sample();
    }
  }

  // These flags are handed to the watched node and label. TearDown expects both to be false once
  // the fixture's own references are released.
  bool nodeAlive = false;
  bool labelAlive = false;
  // Both objects are created fresh in SetUp and released in TearDown. TearDown also requires the
  // node to hold exactly one reference by then, so a test that leaves the node retained fails
  // there.
  WatchedNode* node;
  WatchedLabel* label;
};

TEST_F(NodeActionTest, MoveByStepsThroughItsOffset) {
  node->setPosition(CCPos2(10, 20));
  auto* move = e2d::CCMoveBy::createWithOffset(2.0f, CCPos2(100, -40));
  std::vector<CCPos2> seen;
  std::vector<bool> finished;
  drive(move, node, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, [&] {
    seen.push_back(node->getPosition());
    finished.push_back(move->isFinished());
  });
  // The first 0.5 s sample still shows the start (10, 20). Each later 0.5 s covers a quarter of
  // the 2 s, so the second sample is x = 10 + 100 * 0.25 = 35 and y = 20 - 40 * 0.25 = 10. The
  // fifth sample reaches the full offset and is the only one reporting finished.
  const CCPos2 expected[] = {{10, 20}, {35, 10}, {60, 0}, {85, -10}, {110, -20}};
  ASSERT_EQ(seen.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(seen[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(seen[i].y, expected[i].y) << i;
  }
  EXPECT_EQ(finished, (std::vector<bool>{false, false, false, false, true}));
  // The reverse is a move-by with the negated offset and the same duration.
  auto* back = dynamic_cast<e2d::CCMoveBy*>(move->makeReversed());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->getOffset().equals(CCPos2(-100, 40)));
  EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
}

// Each move-by adds only its own progress step to the current position, so two moves on one node
// add up. After 0.3 + 0.3 + 0.4 = 1.0 s the node sits at (100, 100) instead of one move
// overwriting the other.
TEST_F(NodeActionTest, MovesStackInsteadOfFighting) {
  auto* right = e2d::CCMoveBy::createWithOffset(1.0f, CCPos2(100, 0));
  auto* up = e2d::CCMoveBy::createWithOffset(1.0f, CCPos2(0, 100));
  right->beginOn(node);
  up->beginOn(node);
  for (float dt : {0.0f, 0.3f, 0.3f, 0.4f}) {
    right->advance(dt);
    up->advance(dt);
  }
  EXPECT_TRUE(node->getPosition().equals(CCPos2(100, 100)));

  // A move-to displaced by another move arrives displaced by as much.
  node->setPosition(CCPos2(0, 0));
  // The move-to fixes its offset, (50, 50), when it begins at (0, 0). The push then adds its own
  // (-20, 0) on top, so the node ends at (30, 50).
  auto* to = e2d::CCMoveTo::createWithDestination(1.0f, CCPos2(50, 50));
  auto* push = e2d::CCMoveBy::createWithOffset(1.0f, CCPos2(-20, 0));
  to->beginOn(node);
  push->beginOn(node);
  for (float dt : {0.0f, 0.5f, 0.5f}) {
    to->advance(dt);
    push->advance(dt);
  }
  EXPECT_TRUE(node->getPosition().equals(CCPos2(30, 50)));
  // The reverse of a move-to is a move-by of the offset its last start computed.
  auto* back = dynamic_cast<e2d::CCMoveBy*>(to->makeReversed());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->getOffset().equals(CCPos2(-50, -50)));
  // A move-to that has never begun reverses to a move-by with offset (0, 0).
  auto* fresh = e2d::CCMoveTo::createWithDestination(1.0f, CCPos2(5, 5));
  EXPECT_TRUE(
      dynamic_cast<e2d::CCMoveBy*>(fresh->makeReversed())->getOffset().equals(CCPos2(0, 0)));
  // The copy keeps the destination and duration. The test releases it itself.
  auto* copy = static_cast<e2d::CCMoveTo*>(to->makeCopy());
  EXPECT_TRUE(copy->getDestination().equals(CCPos2(50, 50)));
  EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
  copy->releaseRef();
}

TEST_F(NodeActionTest, BezierMoveFollowsItsCurve) {
  // This is the cubic Bezier formula (a + 3b + 3c + d) / 8 at t = 0.5. For (0, 10, 20, 30) it
  // gives (0 + 30 + 60 + 30) / 8 = 15, and for (0, 40, 40, 0) it gives 240 / 8 = 30.
  EXPECT_FLOAT_EQ(e2d::bezierAt(0, 10, 20, 30, 0.5f), 15.0f);
  EXPECT_FLOAT_EQ(e2d::bezierAt(0, 40, 40, 0, 0.5f), 30.0f);
  node->setPosition(CCPos2(5, 5));
  // The arguments are the end point, the first control and the second control. The sampled x
  // values therefore run through 0, 0, 100, 100 and the y values through 0, 80, 80, 0.
  const BezierCurve curve(CCPos2(100, 0), CCPos2(0, 80), CCPos2(100, 80));
  auto* bezier = e2d::CCBezierBy::createWithCurve(1.0f, curve);
  std::vector<CCPos2> seen;
  drive(bezier, node, {0.0f, 0.25f, 0.25f, 0.25f, 0.25f},
        [&] { seen.push_back(node->getPosition()); });
  const float ts[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (int i = 0; i < 5; ++i) {
    const float t = ts[i];
    // Each position is the start (5, 5) plus the curve's offset at that fraction of the second.
    EXPECT_NEAR(seen[i].x, 5 + e2d::bezierAt(0, 0, 100, 100, t), 1e-4) << t;
    EXPECT_NEAR(seen[i].y, 5 + e2d::bezierAt(0, 80, 80, 0, t), 1e-4) << t;
  }
  // At t = 0.5, y = 5 + (0 + 240 + 240 + 0) / 8 = 65.
  EXPECT_NEAR(seen[2].y, 65.0f, 1e-4);

  auto* back = dynamic_cast<e2d::CCBezierBy*>(bezier->makeReversed());
  ASSERT_NE(back, nullptr);
  // The reverse curve's end is the negated end, (-100, 0). Its first control is the old second
  // control minus the end: (100, 80) - (100, 0) = (0, 80). Its second control is the old first
  // control minus the end: (0, 80) - (100, 0) = (-100, 80).
  EXPECT_TRUE(back->getCurve().endPoint.equals(CCPos2(-100, 0)));
  EXPECT_TRUE(back->getCurve().firstControl.equals(CCPos2(0, 80)));
  EXPECT_TRUE(back->getCurve().secondControl.equals(CCPos2(-100, 80)));

  node->setPosition(CCPos2(7, 8));
  // A default-constructed curve leaves the node where it was.
  auto* still = e2d::CCBezierBy::createWithCurve(1.0f, BezierCurve());
  drive(still, node, {0.0f, 0.5f, 0.5f}, [] {});
  EXPECT_TRUE(node->getPosition().equals(CCPos2(7, 8)));
}

TEST_F(NodeActionTest, ScalesRunFromTheStartScale) {
  struct Case {
    const char* name;
    CCAction* action;
    float startX, startY;
    float endX, endY;
  };
  // Each case gives the start scale and the expected end scale. Scale-to goes to 3 on both axes
  // from (1, 2). Scale-by multiplies the start, so (1, 2) times (2, 4) gives (2, 8), and (2, 4)
  // times 0.5 gives (1, 2).
  const Case cases[] = {
      {"scale to", e2d::CCScaleTo::createUniform(1.0f, 3.0f), 1, 2, 3, 3},
      {"scale by", e2d::CCScaleBy::createXY(1.0f, 2.0f, 4.0f), 1, 2, 2, 8},
      {"scale by uniform", e2d::CCScaleBy::createUniform(1.0f, 0.5f), 2, 4, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    node->setScaleX(c.startX);
    node->setScaleY(c.startY);
    std::vector<float> xs, ys;
    drive(c.action, node, {0.0f, 0.5f, 0.5f}, [&] {
      xs.push_back(node->getScaleX());
      ys.push_back(node->getScaleY());
    });
    // Exact equality holds because the half-way sample is the plain linear midpoint. For scale-to
    // on x that is (1 + 3) / 2 = 2.
    EXPECT_EQ(xs, (std::vector<float>{c.startX, (c.startX + c.endX) / 2, c.endX}));
    EXPECT_EQ(ys, (std::vector<float>{c.startY, (c.startY + c.endY) / 2, c.endY}));
  }
  // Reversing a scale-by uses the reciprocal factors: 1/2 on x and 1/4 on y.
  auto* reversed =
      dynamic_cast<e2d::CCScaleBy*>(e2d::CCScaleBy::createXY(1.0f, 2, 4)->makeReversed());
  ASSERT_NE(reversed, nullptr);
  EXPECT_FLOAT_EQ(reversed->getEndScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(reversed->getEndScaleY(), 0.25f);
  // A scale-to has no reverse and returns null.
  EXPECT_EQ(e2d::CCScaleTo::createUniform(1.0f, 2.0f)->makeReversed(), nullptr);
  auto* copy = static_cast<e2d::CCScaleBy*>(e2d::CCScaleBy::createXY(2.0f, 3, 5)->makeCopy());
  EXPECT_NE(dynamic_cast<e2d::CCScaleBy*>(static_cast<e2d::CCObject*>(copy)), nullptr);
  EXPECT_FLOAT_EQ(copy->getEndScaleY(), 5.0f);
  copy->releaseRef();
}

TEST_F(NodeActionTest, FadesSetOpacityFromTheirOwnEndsOnly) {
  label->setOpacity(100);  // not read: a fade-in always starts from 0
  std::vector<int> in, out;
  drive(e2d::CCFadeIn::createForDuration(1.0f), label, {0.0f, 0.25f, 0.25f, 0.25f, 0.25f},
        [&] { in.push_back(label->getOpacity()); });
  drive(e2d::CCFadeOut::createForDuration(1.0f), label, {0.0f, 0.25f, 0.25f, 0.25f, 0.25f},
        [&] { out.push_back(label->getOpacity()); });
  // The expected values match 255 times the progress with the fraction dropped. For example 0.25 *
  // 255 = 63.75 becomes 63 and 0.75 * 255 = 191.25 becomes 191. The fade-out uses 1 minus the
  // progress.
  EXPECT_EQ(in, (std::vector<int>{0, 63, 127, 191, 255}));
  EXPECT_EQ(out, (std::vector<int>{255, 191, 127, 63, 0}));
  // Reversing a fade-in yields a fade-out, and reversing a fade-out yields a fade-in.
  EXPECT_NE(dynamic_cast<e2d::CCFadeOut*>(e2d::CCFadeIn::createForDuration(1)->makeReversed()),
            nullptr);
  EXPECT_NE(dynamic_cast<e2d::CCFadeIn*>(e2d::CCFadeOut::createForDuration(1)->makeReversed()),
            nullptr);

  // A plain node has no opacity: nothing changes, the fade still ends.
  auto* fade = e2d::CCFadeIn::createForDuration(0.5f);
  std::vector<bool> finished;
  // The fade reports finished only at the third sample, where its 0.5 s have been counted after
  // the starting 0.0 delta.
  drive(fade, node, {0.0f, 0.25f, 0.25f}, [&] { finished.push_back(fade->isFinished()); });
  EXPECT_EQ(finished, (std::vector<bool>{false, false, true}));
}

TEST_F(NodeActionTest, EaseInRateTwoSquaresTheProgress) {
  auto* move = e2d::CCMoveBy::createWithOffset(1.0f, CCPos2(100, 0));
  auto* ease = e2d::CCEaseIn::createWithRate(move, 2.0f);
  // The wrapper takes its duration from the inner move.
  EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f);
  std::vector<float> xs;
  drive(ease, node, {0.0f, 0.25f, 0.25f, 0.25f, 0.25f},
        [&] { xs.push_back(node->getPosition().x); });
  // With rate 2 the inner move sees progress squared. For example 0.25 * 0.25 * 100 = 6.25 and
  // 0.75 * 0.75 * 100 = 56.25.
  EXPECT_EQ(xs, (std::vector<float>{0, 6.25f, 25, 56.25f, 100}));
  EXPECT_TRUE(ease->isFinished());
  EXPECT_FALSE(move->isFinished()) << "the inner clock is never advanced";
  // Beginning the wrapper sets the inner action's target too, and halting the wrapper clears it
  // again.
  EXPECT_EQ(move->getTarget(), node);
  ease->halt();
  EXPECT_EQ(move->getTarget(), nullptr) << "halted with the wrapper";
}

TEST_F(NodeActionTest, EaseReversesAndCopies) {
  auto* ease =
      e2d::CCEaseIn::createWithRate(e2d::CCMoveBy::createWithOffset(1.0f, CCPos2(10, 0)), 3.0f);
  // The reverse is an ease-in with rate 1/3 around the reversed inner move, whose offset is (-10,
  // 0).
  auto* back = dynamic_cast<e2d::CCEaseIn*>(ease->makeReversed());
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getRate(), 1.0f / 3.0f);
  auto* innerBack = dynamic_cast<e2d::CCMoveBy*>(back->getInnerAction());
  ASSERT_NE(innerBack, nullptr);
  EXPECT_TRUE(innerBack->getOffset().equals(CCPos2(-10, 0)));

  ease->setTag(5);
  auto* easeCopy = static_cast<e2d::CCEaseIn*>(ease->makeCopy());
  // The rate wrapper's copy returns to tag -1, while the plain ease's copy below keeps tag 6.
  EXPECT_EQ(easeCopy->getTag(), -1) << "rate wrappers do not copy the tag";
  EXPECT_FLOAT_EQ(easeCopy->getRate(), 3.0f);
  // The copy holds a different inner action object than the one it was copied from.
  EXPECT_NE(easeCopy->getInnerAction(), ease->getInnerAction());
  easeCopy->releaseRef();

  auto* plain =
      e2d::CCActionEase::createWithAction(e2d::CCMoveBy::createWithOffset(2.0f, CCPos2(1, 0)));
  plain->setTag(6);
  auto* plainCopy = static_cast<e2d::CCActionEase*>(plain->makeCopy());
  EXPECT_EQ(plainCopy->getTag(), 6);
  EXPECT_FLOAT_EQ(plainCopy->getDuration(), 2.0f);
  plainCopy->releaseRef();

  // A wrapper around an action without a reverse has none either.
  EXPECT_EQ(e2d::CCEaseIn::createWithRate(e2d::CCScaleTo::createUniform(1, 2), 2)->makeReversed(),
            nullptr);
  EXPECT_EQ(
      e2d::CCActionEase::createWithAction(e2d::CCScaleTo::createUniform(1, 2))->makeReversed(),
      nullptr);
}

}  // namespace
