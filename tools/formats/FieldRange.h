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
// A byte read back one way only.
constexpr FieldRange kSignedByteRange{-128, 127, "one signed byte"};
constexpr FieldRange kUnsignedByteRange{0, 255, "one unsigned byte"};
// A module's packed fields (FrameWords.h).
constexpr FieldRange kModuleImageRange{0, 1023, "10 bits of the module's first word"};
constexpr FieldRange kSourceRange{0, 2047, "11 bits of the module's first word"};
constexpr FieldRange kModuleKindRange{0, 255, "8 bits of the module's second word"};
constexpr FieldRange kModuleSideRange{0, 4095, "12 bits of the module's second word"};
// Its angle and alpha, and its two scales.
constexpr FieldRange kModuleHalfRange{-32768, 32767, "16 signed bits of the module's third or fourth word"};
// A frame part: its offsets in the placement word, its module index in the
// word after it.
constexpr FieldRange kPartOffsetRange{-512, 511, "10 bits of the placement word"};
constexpr FieldRange kModuleIndexRange{0, std::numeric_limits<std::int32_t>::max(), "the part's module word"};
// The unit kind of an animation row.
constexpr FieldRange kRowKindRange{0, 63, "6 bits of the row's kind word"};
// A data-set column's kind, index, shift and width (DataSet.h).
constexpr FieldRange kDescriptorByteRange{0, 255, "one byte of the column's descriptor"};
// A map's columns and rows.
constexpr FieldRange kMapSideRange{0, 255, "one byte of the map file"};
// The length in bytes of a text written alone after its 16-bit length; a
// text of a list or a data set has a 16-bit count of bytes (kCountRange).
constexpr FieldRange kTextLengthRange{0, 65535, "a 16-bit length"};

// The integer cells of a data-set column `width` bits wide: 0..2^width - 1
// below 32 bits, a whole word from 32 on.
const FieldRange& cellRange(int width);

// The range above of that name ("byte", "short", "word", "count", "signed
// byte", "unsigned byte", "module image", "source", "module kind", "module
// side", "module half", "part offset", "module index", "row kind",
// "descriptor byte", "map side"), for tables that name a field's range; null
// for another name.
const FieldRange* fieldRangeNamed(const std::string& name);

// A 32-bit float: a finite value within its range.
struct FloatRange {
  double lo, hi;
  const char* stored;

  bool holds(double v) const { return v >= lo && v <= hi; }
  // "lo..hi", each written to be read back exactly
  std::string text() const;
};
constexpr FloatRange kFloatRange{-static_cast<double>(std::numeric_limits<float>::max()),
                                 static_cast<double>(std::numeric_limits<float>::max()), "a 32-bit float"};

}  // namespace zarnformats
