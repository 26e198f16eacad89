// The settings record "gameSet": what start-up writes, what a read takes
// back, and what a damaged record leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/saves/save_fixture.h"
#include "tools/formats/SaveBlock.h"

namespace {

class SettingsTest : public zarntest::SaveTest {};

std::string asString(const zarnformats::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void shortsField(zarnformats::ByteWriter& w, std::initializer_list<int> values) {
  w.writeCount(static_cast<int>(values.size()));
  for (int v : values) w.writeShort(v);
}

TEST_F(SettingsTest, TheRecordAfterStartUpIsTheDocumentedBlock) {
  EXPECT_FALSE(saves_->loadSettings());  // none yet: the start values stay
  ASSERT_TRUE(saves_->saveSettings());

  zarnformats::ByteWriter w = zarnformats::makeSaveWriter();
  w.writeBoolean(true);
  w.writeByte(1);
  w.writeBoolean(true);
  w.writeBoolean(true);
  for (int i = 0; i < 3; ++i) w.writeUTF("Empty");  // text line 81
  w.writeByte(8);
  w.writeBytes(zarnformats::Bytes(8, 0));
  w.writeByte(12);
  w.writeBytes(zarnformats::Bytes(12, 0));
  w.writeShort(0);
  for (int i = 0; i < 3; ++i) shortsField(w, {-1, -1, -1});
  w.writeByte(2);
  w.writeBytes(zarnformats::Bytes{50, 50});
  w.writeInt(200);  // diamonds
  w.writeInt(0);
  w.writeByte(0);
  w.writeShort(1);
  w.writeBoolean(false);
  w.writeBoolean(false);
  w.writeInt(0);
  w.writeInt(0);
  zarnformats::Bytes block(40, 0);
  block[0] = 1;
  w.writeBytes(block);
  w.writeBytes(zarnformats::Bytes(400 + 48 + 96 + 12, 0));
  const std::string expected = asString(zarnformats::saveBlock(w.bytes()));
  EXPECT_EQ(saveBytes("gameSet"), expected);

  // Read back and written again: the same bytes (the carried items stay 1).
  ASSERT_TRUE(saves_->loadSettings());
  EXPECT_EQ(canvas_->nMusicItem, 1);
  EXPECT_EQ(canvas_->nSoundItem, 1);
  ASSERT_TRUE(saves_->saveSettings());
  EXPECT_EQ(saveBytes("gameSet"), expected);
}

TEST_F(SettingsTest, AReadTakesBackEveryField) {
  canvas_->bMusicOn = false;
  canvas_->nGold = 1234;
  canvas_->nDiamonds = 77;
  canvas_->bRated = true;
  canvas_->nLoginDay = 5;
  canvas_->nStoredServerDay = 29;
  canvas_->bonusFactors[1] = 3;
  canvas_->dayRecords[99] = 0x01020304;
  canvas_->stageRecords[2] = CanvasStageRecord{7, -5, 123456, 8, 9};
  canvas_->rewardRecords[5] = CanvasRewardRecord{1, 2, 3, 4, 5};
  canvas_->rewardCounters[2] = -9;
  game_->slotLevels[1] = 12;
  game_->slotMaps[1] = 2;
  game_->autoPotionPercent[1] = 30;
  game_->nTallyC = -300;
  saveSlotLabels[1] = "Save 2";
  ASSERT_TRUE(saves_->saveSettings());
  const std::string written = saveBytes("gameSet");

  canvas_->bMusicOn = true;
  canvas_->nGold = canvas_->nDiamonds = canvas_->nLoginDay = 0;
  canvas_->bRated = false;
  canvas_->dayRecords[99] = 0;
  canvas_->stageRecords[2] = CanvasStageRecord{};
  canvas_->rewardRecords[5] = CanvasRewardRecord{};
  canvas_->rewardCounters[2] = 0;
  game_->slotLevels[1] = game_->slotMaps[1] = -1;
  saves_->resetSlotLabels();
  ASSERT_TRUE(saves_->loadSettings());
  EXPECT_FALSE(canvas_->bMusicOn);
  EXPECT_EQ(canvas_->nGold, 1234);
  EXPECT_EQ(canvas_->nDiamonds, 77);
  EXPECT_TRUE(canvas_->bRated);
  EXPECT_EQ(canvas_->nLoginDay, 5);
  EXPECT_EQ(canvas_->nStoredServerDay, 29);
  EXPECT_EQ(canvas_->bonusFactors[1], 3);
  EXPECT_EQ(canvas_->dayRecords[99], 0x01020304);
  EXPECT_EQ(canvas_->stageRecords[2].word0, -5);
  EXPECT_EQ(canvas_->stageRecords[2].word1, 123456);
  EXPECT_EQ(canvas_->stageRecords[2].byte2, 9);
  EXPECT_EQ(canvas_->rewardRecords[5].flag1, 5);
  EXPECT_EQ(canvas_->rewardCounters[2], -9);
  EXPECT_EQ(game_->slotLevels[1], 12);
  EXPECT_EQ(game_->slotMaps[1], 2);
  EXPECT_EQ(game_->autoPotionPercent[1], 30);
  EXPECT_EQ(game_->nTallyC, -300);
  EXPECT_EQ(saveSlotLabels[0], "Empty");
  EXPECT_EQ(saveSlotLabels[1], "Save 2");

  // The day records are laid out as little-endian words, as the first
  // saves were, and the stage records follow with their padding: stage 2
  // is byte 7, three zero bytes, -5, 123456.
  const size_t days = written.find(std::string("\x04\x03\x02\x01", 4));
  ASSERT_NE(days, std::string::npos);
  EXPECT_EQ(written.substr(days + 4 + 32, 12),
            std::string("\x07\0\0\0\xFB\xFF\xFF\xFF\x40\xE2\x01\x00", 12));
}

struct Damage {
  const char* what;
  int at;      // offset of the byte changed; -1 none
  int value;
  int size;    // file size; 0 keeps the block size
  int cut;     // the content ends here (zeros after); 0 none
};

TEST_F(SettingsTest, ADamagedRecordChangesNothing) {
  ASSERT_TRUE(saves_->saveSettings());
  const std::string good = saveBytes("gameSet");
  // Offsets: flags 0-3, three labels of 2 + 5 bytes (4-24), the bonus count
  // at 25, the spare count at 34, nTallyC at 47, the level summary's count
  // at 49.
  const Damage cases[] = {
      {"one byte short", -1, 0, 409599, 0},
      {"one byte long", -1, 0, 409601, 0},
      {"bonus count 7", 25, 7, 0, 0},
      {"spare count 13", 34, 13, 0, 0},
      {"two slot levels", 50, 2, 0, 0},
      {"cut inside the bonus bytes", -1, 0, 0, 30},
      {"cut at the class summary", -1, 0, 0, 57},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    std::string bytes = good;
    if (d.size) bytes.resize(static_cast<size_t>(d.size), '\0');
    if (d.at >= 0) bytes[static_cast<size_t>(d.at)] = static_cast<char>(d.value);
    if (d.cut) bytes.replace(static_cast<size_t>(d.cut), std::string::npos, bytes.size() - d.cut, '\0');
    putSave("gameSet", bytes);
    canvas_->nGold = 4321;
    saveSlotLabels[2] = "kept";
    EXPECT_FALSE(saves_->loadSettings());
    EXPECT_EQ(canvas_->nGold, 4321);
    EXPECT_EQ(saveSlotLabels[2], "kept");
    EXPECT_EQ(saveBytes("gameSet"), bytes);
  }
}

}  // namespace

namespace {

class SettingsRebuildTest : public zarntest::SaveTest {
 protected:
  std::string fixtureSlot(const std::string& name) {
    return zarntest::readFile(std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + name + "/gameSave1");
  }
};

// Without a settings record that can be read, the slot files say which
// slots hold a game: a file that reads whole is labelled used and its
// summary comes from it; a damaged one stays empty.
TEST_F(SettingsRebuildTest, WithoutASoundRecordEachSoundSlotFileIsLabelledUsedWithItsSummary) {
  const std::string town = fixtureSlot("town"), pet = fixtureSlot("pet");
  ASSERT_EQ(town.size(), 409600u);
  ASSERT_EQ(pet.size(), 409600u);
  putSave("gameSave1", town);
  putSave("gameSave2", town.substr(0, 30000));
  putSave("gameSave3", pet);
  for (const char* settings : {"missing", "cut short"}) {
    SCOPED_TRACE(settings);
    if (std::string(settings) == "cut short") putSave("gameSet", std::string(100, '\x01'));
    saves_->resetSlotLabels();
    for (int i = 0; i < 3; ++i) game_->slotLevels[i] = game_->slotMaps[i] = game_->slotExtra[i] = -1;
    EXPECT_FALSE(saves_->loadSettings());
    EXPECT_EQ(saveSlotLabels[0], "Save 1");
    EXPECT_EQ(saveSlotLabels[1], "Empty");
    EXPECT_EQ(saveSlotLabels[2], "Save 3");
    EXPECT_EQ(game_->slotLevels[0], 3);
    EXPECT_EQ(game_->slotMaps[0], zarntest::kDemoTownMap);
    EXPECT_EQ(game_->slotExtra[0], 0);
    EXPECT_EQ(game_->slotLevels[1], -1);
    EXPECT_EQ(game_->slotLevels[2], 1);
    EXPECT_EQ(game_->slotMaps[2], zarntest::kDemoFieldMap);
    EXPECT_EQ(game_->slotExtra[2], 0);
    EXPECT_EQ(saveBytes("gameSave1"), town);
    EXPECT_EQ(saveBytes("gameSave3"), pet);
  }
}

// A new game's first autosave writes the slot file before the settings
// record: a run that ends between the two leaves no record that calls the
// written slot empty, and the next start finds the slot in use.
TEST_F(SettingsRebuildTest, AFirstAutosaveEndedAfterTheSlotFileLeavesTheSlotInUse) {
  canvas_->ensureSharedResources();
  Game::startNewGame(game_);
  ASSERT_TRUE(Game::loadScene(game_, zarntest::kDemoVillageMap, 5, 8, 0, false));
  game_->nSaveSlot = 0;
  ASSERT_TRUE(saves_->saveGame(1));  // the run ends here, before the record
  // The next start.
  saves_->resetSlotLabels();
  saves_->loadSettings();
  EXPECT_EQ(saveSlotLabels[0], "Save 1");
  EXPECT_EQ(game_->slotMaps[0], zarntest::kDemoVillageMap);
}

}  // namespace
