// System-font labels: rendering only on a change of text or looks, content
// size equal to the rendered size in points, the text definition at a pixel
// scale, the outline, and what the drawn label looks like.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCLabelTextCache.h"
#include "tests/engine/scene/sprite_test_support.h"
#include "tests/support/headless_gl.h"

namespace {

using e2d::CCLabelTTF;
using e2d::CCLabelTextCache;

constexpr const char* kFont = "DejaVuSans";

class LabelTTFTest : public spritetest::SpriteGLTest {
 protected:
  int surfaceWidth() const override { return 128; }
  int surfaceHeight() const override { return 64; }
  void SetUp() override {
    spritetest::SpriteGLTest::SetUp();
    // The shared cache is destroyed before and after each test, so renders() counts from zero and
    // no texture cached by an earlier test turns a render into a hit.
    CCLabelTextCache::destroyShared();
  }
  void TearDown() override {
    CCLabelTextCache::destroyShared();
    spritetest::SpriteGLTest::TearDown();
  }
  // The shared cache is the one labels render through, as the counts in these tests show.
  static uint64_t renders() { return CCLabelTextCache::shared()->renders(); }

  // Pixels of the surface matching a test, after drawing the label alone.
  template <class Match>
  int countPixels(CCLabelTTF* label, Match match) {
    // Clearing to transparent black means that only pixels drawn by this label can match.
    clear(0, 0, 0, 0);
    label->visitTree();
    const std::vector<uint8_t> px = zarntest::readAllPixels();
    int n = 0;
    // Pixels come as RGBA quadruples; the i + 3 bound stops at the last whole one.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
      if (match(px[i], px[i + 1], px[i + 2], px[i + 3])) ++n;
    }
    return n;
  }
};

TEST_F(LabelTTFTest, EmptyTextKeepsThePlaceholderAndRendersNothing) {
  CCLabelTTF* label = CCLabelTTF::createFromText("", "Helvetica", 12);
  ASSERT_NE(label, nullptr);
  // Empty text keeps the placeholder texture from the texture cache, which is why nothing renders
  // and the content size stays zero.
  EXPECT_EQ(label->getTexture(), e2d::CCTextureCache::shared()->findTexture("cc_2x2_white_image"));
  EXPECT_EQ(label->getContentSize().width, 0);
  EXPECT_EQ(label->getContentSize().height, 0);
  EXPECT_EQ(renders(), 0u);
  EXPECT_STREQ(label->getText(), "");
}

TEST_F(LabelTTFTest, RendersOnlyWhenTheTextOrTheFontChanges) {
  CCLabelTTF* label = CCLabelTTF::createFromText("A", kFont, 20);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(renders(), 1u);
  e2d::CCTexture2D* textureA = label->getTexture();
  // An extra reference keeps textureA alive while the label drops it, so later pointer comparisons
  // stay meaningful; it is given back at the end.
  textureA->retainRef();

  label->setText("A");
  // Setting the text already shown is a no-op: no render, same texture.
  EXPECT_EQ(renders(), 1u);
  EXPECT_EQ(label->getTexture(), textureA);

  label->setText("B");
  // A new text renders, for two in all.
  EXPECT_EQ(renders(), 2u);
  EXPECT_NE(label->getTexture(), textureA);
  EXPECT_STREQ(label->getText(), "B");

  // Back to a text shown before: a new texture for the label, but the text
  // is not rasterised again.
  label->setText("A");
  // "A" is still in the shared cache from the first render, so no third render happens.
  EXPECT_EQ(renders(), 2u);
  EXPECT_EQ(label->getTexture(), textureA);

  // Next frame's label for the same string costs no rendering either...
  CCLabelTTF* again = CCLabelTTF::createFromText("A", kFont, 20);
  EXPECT_EQ(renders(), 2u);
  EXPECT_EQ(again->getTexture(), textureA);
  // ...unless its font or size differ.
  CCLabelTTF::createFromText("A", "WenQuanYi Micro Hei", 20);
  EXPECT_EQ(renders(), 3u);
  // Only the size differs from the cached "A", and that is enough for a fourth render.
  CCLabelTTF::createFromText("A", kFont, 21);
  EXPECT_EQ(renders(), 4u);
  textureA->releaseRef();
}

class LabelScaleTest : public LabelTTFTest, public ::testing::WithParamInterface<float> {};

TEST_P(LabelScaleTest, ContentSizeIsTheRenderedSizeInPoints) {
  const float scale = GetParam();
  // The scale must be set before the label is made, because the label renders its texture at
  // creation.
  e2d::CCDirector::shared()->setPixelScale(scale);
  CCLabelTTF* label = CCLabelTTF::createFromText("Score 120", kFont, 14);
  ASSERT_NE(label, nullptr);
  const e2d::CCExtent& pixels = label->getTexture()->pixelContentSize();
  ASSERT_GT(pixels.width, 0);
  // Points are pixels divided by the scale. At 2.0, a texture 140 pixels wide gives a content
  // width of 70.
  EXPECT_FLOAT_EQ(label->getContentSize().width, pixels.width / scale);
  EXPECT_FLOAT_EQ(label->getContentSize().height, pixels.height / scale);
  // The texture rect is in points too, so it matches the content size and not the pixel size.
  EXPECT_FLOAT_EQ(label->getTextureRect().size.width, pixels.width / scale);
}

INSTANTIATE_TEST_SUITE_P(PixelScales, LabelScaleTest, ::testing::Values(1.0f, 2.0f));

TEST_F(LabelTTFTest, ShortFormsAlignAsDocumented) {
  // createFromText centres horizontally (1), while initFromText below leaves 0: the two short
  // forms differ.
  CCLabelTTF* made = CCLabelTTF::createFromText("x", kFont, 12);
  EXPECT_EQ(made->getHorizontalAlignment(), 1);
  EXPECT_EQ(made->getVerticalAlignment(), 0);

  // The test owns this label through new, hence its own releaseRef.
  auto* initialised = new CCLabelTTF();
  ASSERT_TRUE(initialised->initFromText("x", kFont, 12));
  EXPECT_EQ(initialised->getHorizontalAlignment(), 0);
  EXPECT_EQ(initialised->getVerticalAlignment(), 0);
  initialised->releaseRef();

  auto* plain = new CCLabelTTF();
  // The bare initialise takes Helvetica at 12 and an empty text.
  ASSERT_TRUE(plain->initialise());
  EXPECT_STREQ(plain->getFontName(), "Helvetica");
  EXPECT_FLOAT_EQ(plain->getFontSize(), 12);
  EXPECT_STREQ(plain->getText(), "");
  plain->releaseRef();
}

TEST_F(LabelTTFTest, TextDefinitionIsInPixels) {
  e2d::CCDirector::shared()->setPixelScale(2.0f);
  CCLabelTTF* label = CCLabelTTF::createFromTextAligned("", kFont, 12, e2d::CCExtent(100, 0), 2, 1);
  label->enableOutline(e2d::CCColorRGB{255, 0, 0}, 1.5f, false);
  // In pixels at scale 2, every length doubles: font 12 gives 24, box width 100 gives 200, and
  // stroke 1.5 gives 3. A height of 0 stays 0.
  const e2d::CCTextDefinition d = label->makeTextDefinition(true);
  EXPECT_EQ(d.fontSize, 24);
  EXPECT_EQ(d.fontName, kFont);
  EXPECT_FLOAT_EQ(d.dimensions.width, 200);
  EXPECT_FLOAT_EQ(d.dimensions.height, 0);
  EXPECT_EQ(d.horizontalAlignment, 2);
  EXPECT_EQ(d.verticalAlignment, 1);
  EXPECT_TRUE(d.strokeEnabled);
  EXPECT_FLOAT_EQ(d.strokeSize, 3);
  EXPECT_EQ(d.strokeColor.r, 255);
  EXPECT_FALSE(d.shadowEnabled);
  // No fill colour was set, and green at 255 shows the default fill.
  EXPECT_EQ(d.fillColor.g, 255);

  // With false, the same label gives its values in points, unscaled.
  const e2d::CCTextDefinition points = label->makeTextDefinition(false);
  EXPECT_EQ(points.fontSize, 12);
  EXPECT_FLOAT_EQ(points.strokeSize, 1.5f);

  // Truncated toward zero: 12.7 points at scale 2 is 25 pixels.
  CCLabelTTF* odd = CCLabelTTF::createFromText("", kFont, 12.7f);
  // 12.7 * 2 = 25.4, and truncation gives 25 instead of rounding.
  EXPECT_EQ(odd->makeTextDefinition(true).fontSize, 25);
}

TEST_F(LabelTTFTest, OutlineRendersOnlyWhenItChanges) {
  CCLabelTTF* label = CCLabelTTF::createFromText("Hi", kFont, 20);
  EXPECT_EQ(renders(), 1u);

  // Stored, shown from the next text change.
  label->enableOutline(e2d::CCColorRGB{255, 0, 0}, 2, false);
  EXPECT_TRUE(label->isOutlineEnabled());
  // Enabling the outline without an update only stores it: no render yet.
  EXPECT_EQ(renders(), 1u);
  label->setText("Ho");
  EXPECT_EQ(renders(), 2u);

  // The same outline again changes nothing.
  label->enableOutline(e2d::CCColorRGB{255, 0, 0}, 2, true);
  // The outline equals the stored one, so even with update set nothing renders.
  EXPECT_EQ(renders(), 2u);
  // A new colour with update now renders at once.
  label->enableOutline(e2d::CCColorRGB{0, 0, 255}, 2, true);
  EXPECT_EQ(renders(), 3u);
}

TEST_F(LabelTTFTest, TheOutlineShowsAroundTheText) {
  // Red means strong red, little green and blue, and mostly opaque, so that the white fill's edges
  // are not counted.
  auto red = [](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return r > 150 && g < 60 && b < 60 && a > 150;
  };
  // White ignores alpha; the fill reads white in the colour channels.
  auto white = [](uint8_t r, uint8_t g, uint8_t b, uint8_t) { return r > 200 && g > 200 && b > 200; };

  CCLabelTTF* label = CCLabelTTF::createFromText("HI", kFont, 32);
  ASSERT_NE(label, nullptr);
  // The centre of the 128 by 64 surface, so the text lies fully on it.
  label->setPosition(e2d::CCPos2(64, 32));
  EXPECT_GT(countPixels(label, white), 20);
  // Before the outline, no pixel of the label reads red.
  EXPECT_EQ(countPixels(label, red), 0);

  label->enableOutline(e2d::CCColorRGB{255, 0, 0}, 2, true);
  // The outline now renders at once and puts red around the glyphs. The lower bound for white
  // allows for fewer white pixels once the outline is drawn.
  EXPECT_GT(countPixels(label, red), 20);
  EXPECT_GT(countPixels(label, white), 5);
}

TEST_F(LabelTTFTest, DrawsItsTextWhereItIsPlaced) {
  CCLabelTTF* label = CCLabelTTF::createFromText("Gold", kFont, 16);
  ASSERT_NE(label, nullptr);
  // With the anchor at the origin, the position is the lower-left corner, so the content box spans
  // x 70 up to 70 + width and y 10 up to 10 + height.
  label->setAnchor(e2d::CCPos2(0, 0));
  label->setPosition(e2d::CCPos2(70, 10));
  clear(0, 0, 0, 0);
  label->visitTree();
  const e2d::CCExtent size = label->getContentSize();
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < surfaceHeight(); ++y) {
    for (int x = 0; x < surfaceWidth(); ++x) {
      // Pixels left transparent by the clear were not drawn.
      if (pixel(x, y).a == 0) continue;
      const bool in = x >= 70 && x < 70 + size.width && y >= 10 && y < 10 + size.height;
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 20);
  // No drawn pixel may fall outside the content box.
  EXPECT_EQ(outside, 0);
}

}  // namespace
