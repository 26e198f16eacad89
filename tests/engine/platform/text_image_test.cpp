// Text bitmaps: measurement, alignment in a box, stroke and shadow margins,
// font lookup with fallbacks, Chinese glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/CCImage.h"

using e2d::CCImage;
using e2d::CCTextAlignCode;

namespace {

// Zero width and height mean an unbounded box, so the bitmap takes the text's measured size. By
// default the text is white 20-point DejaVuSans at top-left, with no shadow or stroke.
struct TextOptions {
  int width = 0;
  int height = 0;
  CCTextAlignCode align = e2d::kCCTextAlignTopLeft;
  const char* font = "DejaVuSans";
  int size = 20;
  float red = 1, green = 1, blue = 1;
  bool shadow = false;
  float shadowX = 0, shadowY = 0, shadowBlur = 0;
  bool stroke = false;
  float strokeSize = 0;
};

// Renders a text; null when the renderer refuses it.
CCImage* render(const char* text, const TextOptions& o = TextOptions()) {
  CCImage* image = new CCImage();
  // Arguments with no TextOptions field are passed fixed values.
  if (!image->initFromText(text, o.width, o.height, o.align, o.font, o.size, o.red, o.green, o.blue,
                           o.shadow, o.shadowX, o.shadowY, 1.0f, o.shadowBlur, o.stroke, 0, 0, 1,
                           o.strokeSize)) {
    // The image is released here on refusal, so callers release only non-null results.
    image->releaseRef();
    return nullptr;
  }
  return image;
}

e2d::CCTextBlockSize measure(const char* text, const char* font = "DejaVuSans", int size = 20,
                             float w = 0, float h = 0) {
  e2d::CCTextBlockSize s{};
  // A failed measurement counts as a test failure but still returns the zeroed size.
  EXPECT_TRUE(e2d::measureTextBlock(text, font, size, w, h, &s));
  return s;
}

struct InkBox {
  // Minimums start huge and maximums at -1, so an image without ink keeps count 0 and maxX -1.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  int count = 0;
};

InkBox inkOf(const CCImage& image) {
  InkBox box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Pixels are RGBA, row by row, four bytes each, with alpha at byte 3; any nonzero alpha
      // counts as ink. For example, pixel (2,1) in a 10-wide image has its alpha at (1*10+2)*4+3 =
      // 51.
      if (image.pixelData()[(static_cast<size_t>(y) * image.width() + x) * 4 + 3] == 0) continue;
      box.minX = std::min(box.minX, x);
      box.minY = std::min(box.minY, y);
      box.maxX = std::max(box.maxX, x);
      box.maxY = std::max(box.maxY, y);
      ++box.count;
    }
  }
  return box;
}

bool samePixels(const CCImage& a, const CCImage& b) {
  // Sizes are compared first, so memcmp never reads past the smaller buffer.
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.pixelData(), b.pixelData(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

TEST(TextImageTest, TwoLinesMeasureAsTheWiderLineByBothLines) {
  const e2d::CCTextBlockSize a = measure("A");
  const e2d::CCTextBlockSize b = measure("BBBB");
  ASSERT_GT(a.width, 0);
  ASSERT_GT(b.width, a.width);
  CCImage* image = render("A\nBBBB");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), b.width);
  // Lines stack, so the height sums both line heights while the width is the wider line's.
  EXPECT_EQ(image->height(), a.height + b.height);
  EXPECT_TRUE(image->hasAlpha());
  EXPECT_TRUE(image->isPremultiplied());
  EXPECT_EQ(image->bitsPerComponent(), 8);
  image->releaseRef();
}

TEST(TextImageTest, WordsWrapToTheBoxWidth) {
  const e2d::CCTextBlockSize one = measure("wrap");
  const e2d::CCTextBlockSize free = measure("wrap wrap wrap");
  // A box one.width+10 wide fits one "wrap" but not two with a space, so the text takes three
  // lines as wide as one word.
  const e2d::CCTextBlockSize boxed = measure("wrap wrap wrap", "DejaVuSans", 20, one.width + 10, 0);
  EXPECT_EQ(free.height, one.height);
  EXPECT_EQ(boxed.height, 3 * one.height);
  EXPECT_EQ(boxed.width, one.width);
  // A word longer than the box is broken between characters.
  const e2d::CCTextBlockSize broken = measure("wwwwwwww", "DejaVuSans", 20, 30, 0);
  EXPECT_GT(broken.height, one.height);
  EXPECT_LE(broken.width, 30);
}

TEST(TextImageTest, AlignsTheBlockInsideTheBox) {
  const char* text = "Hi\nthere";
  const e2d::CCTextBlockSize block = measure(text);
  TextOptions o;
  o.width = 200;
  o.height = 100;
  CCImage* reference = render(text, o);
  ASSERT_NE(reference, nullptr);
  const InkBox base = inkOf(*reference);
  reference->releaseRef();
  const int lineW = static_cast<int>(measure("there").width);
  struct Case {
    CCTextAlignCode code;
    int dx, dy;  // of the longer line's ink from its top-left place
  };
  // Vertical centring leaves half the free height above the block. Horizontally the wider line
  // moves by the free width 200 - lineW for right alignment and by half of it when centred; if
  // lineW were 60, that is 140 and 70. A one-pixel tolerance covers rounding.
  const int centreY = static_cast<int>((100 - block.height) / 2);
  const Case cases[] = {
      {e2d::kCCTextAlignTopLeft, 0, 0},
      {e2d::kCCTextAlignTopRight, 200 - lineW, 0},
      {e2d::kCCTextAlignTop, (200 - lineW) / 2, 0},
      {e2d::kCCTextAlignBottomLeft, 0, 100 - static_cast<int>(block.height)},
      {e2d::kCCTextAlignBottom, (200 - lineW) / 2, 100 - static_cast<int>(block.height)},
      {e2d::kCCTextAlignCenter, (200 - lineW) / 2, centreY},
      {e2d::kCCTextAlignRight, 200 - lineW, centreY},
  };
  for (const Case& c : cases) {
    o.align = c.code;
    CCImage* image = render(text, o);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 200);
    EXPECT_EQ(image->height(), 100);
    const InkBox ink = inkOf(*image);
    // The wider line decides the ink's horizontal extent.
    EXPECT_NEAR(ink.maxX, base.maxX + c.dx, 1) << std::hex << c.code;
    EXPECT_NEAR(ink.minY, base.minY + c.dy, 1) << std::hex << c.code;
    EXPECT_NEAR(ink.maxY, base.maxY + c.dy, 1) << std::hex << c.code;
    image->releaseRef();
  }
}

TEST(TextImageTest, StrokeAndShadowGrowTheBitmap) {
  CCImage* plain = render("Grow");
  ASSERT_NE(plain, nullptr);
  struct Case {
    const char* name;
    bool stroke;
    float strokeSize;
    bool shadow;
    float sx, sy;
    int growW, growH;
  };
  // The margins overlap rather than add: stroke 2 with shadow -5,1 grows the bitmap by 5 and 2,
  // not by more. A shadow grows it by the size of its offsets, so 3,-4 adds 3 and 4.
  const Case cases[] = {
      {"stroke 1.5", true, 1.5f, false, 0, 0, 2, 2},
      {"shadow 3,-4", false, 0, true, 3, -4, 3, 4},
      {"both", true, 2.0f, true, -5, 1, 5, 2},
  };
  for (const Case& c : cases) {
    TextOptions o;
    o.stroke = c.stroke;
    o.strokeSize = c.strokeSize;
    o.shadow = c.shadow;
    o.shadowX = c.sx;
    o.shadowY = c.sy;
    CCImage* image = render("Grow", o);
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->width(), plain->width() + c.growW) << c.name;
    EXPECT_EQ(image->height(), plain->height() + c.growH) << c.name;
    image->releaseRef();
  }
  plain->releaseRef();
}

TEST(TextImageTest, ShadowFallsBelowAndRightOfTheText) {
  CCImage* plain = render("I");
  ASSERT_NE(plain, nullptr);
  const InkBox glyph = inkOf(*plain);
  plain->releaseRef();
  TextOptions o;
  o.shadow = true;
  o.shadowX = 3;
  o.shadowY = -4;
  CCImage* image = render("I", o);
  ASSERT_NE(image, nullptr);
  const InkBox ink = inkOf(*image);
  // A negative shadowY moves the shadow down the bitmap, so -4 pushes the lowest ink 4 rows below
  // the glyph.
  EXPECT_EQ(ink.maxY, glyph.maxY + 4);
  EXPECT_EQ(ink.maxX, glyph.maxX + 3);
  // Below the glyph only the shadow shows: black at a third of full opacity.
  int strongest = 0;
  for (int y = glyph.maxY + 1; y < image->height(); ++y) {
    for (int x = 0; x < image->width(); ++x) {
      const unsigned char* p = image->pixelData() + (static_cast<size_t>(y) * image->width() + x) * 4;
      EXPECT_EQ(p[0], 0);
      strongest = std::max<int>(strongest, p[3]);
    }
  }
  // 85 is a third of 255; red 0 at every pixel shows that the shadow is black.
  EXPECT_NEAR(strongest, 85, 1);
  image->releaseRef();
}

TEST(TextImageTest, ColourIsPremultiplied) {
  TextOptions o;
  o.red = 1;
  o.green = 0;
  o.blue = 0;
  CCImage* image = render("M", o);
  ASSERT_NE(image, nullptr);
  bool sawPartial = false;
  for (size_t i = 0; i < static_cast<size_t>(image->width()) * image->height(); ++i) {
    const unsigned char* p = image->pixelData() + i * 4;
    // Premultiplied colour never exceeds alpha. Full red at partial alpha therefore has red equal
    // to alpha, and sawPartial requires at least one such edge pixel.
    EXPECT_LE(p[0], p[3]);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    if (p[3] > 0 && p[3] < 255) sawPartial = p[0] == p[3] || sawPartial;
  }
  EXPECT_TRUE(sawPartial);
  image->releaseRef();
}

TEST(TextImageTest, ChineseTextHasInk) {
  const char* text = "\xE4\xB8\xAD\xE6\x96\x87";  // two Chinese characters
  for (int size : {12, 20}) {
    for (const char* font : {"DejaVuSans", "NoSuchFont", "WenQuanYi Micro Hei"}) {
      TextOptions o;
      o.font = font;
      o.size = size;
      CCImage* image = render(text, o);
      ASSERT_NE(image, nullptr) << font;
      const InkBox ink = inkOf(*image);
      // With two glyphs drawn, the ink must span more than 1.25 times the size (over 25 pixels at
      // size 20). An unknown font must fall back to one that has these glyphs.
      EXPECT_GT(ink.count, size * 2) << font << " " << size;
      EXPECT_GT(ink.maxX - ink.minX, size * 5 / 4) << font << " " << size;  // both characters drawn
      image->releaseRef();
    }
  }
}

TEST(TextImageTest, FontNamesAreFoundByBareNameAndFallBack) {
  CCImage* system = render("Fonts 123");
  ASSERT_NE(system, nullptr);
  struct Case {
    const char* font;
    bool sameAsSystem;
  };
  // A path, the bare file name, the spaced family name, an unknown name and the empty name all
  // render the default face pixel for pixel; the serif and mono faces differ.
  const Case cases[] = {
      {"fonts/DejaVuSans.ttf", true},
      {"DejaVu Sans", true},
      {"NoSuchFont", true},
      {"", true},
      {"DejaVuSerif", false},
      {"res/DejaVuSansMono.ttf", false},
  };
  for (const Case& c : cases) {
    TextOptions o;
    o.font = c.font;
    CCImage* image = render("Fonts 123", o);
    ASSERT_NE(image, nullptr) << c.font;
    EXPECT_EQ(samePixels(*image, *system), c.sameAsSystem) << c.font;
    image->releaseRef();
  }
  system->releaseRef();
}

TEST(TextImageTest, TabsAdvanceLikeFourSpacesAndControlsDrawNothing) {
  struct Case {
    const char* text;
    const char* drawnLike;
  };
  // A tab draws like four spaces; C0 controls, DEL and the C1 control encoded as C2 85 draw
  // nothing and take no width.
  const Case cases[] = {
      {"A\tB", "A    B"},
      {"\tIndented\nx\t\ty", "    Indented\nx        y"},
      {"AB\t", "AB"},  // trailing white space is not measured
      {"A\x01" "B\x1B\x7F", "AB"},
      {"A\xC2\x85" "B", "AB"},  // a control character beyond ASCII
  };
  for (const Case& c : cases) {
    const e2d::CCTextBlockSize got = measure(c.text);
    const e2d::CCTextBlockSize want = measure(c.drawnLike);
    EXPECT_EQ(got.width, want.width) << c.drawnLike;
    EXPECT_EQ(got.height, want.height) << c.drawnLike;
    for (CCTextAlignCode align : {e2d::kCCTextAlignTopLeft, e2d::kCCTextAlignCenter}) {
      TextOptions o;
      o.align = align;
      o.width = align == e2d::kCCTextAlignCenter ? 240 : 0;
      CCImage* image = render(c.text, o);
      CCImage* reference = render(c.drawnLike, o);
      ASSERT_NE(image, nullptr);
      ASSERT_NE(reference, nullptr);
      // Without a box, the bitmap width equals the measured width.
      if (o.width == 0) {
        EXPECT_EQ(image->width(), got.width) << c.drawnLike;
      }
      EXPECT_TRUE(samePixels(*image, *reference)) << c.drawnLike << " " << std::hex << align;
      image->releaseRef();
      reference->releaseRef();
    }
  }
  // A tab is wider than three spaces, so the four-space width is not met by chance.
  EXPECT_GT(measure("A\tB").width, measure("A   B").width);
}

TEST(TextImageTest, RefusesWhatCannotBeDrawn) {
  CCImage* image = new CCImage();
  EXPECT_FALSE(image->initFromText(nullptr, 0, 0, e2d::kCCTextAlignCenter, "DejaVuSans", 20, 1, 1,
                                   1, false, 0, 0, 0, 0, false, 0, 0, 0, 0));
  EXPECT_FALSE(image->initFromText("x", 0, 0, e2d::kCCTextAlignCenter, "DejaVuSans", 0, 1, 1, 1,
                                   false, 0, 0, 0, 0, false, 0, 0, 0, 0));
  // A box beyond what an image can hold.
  EXPECT_FALSE(image->initFromText("x", 70000, 10, e2d::kCCTextAlignCenter, "DejaVuSans", 20, 1,
                                   1, 1, false, 0, 0, 0, 0, false, 0, 0, 0, 0));
  // A refused init leaves no pixel buffer behind.
  EXPECT_EQ(image->pixelData(), nullptr);
  image->releaseRef();
  // An empty text still gives a box-sized bitmap.
  TextOptions o;
  o.width = 10;
  o.height = 12;
  // Empty text with a box still gives a bitmap of the box size, with no ink.
  CCImage* empty = render("", o);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->width(), 10);
  EXPECT_EQ(inkOf(*empty).count, 0);
  empty->releaseRef();
}

}  // namespace
