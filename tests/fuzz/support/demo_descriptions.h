#pragma once
// The demo content's descriptions as seeds take them: each language's pack
// and maps with the sprite animations, in one description a language (made
// in memory by the content generator).
#include <nlohmann/json.hpp>
#include <string>

#include "tools/content/Descriptions.h"

namespace zarnfuzz {

struct CombinedDescriptions {
  nlohmann::json english, chinese;
};

inline CombinedDescriptions combinedDescriptions() {
  CombinedDescriptions combined;
  for (const auto& [name, description] : zarncontent::contentDescriptions())
    for (const auto& entry : description["files"]) {
      if (name == "ceds.json" || name.find("_En.") != std::string::npos) combined.english["files"].push_back(entry);
      if (name == "ceds.json" || name.find("_Chs.") != std::string::npos) combined.chinese["files"].push_back(entry);
    }
  return combined;
}

}  // namespace zarnfuzz
