// Seeds: the demo content's own descriptions, one per language, each with the
// language's pack and maps and the sprite animations in one description; and
// the English one with a frame part naming module 155,000, which once crashed
// the checker, and with every module and part shrunk by 16 to fit the
// target's small pictures, so that the rules reading pixels run on it; and
// with a module's width given as a text.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "tests/fuzz/content_check/small_pictures.h"
#include "tests/fuzz/support/demo_descriptions.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(content_check) {
  const zarnfuzz::CombinedDescriptions languages = zarnfuzz::combinedDescriptions();
  nlohmann::json combined[2] = {languages.english, languages.chinese};
  seeds.add("content_En.json", combined[0].dump());
  seeds.add("content_Chs.json", combined[1].dump());

  nlohmann::json small = combined[0];
  // A value of the wrong kind where the rules read a number: refused before
  // the rules run, naming its place.
  nlohmann::json wrongKind = combined[0];
  wrongKind["files"][0]["modules"][0]["width"] = "wide";
  seeds.add("content_En-module-width-a-text.json", wrongKind.dump());
  nlohmann::json& pack = combined[0]["files"][0];
  pack["frames"][0]["parts"][0]["module"] = 155000;
  seeds.add("content_En-module-past-the-table.json", combined[0].dump());

  // Sizes and offsets a sixteenth, each module within the small pictures.
  const auto shrunk = [](const nlohmann::json& v) { return v.is_number_integer() ? v.get<int>() / 16 : 0; };
  for (nlohmann::json& module : small["files"][0]["modules"])
    for (const auto& [at, length] : {std::pair<const char*, const char*>{"x", "width"}, {"y", "height"}}) {
      const int start = std::min(shrunk(module[at]), kSmallPictureSide - 1);
      module[length] = std::min(shrunk(module[length]) + 1, kSmallPictureSide - start);
      module[at] = start;
    }
  for (nlohmann::json& frame : small["files"][0]["frames"])
    for (nlohmann::json& part : frame["parts"])
      for (const char* key : {"dx", "dy"}) part[key] = shrunk(part[key]);
  seeds.add("content_En-small-pictures.json", small.dump());
}
