#pragma once
// Writes 8-bit RGBA pixels to a PNG file (screenshots of the surface).
#include <cstdint>
#include <string>

namespace host {

// Rows of width x 4 bytes, the first row the top one. False when the file
// cannot be written (the reason goes to standard error).
bool writePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace host
