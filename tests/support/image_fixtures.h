#pragma once
// Encoded image fixtures made by the tests themselves with the system's
// encoders (libpng, libjpeg, libtiff, libwebp), from RGBA8888 pixels with
// rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace zarntest {

using Pixels = std::vector<std::uint8_t>;

// w x h pixels all of one colour.
Pixels solidPixels(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// PNG with an alpha channel (withAlpha) or plain RGB (the alpha bytes dropped).
std::string encodePng(int w, int h, const Pixels& rgba, bool withAlpha);
// Baseline JPEG of the colour channels at the given quality.
std::string encodeJpeg(int w, int h, const Pixels& rgba, int quality);
// Uncompressed TIFF, RGB or RGBA with unassociated (straight) alpha.
std::string encodeTiff(int w, int h, const Pixels& rgba, bool withAlpha);
// Lossless WebP with alpha.
std::string encodeWebp(int w, int h, const Pixels& rgba);

// Writes a big-endian 32-bit value into a byte string at an offset.
void putBigEndian32(std::string& bytes, std::size_t offset, std::uint32_t value);

}  // namespace zarntest
