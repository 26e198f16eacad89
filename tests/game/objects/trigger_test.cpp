// Object triggers: which objects react to which events, and what firing an
// event leaves queued.
#include <gtest/gtest.h>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "tests/game/objects/level_fixture.h"

namespace {

using zarntest::command;
using zarntest::Level;

// Opcode 15 does nothing; opcode 9 with s = 5, u = 3 waits for the next
// tick.
constexpr int kNothing = 15;
constexpr int kUnitAction = 9;
// 5 is shifted to bit 17 and 3 to bit 12, which gives 655360 + 12288 = 667648.
constexpr int kWaitOperands = (5 << 17) | (3 << 12);

TEST(Triggers, FiringNeverStartsForObjectsThatDoNotReact) {
  Level level(10, 10);
  XObj* unit = level.addUnit(4, 4, 0);
  unit->cState[8] = 1;
  level.setTriggers(1, {command(1, 0, kUnitAction, kWaitOperands)});
  EXPECT_FALSE(unit->fireTrigger(1));  // animated kind 0
  unit->nKind = 48 << 4;
  // Event -1 is refused even after the kind becomes 48.
  EXPECT_FALSE(unit->fireTrigger(-1));
  unit->cState[8] = 0;
  EXPECT_FALSE(unit->fireTrigger(1));
  // Set 1 holds a waiting command, so an empty queue shows that none of the refused fires ran
  // anything.
  EXPECT_EQ(level.game.eventQueue.size(), 0);
}

TEST(Triggers, WhoReactsToWhichEvent) {
  struct Case {
    const char* name;
    int kind;
    bool animated;
    int triggerId;
    int subIdByte;
    std::vector<int32_t> commands;
    int eventType;
    bool expected;
  };
  const Case cases[] = {
      {"touch command", 48, true, 1, 0, {command(4, 0, kNothing)}, 4, true},
      {"trigger id 0", 48, true, 0, 0, {command(4, 0, kNothing)}, 4, false},
      {"animated kind 0", 0, true, 1, 0, {command(4, 0, kNothing)}, 4, false},
      {"kind 0 without animation", 0, false, 1, 0, {command(4, 0, kNothing)}, 4, true},
      {"sub id 16", 48, true, 1, 16, {command(4, 0, kNothing)}, 4, false},
      {"matching sub id", 48, true, 1, 3, {command(4, 3, kNothing)}, 4, true},
      {"other sub id", 48, true, 1, 2, {command(4, 3, kNothing)}, 4, false},
      {"death commands only", 48, true, 1, 0, {command(2, 0, kNothing), command(2, 0, kNothing)}, 2, false},
      {"action command", 48, true, 1, 0, {command(2, 0, kNothing), command(7, 0, kNothing)}, 7, true},
      {"no set for the id", 48, true, 5, 0, {command(4, 0, kNothing)}, 4, false},
      {"id past the sets", 48, true, 100, 0, {command(4, 0, kNothing)}, 4, false},
  };
  // Each case builds a fresh level. cState[8] picks the trigger set, and levelVarArrays[0][1]
  // gives the sub id byte.
  for (const Case& c : cases) {
    Level level(10, 10);
    XObj* unit = level.addUnit(4, 4, c.kind, c.animated);
    unit->cState[8] = static_cast<int8_t>(c.triggerId);
    level.setTriggers(1, c.commands);
    level.game.levelVarArrays[0][1] = static_cast<int8_t>(c.subIdByte);
    EXPECT_EQ(unit->hasTrigger(c.eventType), c.expected) << c.name;
    // Every case whose event is not 4 has no type-4 command, and every case for event 4 has no
    // type-1 command, so this second event never matches.
    EXPECT_FALSE(unit->hasTrigger(c.eventType == 4 ? 1 : 4)) << c.name;
  }
}

TEST(Triggers, ARunToTheEndIsNotQueued) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  Level level(10, 10, {}, &canvas);
  XObj* unit = level.addUnit(4, 4, 48);
  unit->cState[8] = 1;
  level.setTriggers(1, {command(1, 0, kNothing), command(1, 0, kNothing)});
  // Variable 0 is set to 4, so it shows whether a run changes it; a run that finishes leaves it at
  // 4, with an empty queue and a return state of 0.
  Game::accessVar(&level.game, 0, 4, true);
  canvas.nScreenReturnState = 0;
  unit->fireTrigger(1);
  EXPECT_EQ(level.game.eventQueue.size(), 0);
  EXPECT_EQ(Game::accessVar(&level.game, 0, 0, false), 4);
  EXPECT_EQ(canvas.nScreenReturnState, 0);
}

TEST(Triggers, AWaitingRunIsQueuedForTheLevel) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  Level level(10, 10, {}, &canvas);
  XObj* unit = level.addUnit(4, 4, 48);
  unit->cState[8] = 1;
  level.game.levelVarArrays[0][1] = 2;
  // The wait command is at index 1, and its sub id 2 matches the level byte set above. The run
  // stops there, so it is queued at command index 1 rather than run to the end.
  level.setTriggers(1, {command(1, 0, kNothing), command(1, 2, kUnitAction, kWaitOperands),
                        command(1, 0, kNothing)});
  Game::accessVar(&level.game, 0, 4, true);
  unit->fireTrigger(1);
  ASSERT_EQ(level.game.eventQueue.size(), 1);
  // The queue holds GameShare records, one for each run left waiting.
  const GameShare* record = static_cast<const GameShare*>(level.game.eventQueue.at(0));
  EXPECT_EQ(record->setIndex, 1);
  EXPECT_EQ(record->eventType, 1);
  EXPECT_EQ(record->subId, 2);
  EXPECT_EQ(record->unit, unit);
  EXPECT_EQ(record->commandIndex, 1);
  EXPECT_EQ(Game::accessVar(&level.game, 0, 0, false), 19);
  EXPECT_EQ(canvas.nScreenReturnState, 4);
}

}  // namespace
