#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/scene/CCLabelAtlas.h"
#include "tests/engine/scene/sprite_test_support.h"
#include "tests/support/engine_gl.h"

namespace {

using e2d::CCLabelAtlas;
using e2d::CCTexture2D;
using e2d::CCTexturedQuad;
using zarntest::Rgba;

// A new label over the texture (items w x h from '.'), pixel scale ignored
// as the statistics display does; null when refused.
CCLabelAtlas* makeLabel(const char* text, CCTexture2D* texture, uint32_t w, uint32_t h) {
  auto* label = new CCLabelAtlas();
  label->setIgnorePixelScale(true);
  if (!label->initFromText(text, texture, w, h, '.')) {
    label->releaseRef();
    return nullptr;
  }
  return label;
}

class LabelAtlasTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    // The statistics digits: 256 x 32 pixels, items of 12 x 32.
    digits_ = keptSolidTexture(256, 32, 255, 255, 255, 255, false);
    ASSERT_NE(digits_, nullptr);
  }
  CCTexture2D* digits_ = nullptr;
};

TEST_F(LabelAtlasTest, StatisticsDigitsMapCharactersToGridItems) {
  CCLabelAtlas* label = makeLabel("0.000", digits_, 12, 32);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->itemsPerRow(), 21u);
  EXPECT_EQ(label->itemsPerColumn(), 1u);
  EXPECT_EQ(label->getQuadCount(), 5u);
  EXPECT_STREQ(label->getText(), "0.000");
  const CCTexturedQuad* quads = label->getTextureAtlas()->quadsForWriting();
  const int items[] = {2, 0, 2, 2, 2};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const CCTexturedQuad& q = quads[i];
    EXPECT_FLOAT_EQ(q.tl.u, items[i] * 12.0f / 256);
    EXPECT_FLOAT_EQ(q.tr.u, items[i] * 12.0f / 256 + 12.0f / 256);
    EXPECT_FLOAT_EQ(q.tl.v, 0);
    EXPECT_FLOAT_EQ(q.bl.v, 1);
    EXPECT_FLOAT_EQ(q.tl.x, i * 12.0f);
    EXPECT_FLOAT_EQ(q.tl.y, 32);
    EXPECT_FLOAT_EQ(q.br.x, i * 12.0f + 12);
    EXPECT_FLOAT_EQ(q.br.y, 0);
  }
  label->setText("00.0");
  EXPECT_TRUE(label->getContentSize().equals(e2d::CCExtent(48, 32)));
  label->releaseRef();
}

TEST_F(LabelAtlasTest, CapacityGrowsToALongerTextAndShorterTextsDrawFewerQuads) {
  CCLabelAtlas* label = makeLabel("000", digits_, 12, 32);
  ASSERT_NE(label, nullptr);
  e2d::CCTextureAtlas* atlas = label->getTextureAtlas();
  EXPECT_EQ(atlas->capacity(), 3u);
  label->setText("0123456");
  EXPECT_EQ(atlas->capacity(), 7u);
  EXPECT_EQ(atlas->totalQuads(), 7u);
  EXPECT_EQ(label->getQuadCount(), 7u);
  label->setText("12");
  EXPECT_EQ(atlas->capacity(), 7u);
  EXPECT_EQ(atlas->totalQuads(), 7u);
  EXPECT_EQ(label->getQuadCount(), 2u);
  EXPECT_TRUE(label->getContentSize().equals(e2d::CCExtent(24, 32)));

  // More characters than 16-bit indices can address: the atlas refuses to
  // grow, and the label draws nothing rather than past its quads.
  const std::string huge(e2d::CCTextureAtlas::kMaxCapacity + 1, '0');
  label->setText(huge.c_str());
  EXPECT_EQ(label->getQuadCount(), 0u);
  EXPECT_EQ(atlas->capacity(), 7u);
  uint32_t before = e2d::drawCallCount;
  label->visitTree();
  EXPECT_EQ(e2d::drawCallCount, before);

  label->setText("");
  EXPECT_EQ(label->getQuadCount(), 0u);
  EXPECT_EQ(atlas->totalQuads(), 7u);
  EXPECT_TRUE(label->getContentSize().equals(e2d::CCExtent(0, 32)));
  const uint32_t draws = e2d::drawCallCount;
  label->visitTree();
  EXPECT_EQ(e2d::drawCallCount, draws);
  label->releaseRef();
}

TEST_F(LabelAtlasTest, SettingTheSameTextRewritesEveryQuad) {
  CCLabelAtlas* label = makeLabel("42", digits_, 12, 32);
  ASSERT_NE(label, nullptr);
  CCTexturedQuad* quads = label->getTextureAtlas()->quadsForWriting();
  const CCTexturedQuad first = quads[0];
  std::memset(static_cast<void*>(quads), 0, 2 * sizeof(CCTexturedQuad));
  label->setText("42");
  EXPECT_EQ(std::memcmp(&quads[0], &first, sizeof first), 0);
  label->releaseRef();
}

TEST_F(LabelAtlasTest, GridsWithoutAWholeItemPerRowAreRefused) {
  CCTexture2D* narrow = zarntest::solidTexture(8, 32, 255, 255, 255, 255, false);
  struct Case {
    const char* what;
    CCTexture2D* texture;
    uint32_t w, h;
  };
  const Case cases[] = {
      {"no texture", nullptr, 12, 32},
      {"zero item width", digits_, 0, 32},
      {"zero item height", digits_, 12, 0},
      {"texture narrower than one item", narrow, 12, 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(makeLabel("0", c.texture, c.w, c.h), nullptr) << c.what;
  }
  narrow->releaseRef();
}

TEST_F(LabelAtlasTest, OpacityScalesTheStoredColourOfPremultipliedMaps) {
  CCTexture2D* premultiplied = zarntest::solidTexture(24, 8, 255, 255, 255, 255, true);
  CCLabelAtlas* label = makeLabel("..", premultiplied, 12, 8);
  premultiplied->releaseRef();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->opacityScalesColor());
  EXPECT_EQ(label->getBlendFunc().src, 1u);
  label->setColor({200, 100, 50});
  label->setOpacity(128);
  const e2d::CCColorRGB& shown = label->getShownColor();
  EXPECT_EQ(shown.r, 100);
  EXPECT_EQ(shown.g, 50);
  EXPECT_EQ(shown.b, 25);
  EXPECT_EQ(label->getColor().r, 200);
  EXPECT_EQ(label->getColor().g, 100);
  EXPECT_EQ(label->getColor().b, 50);

  label->setOpacityScalesColor(false);
  EXPECT_EQ(label->getShownColor().r, 200);
  EXPECT_EQ(label->getColor().r, 200);
  label->releaseRef();

  // A map with straight alpha blends with (770, 771) and keeps the colour.
  CCLabelAtlas* straight = makeLabel("0", digits_, 12, 32);
  EXPECT_FALSE(straight->opacityScalesColor());
  EXPECT_EQ(straight->getBlendFunc().src, 770u);
  straight->setColor({200, 100, 50});
  straight->setOpacity(128);
  EXPECT_EQ(straight->getShownColor().r, 200);
  straight->releaseRef();
}

TEST_F(LabelAtlasTest, DigitsDrawInOneCallAndColourChangesReachTheScreen) {
  // Three items of 12 x 8: '.' red, '/' green, '0' blue.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 36; ++x) {
      const int item = x / 12;
      rgba.insert(rgba.end(), {uint8_t(item == 0 ? 255 : 0), uint8_t(item == 1 ? 255 : 0),
                               uint8_t(item == 2 ? 255 : 0), 255});
    }
  }
  CCTexture2D* map = zarntest::textureFromPixels(36, 8, rgba, false);
  ASSERT_NE(map, nullptr);
  map->useNearestFiltering();
  CCLabelAtlas* label = makeLabel("0./0", map, 12, 8);
  map->releaseRef();
  ASSERT_NE(label, nullptr);
  label->setPosition(e2d::CCPos2(2, 10));

  const uint32_t draws = e2d::drawCallCount;
  label->visitTree();
  EXPECT_EQ(e2d::drawCallCount, draws + 1);
  EXPECT_EQ(pixel(8, 14), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(20, 14), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(32, 14), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixel(44, 14), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(56, 14), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(8, 20), (Rgba{0, 0, 0, 0}));

  clear(0, 0, 0, 0);
  label->setColor({0, 0, 128});
  label->visitTree();
  EXPECT_TRUE(pixel(8, 14).near(Rgba{0, 0, 128, 255}, 1)) << pixel(8, 14);
  EXPECT_EQ(pixel(20, 14), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  label->releaseRef();
}

}  // namespace
