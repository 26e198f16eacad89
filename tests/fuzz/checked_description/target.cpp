// A description the content checker (zarncheck) passes, the pack tool
// (zarnpack) packs: the input is one description text that may hold packs,
// maps and sprite animations, read by each tool as its program reads it.
// Whatever the checker passes (without pictures) must build; an input the
// checker passes and the pack tool refuses stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/content/ContentCheck.h"
#include "tools/formats/FormatError.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/ValueReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<zarncontent::Description> descriptions;
  try {
    zarnformats::DescriptionText read = zarnformats::parseDescription(text, "input.json");
    descriptions.push_back({"input.json", std::move(read.doc), std::move(read.numbers)});
  } catch (const zarnformats::FormatError&) {
    return 0;  // the checker refuses a text it cannot read
  }
  if (!zarncontent::checkContent(descriptions, "").empty()) return 0;
  try {
    zarnformats::buildDescriptionText(text, "input.json");
  } catch (const zarnformats::FormatError& e) {
    std::fprintf(stderr, "zarncheck passes a description that zarnpack refuses: %s\n", e.what());
    std::abort();
  }
  std::fprintf(stderr, "zarncheck passes it and zarnpack packs it\n");
  return 0;
}
