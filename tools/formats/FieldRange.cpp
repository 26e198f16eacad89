#include "tools/formats/FieldRange.h"

namespace zarnformats {

const FieldRange* fieldRangeNamed(const std::string& name) {
  static const struct {
    const char* name;
    const FieldRange* range;
  } kNamed[] = {
      {"byte", &kByteRange},
      {"short", &kShortRange},
      {"word", &kWordRange},
      {"count", &kCountRange},
      {"module image", &kModuleImageRange},
      {"source", &kSourceRange},
      {"module side", &kModuleSideRange},
      {"part offset", &kPartOffsetRange},
      {"module index", &kModuleIndexRange},
      {"map side", &kMapSideRange},
  };
  for (const auto& n : kNamed)
    if (name == n.name) return n.range;
  return nullptr;
}

}  // namespace zarnformats
