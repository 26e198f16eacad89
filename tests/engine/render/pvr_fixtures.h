#pragma once
// PVR texture files written by the tests: version 2 and version 3 headers
// over level data, and the gzip and CCZ containers around them.
#include <cstdint>
#include <string>

namespace zarntest {

// Version 2: 52-byte header (format type in the low byte of the flags, the
// data length as given) followed by `data`.
std::string pvrV2(uint32_t width, uint32_t height, uint8_t type, uint32_t dataLength,
                  const std::string& data);
// Version 3: 52-byte header with the 8-byte pixel format, the level count and
// the metadata length, then `metadata` and `data`.
std::string pvrV3(uint32_t width, uint32_t height, const char format[8], uint32_t levels,
                  uint32_t metadataLength, const std::string& metadata, const std::string& data);
// The levels of an RGBA8888 image down to 1 x 1, every texel the same colour.
std::string rgbaLevels(uint32_t width, uint32_t height, uint32_t levels, uint32_t rgba);
// The gzip and CCZ containers.
std::string gzipped(const std::string& bytes);
std::string cczWrapped(const std::string& bytes);

}  // namespace zarntest
