// Event records, the trigger queries and the run of a record's trigger set.
#include <gtest/gtest.h>

#include "engine/base/ArrayLength.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// A command word: event type, sub id, opcode and operands.
int32_t command(int type, int sub, int opcode, int operands = 0) {
  // Packs the type into bits 28 to 31, the sub id into 24 to 27, the opcode into 20 to 23 and the
  // operands below, so command(4, 3, 15) is 0x43F00000; sub and opcode are not masked and must
  // stay below 16.
  return static_cast<int32_t>((static_cast<uint32_t>(type) << 28) | (sub << 24) | (opcode << 20) |
                              operands);
}

// Opcode 9, s = 5, u = 3: go on at the next tick.
int32_t nextTick(int type, int sub = 0) { return command(type, sub, 9, (5 << 17) | (3 << 12)); }

int32_t* commandList(std::initializer_list<int32_t> words) {
  int32_t* list = new int32_t[words.size()];
  int i = 0;
  for (int32_t w : words) list[i++] = w;
  return list;
}

class EventRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = new GameCanvas(GameCanvas::NoPacks{});
    game = new Game(canvas, 2);
    canvas->pGame = game;
    game->script = new GameShare(game);
    // The empty parentheses zero the three slots, so sets 0 and 2 stay null unless setCommands
    // fills them, which the missing-set test relies on.
    game->scriptCommands = new int32_t*[3]();
  }
  void TearDown() override { delete canvas; }
  void setCommands(int set, std::initializer_list<int32_t> words) {
    delete[] game->scriptCommands[set];
    game->scriptCommands[set] = commandList(words);
  }
  GameCanvas* canvas = nullptr;
  Game* game = nullptr;
};

TEST(TriggerQuery, AnswersTouchSceneAndActionCommandsOfTheSubId) {
  int32_t* list = commandList({command(1, 0, 15), command(4, 3, 15), command(7, 5, 15),
                               command(2, 0, 15), command(1, 6, 15)});
  struct Case {
    int type, sub;
    bool answer;
  };
  // Sub id 0 is a wildcard only on the command side: asking for (7, 0) does not match the listed
  // type 7 command with sub id 5.
  const Case cases[] = {
      {1, 9, true},    // sub id 0 answers any
      {4, 3, true},    {4, 2, false},  {7, 5, true}, {7, 0, false},
      {2, 0, false},   // deaths are not asked about
      {1, 16, false},  // sub ids of 16 or more never match
      {4, 19, false},  {9, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameShare::hasTriggerFor(list, c.type, c.sub), c.answer) << c.type << "/" << c.sub;
  }
  EXPECT_FALSE(GameShare::hasTriggerFor(nullptr, 1, 0));
  delete[] list;
}

TEST_F(EventRecordTest, RecordsKeepTheirFields) {
  XObj unit(game);
  GameShare record(2, 4, 3, &unit);
  EXPECT_EQ(record.setIndex, 2);
  EXPECT_EQ(record.eventType, 4);
  EXPECT_EQ(record.subId, 3);
  EXPECT_EQ(record.unit, &unit);
  EXPECT_EQ(record.commandIndex, 0);
  EXPECT_EQ(record.waitCode, 0);
  EXPECT_EQ(record.scratchPoint, nullptr);
  // The game's own script record differs from a standalone one here, since its scratchPoint array
  // holds two entries.
  EXPECT_EQ(e2d::arrayLength(game->script->scratchPoint), 2u);
}

TEST_F(EventRecordTest, PlayerWithinManhattanDistance) {
  game->player = new XPlayer(game);
  game->player->cState[0] = 5;
  game->player->cState[1] = 5;
  XObj unit(game);
  unit.allocAttributes(false);
  unit.cState[0] = 7;
  unit.cState[1] = 4;
  // Player (5, 5) and unit (7, 4) are 2 + 1 = 3 apart in Manhattan distance, so a limit of 3 takes
  // in the player and a limit of 2 does not.
  EXPECT_TRUE(game->script->isPlayerWithin(&unit, 3));
  EXPECT_FALSE(game->script->isPlayerWithin(&unit, 2));
  EXPECT_FALSE(game->script->isPlayerWithin(nullptr, 9));
}

TEST_F(EventRecordTest, ARunToTheEndLeavesTheCommandCountAndFreesAQueuedRecord) {
  setCommands(1, {command(2, 0, 15), command(1, 0, 15), command(2, 4, 15)});
  GameShare loose(1, 2, 3, nullptr);
  // None of the three commands stops a type 2, sub id 3 record, so the run walks off the end and
  // commandIndex is left at the list length.
  EXPECT_FALSE(game->script->runScript(&loose));
  EXPECT_EQ(loose.commandIndex, 3);
  EXPECT_EQ(loose.waitCode, 0);

  // Queued: taken out and freed (the address sanitizer sees a double free or
  // a leak).
  game->eventQueue.append(new GameShare(1, 2, 3, nullptr));
  GameShare* queued = new GameShare(1, 2, 3, nullptr);
  game->eventQueue.append(queued);
  game->script->runScript(queued);
  // Two records with equal fields are queued; only the one that ran is removed and freed, so
  // removal goes by identity.
  EXPECT_EQ(game->eventQueue.size(), 1);
  EXPECT_EQ(game->eventQueue.indexOf(queued), -1);
}

TEST_F(EventRecordTest, AWaitKeepsThePositionAndRunsOnLater) {
  setCommands(1, {command(2, 0, 15), nextTick(1), nextTick(2, 5), nextTick(2, 3), command(2, 0, 15)});
  GameShare* record = new GameShare(1, 2, 3, nullptr);
  game->eventQueue.append(record);
  EXPECT_FALSE(game->script->runScript(record));
  // Index 1 is passed over for its type and index 2 for its sub id 5; index 3 matches type 2 and
  // sub id 3, and its opcode 9 becomes the wait code.
  EXPECT_EQ(record->commandIndex, 3) << "skipped commands count, the waiting one stays";
  EXPECT_EQ(record->waitCode, 9);
  EXPECT_EQ(Game::accessVar(game, 0, 0, false), 19);
  EXPECT_EQ(game->eventQueue.size(), 1) << "a waiting record stays queued";

  // The level moves it past its command; the rest runs to the end.
  record->commandIndex = 4;
  record->waitCode = 0;
  game->script->runScript(record);
  EXPECT_EQ(game->eventQueue.size(), 0);
}

TEST_F(EventRecordTest, MissingOrDisabledSetsEndTheRecord) {
  // Sets 0 and 2 are null slots of the three-set table, and 7 and -1 lie outside it; each of them
  // ends the record and frees it.
  for (int set : {0, 2, 7, -1}) {
    GameShare* record = new GameShare(set, 2, 0, nullptr);
    game->eventQueue.append(record);
    EXPECT_FALSE(game->script->runScript(record)) << set;
    EXPECT_EQ(game->eventQueue.size(), 0) << set;
  }
  setCommands(1, {nextTick(2)});
  GameShare* disabled = new GameShare(1, 2, 16, nullptr);
  game->eventQueue.append(disabled);
  EXPECT_FALSE(game->script->runScript(disabled));
  EXPECT_EQ(game->eventQueue.size(), 0);
}

TEST_F(EventRecordTest, ATouchEventStopsTheHeroAndUsesTheTouch) {
  setCommands(1, {command(4, 0, 15)});
  XPlayer* hero = new XPlayer(game);
  game->player = hero;
  // The run copies cState[33] (6) into cState[75] and cState[34] (5) into cState[24], sets the
  // touch x to -1, and answers true.
  hero->cState[33] = 6;
  hero->cState[75] = 3;
  hero->cState[34] = 5;
  hero->cState[24] = 9;
  canvas->nTouchX1 = 40;
  GameShare record(1, 4, 0, nullptr);
  EXPECT_TRUE(game->script->runScript(&record));
  EXPECT_EQ(hero->cState[75], 6);
  EXPECT_EQ(hero->cState[24], 5);
  EXPECT_EQ(canvas->nTouchX1, -1);

  GameShare other(1, 1, 0, nullptr);
  EXPECT_FALSE(game->script->runScript(&other)) << "no command answers the scene start";
}

}  // namespace
