// PNG decoding through libpng.
//
// Files of up to 8 bits per sample go through libpng's simplified reader,
// which gives 8-bit sRGB components. 16-bit files go through the row
// interface instead: the simplified reader takes 16-bit samples without a
// gAMA or sRGB chunk for linear light (and so brightens them), and it
// corrupts interlaced 16-bit images; the row interface scales each sample
// to 8 bits exactly (v x 255 / 65535, rounded) and changes the curve only
// when a gAMA chunk asks for it.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/platform/CCImageDecoders.h"

namespace e2d {

namespace {

bool decodeEightBitPng(png_image& image, CCImageInfo* info) {
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Straight RGBA with 8-bit sRGB components; images without alpha (and
  // without a transparent colour) come out with alpha 255.
  image.format = PNG_FORMAT_RGBA;
  const uint32_t w = image.width;
  const uint32_t h = image.height;
  unsigned char* pixels = new unsigned char[static_cast<size_t>(w) * h * 4];
  if (!png_image_finish_read(&image, nullptr, pixels, static_cast<png_int_32>(w * 4), nullptr)) {
    png_image_free(&image);
    delete[] pixels;
    return false;
  }
  drawImageToRgba(pixels, w, h, hasAlpha);
  reportDecoded(info, pixels, w, h, hasAlpha);
  return true;
}

struct PngSource {
  const unsigned char* data;
  size_t length;
  size_t position;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
  PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->length - source->position) png_error(png, "data cut short");
  std::memcpy(out, source->data + source->position, count);
  source->position += count;
}

[[noreturn]] void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void pngQuiet(png_structp, png_const_charp) {}

// Kept free of objects with destructors: the library leaves by longjmp.
bool decodeSixteenBitPng(const unsigned char* bytes, uint32_t length, CCImageInfo* info) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
  if (png == nullptr) return false;
  png_infop header = png_create_info_struct(png);
  if (header == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource source{bytes, length, 0};
  unsigned char* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &header, nullptr);
    delete[] rows;
    delete[] pixels;
    return false;
  }
  png_set_read_fn(png, &source, readPngBytes);
  png_read_info(png, header);
  const uint32_t w = png_get_image_width(png, header);
  const uint32_t h = png_get_image_height(png, header);
  if (!imageSizeAllowed(w, h)) {
    png_destroy_read_struct(&png, &header, nullptr);
    return false;
  }
  const int colorType = png_get_color_type(png, header);
  const bool transparentColour = png_get_valid(png, header, PNG_INFO_tRNS) != 0;
  const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
  png_set_expand(png);  // a transparent colour becomes an alpha channel
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // sRGB files and files that name no curve are taken as they stand; a
  // gAMA chunk alone converts to the display's curve, as for 8-bit files.
  double fileGamma = 0;
  if (png_get_valid(png, header, PNG_INFO_sRGB) == 0 &&
      png_get_gAMA(png, header, &fileGamma) != 0 && fileGamma > 0) {
    png_set_gamma(png, PNG_DEFAULT_sRGB, fileGamma);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, header);
  if (png_get_rowbytes(png, header) != static_cast<size_t>(w) * 4) {
    png_destroy_read_struct(&png, &header, nullptr);
    return false;
  }
  pixels = new unsigned char[static_cast<size_t>(w) * h * 4];
  rows = new png_bytep[h];
  for (uint32_t y = 0; y < h; ++y) rows[y] = pixels + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows);
  png_destroy_read_struct(&png, &header, nullptr);
  delete[] rows;
  drawImageToRgba(pixels, w, h, hasAlpha);
  reportDecoded(info, pixels, w, h, hasAlpha);
  return true;
}

}  // namespace

bool decodePng(const unsigned char* bytes, uint32_t length, CCImageInfo* info) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, length)) return false;
  if (!imageSizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  // The simplified reader marks 16-bit files as linear.
  if ((image.format & PNG_FORMAT_FLAG_LINEAR) != 0) {
    png_image_free(&image);
    return decodeSixteenBitPng(bytes, length, info);
  }
  return decodeEightBitPng(image, info);
}

}  // namespace e2d
