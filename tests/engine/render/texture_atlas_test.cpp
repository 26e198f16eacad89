#include "engine/render/CCTextureAtlas.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/CCMatrix.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

namespace {

using zarntest::Rgba;

// Texels (first row first): red, green / blue, white.
const std::vector<std::uint8_t> kTexels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Rgba kNone{0, 0, 0, 0};

// An 8 x 8 quad at (x, y) whose four corners sample the centre of texel
// (tx, ty), in white: drawn it shows that texel's colour.
e2d::CCTexturedQuad quadAt(float x, float y, int tx, int ty) {
  const float u = (float(tx) + 0.5f) / 2.0f, v = (float(ty) + 0.5f) / 2.0f;
  const e2d::CCColorRGBA white{255, 255, 255, 255};
  e2d::CCTexturedQuad q;
  q.tl = {x, y + 8, 0, white, u, v};
  q.bl = {x, y, 0, white, u, v};
  q.tr = {x + 8, y + 8, 0, white, u, v};
  q.br = {x + 8, y, 0, white, u, v};
  return q;
}

class TextureAtlasTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    texture = new e2d::CCTexture2D();
    ASSERT_TRUE(texture->initFromPixels(kTexels.data(), e2d::kCCPixelFormatRGBA8888, 2, 2,
                                        e2d::CCExtent(2, 2)));
    zarntest::usePixelProjection(64, 64);
  }
  void TearDown() override {
    if (texture) texture->releaseRef();
    zarntest::GLTest::TearDown();
  }
  // Draws through the sprite program as the engine's drawing nodes do.
  void draw(e2d::CCTextureAtlas* atlas, uint32_t count, uint32_t start = 0) {
    e2d::CCGLProgram* p = e2d::CCShaderCache::shared()->programNamed("ShaderPositionTextureColor");
    p->activate();
    p->applyBuiltinUniforms();
    e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    atlas->drawQuadRange(count, start);
  }
  e2d::CCTextureAtlas* makeAtlas(uint32_t capacity) {
    auto* atlas = new e2d::CCTextureAtlas();
    EXPECT_TRUE(atlas->initForTexture(texture, capacity));
    return atlas;
  }
  e2d::CCTexture2D* texture = nullptr;
};

TEST_F(TextureAtlasTest, ThreeQuadsDrawInOneDrawCall) {
  e2d::CCTextureAtlas* atlas = makeAtlas(4);
  atlas->setQuadAt(quadAt(4, 4, 0, 0), 0);
  atlas->setQuadAt(quadAt(20, 4, 1, 0), 1);
  atlas->setQuadAt(quadAt(36, 4, 0, 1), 2);
  EXPECT_EQ(atlas->totalQuads(), 3u);
  const uint32_t before = e2d::drawCallCount;
  draw(atlas, atlas->totalQuads());
  EXPECT_EQ(e2d::drawCallCount, before + 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(pixel(8, 8), kRed);
  EXPECT_EQ(pixel(24, 8), kGreen);
  EXPECT_EQ(pixel(40, 8), kBlue);
  EXPECT_EQ(pixel(52, 8), kNone);  // the fourth quad is not drawn
  EXPECT_EQ(pixel(8, 20), kNone);
  EXPECT_EQ(zarntest::countInkedPixels(), 3 * 64);
  // The atlas keeps its vertex array bound, and the texture on unit 0.
  GLint vao = -1, tex = -1;
  glGetIntegerv(0x85B5 /* GL_VERTEX_ARRAY_BINDING_OES */, &vao);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
  EXPECT_EQ(GLuint(vao), atlas->vertexArrayObject());
  EXPECT_EQ(GLuint(tex), texture->glName());
  atlas->releaseRef();
}

TEST_F(TextureAtlasTest, ChangedQuadAppearsAfterTheNextDraw) {
  e2d::CCTextureAtlas* atlas = makeAtlas(3);
  atlas->setQuadAt(quadAt(4, 4, 0, 0), 0);
  atlas->setQuadAt(quadAt(20, 4, 1, 0), 1);
  draw(atlas, 2);
  EXPECT_FALSE(atlas->isDirty());
  EXPECT_EQ(pixel(24, 8), kGreen);

  atlas->setQuadAt(quadAt(20, 4, 1, 1), 1);
  EXPECT_TRUE(atlas->isDirty());
  clear(0, 0, 0, 0);
  draw(atlas, 2);
  EXPECT_EQ(pixel(24, 8), kWhite);
  EXPECT_EQ(pixel(8, 8), kRed);

  // Written through a pointer kept from before: reaches the GPU only once
  // something marks the atlas dirty again.
  e2d::CCTexturedQuad* quads = atlas->quadsForWriting();
  atlas->markDirty(false);
  quads[0] = quadAt(4, 4, 0, 1);
  clear(0, 0, 0, 0);
  draw(atlas, 2);
  EXPECT_EQ(pixel(8, 8), kRed);
  atlas->markDirty(true);
  clear(0, 0, 0, 0);
  draw(atlas, 2);
  EXPECT_EQ(pixel(8, 8), kBlue);

  // Removing the first quad moves the second down; inserting puts one back in front.
  atlas->removeQuadAt(0);
  EXPECT_EQ(atlas->totalQuads(), 1u);
  clear(0, 0, 0, 0);
  draw(atlas, atlas->totalQuads());
  EXPECT_EQ(pixel(24, 8), kWhite);
  EXPECT_EQ(pixel(8, 8), kNone);
  atlas->insertQuadAt(quadAt(4, 4, 1, 0), 0);
  clear(0, 0, 0, 0);
  draw(atlas, atlas->totalQuads());
  EXPECT_EQ(pixel(8, 8), kGreen);
  EXPECT_EQ(pixel(24, 8), kWhite);
  // A blanked quad collapses to the origin and vanishes.
  e2d::blankBatchQuad(atlas, 0);
  EXPECT_TRUE(atlas->isDirty());
  clear(0, 0, 0, 0);
  draw(atlas, atlas->totalQuads());
  EXPECT_EQ(pixel(8, 8), kNone);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[0].tl.u, 0.75f);
  atlas->releaseRef();
}

TEST_F(TextureAtlasTest, CapacitiesBeyondSixteenBitIndicesAreRefused) {
  const uint32_t refs = texture->refCount();
  auto* tooBig = new e2d::CCTextureAtlas();
  EXPECT_FALSE(tooBig->initForTexture(texture, e2d::CCTextureAtlas::kMaxCapacity + 1));
  EXPECT_EQ(tooBig->capacity(), 0u);
  EXPECT_EQ(tooBig->texture(), nullptr);
  EXPECT_EQ(texture->refCount(), refs);
  tooBig->releaseRef();

  e2d::CCTextureAtlas* atlas = makeAtlas(e2d::CCTextureAtlas::kMaxCapacity);
  EXPECT_EQ(texture->refCount(), refs + 1);
  // The last quad's indices reach the last 16-bit vertex number without wrapping.
  const uint16_t* last = atlas->indices() + (e2d::CCTextureAtlas::kMaxCapacity - 1) * 6;
  EXPECT_EQ(last[0], 65532);
  EXPECT_EQ(last[3], 65535);
  EXPECT_EQ(last[5], 65533);
  const uint16_t* second = atlas->indices() + 6;
  const uint16_t expected[6] = {4, 5, 6, 7, 6, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(second[i], expected[i]);
  EXPECT_FALSE(atlas->resizeCapacity(e2d::CCTextureAtlas::kMaxCapacity + 1));
  EXPECT_EQ(atlas->capacity(), e2d::CCTextureAtlas::kMaxCapacity);
  EXPECT_FALSE(atlas->resizeCapacity(0xFFFFFFFFu));
  // The far end of the atlas draws where it should.
  atlas->setQuadAt(quadAt(36, 36, 1, 1), e2d::CCTextureAtlas::kMaxCapacity - 1);
  draw(atlas, 1, e2d::CCTextureAtlas::kMaxCapacity - 1);
  EXPECT_EQ(pixel(40, 40), kWhite);
  EXPECT_EQ(zarntest::countInkedPixels(), 64);
  atlas->releaseRef();
  EXPECT_EQ(texture->refCount(), refs);
}

TEST_F(TextureAtlasTest, VertexBufferHoldsTheWholeCapacity) {
  e2d::CCTextureAtlas* atlas = makeAtlas(8);
  for (uint32_t i = 0; i < 8; ++i) atlas->setQuadAt(quadAt(float(i * 8), 4, int(i % 2), 0), i);
  // A small draw uploads; a later larger one without a change must still
  // read inside the buffer and see every quad.
  draw(atlas, 2);
  GLint size = 0;
  glBindBuffer(GL_ARRAY_BUFFER, atlas->vertexBuffer());
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  EXPECT_EQ(size, 8 * 96);
  clear(0, 0, 0, 0);
  draw(atlas, 8);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(pixel(60, 8), kGreen);
  EXPECT_EQ(zarntest::countInkedPixels(), 8 * 64);
  // Ranges past the capacity are cut to it.
  const uint32_t before = e2d::drawCallCount;
  draw(atlas, 100, 6);
  draw(atlas, 1, 8);
  EXPECT_EQ(e2d::drawCallCount, before + 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // Growing keeps the quads, zeroes the new ones and re-sizes the buffers.
  ASSERT_TRUE(atlas->resizeCapacity(12));
  EXPECT_EQ(atlas->totalQuads(), 8u);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[7].bl.x, 56.0f);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[11].bl.x, 0.0f);
  glBindBuffer(GL_ARRAY_BUFFER, atlas->vertexBuffer());
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  EXPECT_EQ(size, 12 * 96);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, atlas->indexBuffer());
  glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  EXPECT_EQ(size, 12 * 12);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  clear(0, 0, 0, 0);
  draw(atlas, 12);
  EXPECT_EQ(zarntest::countInkedPixels(), 8 * 64);  // the new zero quads draw nothing
  atlas->releaseRef();
}

TEST_F(TextureAtlasTest, QuadBookkeeping) {
  e2d::CCTextureAtlas* atlas = makeAtlas(8);
  EXPECT_TRUE(atlas->isDirty());
  atlas->setQuadAt(quadAt(1, 1, 0, 0), 0);
  atlas->setQuadAt(quadAt(2, 2, 0, 0), 1);
  // Setting index 5 with 2 in use makes 6; quads 2 to 4 stay zero.
  atlas->setQuadAt(quadAt(5, 5, 0, 0), 5);
  EXPECT_EQ(atlas->totalQuads(), 6u);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[3].tl.y, 0.0f);
  // Out of range: ignored.
  atlas->setQuadAt(quadAt(9, 9, 0, 0), 8);
  atlas->insertQuadAt(quadAt(9, 9, 0, 0), 7);
  atlas->removeQuadAt(6);
  EXPECT_EQ(atlas->totalQuads(), 6u);
  // Inserting at the end appends; removing the last moves nothing.
  atlas->insertQuadAt(quadAt(6, 6, 0, 0), 6);
  EXPECT_EQ(atlas->totalQuads(), 7u);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[6].bl.x, 6.0f);
  atlas->removeQuadAt(6);
  EXPECT_EQ(atlas->totalQuads(), 6u);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[6].bl.x, 6.0f);  // the slot keeps its bytes
  // Inserting in the middle moves the rest up.
  atlas->insertQuadAt(quadAt(3, 3, 0, 0), 1);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[1].bl.x, 3.0f);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[2].bl.x, 2.0f);
  EXPECT_FLOAT_EQ(atlas->quadsForWriting()[6].bl.x, 5.0f);
  // Drawing nothing changes nothing.
  atlas->markDirty(true);
  const uint32_t before = e2d::drawCallCount;
  atlas->drawQuadRange(0, 0);
  EXPECT_TRUE(atlas->isDirty());
  EXPECT_EQ(e2d::drawCallCount, before);
  // Resizing to the same capacity changes nothing; smaller cuts the total.
  atlas->markDirty(false);
  EXPECT_TRUE(atlas->resizeCapacity(8));
  EXPECT_FALSE(atlas->isDirty());
  EXPECT_TRUE(atlas->resizeCapacity(4));
  EXPECT_EQ(atlas->totalQuads(), 4u);
  EXPECT_EQ(atlas->capacity(), 4u);
  EXPECT_TRUE(atlas->isDirty());
  atlas->addToTotalQuads(3);
  EXPECT_EQ(atlas->totalQuads(), 7u);
  draw(atlas, atlas->totalQuads());  // more than the capacity: cut to it
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  // Texture swap retains the new one and releases the old.
  const uint32_t refs = texture->refCount();
  atlas->setTexture(texture);
  EXPECT_EQ(texture->refCount(), refs);
  atlas->setTexture(nullptr);
  EXPECT_EQ(texture->refCount(), refs - 1);
  atlas->releaseRef();
}

TEST_F(TextureAtlasTest, EmptyAtlasInitialisesAndDrawsNothing) {
  e2d::CCTextureAtlas* atlas = makeAtlas(0);
  EXPECT_EQ(atlas->capacity(), 0u);
  EXPECT_EQ(atlas->totalQuads(), 0u);
  const uint32_t before = e2d::drawCallCount;
  draw(atlas, 1);
  EXPECT_EQ(e2d::drawCallCount, before);
  EXPECT_EQ(zarntest::countInkedPixels(), 0);
  ASSERT_TRUE(atlas->resizeCapacity(2));
  atlas->setQuadAt(quadAt(4, 4, 1, 0), 0);
  draw(atlas, 1);
  EXPECT_EQ(pixel(8, 8), kGreen);
  atlas->releaseRef();

  auto* nullTexture = new e2d::CCTextureAtlas();
  EXPECT_TRUE(nullTexture->initForTexture(nullptr, 2));
  nullTexture->releaseRef();
}

}  // namespace
