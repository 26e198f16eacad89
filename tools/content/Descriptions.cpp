/*
 * Builds the JSON descriptions of the demo content. A single Content is filled through Art,
 * objects and UI groups. Each language then gets a pack file and a maps file, and the sprite
 * animations go to one ceds.json that both languages share.
 */
#include "tools/content/Descriptions.h"

#include "tools/content/Art.h"
#include "tools/content/Objects.h"

namespace zarncontent {

using nlohmann::json;

json packDescription(const Content& content, Language l) {
  return {{"type", "pack"},
          {"path", languageFolder(l)},
          {"imageCount", 256},
          {"mapCount", kMapCount},
          {"note", "demo"},
          {"texts", packTexts(l)},
          {"scripts", prologue()},
          {"frameData", {kUnitHitBoxWord}},
          {"modules", content.modulesJson()},
          {"frames", content.framesJson()},
          {"animRows", content.rowsJson()},
          {"uiGroups", content.groupsJson()},
          {"dataSets", dataSets(l)},
          {"screen", {{"packByte", 0}, {"width", 568}, {"height", 320}}}};
}

std::vector<std::pair<std::string, json>> contentDescriptions() {
  Content content;
  Art art(content);
  const ObjectContent objects = buildObjects(art);
  buildUiGroups(art);
  // Five named descriptions result, in this order: pack_En, maps_En, pack_Chs, maps_Chs, then
  // ceds.json. Each holds one "files" list, and the pack descriptions read content only after
  // buildObjects and buildUiGroups have run.
  std::vector<std::pair<std::string, json>> out;
  for (Language l : {kEnglish, kChinese}) {
    // Any language other than kEnglish takes the "Chs" suffix.
    const std::string suffix = l == kEnglish ? "En" : "Chs";
    out.emplace_back("pack_" + suffix + ".json", json{{"files", json::array({packDescription(content, l)})}});
    out.emplace_back("maps_" + suffix + ".json", json{{"files", maps(l, objects)}});
  }
  out.emplace_back("ceds.json", json{{"files", objects.cedsFiles}});
  return out;
}

}  // namespace zarncontent
