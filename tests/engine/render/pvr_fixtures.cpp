/*
 * Builds PVR texture files in memory for the loader tests. pvrV2 and pvrV3 write a 52-byte header
 * of little-endian fields and append the caller's bytes. rgbaLevels makes the mip chain those
 * headers describe, and gzipped and cczWrapped wrap a whole file in a container. Header lengths
 * and counts are taken as given, not computed from the data, so a test can write a header that
 * disagrees with its payload.
 */
#include "tests/engine/render/pvr_fixtures.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zarntest {

namespace {

// Writes v at byte offset at, least significant byte first; the string must already hold at + 4
// bytes.
void putLE32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string pvrV2(uint32_t width, uint32_t height, uint8_t type, uint32_t dataLength,
                  const std::string& data) {
  std::string h(52, '\0');
  putLE32(h, 0, 52);
  putLE32(h, 4, height);
  putLE32(h, 8, width);
  putLE32(h, 16, 0x8000u | type);
  putLE32(h, 20, dataLength);
  putLE32(h, 24, 32);
  std::memcpy(&h[44], "PVR!", 4);
  putLE32(h, 48, 1);
  return h + data;
}

std::string pvrV3(uint32_t width, uint32_t height, const char format[8], uint32_t levels,
                  uint32_t metadataLength, const std::string& metadata, const std::string& data) {
  std::string h(52, '\0');
  h[0] = 'P';
  h[1] = 'V';
  h[2] = 'R';
  h[3] = 3;
  std::memcpy(&h[8], format, 8);
  putLE32(h, 24, height);
  putLE32(h, 28, width);
  putLE32(h, 32, 1);
  putLE32(h, 36, 1);
  putLE32(h, 40, 1);
  putLE32(h, 44, levels);
  putLE32(h, 48, metadataLength);
  return h + metadata + data;
}

std::string rgbaLevels(uint32_t width, uint32_t height, uint32_t levels, uint32_t rgba) {
  std::string out;
  for (uint32_t i = 0; i < levels; ++i) {
    for (uint64_t p = 0; p < static_cast<uint64_t>(width) * height; ++p) {
      // Channels are taken from the most significant byte down, so 0x20408060 gives the bytes
      // 0x20, 0x40, 0x80, 0x60 for every texel.
      for (int c = 0; c < 4; ++c) out += static_cast<char>((rgba >> (24 - 8 * c)) & 0xFF);
    }
    // Halving stops at 1, so a 64 x 64 chain of 7 levels is 64, 32, 16, 8, 4, 2, 1 on a side.
    width = std::max<uint32_t>(width / 2, 1);
    height = std::max<uint32_t>(height / 2, 1);
  }
  return out;
}

std::string gzipped(const std::string& bytes) {
  z_stream z{};
  // Window bits of 31 (15 plus 16) ask zlib for a gzip header and trailer rather than a zlib
  // stream.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  // Sized from deflateBound so that the single deflate call with Z_FINISH has room to end the
  // stream.
  std::vector<unsigned char> out(deflateBound(&z, bytes.size()) + 64);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  const size_t n = out.size() - z.avail_out;
  deflateEnd(&z);
  return std::string(reinterpret_cast<const char*>(out.data()), n);
}

std::string cczWrapped(const std::string& bytes) {
  uLongf size = compressBound(bytes.size());
  std::vector<unsigned char> body(size);
  compress(body.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  std::string h(16, '\0');
  std::memcpy(&h[0], "CCZ!", 4);
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  // The uncompressed length goes big-endian at offset 12, unlike the little-endian PVR fields.
  for (int i = 0; i < 4; ++i) h[12 + i] = static_cast<char>((n >> (24 - 8 * i)) & 0xFF);
  return h + std::string(reinterpret_cast<const char*>(body.data()), size);
}

}  // namespace zarntest
