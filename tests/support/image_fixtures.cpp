/*
 * Encodes RGBA pixel buffers into PNG, JPEG, TIFF and WebP bytes for image-loading tests. Most
 * encoders take 4 bytes per pixel, rows from the top, and drop alpha through dropAlpha when the
 * format stores RGB. The Samples variants take wider values for 16-bit PNG and TIFF. pngClaiming
 * edits an already-encoded PNG so its header claims another size with a valid checksum. Failure
 * returns an empty string from the PNG encoders and from encodeTiffSamples when the file cannot be
 * opened.
 */
#include "tests/support/image_fixtures.h"

#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdio>
#include <cstddef>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "tests/support/temp_dir.h"

namespace zarntest {

Pixels solidPixels(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // The size is multiplied as size_t before the byte count is formed.
  Pixels p(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < p.size(); i += 4) {
    p[i] = r;
    p[i + 1] = g;
    p[i + 2] = b;
    p[i + 3] = a;
  }
  return p;
}

namespace {

Pixels dropAlpha(const Pixels& rgba) {
  Pixels rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  // Copies the first three bytes of each 4-byte pixel. For example, 2 pixels, 8 bytes, become 6.
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
  return rgb;
}

}  // namespace

std::string encodePng(int w, int h, const Pixels& rgba, bool withAlpha) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // RGB output needs the alpha bytes removed, since the simplified API reads 3 bytes per pixel for
  // PNG_FORMAT_RGB.
  const Pixels source = withAlpha ? rgba : dropAlpha(rgba);
  png_alloc_size_t size = 0;
  // The first call, with a null buffer, only reports the needed size. The second writes into a
  // buffer of that size. A row stride of 0 means tightly packed rows.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, source.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, &out[0], &size, 0, source.data(), 0, nullptr)) return {};
  // Trims to the size the second call reports.
  out.resize(size);
  return out;
}

namespace {

// Compresses rows of `components` bytes per pixel, every component at full
// resolution so that small fixtures keep their colours.
std::string compressJpeg(int w, int h, const Pixels& samples, int components, J_COLOR_SPACE input,
                         J_COLOR_SPACE stored, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = components;
  cinfo.in_color_space = input;
  jpeg_set_defaults(&cinfo);
  // The colour space is set after jpeg_set_defaults, which would otherwise pick its own.
  jpeg_set_colorspace(&cinfo, stored);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // A sampling factor of 1 for every component means no chroma subsampling, so a 2 x 2 fixture
  // keeps each pixel's colour.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Each row starts next_scanline * w * components bytes into the samples.
    JSAMPROW row = const_cast<JSAMPROW>(
        &samples[static_cast<std::size_t>(cinfo.next_scanline) * w * components]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  // jpeg_mem_dest allocates the output with malloc, so it is copied out and then freed with free.
  std::free(buffer);
  return out;
}

// libpng write callback that appends each block to the std::string given as the io pointer.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

}  // namespace

std::string encodeJpeg(int w, int h, const Pixels& rgba, int quality) {
  // RGB input stored as YCbCr, the usual JPEG colour space.
  return compressJpeg(w, h, dropAlpha(rgba), 3, JCS_RGB, JCS_YCbCr, quality);
}

std::string encodeJpegInks(int w, int h, const Pixels& inks, int quality, bool ycck) {
  // Four ink channels in; ycck selects YCCK storage instead of plain CMYK.
  return compressJpeg(w, h, inks, 4, JCS_CMYK, ycck ? JCS_YCCK : JCS_CMYK, quality);
}

std::string encodePngSamples(int w, int h, const Samples& rgba, const PngLayout& layout) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  // libpng reports errors by longjmp to this point, where the structs are freed and an empty
  // string returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendToString, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), layout.bits,
               layout.withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A gAMA chunk is written only for a positive gamma.
  if (layout.gamma > 0) png_set_gAMA(png, info, layout.gamma);
  png_write_info(png, info);
  // Rows in the file's own order: 16-bit samples big-endian.
  const int channels = layout.withAlpha ? 4 : 3;
  const int bytes = layout.bits / 8;
  std::vector<png_byte> image(static_cast<std::size_t>(w) * h * channels * bytes);
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  std::size_t o = 0;
  // Alpha samples are skipped for RGB layouts. A 16-bit sample is written high byte first, so
  // 0x1234 gives 0x12, 0x34. At 8 bits only the low byte is kept.
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    if (i % 4 == 3 && !layout.withAlpha) continue;
    if (bytes == 2) image[o++] = static_cast<png_byte>(rgba[i] >> 8);
    image[o++] = static_cast<png_byte>(rgba[i] & 0xFF);
  }
  // Row pointers step by w * channels * bytes.
  for (int y = 0; y < h; ++y) rows[y] = &image[static_cast<std::size_t>(y) * w * channels * bytes];
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string encodeTiff(int w, int h, const Pixels& rgba, bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  Samples samples;
  // Keeps the first 3 or 4 bytes of each pixel, widened to Samples.
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    if (i % 4 < static_cast<std::size_t>(channels)) samples.push_back(rgba[i]);
  }
  return encodeTiffSamples(w, h, samples, TiffLayout{channels, 8, false, 0});
}

std::string encodeTiffSamples(int w, int h, const Samples& samples, const TiffLayout& layout) {
  // libtiff writes to a path here, so the file is built in a temporary folder and read back at the
  // end.
  TempDir dir;
  const std::string path = dir.file("fixture.tif");
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (tif == nullptr) return {};
  const int channels = layout.channels;
  // Two or four channels carry alpha, declared as one extra sample, associated or unassociated by
  // the layout.
  const bool alpha = channels == 2 || channels == 4;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(w));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(h));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, channels);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, layout.bits);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Three or more channels are RGB; one or two are greyscale.
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, channels >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (alpha) {
    std::uint16_t kind = layout.associatedAlpha ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &kind);
  }
  // The pixels in the file's layout (native byte order, which libtiff notes).
  const std::size_t bytes = static_cast<std::size_t>(layout.bits / 8);
  // Writes one pixel's channels, copying 16-bit values in native byte order with memcpy.
  auto put = [&](std::uint8_t* out, std::size_t x, std::size_t y) {
    for (int c = 0; c < channels; ++c) {
      const std::uint16_t v = samples[(y * w + x) * channels + c];
      if (bytes == 2) {
        std::memcpy(out + c * 2, &v, 2);
      } else {
        out[c] = static_cast<std::uint8_t>(v);
      }
    }
  };
  const std::size_t pixelBytes = bytes * channels;
  // Tiled layout: each tile is zero-filled first, so parts past the image edge stay 0. For
  // example, with w = 5 and side 4, the tile at x 4 holds one real column.
  if (layout.tileSide > 0) {
    const std::uint32_t side = static_cast<std::uint32_t>(layout.tileSide);
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, side);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, side);
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(TIFFTileSize(tif)));
    for (std::uint32_t ty = 0; ty < static_cast<std::uint32_t>(h); ty += side) {
      for (std::uint32_t tx = 0; tx < static_cast<std::uint32_t>(w); tx += side) {
        std::fill(tile.begin(), tile.end(), 0);
        for (std::uint32_t y = ty; y < ty + side && y < static_cast<std::uint32_t>(h); ++y) {
          for (std::uint32_t x = tx; x < tx + side && x < static_cast<std::uint32_t>(w); ++x) {
            put(&tile[((y - ty) * side + (x - tx)) * pixelBytes], x, y);
          }
        }
        TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0);
      }
    }
  } else {
    // Without tiles, all rows go in one strip, one scanline at a time.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(h));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * pixelBytes);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) put(&row[static_cast<std::size_t>(x) * pixelBytes], x, y);
      TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0);
    }
  }
  TIFFClose(tif);
  return readFile(path);
}

std::string encodeWebp(int w, int h, const Pixels& rgba) {
  std::uint8_t* out = nullptr;
  // Lossless encoding with a stride of w * 4 bytes. The output buffer is freed with WebPFree after
  // copying.
  const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  WebPFree(out);
  return bytes;
}

void putBigEndian32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  // Most significant byte first, as PNG stores integers.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// After the 8-byte signature and 4-byte length, the IHDR type is at 12, width at 16 and height at
// 20. The CRC over the 4 type bytes and 13 data bytes, 17 in all, is rewritten at 29, so the file
// passes the checksum while claiming w x h.
std::string pngClaiming(std::string png, std::uint32_t w, std::uint32_t h) {
  putBigEndian32(png, 16, w);
  putBigEndian32(png, 20, h);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  putBigEndian32(png, 29, static_cast<std::uint32_t>(crc));
  return png;
}

}  // namespace zarntest
