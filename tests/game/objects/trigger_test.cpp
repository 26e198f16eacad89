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
constexpr int kWaitOperands = (5 << 17) | (3 << 12);

TEST(Triggers, FiringNeverStartsForObjectsThatDoNotReact) {
  Level level(10, 10);
  XObj* unit = level.addUnit(4, 4, 0);
  unit->cState[8] = 1;
  level.setTriggers(1, {command(1, 0, kUnitAction, kWaitOperands)});
  EXPECT_FALSE(unit->fireTrigger(1));  // animated kind 0
  unit->nKind = 48 << 4;
  EXPECT_FALSE(unit->fireTrigger(-1));
  unit->cState[8] = 0;
  EXPECT_FALSE(unit->fireTrigger(1));
  EXPECT_EQ(level.game.eventQueue.size(), 0);
}

}  // namespace
