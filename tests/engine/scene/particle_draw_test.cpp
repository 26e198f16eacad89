// Particle quads: corners, colours, texture coordinates, indices, and the
// pixels one indexed draw call puts on an off-screen surface.
#include <gtest/gtest.h>

#include "engine/render/CCGLStateCache.h"
#include "engine/scene/CCNode.h"
#include "tests/engine/scene/particle_test_support.h"
#include "tests/support/gl_draw.h"

namespace {

using e2d::CCParticleRecord;
using e2d::CCParticleSystemQuad;
using e2d::CCPos2;
using particletest::ParticleTest;
using zarntest::Rgba;

// One unvarying, long-lived red particle of the given size per emitOne.
CCParticleSystemQuad* redSquares(CCParticleSystemQuad* s, float size) {
  // A lifespan of 100 outlives every test here, so emitted particles are still live when drawn.
  // The equal-to-end sentinel as finish size and matching start and finish colours keep each
  // particle a red square of the given size for its whole life.
  s->setParticleLifespan(100);
  s->setDuration(e2d::kParticleDurationInfinity);
  s->setStartParticleSize(size);
  s->setFinishParticleSize(e2d::kParticleStartSizeEqualToEnd);
  s->setStartColor({1, 0, 0, 1});
  s->setFinishColor({1, 0, 0, 1});
  return s;
}

TEST_F(ParticleTest, QuadCornersColoursAndIndices) {
  CCParticleSystemQuad* s = makeSystem(2);
  CCParticleRecord p{};
  p.size = 4;
  p.color = {1, 0.5f, 0, 0.5f};

  p.rotation = 0;
  // writeParticleQuad centres a square of side size on the given point. With size 4 at (10, 20)
  // the half side is 2, so bottom-left is (8, 18) and top-right (12, 22). Channels are scaled by
  // 255 and truncated, so 0.5 gives 127.
  s->writeParticleQuad(&p, CCPos2(10, 20));
  const e2d::CCTexturedQuad& q = s->quads()[0];
  EXPECT_FLOAT_EQ(q.bl.x, 8);
  EXPECT_FLOAT_EQ(q.bl.y, 18);
  EXPECT_FLOAT_EQ(q.tr.x, 12);
  EXPECT_FLOAT_EQ(q.tr.y, 22);
  EXPECT_EQ(q.tl.color.r, 255);
  EXPECT_EQ(q.tl.color.g, 127);
  EXPECT_EQ(q.br.color.a, 127);

  // Turned clockwise by 90 degrees: bottom-left goes to the top left.
  p.rotation = 90;
  // With opacity scaling on, red, green and blue are multiplied by alpha before conversion. Red 1
  // × 0.5 gives 127, green 0.5 × 0.5 = 0.25 gives 63, and alpha itself stays 127.
  s->setOpacityScalesColor(true);
  s->writeParticleQuad(&p, CCPos2(10, 20));
  EXPECT_NEAR(q.bl.x, 8, 1e-4);
  EXPECT_NEAR(q.bl.y, 22, 1e-4);
  EXPECT_NEAR(q.tr.x, 12, 1e-4);
  EXPECT_NEAR(q.tr.y, 18, 1e-4);
  const e2d::CCColorRGBA c = q.bl.color;
  EXPECT_EQ((Rgba{c.r, c.g, c.b, c.a}), (Rgba{127, 63, 0, 127}));

  // Channels keep the low 8 bits of their truncated value; a channel below
  // zero gives 0 rather than wrapping to a bright value.
  s->setOpacityScalesColor(false);
  p.color = {-0.01f, 1.2f, 0, 1};
  // Green 1.2 × 255 = 306 truncates to 306, whose low byte is 50; red -0.01 gives 0.
  s->writeParticleQuad(&p, CCPos2(10, 20));
  EXPECT_EQ(q.tr.color.r, 0);
  EXPECT_EQ(q.tr.color.g, 50);  // 306 & 0xFF

  // Quad i uses vertices 4i to 4i+3 as two triangles, (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1).
  // Quad 1 therefore starts at index entry 6 with vertex 4.
  const uint16_t expected[] = {4, 5, 6, 7, 6, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s->indices()[6 + i], expected[i]);
}

TEST_F(ParticleTest, TextureAreasBecomeTextureCoordinates) {
  CCParticleSystemQuad* s = makeSystem(3);
  e2d::CCTexture2D* t = solidTexture("area", 16, 8, 255, 255, 255, 255, false);
  // The area (4, 2, 8, 4) on a 16 by 8 texture spans u from 4/16 = 0.25 to 12/16 = 0.75 and v from
  // 2/8 = 0.25 to 6/8 = 0.75. Every quad in the pool of three gets the same coordinates.
  s->setTextureWithArea(t, e2d::CCArea(4, 2, 8, 4));
  for (int i = 0; i < 3; ++i) {
    const e2d::CCTexturedQuad& q = s->quads()[i];
    EXPECT_FLOAT_EQ(q.tl.u, 0.25f);
    EXPECT_FLOAT_EQ(q.tl.v, 0.25f);
    EXPECT_FLOAT_EQ(q.br.u, 0.75f);
    EXPECT_FLOAT_EQ(q.br.v, 0.75f);
  }
  s->setTexture(t);  // the whole texture
  EXPECT_FLOAT_EQ(s->quads()[2].tl.u, 0);
  EXPECT_FLOAT_EQ(s->quads()[2].br.v, 1);

  // Areas are in points: at two pixels per point the same pixels are half
  // the numbers, and the whole texture is still 0..1.
  e2d::CCDirector::shared()->setPixelScale(2);
  s->setTextureWithArea(t, e2d::CCArea(2, 1, 4, 2));
  EXPECT_FLOAT_EQ(s->quads()[1].tl.u, 0.25f);
  EXPECT_FLOAT_EQ(s->quads()[1].br.v, 0.75f);
  s->setTexture(t);
  EXPECT_FLOAT_EQ(s->quads()[1].br.u, 1);
  EXPECT_FLOAT_EQ(s->quads()[1].br.v, 1);
  // The pixel scale is held by the shared director, so it is set back to 1 for the tests that
  // follow.
  e2d::CCDirector::shared()->setPixelScale(1);
}

TEST_F(ParticleTest, ParticlesAppearWhereTheSimulationPutsThem) {
  zarntest::usePixelProjection(64, 64);
  CCParticleSystemQuad* s = redSquares(makeSystem(3), 6);
  // Grouped particles are placed relative to the node. The first lands at the node position (20,
  // 30) and the second, with a source offset of 24, at (44, 30). Each 6 by 6 square inks 36
  // pixels.
  s->setPositionType(e2d::kParticlePositionGrouped);
  s->setTexture(solidTexture("white", 4, 4, 255, 255, 255, 255, false));
  s->setPosition(CCPos2(20, 30));
  ASSERT_TRUE(s->emitOne());
  s->setSourcePosition(CCPos2(24, 0));
  ASSERT_TRUE(s->emitOne());
  s->refreshWithoutTime();
  ASSERT_EQ(s->getCursor(), 2u);

  const uint32_t before = e2d::drawCallCount;
  s->visitTree();
  EXPECT_EQ(e2d::drawCallCount, before + 1);  // both particles in one call
  const Rgba red{255, 0, 0, 255}, none{0, 0, 0, 0};
  EXPECT_EQ(pixel(20, 30), red);
  EXPECT_EQ(pixel(44, 30), red);
  // (32, 30) lies between the squares, and (20, 40) is 10 above the first centre, more than its
  // half side of 3.
  EXPECT_EQ(pixel(32, 30), none);
  EXPECT_EQ(pixel(20, 40), none);
  EXPECT_EQ(zarntest::countInkedPixels(), 2 * 6 * 6);
}

TEST_F(ParticleTest, FreeParticlesStayPutWhileGroupedOnesFollowTheNode) {
  struct Case {
    uint32_t type;
    int expectedX;
  } cases[] = {{e2d::kParticlePositionFree, 16}, {e2d::kParticlePositionRelative, 16},
               {e2d::kParticlePositionGrouped, 40}};
  for (const Case& c : cases) {
    // Each case clears the surface and sets the projection again, so pixels from the previous case
    // are not counted.
    clear(0, 0, 0, 0);
    zarntest::usePixelProjection(64, 64);
    CCParticleSystemQuad* s = redSquares(makeSystem(1), 4);
    s->setPositionType(c.type);
    s->setTexture(solidTexture("white", 4, 4, 255, 255, 255, 255, false));
    s->setPosition(CCPos2(16, 16));
    ASSERT_TRUE(s->emitOne());
    // The particle was emitted at (16, 16) before the node moves to (40, 16). Free and relative
    // particles stay where they were emitted, while grouped ones are drawn at the node's new
    // place. Either way one 4 by 4 square gives 16 inked pixels.
    s->setPosition(CCPos2(40, 16));
    s->refreshWithoutTime();
    s->visitTree();
    EXPECT_EQ(pixel(c.expectedX, 16), (Rgba{255, 0, 0, 255})) << c.type;
    EXPECT_EQ(zarntest::countInkedPixels(), 16) << c.type;
  }
}

TEST_F(ParticleTest, NothingIsDrawnWithoutParticlesOrTexture) {
  zarntest::usePixelProjection(64, 64);
  // empty has a texture but never emits; bare emits one particle but has no texture. Neither may
  // issue a draw call or ink a pixel.
  CCParticleSystemQuad* empty = redSquares(makeSystem(2), 8);
  empty->setTexture(solidTexture("white", 4, 4, 255, 255, 255, 255, false));
  CCParticleSystemQuad* bare = redSquares(makeSystem(2), 8);
  ASSERT_TRUE(bare->emitOne());
  const uint32_t before = e2d::drawCallCount;
  for (CCParticleSystemQuad* s : {empty, bare}) {
    s->setPosition(CCPos2(32, 32));
    s->refreshWithoutTime();
    s->visitTree();
  }
  EXPECT_EQ(e2d::drawCallCount, before);
  EXPECT_EQ(zarntest::countInkedPixels(), 0);
}

}  // namespace
