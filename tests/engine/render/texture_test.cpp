// Textures on the headless GL surface: upload and conversion into every
// pixel format read back through the texture program, text textures,
// filtering, and the refusals.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/CCConfiguration.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTextDefinition.h"
#include "engine/render/CCTexture2D.h"
#include "tests/engine/render/texture_draw.h"
#include "tests/support/headless_gl.h"
#include "tests/support/image_fixtures.h"

using e2d::CCImage;
using e2d::CCPixelFormat;
using e2d::CCTexture2D;
using zarntest::Rgba;

namespace {

// Each test starts from a maximum texture size of 2048 and ends with the static default pixel
// format put back, so a test that lowers the limit or changes the default does not leak that into
// the next one.
class TextureTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    // Reset on every test because RefusesWhatCannotBecomeATexture lowers the limit to 16.
    e2d::CCConfiguration::shared()->setMaxTextureSize(2048);
    // The default pixel format is static state shared by every texture, and
    // ConvertsImagesIntoTheDefaultFormat changes it; TearDown restores the value saved here.
    savedFormat_ = CCTexture2D::defaultPixelFormat();
  }
  void TearDown() override {
    CCTexture2D::setDefaultPixelFormat(savedFormat_);
    zarntest::GLTest::TearDown();
  }

  // Draws the texture over the whole surface with its own program.
  void draw(CCTexture2D* texture) {
    // ASSERT_NE inside a void helper returns only from draw, so the calling test goes on and fails
    // on its pixel checks instead.
    ASSERT_NE(texture->shaderProgram(), nullptr);
    zarntest::drawTextureOverSurface(texture->glName(), texture->shaderProgram());
  }

  // Wraps raw RGBA bytes, 8 bits per component, in an image; the byte count passed is the whole
  // buffer, so pixels must hold w * h * 4 bytes. EXPECT rather than ASSERT lets it still return
  // the image to be released.
  static CCImage* imageOf(int w, int h, const zarntest::Pixels& pixels) {
    CCImage* image = new CCImage();
    EXPECT_TRUE(image->initFromRawBytes(pixels.data(), static_cast<int32_t>(pixels.size()),
                                        static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8, false));
    return image;
  }

  // Overwritten in SetUp before any test reads it.
  CCPixelFormat savedFormat_ = e2d::kCCPixelFormatRGBA8888;
};

// One upload case: texel holds the exact bytes for that format and expected is the colour the
// texture program samples back, compared with a tolerance of 1 per channel.
struct FormatCase {
  CCPixelFormat format;
  std::vector<std::uint8_t> texel;  // one texel as uploaded
  Rgba expected;                    // as sampled
};

// Copies the 16-bit word in host byte order, the layout GL reads for packed 16-bit formats, so the
// literals below stay readable as whole words.
std::vector<std::uint8_t> native16(uint16_t v) {
  std::vector<std::uint8_t> b(2);
  std::memcpy(b.data(), &v, 2);
  return b;
}

// (255, 128, 64, 200) in each format, and what sampling it gives back.
const FormatCase kFormats[] = {
    {e2d::kCCPixelFormatRGBA8888, {255, 128, 64, 200}, {255, 128, 64, 200}},
    {e2d::kCCPixelFormatRGB888, {255, 128, 64}, {255, 128, 64, 255}},
    {e2d::kCCPixelFormatRGB565, native16(0xFC08), {255, 130, 66, 255}},
    {e2d::kCCPixelFormatA8, {200}, {0, 0, 0, 200}},
    {e2d::kCCPixelFormatI8, {90}, {90, 90, 90, 255}},
    {e2d::kCCPixelFormatAI88, {90, 200}, {90, 90, 90, 200}},
    {e2d::kCCPixelFormatRGBA4444, native16(0xF84C), {255, 136, 68, 204}},
    {e2d::kCCPixelFormatRGB5A1, native16(0xFC11), {255, 132, 66, 255}},
};

// A 1 x 1 texture stretched over the surface gives every pixel the same colour, so any one pixel
// shows how the format was uploaded and sampled. Raw pixel uploads are never marked premultiplied.
TEST_F(TextureTest, UploadsEveryPixelFormat) {
  for (const FormatCase& c : kFormats) {
    SCOPED_TRACE(c.format);
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initFromPixels(c.texel.data(), c.format, 1, 1, e2d::CCExtent(1, 1)));
    EXPECT_NE(texture->glName(), 0u);
    EXPECT_EQ(texture->pixelFormat(), c.format);
    EXPECT_FALSE(texture->isAlphaPremultiplied());
    draw(texture);
    EXPECT_TRUE(pixel(10, 10).near(c.expected, 1)) << pixel(10, 10) << " expected " << c.expected;
    texture->releaseRef();
  }
}

// The image is always RGBA, and initFromImage packs it into whatever the default format is;
// checking against kFormats means the packing must match the hand-packed texels there.
TEST_F(TextureTest, ConvertsImagesIntoTheDefaultFormat) {
  const zarntest::Pixels source = zarntest::solidPixels(3, 2, 255, 128, 64, 200);
  const CCPixelFormat targets[] = {e2d::kCCPixelFormatRGBA8888, e2d::kCCPixelFormatRGB888,
                                   e2d::kCCPixelFormatRGB565, e2d::kCCPixelFormatA8,
                                   e2d::kCCPixelFormatRGBA4444, e2d::kCCPixelFormatRGB5A1};
  for (CCPixelFormat target : targets) {
    SCOPED_TRACE(target);
    CCTexture2D::setDefaultPixelFormat(target);
    CCImage* image = imageOf(3, 2, source);
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initFromImage(image));
    EXPECT_EQ(texture->pixelFormat(), target);
    EXPECT_EQ(texture->pixelWidth(), 3u);
    EXPECT_EQ(texture->pixelHeight(), 2u);
    // Every entry in targets has a row in kFormats, so the search never leaves this null.
    const FormatCase* expected = nullptr;
    for (const FormatCase& c : kFormats) {
      if (c.format == target) expected = &c;
    }
    draw(texture);
    EXPECT_TRUE(pixel(5, 5).near(expected->expected, 1)) << pixel(5, 5);
    texture->releaseRef();
    image->releaseRef();
  }
}

// The expected alignment is the largest of 8, 4, 2 and 1 dividing the row's byte length: RGB565
// width 3 is 6 bytes, giving 2; width 4 is 8 bytes, giving 8; RGB888 width 3 is 9 bytes, giving 1.
TEST_F(TextureTest, PicksTheLargestUnpackAlignmentTheRowAllows) {
  struct Case {
    CCPixelFormat format;
    uint32_t width;
    GLint alignment;
  };
  const Case cases[] = {{e2d::kCCPixelFormatRGB565, 3, 2},  {e2d::kCCPixelFormatRGB565, 4, 8},
                        {e2d::kCCPixelFormatRGBA8888, 3, 4}, {e2d::kCCPixelFormatRGBA8888, 2, 8},
                        {e2d::kCCPixelFormatA8, 3, 1},     {e2d::kCCPixelFormatRGB888, 3, 1}};
  for (const Case& c : cases) {
    CCTexture2D* texture = new CCTexture2D();
    // Null pixels still allocate storage, and the alignment is set from the row width alone.
    ASSERT_TRUE(texture->initFromPixels(nullptr, c.format, c.width, 2, e2d::CCExtent(1, 1)));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, c.alignment) << c.format << " " << c.width;
    texture->releaseRef();
  }
  // Puts back the GL default of 4 so later uploads in the same context are not read with this
  // test's last setting.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TEST_F(TextureTest, SizesAndFlagsComeFromTheImage) {
  CCImage* image = imageOf(100, 50, zarntest::solidPixels(100, 50, 5, 5, 5, 255));
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initFromImage(image));
  EXPECT_FLOAT_EQ(texture->maxS(), 1.0f);
  EXPECT_FLOAT_EQ(texture->maxT(), 1.0f);
  EXPECT_FLOAT_EQ(texture->pixelContentSize().width, 100);
  EXPECT_FLOAT_EQ(texture->pixelContentSize().height, 50);
  EXPECT_FALSE(texture->hasMipmaps());
  texture->releaseRef();
  image->releaseRef();

  // The cases sit either side of the test: a first pixel of 5 or 9 in every channel with alpha 255
  // or 250 counts as opaque black, while red 10 or alpha 249 does not.
  struct FirstPixel {
    std::uint8_t r, g, b, a;
    bool black;
  };
  const FirstPixel firsts[] = {{5, 5, 5, 255, true}, {9, 9, 9, 250, true}, {10, 0, 0, 255, false},
                               {0, 0, 0, 249, false}};
  for (const FirstPixel& f : firsts) {
    CCImage* one = imageOf(1, 1, zarntest::solidPixels(1, 1, f.r, f.g, f.b, f.a));
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initFromImage(one));
    EXPECT_EQ(t->firstPixelOpaqueBlack(), f.black) << int(f.r) << " " << int(f.a);
    t->releaseRef();
    one->releaseRef();
  }

  // A premultiplied image gives a premultiplied texture.
  const std::string png = zarntest::encodePng(2, 2, zarntest::solidPixels(2, 2, 200, 0, 0, 100), true);
  CCImage* decoded = new CCImage();
  ASSERT_TRUE(decoded->initFromBytes(png.data(), static_cast<int32_t>(png.size()),
                                     e2d::kCCImageFormatPNG, 0, 0, 8));
  CCTexture2D* t = new CCTexture2D();
  ASSERT_TRUE(t->initFromImage(decoded));
  EXPECT_TRUE(t->isAlphaPremultiplied());
  t->releaseRef();
  decoded->releaseRef();
}

// Each refusal leaves the object without a GL name, so one texture can be tried against every bad
// input in turn.
TEST_F(TextureTest, RefusesWhatCannotBecomeATexture) {
  e2d::CCConfiguration::shared()->setMaxTextureSize(16);
  CCImage* wide = imageOf(20, 4, zarntest::solidPixels(20, 4, 1, 2, 3, 4));
  CCImage* empty = new CCImage();
  CCTexture2D* texture = new CCTexture2D();
  EXPECT_FALSE(texture->initFromImage(wide));
  EXPECT_FALSE(texture->initFromImage(nullptr));
  EXPECT_FALSE(texture->initFromImage(empty));
  EXPECT_FALSE(texture->initFromImageConverted(empty, 0, 0));
  // Asking for 21 x 4 is refused, even though the image itself is only 20 wide.
  EXPECT_FALSE(texture->initFromImageConverted(wide, 21, 4));
  EXPECT_FALSE(texture->initFromPixels(nullptr, e2d::kCCPixelFormatRGBA8888, 0, 4, e2d::CCExtent(0, 4)));
  EXPECT_FALSE(texture->initFromPixels(nullptr, e2d::kCCPixelFormatRGBA8888, 4, 0, e2d::CCExtent(4, 0)));
  EXPECT_EQ(texture->glName(), 0u);
  texture->releaseRef();
  empty->releaseRef();
  wide->releaseRef();
}

// maxS and maxT are content size over storage size: 20 / 32 and 10 / 16, both 0.625, so texture
// coordinates stop at the used part.
TEST_F(TextureTest, NullPixelsGiveStorageOfTheGivenSize) {
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initFromPixels(nullptr, e2d::kCCPixelFormatRGBA4444, 32, 16,
                                      e2d::CCExtent(20, 10)));
  EXPECT_EQ(texture->pixelWidth(), 32u);
  EXPECT_EQ(texture->pixelHeight(), 16u);
  EXPECT_FLOAT_EQ(texture->maxS(), 20.0f / 32.0f);
  EXPECT_FLOAT_EQ(texture->maxT(), 10.0f / 16.0f);
  EXPECT_EQ(texture->pixelFormat(), e2d::kCCPixelFormatRGBA4444);
  texture->releaseRef();
  // Compressed formats have no raw upload: the object exists, empty.
  texture = new CCTexture2D();
  const std::uint8_t block[8] = {};
  // The block pointer is passed but nothing is uploaded; the check is that this raises no GL
  // error.
  ASSERT_TRUE(texture->initFromPixels(block, e2d::kCCPixelFormatPVRTC4, 8, 8, e2d::CCExtent(8, 8)));
  EXPECT_NE(texture->glName(), 0u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(CCTexture2D::bitsPerPixel(e2d::kCCPixelFormatPVRTC4), 4);
  // An unknown format gives -1 instead of a size.
  EXPECT_EQ(CCTexture2D::bitsPerPixel(static_cast<CCPixelFormat>(42)), -1);
  texture->releaseRef();
}

// Stretched over 64 pixels, texel 0 covers x below 32 and texel 1 the rest; linear filtering mixes
// them near the seam at 29, nearest does not.
TEST_F(TextureTest, NearestFilteringKeepsTexelEdgesSharp) {
  // Two texels, black then white, stretched over the 64-pixel-wide surface.
  const zarntest::Pixels texels = {0, 0, 0, 255, 255, 255, 255, 255};
  CCImage* image = imageOf(2, 1, texels);
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initFromImage(image));
  draw(texture);
  const Rgba blended = pixel(29, 10);
  EXPECT_GT(blended.r, 0);
  EXPECT_LT(blended.r, 255);
  texture->useNearestFiltering();
  GLint minFilter = 0;
  // The query reads whichever texture is bound, so this relies on useNearestFiltering leaving this
  // texture bound.
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  EXPECT_EQ(minFilter, GL_NEAREST);
  draw(texture);
  EXPECT_EQ(pixel(29, 10), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pixel(34, 10), (Rgba{255, 255, 255, 255}));
  texture->releaseRef();
  image->releaseRef();
}

// The 64 x 64 dimensions fix the texture size whatever the text measures, and text textures come
// back premultiplied.
TEST_F(TextureTest, TextTexturesCarryTheirText) {
  e2d::CCTextDefinition definition;
  definition.fontName = "DejaVuSans";
  definition.fontSize = 24;
  definition.fillColor = {255, 0, 0};
  definition.dimensions = e2d::CCExtent(64, 64);
  definition.horizontalAlignment = 1;
  definition.verticalAlignment = 1;
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initFromText("Hi", definition));
  EXPECT_EQ(texture->pixelWidth(), 64u);
  EXPECT_EQ(texture->pixelHeight(), 64u);
  EXPECT_TRUE(texture->isAlphaPremultiplied());
  draw(texture);
  EXPECT_GT(zarntest::countInkedPixels(), 40);
  // Only red ink, and nothing in the corners of the centred text.
  EXPECT_EQ(pixel(1, 1), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(62, 62), (Rgba{0, 0, 0, 0}));
  // Green at the centre stays 0 because the fill colour is pure red.
  EXPECT_EQ(pixel(32, 32).g, 0);
  texture->releaseRef();

  // A vertical alignment of 3 makes initFromText fail, while 1 works.
  definition.verticalAlignment = 3;
  CCTexture2D* refused = new CCTexture2D();
  EXPECT_FALSE(refused->initFromText("Hi", definition));
  refused->releaseRef();
}

}  // namespace
