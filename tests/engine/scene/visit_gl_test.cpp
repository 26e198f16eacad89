// Visiting with real GL drawing: nodes that paint discs in their own space,
// read back from an off-screen surface. The pixels show that the visit draws
// children in z order around their parent (later draws cover earlier ones)
// and that every node paints through the model-view matrix its ancestors
// built up.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/scene/CCNode.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

namespace {

using e2d::CCNode;
using e2d::CCPos2;
using zarntest::Rgba;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kNone{0, 0, 0, 0};

// A node that paints a filled disc of its colour around its own origin.
class DiscNode : public CCNode {
 public:
  static DiscNode* create(float radius, Rgba colour) {
    auto* node = new DiscNode();
    node->radius_ = radius;
    node->colour_ = colour;
    node->initialise();
    node->releaseLater();
    return node;
  }
  void drawSelf() override {
    if (radius_ <= 0) return;
    e2d::setPrimitiveColor(colour_.r, colour_.g, colour_.b, colour_.a);
    e2d::drawFilledSector(CCPos2(0, 0), 90, radius_, 0, 360, 1, 1);
  }

 private:
  float radius_ = 0;
  Rgba colour_{};
};

class VisitGLTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    e2d::CCAutoreleasePoolStack::destroyShared();
    zarntest::usePixelProjection(64, 64);
    e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
  }
  void TearDown() override {
    e2d::CCAutoreleasePoolStack::destroyShared();
    zarntest::GLTest::TearDown();
  }
};

TEST_F(VisitGLTest, ChildrenPaintInZOrderThroughTheModelViewStack) {
  // Added out of drawing order: the visit sorts them.
  DiscNode* root = DiscNode::create(12, kGreen);
  root->setPosition(CCPos2(32, 32));
  root->addChildWithZ(DiscNode::create(5, kBlue), 1);   // over the root
  root->addChildWithZ(DiscNode::create(20, kRed), -1);  // under the root
  // A scaled container: its child's offset and radius are halved on screen.
  DiscNode* holder = DiscNode::create(0, kNone);
  holder->setScale(0.5f);
  DiscNode* satellite = DiscNode::create(8, kWhite);
  satellite->setPosition(CCPos2(40, 0));
  holder->addChild(satellite);
  root->addChildWithZ(holder, 2);

  const uint32_t drawsBefore = e2d::drawCallCount;
  root->visitTree();
  EXPECT_EQ(e2d::drawCallCount, drawsBefore + 4);

  struct Probe {
    int x, y;
    Rgba want;
    const char* why;
  } probes[] = {
      {32, 32, kBlue, "z 1 drawn after the root"},
      {40, 32, kGreen, "the root drawn after its z -1 child"},
      {32, 24, kGreen, ""},
      {45, 32, kRed, "the z -1 child shows around the root"},
      {32, 15, kRed, ""},
      {52, 32, kWhite, "scaled parent: (40, 0) lands 20 pixels right"},
      {54, 32, kWhite, "radius 8 drawn as 4"},
      {52, 35, kWhite, ""},
      {58, 32, kNone, "beyond both discs"},
      {52, 38, kNone, "the satellite is no larger than 4 pixels"},
      {5, 5, kNone, "corner"},
  };
  for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.want) << p.x << "," << p.y << " " << p.why;
}

TEST_F(VisitGLTest, MovingAParentMovesWhatItsChildrenPaint) {
  DiscNode* root = DiscNode::create(0, kNone);
  DiscNode* parent = DiscNode::create(0, kNone);
  DiscNode* leaf = DiscNode::create(3, kWhite);
  root->addChild(parent);
  parent->addChild(leaf);
  leaf->setPosition(CCPos2(4, 4));

  parent->setPosition(CCPos2(10, 10));
  root->visitTree();
  EXPECT_EQ(pixel(14, 14), kWhite);
  EXPECT_EQ(pixel(44, 24), kNone);

  clear(0, 0, 0, 0);
  parent->setPosition(CCPos2(40, 20));
  root->visitTree();
  EXPECT_EQ(pixel(14, 14), kNone) << "nothing left behind";
  EXPECT_EQ(pixel(44, 24), kWhite);

  clear(0, 0, 0, 0);
  parent->setVisible(false);
  root->visitTree();
  EXPECT_EQ(zarntest::countInkedPixels(), 0) << "an invisible parent hides its subtree";
}

}  // namespace
