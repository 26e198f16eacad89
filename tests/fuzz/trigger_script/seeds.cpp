// Seeds: the demo content's maps, as zarnpack builds them, and the village
// with a tile id past half the int range in one cell (its tile mask keeps
// the whole cell), which once overflowed the tile lookup of the map bake.
#include <string>

#include <nlohmann/json.hpp>

#include "tests/fuzz/support/demo_files.h"
#include "tests/fuzz/support/seeds.h"
#include "tests/support/demo_maps.h"
#include "tools/content/Descriptions.h"

ZARN_FUZZ_SEEDS(trigger_script) {
  for (const zarnformats::BuiltFile& file : zarnfuzz::demoFiles())
    if (file.path.rfind("res_En/resmap", 0) == 0)
      seeds.add(file.path.substr(7), std::string(file.bytes.begin(), file.bytes.end()));

  for (const auto& [name, description] : zarncontent::contentDescriptions()) {
    if (name != "maps_En.json") continue;
    const std::string path = "res_En/resmap" + std::to_string(zarntest::kDemoVillageMap) + ".bin";
    nlohmann::json village;
    for (const auto& file : description["files"])
      if (file.value("path", "") == path) village = file;
    village["cellMasks"][0] = 0x7FFFFFFF;
    village["tiles"][0] = 0x40000001;
    for (const auto& file : zarnformats::buildDescription({{"files", {village}}}))
      seeds.add("tile-id-past-half-the-int-range.bin", std::string(file.bytes.begin(), file.bytes.end()));
  }
}
