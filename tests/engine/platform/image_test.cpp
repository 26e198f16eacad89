// Decoding images into RGBA8888 bitmaps: the decoders, their alpha rules and
// the refusal of sizes that cannot be held.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <string>

#include "engine/platform/CCImage.h"
#include "tests/engine/platform/file_utils_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

using e2d::CCImage;
using e2d::CCImageFormat;
using zarntest::Pixels;

namespace {

struct Rgba {
  int r, g, b, a;
};

// Pixels are stored row by row at four bytes each, so (x, y) starts at (y × width + x) × 4. The
// size_t cast keeps the product out of int arithmetic.
Rgba pixelOf(const CCImage& image, int x, int y) {
  const unsigned char* p = image.pixelData() + (static_cast<size_t>(y) * image.width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Width and height of 0 leave the size to the decoder. 8 matches the bits per component checked
// afterwards.
bool decode(CCImage& image, const std::string& bytes, CCImageFormat format) {
  return image.initFromBytes(bytes.data(), static_cast<int32_t>(bytes.size()), format, 0, 0, 8);
}

// A 4 x 3 image: a straight-alpha colour in the top row, an opaque one below.
Pixels twoRowKinds() {
  // Rows 1 and 2 stay opaque (40, 80, 160), and row 0 becomes (200, 100, 50) at alpha 128.
  Pixels p = zarntest::solidPixels(4, 3, 40, 80, 160, 255);
  for (int x = 0; x < 4; ++x) {
    p[x * 4 + 0] = 200;
    p[x * 4 + 1] = 100;
    p[x * 4 + 2] = 50;
    p[x * 4 + 3] = 128;
  }
  return p;
}

struct DecoderCase {
  const char* name;
  std::string (*encode)(const Pixels&);
  CCImageFormat format;
  bool premultiplied;  // alpha in the source and premultiplied output
  int tolerance;       // lossy encoders drift
};

// Sources without alpha keep the straight top-row colour and read back alpha 255. png_by_content
// and tiff_plain pass no format, so the bytes pick the decoder.
const DecoderCase kDecoders[] = {
    {"png_alpha", [](const Pixels& p) { return zarntest::encodePng(4, 3, p, true); },
     e2d::kCCImageFormatPNG, true, 0},
    {"png_plain", [](const Pixels& p) { return zarntest::encodePng(4, 3, p, false); },
     e2d::kCCImageFormatPNG, false, 0},
    {"png_by_content", [](const Pixels& p) { return zarntest::encodePng(4, 3, p, true); },
     e2d::kCCImageFormatUnspecified, true, 0},
    {"jpeg", [](const Pixels& p) { return zarntest::encodeJpeg(4, 3, p, 100); },
     e2d::kCCImageFormatJPEG, false, 12},
    {"tiff_alpha", [](const Pixels& p) { return zarntest::encodeTiff(4, 3, p, true); },
     e2d::kCCImageFormatTIFF, true, 1},
    {"tiff_plain", [](const Pixels& p) { return zarntest::encodeTiff(4, 3, p, false); },
     e2d::kCCImageFormatUnspecified, false, 0},
};

class DecoderTest : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(DecoderTest, DecodesWithTheAlphaRule) {
  const DecoderCase& c = GetParam();
  const Pixels source = twoRowKinds();
  const std::string bytes = c.encode(source);
  ASSERT_FALSE(bytes.empty());
  CCImage* image = new CCImage();
  ASSERT_TRUE(decode(*image, bytes, c.format));
  EXPECT_EQ(image->width(), 4);
  EXPECT_EQ(image->height(), 3);
  EXPECT_EQ(image->bitsPerComponent(), 8);
  // hasAlpha is expected for every case, including sources encoded without alpha.
  EXPECT_TRUE(image->hasAlpha());
  EXPECT_EQ(image->isPremultiplied(), c.premultiplied);
  const Rgba top = pixelOf(*image, 2, 0);
  const Rgba bottom = pixelOf(*image, 1, 2);
  // Straight (200, 100, 50) at alpha 128 is (100, 50, 25) premultiplied.
  const Rgba wantTop = c.premultiplied ? Rgba{100, 50, 25, 128} : Rgba{200, 100, 50, 255};
  // The premultiplied colour gets one extra unit of tolerance for rounding, since 200 × 128 / 255
  // is 100.4 and 50 × 128 / 255 is 25.1.
  EXPECT_NEAR(top.r, wantTop.r, c.tolerance + 1);
  EXPECT_NEAR(top.g, wantTop.g, c.tolerance + 1);
  EXPECT_NEAR(top.b, wantTop.b, c.tolerance + 1);
  EXPECT_EQ(top.a, wantTop.a);
  EXPECT_NEAR(bottom.r, 40, c.tolerance);
  EXPECT_NEAR(bottom.g, 80, c.tolerance);
  EXPECT_NEAR(bottom.b, 160, c.tolerance);
  EXPECT_EQ(bottom.a, 255);
  image->releaseRef();
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderTest, ::testing::ValuesIn(kDecoders),
                         [](const ::testing::TestParamInfo<DecoderCase>& info) {
                           return std::string(info.param.name);
                         });

// WebP output keeps straight alpha, so the top row reads back exactly as it was encoded.
TEST(ImageTest, WebpKeepsStraightAlpha) {
  const std::string bytes = zarntest::encodeWebp(4, 3, twoRowKinds());
  CCImage* image = new CCImage();
  ASSERT_TRUE(decode(*image, bytes, e2d::kCCImageFormatWEBP));
  EXPECT_EQ(image->width(), 4);
  EXPECT_EQ(image->height(), 3);
  EXPECT_TRUE(image->hasAlpha());
  EXPECT_FALSE(image->isPremultiplied());
  const Rgba top = pixelOf(*image, 0, 0);
  EXPECT_EQ(top.r, 200);
  EXPECT_EQ(top.g, 100);
  EXPECT_EQ(top.b, 50);
  EXPECT_EQ(top.a, 128);
  image->releaseRef();
}

TEST(ImageTest, RawPixelsAreCopiedWhenLongEnough) {
  const Pixels white = zarntest::solidPixels(2, 2, 255, 255, 255, 255);
  CCImage* image = new CCImage();
  // 16 bytes is exactly 2 × 2 × 4, so the buffer is long enough and is copied byte for byte.
  ASSERT_TRUE(image->initFromBytes(white.data(), 16, e2d::kCCImageFormatRawData, 2, 2, 8));
  EXPECT_EQ(image->width(), 2);
  EXPECT_EQ(image->height(), 2);
  EXPECT_TRUE(image->hasAlpha());
  EXPECT_FALSE(image->isPremultiplied());
  EXPECT_EQ(std::memcmp(image->pixelData(), white.data(), 16), 0);
  image->releaseRef();

  struct Refused {
    int32_t length;
    uint32_t w, h;
  };
  // Refused, in order: one byte short, zero width, zero height, negative length, and a width of
  // 70000, which is past 16 bits.
  const Refused refused[] = {{15, 2, 2}, {16, 0, 2}, {16, 2, 0}, {-1, 2, 2}, {16, 70000, 1}};
  for (const Refused& r : refused) {
    CCImage* bad = new CCImage();
    EXPECT_FALSE(bad->initFromRawBytes(white.data(), r.length, r.w, r.h, 8, false))
        << r.length << " " << r.w << "x" << r.h;
    // A refusal leaves no pixel buffer and a width of 0.
    EXPECT_EQ(bad->pixelData(), nullptr);
    EXPECT_EQ(bad->width(), 0);
    bad->releaseRef();
  }
}

TEST(ImageTest, DamagedOrUnknownDataIsRefused) {
  const std::string png = zarntest::encodePng(4, 3, twoRowKinds(), true);
  // A half PNG, a GIF signature and a single byte must each fail detection or decoding.
  const std::string cases[] = {
      png.substr(0, png.size() / 2),  // cut short
      std::string("GIF89a") + std::string(40, '\0'),
      std::string(1, '\xFF'),
  };
  for (const std::string& bytes : cases) {
    CCImage* image = new CCImage();
    EXPECT_FALSE(decode(*image, bytes, e2d::kCCImageFormatUnspecified));
    EXPECT_EQ(image->pixelData(), nullptr);
    image->releaseRef();
  }
  CCImage* image = new CCImage();
  // Null data, zero length, and PNG bytes given to the WebP entry point are each refused.
  EXPECT_FALSE(image->initFromBytes(nullptr, 10, e2d::kCCImageFormatPNG, 0, 0, 8));
  EXPECT_FALSE(image->initFromBytes(png.data(), 0, e2d::kCCImageFormatPNG, 0, 0, 8));
  EXPECT_FALSE(image->initFromWebpBytes(png.data(), static_cast<int32_t>(png.size())));
  image->releaseRef();
}

// PNG whose header claims another size (the header checksum made to match).
std::string pngClaiming(uint32_t w, uint32_t h) {
  return zarntest::pngClaiming(zarntest::encodePng(4, 3, twoRowKinds(), true), w, h);
}

// JPEG whose frame header claims another size.
std::string jpegClaiming(uint16_t w, uint16_t h) {
  std::string jpeg = zarntest::encodeJpeg(4, 3, twoRowKinds(), 90);
  // Scans for the 0xFF 0xC0 frame marker after the start-of-image bytes. After the marker come two
  // length bytes and one precision byte, then the height and width as big-endian 16-bit values.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xC0) {
      jpeg[i + 5] = static_cast<char>(h >> 8);
      jpeg[i + 6] = static_cast<char>(h & 0xFF);
      jpeg[i + 7] = static_cast<char>(w >> 8);
      jpeg[i + 8] = static_cast<char>(w & 0xFF);
      break;
    }
  }
  return jpeg;
}

// TIFF whose directory claims a huge size with a single short strip.
std::string tiffClaiming(uint32_t w, uint32_t h) {
  zarntest::TempDir dir;
  const std::string path = dir.file("big.tif");
  // Only the first scanline is written, at one row per strip, so the directory describes w × h but
  // holds a single short strip.
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
  std::string row(w, '\x7F');
  TIFFWriteScanline(tif, &row[0], 0, 0);
  TIFFClose(tif);
  return zarntest::readFile(path);
}

// Lossless WebP whose header claims another size (14-bit fields, minus one).
std::string webpClaiming(uint32_t w, uint32_t h) {
  std::string webp = zarntest::encodeWebp(4, 3, twoRowKinds());
  uint32_t bits = 0;
  std::memcpy(&bits, webp.data() + 21, 4);
  // The top four bits are kept. Width − 1 fills the low 14 bits and height − 1 the next 14.
  bits = (bits & 0xF0000000u) | ((w - 1) & 0x3FFF) | (((h - 1) & 0x3FFF) << 14);
  std::memcpy(&webp[21], &bits, 4);
  return webp;
}

TEST(ImageTest, AbsurdHeaderSizesAreRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
    CCImageFormat format;
  };
  // Each claimed size would need width × height × 4 bytes, for example 30000 × 30000 × 4 = 3.6 GB,
  // and must be refused from the header alone.
  const Case cases[] = {
      {"png wider than 16 bits", pngClaiming(100000, 2), e2d::kCCImageFormatPNG},
      {"png of 3.6 GB", pngClaiming(30000, 30000), e2d::kCCImageFormatPNG},
      {"jpeg of 17 GB", jpegClaiming(65500, 65500), e2d::kCCImageFormatJPEG},
      {"tiff taller than 16 bits", tiffClaiming(8, 70000), e2d::kCCImageFormatTIFF},
      {"tiff of 1.6 GB", tiffClaiming(20000, 20000), e2d::kCCImageFormatTIFF},
      {"webp of 1 GB", webpClaiming(16384, 16384), e2d::kCCImageFormatWEBP},
  };
  for (const Case& c : cases) {
    CCImage* image = new CCImage();
    EXPECT_FALSE(decode(*image, c.bytes, c.format)) << c.name;
    EXPECT_EQ(image->pixelData(), nullptr) << c.name;
    image->releaseRef();
  }
  // The same patching with a size that fits still decodes (the header was
  // the only thing refused above).
  CCImage* image = new CCImage();
  // A 10-byte fragment of the patched PNG still fails, while the complete file decodes.
  EXPECT_FALSE(decode(*image, pngClaiming(4, 3).substr(0, 10), e2d::kCCImageFormatPNG));
  image->releaseRef();
  image = new CCImage();
  EXPECT_TRUE(decode(*image, pngClaiming(4, 3), e2d::kCCImageFormatPNG));
  image->releaseRef();
  // 8192 × 8192 is accepted. 65535 × 65535 is refused even though each side fits in 16 bits, 65536
  // × 1 is refused for its width alone, and a zero side is refused outright.
  EXPECT_TRUE(e2d::imageSizeAllowed(8192, 8192));
  EXPECT_FALSE(e2d::imageSizeAllowed(65535, 65535));
  EXPECT_FALSE(e2d::imageSizeAllowed(65536, 1));
  EXPECT_FALSE(e2d::imageSizeAllowed(0, 1));
}

class ImageFileTest : public zarntest::FileUtilsTest {};

TEST_F(ImageFileTest, LoadsAFileByName) {
  // bundle_ comes from the FileUtilsTest fixture, and initFromFile finds files written there by
  // name.
  ASSERT_TRUE(bundle_.write("pic.png", zarntest::encodePng(4, 3, twoRowKinds(), false)));
  ASSERT_TRUE(bundle_.write("empty.png", ""));
  CCImage* image = new CCImage();
  ASSERT_TRUE(image->initFromFile("pic.png", e2d::kCCImageFormatPNG));
  EXPECT_EQ(image->width(), 4);
  // Pixel (0, 2) lies in the opaque rows, whose blue is 160.
  EXPECT_EQ(pixelOf(*image, 0, 2).b, 160);
  image->releaseRef();
  // An empty file and a missing file are both refused.
  for (const char* name : {"empty.png", "missing.png"}) {
    image = new CCImage();
    EXPECT_FALSE(image->initFromFile(name, e2d::kCCImageFormatPNG)) << name;
    image->releaseRef();
  }
}

}  // namespace
