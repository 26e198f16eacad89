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
// JPEG stored as four ink channels, in the inverted form (255 = no ink), as
// CMYK or YCCK; `inks` holds four bytes per pixel (C, M, Y, K as stored).
std::string encodeJpegInks(int w, int h, const Pixels& inks, int quality, bool ycck);

// Samples of up to 16 bits, four per pixel (R, G, B, A) unless said.
using Samples = std::vector<std::uint16_t>;

// A PNG written through libpng's row interface: RGB or RGBA at 8 or 16 bits
// (samples above 255 are cut to 8 bits by the low byte for 8-bit files),
// optionally Adam7-interlaced and with a gAMA chunk (gamma > 0).
struct PngLayout {
  int bits;
  bool withAlpha;
  bool interlaced;
  double gamma;
};
std::string encodePngSamples(int w, int h, const Samples& rgba, const PngLayout& layout);

// An uncompressed TIFF of grey (1 channel), grey + alpha (2), RGB (3) or
// RGBA (4) at 8 or 16 bits; `samples` holds `channels` values per pixel.
// Tiles of tileSide x tileSide pixels, or one strip when tileSide is 0.
struct TiffLayout {
  int channels;
  int bits;
  bool associatedAlpha;
  int tileSide;
};
std::string encodeTiffSamples(int w, int h, const Samples& samples, const TiffLayout& layout);
// Lossless WebP with alpha.
std::string encodeWebp(int w, int h, const Pixels& rgba);

// Writes a big-endian 32-bit value into a byte string at an offset.
void putBigEndian32(std::string& bytes, std::size_t offset, std::uint32_t value);
// The PNG with another width and height in its header (the header's
// checksum made to match), its pixels left as they are.
std::string pngClaiming(std::string png, std::uint32_t w, std::uint32_t h);

}  // namespace zarntest
