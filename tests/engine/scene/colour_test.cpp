// Colour and opacity: own and shown values and the push down the tree.
#include <gtest/gtest.h>

#include "engine/scene/CCNodeRGBA.h"
#include "tests/engine/scene/scene_test_support.h"

namespace {

using e2d::CCColorRGB;
using e2d::CCNode;
using e2d::CCNodeRGBA;

class ColourTest : public scenetest::SceneTest {
 protected:
  static CCNodeRGBA* rgba() {
    auto* n = new CCNodeRGBA();
    n->initialise();
    n->releaseLater();
    return n;
  }
};

bool sameColor(const CCColorRGB& a, const CCColorRGB& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(ColourTest, ByteProduct) {
  struct Case {
    uint8_t own, parent, want;
  } cases[] = {{255, 255, 255}, {128, 128, 64}, {1, 254, 0}, {0, 255, 0}, {200, 255, 200},
               {255, 100, 100}, {100, 128, 50}};
  for (const Case& c : cases)
    EXPECT_EQ(e2d::multiplyColorByte(c.own, c.parent), c.want) << int(c.own) << " x " << int(c.parent);
}

TEST_F(ColourTest, FreshNodeIsOpaqueWhiteWithoutInheritance) {
  CCNodeRGBA* n = rgba();
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_EQ(n->getShownOpacity(), 255);
  EXPECT_TRUE(sameColor(n->getColor(), CCColorRGB{255, 255, 255}));
  EXPECT_TRUE(sameColor(n->getShownColor(), CCColorRGB{255, 255, 255}));
  EXPECT_FALSE(n->isOpacityInherited());
  EXPECT_FALSE(n->isColorInherited());
  EXPECT_FALSE(n->opacityScalesColor());
  n->setOpacityScalesColor(true);
  EXPECT_FALSE(n->opacityScalesColor());
}

TEST_F(ColourTest, WithoutInheritanceShownEqualsOwnAndChildrenStay) {
  CCNodeRGBA* parent = rgba();
  CCNodeRGBA* child = rgba();
  parent->addChild(child);
  child->setOpacity(77);
  parent->setOpacity(100);
  parent->setColor(CCColorRGB{10, 20, 30});
  EXPECT_EQ(parent->getShownOpacity(), 100);
  EXPECT_TRUE(sameColor(parent->getShownColor(), CCColorRGB{10, 20, 30}));
  EXPECT_EQ(child->getShownOpacity(), 77);
  EXPECT_TRUE(sameColor(child->getShownColor(), CCColorRGB{255, 255, 255}));
}

TEST_F(ColourTest, OpacityCascadesBetweenInheritingNodes) {
  CCNodeRGBA* parent = rgba();
  CCNodeRGBA* child = rgba();
  parent->addChild(child);
  parent->setOpacityInherited(true);
  child->setOpacityInherited(true);
  parent->setOpacity(128);
  EXPECT_EQ(parent->getShownOpacity(), 128) << "a parent without colour counts as 255";
  child->setOpacity(128);
  EXPECT_EQ(child->getOpacity(), 128);
  EXPECT_EQ(child->getShownOpacity(), 64);
  parent->setOpacity(255);
  EXPECT_EQ(child->getShownOpacity(), 128);

  // A push reaches a child whatever its own flag; its flag decides whether the
  // value travels further.
  CCNodeRGBA* grandchild = rgba();
  child->addChild(grandchild);
  grandchild->setOpacity(200);
  child->setOpacityInherited(false);
  parent->setOpacity(128);
  EXPECT_EQ(child->getShownOpacity(), 64);
  EXPECT_EQ(grandchild->getShownOpacity(), 200);
}

TEST_F(ColourTest, ChildCombinesOnlyWithAnInheritingParent) {
  CCNodeRGBA* parent = rgba();
  CCNodeRGBA* child = rgba();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacityInherited(true);
  child->setOpacity(128);
  EXPECT_EQ(child->getShownOpacity(), 128) << "the parent does not inherit: 255 is used";
}

TEST_F(ColourTest, PlainNodeStopsThePush) {
  CCNodeRGBA* top = rgba();
  CCNode* plain = CCNode::createNode();
  CCNodeRGBA* bottom = rgba();
  top->addChild(plain);
  plain->addChild(bottom);
  top->setColorInherited(true);
  bottom->setColorInherited(true);
  top->setOpacityInherited(true);
  bottom->setOpacityInherited(true);
  top->setColor(CCColorRGB{100, 100, 100});
  top->setOpacity(10);
  EXPECT_TRUE(sameColor(bottom->getShownColor(), CCColorRGB{255, 255, 255}));
  EXPECT_EQ(bottom->getShownOpacity(), 255);
  bottom->setColor(CCColorRGB{200, 50, 0});
  EXPECT_TRUE(sameColor(bottom->getShownColor(), CCColorRGB{200, 50, 0}))
      << "a parent without colour counts as white";
}

TEST_F(ColourTest, ColourCascadesPerChannel) {
  CCNodeRGBA* parent = rgba();
  CCNodeRGBA* child = rgba();
  CCNodeRGBA* grandchild = rgba();
  parent->addChild(child);
  child->addChild(grandchild);
  for (CCNodeRGBA* n : {parent, child, grandchild}) n->setColorInherited(true);
  grandchild->setColor(CCColorRGB{255, 128, 0});
  child->setColor(CCColorRGB{128, 255, 255});
  EXPECT_TRUE(sameColor(grandchild->getShownColor(), CCColorRGB{128, 128, 0}));
  parent->setColor(CCColorRGB{255, 128, 255});
  EXPECT_TRUE(sameColor(child->getShownColor(), CCColorRGB{128, 128, 255}));
  EXPECT_TRUE(sameColor(grandchild->getShownColor(), CCColorRGB{128, 64, 0}));
  EXPECT_TRUE(sameColor(grandchild->getColor(), CCColorRGB{255, 128, 0}));

  // Adding a child or switching a flag recomputes nothing until the next set.
  CCNodeRGBA* late = rgba();
  late->setColor(CCColorRGB{100, 100, 100});
  late->setColorInherited(true);
  child->addChild(late);
  EXPECT_TRUE(sameColor(late->getShownColor(), CCColorRGB{100, 100, 100}));
  late->setColor(CCColorRGB{100, 100, 100});
  EXPECT_TRUE(sameColor(late->getShownColor(), CCColorRGB{50, 50, 100}));
}

TEST_F(ColourTest, ReachableThroughTheInterface) {
  CCNodeRGBA* n = rgba();
  e2d::CCRGBAProtocol* protocol = n;
  protocol->setOpacity(9);
  protocol->setColor(CCColorRGB{1, 2, 3});
  EXPECT_EQ(n->getOpacity(), 9);
  EXPECT_TRUE(sameColor(n->getColor(), CCColorRGB{1, 2, 3}));
  CCNode* asNode = n;
  EXPECT_EQ(dynamic_cast<e2d::CCRGBAProtocol*>(asNode), protocol);
  EXPECT_EQ(dynamic_cast<e2d::CCRGBAProtocol*>(CCNode::createNode()), nullptr);
}

}  // namespace
