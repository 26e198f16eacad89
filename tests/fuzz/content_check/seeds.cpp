// Seeds: the demo content's own descriptions, one per language, each with the
// language's pack and maps and the sprite animations in one description; and
// the English one with a frame part naming module 155,000, which once crashed
// the checker.
#include <nlohmann/json.hpp>
#include <string>

#include "tests/fuzz/support/seeds.h"
#include "tools/content/Descriptions.h"

ZARN_FUZZ_SEEDS(content_check) {
  const char* const kLanguages[2] = {"En", "Chs"};
  nlohmann::json combined[2];
  for (const auto& [name, description] : zarncontent::contentDescriptions())
    for (int l = 0; l < 2; ++l)
      if (name == "ceds.json" || name.find(std::string("_") + kLanguages[l] + ".") != std::string::npos)
        for (const auto& entry : description["files"]) combined[l]["files"].push_back(entry);
  for (int l = 0; l < 2; ++l) seeds.add(std::string("content_") + kLanguages[l] + ".json", combined[l].dump());

  nlohmann::json& pack = combined[0]["files"][0];
  pack["frames"][0]["parts"][0]["module"] = 155000;
  seeds.add("content_En-module-past-the-table.json", combined[0].dump());
}
