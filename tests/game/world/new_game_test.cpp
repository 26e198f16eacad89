/*
 * Tests Game::startNewGame and GameCanvas::recalcItemEntry against small hand-built data-set
 * tables. The fixture gives a 568 x 320 canvas a Game, then refills six data-set lists (3 to 8)
 * with integer rows, so every test starts from the same tables. startNewGame reads those rows into
 * the hero's item stacks, treasures and kit, the task records and the canvas record tables. Each
 * test checks the copied fields and the derived item-entry words against values traced from those
 * rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// Fills a data-set list with integer records: column c reads word c.
void fillTable(Vector* set, const std::vector<std::vector<int>>& rows, int columns = 40) {
  // Releasing first makes each call replace the list rather than add to it. The list then holds
  // one header pair (names, descriptors), followed by one name/words pair per row.
  GameCanvas::releaseDataSet(set);
  char** names = new char*[columns];
  auto* descriptors = new int32_t[columns];
  for (int c = 0; c < columns; ++c) {
    names[c] = new char[1]();
    descriptors[c] = 1 | (c << 8) | (32 << 24);
  }
  set->append(names);
  set->append(descriptors);
  for (const auto& row : rows) {
    set->append(new char*[1]{new char[1]()});
    // The words are zero-initialised, so any column a row does not name reads 0.
    auto* words = new int32_t[columns]();
    for (size_t c = 0; c < row.size(); ++c) words[c] = row[c];
    set->append(words);
  }
}

std::vector<int> withColumns(std::initializer_list<std::pair<int, int>> cells) {
  // Columns that are not named stay 0. If a column is named twice, the later pair wins.
  std::vector<int> row(40, 0);
  for (const auto& c : cells) row[c.first] = c.second;
  return row;
}

class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_.nCanvasWidth = 568;
    canvas_.nCanvasHeight = 320;
    canvas_.pGame = new Game(&canvas_, 3);
    game_ = canvas_.pGame;
    fillTable(canvas_.pDataSet6, {withColumns({{1, 9}, {14, 40}}), withColumns({{1, 10}})});
    fillTable(canvas_.pDataSet5, {withColumns({{2, 3}, {6, 12}})});
    fillTable(canvas_.pDataSet8, {withColumns({{1, 2}, {6, 5}, {7, 4}, {14, 100}, {16, 0},
                                               {18, 6}, {20, 30}})});
    fillTable(canvas_.pDataSet3, {withColumns({{1, 1}, {22, 70}, {36, 2}, {37, 5}})});
    // These rows become the three kit entries in order. The middle row, with 0 in column 0, comes
    // out as an all-zero entry, as pKit[1] shows below.
    fillTable(canvas_.pDataSet4, {withColumns({{0, 3}, {1, 1}, {2, 4}}),
                                  withColumns({{0, 0}, {1, 9}, {2, 9}}),
                                  withColumns({{0, 1}, {1, 0}, {2, 1}})});
    // The test expects column 0 (5) to pick task record 5, and columns 1 to 3 to become its kind,
    // id and needed count.
    fillTable(canvas_.pDataSet7, {withColumns({{0, 5}, {1, 1}, {2, 7}, {3, 3}})});
  }
  GameCanvas canvas_{GameCanvas::NoPacks{}};
  Game* game_ = nullptr;
};

TEST_F(NewGameTest, LevelStateHeroPetAndSystems) {
  // Both are preset to non-default values so the test can see the new game clear them.
  game_->levelVarArrays[1] = new int8_t[4]();
  game_->varBlock[0] = 99;
  ASSERT_TRUE(Game::startNewGame(game_));
  EXPECT_FALSE(game_->bNoLevel);
  // State 16, then the prologue's run (this canvas has no prologue
  // commands) leaves the script-running state 19.
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 19);
  EXPECT_EQ(game_->varBlock[0], 0);
  ASSERT_NE(game_->player, nullptr);
  ASSERT_NE(game_->pet, nullptr);
  EXPECT_TRUE(game_->pet->hasFullSet());
  EXPECT_NE(game_->script, nullptr);
  EXPECT_NE(game_->battle, nullptr);
  EXPECT_EQ(game_->levelVarArrays[1], nullptr);  // no map file: none made again
  EXPECT_EQ(canvas_.twoWords[0], -1);
  EXPECT_EQ(canvas_.twoWords[1], -1);
  XPlayer* hero = game_->player;
  EXPECT_EQ(hero->nAutosaveTicks, 500);
  EXPECT_EQ(hero->nFlyTries, 10);
  EXPECT_TRUE(hero->bHudHidden);
  EXPECT_FALSE(hero->bPetShown);
  // A second new game releases the first hero, pet and systems.
  ASSERT_TRUE(Game::startNewGame(game_));
  EXPECT_NE(game_->player, nullptr);
}

TEST_F(NewGameTest, StacksTreasuresAndKitFromTheTables) {
  ASSERT_TRUE(Game::startNewGame(game_));
  XPlayer* hero = game_->player;
  ASSERT_EQ(e2d::arrayLength(hero->pStacks), 3u);  // two items, then one stuff
  EXPECT_EQ(hero->nItemRows, 2);
  EXPECT_EQ(hero->nEquipRows, 1);
  const int16_t* item = hero->pStacks[0];
  // Words 3 and 4 equal columns 1 and 14 of data set 6's row 0, which are 9 and 40.
  EXPECT_EQ((std::vector<int16_t>(item, item + 5)), (std::vector<int16_t>{0, 1, 0, 9, 40}));
  const int16_t* stuff = hero->pStacks[2];
  // Words 3 and 4 equal columns 2 and 6 of data set 5's row 0, which are 3 and 12.
  EXPECT_EQ((std::vector<int16_t>(stuff, stuff + 5)), (std::vector<int16_t>{2, 2, 0, 3, 12}));
  ASSERT_EQ(e2d::arrayLength(hero->pTreasures), 1u);
  EXPECT_EQ(hero->pTreasures[0][1], 3);
  EXPECT_EQ(hero->pTreasures[0][3], 2);
  ASSERT_EQ(e2d::arrayLength(hero->pKit), 3u);
  const int16_t* potion = hero->pKit[0];
  // The 10 equals column 1 of data set 6's row 1.
  EXPECT_EQ((std::vector<int16_t>(potion, potion + 7)), (std::vector<int16_t>{3, 1, 4, 10, 0, 0, 0}));
  const int16_t* none = hero->pKit[1];
  EXPECT_EQ((std::vector<int16_t>(none, none + 7)), (std::vector<int16_t>{0, 0, 0, 0, 0, 0, 0}));
  const int16_t* sword = hero->pKit[2];
  // The last four words, 1, 70, 2 and 5, equal columns 1, 22, 36 and 37 of data set 3's row 0.
  EXPECT_EQ((std::vector<int16_t>(sword, sword + 7)), (std::vector<int16_t>{1, 0, 1, 1, 70, 2, 5}));
}

TEST_F(NewGameTest, TasksAndCanvasRecords) {
  // A non-zero state set beforehand must come back as 0.
  game_->taskRecords[2] = TaskRecord{1, 1, 1, 1, 1};
  ASSERT_TRUE(Game::startNewGame(game_));
  EXPECT_EQ(game_->taskRecords[2].state, 0);
  const TaskRecord& t = game_->taskRecords[5];
  EXPECT_EQ(t.state, 0);
  EXPECT_EQ(t.kind, 1);
  EXPECT_EQ(t.id, 7);
  EXPECT_EQ(t.needed, 3);
  EXPECT_EQ(canvas_.recordTableA[0].byte0, 1);
  EXPECT_EQ(canvas_.recordTableA[0].byte1, 1);
  EXPECT_EQ(canvas_.recordTableA[5].byte0, 0);
  EXPECT_EQ(canvas_.recordTableA[5].word0, 4);
  EXPECT_EQ(canvas_.recordTableA[5].word1, 4);
  EXPECT_EQ(canvas_.stageRecords[2].word1, 3);
  EXPECT_EQ(canvas_.dayRecords[99], 3);
  // Item entry 0 from data set 8's row 0, then its derived words.
  const int32_t* w = canvas_.itemEntries[0];
  EXPECT_EQ(w[1], 1);
  EXPECT_EQ(w[9], 1);
  EXPECT_EQ(w[12], 2);
  EXPECT_EQ(w[13], 5);
  // Traced: w[3] = 100 and w[4] = 100, and w[5] = 34 * 100 / 100 = 34, so w[5] scales with w[3].
  EXPECT_EQ(w[3], 1 * (0 * 50 + 100));
  EXPECT_EQ(w[4], 1 * (0 * 30 + 100));
  EXPECT_EQ(w[5], (1 * 4 + 30) * 100 / 100);
  EXPECT_EQ(w[6], 1 * 6);
}

TEST_F(NewGameTest, ItemEntryWordsFollowTheirFormula) {
  int32_t* w = canvas_.itemEntries[0];
  w[7] = 2;
  w[8] = 3;
  w[9] = 4;
  w[10] = 5;
  w[16] = 2;
  // Traced: w[3] = 4 * 200 = 800, w[4] = 5 * 160 = 800, w[5] = 38 * 800 / 100 = 304, and w[6] =
  // 18.
  canvas_.recalcItemEntry(0);
  EXPECT_EQ(w[3], 4 * (2 * 50 + 100));
  EXPECT_EQ(w[4], 5 * (2 * 30 + 100));
  EXPECT_EQ(w[5], (2 * 4 + 30) * w[3] / 100);
  EXPECT_EQ(w[6], 3 * 6);
  canvas_.recalcItemEntry(36);  // outside the entries: nothing
}

}  // namespace
