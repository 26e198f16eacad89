/*
 * Packs a frame's modules and parts into the 32-bit words the game stores. Every value is checked
 * against its FieldRange before any bits are combined.
 */
#include "tools/formats/FrameWords.h"

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

std::uint32_t encodeSourceField(int coordinate, const std::string& what) {
  checkRange(coordinate, kSourceRange, what);
  // Rotates the coordinate by half the field: 0 is stored as 1024, 1023 as 2047, 1024 as 0 and
  // 2047 as 1023.
  return static_cast<std::uint32_t>((coordinate + 1024) % 2048);
}

// Keeps the two's-complement low 16 bits, so -1 becomes 0xFFFF.
static std::uint32_t low16(int v) { return static_cast<std::uint32_t>(v) & 0xFFFFu; }

std::array<std::int32_t, 4> encodeModule(const Module& m, const std::string& what) {
  checkRange(m.image, kModuleImageRange, what + " image");
  checkRange(m.kind, kModuleKindRange, what + " kind");
  checkRange(m.width, kModuleSideRange, what + " width");
  checkRange(m.height, kModuleSideRange, what + " height");
  checkRange(m.angle, kModuleHalfRange, what + " angle");
  checkRange(m.alpha, kModuleHalfRange, what + " alpha");
  checkRange(m.scaleX, kModuleHalfRange, what + " scaleX");
  checkRange(m.scaleY, kModuleHalfRange, what + " scaleY");
  // Word 0 holds image in bits 22-31, x in 11-21 and y in 0-10. Word 1 holds kind in 24-31, width
  // in 12-23 and height in 0-11. Words 2 and 3 each hold two 16-bit halves, with the first value
  // high.
  std::uint32_t w0 = (static_cast<std::uint32_t>(m.image) << 22) | (encodeSourceField(m.x, what + " x") << 11) |
                     encodeSourceField(m.y, what + " y");
  std::uint32_t w1 = (static_cast<std::uint32_t>(m.kind) << 24) | (static_cast<std::uint32_t>(m.width) << 12) |
                     static_cast<std::uint32_t>(m.height);
  std::uint32_t w2 = (low16(m.angle) << 16) | low16(m.alpha);
  std::uint32_t w3 = (low16(m.scaleX) << 16) | low16(m.scaleY);
  return {static_cast<std::int32_t>(w0), static_cast<std::int32_t>(w1), static_cast<std::int32_t>(w2),
          static_cast<std::int32_t>(w3)};
}

std::int32_t encodePlacement(int dx, int dy, bool marked, const std::string& what) {
  checkRange(dx, kPartOffsetRange, what + " dx");
  checkRange(dy, kPartOffsetRange, what + " dy");
  // dx + 512 goes in bits 10-19 and dy + 512 in bits 0-9, so dx -512 with dy 0 gives 512. A marked
  // part also sets the top byte, and bits 20-23 stay zero.
  std::uint32_t w = (static_cast<std::uint32_t>(dx + 512) << 10) | static_cast<std::uint32_t>(dy + 512);
  if (marked) w |= 0xFF000000u;
  return static_cast<std::int32_t>(w);
}

std::vector<std::int64_t> frameWords(const Frame& f, const std::string& what) {
  std::vector<std::int64_t> words;
  // Two words per part, placement then module index, with the optional attribute last; the total
  // must fit a 16-bit count.
  for (std::size_t i = 0; i < f.parts.size(); ++i) {
    const auto& p = f.parts[i];
    std::string part = what + " part " + std::to_string(i);
    words.push_back(encodePlacement(p.dx, p.dy, p.marked, part));
    checkRange(p.module, kModuleIndexRange, part + " module");
    words.push_back(p.module);
  }
  if (f.attribute) {
    checkRange(*f.attribute, kWordRange, what + " attribute");
    words.push_back(*f.attribute);
  }
  checkRange(static_cast<std::int64_t>(words.size()), 0, kMaxCount16, what + " word count");
  return words;
}

}  // namespace zarnformats
