#pragma once
// Module rows and frame records.
//
// A module is four int32 words:
//   word 0: image id (bits 22-31), source x field (11-21), source y field (0-10);
//           a field f decodes as f - 1024, plus 2048 when that is negative, so a
//           coordinate c in 0..2047 is stored as (c + 1024) mod 2048
//   word 1: tile kind (24-31), width (12-23), height (0-11)
//   word 2: rotation in degrees (16-31, signed), alpha (0-15, signed; 255 = caller's)
//   word 3: horizontal scale % (16-31), vertical scale % (0-15), both signed
// A frame record is pairs (placement word, module index), plus an optional last
// attribute word that makes the count odd. A placement word holds the horizontal
// offset + 512 in bits 10-19 and the vertical offset + 512 in bits 0-9; a top
// byte of 0xFF marks a part that bounds and part images skip.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarnformats {

// Image id that marks a hit-box part (never drawn).
constexpr int kHitBoxImage = 207;

struct Module {
  int image = 0;       // 0..1023
  int x = 0, y = 0;    // source corner, 0..2047
  int kind = 0;        // 0..255
  int width = 0;       // 0..4095
  int height = 0;      // 0..4095
  int angle = 0;       // -32768..32767 degrees
  int alpha = 255;     // -32768..32767
  int scaleX = 100;    // percent, -32768..32767
  int scaleY = 100;
};

// Stored field of a source coordinate (0..2047).
std::uint32_t encodeSourceField(int coordinate, const std::string& what = "source coordinate");
std::array<std::int32_t, 4> encodeModule(const Module& m, const std::string& what = "module");

// Placement word of a part at (dx, dy), each -512..511.
std::int32_t encodePlacement(int dx, int dy, bool marked, const std::string& what = "part");

struct FramePart {
  int dx = 0, dy = 0;
  std::int64_t module = 0;   // index into the module table
  bool marked = false;
};

struct Frame {
  std::vector<FramePart> parts;
  std::optional<std::int64_t> attribute;   // the odd last word, any 32-bit value
};

// The record's words (at most 32767 of them, the length of a counted array).
std::vector<std::int64_t> frameWords(const Frame& f, const std::string& what = "frame");

}  // namespace zarnformats
