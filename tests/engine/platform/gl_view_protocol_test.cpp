/*
 * Tests a view that maps a pixel frame onto a design resolution. A minimal subclass stubs the
 * platform methods. Each test sizes the frame first and applies the design resolution second, then
 * reads back the results: scales, viewport, visible area, the GL viewport and scissor, and touches
 * converted to design units. Touch ids go through a process-wide pool of five slots, so every test
 * that takes slots gives them back before it ends. The design-resolution hook is static too, and
 * it is cleared inside the test that sets it.
 */
#include "engine/director/CCEGLViewProtocol.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/CCSet.h"
#include "engine/input/CCTouch.h"
#include "tests/support/headless_gl.h"

namespace {

using e2d::CCEGLViewProtocol;
using e2d::CCResolutionPolicy;

// Stubs the platform-facing virtuals with no-ops, so the protocol's own scaling, GL and touch code
// runs without a real window.
class TestView : public CCEGLViewProtocol {
 public:
  void closeView() override {}
  bool isReady() override { return true; }
  void presentFrame() override {}
  void setKeyboardVisible(bool) override {}
};

// ---------------------------------------------------------------------------
// Design resolution

struct PolicyCase {
  const char* name;
  // Inputs: the frame in pixels, the requested design size, and the policy as a plain int so that
  // a value outside the enum can be listed.
  float frameW, frameH, designW, designH;
  int policy;
  // Expected results. The final design size can differ from the requested one, because FixedHeight
  // and FixedWidth recompute one side.
  float scaleX, scaleY;
  float vpX, vpY, vpW, vpH;
  float finalDesignW, finalDesignH;
  float visibleW, visibleH, originX, originY;
};

// Fit takes the smaller ratio. For FitTablet, 1024/522 = 1.9617 and 768/392 = 1.95918, so the
// viewport is 522 × 1.95918 = 1022.69 wide and starts at (1024 − 1022.69)/2 = 0.653. Cover takes
// the larger ratio, 1136/480 = 2.36667, so 320 units span 757.33 pixels and hang (640 − 757.33)/2
// = −58.667 below. Only 640/2.36667 = 270.42 units show, starting (320 − 270.42)/2 = 24.79 up.
const PolicyCase kPolicyCases[] = {
    {"FitPhone", 1136, 640, 568, 320, e2d::kPolicyFit, 2, 2, 0, 0, 1136, 640, 568, 320, 568, 320, 0, 0},
    {"FitTablet", 1024, 768, 522, 392, e2d::kPolicyFit, 1.95918f, 1.95918f, 0.653f, 0, 1022.69f, 768, 522,
     392, 522, 392, 0, 0},
    {"SameSizeStretch", 480, 320, 480, 320, e2d::kPolicyStretch, 1, 1, 0, 0, 480, 320, 480, 320, 480, 320, 0,
     0},
    {"SameSizeCover", 480, 320, 480, 320, e2d::kPolicyCover, 1, 1, 0, 0, 480, 320, 480, 320, 480, 320, 0, 0},
    {"SameSizeFit", 480, 320, 480, 320, e2d::kPolicyFit, 1, 1, 0, 0, 480, 320, 480, 320, 480, 320, 0, 0},
    {"SameSizeFixedHeight", 480, 320, 480, 320, e2d::kPolicyFixedHeight, 1, 1, 0, 0, 480, 320, 480, 320, 480,
     320, 0, 0},
    {"SameSizeFixedWidth", 480, 320, 480, 320, e2d::kPolicyFixedWidth, 1, 1, 0, 0, 480, 320, 480, 320, 480,
     320, 0, 0},
    {"FixedHeight", 1136, 640, 480, 320, e2d::kPolicyFixedHeight, 2, 2, 0, 0, 1136, 640, 568, 320, 568, 320, 0,
     0},
    {"FixedWidth", 1136, 640, 480, 320, e2d::kPolicyFixedWidth, 2.36667f, 2.36667f, 0, -0.6833f, 1136,
     641.367f, 480, 271, 480, 271, 0, 0},
    {"Cover", 1136, 640, 480, 320, e2d::kPolicyCover, 2.36667f, 2.36667f, 0, -58.667f, 1136, 757.333f, 480,
     320, 480, 270.423f, 0, 24.789f},
    {"Stretch", 1136, 640, 480, 320, e2d::kPolicyStretch, 2.36667f, 2, 0, 0, 1136, 640, 480, 320, 480, 320, 0,
     0},
    {"UnknownPolicyStretches", 1136, 640, 480, 320, 9, 2.36667f, 2, 0, 0, 1136, 640, 480, 320, 480, 320, 0, 0},
};

class PolicyTest : public ::testing::TestWithParam<PolicyCase> {};

// FixedHeight keeps the height and widens the design to 1136/2 = 568. FixedWidth keeps 480 and
// expects height 271, which is 640/2.36667 = 270.42 rounded up; its 641.37-pixel viewport
// overhangs by 1.37, split to −0.683 at the bottom. Stretch scales each axis alone (2.36667 and
// 2), and policy 9 gives the same numbers.
TEST_P(PolicyTest, ScalesViewportAndVisibleArea) {
  const PolicyCase& c = GetParam();
  TestView view;
  // The frame must be sized before the design resolution is applied, because the scales are ratios
  // of frame size to design size.
  view.resizeFrame(c.frameW, c.frameH);
  view.applyDesignResolution(c.designW, c.designH, static_cast<CCResolutionPolicy>(c.policy));
  // Scales and offsets get a tolerance. The design and frame sizes are checked to within a few
  // ULPs, so a derived side such as 568 or 271 must come out whole.
  constexpr float tol = 0.01f;
  EXPECT_NEAR(view.getXScale(), c.scaleX, tol);
  EXPECT_NEAR(view.getYScale(), c.scaleY, tol);
  const e2d::CCArea& vp = view.getViewportRect();
  EXPECT_NEAR(vp.origin.x, c.vpX, tol);
  EXPECT_NEAR(vp.origin.y, c.vpY, tol);
  EXPECT_NEAR(vp.size.width, c.vpW, tol);
  EXPECT_NEAR(vp.size.height, c.vpH, tol);
  EXPECT_FLOAT_EQ(view.designResolution().width, c.finalDesignW);
  EXPECT_FLOAT_EQ(view.designResolution().height, c.finalDesignH);
  EXPECT_NEAR(view.visibleSize().width, c.visibleW, tol);
  EXPECT_NEAR(view.visibleSize().height, c.visibleH, tol);
  EXPECT_NEAR(view.visibleOrigin().x, c.originX, tol);
  EXPECT_NEAR(view.visibleOrigin().y, c.originY, tol);
  // The policy is compared as an int, so the unknown value 9 is expected back unchanged even
  // though it scales like Stretch.
  EXPECT_EQ(view.getResolutionPolicy(), c.policy);
  EXPECT_FLOAT_EQ(view.frameSize().width, c.frameW);
}

// Each case's name becomes the test-name suffix, so a failure names the policy case directly.
INSTANTIATE_TEST_SUITE_P(Policies, PolicyTest, ::testing::ValuesIn(kPolicyCases),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

// The hook lambda captures nothing, so it reports through these globals: how many times it ran and
// the design size it last saw.
int gHookCalls = 0;
e2d::CCExtent gHookSize;

// Before any call the policy is unset and both scales are 1. Resizing the frame alone makes the
// design width equal the frame width, 1136.
TEST(GLViewProtocolTest, StartsUnsetAndIgnoresAZeroDesignSide) {
  TestView view;
  EXPECT_EQ(view.getResolutionPolicy(), e2d::kPolicyUnset);
  EXPECT_FLOAT_EQ(view.getXScale(), 1);
  EXPECT_FLOAT_EQ(view.getYScale(), 1);
  view.resizeFrame(1136, 640);
  EXPECT_FLOAT_EQ(view.designResolution().width, 1136);
  gHookCalls = 0;
  CCEGLViewProtocol::setDesignResolutionHook([](CCEGLViewProtocol& v) {
    ++gHookCalls;
    gHookSize = v.designResolution();
  });
  // A zero width or height is rejected outright: the hook never runs, and both the unset policy
  // and the 1136 design width stay as they were.
  view.applyDesignResolution(0, 320, e2d::kPolicyFit);
  view.applyDesignResolution(568, 0, e2d::kPolicyFit);
  EXPECT_EQ(gHookCalls, 0);
  EXPECT_EQ(view.getResolutionPolicy(), e2d::kPolicyUnset);
  EXPECT_FLOAT_EQ(view.designResolution().width, 1136);
  // A change tells the hook the recomputed design size.
  view.applyDesignResolution(480, 320, e2d::kPolicyFixedHeight);
  // FixedHeight on 1136 × 640 with height 320 gives scale 2 and design width 568. The hook is
  // cleared straight after so that it cannot fire in later tests.
  CCEGLViewProtocol::setDesignResolutionHook(nullptr);
  EXPECT_EQ(gHookCalls, 1);
  EXPECT_FLOAT_EQ(gHookSize.width, 568);
  EXPECT_FLOAT_EQ(gHookSize.height, 320);
}

TEST(GLViewProtocolTest, ViewLabelIsBoundedAndKeptOnEmptyNames) {
  TestView view;
  EXPECT_STREQ(view.viewLabel(), "");
  // Empty and null names are ignored, so "zarn" survives them. An 80-character name is cut to its
  // first 49 characters.
  view.setViewLabel("zarn");
  view.setViewLabel("");
  view.setViewLabel(nullptr);
  EXPECT_STREQ(view.viewLabel(), "zarn");
  const std::string longName(80, 'x');
  view.setViewLabel(longName.c_str());
  EXPECT_EQ(std::string(view.viewLabel()), std::string(49, 'x'));
  view.setViewLabel("ok");
  EXPECT_STREQ(view.viewLabel(), "ok");
}

// The slot pool is shared across the process, so this test needs all five slots free at its start
// and frees 0 to 4 at its end.
TEST(TouchSlotTest, ClaimsTheLowestFreeSlotUpToFive) {
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(e2d::claimTouchSlot());
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4, -1}));
  // Freeing 3 and then 1 makes both free again; −1 and 5 lie outside 0..4 and change nothing.
  // Claims then return the lowest free slot, 1 before 3, and −1 once all five are taken.
  e2d::freeTouchSlot(3);
  e2d::freeTouchSlot(1);
  e2d::freeTouchSlot(-1);
  e2d::freeTouchSlot(5);
  EXPECT_EQ(e2d::claimTouchSlot(), 1);
  EXPECT_EQ(e2d::claimTouchSlot(), 3);
  EXPECT_EQ(e2d::claimTouchSlot(), -1);
  for (int i = 0; i < 5; ++i) e2d::freeTouchSlot(i);
}

// ---------------------------------------------------------------------------
// Viewport and scissor in design units (GL state read back)

class GLViewGLTest : public zarntest::GLTest {};

// Fit gives scale 1.95918 here, so the 522-unit viewport becomes 1022.69 pixels and is read back
// from GL as an integer.
TEST_F(GLViewGLTest, ViewportAndScissorConvertDesignUnits) {
  TestView view;
  view.resizeFrame(1024, 768);
  view.applyDesignResolution(522, 392, e2d::kPolicyFit);
  view.setViewportInDesignUnits(0, 0, 522, 392);
  GLint vp[4] = {};
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[0], 0);  // 0.65 truncated
  EXPECT_EQ(vp[1], 0);
  EXPECT_EQ(vp[2], 1022);
  EXPECT_EQ(vp[3], 768);

  view.applyDesignResolution(568, 320, e2d::kPolicyStretch);  // scales 1024/568, 2.4
  view.setScissorInDesignUnits(10, 20, 100, 50);
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(box[0], 18);   // 10 * 1.8028
  EXPECT_EQ(box[1], 48);   // 20 * 2.4
  EXPECT_EQ(box[2], 180);  // 100 * 1.8028
  EXPECT_EQ(box[3], 120);
  // Reading back divides the integer GL box by the scales, so the 0.03 pixel lost from 18.03 shows
  // up. x comes back as 18/1.8028 = 9.98, not 10, while 48/2.4 gives exactly 20.
  const e2d::CCArea back = view.scissorRectInDesignUnits();
  EXPECT_NEAR(back.origin.x, 18 / (1024.0f / 568), 1e-3);
  EXPECT_NEAR(back.origin.y, 20, 1e-3);
  EXPECT_NEAR(back.size.width, 180 / (1024.0f / 568), 1e-3);
  EXPECT_NEAR(back.size.height, 50, 1e-3);

  // scissorTestOn follows GL_SCISSOR_TEST even when it is enabled directly through GL. The test
  // disables it again so the context is left as it found it.
  EXPECT_FALSE(view.scissorTestOn());
  glEnable(GL_SCISSOR_TEST);
  EXPECT_TRUE(view.scissorTestOn());
  glDisable(GL_SCISSOR_TEST);
}

// ---------------------------------------------------------------------------
// Touches

struct SeenTouch {
  int id;
  float x, y, prevX, prevY;
  // Exact float equality works because the expected coordinates are whole numbers that the scale
  // of 2 divides evenly.
  bool operator==(const SeenTouch& o) const {
    return id == o.id && x == o.x && y == o.y && prevX == o.prevX && prevY == o.prevY;
  }
};

struct Delivery {
  std::string phase;
  std::vector<SeenTouch> touches;  // sorted by id
};

// Records each delivered set while it is alive (its touches die after it).
class ReceiverRecorder : public e2d::EGLTouchDelegate {
 public:
  std::vector<Delivery> deliveries;
  void deliverBegan(e2d::CCSet* s, e2d::CCEvent* e) override { add("began", s, e); }
  void deliverMoved(e2d::CCSet* s, e2d::CCEvent* e) override { add("moved", s, e); }
  void deliverEnded(e2d::CCSet* s, e2d::CCEvent* e) override { add("ended", s, e); }
  void deliverCancelled(e2d::CCSet* s, e2d::CCEvent* e) override { add("cancelled", s, e); }

 private:
  // The event is expected to be null in all four phases. Sorting by id makes comparisons
  // independent of the set's iteration order.
  void add(const char* phase, e2d::CCSet* set, e2d::CCEvent* event) {
    EXPECT_EQ(event, nullptr);
    Delivery d{phase, {}};
    for (e2d::CCObject* o : *set) {
      auto* t = static_cast<e2d::CCTouch*>(o);
      d.touches.push_back({t->getId(), t->getViewLocation().x, t->getViewLocation().y,
                           t->getPreviousViewLocation().x, t->getPreviousViewLocation().y});
    }
    std::sort(d.touches.begin(), d.touches.end(),
              [](const SeenTouch& a, const SeenTouch& b) { return a.id < b.id; });
    deliveries.push_back(d);
  }
};

class TouchConversionTest : public ::testing::Test {
 protected:
  // Scale 2 on both axes: a 568 × 320 design spread over 1136 × 640 pixels, so every pixel
  // coordinate is halved.
  void SetUp() override {
    view.resizeFrame(1136, 640);
    view.applyDesignResolution(568, 320, e2d::kPolicyFit);
    view.attachTouchReceiver(&receiver);
  }
  // Every touch a test put down is lifted, so the shared slots start free.
  void TearDown() override {
    // The receiver is detached first so that these cancellations are not recorded. Every id ever
    // put down is aborted, including ones already lifted, with zero positions.
    view.attachTouchReceiver(nullptr);
    std::vector<float> zeros(used.size(), 0.0f);
    view.touchesAborted(int(used.size()), used.data(), zeros.data(), zeros.data());
  }

  void down(std::vector<int> ids, std::vector<float> xs, std::vector<float> ys) {
    // Ids are noted before delivery, so TearDown can abort them even if a test stops early.
    for (int id : ids) used.push_back(id);
    view.touchesDown(int(ids.size()), ids.data(), xs.data(), ys.data());
  }
  void move(std::vector<int> ids, std::vector<float> xs, std::vector<float> ys) {
    view.touchesDragged(int(ids.size()), ids.data(), xs.data(), ys.data());
  }
  void up(std::vector<int> ids, std::vector<float> xs, std::vector<float> ys) {
    view.touchesUp(int(ids.size()), ids.data(), xs.data(), ys.data());
  }
  std::vector<int> idsOf(const Delivery& d) {
    std::vector<int> ids;
    for (const SeenTouch& t : d.touches) ids.push_back(t.id);
    return ids;
  }

  TestView view;
  ReceiverRecorder receiver;
  std::vector<int> used;
};

// Pixel (200, 100) halves to (100, 50) and the corner (1136, 640) to (568, 320). Platform ids 700
// and 701 appear as slots 0 and 1, each with a previous location of (0, 0). Later phases report
// the last delivered location as previous, so the end at (202, 104) shows (101, 52) after (100,
// 50).
TEST_F(TouchConversionTest, PixelTouchesBecomeDesignUnitsWithSlotIds) {
  down({700, 701}, {200, 1136}, {100, 640});
  ASSERT_EQ(receiver.deliveries.size(), 1u);
  EXPECT_EQ(receiver.deliveries[0].phase, "began");
  EXPECT_EQ(receiver.deliveries[0].touches,
            (std::vector<SeenTouch>{{0, 100, 50, 0, 0}, {1, 568, 320, 0, 0}}));
  move({701}, {1000}, {600});
  ASSERT_EQ(receiver.deliveries.size(), 2u);
  EXPECT_EQ(receiver.deliveries[1].phase, "moved");
  EXPECT_EQ(receiver.deliveries[1].touches, (std::vector<SeenTouch>{{1, 500, 300, 568, 320}}));
  up({700}, {202}, {104});
  ASSERT_EQ(receiver.deliveries.size(), 3u);
  EXPECT_EQ(receiver.deliveries[2].phase, "ended");
  EXPECT_EQ(receiver.deliveries[2].touches, (std::vector<SeenTouch>{{0, 101, 52, 100, 50}}));
}

TEST_F(TouchConversionTest, PointsAreMeasuredFromTheViewportCorner) {
  // Refitting the same view changes the touch conversion to scale 1.95918 with a 0.653-pixel left
  // margin, so a pixel at left + 10 × scale maps back to 10 units.
  view.resizeFrame(1024, 768);
  view.applyDesignResolution(522, 392, e2d::kPolicyFit);
  const float scale = 768.0f / 392;
  const float left = (1024 - 522 * scale) / 2;
  down({1}, {left + 10 * scale}, {20 * scale});
  ASSERT_EQ(receiver.deliveries.size(), 1u);
  ASSERT_EQ(receiver.deliveries[0].touches.size(), 1u);
  EXPECT_NEAR(receiver.deliveries[0].touches[0].x, 10, 1e-3);
  EXPECT_NEAR(receiver.deliveries[0].touches[0].y, 20, 1e-3);
}

TEST_F(TouchConversionTest, SixFingersGetFiveSlotsAndTheSixthIsIgnored) {
  // Fingers 10 to 14 take slots 0 to 4. Finger 15 finds no free slot and is left out of the began
  // set.
  down({10, 11, 12, 13, 14, 15}, {0, 2, 4, 6, 8, 10}, {0, 0, 0, 0, 0, 0});
  ASSERT_EQ(receiver.deliveries.size(), 1u);
  EXPECT_EQ(idsOf(receiver.deliveries[0]), (std::vector<int>{0, 1, 2, 3, 4}));
  // The sixth finger's moves go nowhere; its end delivers nothing of it.
  move({15}, {20}, {20});
  EXPECT_EQ(receiver.deliveries.size(), 1u);
  // Ending 15 together with 12 delivers only slot 2, which it frees.
  up({15, 12}, {20, 4}, {20, 0});
  ASSERT_EQ(receiver.deliveries.size(), 2u);
  EXPECT_EQ(idsOf(receiver.deliveries[1]), (std::vector<int>{2}));
}

TEST_F(TouchConversionTest, AFreedSlotIsReusedFirst) {
  // Fingers 20, 21 and 22 take slots 0, 1 and 2. Lifting 21 frees slot 1, which the next finger
  // gets ahead of 3.
  down({20, 21, 22}, {0, 0, 0}, {0, 0, 0});
  up({21}, {0}, {0});
  down({23}, {0}, {0});
  ASSERT_EQ(receiver.deliveries.size(), 3u);
  EXPECT_EQ(idsOf(receiver.deliveries[2]), (std::vector<int>{1}));
}

TEST_F(TouchConversionTest, KnownIdsAreNotAdmittedTwice) {
  // A second down for an id that already holds a slot is dropped instead of claiming another slot.
  down({30}, {0}, {0});
  down({30}, {10}, {10});
  EXPECT_EQ(receiver.deliveries.size(), 1u);  // an empty began set is not delivered
}

TEST_F(TouchConversionTest, AnEndWithUnknownIdsDeliversAnEmptySet) {
  // Unlike began and moved, the ended phase is delivered even when none of its ids is known.
  up({999, 998}, {0, 0}, {0, 0});
  ASSERT_EQ(receiver.deliveries.size(), 1u);
  EXPECT_EQ(receiver.deliveries[0].phase, "ended");
  EXPECT_TRUE(receiver.deliveries[0].touches.empty());
  view.touchesAborted(0, used.data(), nullptr, nullptr);  // null arrays: nothing collected
  ASSERT_EQ(receiver.deliveries.size(), 2u);
  EXPECT_EQ(receiver.deliveries[1].phase, "cancelled");
  EXPECT_TRUE(receiver.deliveries[1].touches.empty());
}

TEST_F(TouchConversionTest, AbortEndsTouchesAndFreesTheirSlots) {
  // Abort frees slots 0 and 1 as a cancelled phase, so the next finger gets slot 0 again. The
  // temporary vectors live until the call returns, so their data pointers stay valid for it.
  down({40, 41}, {0, 0}, {0, 0});
  view.touchesAborted(2, std::vector<int>{40, 41}.data(), std::vector<float>{2, 4}.data(),
                      std::vector<float>{2, 4}.data());
  ASSERT_EQ(receiver.deliveries.size(), 2u);
  EXPECT_EQ(receiver.deliveries[1].phase, "cancelled");
  EXPECT_EQ(idsOf(receiver.deliveries[1]), (std::vector<int>{0, 1}));
  down({42}, {0}, {0});
  EXPECT_EQ(idsOf(receiver.deliveries[2]), (std::vector<int>{0}));
}

}  // namespace
