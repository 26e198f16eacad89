// Decoding images stored in the less common layouts: 16-bit and interlaced
// PNGs, grey with alpha and tiled TIFFs, JPEGs of ink channels. Every one
// must give the 8-bit RGBA bitmap the plain layouts give.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/CCImage.h"
#include "tests/support/image_fixtures.h"

using e2d::CCImage;
using zarntest::Pixels;
using zarntest::Samples;

namespace {

// Decodes by content; an empty vector when the decoder refuses.
Pixels decodeToPixels(const std::string& bytes, int* w = nullptr, int* h = nullptr,
                      bool* premultiplied = nullptr) {
  // The format is left unspecified so the decoder is chosen from the bytes. The output copies
  // width × height × 4 bytes, and the image is released through its reference count.
  CCImage* image = new CCImage();
  Pixels out;
  if (image->initFromBytes(bytes.data(), static_cast<int32_t>(bytes.size()),
                           e2d::kCCImageFormatUnspecified, 0, 0, 8)) {
    const size_t size = static_cast<size_t>(image->width()) * image->height() * 4;
    out.assign(image->pixelData(), image->pixelData() + size);
    if (w != nullptr) *w = image->width();
    if (h != nullptr) *h = image->height();
    if (premultiplied != nullptr) *premultiplied = image->isPremultiplied();
  }
  image->releaseRef();
  return out;
}

// Rounds a 16-bit sample to the nearest 8-bit step: 32768 gives (32768 × 255 + 32767) / 65535 =
// 128, and 16384 gives 64.
int to8(int v16) { return (v16 * 255 + 32767) / 65535; }
// Rounded premultiplication: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
int premultiply(int c, int a) { return (c * a + 127) / 255; }

// A w x h image whose every pixel differs, with alpha from 0 to 65535.
Samples gradient16(int w, int h) {
  Samples s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int i = y * w + x;
      s.push_back(static_cast<uint16_t>((i * 2477 + 129) % 65536));
      s.push_back(static_cast<uint16_t>((i * 7919 + 32768) % 65536));
      s.push_back(static_cast<uint16_t>(65535 - (i * 997) % 65536));
      // Pixel 0 is fully transparent and pixel 1 fully opaque, so both alpha extremes pass through
      // the decoder.
      s.push_back(static_cast<uint16_t>(i == 0 ? 0 : (i == 1 ? 65535 : (i * 4111 + 300) % 65536)));
    }
  }
  return s;
}

// ---- 16-bit PNG ---------------------------------------------------------

TEST(ImageLayoutTest, SixteenBitPngSamplesAreScaledWithoutAGammaStep) {
  // Two pixels of four samples each, which to8 maps to 128, 128, 128, 255 and 255, 0, 64, 255.
  const Samples pixels = {32768, 32768, 32768, 65535, 65535, 0, 16384, 65535};
  for (bool interlaced : {false, true}) {
    const std::string png =
        zarntest::encodePngSamples(2, 1, pixels, zarntest::PngLayout{16, false, interlaced, 0});
    bool premultiplied = true;
    // The flag starts true, so the check proves that the decoder cleared it.
    const Pixels out = decodeToPixels(png, nullptr, nullptr, &premultiplied);
    ASSERT_EQ(out, (Pixels{128, 128, 128, 255, 255, 0, 64, 255})) << "interlaced " << interlaced;
    EXPECT_FALSE(premultiplied);
  }
}

TEST(ImageLayoutTest, SixteenBitPngsWithAlphaDecodeExactlyInterlacedOrNot) {
  // Wider and taller than 8 so that every interlace pass holds pixels.
  const int w = 13;
  const int h = 11;
  const Samples source = gradient16(w, h);
  Pixels want;
  // The expectation follows the rule: round each 16-bit sample to 8 bits first, then premultiply
  // the colour by the rounded alpha.
  for (size_t i = 0; i < source.size(); i += 4) {
    const int a = to8(source[i + 3]);
    for (int c = 0; c < 3; ++c) want.push_back(static_cast<uint8_t>(premultiply(to8(source[i + c]), a)));
    want.push_back(static_cast<uint8_t>(a));
  }
  for (bool interlaced : {false, true}) {
    const std::string png =
        zarntest::encodePngSamples(w, h, source, zarntest::PngLayout{16, true, interlaced, 0});
    int gotW = 0;
    int gotH = 0;
    bool premultiplied = false;
    const Pixels out = decodeToPixels(png, &gotW, &gotH, &premultiplied);
    EXPECT_EQ(gotW, w);
    EXPECT_EQ(gotH, h);
    EXPECT_TRUE(premultiplied);
    EXPECT_EQ(out, want) << "interlaced " << interlaced;
  }
}

TEST(ImageLayoutTest, EightBitPngsDecodeAsBeforeInterlacedOrNot) {
  const int w = 10;
  const int h = 9;
  Samples source = gradient16(w, h);
  // Shifting right by 8 keeps each sample's high byte, which gives an 8-bit version of the same
  // picture.
  for (uint16_t& v : source) v = static_cast<uint16_t>(v >> 8);
  Pixels want;
  for (size_t i = 0; i < source.size(); i += 4) {
    // At 8 bits the samples premultiply directly, with no rounding step from 16 bits.
    for (int c = 0; c < 3; ++c) want.push_back(static_cast<uint8_t>(premultiply(source[i + c], source[i + 3])));
    want.push_back(static_cast<uint8_t>(source[i + 3]));
  }
  for (bool interlaced : {false, true}) {
    const std::string png =
        zarntest::encodePngSamples(w, h, source, zarntest::PngLayout{8, true, interlaced, 0});
    EXPECT_EQ(decodeToPixels(png), want) << "interlaced " << interlaced;
  }
}

TEST(ImageLayoutTest, AGammaChunkConvertsBothDepthsAlike) {
  // Linear-light files: mid grey is brightened to the display's curve at
  // either depth.
  const Samples eight = {128, 64, 200, 255};
  // Each 16-bit sample is the 8-bit one times 257, the exact widening (255 × 257 = 65535). Both
  // files therefore hold the same colour and may differ only by the tolerance of 3.
  const Samples sixteen = {128 * 257, 64 * 257, 200 * 257, 65535};
  const Pixels a = decodeToPixels(zarntest::encodePngSamples(1, 1, eight, {8, false, false, 1.0}));
  const Pixels b = decodeToPixels(zarntest::encodePngSamples(1, 1, sixteen, {16, false, false, 1.0}));
  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 4u);
  // A result above 180 shows that the input of 128 was brightened rather than passed through.
  EXPECT_GT(a[0], 180);
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(a[c], b[c], 3) << "component " << c;
}

// ---- TIFF ---------------------------------------------------------------

// The same picture as grey + alpha and as RGBA samples, at 8 or 16 bits.
struct GreyPicture {
  Samples grey;
  Samples rgba;
};

// Grey g appears as (g, g, g) in the RGBA copy with the same alpha. Every fifth pixel is opaque.
GreyPicture greyPicture(int w, int h, int bits) {
  GreyPicture p;
  const int top = bits == 16 ? 65535 : 255;
  for (int i = 0; i < w * h; ++i) {
    const int g = (i * 37 + 11) % (top + 1);
    const int a = i % 5 == 0 ? top : (i * 53 + 7) % (top + 1);
    p.grey.insert(p.grey.end(), {static_cast<uint16_t>(g), static_cast<uint16_t>(a)});
    p.rgba.insert(p.rgba.end(), {static_cast<uint16_t>(g), static_cast<uint16_t>(g),
                                 static_cast<uint16_t>(g), static_cast<uint16_t>(a)});
  }
  return p;
}

TEST(ImageLayoutTest, GreyWithAlphaTiffsMatchTheSamePictureAsRgba) {
  struct Case {
    int bits;
    int tileSide;
  };
  const Case cases[] = {{8, 0}, {16, 0}, {8, 16}, {16, 16}};
  for (const Case& c : cases) {
    // 20 x 18 with 16-pixel tiles leaves clipped tiles at the right and bottom.
    const int w = 20;
    const int h = 18;
    const GreyPicture picture = greyPicture(w, h, c.bits);
    const std::string grey =
        zarntest::encodeTiffSamples(w, h, picture.grey, {2, c.bits, false, c.tileSide});
    const std::string rgba =
        zarntest::encodeTiffSamples(w, h, picture.rgba, {4, c.bits, false, c.tileSide});
    bool premultiplied = false;
    const Pixels fromGrey = decodeToPixels(grey, nullptr, nullptr, &premultiplied);
    const Pixels fromRgba = decodeToPixels(rgba);
    // The size is asserted first so that the indexing below stays in range.
    ASSERT_EQ(fromGrey.size(), static_cast<size_t>(w * h * 4)) << c.bits << " bits";
    EXPECT_TRUE(premultiplied);
    EXPECT_EQ(fromGrey, fromRgba) << c.bits << " bits, tiles " << c.tileSide;
    // Spot checks against the rule itself: pixel 1 is half covered or so.
    const int top = c.bits == 16 ? 65535 : 255;
    // At 8 bits, pixel 1 has grey 48 and alpha 60, so red must be (48 × 60 + 127) / 255 = 11. At
    // 16 bits, both samples round to 0 first.
    const int g = c.bits == 16 ? to8(picture.grey[2]) : picture.grey[2];
    const int a = c.bits == 16 ? to8(picture.grey[3]) : picture.grey[3];
    // Guards the spot check, because an opaque pixel would pass whether or not premultiplication
    // happened.
    ASSERT_LT(picture.grey[3], top);
    EXPECT_EQ(fromGrey[4], premultiply(g, a));
    EXPECT_EQ(fromGrey[7], a);
  }
}

TEST(ImageLayoutTest, AssociatedGreyAlphaIsTakenAsItStands) {
  // Already premultiplied samples: grey 60 under alpha 120 stays 60.
  const Samples grey = {60, 120, 255, 255};
  const Pixels out =
      decodeToPixels(zarntest::encodeTiffSamples(2, 1, grey, {2, 8, true, 0}));
  // The grey is spread to all three colour channels without being multiplied again, and the opaque
  // white second pixel passes through unchanged.
  EXPECT_EQ(out, (Pixels{60, 60, 60, 120, 255, 255, 255, 255}));
}

TEST(ImageLayoutTest, TiledTiffsDecodeFromMemory) {
  const int w = 40;
  const int h = 24;
  Samples rgb;
  Pixels want;
  // Sample values wrap through the uint8_t casts. RGB input is expected back with alpha 255.
  for (int i = 0; i < w * h; ++i) {
    const uint8_t v[3] = {static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 7 + 1),
                          static_cast<uint8_t>(255 - i)};
    rgb.insert(rgb.end(), {v[0], v[1], v[2]});
    want.insert(want.end(), {v[0], v[1], v[2], 255});
  }
  for (int side : {16, 32}) {
    const std::string tiff = zarntest::encodeTiffSamples(w, h, rgb, {3, 8, false, side});
    int gotW = 0;
    int gotH = 0;
    EXPECT_EQ(decodeToPixels(tiff, &gotW, &gotH), want) << "tiles of " << side;
    EXPECT_EQ(gotW, w);
    EXPECT_EQ(gotH, h);
  }
  // A tiled file cut short is still refused.
  const std::string tiff = zarntest::encodeTiffSamples(w, h, rgb, {3, 8, false, 16});
  // A third of the file leaves tiles missing. The empty result means initFromBytes returned false
  // rather than giving a partial bitmap.
  EXPECT_TRUE(decodeToPixels(tiff.substr(0, tiff.size() / 3)).empty());
}

// ---- JPEG of ink channels -----------------------------------------------

TEST(ImageLayoutTest, CmykAndYcckJpegsDecodeToRgb) {
  // Inverted inks as stored: (r, g, b, 255) is the colour (r, g, b) without
  // black; a stored black of 128 halves it.
  const int w = 8;
  const int h = 8;
  Pixels inks;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (y < h / 2) {
        inks.insert(inks.end(), {200, 100, 50, 255});
      } else {
        inks.insert(inks.end(), {200, 100, 50, 128});
      }
    }
  }
  // Both ink encodings must decode to the same colours. Quality 100 keeps JPEG drift within the
  // tolerance of 3.
  for (bool ycck : {false, true}) {
    const std::string jpeg = zarntest::encodeJpegInks(w, h, inks, 100, ycck);
    bool premultiplied = true;
    int gotW = 0;
    const Pixels out = decodeToPixels(jpeg, &gotW, nullptr, &premultiplied);
    ASSERT_EQ(out.size(), static_cast<size_t>(w * h * 4)) << "ycck " << ycck;
    EXPECT_EQ(gotW, w);
    // The flag starts true, so this proves that the ink decoder reports straight output.
    EXPECT_FALSE(premultiplied);
    const int top = 0;
    // Checks the first pixel of the top row and the first pixel of the last row, one from each
    // half.
    const int bottom = (h - 1) * w * 4;
    const int wantTop[4] = {200, 100, 50, 255};
    // Stored black of 128 halves the colour, so 200, 100, 50 becomes 100, 50, 25, still opaque.
    const int wantBottom[4] = {100, 50, 25, 255};
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(out[top + c], wantTop[c], 3) << "ycck " << ycck << " component " << c;
      EXPECT_NEAR(out[bottom + c], wantBottom[c], 3) << "ycck " << ycck << " component " << c;
    }
  }
}

}  // namespace
