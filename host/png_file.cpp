/*
 * Encodes a tightly packed RGBA8 buffer as a non-interlaced 8-bit PNG file with libpng. Errors
 * inside libpng return through setjmp to one clean-up path that frees its structures. The file
 * closes when its owning pointer goes out of scope.
 */
#include "host/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace host {

bool writePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || rgba == nullptr) return false;
  // The file is closed on every return, including after an encoding error.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // volatile keeps ok's value reliable after libpng jumps back to the setjmp on an error.
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      // Rows are written in buffer order, so the buffer's first row becomes the image's top row;
      // size_t keeps the offset from overflowing int.
      png_write_row(png, rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  if (!ok) std::fprintf(stderr, "cannot encode %s\n", path.c_str());
  return ok;
}

}  // namespace host
