// A description as both content tools read it: the pack tool (zarnpack: its
// reader and writers, building in memory) and the content checker's own
// reading and rules (zarncheck without its run of the pack tool). Whatever
// the pack tool refuses, the checker must refuse in its own words, naming
// places as its rules do; a key the pack tool does not know (an object's, or
// a column name in a record) is the pack tool's alone to name: the checker
// reads it as absent. An input the pack tool refuses and the checker's own
// words pass stops the run. (What zarncheck passes packs by construction:
// its run of the pack tool is zarnpack's.) The input is one description
// text that may hold packs, maps and sprite animations, read by each tool as
// its program reads it.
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

namespace {

// Whether the pack tool refuses a key it does not know: an object's, or a
// column name a record by name gives.
bool unknownKey(const std::string& refusal) {
  const std::string column = ": no such column";
  const bool columnLast = refusal.size() > column.size() &&
                          refusal.compare(refusal.size() - column.size(), column.size(), column) == 0;
  return columnLast || refusal.find(": unknown key ") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<zarncontent::Description> descriptions;
  try {
    zarnformats::DescriptionText read = zarnformats::parseDescription(text, "input.json");
    descriptions.push_back({"input.json", std::move(read.doc), std::move(read.numbers)});
  } catch (const zarnformats::FormatError&) {
    return 0;  // both tools read the text with one reader
  }
  std::string refused;
  try {
    zarnformats::buildDescriptionText(text, "input.json");
  } catch (const zarnformats::FormatError& e) {
    refused = e.what();
  }
  const std::vector<std::string> own = zarncontent::checkContent(descriptions, "", zarncontent::PackToolRun::kSkip);
  if (refused.empty()) {
    if (own.empty()) std::fprintf(stderr, "zarncheck passes it and zarnpack packs it\n");
    return 0;
  }
  if (!own.empty()) {
    std::fprintf(stderr, "zarnpack refuses it and so do zarncheck's own words: %s\n", own[0].c_str());
    return 0;
  }
  if (unknownKey(refused)) {
    std::fprintf(stderr, "zarnpack alone names a key it does not know: %s\n", refused.c_str());
    return 0;
  }
  std::fprintf(stderr, "zarnpack refuses what zarncheck's own words pass: %s\n", refused.c_str());
  std::abort();
}
