// Both tools that read the demo content's descriptions, the checker
// (zarncheck) and the pack tool (zarnpack), hold every number to the range
// of the field that stores it, and refuse one past it naming its place and
// quoting it as it is written, however large: a value past the 64-bit range
// is never read wrapped into range.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/demo_maps.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/built_descriptions.h"

namespace {

using nlohmann::json;

using zarntest::builtDescriptions;
using zarntest::mapEntry;
using zarntest::toolsDir;
using zarntest::valueAt;

// One value past the range of its field.
struct Row {
  const char* file;
  int map;            // the demo map whose entry holds the value; -1 for the file's first entry
  const char* place;  // below the entry
  const char* value;  // as it is written in the description
  const char* range;
  // A value set first, within its range, that makes the field what it is
  // (a data-set column's width).
  const char* firstPlace = nullptr;
  const char* firstValue = nullptr;
};

constexpr const char* kFloat = "-3.4028234663852886e+38..3.4028234663852886e+38";

constexpr int kTown = zarntest::kDemoTownMap;

const Row kRows[] = {
    {"pack_En.json", -1, ".imageCount", "32768", "0..32767"},
    {"pack_En.json", -1, ".mapCount", "1000000000", "0..32767"},
    {"pack_En.json", -1, ".frames[3].parts[0].dx", "18446744073709551615", "-512..511"},
    {"pack_En.json", -1, ".frames[3].parts[0].dy", "512", "-512..511"},
    {"pack_En.json", -1, ".frames[3].parts[0].dx", "-2000000000", "-512..511"},
    {"pack_En.json", -1, ".frames[3].parts[0].module", "2147483648", "0..2147483647"},
    {"pack_En.json", -1, ".frames[0].attribute", "\"0x100000000\"", "-2147483648..4294967295"},
    {"pack_En.json", -1, ".modules[5].width", "10000000000000000000", "0..4095"},
    {"pack_En.json", -1, ".modules[5].height", "4096", "0..4095"},
    {"pack_En.json", -1, ".modules[2].y", "5000", "0..2047"},
    {"pack_En.json", -1, ".modules[2].image", "1024", "0..1023"},
    {"pack_En.json", -1, ".uiGroups[11].frames[0]", "99999", "-32768..65535"},
    {"pack_En.json", -1, ".animRows[0].frameLists[24][1]", "70000", "-32768..65535"},
    {"pack_En.json", -1, ".animRows[0].word", "-2147483649", "-2147483648..4294967295"},
    {"pack_En.json", -1, ".scripts[0]", "4294967296", "-2147483648..4294967295"},
    {"maps_En.json", kTown, ".tiles[57]", "4294967298", "-2147483648..4294967295"},
    {"maps_En.json", kTown, ".triggerSets[1].commands[0]", "9223372036854775808", "-2147483648..4294967295"},
    {"maps_En.json", kTown, ".triggerSets[1].commands[0]", "-9223372036854775808", "-2147483648..4294967295"},
    {"maps_En.json", kTown, ".triggerSets[1].commands[0]", "-2147483649", "-2147483648..4294967295"},
    {"maps_En.json", kTown, ".header[10]", "100000000000", "-128..255"},
    {"maps_En.json", kTown, ".columns", "2000000000", "0..255"},
    {"maps_En.json", kTown, ".unitRows[0]", "65536", "-32768..65535"},
    {"maps_En.json", kTown, ".cellMasks[0]", "\"-0x80000001\"", "-2147483648..4294967295"},
    {"ceds.json", -1, ".patches[0].image", "-32769", "-32768..65535"},
    // A module's kind, angle, alpha and scales.
    {"pack_En.json", -1, ".modules[2].kind", "256", "0..255"},
    {"pack_En.json", -1, ".modules[2].scaleY", "32768", "-32768..32767"},
    // The pack's other lists and blocks.
    {"pack_En.json", -1, ".variantLists[0][0]", "65536", "-32768..65535"},
    {"pack_En.json", -1, ".shortTable[0]", "-32769", "-32768..65535"},
    {"pack_En.json", -1, ".offsetTable2[0]", "4294967296", "-2147483648..4294967295"},
    {"pack_En.json", -1, ".uiGroups[0].variants[0]", "65536", "-32768..65535"},
    {"pack_En.json", -1, ".animRows[0].kind", "64", "0..63"},
    {"pack_En.json", -1, ".screen.packByte", "256", "-128..255"},
    // Data sets: a column's parts, the counts, a cell by its column's width.
    {"pack_En.json", -1, ".dataSets[3].columns[1].int", "256", "0..255"},
    {"pack_En.json", -1, ".dataSets[3].stringsPerRecord", "32768", "0..32767"},
    {"pack_En.json", -1, ".dataSets[4].records[0].c2", "4", "0..3", ".dataSets[4].columns[2].width", "2"},
    // A sprite animation's other fields.
    {"ceds.json", -1, ".patches[0].x", "70000", "-32768..65535"},
    {"ceds.json", -1, ".patches[0].scaleX", "1e+39", kFloat},
    {"ceds.json", -1, ".baseDelay", "128", "-128..127"},
    {"ceds.json", -1, ".actions[0].frames[0].delay", "256", "0..255"},
    {"ceds.json", -1, ".actions[0].frames[0].firstBoxes[0][0]", "-32769", "-32768..65535"},
    {"ceds.json", -1, ".actions[0].frames[0].patches[0].patch", "4294967296", "-32768..65535"},
    {"ceds.json", -1, ".actions[0].frames[0].patches[0].y", "-1e+39", kFloat},
    // A save block's fields.
    {"saves.json", -1, ".fields[1].byte", "256", "-128..255"},
    {"saves.json", -1, ".fields[8].raw[0]", "-129", "-128..255"},
    {"saves.json", -1, ".fields[12].values[0]", "65536", "-32768..65535"},
    {"saves.json", -1, ".fields[11].short", "\"0x10000\"", "-32768..65535"},
};

TEST(FieldRangeTest, AValuePastItsFieldIsRefusedByBothToolsQuotedAsWritten) {
  for (const Row& row : kRows) {
    auto docs = builtDescriptions();
    const std::string entry = row.map < 0 ? "files[0]" : mapEntry(docs["maps_En.json"], row.map);
    const std::string place = entry + row.place;
    SCOPED_TRACE(std::string(row.file) + ": " + place + " = " + row.value);
    if (row.firstPlace) valueAt(docs[row.file], entry + row.firstPlace) = json::parse(row.firstValue);
    valueAt(docs[row.file], place) = json::parse(row.value);
    zarntest::TempDir dir;
    std::string args;
    for (const auto& [name, doc] : docs) {
      ASSERT_TRUE(dir.write(name, doc.dump()));
      args += " " + dir.file(name);
    }
    const std::string said =
        std::string(row.file) + ": " + place + ": " + row.value + " is out of range " + row.range;
    const auto check = zarntest::runCommand(toolsDir() + "/content/zarncheck" + args + " 2>&1");
    EXPECT_EQ(check.exitCode, 1) << check.output.substr(0, 2000);
    EXPECT_NE(check.output.find(said), std::string::npos) << check.output.substr(0, 2000);
    const auto pack = zarntest::runCommand(toolsDir() + "/zarnpack/zarnpack --check" + args + " 2>&1");
    EXPECT_EQ(pack.exitCode, 1) << pack.output.substr(0, 2000);
    EXPECT_NE(pack.output.find(said), std::string::npos) << pack.output.substr(0, 2000);
  }
}

}  // namespace
