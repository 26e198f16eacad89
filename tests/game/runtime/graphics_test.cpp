/*
 * Tests the Graphics port's draw calls against a fixture with a 64 x 64 window, where port
 * coordinates run down from the top and engine coordinates run up from the bottom, so port y 20
 * becomes engine y 44. Retained draws add nodes to the port's target node; each test reads those
 * nodes back as records of position, anchor, texture rectangle, rotation, mirroring, opacity,
 * colour and blend, and often renders them and reads pixels. Immediate fills, immediate regions
 * and outlines draw at once and add no node. The dim-layer test builds its own scene, so it
 * switches to an empty scene at the end.
 */
#include "game/runtime/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCScene.h"
#include "engine/scene/CCSprite.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/port_fixture.h"

namespace {

using e2d::CCPos2;
using RVX::Graphics;
using zarntest::NodeKind;
using zarntest::NodeRecord;
using zarntest::Rgba;

// The two pixel values read back: opaque red ink and the cleared, fully transparent target.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// Every test gets the port fixture and a 16 x 16 opaque red texture; the ASSERT_NE in SetUp stops
// the test before any draw if the texture could not be made.
class GraphicsTest : public zarntest::PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    red_ = keep(zarntest::solidTexture(16, 16, 255, 0, 0, 255, false));
    ASSERT_NE(red_, nullptr);
  }
  e2d::CCTexture2D* red_ = nullptr;
};

// Inputs come first (clip size, transform, anchor, opacity, scale, angle), then what the recorded
// sprite must hold; scale is passed as both x and y scale but compared with scaleX only.
struct RegionCase {
  const char* name;
  int clipW, clipH, transform, anchor, opacity;
  float scale, angle;
  // Expected recording (window height 64: port y 20 is engine y 44).
  float x, y, anchorX, anchorY, rectW, rectH, rotation;
  bool mirrorX, mirrorY;
  int shownOpacity;
};

// A region of 8 x 4 at port (10, 20).
const RegionCase kRegionCases[] = {
    {"top-left", 8, 4, 0, 17, 255, 1, 0, 10, 44, 0, 1, 8, 4, 0, false, false, 255},
    {"left, vertically centred", 8, 4, 0, 1048592, 255, 1, 0, 10, 46, 0, 1, 8, 4, 0, false, false,
     255},
    {"right, vertically centred", 8, 4, 0, 1052672, 255, 1, 0, 2, 46, 0, 1, 8, 4, 0, false, false,
     255},
    {"centre", 8, 4, 0, 1114112, 255, 1, 0, 6, 46, 0, 1, 8, 4, 0, false, false, 255},
    {"bottom-right", 8, 4, 0, 4352, 255, 1, 0, 2, 48, 0, 1, 8, 4, 0, false, false, 255},
    {"unknown anchor: corner at the point", 8, 4, 0, 12345, 255, 1, 0, 10, 44, 0, 1, 8, 4, 0, false,
     false, 255},
    {"180 turns without a swap and shifts (+w, -h)", 8, 4, 512, 17, 255, 1, 0, 18, 40, 0, 1, 8, 4,
     180, false, false, 255},
    {"90 swaps and shifts by the new width", 8, 4, 256, 17, 255, 1, 0, 14, 44, 0, 1, 8, 4, 90,
     false, false, 255},
    {"270 shifts down by the new height", 8, 4, 768, 17, 255, 1, 0, 10, 36, 0, 1, 8, 4, 270, false,
     false, 255},
    {"1024 mirrors x", 8, 4, 1024, 17, 255, 1, 0, 10, 44, 0, 1, 8, 4, 0, true, false, 255},
    {"1280 turns 90 and mirrors x", 8, 4, 1280, 17, 255, 1, 0, 14, 44, 0, 1, 8, 4, 90, true, false,
     255},
    {"1536 only mirrors y", 8, 4, 1536, 17, 255, 1, 0, 10, 44, 0, 1, 8, 4, 0, false, true, 255},
    {"unknown transform: nothing", 8, 4, 300, 17, 255, 1, 0, 10, 44, 0, 1, 8, 4, 0, false, false,
     255},
    {"opacity uses its low 8 bits", 8, 4, 0, 17, 256, 1, 0, 10, 44, 0, 1, 8, 4, 0, false, false, 0},
    {"clip shows the top-left part", 3, 2, 0, 17, 255, 1, 0, 10, 44, 0, 1, 3, 2, 0, false, false,
     255},
    {"scaled top-left stays centred", 8, 4, 0, 17, 255, 2, 0, 6, 46, 0, 1, 8, 4, 0, false, false,
     255},
    {"an angle ignores clip and anchor", 3, 2, 0, 4352, 255, 1, 30, 10, 44, 0.5f, 0.5f, 8, 4, 30,
     false, false, 255},
};

// Each case draws the 8 x 4 region whose texture origin is (2, 3). Worked: the centre anchor puts
// the corner at (10 - 8/2, 44 + 4/2) = (6, 46); turning 90 makes the width 4, so x becomes 10 + 4
// = 14; turning 270 makes the height 8, so y becomes 44 - 8 = 36; scale 2 keeps the box centre at
// (14, 42), which gives the corner (14 - 8, 42 + 4) = (6, 46).
TEST_F(GraphicsTest, RegionsFollowTheAnchorAndTransformTables) {
  for (const RegionCase& c : kRegionCases) {
    SCOPED_TRACE(c.name);
    clearTarget();
    port()->drawRegion(red_, false, 10, 20, 2, 3, 8, 4, c.clipW, c.clipH, c.transform, c.anchor,
                       c.opacity, c.scale, c.scale, c.angle);
    const NodeRecord n = only();
    EXPECT_EQ(n.kind, NodeKind::kSprite) << n;
    EXPECT_FLOAT_EQ(n.position.x, c.x) << n;
    EXPECT_FLOAT_EQ(n.position.y, c.y) << n;
    EXPECT_FLOAT_EQ(n.anchor.x, c.anchorX) << n;
    EXPECT_FLOAT_EQ(n.anchor.y, c.anchorY) << n;
    EXPECT_FLOAT_EQ(n.textureRect.origin.x, 2) << n;
    EXPECT_FLOAT_EQ(n.textureRect.origin.y, 3) << n;
    EXPECT_FLOAT_EQ(n.textureRect.size.width, c.rectW) << n;
    EXPECT_FLOAT_EQ(n.textureRect.size.height, c.rectH) << n;
    EXPECT_FLOAT_EQ(n.rotation, c.rotation) << n;
    EXPECT_EQ(n.mirrorX, c.mirrorX) << n;
    EXPECT_EQ(n.mirrorY, c.mirrorY) << n;
    EXPECT_FLOAT_EQ(n.scaleX, c.scale) << n;
    EXPECT_EQ(n.opacity, c.shownOpacity) << n;
    EXPECT_EQ(n.texture, red_);
  }
}

// The port rectangle (left, top, w, h) a region covers must be inked, and
// the pixels just outside it must not.
void expectCovers(zarntest::PortTest* test, int left, int top, int w, int h, const char* name) {
  SCOPED_TRACE(name);
  // Example: top 20 and height 4 give row 64 - 24 = 40, so the region spans GL rows 40 to 43.
  const int bottomRow = 64 - (top + h);  // GL row of the region's lowest pixel
  // Two opposite corners must be inked, then one pixel past each of the four edges must stay
  // clear.
  EXPECT_EQ(zarntest::readPixel(left, bottomRow), kRed);
  EXPECT_EQ(zarntest::readPixel(left + w - 1, bottomRow + h - 1), kRed);
  EXPECT_EQ(zarntest::readPixel(left - 1, bottomRow), kClear);
  EXPECT_EQ(zarntest::readPixel(left + w, bottomRow + h - 1), kClear);
  EXPECT_EQ(zarntest::readPixel(left, bottomRow - 1), kClear);
  EXPECT_EQ(zarntest::readPixel(left, bottomRow + h), kClear);
  (void)test;
}

// Turning 90 or 270 covers 4 x 8 with the same top-left as the unturned 8 x 4, since the shift by
// the new width or height undoes the turn's displacement.
TEST_F(GraphicsTest, RegionsDrawOffScreenWhereTheRecordingSays) {
  struct Case {
    const char* name;
    int transform, anchor;
    int left, top, w, h;  // port rectangle covered
  };
  const Case cases[] = {
      {"top-left", 0, 17, 10, 20, 8, 4},
      {"left, vertically centred", 0, 1048592, 10, 18, 8, 4},
      {"right, vertically centred", 0, 1052672, 2, 18, 8, 4},
      {"centre", 0, 1114112, 6, 18, 8, 4},
      {"unknown anchor", 0, 999, 10, 20, 8, 4},
      {"180", 512, 17, 10, 20, 8, 4},
      {"90", 256, 17, 10, 20, 4, 8},
      {"270", 768, 17, 10, 20, 4, 8},
      {"mirror y", 1536, 17, 10, 20, 8, 4},
  };
  for (const Case& c : cases) {
    clearTarget();
    port()->drawRegion(red_, false, 10, 20, 0, 0, 8, 4, 8, 4, c.transform, c.anchor, 255, 1, 1, 0);
    const NodeRecord n = only();
    draw();
    expectCovers(this, c.left, c.top, c.w, c.h, c.name);
    // Only untransformed cases compare the recorded box, e.g. origin y = 64 - 20 - 4 = 40 for the
    // top-left case.
    if (c.transform == 0) {
      // The recording's box is the one drawn.
      const e2d::CCArea box = zarntest::screenBox(n);
      EXPECT_FLOAT_EQ(box.origin.x, static_cast<float>(c.left)) << c.name;
      EXPECT_FLOAT_EQ(box.origin.y, static_cast<float>(64 - c.top - c.h)) << c.name;
    }
  }
}

TEST_F(GraphicsTest, MirroringAndTurningMoveThePicture) {
  // 2 x 1: red left, green right.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  e2d::CCTexture2D* t = keep(zarntest::textureFromPixels(2, 1, rgba, false));
  // Nearest filtering keeps the two texels from blending, so the read pixel is pure red or pure
  // green.
  t->useNearestFiltering();
  const Rgba green{0, 255, 0, 255};
  struct Case {
    int transform;
    Rgba leftPixel;
  } cases[] = {{0, kRed}, {1024, green}, {512, green}, {1536, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transform);
    clearTarget();
    port()->drawRegion(t, false, 10, 20, 0, 0, 2, 1, 2, 1, c.transform, 17, 255, 1, 1, 0);
    draw();
    // Engine row 43 lies just under the top edge at 44 and x 10 is the region's left column;
    // mirroring x or turning 180 puts green there, mirroring y alone keeps red.
    EXPECT_EQ(pixel(10, 43), c.leftPixel);
  }
}

TEST_F(GraphicsTest, AnAngleCentresTheWholeRegionOnThePoint) {
  // The 1 x 1 clip is ignored because the angle is non-zero, so the whole 10 x 2 region turns.
  port()->drawRegion(red_, false, 32, 32, 0, 0, 10, 2, 1, 1, 0, 17, 255, 1, 1, 90);
  draw();
  // Turned a quarter: 2 wide, 10 tall around (32, 32).
  EXPECT_EQ(pixel(32, 36), kRed);
  EXPECT_EQ(pixel(32, 27), kRed);
  EXPECT_EQ(pixel(36, 32), kClear);
}

TEST_F(GraphicsTest, AdditiveImagesBlendOneOne) {
  port()->drawRegion(red_, true, 0, 0, 0, 0, 4, 4, 4, 4, 0, 17, 255, 1, 1, 0);
  port()->drawRegion(red_, false, 0, 0, 0, 0, 4, 4, 4, 4, 0, 17, 255, 1, 1, 0);
  const std::vector<NodeRecord> all = nodes();
  ASSERT_EQ(all.size(), 2u);
  // 1 is the GL_ONE factor for both source and destination; the ordinary draw must not use it for
  // the destination.
  EXPECT_EQ(all[0].blendSource, 1u);
  EXPECT_EQ(all[0].blendDestination, 1u);
  EXPECT_NE(all[1].blendDestination, 1u);
}

TEST_F(GraphicsTest, WholeImagesAreAnchoredLikeRegions) {
  // Worked: the 16 x 16 image centred on (32, 32) has its corner at x 32 - 8 = 24 and engine y (64
  // - 32) + 8 = 40; opacity 255.9 truncates to 255.
  port()->drawImage(red_, 32, 32, 1114112, 255.9f);
  const NodeRecord n = only();
  EXPECT_FLOAT_EQ(n.position.x, 24);
  EXPECT_FLOAT_EQ(n.position.y, 40);
  EXPECT_FLOAT_EQ(n.textureRect.size.width, 16);
  EXPECT_EQ(n.opacity, 255);
  draw();
  EXPECT_EQ(pixel(24, 24), kRed);
  EXPECT_EQ(pixel(23, 24), kClear);
}

TEST_F(GraphicsTest, OpacityBytesTruncateAndKeepTheLowBits) {
  // The value is truncated, then only its low 8 bits kept: 300 gives 300 - 256 = 44, while
  // negative values and NaN give 0.
  EXPECT_EQ(RVX::opacityByte(255.9f), 255);
  EXPECT_EQ(RVX::opacityByte(256), 0);
  EXPECT_EQ(RVX::opacityByte(300), 44);
  EXPECT_EQ(RVX::opacityByte(-5), 0);
  EXPECT_EQ(RVX::opacityByte(std::nanf("")), 0);
}

TEST_F(GraphicsTest, TextsAreArialLabelsAtTheFontSize) {
  struct Case {
    int anchor;
    float ax, ay;
  } cases[] = {{17, 0, 1},         {272, 0, 0},        {4097, 1, 1},
               {4352, 1, 0},       {65537, 0.5f, 1},   {65792, 0.5f, 0},
               {1048592, 0, 0.5f}, {1052672, 1, 0.5f}, {1114112, 0.5f, 0.5f},
               {7, 1, 0}};
  port()->setFontSize(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    clearTarget();
    // The position stays (10, 64 - 20 = 44) for every anchor; only the label's anchor point
    // changes, and opacity 0x1FF keeps its low byte, 255.
    port()->drawString("Gold", 10, 20, 0x336699, c.anchor, 0x1FF);
    const NodeRecord n = only();
    EXPECT_EQ(n.kind, NodeKind::kLabel);
    EXPECT_EQ(n.text, "Gold");
    EXPECT_EQ(n.font, "Arial");
    EXPECT_FLOAT_EQ(n.fontSize, 20);
    EXPECT_FLOAT_EQ(n.anchor.x, c.ax);
    EXPECT_FLOAT_EQ(n.anchor.y, c.ay);
    EXPECT_FLOAT_EQ(n.position.x, 10);
    EXPECT_FLOAT_EQ(n.position.y, 44);
    EXPECT_EQ(n.opacity, 255);
    EXPECT_EQ(n.colour.r, 0x33);
    EXPECT_EQ(n.colour.g, 0x66);
    EXPECT_EQ(n.colour.b, 0x99);
  }
  // Resetting returns to 16, the size a fresh port starts with.
  port()->resetFontSize();
  EXPECT_EQ(port()->fontSize(), 16);
  EXPECT_FLOAT_EQ(port()->baseFontSize(), 16);
}

TEST_F(GraphicsTest, FreshPortState) {
  EXPECT_EQ(port()->screenWidth, 64);
  EXPECT_EQ(port()->screenHeight, 64);
  EXPECT_EQ(port()->textSize, 16);
  // The port's own font name is Helvetica, while drawn texts are Arial labels.
  EXPECT_STREQ(port()->getFontName(), "Helvetica");
  ASSERT_NE(port()->canvasNode, nullptr);
  EXPECT_FLOAT_EQ(port()->canvasNode->getContentSize().width, 64);
  EXPECT_EQ(Graphics::shared(), port());
}

TEST_F(GraphicsTest, PlacedSpritesTakeColourAnchorAndFlippedPosition) {
  e2d::CCSprite* sprite = e2d::CCSprite::createFromTexture(red_);
  // Position y 6 flips to 64 - 6 = 58; the centre anchor gives anchor x 0.5.
  port()->placeSprite(sprite, CCPos2(5, 6), 0x00FF00, 1114112);
  const NodeRecord n = only();
  EXPECT_FLOAT_EQ(n.position.y, 58);
  EXPECT_FLOAT_EQ(n.anchor.x, 0.5f);
  EXPECT_EQ(n.colour.g, 255);
  EXPECT_EQ(n.colour.r, 0);
}

TEST_F(GraphicsTest, TranslateMovesNothing) {
  // The offset is undone after the draws; the recorded positions show the draws used none of it.
  port()->translate(13, -7);
  port()->drawRegion(red_, false, 10, 20, 0, 0, 8, 4, 8, 4, 0, 17, 255, 1, 1, 0);
  port()->drawString("x", 10, 20, 0, 17, 255);
  port()->translate(-13, 7);
  for (const NodeRecord& n : nodes()) {
    EXPECT_FLOAT_EQ(n.position.x, 10) << n;
    EXPECT_FLOAT_EQ(n.position.y, 44) << n;
  }
}

TEST_F(GraphicsTest, MeasuringUsesTheMeasuringFont) {
  const int ab = port()->measureString("ab");
  EXPECT_GT(ab, 0);
  EXPECT_GT(port()->measureString("abab"), ab);
  EXPECT_EQ(port()->measureWideText(u"ab"), ab);
  // The same size as a Helvetica label of the measuring size.
  e2d::CCLabelTTF* label = e2d::CCLabelTTF::createFromText("ab", "Helvetica", 16);
  // The label's width is truncated to int before the comparison.
  EXPECT_EQ(ab, static_cast<int>(label->getContentSize().width));
}

TEST_F(GraphicsTest, FillsAreLayersWhoseTopLeftIsThePoint) {
  port()->fillRect(10, 20, 8, 4, 0xFF0000, 255);
  const NodeRecord n = only();
  EXPECT_EQ(n.kind, NodeKind::kColourLayer);
  EXPECT_FLOAT_EQ(n.position.x, 10);
  // A layer's position is its bottom-left corner, so y is 64 - 20 - 4 = 40.
  EXPECT_FLOAT_EQ(n.position.y, 40);
  EXPECT_FLOAT_EQ(n.size.width, 8);
  EXPECT_EQ(n.opacity, 255);
  draw();
  expectCovers(this, 10, 20, 8, 4, "fill");
}

TEST_F(GraphicsTest, ImmediateFillsAndRegionsDrawAtOnceAndKeepNothing) {
  clear(0, 0, 0, 0);
  port()->fillRectImmediate(10, 20, 8, 4, 0xFF0000, 255);
  // No y flip for the immediate region: (30, 40) is its top-left in engine units.
  port()->drawRegionImmediate(red_, 30, 40, 0, 0, 4, 4, 0, 17);
  EXPECT_TRUE(nodes().empty());
  expectCovers(this, 10, 20, 8, 4, "fill");
  // With anchor 17 the region hangs below y 40, so row 39 is inked while row 40 and column 29 are
  // not.
  EXPECT_EQ(pixel(30, 39), kRed);
  EXPECT_EQ(pixel(30, 40), kClear);
  EXPECT_EQ(pixel(29, 39), kClear);
}

TEST_F(GraphicsTest, AFillAfterADesignSizeChangeLandsWhereATextLands) {
  // The port was made at 64 x 64; the design resolution changes to 64 x 48.
  setWindowSize(64, 48);
  port()->fillRect(5, 10, 6, 6, 0xFF0000, 255);
  port()->drawString("A", 5, 10, 0xFFFFFF, 17, 255);
  const std::vector<NodeRecord> all = nodes();
  ASSERT_EQ(all.size(), 2u);
  // The fill's top edge, bottom plus height, must meet the text's y of 48 - 10 = 38, so both use
  // the new height while screenHeight keeps 64.
  EXPECT_FLOAT_EQ(all[0].position.y + all[0].size.height, all[1].position.y);
  EXPECT_FLOAT_EQ(all[1].position.y, 38);
  EXPECT_EQ(port()->screenHeight, 64);
}

TEST_F(GraphicsTest, OutlinesAreDrawnAtOnceOnTheFourEdges) {
  clear(0, 0, 0, 0);
  port()->drawRect(10, 10, 20, 20, 0xFF0000, 255, 1);
  EXPECT_TRUE(nodes().empty());
  // Outline edges may rasterise a pixel off, so each edge is checked anywhere in a 3 x 3
  // neighbourhood.
  auto inkedNear = [this](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (pixel(x + dx, y + dy).r > 0) return true;
      }
    }
    return false;
  };
  // The edges lie at engine y 64 - 10 = 54 and 64 - 30 = 34 and at x 10 and 30; the centre (20,
  // 44) stays clear.
  EXPECT_TRUE(inkedNear(20, 54));  // top edge
  EXPECT_TRUE(inkedNear(30, 44));  // right
  EXPECT_TRUE(inkedNear(20, 34));  // bottom
  EXPECT_TRUE(inkedNear(10, 44));  // left
  EXPECT_EQ(pixel(20, 44), kClear);
}

TEST_F(GraphicsTest, WithoutATargetOrAnImageNothingIsAdded) {
  port()->drawRegion(nullptr, false, 0, 0, 0, 0, 4, 4, 4, 4, 0, 17, 255, 1, 1, 0);
  port()->drawImage(static_cast<e2d::CCTexture2D*>(nullptr), 0, 0, 17, 255);
  port()->drawRegionImmediate(static_cast<e2d::CCTexture2D*>(nullptr), 0, 0, 0, 0, 4, 4, 0, 17);
  EXPECT_TRUE(nodes().empty());
  // With no target node, draws add nothing, yet drawTextAtPoint still returns a label, left
  // without a parent.
  port()->setTargetNode(nullptr);
  port()->drawRegion(red_, false, 0, 0, 0, 0, 4, 4, 4, 4, 0, 17, 255, 1, 1, 0);
  port()->drawImage(red_, 0, 0, 17, 255);
  port()->fillRect(0, 0, 4, 4, 0, 255);
  e2d::CCLabelTTF* label = port()->drawTextAtPoint("t", CCPos2(0, 0), 0, 17, 255);
  EXPECT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), nullptr);
  port()->placeSprite(e2d::CCSprite::createFromTexture(red_), CCPos2(0, 0), 0, 17);
  // The target is restored before nodes() reads it, to show that nothing reached it.
  port()->setTargetNode(target());
  EXPECT_TRUE(nodes().empty());
}

TEST_F(GraphicsTest, TheRecorderSeesTextsWithTheirLooks) {
  // The recorder captures each text draw with its arguments and the current font size; a text draw
  // records no frame.
  zarntest::DrawRecorder recorder(port());
  port()->setFontSize(24);
  port()->drawString("Level 3", 7, 9, 0xFFCC00, 4352, 200);
  ASSERT_EQ(recorder.texts().size(), 1u);
  const RVX::TextDraw t = recorder.texts()[0];
  EXPECT_EQ(t.text, "Level 3");
  EXPECT_FLOAT_EQ(t.x, 7);
  EXPECT_FLOAT_EQ(t.y, 9);
  EXPECT_EQ(t.colour, 0xFFCC00);
  EXPECT_EQ(t.anchor, 4352);
  EXPECT_EQ(t.opacity, 200);
  EXPECT_EQ(t.fontSize, 24);
  EXPECT_TRUE(recorder.frames().empty());
}

TEST_F(GraphicsTest, TheDimLayerWaitsHiddenUnderTheScenesLayerNode) {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  e2d::CCScene* scene = e2d::CCScene::createScene();
  e2d::CCNode* n2 = e2d::CCNode::createNode();
  e2d::CCNode* n3 = e2d::CCNode::createNode();
  e2d::CCNode* n11 = e2d::CCNode::createNode();
  // Tags 2, 3 and 11 build the chain scene, 2, 3, 11 that addDimLayer descends to place its layer
  // under node 11.
  scene->addChildAt(n2, 0, 2);
  n2->addChildAt(n3, 0, 3);
  n3->addChildAt(n11, 0, 11);
  director->pushSceneOnStack(scene);
  director->switchToNextScene();
  port()->addDimLayer();
  const std::vector<NodeRecord> all = zarntest::readChildren(n11);
  ASSERT_EQ(all.size(), 1u);
  const NodeRecord& n = all[0];
  EXPECT_EQ(n.kind, NodeKind::kColourLayer);
  EXPECT_FLOAT_EQ(n.size.width, 164);
  EXPECT_FLOAT_EQ(n.size.height, 164);
  EXPECT_EQ(n.opacity, 150);
  EXPECT_EQ(n.colour.r, 0);
  // The layer is added hidden, at z 1 with tag 1 and opacity 150.
  EXPECT_EQ(n.z, 1);
  EXPECT_EQ(n.tag, 1);
  EXPECT_FALSE(n.visible);
  EXPECT_FLOAT_EQ(n.position.x, 0);
  // Switching to a fresh empty scene leaves the director off the scene built here.
  director->pushSceneOnStack(e2d::CCScene::createScene());
  director->switchToNextScene();
}

}  // namespace
