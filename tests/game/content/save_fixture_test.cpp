// The save fixtures: each a settings record and slot 1 of the save size whose
// slot summary (level, class, map of slot 0) agrees with the slot itself, read
// with the game's own streams.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"
#include "tests/game/runtime/runtime_fixture.h"
#include "tests/support/demo_maps.h"
#include "tests/support/temp_dir.h"

namespace {

class SaveFixtureTest : public zarntest::RuntimeFilesTest {};

// The name of a folder under fixtures/saves, and the level and map number that the settings
// summary for slot 0 must show.
struct Expected {
  const char* name;
  int level, map;
};

TEST_F(SaveFixtureTest, SettingsSummaryAgreesWithTheSlot) {
  for (const Expected& x : {Expected{"pet", 1, zarntest::kDemoFieldMap}, Expected{"town", 3, zarntest::kDemoTownMap}}) {
    SCOPED_TRACE(x.name);
    const std::string dir = std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + x.name + "/";
    // Both files must be exactly 409600 bytes before writeSave receives them; otherwise the ASSERT
    // stops the checks for this fixture.
    for (const char* file : {"gameSet", "gameSave1"}) {
      const std::string bytes = zarntest::readFile(dir + file);
      ASSERT_EQ(bytes.size(), 409600u) << file;
      writeSave(file, bytes);
    }
    RVX::InputStream set;
    ASSERT_TRUE(set.open("gameSet"));
    EXPECT_TRUE(set.readBoolean());   // music
    // The reads follow the field order of the settings record: a byte and two flags, three UTF
    // strings (the first is the slot label), then 9 and 13 bytes and a short, which lead to the
    // three summary arrays.
    set.readByte();
    set.readBoolean();
    set.readBoolean();
    char* label = set.readUTF();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label), "Save 1");
    delete[] label;
    for (int i = 0; i < 2; ++i) delete[] set.readUTF();
    set.skip(1 + 8);
    set.skip(1 + 12);
    set.readShort();
    // Each array is indexed by slot; the test expects levels[1] to be -1 for slot 1.
    auto* levels = static_cast<int16_t*>(GameCanvas::readArray(&set, 0, kArrayInt16));
    auto* classes = static_cast<int16_t*>(GameCanvas::readArray(&set, 0, kArrayInt16));
    auto* maps = static_cast<int16_t*>(GameCanvas::readArray(&set, 0, kArrayInt16));
    ASSERT_TRUE(levels && classes && maps);
    EXPECT_EQ(levels[0], x.level);
    EXPECT_EQ(maps[0], x.map);
    EXPECT_EQ(levels[1], -1);

    RVX::InputStream slot;
    ASSERT_TRUE(slot.open("gameSave1"));
    // The slot file starts with the hero class as an int, which must match the summary's class for
    // slot 0, and then the slot index 0.
    EXPECT_EQ(slot.readInt(), classes[0]);   // hero class
    EXPECT_EQ(slot.readInt(), 0);            // slot
    auto* vars = static_cast<int32_t*>(GameCanvas::readArray(&slot, 0, kArrayInt32));
    ASSERT_NE(vars, nullptr);
    // The map number sits in bits 16-23, so 0x00050000 gives map 5.
    EXPECT_EQ((vars[1] >> 16) & 0xFF, maps[0]);   // level variable 2: the map
    // An entry for every map number (empty for numbers without a map).
    const int mapCount = slot.readShort();
    for (int m : {zarntest::kDemoVillageMap, zarntest::kDemoTownMap, zarntest::kDemoFieldMap}) EXPECT_LT(m, mapCount);
    // Each map entry is a length byte and then that many bytes; a length of 0 skips nothing.
    for (int m = 0; m < mapCount; ++m) slot.skip(static_cast<uint32_t>(slot.readByte()));
    // That is 351 bytes before the flag.
    slot.skip(1 + 70 * 5);
    EXPECT_TRUE(slot.readBoolean());   // the hero's full attribute set
    auto* hp = static_cast<int32_t*>(GameCanvas::readArray(&slot, 0, kArrayInt32));
    auto* attributes = static_cast<int16_t*>(GameCanvas::readArray(&slot, 0, kArrayInt16));
    ASSERT_TRUE(hp && attributes);
    ASSERT_EQ(e2d::arrayLength(attributes), 28u);
    // Element 27 of the 28 attributes is the hero's level, which must match the summary.
    EXPECT_EQ(attributes[27], levels[0]);
    EXPECT_GT(hp[0], 0);
    GameCanvas::deleteArray(hp, kArrayInt32);
    GameCanvas::deleteArray(attributes, kArrayInt16);
    GameCanvas::deleteArray(vars, kArrayInt32);
    GameCanvas::deleteArray(levels, kArrayInt16);
    GameCanvas::deleteArray(classes, kArrayInt16);
    GameCanvas::deleteArray(maps, kArrayInt16);
  }
}

}  // namespace
