// Content descriptions checked by the content checker (zarncheck): the input
// is one description text that may hold packs, maps and sprite animations.
// The checker must answer every input with a list of problems.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "tools/content/ContentCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  std::vector<zarncontent::Description> descriptions;
  descriptions.push_back({"input.json", std::move(doc)});
  zarncontent::checkContent(descriptions, "");
  return 0;
}
