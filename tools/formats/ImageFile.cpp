/*
 * Builds RGBA pictures in memory, encodes them to PNG or JPEG bytes, and reads PNG or JPEG bytes
 * back into pictures or just their sizes. A Picture keeps its pixels as one row-major byte vector,
 * four bytes per pixel, and every pixel access is range-checked. The encoders and readers in the
 * anonymous namespace wrap libpng and libjpeg: each reports failure as false (with the library's
 * message where one exists), and the public functions turn that into FormatError. pictureSize
 * detects the kind with the game's own check and reads only the header; decodePicture calls it
 * first, so its size check runs before the pixel buffer is allocated.
 */
#include "tools/formats/ImageFile.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "engine/platform/CCImage.h"
#include "tools/formats/QuotedText.h"

namespace zarnformats {

// The sides are checked before the buffer is sized, so the product below is at most 4096 * 4096 *
// 4 bytes; the fill then covers every pixel.
Picture::Picture(int width, int height, Rgba fill) : width_(width), height_(height) {
  checkRange(width, 1, kMaxPictureSide, "picture width");
  checkRange(height, 1, kMaxPictureSide, "picture height");
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  fillRect(0, 0, width, height, fill);
}

Rgba Picture::at(int x, int y) const {
  checkRange(x, 0, width_ - 1, "pixel x");
  checkRange(y, 0, height_ - 1, "pixel y");
  // Pixel (x, y) starts at byte (y * width + x) * 4, computed in size_t; in a 10-wide picture, (3,
  // 2) starts at byte 92.
  const auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Picture::set(int x, int y, Rgba c) {
  checkRange(x, 0, width_ - 1, "pixel x");
  checkRange(y, 0, height_ - 1, "pixel y");
  auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Picture::fillRect(int x, int y, int w, int h, Rgba c) {
  // Clips to the picture in 64-bit arithmetic so that x + w cannot overflow. On a 10-wide picture,
  // x = -3 and w = 5 fill only columns 0 and 1; a zero or negative w or h fills nothing.
  const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(static_cast<std::int64_t>(x) + w, width_);
  const std::int64_t y1 = std::min<std::int64_t>(static_cast<std::int64_t>(y) + h, height_);
  for (std::int64_t yy = y0; yy < y1; ++yy) {
    for (std::int64_t xx = x0; xx < x1; ++xx) set(static_cast<int>(xx), static_cast<int>(yy), c);
  }
}

Rgba parseColour(const std::string& text) {
  auto bad = [&] { return FormatError("colour " + quotedText(text) + ": expected #RRGGBB or #RRGGBBAA"); };
  // Only 7 or 9 characters starting with '#' pass, so every two-digit step below stays inside the
  // text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw bad();
  // Alpha defaults to 255, so "#RRGGBB" gives an opaque colour.
  std::uint8_t v[4] = {0, 0, 0, 255};
  // i runs 1, 3, 5 (and 7), so i / 2 indexes channels 0 to 3; "#FF8000" yields r 255, g 128, b 0,
  // a 255.
  for (std::size_t i = 1; i < text.size(); i += 2) {
    int byte = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      char ch = text[k];
      int d = (ch >= '0' && ch <= '9') ? ch - '0'
              : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
              : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                         : -1;
      if (d < 0) throw bad();
      byte = byte * 16 + d;
    }
    v[i / 2] = static_cast<std::uint8_t>(byte);
  }
  return {v[0], v[1], v[2], v[3]};
}

// --- PNG -------------------------------------------------------------------
// Only plain data lives in the frames that libpng may leave by longjmp.

namespace {

// Write callback: the I/O pointer is the Bytes handed to png_set_write_fn, and each chunk of
// output is appended to it.
void pngAppend(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// Output goes to memory, so there is nothing to flush.
void pngFlush(png_structp) {}

bool pngEncode(const Picture& p, Bytes* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Any libpng error after this point jumps back here; both structs are destroyed and the caller
  // sees false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, pngAppend, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.width()), static_cast<png_uint_32>(p.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(p.width()) * 4;
  for (int y = 0; y < p.height(); ++y) {
    // Rows go top to bottom, each a stride of width * 4 bytes out of the picture's buffer.
    png_write_row(png, const_cast<png_bytep>(p.rgba().data() + stride * static_cast<std::size_t>(y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libpng's simplified reader, which cleans up after itself on failure: the
// header, or false with the library's message in image->message.
bool pngBegin(const Bytes& data, png_image* image) {
  *image = png_image{};
  // The simplified API needs a zeroed png_image carrying its version before reading begins.
  image->version = PNG_IMAGE_VERSION;
  return png_image_begin_read_from_memory(image, data.data(), data.size()) != 0;
}

// The pixels of a begun image as 8-bit RGBA into rgba, which holds them.
bool pngFinish(png_image* image, Bytes* rgba) {
  image->format = PNG_FORMAT_RGBA;
  // A row stride of 0 lets libpng use the packed width * 4; rgba must already hold height * width
  // * 4 bytes.
  return png_image_finish_read(image, nullptr, rgba->data(), 0, nullptr) != 0;
}

bool pngDecode(const Bytes& data, png_uint_32* w, png_uint_32* h, Bytes* rgba) {
  png_image image;
  if (!pngBegin(data, &image)) return false;
  *w = image.width;
  *h = image.height;
  // An image rejected here has been begun but not finished, so it must be freed before returning.
  if (image.width < 1 || image.height < 1 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
    png_image_free(&image);
    return false;
  }
  // Sized only after the limit check, so at most 4096 * 4096 * 4 bytes.
  rgba->resize(static_cast<std::size_t>(image.width) * image.height * 4);
  return pngFinish(&image, rgba);
}

// --- JPEG ------------------------------------------------------------------

struct JpegError {
  // The error manager comes first so that the pointer libjpeg keeps in cinfo->err can be cast back
  // to the whole JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr cinfo) {
  // Error exit: the message is formatted into the JpegError, then control jumps back to the setjmp
  // of the encoder or reader, which destroys its struct and returns false.
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (a file cut short, which the library fills out) pass silently.
void jpegQuiet(j_common_ptr, int) {}

// The row buffer is supplied by the caller, so nothing with a destructor lives in this frame,
// which a longjmp may leave.
bool jpegEncode(const Picture& p, int quality, unsigned char** mem, unsigned long* size, unsigned char* row) {
  jpeg_compress_struct cinfo;
  // Zeroed so that destroying it after an early error finds no stale pointers.
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, mem, size);
  cinfo.image_width = static_cast<JDIMENSION>(p.width());
  cinfo.image_height = static_cast<JDIMENSION>(p.height());
  // Only three components go in: each row is copied from the picture with alpha dropped.
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const unsigned char* src = p.rgba().data();
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char* line = src + static_cast<std::size_t>(cinfo.next_scanline) * p.width() * 4;
    // Copies the R, G and B bytes of each RGBA pixel into the packed RGB row.
    for (int x = 0; x < p.width(); ++x) std::memcpy(row + x * 3, line + x * 4, 3);
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// A JPEG's size and, when pixels is given (room for them), its pixels as
// 8-bit RGBA. Four ink channels are stored inverted by their common writers
// (255 meaning no ink) and become colours by the key. False with the
// library's message in err->message.
bool jpegRead(const Bytes& data, JpegError* err, std::uint32_t* w, std::uint32_t* h, unsigned char* pixels) {
  jpeg_decompress_struct cinfo;
  // Zeroed for the same reason as in jpegEncode: a jump back here may destroy a struct that was
  // never fully set up.
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = jpegFail;
  // Only warnings are silenced; real errors still go to jpegFail.
  err->mgr.emit_message = jpegQuiet;
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  *w = cinfo.image_width;
  *h = cinfo.image_height;
  // CMYK and YCCK files are decoded as four ink channels and turned into RGB after the library is
  // done.
  const bool inks = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (pixels != nullptr) {
    // Either colour space gives four bytes per pixel, which is what the caller's buffer holds.
    cinfo.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    // The buffer was sized from the header, so any other output size or component count is
    // rejected before rows are written into it.
    if (cinfo.output_width != *w || cinfo.output_height != *h || cinfo.output_components != 4) {
      std::snprintf(err->message, sizeof err->message, "%s", "it decodes to another size than its header gives");
      jpeg_destroy_decompress(&cinfo);
      return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = pixels + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 4;
      // A short read stops the loop; the rows not yet read keep whatever the buffer held.
      if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  if (pixels != nullptr && inks) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(*w) * *h; ++i) {
      unsigned char* p = pixels + i * 4;
      // Each stored ink value is scaled by the stored key: C 200 with K 128 gives 200 * 128 / 255
      // = 100. The pixel then becomes opaque.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] * p[3] / 255);
      p[3] = 255;
    }
  }
  return true;
}

// What a picture file holds, told by its first bytes as the game tells it.
using PictureKind = e2d::EncodedImageKind;
// The same detection decides the kind for both pictureSize and decodePicture.
PictureKind pictureKind(const Bytes& d) { return e2d::encodedImageKind(d.data(), d.size()); }

}  // namespace

Bytes encodePng(const Picture& p) {
  Bytes out;
  if (!pngEncode(p, &out)) throw FormatError("PNG encoding failed");
  return out;
}

Picture decodePng(const Bytes& png) {
  png_uint_32 w = 0, h = 0;
  Bytes rgba;
  // pngDecode fails both on unreadable data and on sides outside 1..4096, so one message covers
  // both.
  if (!pngDecode(png, &w, &h, &rgba)) throw FormatError("not a PNG picture of at most 4096 x 4096");
  return Picture(Picture::Decoded{}, static_cast<int>(w), static_cast<int>(h), std::move(rgba));
}

PictureSize pictureSize(const Bytes& data) {
  PictureSize size;
  switch (pictureKind(data)) {
    case PictureKind::kPng: {
      png_image image;
      // On failure the simplified reader has cleaned up, and its message is still readable in
      // image.message.
      if (!pngBegin(data, &image))
        throw FormatError(std::string("its PNG header is unreadable (libpng: ") + image.message + ")");
      // Only the header was read, so the image is freed here rather than finished.
      size = {image.width, image.height};
      png_image_free(&image);
      return size;
    }
    case PictureKind::kJpeg: {
      JpegError err;
      if (!jpegRead(data, &err, &size.width, &size.height, nullptr))
        throw FormatError(std::string("its JPEG header is unreadable (libjpeg: ") + err.message + ")");
      return size;
    }
    // Reported apart from other bytes, since the game decodes TIFF but no reader here does.
    case PictureKind::kTiff:
      throw FormatError("a TIFF picture (the game decodes TIFF; the tools read PNG and JPEG only)");
    case PictureKind::kOther:
      break;
  }
  throw FormatError("not a PNG, JPEG or TIFF picture, the kinds the game decodes");
}

Picture decodePicture(const Bytes& data) {
  const PictureSize size = pictureSize(data);
  // Sides up to INT_MAX / 4 are allowed: a width of 600000000 exceeds 536870911 and is refused
  // before anything is allocated.
  if (size.width < 1 || size.height < 1 || size.width > std::numeric_limits<int>::max() / 4 ||
      size.height > std::numeric_limits<int>::max() / 4)
    throw FormatError("its header gives " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                      " pixels, more than a picture here holds");
  Bytes rgba(static_cast<std::size_t>(size.width) * size.height * 4);
  // pictureSize has already thrown for TIFF and unknown bytes, so the else branch only ever sees a
  // JPEG.
  if (pictureKind(data) == PictureKind::kPng) {
    png_image image;
    if (!pngBegin(data, &image) || !pngFinish(&image, &rgba))
      throw FormatError(std::string("its PNG data is damaged or cut short (libpng: ") + image.message + ")");
  } else {
    JpegError err;
    std::uint32_t w = 0, h = 0;
    if (!jpegRead(data, &err, &w, &h, rgba.data()))
      throw FormatError(std::string("its JPEG data is damaged (libjpeg: ") + err.message + ")");
  }
  return Picture(Picture::Decoded{}, static_cast<int>(size.width), static_cast<int>(size.height), std::move(rgba));
}

Bytes encodeJpeg(const Picture& p, int quality) {
  checkRange(quality, 1, 100, "JPEG quality");
  // The RGB row buffer lives here, outside jpegEncode, whose frame libjpeg may leave by longjmp.
  Bytes row(static_cast<std::size_t>(p.width()) * 3);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  bool ok = jpegEncode(p, quality, &mem, &size, row.data());
  Bytes out;
  if (ok && mem) out.assign(mem, mem + size);
  // The memory destination's buffer is freed on both success and failure, and after its bytes have
  // been copied out.
  std::free(mem);
  if (!ok) throw FormatError("JPEG encoding failed");
  return out;
}

}  // namespace zarnformats
