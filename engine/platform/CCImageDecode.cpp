// The system's image decoders: PNG through libpng, JPEG through libjpeg,
// TIFF through libtiff. Each reads the dimensions from the header and checks
// them before it allocates the bitmap.
#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstddef>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <cstring>

#include "engine/platform/CCImage.h"

namespace e2d {

namespace {

bool isPng(const unsigned char* p, uint32_t n) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return n >= 8 && std::memcmp(p, kSignature, 8) == 0;
}

bool isJpeg(const unsigned char* p, uint32_t n) {
  return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

bool isTiff(const unsigned char* p, uint32_t n) {
  if (n < 4) return false;
  return (p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0) ||
         (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42);
}

// Fills the record with a decoded bitmap and its flags.
void report(CCImageInfo* info, unsigned char* pixels, uint32_t w, uint32_t h, bool hasAlpha) {
  info->width = w;
  info->height = h;
  info->bitsPerComponent = 8;
  info->hasAlpha = true;
  info->premultiplied = hasAlpha;
  info->pixelData = pixels;
}

// ---- PNG ----------------------------------------------------------------

bool decodePng(const unsigned char* bytes, uint32_t length, CCImageInfo* info) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, length)) return false;
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  if (!imageSizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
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
  report(info, pixels, w, h, hasAlpha);
  return true;
}

// ---- JPEG ---------------------------------------------------------------

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr cinfo) {
  JpegError* error = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(error->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Kept free of objects with destructors: the library leaves by longjmp.
bool decodeJpeg(const unsigned char* bytes, uint32_t length, CCImageInfo* info) {
  jpeg_decompress_struct cinfo;
  JpegError error;
  unsigned char* volatile pixels = nullptr;
  cinfo.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  error.manager.emit_message = jpegQuiet;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    delete[] pixels;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes, length);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
      !imageSizeAllowed(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // The library fills the alpha byte of this layout with 255 itself, so the
  // rows come out in the form reported without another pass.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const uint32_t w = cinfo.output_width;
  const uint32_t h = cinfo.output_height;
  if (cinfo.output_components != 4 || !imageSizeAllowed(w, h)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  pixels = new unsigned char[static_cast<size_t>(w) * h * 4];
  while (cinfo.output_scanline < h) {
    JSAMPROW row = pixels + static_cast<size_t>(cinfo.output_scanline) * w * 4;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  report(info, pixels, w, h, false);
  return true;
}

// ---- TIFF ---------------------------------------------------------------

struct TiffSource {
  const unsigned char* data;
  uint64_t length;
  uint64_t position;
};

tmsize_t tiffRead(thandle_t handle, void* buffer, tmsize_t size) {
  TiffSource* source = static_cast<TiffSource*>(handle);
  if (size <= 0 || source->position >= source->length) return 0;
  uint64_t n = static_cast<uint64_t>(size);
  if (n > source->length - source->position) n = source->length - source->position;
  std::memcpy(buffer, source->data + source->position, n);
  source->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t tiffWrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
  TiffSource* source = static_cast<TiffSource*>(handle);
  uint64_t base = 0;
  if (whence == SEEK_CUR) base = source->position;
  if (whence == SEEK_END) base = source->length;
  const uint64_t target = base + offset;
  if (target > source->length) return static_cast<toff_t>(-1);
  source->position = target;
  return target;
}

int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t handle) { return static_cast<TiffSource*>(handle)->length; }
int tiffMap(thandle_t, void**, toff_t*) { return 0; }
void tiffUnmap(thandle_t, void*, toff_t) {}

void tiffSilence(const char*, const char*, va_list) {}

bool decodeTiff(const unsigned char* bytes, uint32_t length, CCImageInfo* info) {
  static const bool silenced = [] {
    TIFFSetErrorHandler(tiffSilence);
    TIFFSetWarningHandler(tiffSilence);
    return true;
  }();
  (void)silenced;
  TiffSource source{bytes, length, 0};
  TIFF* tif = TIFFClientOpen("memory", "rm", &source, tiffRead, tiffWrite, tiffSeek, tiffClose,
                             tiffSize, tiffMap, tiffUnmap);
  if (tif == nullptr) return false;
  uint32_t w = 0;
  uint32_t h = 0;
  uint16_t extraCount = 0;
  uint16_t* extraKinds = nullptr;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
  const bool hasAlpha = extraCount > 0 && extraKinds != nullptr &&
                        (extraKinds[0] == EXTRASAMPLE_ASSOCALPHA ||
                         extraKinds[0] == EXTRASAMPLE_UNASSALPHA);
  if (!imageSizeAllowed(w, h)) {
    TIFFClose(tif);
    return false;
  }
  // The library hands back 32-bit words of premultiplied colour (it
  // multiplies unassociated alpha itself) with the red byte in the low bits.
  const size_t count = static_cast<size_t>(w) * h;
  uint32_t* raster = new uint32_t[count];
  const int ok = TIFFReadRGBAImageOriented(tif, w, h, raster, ORIENTATION_TOPLEFT, 0);
  TIFFClose(tif);
  if (!ok) {
    delete[] raster;
    return false;
  }
  unsigned char* pixels = new unsigned char[count * 4];
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = raster[i];
    pixels[i * 4 + 0] = static_cast<unsigned char>(TIFFGetR(v));
    pixels[i * 4 + 1] = static_cast<unsigned char>(TIFFGetG(v));
    pixels[i * 4 + 2] = static_cast<unsigned char>(TIFFGetB(v));
    pixels[i * 4 + 3] = hasAlpha ? static_cast<unsigned char>(TIFFGetA(v)) : 255;
  }
  delete[] raster;
  report(info, pixels, w, h, hasAlpha);
  return true;
}

}  // namespace

void drawImageToRgba(unsigned char* pixels, uint32_t width, uint32_t height, bool hasAlpha) {
  const size_t count = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < count; ++i) {
    unsigned char* p = pixels + i * 4;
    if (!hasAlpha) {
      p[3] = 255;
      continue;
    }
    const unsigned a = p[3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * a + 127) / 255);
  }
}

bool decodeImageBytes(const void* bytes, uint32_t length, CCImageInfo* info) {
  if (bytes == nullptr || length == 0 || info == nullptr) return false;
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  if (isPng(p, length)) return decodePng(p, length, info);
  if (isJpeg(p, length)) return decodeJpeg(p, length, info);
  if (isTiff(p, length)) return decodeTiff(p, length, info);
  return false;
}

}  // namespace e2d
