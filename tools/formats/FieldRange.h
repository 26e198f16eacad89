#pragma once
// The values each stored field of the game's files can hold. The writers
// refuse any other value, and readers of descriptions (zarnpack's and the
// content checker's) check a value against the range of the field it goes
// to, so both refuse the same values with the same range.
#include <cstdint>
#include <limits>
#include <string>

namespace zarnformats {

struct FieldRange {
  std::int64_t lo, hi;
  const char* stored;   // what of the file keeps the value, for messages

  bool holds(std::int64_t v) const { return v >= lo && v <= hi; }
  // "lo..hi"
  std::string text() const { return std::to_string(lo) + ".." + std::to_string(hi); }
};

// Plain values: a byte and two bytes read back signed or unsigned, a 32-bit
// word signed or unsigned, a signed 16-bit element count.
constexpr FieldRange kByteRange{-128, 255, "one byte"};
constexpr FieldRange kShortRange{-32768, 65535, "two bytes"};
constexpr FieldRange kWordRange{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                                "a 32-bit word"};
constexpr FieldRange kCountRange{0, 32767, "a 16-bit count"};
// A module's packed fields (FrameWords.h).
constexpr FieldRange kModuleImageRange{0, 1023, "10 bits of the module's first word"};
constexpr FieldRange kSourceRange{0, 2047, "11 bits of the module's first word"};
constexpr FieldRange kModuleSideRange{0, 4095, "12 bits of the module's second word"};
// A frame part: its offsets in the placement word, its module index in the
// word after it.
constexpr FieldRange kPartOffsetRange{-512, 511, "10 bits of the placement word"};
constexpr FieldRange kModuleIndexRange{0, std::numeric_limits<std::int32_t>::max(), "the part's module word"};
// A map's columns and rows.
constexpr FieldRange kMapSideRange{0, 255, "one byte of the map file"};

// The range above of that name ("byte", "short", "word", "count", "module
// image", "source", "module side", "part offset", "module index", "map
// side"), for tables that name a field's range; null for another name.
const FieldRange* fieldRangeNamed(const std::string& name);

}  // namespace zarnformats
