#include <gtest/gtest.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

#include "tools/formats/ImageFile.h"

using namespace zarnformats;

namespace {

struct JpegErr {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpegFail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegErr*>(c->err)->jump, 1); }

bool decodeJpeg(const Bytes& data, int* w, int* h, unsigned char* rgb, std::size_t room) {
  jpeg_decompress_struct d;
  JpegErr err;
  d.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data.data(), data.size());
  jpeg_read_header(&d, TRUE);
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  *w = static_cast<int>(d.output_width);
  *h = static_cast<int>(d.output_height);
  if (static_cast<std::size_t>(*w) * *h * 3 > room) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = rgb + static_cast<std::size_t>(d.output_scanline) * d.output_width * 3;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return true;
}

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
  int w = 0, h = 0;
  std::vector<unsigned char> rgb(16 * 8 * 3);
  ASSERT_TRUE(decodeJpeg(encodeJpeg(p, 95), &w, &h, rgb.data(), rgb.size()));
  ASSERT_EQ(w, 16);
  ASSERT_EQ(h, 8);
  auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
  const unsigned char* left = &rgb[(4 * 16 + 2) * 3];
  const unsigned char* right = &rgb[(4 * 16 + 13) * 3];
  EXPECT_TRUE(near(left[0], 0x00) && near(left[1], 0xC0) && near(left[2], 0x00));
  EXPECT_TRUE(near(right[0], 0x20) && near(right[1], 0x40) && near(right[2], 0xE0));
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
