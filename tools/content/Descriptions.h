#pragma once
// The zarnpack descriptions of the demo content: the pack entry of each
// language, and every description file the generator writes but the save
// fixtures, made in memory.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tools/content/Builder.h"
#include "tools/content/Tables.h"

namespace zarncontent {

// The "pack" entry of one language over the content's modules, frames, rows
// and groups (made by buildObjects and buildUiGroups).
nlohmann::json packDescription(const Content& content, Language l);

// "pack_En.json", "pack_Chs.json", "maps_En.json", "maps_Chs.json" and
// "ceds.json", each {"files": [...]}, as the generator writes them.
std::vector<std::pair<std::string, nlohmann::json>> contentDescriptions();

}  // namespace zarncontent
