#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/CCImage.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tools/content/PictureFolder.h"
#include "tools/formats/ImageFile.h"

using namespace zarnformats;

namespace {

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(ImageFileTest, PngKeepsEveryPixelAndAlpha) {
  Picture p(5, 3, parseColour("#10203040"));
  p.fillRect(3, 1, 10, 10, parseColour("#FF0000"));   // clipped to the picture
  p.set(0, 2, Rgba{1, 2, 3, 0});
  const Picture back = decodePng(encodePng(p));
  ASSERT_EQ(back.width(), 5);
  ASSERT_EQ(back.height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const Rgba want = p.at(x, y), got = back.at(x, y);
      EXPECT_EQ(got.r, want.r) << x << "," << y;
      EXPECT_EQ(got.g, want.g) << x << "," << y;
      EXPECT_EQ(got.b, want.b) << x << "," << y;
      EXPECT_EQ(got.a, want.a) << x << "," << y;
    }
  }
  EXPECT_EQ(p.at(4, 2).r, 0xFF);
  EXPECT_EQ(p.at(2, 2).r, 0x10);
}

TEST(ImageFileTest, DecodingRefusesWhatIsNotAPng) {
  const Bytes png = encodePng(Picture(2, 2));
  EXPECT_THROW(decodePng(Bytes(png.begin(), png.begin() + 20)), FormatError);
  EXPECT_THROW(decodePng(encodeJpeg(Picture(2, 2))), FormatError);
  EXPECT_THROW(decodePng(Bytes{}), FormatError);
}

TEST(ImageFileTest, JpegDecodesToTheColoursWithinLossyTolerance) {
  Picture p(16, 8, parseColour("#00C000"));
  p.fillRect(8, 0, 8, 8, parseColour("#2040E0"));
  const Picture back = decodePicture(encodeJpeg(p, 95));
  ASSERT_EQ(back.width(), 16);
  ASSERT_EQ(back.height(), 8);
  auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
  const Rgba left = back.at(2, 4), right = back.at(13, 4);
  EXPECT_TRUE(near(left.r, 0x00) && near(left.g, 0xC0) && near(left.b, 0x00));
  EXPECT_TRUE(near(right.r, 0x20) && near(right.g, 0x40) && near(right.b, 0xE0));
  EXPECT_EQ(left.a, 255);
}

// Pictures as a content folder may hold them under a ".png" name.
struct PictureCase {
  const char* what;
  std::string bytes;
  int width, height;  // as the header gives them; 0 when it is refused
  std::string why;    // the start of the refusal; decodePicture's alone when the header is read
};

const std::string kPastTheGame = "past the game's limits";

std::vector<PictureCase> pictureCases() {
  const std::string wide = zarntest::encodePng(5000, 2, zarntest::solidPixels(5000, 2, 1, 2, 3, 255), true);
  // A gradient, so that most of the JPEG's bytes are its pixels'.
  zarntest::Pixels gradient = zarntest::solidPixels(64, 64, 0, 0, 0, 255);
  for (std::size_t i = 0; i < gradient.size(); i += 4) {
    gradient[i] = static_cast<std::uint8_t>(i / 4 % 64 * 4);
    gradient[i + 1] = static_cast<std::uint8_t>(i / 4 / 64 * 4);
  }
  const std::string jpeg = zarntest::encodeJpeg(64, 64, gradient, 90);
  // Inks are stored inverted: magenta inked alone.
  const std::string inks = zarntest::encodeJpegInks(8, 8, zarntest::solidPixels(8, 8, 255, 0, 255, 255), 95, false);
  const std::string notAPicture = "not a PNG, JPEG or TIFF picture, the kinds the game decodes";
  return {
      {"a PNG wider than the tools draw", wide, 5000, 2, ""},
      {"a JPEG", jpeg, 64, 64, ""},
      {"a JPEG of inks", inks, 8, 8, ""},
      {"a JPEG cut short", jpeg.substr(0, jpeg.size() * 3 / 4), 64, 64, ""},
      {"a PNG claiming 60000 x 60000", zarntest::pngClaiming(wide, 60000, 60000), 60000, 60000, kPastTheGame},
      {"a PNG claiming 65536 x 2", zarntest::pngClaiming(wide, 65536, 2), 65536, 2, kPastTheGame},
      {"a PNG cut to 100 bytes", wide.substr(0, 100), 5000, 2, "its PNG data is damaged or cut short (libpng: "},
      {"a PNG cut inside its header", wide.substr(0, 20), 0, 0, "its PNG header is unreadable (libpng: "},
      {"a JPEG cut after its first bytes", jpeg.substr(0, 3), 0, 0, "its JPEG header is unreadable (libjpeg: "},
      {"a TIFF", zarntest::encodeTiff(2, 2, zarntest::solidPixels(2, 2, 0, 0, 0, 255), false), 0, 0,
       "a TIFF picture (the game decodes TIFF; the tools read PNG and JPEG only)"},
      {"no bytes", "", 0, 0, notAPicture},
      {"text", "not a picture at all", 0, 0, notAPicture},
  };
}

// Expects read(bytes) to throw a FormatError whose message starts with why.
void expectRefused(void (*read)(const Bytes&), const Bytes& bytes, const std::string& why) {
  try {
    read(bytes);
    ADD_FAILURE() << "read";
  } catch (const FormatError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(why, 0), 0u) << e.what();
  }
}

// Pictures are told apart by their first bytes, as the game tells them: a
// PNG or a JPEG is read whatever its name, of any size its header gives (a
// header is read without the pixels), and what cannot be read is refused
// saying why: bytes of no picture, a TIFF (which the game reads but the
// tools do not), a header or data cut short. A JPEG cut short decodes, its
// missing rows filled, as the game decodes it.
TEST(ImageFileTest, PicturesAreToldApartByTheirBytesAndRefusedSayingWhy) {
  const auto size = [](const Bytes& b) { pictureSize(b); };
  const auto decode = [](const Bytes& b) { decodePicture(b); };
  for (const PictureCase& c : pictureCases()) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = bytesOf(c.bytes);
    if (c.width == 0) {
      expectRefused(size, bytes, c.why);
      expectRefused(decode, bytes, c.why);
      continue;
    }
    const PictureSize header = pictureSize(bytes);
    EXPECT_EQ(header.width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(header.height, static_cast<std::uint32_t>(c.height));
    if (c.why == kPastTheGame) continue;  // its pixels would take gigabytes
    if (!c.why.empty()) {
      expectRefused(decode, bytes, c.why);
      continue;
    }
    const Picture picture = decodePicture(bytes);
    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), c.height);
    const Rgba last = picture.at(c.width - 1, c.height - 1);
    EXPECT_EQ(last.a, 255);
    if (c.width == 5000) {
      EXPECT_TRUE(last.r == 1 && last.g == 2 && last.b == 3);
    }
    if (c.width == 8) {
      EXPECT_TRUE(last.r > 240 && last.g < 15 && last.b > 240);
    }
  }
}

// The content checker takes a picture exactly when the game decodes it (the
// engine's decoder run on the same bytes, as a ".png" file's), but for a
// TIFF, which the game decodes and the checker refuses, saying so.
TEST(ImageFileTest, TheCheckerTakesThePicturesTheGameDecodes) {
  zarntest::TempDir dir;
  zarncontent::PictureFolder folder(dir.path());
  int image = 0;
  for (const PictureCase& c : pictureCases()) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(dir.write(std::to_string(image) + ".png", c.bytes));
    e2d::CCImage* decoded = new e2d::CCImage();
    const bool game = decoded->initFromBytes(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()),
                                             e2d::kCCImageFormatPNG, 0, 0, 8);
    decoded->releaseRef();
    const bool checker = folder(image) != nullptr;
    EXPECT_TRUE(folder.present(image));
    const std::vector<std::string> refusals = folder.takeRefusals();
    EXPECT_EQ(refusals.size(), checker ? 0u : 1u);
    if (!refusals.empty()) {
      EXPECT_EQ(refusals[0].rfind(dir.file(std::to_string(image) + ".png: cannot be decoded: "), 0), 0u) << refusals[0];
    }
    EXPECT_EQ(checker, game && std::string(c.what) != "a TIFF");
    ++image;
  }
}

TEST(ImageFileTest, RefusesBadSizesColoursAndQuality) {
  EXPECT_THROW(Picture(0, 4), FormatError);
  EXPECT_THROW(Picture(4, kMaxPictureSide + 1), FormatError);
  for (const char* bad : {"", "#12345", "123456", "#12345G", "#1234567"}) {
    EXPECT_THROW(parseColour(bad), FormatError) << bad;
  }
  Rgba c = parseColour("#a0B0c0");
  EXPECT_EQ(c.r, 0xA0);
  EXPECT_EQ(c.a, 0xFF);
  EXPECT_THROW(encodeJpeg(Picture(1, 1), 0), FormatError);
  EXPECT_THROW(Picture(2, 2).at(2, 0), FormatError);
}

}  // namespace
