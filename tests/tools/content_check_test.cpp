#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/busy_machine.h"
#include "tests/support/demo_maps.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/content/ContentCheck.h"

namespace {

using nlohmann::json;
using zarncontent::Description;
using zarntest::kDemoFieldMap;
using zarntest::kDemoTownMap;
using zarntest::kDemoVillageMap;
// A placeholder map with a world-map point that could take a tap.
constexpr int kPlaceholder = zarntest::kDemoPlaceholderMaps[1];

const char* const kDescriptions[] = {"pack_En.json", "pack_Chs.json", "maps_En.json", "maps_Chs.json", "ceds.json"};

std::string contentRoot() { return ZARN_CONTENT_DIR; }
std::string descriptionDir() { return std::string(ZARN_BINARY_DIR) + "/content-json"; }

// The built content's descriptions, by file name.
std::map<std::string, json> builtDescriptions() {
  std::map<std::string, json> out;
  for (const char* name : kDescriptions) {
    std::ifstream in(descriptionDir() + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    out[name] = json::parse(text.str());
  }
  return out;
}

std::vector<std::string> check(const std::map<std::string, json>& docs) {
  std::vector<Description> list;
  for (const auto& [name, doc] : docs) list.push_back({name, doc});
  return zarncontent::checkContent(list, contentRoot());
}

std::string joined(const std::vector<std::string>& problems) {
  std::string s;
  for (const auto& p : problems) s += p + "\n";
  return s;
}

// The checker's problems, one a line, once `apply` has changed the built
// descriptions.
std::string problemsAfter(void (*apply)(std::map<std::string, json>&)) {
  auto docs = builtDescriptions();
  apply(docs);
  return joined(check(docs));
}

json& packOf(std::map<std::string, json>& docs) { return docs["pack_En.json"]["files"][0]; }
// The English description of the demo map with that number, and its place
// in its file's list.
std::size_t mapIndex(std::map<std::string, json>& docs, int number) {
  const json& files = docs["maps_En.json"]["files"];
  const std::string path = "/resmap" + std::to_string(number) + ".bin";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string p = files[i].value("path", "");
    if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0) return i;
  }
  ADD_FAILURE() << "no map " << number;
  return 0;
}
json& mapOf(std::map<std::string, json>& docs, int number) { return docs["maps_En.json"]["files"][mapIndex(docs, number)]; }
// How the checker names a map of the English maps: by its number, or by
// its place in the file where a value is read.
std::string mapPlace(int number) { return "maps_En.json: map " + std::to_string(number); }
std::string mapEntry(int number) {
  auto docs = builtDescriptions();
  return "maps_En.json: files[" + std::to_string(mapIndex(docs, number)) + "]";
}

TEST(ContentCheckTest, TheBuiltContentPasses) {
  const auto problems = check(builtDescriptions());
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

struct Defect {
  const char* name;
  void (*apply)(std::map<std::string, json>&);
  std::string place;     // the message must name it
  std::string problem;
};

// One defect of each kind, each with the place its message must name.
const Defect kDefects[] = {
    {"missing frame part",
     [](std::map<std::string, json>& d) {
       json& p = packOf(d);
       const auto frame = p["uiGroups"][3]["frames"][0].get<std::size_t>();
       p["frames"][frame]["parts"].erase(p["frames"][frame]["parts"].size() - 1);
     },
     "pack_En.json: uiGroups[3] frame 0 part 43", "is missing"},
    {"text index past the end",
     [](std::map<std::string, json>& d) {
       json& cmd = mapOf(d, kDemoVillageMap)["triggerSets"][2]["commands"][3];
       cmd = (cmd.get<std::int64_t>() & ~(0x3FLL << 14)) | (9LL << 14);
     },
     mapPlace(kDemoVillageMap) + " triggerSets[2].commands[3]", "text 9 is past"},
    {"script operand out of range",
     [](std::map<std::string, json>& d) {
       json& cmd = mapOf(d, kDemoFieldMap)["triggerSets"][2]["commands"][0];
       cmd = (cmd.get<std::int64_t>() & ~(0x7FFLL << 2)) | (99LL << 2);
     },
     mapPlace(kDemoFieldMap) + " triggerSets[2].commands[0]", "unit row 99"},
    {"blocked entry cell",
     [](std::map<std::string, json>& d) {
       json& m = mapOf(d, kDemoFieldMap);
       m["tiles"][12 * m["columns"].get<int>() + 3] = 2;
     },
     mapPlace(kDemoVillageMap) + " triggerSets[3].commands[1]",
     "entry cell (3, 12) of map " + std::to_string(kDemoFieldMap) + " is not a free tile"},
    {"short data set",
     [](std::map<std::string, json>& d) {
       json& records = packOf(d)["dataSets"][6]["records"];
       records.erase(records.begin() + 40, records.end());
     },
     "pack_En.json: dataSets[6] (itemTable)", "40 rows, at least 52 needed"},
    {"image missing from its group's list",
     [](std::map<std::string, json>& d) { packOf(d)["uiGroups"][11]["images"] = json::array(); },
     "pack_En.json: uiGroups[11] frame 0 part 0", "image 5 is not in the group's image list"},
    {"loot naming a missing row",
     [](std::map<std::string, json>& d) { packOf(d)["dataSets"][1]["records"][3]["c15"] = 60; },
     "pack_En.json: dataSets[1] row 3 c15", "loot row 60 is not in itemTable"},
    {"talk line without a target",
     [](std::map<std::string, json>& d) { mapOf(d, kDemoVillageMap)["triggerSets"][2]["texts"][5] = "@0104Elder:Hello"; },
     mapPlace(kDemoVillageMap) + " triggerSets[2].commands[21]", "names no '$' target"},
    {"the system screen's close zone under a tab",
     [](std::map<std::string, json>& d) {
       json& p = packOf(d);
       const auto options = p["uiGroups"][24]["frames"][8].get<std::size_t>();
       p["frames"][options]["parts"][21]["dy"] = -95;
     },
     "pack_En.json: system screen", "touch zones 24:8:21 and 24:21:8 overlap"},
    {"touch zones of one screen overlapping",
     [](std::map<std::string, json>& d) {
       // The equipment page's back arrow put onto the grid's next-page arrow.
       json& p = packOf(d);
       const auto arrows = p["uiGroups"][24]["frames"][17].get<std::size_t>();
       const auto pager = p["uiGroups"][24]["frames"][20].get<std::size_t>();
       p["frames"][arrows]["parts"][1]["dx"] = p["frames"][pager]["parts"][1]["dx"].get<int>() + 10;
       p["frames"][arrows]["parts"][1]["dy"] = p["frames"][pager]["parts"][1]["dy"];
     },
     "pack_En.json: goods screen", "touch zones 24:17:1 and 24:20:1 overlap"},
    {"a panel drawn as an outline only",
     [](std::map<std::string, json>& d) {
       // The world map's picture swapped for the border drawn over it.
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][24]["frames"][4].get<std::size_t>()]["parts"];
       parts[0]["module"] = parts[parts.size() - 1]["module"];
     },
     "pack_En.json: uiGroups[24] frame 4 (world map)", "lets what lies under it show at (-217, -110)"},
    {"a panel clear of the tabs it must hide",
     [](std::map<std::string, json>& d) {
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][24]["frames"][33].get<std::size_t>()]["parts"];
       parts[0]["dy"] = parts[0]["dy"].get<int>() + 20;
     },
     "pack_En.json: uiGroups[24] frame 33 (goods refine panel)", "does not hide 24:22:0 under it"},
    {"attack frame without its hit-box corners",
     [](std::map<std::string, json>& d) {
       json& p = packOf(d);
       const auto frame = p["animRows"][0]["frameLists"][24][1].get<std::size_t>();
       p["frames"][frame]["parts"].erase(p["frames"][frame]["parts"].size() - 1);
     },
     "pack_En.json: animRows[0] list 24 frame 1", "two hit-box corner parts"},
    {"exit under the controls",
     [](std::map<std::string, json>& d) {
       // The village's exit cell at the east edge, where the skill rings and
       // the fly button sit.
       json& m = mapOf(d, kDemoVillageMap);
       m["tiles"][12 * m["columns"].get<int>() + 38] = 1 | (3LL << 24);
     },
     mapPlace(kDemoVillageMap), "exit cell (38, 12) lies under skill button 3 on the 568x320 canvas"},
    {"arrival cell under the controls",
     [](std::map<std::string, json>& d) {
       // The field's exit to the village entering it at the foot of its east
       // edge, under the attack button.
       json& cmd = mapOf(d, kDemoFieldMap)["triggerSets"][3]["commands"][1];
       cmd = (cmd.get<std::int64_t>() & ~0x3FFFFLL) | (36LL << 10) | (22LL << 2) | 3;
     },
     mapPlace(kDemoVillageMap), "arrival cell (36, 22) lies under the attack button on the 620x320 canvas"},
    {"a map the world map cannot tap",
     [](std::map<std::string, json>& d) {
       // The village moved past the last point that takes a tap.
       packOf(d)["mapCount"] = 47;
       mapOf(d, kDemoVillageMap)["path"] = "res_En/resmap46.bin";
     },
     "pack_En.json: map 46 (res_En/resmap46.bin)", "has no world-map point that takes a tap (maps 1-45)"},
    {"a place whose point is off the world map",
     [](std::map<std::string, json>& d) {
       json& p = packOf(d);
       const auto map = p["uiGroups"][24]["frames"][4].get<std::size_t>();
       p["frames"][map]["parts"][kDemoVillageMap + 2]["dy"] = -500;
     },
     "pack_En.json: map " + std::to_string(kDemoVillageMap),
     "has its world-map point (24:4:" + std::to_string(kDemoVillageMap + 2) + ") at ("},
    {"a map without a name",
     [](std::map<std::string, json>& d) {
       // Text 7 names the maps, line n map n: the town's line left empty.
       json& names = packOf(d)["texts"][7];
       std::istringstream in(names.get<std::string>());
       std::string line, out;
       for (int n = 0; std::getline(in, line); ++n) out += (n ? "\n" : "") + (n == kDemoTownMap ? "" : line);
       names = out;
     },
     "pack_En.json: map " + std::to_string(kDemoTownMap), "has no name (line " + std::to_string(kDemoTownMap) + " of text 7)"},
    {"a map past the map count",
     [](std::map<std::string, json>& d) { packOf(d)["mapCount"] = kDemoVillageMap; },
     "pack_En.json: map " + std::to_string(kDemoVillageMap), "is past the map count"},
    {"a number below the map count without a map",
     [](std::map<std::string, json>& d) {
       json& files = d["maps_En.json"]["files"];
       files.erase(files.begin() + static_cast<std::ptrdiff_t>(mapIndex(d, kPlaceholder)));
     },
     "pack_En.json", "map " + std::to_string(kPlaceholder) + " (res_En/resmap" + std::to_string(kPlaceholder) +
                         ".bin) is missing"},
    {"a placeholder an exit enters",
     [](std::map<std::string, json>& d) {
       // The village's east exit leads to the placeholder instead of the field.
       json& cmd = mapOf(d, kDemoVillageMap)["triggerSets"][3]["commands"][0];
       cmd = (cmd.get<std::int64_t>() & ~(0xFFLL << 10)) | (static_cast<std::int64_t>(kPlaceholder) << 10);
     },
     "pack_En.json: map " + std::to_string(kPlaceholder),
     "has no name, so it is a placeholder, but a script enters it or sets its variables"},
    {"a placeholder holding a unit",
     [](std::map<std::string, json>& d) {
       json& m = mapOf(d, kPlaceholder);
       m["unitRows"] = json::array({0});
       m["tiles"][0] = 1 | (1LL << 16);
     },
     mapPlace(kPlaceholder) + " unitRows", "a placeholder (a map without a name) holds no unit or building"},
    {"a placeholder running a script",
     [](std::map<std::string, json>& d) {
       mapOf(d, kPlaceholder)["triggerSets"] = mapOf(d, kDemoTownMap)["triggerSets"];
     },
     mapPlace(kPlaceholder) + " triggerSets", "a placeholder (a map without a name) runs no script"},
    {"a placeholder whose world-map point takes a tap",
     [](std::map<std::string, json>& d) {
       json& p = packOf(d);
       const auto map = p["uiGroups"][24]["frames"][4].get<std::size_t>();
       p["frames"][map]["parts"][kPlaceholder + 2]["dy"] = 0;
     },
     "pack_En.json: map " + std::to_string(kPlaceholder),
     "has no name but its world-map point (24:4:" + std::to_string(kPlaceholder + 2) + ") at (0, 0) is on the screen"},
    {"exit question without its answers",
     [](std::map<std::string, json>& d) {
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][1]["frames"][1].get<std::size_t>()]["parts"];
       parts.erase(parts.begin() + 6, parts.end());
     },
     "pack_En.json: uiGroups[1] frame 1 (the exit question)", "shows nothing over the zone of its answer \"yes\""},
    {"exit question with one picture for both answers",
     [](std::map<std::string, json>& d) {
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][1]["frames"][1].get<std::size_t>()]["parts"];
       parts[7]["module"] = parts[6]["module"];
     },
     "pack_En.json: uiGroups[1] frame 1 (the exit question)", "shows the same picture for yes and for no"},
    {"exit question written off its panel",
     [](std::map<std::string, json>& d) {
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][1]["frames"][1].get<std::size_t>()]["parts"];
       parts[1]["dx"] = parts[1]["dx"].get<int>() - 150;
     },
     "pack_En.json: uiGroups[1] frame 1 (the exit question)", "its panel does not hold the question"},
    {"exit under the small map",
     [](std::map<std::string, json>& d) {
       // A village exit on the west edge where the small map's picture
       // shows, below the top-left panel.
       json& m = mapOf(d, kDemoVillageMap);
       m["tiles"][7 * m["columns"].get<int>() + 1] = 1 | (3LL << 24);
     },
     mapPlace(kDemoVillageMap), "exit cell (1, 7) lies under the small map on the 480x320 canvas"},
    {"a screen's close button off the narrowest canvas",
     [](std::map<std::string, json>& d) {
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][20]["frames"][5].get<std::size_t>()]["parts"];
       parts[8]["dx"] = 205;
     },
     "pack_En.json: uiGroups[20] frame 5 (seven-day reward)", "part 8 at (183, -114)-(227, -70) around the centre "
                                                              "reaches past the 448x320 canvas"},
    {"a selection mark past its panel's border",
     [](std::map<std::string, json>& d) {
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][24]["frames"][0].get<std::size_t>()]["parts"];
       parts[7]["dx"] = -180;
     },
     "pack_En.json: uiGroups[24] frame 0 (status screen)",
     "the selection mark (uiGroups[3] frame 1 part 6) at part 7 of uiGroups[24] frame 0, (-223, 6)-(-137, 142) "
     "around the centre, reaches past the panel's border"},
    {"floating digits closer than they grow",
     [](std::map<std::string, json>& d) {
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][6]["frames"][0].get<std::size_t>()]["parts"];
       for (std::size_t i = 0; i < parts.size(); ++i) parts[i]["dx"] = 28 * static_cast<int>(i);
     },
     "pack_En.json: uiGroups[6] frame 0 (hit numbers)",
     "slots 0 and 1 stand 28 apart, but digits 0 and 0, grown by a tenth as the number rises, need 29.6"},
    {"a digit frame's glyphs drawn closer than they are wide",
     [](std::map<std::string, json>& d) {
       // The attribute digits (drawn 20 apart) given the level clock's glyphs.
       json& p = packOf(d);
       p["uiGroups"][3]["frames"][24] = p["uiGroups"][3]["frames"][7];
     },
     "pack_En.json: uiGroups[3] frame 24 (attribute digits)", "drawn 20 apart keep no clear column between them"},
    {"the question box under the small map",
     [](std::map<std::string, json>& d) {
       // The panel centred on the screen, where the small map's rows are on
       // the 320-high canvases.
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][1]["frames"][0].get<std::size_t>()]["parts"];
       parts[0]["dy"] = 0;
     },
     "pack_En.json: uiGroups[1] frame 0 (the question box)",
     "drawn at the centre, it lies under the small map of map " + std::to_string(kDemoFieldMap) +
         " (40 x 25 cells) on the 448x320 canvas"},
    {"the message box under the small map",
     [](std::map<std::string, json>& d) {
       // The panel centred on the screen.
       json& parts = packOf(d)["frames"][packOf(d)["uiGroups"][1]["frames"][11].get<std::size_t>()]["parts"];
       parts[0]["dy"] = 0;
     },
     "pack_En.json: uiGroups[1] frame 11 (the message box)",
     "drawn at the centre, it lies under the small map of map " + std::to_string(kDemoVillageMap) +
         " (40 x 25 cells) on the 480x320 canvas"},
    {"the choice box under a wider map's small map",
     [](std::map<std::string, json>& d) {
       // The town twice as wide: its small map reaches past the choice box's
       // left edge on the narrowest canvas.
       json& m = mapOf(d, kDemoTownMap);
       const int columns = m["columns"].get<int>(), rows = m["rows"].get<int>();
       json tiles = json::array();
       for (int y = 0; y < rows; ++y)
         for (int x = 0; x < 2 * columns; ++x) tiles.push_back(m["tiles"][y * columns + x % columns]);
       m["tiles"] = tiles;
       m["columns"] = 2 * columns;
     },
     "pack_En.json: uiGroups[1] frame 1 (the choice box)",
     "drawn at the centre, it lies under the small map of map " + std::to_string(kDemoTownMap) +
         " (60 x 20 cells) on the 448x320 canvas"},
    {"talk line with a NUL byte",
     [](std::map<std::string, json>& d) {
       mapOf(d, kDemoVillageMap)["triggerSets"][2]["texts"][0] = "x" + std::string(1, '\0') + "y";
     },
     mapPlace(kDemoVillageMap) + " triggerSets[2].commands[3]", "talk line \"x\\u0000y\" must start with '@' or '^'"},
    // The game reads map N from "resmap" N ".bin" and an animation from
    // N ".cedS", N as it writes numbers: another spelling is another file.
    {"map written with a leading zero in its number",
     [](std::map<std::string, json>& d) {
       mapOf(d, kDemoTownMap)["path"] = "res_En/resmap0" + std::to_string(kDemoTownMap) + ".bin";
     },
     "pack_En.json: map " + std::to_string(kDemoTownMap) + " (res_En/resmap" + std::to_string(kDemoTownMap) + ".bin)",
     "is missing"},
    {"animation written with a leading zero in its number",
     [](std::map<std::string, json>& d) { d["ceds.json"]["files"][0]["paths"][0] = "res_En/04.cedS"; },
     "pack_En.json", "row 4 is placed as a sprite but res_En/4.cedS is missing"},
};

TEST(ContentCheckTest, EachDefectIsRefusedNamingItsPlace) {
  for (const Defect& defect : kDefects) {
    const std::string text = problemsAfter(defect.apply);
    EXPECT_NE(text.find(defect.place), std::string::npos) << defect.name << ":\n" << text;
    EXPECT_NE(text.find(defect.problem), std::string::npos) << defect.name << ":\n" << text;
  }
}

// A value of the wrong type is named by its file and field, whether it is
// read from a map, from the pack itself or from one of the pack's tables.
TEST(ContentCheckTest, AValueOfTheWrongTypeIsNamedByFileAndField) {
  struct Case {
    const char* name;
    void (*apply)(std::map<std::string, json>&);
    std::string problem;
  } cases[] = {
      {"map columns as a word", [](std::map<std::string, json>& d) { mapOf(d, kDemoFieldMap)["columns"] = "forty"; },
       mapEntry(kDemoFieldMap) + ".columns: \"forty\" is not a whole number"},
      {"map rows half a number", [](std::map<std::string, json>& d) { mapOf(d, kDemoTownMap)["rows"] = "12abc"; },
       mapEntry(kDemoTownMap) + ".rows: \"12abc\" is not a whole number"},
      {"pack text as a number", [](std::map<std::string, json>& d) { packOf(d)["texts"][3] = 5; },
       "pack_En.json: files[0].texts[3]: 5 is not a text"},
      {"frame part module as a list",
       [](std::map<std::string, json>& d) {
         json& p = packOf(d);
         const auto frame = p["uiGroups"][3]["frames"][0].get<std::size_t>();
         p["frames"][frame]["parts"][0]["module"] = json::array({1});
       },
       "is not a whole number"},
  };
  for (const auto& c : cases) {
    const std::string text = problemsAfter(c.apply);
    EXPECT_NE(text.find(c.problem), std::string::npos) << c.name << ":\n" << text;
    EXPECT_EQ(text.find("malformed content"), std::string::npos) << c.name << ":\n" << text;
  }
  auto docs = builtDescriptions();
  json& p = packOf(docs);
  const auto frame = p["uiGroups"][3]["frames"][0].get<std::size_t>();
  p["frames"][frame]["parts"][0]["module"] = "m";
  EXPECT_NE(joined(check(docs)).find("pack_En.json: files[0].frames[" + std::to_string(frame) +
                                     "].parts[0].module: \"m\" is not a whole number"),
            std::string::npos)
      << joined(check(docs));
}

// An index read from a description that points past its table is refused,
// naming the place, and never followed (a part naming module 155,000 once
// crashed the checker); so are map sizes and a map count the rules would loop
// over, and keys a description leaves out read as absent.
TEST(ContentCheckTest, AnIndexPastItsTableIsRefusedNotFollowed) {
  struct Case {
    const char* name;
    void (*apply)(std::map<std::string, json>&);
    std::string problem;
  } cases[] = {
      {"part naming a module past the table",
       [](std::map<std::string, json>& d) {
         json& p = packOf(d);
         const auto frame = p["uiGroups"][3]["frames"][0].get<std::size_t>();
         p["frames"][frame]["parts"][0]["module"] = 155000;
       },
       "].parts[0]: module 155000 does not exist (the pack has "},
      {"negative module", [](std::map<std::string, json>& d) { packOf(d)["frames"][0]["parts"][0]["module"] = -3; },
       "pack_En.json: files[0].frames[0].parts[0].module: -3 is out of range 0..2147483647"},
      {"group naming a frame past the table", [](std::map<std::string, json>& d) { packOf(d)["uiGroups"][11]["frames"][0] = 30000; },
       "pack_En.json: uiGroups[11].frames[0]: frame 30000 does not exist"},
      {"animation row naming a frame past the table",
       [](std::map<std::string, json>& d) { packOf(d)["animRows"][0]["frameLists"][24][1] = 32000; },
       "pack_En.json: animRows[0].frameLists[24][1]: frame 32000 does not exist"},
      {"map naming a unit row past the table",
       [](std::map<std::string, json>& d) { mapOf(d, kDemoTownMap)["unitRows"][2] = 4000; },
       mapPlace(kDemoTownMap) + " unitRows[2]: row 4000 does not exist"},
      {"map naming a building row past the table",
       [](std::map<std::string, json>& d) { mapOf(d, kDemoVillageMap)["buildingRows"][0] = 300; },
       mapPlace(kDemoVillageMap) + " buildingRows[0]: row 300 does not exist"},
      {"map wider than its file can say",
       [](std::map<std::string, json>& d) { mapOf(d, kDemoFieldMap)["columns"] = 2000000000; },
       mapEntry(kDemoFieldMap) + ".columns: 2000000000 is out of range 0..255"},
      {"a billion maps", [](std::map<std::string, json>& d) { packOf(d)["mapCount"] = 1000000000; },
       "pack_En.json: files[0].mapCount: 1000000000 is out of range 0..32767"},
      {"more maps than map numbers", [](std::map<std::string, json>& d) { packOf(d)["mapCount"] = 32767; },
       "pack_En.json: mapCount: map numbers must stay below 80"},
      {"no path at all",
       [](std::map<std::string, json>& d) {
         json& p = packOf(d);
         p.erase("path");
         p["paths"] = json::array();
       },
       "pack_En.json: paths: no path given"},
      {"map without header, masks or tiles",
       [](std::map<std::string, json>& d) {
         for (const char* key : {"header", "cellMasks", "tiles", "triggerSets"}) mapOf(d, kDemoTownMap).erase(key);
       },
       mapPlace(kDemoTownMap) + " cellMasks: five masks needed"},
      {"frames, rows and patches without their lists",
       [](std::map<std::string, json>& d) {
         json& p = packOf(d);
         const auto frame = p["uiGroups"][3]["frames"][0].get<std::size_t>();
         p["frames"][frame].erase("parts");
         p["animRows"][4].erase("frameLists");
         for (json& c : d["ceds.json"]["files"]) c.erase("patches");
       },
       "pack_En.json: animRows[4]: 0 frame lists, at least 28 needed"},
  };
  for (const auto& c : cases) {
    const std::string text = problemsAfter(c.apply);
    EXPECT_NE(text.find(c.problem), std::string::npos) << c.name << ":\n" << text;
  }
}

// A map's trigger-set states go into a slot with a one-byte count read back
// signed: a map with 127 further sets (128 states) is refused, naming it;
// one with 126 is not.
TEST(ContentCheckTest, AMapWithMoreStatesThanASaveCountsIsRefused) {
  for (const int u : {126, 127}) {
    auto docs = builtDescriptions();
    json& sets = mapOf(docs, kDemoTownMap)["triggerSets"];
    while (sets.size() < static_cast<std::size_t>(u) + 1) sets.push_back({{"texts", json::array()}, {"commands", json::array()}});
    const std::string text = joined(check(docs));
    const bool refused =
        text.find(mapPlace(kDemoTownMap) + " triggerSets: 128 sets, at most 127") != std::string::npos;
    EXPECT_EQ(refused, u == 127) << "u = " << u << ":\n" << text;
    if (u == 126) {
      EXPECT_TRUE(text.empty()) << text;
    }
  }
}

// A stage start enters the map of its stageTable row at the row's column
// (c2) and row (c3): a cell off that map puts the hero where the slot it
// saves next is refused. Such a row is refused, naming it, and so is one
// whose map (c1) is not in the pack; a negative column, which keeps the hero
// where it stands, passes whatever the row.
TEST(ContentCheckTest, AStageRowWhoseCellIsOffItsMapIsRefusedNamingTheRow) {
  auto built = builtDescriptions();
  const int columns = mapOf(built, kDemoFieldMap)["columns"].get<int>();
  const int rows = mapOf(built, kDemoFieldMap)["rows"].get<int>();
  const int villageColumns = mapOf(built, kDemoVillageMap)["columns"].get<int>();
  const int mapCount = packOf(built)["mapCount"].get<int>();
  const std::string field = std::to_string(kDemoFieldMap), village = std::to_string(kDemoVillageMap);
  const std::string stage = "pack_En.json: dataSets[12] (stageTable) row ";
  const std::string fieldColumns = "map " + field + "'s " + std::to_string(columns) + " columns (0 to " +
                                   std::to_string(columns - 1) +
                                   ", or a negative column to keep the hero where it stands)";
  const std::string fieldRows =
      "map " + field + "'s " + std::to_string(rows) + " rows (0 to " + std::to_string(rows - 1) + ")";
  struct Case {
    std::string name;
    std::int64_t map, column, row;
    int stageRow;    // the row written: 0, or 1 added after the built row 0
    int dropMap;     // a map whose English file is taken out, or -1
    std::string problem;  // the line the checker gives; none when it passes
  };
  const Case cases[] = {
      {"the field's last cell", kDemoFieldMap, columns - 1, rows - 1, 0, -1, ""},
      {"a negative column", kDemoFieldMap, -1, 12, 0, -1, ""},
      {"a negative column with a row past the map", kDemoFieldMap, -1, 500, 0, -1, ""},
      {"column 300", kDemoFieldMap, 300, 12, 0, -1, stage + "0 c2: column 300 is past " + fieldColumns},
      {"the column of the map's width", kDemoFieldMap, columns, 12, 0, -1,
       stage + "0 c2: column " + std::to_string(columns) + " is past " + fieldColumns},
      {"the row of the map's height", kDemoFieldMap, 3, rows, 0, -1,
       stage + "0 c3: row " + std::to_string(rows) + " is outside " + fieldRows},
      {"a negative row", kDemoFieldMap, 3, -1, 0, -1, stage + "0 c3: row -1 is outside " + fieldRows},
      {"the map of the map count", mapCount, 3, 12, 0, -1,
       stage + "0 c1: map " + std::to_string(mapCount) + " is not in the pack: the map count is " +
           std::to_string(mapCount)},
      {"a negative map", -1, 3, 12, 0, -1,
       stage + "0 c1: map -1 is not in the pack: the map count is " + std::to_string(mapCount)},
      {"a map without its file", kDemoTownMap, 3, 12, 0, kDemoTownMap,
       stage + "0 c1: map " + std::to_string(kDemoTownMap) + " is not in the pack: it has no file"},
      {"a second stage past the village's columns", kDemoVillageMap, 300, 0, 1, -1,
       stage + "1 c2: column 300 is past map " + village + "'s " + std::to_string(villageColumns) + " columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto docs = built;
    json& records = packOf(docs)["dataSets"][12]["records"];
    if (c.stageRow == 1) records.push_back(records[0]);
    json& record = records[static_cast<std::size_t>(c.stageRow)];
    record["c1"] = c.map;
    record["c2"] = c.column;
    record["c3"] = c.row;
    if (c.dropMap >= 0) {
      json& maps = docs["maps_En.json"]["files"];
      maps.erase(maps.begin() + static_cast<std::ptrdiff_t>(mapIndex(docs, c.dropMap)));
    }
    const std::string text = joined(check(docs));
    if (c.problem.empty()) {
      EXPECT_TRUE(text.empty()) << text;
    } else {
      EXPECT_NE(text.find(c.problem), std::string::npos) << "no line " << c.problem << " in:\n" << text;
    }
  }
}

TEST(ContentCheckTest, TheCheckerProgramFailsOnADefect) {
  zarntest::TempDir tmp;
  auto docs = builtDescriptions();
  kDefects[4].apply(docs);
  std::string args;
  for (const auto& [name, doc] : docs) {
    ASSERT_TRUE(tmp.write(name, doc.dump()));
    args += " " + tmp.file(name);
  }
  const std::string tools = std::getenv("ZARN_TEST_TOOLS_DIR") ? std::getenv("ZARN_TEST_TOOLS_DIR") : "";
  const auto run = zarntest::runCommand(tools + "/content/zarncheck" + args + " 2>&1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("dataSets[6] (itemTable)"), std::string::npos) << run.output;
}

// The program refuses a part naming a module past the table (it used to end
// in a segmentation fault) and says when a description cannot be read.
TEST(ContentCheckTest, TheCheckerProgramRefusesADanglingIndexAndAMissingFile) {
  zarntest::TempDir tmp;
  auto docs = builtDescriptions();
  json& p = packOf(docs);
  const auto frame = p["uiGroups"][3]["frames"][0].get<std::size_t>();
  p["frames"][frame]["parts"][0]["module"] = 155000;
  std::string args;
  for (const auto& [name, doc] : docs) {
    ASSERT_TRUE(tmp.write(name, doc.dump()));
    args += " " + tmp.file(name);
  }
  const std::string tools = std::getenv("ZARN_TEST_TOOLS_DIR") ? std::getenv("ZARN_TEST_TOOLS_DIR") : "";
  auto run = zarntest::runCommand(tools + "/content/zarncheck" + args + " 2>&1");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("pack_En.json: frames[" + std::to_string(frame) + "].parts[0]: module 155000 does not exist"),
            std::string::npos)
      << run.output;
  run = zarntest::runCommand(tools + "/content/zarncheck " + tmp.file("absent.json") + " 2>&1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("absent.json: cannot read"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("parse error"), std::string::npos) << run.output;
}

std::string toolsDir() { return std::getenv("ZARN_TEST_TOOLS_DIR") ? std::getenv("ZARN_TEST_TOOLS_DIR") : ""; }

// The descriptions as the files zarncheck reads.
std::map<std::string, std::string> texts(const std::map<std::string, json>& docs) {
  std::map<std::string, std::string> out;
  for (const auto& [name, doc] : docs) out[name] = doc.dump();
  return out;
}

// zarncheck run on descriptions (file name -> text) with the built pictures;
// its exit code is -1 when it crashed or was still running after the seconds
// (by default the hang guard: only a fault reaches it).
zarntest::ProgramRun runChecker(const std::map<std::string, std::string>& files,
                                double seconds = zarntest::kHangGuardSeconds) {
  zarntest::TempDir tmp;
  std::vector<std::string> argv = {toolsDir() + "/content/zarncheck", "--root", contentRoot()};
  for (const auto& [name, text] : files) {
    EXPECT_TRUE(tmp.write(name, text));
    argv.push_back(tmp.file(name));
  }
  zarntest::RunningProgram run(argv);
  const int code = run.waitForExit(seconds);
  return {code, run.output()};
}

// Lists within lists, `levels` deep, around a 0.
json nested(int levels) {
  json v = 0;
  for (int i = 0; i < levels; ++i) v = json::array({std::move(v)});
  return v;
}

// A change to the built descriptions and a problem it must bring.
struct Edit {
  const char* name;
  void (*apply)(std::map<std::string, json>&);
  std::string problem;
};

// The checker, run in the test's process, reports each edit's problem and no
// library error.
void expectEachProblem(const std::vector<Edit>& edits) {
  for (const Edit& e : edits) {
    const std::string text = problemsAfter(e.apply);
    EXPECT_NE(text.find(e.problem), std::string::npos) << e.name << ":\n" << text;
    EXPECT_EQ(text.find("malformed content"), std::string::npos) << e.name << ":\n" << text;
  }
}

// A map description whose first cell is a list nested 100,000 deep (the
// recursive copy of it once overflowed the stack) is refused, naming the
// file and the place; so is one a level past the limit, while one at the
// limit is read (and refused for the cell that is no number).
TEST(ContentCheckTest, NestingPastSixtyFourLevelsIsRefusedNamingTheFile) {
  auto docs = builtDescriptions();
  mapOf(docs, kDemoVillageMap)["tiles"][0] = "@nested@";
  auto files = texts(docs);
  std::string& maps = files["maps_En.json"];
  maps.replace(maps.find("\"@nested@\""), 10, std::string(100000, '[') + std::string(100000, ']'));
  const auto run = runChecker(files);
  EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 2000);
  EXPECT_NE(run.output.find(mapEntry(kDemoVillageMap) + ".tiles[0][0][0]"), std::string::npos) << run.output.substr(0, 2000);
  EXPECT_NE(run.output.find("nest deeper than 64 levels"), std::string::npos) << run.output.substr(0, 2000);

  // The description, its list of files, the map and its tiles are four levels.
  for (const int levels : {60, 61}) {
    docs = builtDescriptions();
    mapOf(docs, kDemoVillageMap)["tiles"][0] = nested(levels);
    const std::string text = joined(check(docs));
    EXPECT_EQ(text.find("nest deeper than 64 levels") != std::string::npos, levels == 61) << levels << ":\n" << text;
    EXPECT_NE(text.find(mapEntry(kDemoVillageMap) + ".tiles[0][0]"), std::string::npos) << levels << ":\n" << text;
  }
}

// A module larger than its image, or reaching past it, is refused by name
// before the rules that read pixels run (every module 60,000 wide and high
// once ran for minutes, one overflowed a product, one the size of the int
// range failed an allocation); so are sizes and offsets past the fields
// that store them, with the pictures or without, before anything else.
TEST(ContentCheckTest, AModuleThatDoesNotFitItsImageIsRefusedByName) {
  const Edit runs[] = {
      {"every module 60,000 x 60,000",
       [](std::map<std::string, json>& d) {
         for (json& m : packOf(d)["modules"]) m["width"] = m["height"] = 60000;
       },
       "pack_En.json: files[0].modules[1].width: 60000 is out of range 0..4095"},
      {"every module as large as its fields hold",
       [](std::map<std::string, json>& d) {
         for (json& m : packOf(d)["modules"]) m["width"] = m["height"] = 4095;
       },
       "pack_En.json: modules[1]: 4095 x 4095 is larger than its image 5 (512 x 512)"},
      {"one module as wide as its field holds", [](std::map<std::string, json>& d) { packOf(d)["modules"][5]["width"] = 4095; },
       "pack_En.json: modules[5]: 4095 x 32 is larger than its image 5 (512 x 512)"},
      {"one module as wide as the int range",
       [](std::map<std::string, json>& d) { packOf(d)["modules"][5]["width"] = 2147483647; },
       "pack_En.json: files[0].modules[5].width: 2147483647 is out of range 0..4095 (12 bits of the module's second word)"},
  };
  for (const Edit& r : runs) {
    auto docs = builtDescriptions();
    r.apply(docs);
    // The checker once ran for minutes on these: one patience is its bound.
    const auto run = runChecker(texts(docs), zarntest::kPatienceSeconds);
    EXPECT_EQ(run.exitCode, 1) << r.name << ":\n" << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find(r.problem), std::string::npos) << r.name << ":\n" << run.output.substr(0, 2000);
    EXPECT_EQ(run.output.find("malformed content"), std::string::npos) << r.name;
    EXPECT_EQ(run.output.find("lets what lies under it show"), std::string::npos) << r.name;
  }

  expectEachProblem({
      {"a module one pixel past its image's right edge",
       [](std::map<std::string, json>& d) { packOf(d)["modules"][5]["x"] = 512 - 32 + 1; },
       "pack_En.json: modules[5]: 32 x 32 at (481, 0) reaches past its image 5 (512 x 512)"},
      {"a module past the source field", [](std::map<std::string, json>& d) { packOf(d)["modules"][2]["y"] = 5000; },
       "pack_En.json: files[0].modules[2].y: 5000 is out of range 0..2047"},
      {"a part far off the frame's origin",
       [](std::map<std::string, json>& d) { packOf(d)["frames"][3]["parts"][0]["dx"] = -2000000000; },
       "pack_En.json: files[0].frames[3].parts[0].dx: -2000000000 is out of range -512..511"},
      {"a map's tile size past a byte",
       [](std::map<std::string, json>& d) { mapOf(d, kDemoTownMap)["header"][10] = 100000000000LL; },
       mapEntry(kDemoTownMap) + ".header[10]: 100000000000 is out of range -128..255"},
  });
}

// A value the rules read that is not of the kind they read it as is refused
// naming its own file, the place in it and what was expected there, never
// as a library error under another file's name.
TEST(ContentCheckTest, AValueOfTheWrongKindIsNamedWithWhatWasExpected) {
  auto docs = builtDescriptions();
  docs["ceds.json"]["files"][2]["patches"] = json::array({1, 2});
  auto run = runChecker(texts(docs));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("ceds.json: files[2].patches[0]: 1 is not a patch (an object)"), std::string::npos) << run.output;
  for (const char* other : {"pack_En.json", "pack_Chs.json", "malformed content"})
    EXPECT_EQ(run.output.find(other), std::string::npos) << other << " in:\n" << run.output;

  docs = builtDescriptions();
  packOf(docs)["frames"][0]["parts"][0] = 5;
  run = runChecker(texts(docs));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("pack_En.json: files[0].frames[0].parts[0]: 5 is not a frame part (an object)"),
            std::string::npos)
      << run.output;

  run = runChecker({{"odd.json", R"({"files": 5})"}});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("odd.json: files: 5 is not a list of entries"), std::string::npos) << run.output;

  expectEachProblem({
      {"a record as a number", [](std::map<std::string, json>& d) { packOf(d)["dataSets"][3]["records"][4] = 7; },
       "pack_En.json: files[0].dataSets[3].records[4]: 7 is not a record (an object or a list)"},
      {"a cell as a fraction", [](std::map<std::string, json>& d) { packOf(d)["dataSets"][6]["records"][1]["c3"] = 0.5; },
       "pack_En.json: files[0].dataSets[6].records[1].c3: 0.5 is written with a fraction; a whole number belongs here"},
      {"the frames as an object", [](std::map<std::string, json>& d) { packOf(d)["frames"] = json::object(); },
       "pack_En.json: files[0].frames: {} is not a list"},
      {"the paths as a text",
       [](std::map<std::string, json>& d) {
         packOf(d).erase("path");
         packOf(d)["paths"] = "res_En";
       },
       "pack_En.json: files[0].paths: \"res_En\" is not a list"},
      {"a trigger set as a text", [](std::map<std::string, json>& d) { mapOf(d, kDemoTownMap)["triggerSets"][2] = "shop"; },
       mapEntry(kDemoTownMap) + ".triggerSets[2]: \"shop\" is not a trigger set (an object)"},
      {"rows of cells with a number among them",
       [](std::map<std::string, json>& d) {
         json& m = mapOf(d, kDemoFieldMap);
         json rows = json::array();
         for (int y = 0; y < m["rows"].get<int>(); ++y) rows.push_back(json::array());
         rows[3] = 9;
         m["tiles"] = rows;
       },
       mapEntry(kDemoFieldMap) + ".tiles[3]: 9 is not a row of cells (a list)"},
  });
}

// Every file of a folder tree, by relative path.
std::map<std::string, std::string> treeFiles(const std::string& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file())
      out[std::filesystem::relative(e.path(), root).string()] = zarntest::readFile(e.path().string());
  return out;
}

TEST(ContentCheckTest, TwoRunsOfTheGeneratorGiveIdenticalBytes) {
  const std::string tools = std::getenv("ZARN_TEST_TOOLS_DIR") ? std::getenv("ZARN_TEST_TOOLS_DIR") : "";
  zarntest::TempDir a, b;
  for (const zarntest::TempDir* d : {&a, &b}) {
    const auto run = zarntest::runCommand(tools + "/content/zarncontent " + d->file("root") + " " + d->file("json") + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  const auto first = treeFiles(a.path()), second = treeFiles(b.path());
  ASSERT_GT(first.size(), 100u);
  EXPECT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    auto it = second.find(name);
    ASSERT_NE(it, second.end()) << name;
    EXPECT_TRUE(it->second == bytes) << name << " differs";
  }
  // And the same as the build's own content.
  EXPECT_TRUE(first.at("root/res_En/73.png") == zarntest::readFile(contentRoot() + "/res_En/73.png"));
}

}  // namespace
