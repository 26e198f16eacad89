// Both tools that read the demo content's descriptions, the checker
// (zarncheck) and the pack tool (zarnpack), read every value one way: a
// description the checker passes packs, and one the pack tool refuses the
// checker refuses too, naming the same place. Each row of one table changes
// the built descriptions in one place; both tools must give it the same
// verdict.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/demo_maps.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/built_descriptions.h"

namespace {

using nlohmann::json;

// The built descriptions with one edit, as the files the tools read.
class Edited {
 public:
  Edited() : docs_(zarntest::builtDescriptions()) {}

  // The value at a place of a file's description, to change.
  json& at(const std::string& file, const std::string& place) { return zarntest::valueAt(docs_.at(file), place); }

  // Writes a value at a place of a file's description as the given JSON
  // text, which stands in the file as it is (a number keeps its writing).
  void write(const std::string& file, const std::string& place, const std::string& written) {
    const std::string marker = "\x01written" + std::to_string(written_.size());
    at(file, place) = marker;
    written_.push_back({json(marker).dump(), written});
  }

  // Appends white space and then other bytes after a file's description;
  // the offset of those other bytes is kept for the messages.
  void append(const std::string& file, const std::string& space, const std::string& bytes) {
    appended_[file] = space + bytes;
    trailerOffset_ = text(file).size() - bytes.size();
  }

  // The place of the entry of the English maps that writes the demo map of
  // that number.
  std::string mapEntry(int number) { return zarntest::mapEntry(docs_.at("maps_En.json"), number); }

  std::string text(const std::string& file) const {
    std::string t = docs_.at(file).dump();
    for (const auto& [marker, written] : written_)
      for (std::size_t at = t.find(marker); at != std::string::npos; at = t.find(marker, at + written.size()))
        t.replace(at, marker.size(), written);
    const auto more = appended_.find(file);
    return more == appended_.end() ? t : t + more->second;
  }

  std::size_t trailerOffset() const { return trailerOffset_; }

 private:
  std::map<std::string, json> docs_;
  std::vector<std::pair<std::string, std::string>> written_;  // marker as dumped, and the text for it
  std::map<std::string, std::string> appended_;
  std::size_t trailerOffset_ = 0;
};

// One edit, and what both tools say of it.
struct Row {
  const char* what;
  void (*edit)(Edited&);
  bool packs;
  // What both tools' output must hold on one line when they refuse it
  // ("{town}" is the entry of the town's map, "{placeholder}" the path of
  // the first placeholder map, "{offset}" the offset of bytes appended after
  // the description; "{any}" stands for the words in which the tools differ).
  std::string said;
  // What neither tool may say of it (a cause that is not the one).
  const char* unsaid = nullptr;
};

constexpr int kTown = zarntest::kDemoTownMap;
// A placeholder map, whose lists are empty.
constexpr int kPlaceholder = zarntest::kDemoPlaceholderMaps[0];
constexpr int kOtherPlaceholder = zarntest::kDemoPlaceholderMaps[1];

const std::string kFloatRange = "-3.4028234663852886e+38..3.4028234663852886e+38 (a 32-bit float)";

// The town's map file, as the English maps write it.
const std::string kTownFile = "res_En/resmap" + std::to_string(kTown) + ".bin";

// A text with a NUL byte in it.
std::string withNul(const char* before, const char* after) { return before + std::string(1, '\0') + after; }

const Row kRows[] = {
    {"the built descriptions as they are", [](Edited&) {}, true, ""},

    // Null where a number belongs, a boolean written 1 and a text past its
    // 16-bit length.
    {"null as a module's alpha", [](Edited& e) { e.write("pack_En.json", "files[0].modules[5].alpha", "null"); }, false,
     "pack_En.json: files[0].modules[5].alpha: "},
    {"null as a frame part's dx", [](Edited& e) { e.write("pack_En.json", "files[0].frames[3].parts[0].dx", "null"); },
     false, "pack_En.json: files[0].frames[3].parts[0].dx: "},
    {"null as a data set's cell",
     [](Edited& e) { e.write("pack_En.json", "files[0].dataSets[6].records[1].c3", "null"); }, false,
     "pack_En.json: files[0].dataSets[6].records[1].c3: "},
    {"null in an animation row's frame list",
     [](Edited& e) { e.write("pack_En.json", "files[0].animRows[0].frameLists[24][1]", "null"); }, false,
     "pack_En.json: files[0].animRows[0].frameLists[24][1]: "},
    {"null as a map's cell", [](Edited& e) { e.write("maps_En.json", e.mapEntry(kTown) + ".tiles[0]", "null"); },
     false, "maps_En.json: {town}.tiles[0]: "},
    {"null in a map's header", [](Edited& e) { e.write("maps_En.json", e.mapEntry(kTown) + ".header[0]", "null"); },
     false, "maps_En.json: {town}.header[0]: "},
    {"a frame part marked 1", [](Edited& e) { e.write("pack_En.json", "files[0].frames[3].parts[0].marked", "1"); },
     false, "pack_En.json: files[0].frames[3].parts[0].marked: "},
    {"a text of 65,536 bytes",
     [](Edited& e) { e.at("pack_En.json", "files[0].texts[3]") = std::string(65536, 'x'); }, false,
     "pack_En.json: files[0].texts[3]: \"" + std::string(59, 'x') +
         "... is 65536 bytes long, out of range 0..32767 (a 16-bit count)"},
    {"a text of a list of 32,768 bytes",
     [](Edited& e) { e.at("maps_En.json", e.mapEntry(kTown) + ".triggerSets[1].texts[0]") = std::string(32768, 'x'); },
     false, "maps_En.json: {town}.triggerSets[1].texts[0]: \"" + std::string(59, 'x') +
                "... is 32768 bytes long, out of range 0..32767 (a 16-bit count)"},
    {"a text written alone of 65,536 bytes",
     [](Edited& e) { e.at("pack_En.json", "files[0].note") = std::string(65536, 'x'); }, false,
     "pack_En.json: files[0].note: \"" + std::string(59, 'x') +
         "... is 65536 bytes long, out of range 0..65535 (a 16-bit length)"},
    {"a text written alone of 65,535 bytes",
     [](Edited& e) { e.at("pack_En.json", "files[0].note") = std::string(65535, 'x'); }, true, ""},

    // The nulls the description format takes.
    {"a list of objects given as null (none)",
     [](Edited& e) { e.write("maps_En.json", e.mapEntry(kPlaceholder) + ".triggerSets", "null"); }, true, ""},
    {"a list of numbers given as null (none)",
     [](Edited& e) { e.write("pack_En.json", "files[0].uiGroups[0].variants", "null"); }, true, ""},
    {"an array field's values given as null (count 0)",
     [](Edited& e) { e.write("saves.json", "files[0].fields[12].values", "null"); }, true, ""},
    {"a record in column order with null for the cells it leaves out",
     [](Edited& e) {
       json& set = e.at("pack_En.json", "files[0].dataSets[5]");
       json inOrder = json::array();
       for (const json& column : set["columns"]) inOrder.push_back(set["records"][0].value(column["name"], json()));
       set["records"][0] = inOrder;
     },
     true, ""},
    {"a frame's attribute given as null (none)",
     [](Edited& e) { e.write("pack_En.json", "files[0].frames[33].attribute", "null"); }, true, ""},

    // Two files to one path: within a description, and across two.
    {"a map written where another map of its description goes",
     [](Edited& e) {
       e.at("maps_En.json", e.mapEntry(kOtherPlaceholder) + ".path") =
           e.at("maps_En.json", e.mapEntry(kPlaceholder) + ".path");
     },
     false, "maps_En.json: files: \"{placeholder}\" is written twice"},
    {"an animation written where a map of another description goes",
     [](Edited& e) { e.at("ceds.json", "files[0].paths[1]") = e.at("maps_En.json", e.mapEntry(kPlaceholder) + ".path"); },
     false, "ceds.json: \"{placeholder}\" is written twice"},

    // Bytes after the description's one value.
    {"a NUL byte and more after the description",
     [](Edited& e) { e.append("pack_En.json", "", std::string("\0{\"files\": []}", 14)); }, false,
     "pack_En.json: bytes after the description's one value, from byte offset {offset} (only white space may "
     "follow it)"},
    {"a second value after white space", [](Edited& e) { e.append("maps_En.json", "\n\n", "{}"); }, false,
     "maps_En.json: bytes after the description's one value, from byte offset {offset}"},
    {"white space after the description", [](Edited& e) { e.append("ceds.json", " \t\r\n\n", ""); }, true, ""},

    // Numbers quoted as they are written.
    {"a whole number past 64 bits", [](Edited& e) { e.write("pack_En.json", "files[0].modules[5].width", "99999999999999999999"); },
     false,
     "pack_En.json: files[0].modules[5].width: 99999999999999999999 is out of range 0..4095 (12 bits of the "
     "module's second word)"},
    {"a negative whole number past 64 bits",
     [](Edited& e) { e.write("maps_En.json", e.mapEntry(kTown) + ".tiles[57]", "-99999999999999999999"); }, false,
     "maps_En.json: {town}.tiles[57]: -99999999999999999999 is out of range -2147483648..4294967295 (a 32-bit "
     "word)"},
    {"a width written 1e19", [](Edited& e) { e.write("pack_En.json", "files[0].modules[5].width", "1e19"); }, false,
     "pack_En.json: files[0].modules[5].width: 1e19 is written with an exponent; a whole number belongs here"},
    {"a width written 1e2", [](Edited& e) { e.write("pack_En.json", "files[0].modules[5].width", "1e2"); }, false,
     "pack_En.json: files[0].modules[5].width: 1e2 is written with an exponent; a whole number belongs here"},
    {"a width written 1.0", [](Edited& e) { e.write("pack_En.json", "files[0].modules[5].width", "1.0"); }, false,
     "pack_En.json: files[0].modules[5].width: 1.0 is written with a fraction; a whole number belongs here"},
    {"a data set's cell written 2.50",
     [](Edited& e) { e.write("pack_En.json", "files[0].dataSets[6].records[1].c3", "2.50"); }, false,
     "pack_En.json: files[0].dataSets[6].records[1].c3: 2.50 is written with a fraction; a whole number belongs "
     "here"},
    {"a save's short written 2.5E1", [](Edited& e) { e.write("saves.json", "files[0].fields[11].short", "2.5E1"); },
     false, "saves.json: files[0].fields[11].short: 2.5E1 is written with an exponent; a whole number belongs here"},
    {"a scale past a float's range written 1E39",
     [](Edited& e) { e.write("ceds.json", "files[0].patches[0].scaleX", "1E39"); }, false,
     "ceds.json: files[0].patches[0].scaleX: 1E39 is out of range " + kFloatRange},
    {"a scale written 1e0, as a float may be",
     [](Edited& e) { e.write("ceds.json", "files[0].patches[0].scaleX", "1e0"); }, true, ""},
    {"a number past a 64-bit float", [](Edited& e) { e.write("pack_En.json", "files[0].modules[5].width", "1e400"); },
     false,
     "pack_En.json: files[0].modules[5].width: 1e400 is past the range of every field (and of a 64-bit float)"},
    {"an array's type past 64 bits",
     [](Edited& e) { e.write("saves.json", "files[0].fields[12].array", "18446744073709551615"); }, false,
     "saves.json: files[0].fields[12].array: 18446744073709551615 is out of range 0..3 (an array type"},
    {"an array's type written 1e2", [](Edited& e) { e.write("saves.json", "files[0].fields[12].array", "1e2"); },
     false, "saves.json: files[0].fields[12].array: 1e2 is written with an exponent; a whole number belongs here"},
    {"a whole number past 64 bits where a text belongs",
     [](Edited& e) { e.write("saves.json", "files[0].fields[4].utf", "99999999999999999999"); }, false,
     "saves.json: files[0].fields[4].utf: {any}99999999999999999999"},
    {"a list of a number written 1e2 where a text belongs",
     [](Edited& e) { e.write("saves.json", "files[0].fields[4].utf", "[1e2, -0.50]"); }, false,
     "saves.json: files[0].fields[4].utf: {any}[1e2,-0.50]"},

    // Texts and keys in messages, their control bytes escaped.
    {"a NUL byte in an entry's type",
     [](Edited& e) { e.at("maps_En.json", e.mapEntry(kTown) + ".type") = withNul("map", "x"); }, false,
     "maps_En.json: {town}.type: unknown type \"map\\u0000x\" (pack, stream, save, map, ceds, png, jpeg)"},
    {"a NUL byte in a data set's column name",
     [](Edited& e) {
       json& record = e.at("pack_En.json", "files[0].dataSets[6].records[1]");
       record[withNul("c3", "\x01")] = record["c3"];
       record.erase("c3");
     },
     false, "pack_En.json: files[0].dataSets[6].records[1].c3\\u0000\\u0001: no such column"},

    // Paths: each file has one spelling, with no NUL byte.
    {"a NUL byte in a save's path", [](Edited& e) { e.at("saves.json", "files[0].path") = withNul("pet/gameSet", "x"); },
     false, "saves.json: files[0].path: \"pet/gameSet\\u0000x\" holds a NUL byte (no file name can)"},
    {"a save written at pet/./gameSave1 beside pet/gameSave1",
     [](Edited& e) { e.at("saves.json", "files[0].path") = "pet/./gameSave1"; }, false,
     "saves.json: files[0].path: bad path \"pet/./gameSave1\": a \".\" part"},
    {"a save written at ./pet/gameSave1 beside pet/gameSave1",
     [](Edited& e) { e.at("saves.json", "files[0].path") = "./pet/gameSave1"; }, false,
     "saves.json: files[0].path: bad path \"./pet/gameSave1\": a \".\" part"},
    // The set writer keeps its record of an unfinished run under this name.
    {"a save written where the set writer keeps its record",
     [](Edited& e) { e.at("saves.json", "files[0].path") = ".zarn-unfinished-set"; }, false,
     "saves.json: files[0].path: bad path \".zarn-unfinished-set\": the writer keeps its record there"},
    {"a map written at ./ before its path",
     [](Edited& e) { e.at("maps_En.json", e.mapEntry(kTown) + ".path") = "./" + kTownFile; }, false,
     "maps_En.json: {town}.path: bad path \"./" + kTownFile + "\": a \".\" part", "is missing"},
    {"a map written at . inside its path",
     [](Edited& e) { e.at("maps_En.json", e.mapEntry(kTown) + ".path") = "res_En/./resmap" + std::to_string(kTown) + ".bin"; },
     false, "maps_En.json: {town}.path: bad path \"res_En/./resmap", "is missing"},
    {"an animation written at ./ before its path",
     [](Edited& e) { e.at("ceds.json", "files[0].paths[0]") = "./" + e.at("ceds.json", "files[0].paths[0]").get<std::string>(); },
     false, "ceds.json: files[0].paths[0]: bad path \"./res_En/", "is missing"},
    {"a pack written into res_En/.", [](Edited& e) { e.at("pack_En.json", "files[0].path") = "res_En/."; }, false,
     "pack_En.json: files[0].path: bad path \"res_En/.\": a \".\" part", "is missing"},
    {"a pack written into res_En/, its folder ending in '/'",
     [](Edited& e) { e.at("pack_En.json", "files[0].path") = "res_En/"; }, true, ""},
    // Paths whose files the writer can make, with its own files beside them.
    {"a save's file name of 240 bytes",
     [](Edited& e) { e.at("saves.json", "files[0].path") = "pet/" + std::string(240, 'n'); }, true, ""},
    {"a save's file name of 241 bytes",
     [](Edited& e) { e.at("saves.json", "files[0].path") = "pet/" + std::string(241, 'n'); }, false,
     "saves.json: files[0].path: bad path \"pet/" + std::string(241, 'n') +
         "\": its file name is 241 bytes long, more than 240 (a file name holds 255 bytes, and the writer names its "
         "own files beside it with up to 15 more)"},
    {"a pack's folder of 256 bytes",
     [](Edited& e) { e.at("pack_En.json", "files[0].path") = std::string(256, 'n') + "/"; }, false,
     "pack_En.json: files[0].path: bad path \"" + std::string(256, 'n') +
         "/\": its part 1 is 256 bytes long, more than a file name holds (255)"},
    {"a save written at a path with an escape and a newline",
     [](Edited& e) { e.at("saves.json", "files[0].path") = "pet/\x1b[31m\ngameSave1"; }, true, ""},
};

std::string replaced(std::string said, const std::string& token, const std::string& by) {
  const std::size_t at = said.find(token);
  return at == std::string::npos ? said : said.replace(at, token.size(), by);
}

// Whether a line of the output holds the pieces of said between its
// "{any}", in order.
bool saidOnALine(const std::string& output, const std::string& said) {
  std::vector<std::string> pieces;
  for (std::size_t from = 0;;) {
    const std::size_t any = said.find("{any}", from);
    pieces.push_back(said.substr(from, any - from));
    if (any == std::string::npos) break;
    from = any + 5;
  }
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = 0;
    bool all = true;
    for (const std::string& piece : pieces) {
      at = line.find(piece, at);
      if (at == std::string::npos) {
        all = false;
        break;
      }
      at += piece.size();
    }
    if (all) return true;
  }
  return false;
}

TEST(ToolAgreementTest, EachDamagedDescriptionGetsTheSameVerdictFromBothTools) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    Edited edited;
    row.edit(edited);
    zarntest::TempDir dir;
    std::string args;
    for (const char* name : zarntest::kBuiltDescriptions) {
      ASSERT_TRUE(dir.write(name, edited.text(name)));
      args += " " + dir.file(name);
    }
    const std::string placeholder = "res_En/resmap" + std::to_string(kPlaceholder) + ".bin";
    const std::string said =
        replaced(replaced(replaced(row.said, "{offset}", std::to_string(edited.trailerOffset())), "{town}",
                          edited.mapEntry(kTown)),
                 "{placeholder}", placeholder);
    const auto check = zarntest::runCommand(zarntest::toolsDir() + "/content/zarncheck" + args + " 2>&1");
    const auto pack = zarntest::runCommand(zarntest::toolsDir() + "/zarnpack/zarnpack --check" + args + " 2>&1");
    for (const auto& [tool, run] : {std::pair<const char*, const zarntest::ProgramRun&>{"zarncheck", check},
                                    {"zarnpack", pack}}) {
      EXPECT_EQ(run.exitCode, row.packs ? 0 : 1) << tool << ":\n" << run.output.substr(0, 3000);
      if (!row.packs) {
        EXPECT_TRUE(saidOnALine(run.output, said)) << tool << ":\n" << run.output.substr(0, 3000);
      }
      if (row.unsaid) {
        EXPECT_EQ(run.output.find(row.unsaid), std::string::npos) << tool << ":\n" << run.output.substr(0, 3000);
      }
    }
  }
}

}  // namespace
