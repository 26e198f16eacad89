// Slot files: a save read back and saved again, the autosave entry, a write
// that fails, and loads that are refused before anything changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/runtime/Vector.h"
#include "game/world/GameShare.h"
#include "tests/game/saves/save_fixture.h"

namespace {

constexpr int kTown = zarntest::kDemoTownMap;

class SlotTest : public zarntest::SaveTest {
 protected:
  // A level in the town with a hero that owns something of everything the
  // slot keeps.
  void startTown() {
    startLevel(kTown, 10, 12);
    if (HasFatalFailure()) return;
    XPlayer* hero = game_->player;
    hero->nItemRows = 0x5A51;  // a marker the tests find the field by
    hero->nSkillPoints = 3;
    hero->nBagUsed = 200;      // above 127: one unsigned byte on disk
    hero->nBagCapacity = 30;
    hero->nExp[0] = 42;
    hero->nExp[1] = 100;
    hero->bPetOut = hero->bPetShown = true;
    hero->bEquipTutorial = true;
    hero->nTutorialStep = 2;
    hero->nAddedVit = 6;
    hero->pShortcut[0][0] = 1;       // skill 1 on the first button
    hero->pShortcut[0][1] = 0x3C01;  // its icon: a marker the tests find the field by
    auto* ring = new int16_t[kEquipRecordLen]();
    ring[0] = 4;
    hero->pBag->append(ring);
    hero->pFurnishment[0][0] = 1;
    game_->nHeroClass = 0;
    game_->nSaveSlot = 0;
    game_->nPlayTicks = 777;
    game_->nTallyD = -12;
    for (int i = 0; i < 31; ++i) game_->scriptCounters[i] = static_cast<uint8_t>(0x60 + i);
    for (int i = 0; i < 50; ++i) game_->savedBytes50[i] = static_cast<uint8_t>(0x20 + i);
    game_->taskRecords[2] = TaskRecord{1, 2, 0, 3, 1};
    Game::accessVar(game_, 5, 0x1234, true);
    canvas_->recordTableA[3] = CanvasRecordA{1, 2, 3, 4};
    canvas_->itemEntries[35][16] = -8;
    canvas_->twoWords[1] = -1;
    canvas_->bOffersOn = true;
    canvas_->bHudHint = true;
    Game::accessVarArray(game_, kTown, 0, 2, true);
  }

  // Offset of a byte pattern in a file; fails the test when absent.
  size_t find(const std::string& file, const std::string& pattern) {
    const size_t at = file.find(pattern);
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? 0 : at;
  }
};

TEST_F(SlotTest, SaveLoadSaveDiffersOnlyInTheSaveCounter) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  XPlayer* before = game_->player;
  const std::vector<int8_t> state(before->cState, before->cState + 101);
  const int32_t variables[3] = {game_->varBlock[0], game_->varBlock[1], game_->varBlock[2]};
  const int units = game_->units.size();
  ASSERT_GT(units, 0);
  ASSERT_TRUE(saves_->saveGame(1));
  const std::string first = saveBytes("gameSave1");
  ASSERT_EQ(first.size(), 409600u);

  ASSERT_TRUE(saves_->loadGame(1));
  XPlayer* hero = game_->player;
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero, before);
  EXPECT_EQ(hero->nAutosaveTicks, 500);
  EXPECT_EQ(hero->nBagUsed, 200);
  EXPECT_EQ(hero->pBag->size(), 1);
  EXPECT_TRUE(hero->bEquipTutorial);
  EXPECT_EQ(hero->nAddedVit, 6);
  EXPECT_EQ(game_->units.size(), units);
  EXPECT_EQ(game_->nMapId, kTown);
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 1);  // the scene load's state
  EXPECT_EQ(game_->varBlock[2], 0);                    // cleared by the scene load
  EXPECT_EQ(Game::accessVarArray(game_, kTown, 0, 0, false), 2);
  EXPECT_EQ(canvas_->itemEntries[35][16], -8);
  EXPECT_EQ(canvas_->nSaveCounter, 0);  // -1 at start, written + 1
  EXPECT_EQ(hero->cState[75], 2);

  // Put back what loading itself sets; the next save is the same file but
  // for its save counter.
  game_->varBlock[1] = variables[1];
  game_->varBlock[2] = variables[2];
  for (int i : {24, 33, 75}) hero->cState[i] = state[static_cast<size_t>(i)];
  ASSERT_TRUE(saves_->saveGame(2));
  const std::string second = saveBytes("gameSave2");
  ASSERT_EQ(second.size(), first.size());
  std::vector<size_t> differences;
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] != second[i]) differences.push_back(i);
  }
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(static_cast<int8_t>(second[differences[0]]), static_cast<int8_t>(first[differences[0]]) + 1);
}

TEST_F(SlotTest, TheAutosaveLabelsTheSlotAndSummarisesItAfterTheSlotIsWritten) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  game_->player->sAttr[27] = 4;
  ASSERT_TRUE(canvas_->saveProgress());
  EXPECT_EQ(canvas_->pSaveManager, saves_);
  EXPECT_EQ(saveSlotLabels[0], "Save 1");
  EXPECT_EQ(game_->slotLevels[0], 4);
  EXPECT_EQ(game_->slotMaps[0], kTown);
  EXPECT_EQ(game_->slotExtra[0], 0);
  // The summary reached the settings record with its second write.
  saves_->resetSlotLabels();
  game_->slotLevels[0] = -1;
  ASSERT_TRUE(saves_->loadSettings());
  EXPECT_EQ(game_->slotLevels[0], 4);
  EXPECT_EQ(saveSlotLabels[0], "Save 1");
}

// Free play writes the slot when the autosave counter runs out, and again
// 101 ticks later.
TEST_F(SlotTest, FreePlayWritesTheSlotAgainOneHundredAndOneTicksAfterTheLast) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  game_->player->nAutosaveTicks = 0;
  Game::accessVar(game_, 0, 4, true);
  const std::string slot = data_.file("gameSave1");
  struct stat st {};
  Game::update(game_, 0, 0);
  ASSERT_EQ(stat(slot.c_str(), &st), 0) << "the first autosave";
  ASSERT_EQ(std::remove(slot.c_str()), 0);
  for (int tick = 1; tick <= 100; ++tick) Game::update(game_, 0, 0);
  EXPECT_NE(stat(slot.c_str(), &st), 0) << "no write within 100 ticks";
  Game::update(game_, 0, 0);
  EXPECT_EQ(stat(slot.c_str(), &st), 0) << "written on the 101st";
  EXPECT_EQ(saveBytes("gameSave1").size(), 409600u);
}

TEST_F(SlotTest, OnTheNoSaveMapOnlyTheSettingsAreWritten) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(canvas_->saveProgress());
  const std::string slot = saveBytes("gameSave1");
  game_->nMapId = 34;
  game_->player->nSkillPoints = 9;
  canvas_->nGold = 555;
  ASSERT_TRUE(canvas_->saveProgress());
  EXPECT_EQ(saveBytes("gameSave1"), slot);
  game_->slotMaps[0] = -1;
  canvas_->nGold = 0;
  ASSERT_TRUE(saves_->loadSettings());
  EXPECT_EQ(canvas_->nGold, 555);
  EXPECT_EQ(game_->slotMaps[0], kTown);  // the summary of the last slot save
}

TEST_F(SlotTest, AFailedWriteAnswersFalseAndKeepsFileLabelAndSummary) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  game_->nSaveSlot = 1;
  saveSlotLabels[1] = "Empty";
  ASSERT_TRUE(saves_->saveGame(1));  // slot 0 used, slot 1 still empty
  putSave("gameSave2", std::string(409600, '\x5A'));
  const std::string old = saveBytes("gameSave2");
  game_->player->sAttr[27] = 9;
  {
    // A file-size limit below one block: no write can replace the file,
    // whatever the user's rights.
    const zarntest::FileSizeLimit limit(4096);
    EXPECT_FALSE(saves_->saveGame(2));
    EXPECT_FALSE(canvas_->saveProgress());
  }
  EXPECT_EQ(saveBytes("gameSave2"), old);
  EXPECT_EQ(saveSlotLabels[1], "Empty");
  EXPECT_EQ(game_->slotLevels[1], -1);
  EXPECT_EQ(game_->slotMaps[1], -1);
}

// A failed write says why, in the log line that names the file.
TEST_F(SlotTest, AFailedWriteLogsTheSystemsReason) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  testing::internal::CaptureStdout();
  {
    const zarntest::FileSizeLimit limit(4096);
    EXPECT_FALSE(saves_->saveGame(1));
  }
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("save not written: " + data_.file("gameSave1") + ": File too large"), std::string::npos)
      << log;
}

// Temporary names taken by an ended run (a partial file) or by hand (a
// folder, with something in it) are cleared before the next write, so
// saving goes on; a partial temporary file is never read.
TEST_F(SlotTest, StaleTemporaryNamesAreClearedAndNeverRead) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(mkdir(data_.file("gameSave1.tmp").c_str(), 0755), 0);
  putSave("gameSave1.tmp/left", "x");
  putSave("gameSet.tmp", std::string(1000, '\x01'));
  EXPECT_FALSE(saves_->loadSettings()) << "the partial record is not read";
  ASSERT_TRUE(canvas_->saveProgress());
  EXPECT_EQ(saveBytes("gameSave1").size(), 409600u);
  EXPECT_EQ(saveBytes("gameSet").size(), 409600u);
  struct stat st {};
  EXPECT_NE(stat(data_.file("gameSave1.tmp").c_str(), &st), 0);
  EXPECT_NE(stat(data_.file("gameSet.tmp").c_str(), &st), 0);
  EXPECT_TRUE(saves_->loadGame(1));
}

// Offsets of fields in a good file: 18, 51, 29 and 11.
using Marks = std::vector<size_t>;

// One damaged slot file: a change made to a good one.
struct Damage {
  const char* what;
  void (*apply)(std::string& file, const Marks& marks);
};

// The file's content ends at `from`: zeros after it, the size kept.
void cutAt(std::string& f, size_t from) { f.replace(from, std::string::npos, f.size() - from, '\0'); }

// The task count: the first 70 after the map arrays.
size_t taskCount(const std::string& f) { return f.find('\x46', 22); }

// What a refused load must leave as it was.
struct Snapshot {
  XPlayer* hero;
  XPet* pet;
  GameShare* script;
  int16_t mapId;
  int32_t variables[3];
  int units;
  int8_t saveCounter;
  int32_t gold;
  std::string slot, settings;
};

TEST_F(SlotTest, DamagedFilesAreRefusedBeforeAnythingChanges) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(canvas_->saveProgress());
  const std::string good = saveBytes("gameSave1");
  // Where some fields start, found by the values planted in them.
  const size_t itemRows = find(good, std::string("\x5A\x51", 2));          // field 18
  const size_t counters = find(good, std::string("\x1F\x60\x61\x62", 4));  // field 51
  const size_t saved = find(good, std::string("\x32\x20\x21\x22", 4));     // field 29
  const size_t shortcut = find(good, std::string("\x07\x00\x07\x00\x01\x3C\x01", 7));  // field 11
  const Marks marks = {itemRows, counters, saved, shortcut};
  const Damage cases[] = {
      {"one byte short", [](std::string& f, const Marks&) { f.pop_back(); }},
      {"one byte long", [](std::string& f, const Marks&) { f.push_back('\0'); }},
      {"a tenth of the block", [](std::string& f, const Marks&) { f.resize(40960); }},
      {"cut in the variable block", [](std::string& f, const Marks&) { cutAt(f, 12); }},
      {"cut inside the tasks", [](std::string& f, const Marks&) { cutAt(f, taskCount(f) + 1); }},
      {"cut at field 18", [](std::string& f, const Marks& m) { cutAt(f, m[0]); }},
      {"cut inside field 18", [](std::string& f, const Marks& m) { cutAt(f, m[0] + 1); }},
      {"cut at field 51", [](std::string& f, const Marks& m) { cutAt(f, m[1]); }},
      {"four variables", [](std::string& f, const Marks&) { f[9] = 4; }},
      {"a map outside the list", [](std::string& f, const Marks&) { f[15] = '\x7F'; }},
      {"a slot outside 0-2", [](std::string& f, const Marks&) { f[7] = 3; }},
      {"69 tasks", [](std::string& f, const Marks&) { f[taskCount(f)] = 69; }},
      {"30 script counters", [](std::string& f, const Marks& m) { f[m[1]] = 30; }},
      {"51 saved bytes", [](std::string& f, const Marks& m) { f[m[2]] = 51; }},
      {"six shortcut buttons", [](std::string& f, const Marks& m) { f[m[3]] = 6; }},
      {"a shortcut of eight values", [](std::string& f, const Marks& m) { f[m[3] + 2] = 8; }},
      {"reads past the block",
       [](std::string& f, const Marks&) {
         // 32,767 map arrays of 127 bytes each run far past the end.
         f[22] = '\x7F';
         f[23] = '\xFF';
         f.replace(24, std::string::npos, f.size() - 24, '\x7F');
       }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    std::string damaged = good;
    d.apply(damaged, marks);
    putSave("gameSave1", damaged);
    const Snapshot before{game_->player, game_->pet, game_->script, game_->nMapId,
                          {game_->varBlock[0], game_->varBlock[1], game_->varBlock[2]},
                          game_->units.size(), canvas_->nSaveCounter, canvas_->nGold,
                          saveBytes("gameSave1"), saveBytes("gameSet")};
    EXPECT_FALSE(saves_->loadGame(1));
    EXPECT_EQ(game_->player, before.hero);
    EXPECT_EQ(game_->pet, before.pet);
    EXPECT_EQ(game_->script, before.script);
    EXPECT_EQ(game_->nMapId, before.mapId);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game_->varBlock[i], before.variables[i]);
    EXPECT_EQ(game_->units.size(), before.units);
    EXPECT_EQ(canvas_->nSaveCounter, before.saveCounter);
    EXPECT_EQ(canvas_->nGold, before.gold);
    EXPECT_EQ(saveBytes("gameSave1"), before.slot);
    EXPECT_EQ(saveBytes("gameSet"), before.settings);
  }
  // The good file still loads.
  putSave("gameSave1", good);
  EXPECT_TRUE(saves_->loadGame(1));
}

// Values that index the content's tables are checked as the load would
// leave them (the summary's, else the slot's own): a slot whose hero class,
// level or map the game does not have is refused before anything changes.
TEST_F(SlotTest, ASlotNamingAClassLevelOrMapTheGameLacksIsRefused) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(canvas_->saveProgress());
  const std::string good = saveBytes("gameSave1");
  struct Case {
    const char* what;
    int fileClass;                   // written over field 1
    int level, heroClass, map;       // the summary of slot 0; -1 none
  };
  const Case cases[] = {
      {"class 255 without a summary", 255, -1, -1, -1},
      {"class -1 without a summary", -1, -1, -1, -1},
      {"class 8 without a summary", 8, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = good;
    for (int i = 0; i < 4; ++i) file[static_cast<size_t>(i)] = static_cast<char>(c.fileClass >> (24 - 8 * i));
    putSave("gameSave1", file);
    game_->slotLevels[0] = static_cast<int16_t>(c.level);
    game_->slotExtra[0] = static_cast<int16_t>(c.heroClass);
    game_->slotMaps[0] = static_cast<int16_t>(c.map);
    XPlayer* hero = game_->player;
    GameShare* script = game_->script;
    EXPECT_FALSE(saves_->loadGame(1));
    EXPECT_EQ(game_->player, hero);
    EXPECT_EQ(game_->script, script);
    EXPECT_EQ(saveBytes("gameSave1"), file);
  }
  // A class byte the game lacks under a summary that names a good class:
  // the summary's class is the one the hero is loaded with, pictures and all.
  std::string file = good;
  file[3] = '\xFF';
  putSave("gameSave1", file);
  game_->slotLevels[0] = 3;
  game_->slotExtra[0] = 0;
  game_->slotMaps[0] = kTown;
  ASSERT_TRUE(saves_->loadGame(1));
  EXPECT_EQ(game_->nHeroClass, 0);
  EXPECT_NE(game_->player->ppAnimTable, nullptr);
  EXPECT_FALSE(game_->bNoLevel);
}

TEST_F(SlotTest, WithoutASummaryTheSlotKeepsItsOwnMapClassAndLevel) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  game_->player->sAttr[27] = 6;
  ASSERT_TRUE(saves_->saveGame(1));
  // A summary that names nothing the game has (as with no settings record).
  for (int i = 0; i < 3; ++i) game_->slotLevels[i] = game_->slotMaps[i] = game_->slotExtra[i] = -1;
  ASSERT_TRUE(saves_->loadGame(1));
  EXPECT_EQ(game_->nMapId, kTown);
  EXPECT_EQ(game_->nHeroClass, 0);
  EXPECT_EQ(game_->player->sAttr[27], 6);
}

TEST_F(SlotTest, ANewGameSavesAndLoads) {
  canvas_->ensureSharedResources();
  Game::startNewGame(game_);
  ASSERT_TRUE(Game::loadScene(game_, zarntest::kDemoVillageMap, 5, 8, 0, false));
  XPlayer* hero = game_->player;
  const uint32_t stacks = e2d::arrayLength(hero->pStacks);
  ASSERT_GT(stacks, 0u);
  ASSERT_TRUE(canvas_->saveProgress());
  ASSERT_TRUE(saves_->loadGame(1));
  EXPECT_NE(game_->player, hero);
  EXPECT_EQ(game_->nMapId, zarntest::kDemoVillageMap);
  EXPECT_EQ(game_->player->tileX(), 5);
  EXPECT_EQ(game_->player->tileY(), 8);
  EXPECT_EQ(e2d::arrayLength(game_->player->pStacks), stacks);
}

// The states a slot holds of a map past the pack's map list (a pack that
// lists fewer maps for a while) stay with the loaded game and are saved back
// as they were read; a new game has none.
TEST_F(SlotTest, StatesOfMapsPastThePacksListAreSavedBackAndANewGameHasNone) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(saves_->saveGame(1));
  // Field 4 follows the class, the slot number and the variable block.
  constexpr size_t kMapCountAt = 4 + 4 + 2 + 3 * 4;
  auto mapStates = [&](const std::string& file) {
    std::vector<std::string> states(static_cast<size_t>(
        (static_cast<uint8_t>(file[kMapCountAt]) << 8) | static_cast<uint8_t>(file[kMapCountAt + 1])));
    size_t at = kMapCountAt + 2;
    for (std::string& map : states) {
      const size_t n = static_cast<uint8_t>(file[at]);
      map = file.substr(at + 1, n);
      at += 1 + n;
    }
    return std::make_pair(states, at);
  };
  const std::string good = saveBytes("gameSave1");
  const auto [listed, end] = mapStates(good);
  ASSERT_EQ(listed.size(), e2d::arrayLength(game_->levelVarArrays));
  // Two maps more: one with three states, one without an array.
  const std::string past[] = {std::string("\x01\x07\x07", 3), std::string()};
  std::string file = good.substr(0, end) + '\x03' + past[0] + '\x00' + good.substr(end);
  file.resize(good.size());
  const int maps = static_cast<int>(listed.size()) + 2;
  file[kMapCountAt] = static_cast<char>(maps >> 8);
  file[kMapCountAt + 1] = static_cast<char>(maps & 0xFF);
  putSave("gameSave1", file);

  ASSERT_TRUE(saves_->loadGame(1));
  EXPECT_EQ(e2d::arrayLength(game_->levelVarArrays), listed.size());
  ASSERT_TRUE(saves_->saveGame(1));
  const auto saved = mapStates(saveBytes("gameSave1")).first;
  ASSERT_EQ(saved.size(), listed.size() + 2);
  EXPECT_EQ(saved[listed.size()], past[0]);
  EXPECT_EQ(saved[listed.size() + 1], past[1]);

  Game::startNewGame(game_);
  ASSERT_TRUE(Game::loadScene(game_, zarntest::kDemoVillageMap, 5, 8, 0, false));
  ASSERT_TRUE(saves_->saveGame(1));
  EXPECT_EQ(mapStates(saveBytes("gameSave1")).first.size(), listed.size());
}

TEST_F(SlotTest, UnitsTheSceneDoesNotMakeAreMadeForTheirRecords) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  auto* spawned = new XObj(game_);
  spawned->allocAttributes(true);
  spawned->cState[0] = 3;
  spawned->cState[1] = 4;
  game_->units.append(spawned);
  const int units = game_->units.size();
  ASSERT_TRUE(saves_->saveGame(1));
  ASSERT_TRUE(saves_->loadGame(1));
  ASSERT_EQ(game_->units.size(), units);
  const auto* rebuilt = static_cast<XObj*>(game_->units.at(units - 1));
  EXPECT_TRUE(rebuilt->bScripted);
  EXPECT_EQ(rebuilt->tileX(), 3);
  EXPECT_EQ(rebuilt->tileY(), 4);
  EXPECT_FALSE(static_cast<XObj*>(game_->units.at(0))->bScripted);
}

TEST_F(SlotTest, AMissingSlotIsNotLoaded) {
  startTown();
  ASSERT_FALSE(HasFatalFailure());
  XPlayer* hero = game_->player;
  EXPECT_FALSE(saves_->loadGame(3));
  EXPECT_FALSE(saves_->loadGame(0));
  EXPECT_EQ(game_->player, hero);
}

}  // namespace
