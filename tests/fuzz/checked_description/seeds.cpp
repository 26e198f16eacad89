// Seeds: the demo content's own descriptions, one per language, each with the
// language's pack and maps and the sprite animations in one description;
// the English one with values the pack tool refuses that the checker once
// passed: null where a number belongs, a part marked 1, a text past its
// 16-bit length, and bytes after a NUL byte at the end; with what the
// checker names in its own words apart from the pack tool: a module's width
// past its field and a part's module past the table, and a key the pack
// tool does not know, the pack tool's alone to name; and with values at the
// ends of fields that no rule reads (a module's angle and alpha), which a
// step of one takes past them.
#include <nlohmann/json.hpp>
#include <string>

#include "tests/fuzz/support/demo_descriptions.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(checked_description) {
  const zarnfuzz::CombinedDescriptions languages = zarnfuzz::combinedDescriptions();
  const std::string english = languages.english.dump();
  seeds.add("content_En.json", english);
  seeds.add("content_Chs.json", languages.chinese.dump());

  const auto changed = [&](const char* name, void (*change)(nlohmann::json& pack)) {
    nlohmann::json description = languages.english;
    change(description["files"][0]);
    seeds.add(name, description.dump());
  };
  changed("content_En-alpha-null.json", [](nlohmann::json& pack) { pack["modules"][5]["alpha"] = nullptr; });
  changed("content_En-cell-null.json", [](nlohmann::json& pack) { pack["dataSets"][6]["records"][1]["c3"] = nullptr; });
  changed("content_En-part-marked-1.json", [](nlohmann::json& pack) { pack["frames"][3]["parts"][0]["marked"] = 1; });
  changed("content_En-text-65536-bytes.json",
          [](nlohmann::json& pack) { pack["texts"][3] = std::string(65536, 'x'); });
  seeds.add("content_En-nul-and-more.json", english + std::string("\0{}", 3));
  changed("content_En-fields-full.json", [](nlohmann::json& pack) {
    pack["modules"][5]["angle"] = 32767;
    pack["modules"][5]["alpha"] = -32768;
  });
  changed("content_En-width-60000.json", [](nlohmann::json& pack) { pack["modules"][5]["width"] = 60000; });
  changed("content_En-module-past-the-table.json",
          [](nlohmann::json& pack) { pack["frames"][3]["parts"][0]["module"] = pack["modules"].size(); });
  changed("content_En-unknown-key.json", [](nlohmann::json& pack) { pack["frames"][3]["parts"][0]["modul"] = 0; });
}
