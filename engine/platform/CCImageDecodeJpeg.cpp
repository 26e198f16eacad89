// JPEG decoding through libjpeg.
//
// Colour and grey files are turned into RGBA by the library. Files of four
// ink channels (CMYK, or YCCK, which the library turns into CMYK) hold the
// inks inverted, 255 meaning no ink, as the common writers store them; they
// are converted here: red = C x K / 255, and likewise for green and blue.
#include <csetjmp>
#include <cstdio>
#include <cstddef>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "engine/platform/CCImageDecoders.h"

namespace e2d {

namespace {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr cinfo) {
  JpegError* error = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(error->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

bool isInks(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Inverted C, M, Y, K bytes into R, G, B, 255 in place.
void inksToRgba(unsigned char* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    unsigned char* p = pixels + i * 4;
    const unsigned k = p[3];
    for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * k + 127) / 255);
    p[3] = 255;
  }
}

}  // namespace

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
  // rows come out in the form reported without another pass. Inks come out
  // as four bytes per pixel too and are converted in place.
  const bool inks = isInks(cinfo.jpeg_color_space);
  cinfo.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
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
  if (inks) inksToRgba(pixels, static_cast<size_t>(w) * h);
  reportDecoded(info, pixels, w, h, false);
  return true;
}

}  // namespace e2d
