/*
 * Builds the data-set cell ranges by width, looks up FieldRange.h's ranges by name, and prints
 * float ranges.
 */
#include "tools/formats/FieldRange.h"

#include <array>
#include <cstdio>

namespace zarnformats {

const FieldRange& cellRange(int width) {
  constexpr int kWholeWord = 32;
  // Built once, on the first call: entry w is 0..2^w - 1 with its own message text, so width 3
  // gives 0..7.
  static const auto kNarrow = [] {
    struct Narrow {
      std::array<std::string, kWholeWord> stored;
      std::array<FieldRange, kWholeWord> ranges;
    } n{};
    for (int w = 0; w < kWholeWord; ++w) {
      n.stored[w] = std::to_string(w) + " bits of the column's word";
      n.ranges[w] = {0, (std::int64_t{1} << w) - 1, n.stored[w].c_str()};
    }
    return n;
  }();
  // A width of 32 or more gets the whole-word range; a negative width is treated as 0, whose range
  // holds only 0.
  return width >= kWholeWord ? kWordRange : kNarrow.ranges[width < 0 ? 0 : width];
}

const FieldRange* fieldRangeNamed(const std::string& name) {
  static const struct {
    const char* name;
    const FieldRange* range;
  } kNamed[] = {
      {"byte", &kByteRange},
      {"short", &kShortRange},
      {"word", &kWordRange},
      {"count", &kCountRange},
      {"signed byte", &kSignedByteRange},
      {"unsigned byte", &kUnsignedByteRange},
      {"module image", &kModuleImageRange},
      {"source", &kSourceRange},
      {"module kind", &kModuleKindRange},
      {"module side", &kModuleSideRange},
      {"module half", &kModuleHalfRange},
      {"part offset", &kPartOffsetRange},
      {"module index", &kModuleIndexRange},
      {"row kind", &kRowKindRange},
      {"descriptor byte", &kDescriptorByteRange},
      {"map side", &kMapSideRange},
  };
  // Linear search over the names; a name not listed gives null.
  for (const auto& n : kNamed)
    if (name == n.name) return n.range;
  return nullptr;
}

std::string FloatRange::text() const {
  char low[32], high[32];
  // 17 significant digits are enough for each double to be read back exactly.
  std::snprintf(low, sizeof low, "%.17g", lo);
  std::snprintf(high, sizeof high, "%.17g", hi);
  return std::string(low) + ".." + high;
}

}  // namespace zarnformats
