// Movement: the blocked step, the direction bytes, the walk step (path
// points, targets, walls, NPC touches, screen clamps) and the dash step.
#include <gtest/gtest.h>

#include "game/objects/ObjectRecords.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/PathFinder.h"
#include "tests/game/objects/level_fixture.h"
#include "tests/support/scripted_random.h"

namespace {

using zarntest::command;
using zarntest::Level;
using Outcome = XObj::WalkOutcome;

constexpr int kMonster = 3;

TEST(Movement, DirectionBytesTowardAPoint) {
  Level level(20, 20);
  XObj* unit = level.addUnit(10, 10, kMonster);
  struct Case {
    int tileX, tileY;
    uint8_t expected[5];
  };
  const Case cases[] = {
      {10, 10, {3, 2, 0, 1, 3}},  // own tile: left, side up
      {11, 14, {0, 1, 3, 2, 0}},  // mostly down, a little right
      {7, 9, {3, 2, 0, 1, 3}},    // mostly left, a little up
      {12, 8, {1, 2, 0, 3, 1}},   // mostly right, a little up
      {12, 12, {1, 0, 2, 3, 1}},  // a tie goes along x
      {10, 6, {2, 3, 1, 0, 2}},   // straight up: side left
  };
  for (const Case& c : cases) {
    auto [x, y] = level.centre(c.tileX, c.tileY);
    uint8_t dirs[5] = {};
    unit->directionsToward(dirs, static_cast<int16_t>(x), static_cast<int16_t>(y));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dirs[i], c.expected[i]) << c.tileX << "," << c.tileY << " byte " << i;
  }
}

TEST(Movement, MoveByStepsUnlessBlockedOrImmobile) {
  Level level(20, 20, {{12, 10}});
  XObj* unit = level.addUnit(10, 10, kMonster);
  auto [x, y] = level.centre(10, 10);
  unit->moveBy(16, 1);
  EXPECT_EQ(unit->sAttr[0], x + 16);
  EXPECT_EQ(unit->tileX(), 11);
  unit->moveBy(16, 1);  // into the wall
  EXPECT_EQ(unit->sAttr[0], x + 16);
  unit->cState[25] = 4;  // immobile
  unit->moveBy(8, 0);
  EXPECT_EQ(unit->sAttr[1], y);
}

TEST(Movement, PathPointsAreReachedWithinSpeed) {
  Level level(20, 20);
  XObj* unit = level.addUnit(3, 3, kMonster);
  unit->cState[10] = 1;
  unit->vPath->append(new PathPoint{6, 3});
  auto [x, y] = level.centre(3, 3);
  EXPECT_EQ(unit->walkStep(), Outcome::kGoOn);
  EXPECT_EQ(unit->cState[9], 1);   // turned right
  EXPECT_EQ(unit->cState[7], 5);   // walk animation 4 + 1
  EXPECT_EQ(unit->cState[11], 1);
  EXPECT_EQ(unit->sAttr[0], x + 4);
  EXPECT_EQ(unit->sAttr[1], y);

  // Within speed pixels of the point on both axes: the point is dropped and
  // the step still goes along the old requested direction.
  auto [px, py] = level.centre(6, 3);
  unit->sAttr[0] = static_cast<int16_t>(px - 3);
  unit->cState[9] = 0;
  unit->cState[42] = 1;
  EXPECT_EQ(unit->walkStep(), Outcome::kGoOn);
  EXPECT_EQ(unit->vPath->size(), 0);
  EXPECT_EQ(unit->cState[42], 0);
  EXPECT_EQ(unit->sAttr[0], px - 3);
  EXPECT_EQ(unit->sAttr[1], py + 4);
}

// A kind-0 unit (no AI to stop it) that a script walks along a path stands
// at its end, so that the script's walk wait ends; it does not walk on into
// the wall beyond.
TEST(Movement, AKindZeroUnitStandsWhereItsPathEnds) {
  Level level(20, 20, {{9, 3}});
  Game& game = level.game;
  game.pathFinder = new PathFinder(&game, 0, 0, 0, 0, game.directions, 20, 20);
  game.pathFinder->buildGrid(game.tileLayer);
  XObj* unit = level.addUnit(3, 3, 0);
  game.script->findPathTo(unit, 6, 3);
  ASSERT_EQ(unit->cState[10], 1);
  int ticks = 0;
  while (ticks < 100 && unit->cState[10] == 1) {
    unit->update(0, 0);
    ++ticks;
  }
  EXPECT_LT(ticks, 100);
  EXPECT_EQ(unit->cState[10], 0);
  EXPECT_EQ(unit->tileX(), 6);
  EXPECT_EQ(unit->tileY(), 3);
  EXPECT_TRUE(game.script->waitMovesDone());
}

TEST(Movement, UnitWithoutTargetStopsAndEndsTheUpdate) {
  Level level(20, 20);
  XObj* unit = level.addUnit(5, 5, kMonster);
  unit->cState[10] = 1;
  unit->cState[9] = 6;
  unit->cState[11] = 2;
  zarntest::ScriptedRandom rolls({4});  // the AI's wait: 4 + 5
  level.game.nDirtyBits = 0;
  EXPECT_EQ(unit->walkStep(), Outcome::kEndTick);
  EXPECT_EQ(unit->cState[10], 0);
  EXPECT_EQ(unit->cState[4], 9);  // the walk arrived: the wanderer waits
  EXPECT_NE(level.game.nDirtyBits & 2, 0);
}

TEST(Movement, TargetTileIsReachedAndCleared) {
  Level level(20, 20);
  XObj* unit = level.addUnit(5, 5, kMonster);
  unit->cState[10] = 1;
  unit->cState[9] = 1;
  unit->cState[29] = 5;
  unit->cState[30] = 5;
  unit->cState[6] = 1;  // odd frame: no AI call on this step
  EXPECT_EQ(unit->walkStep(), Outcome::kGoOn);
  EXPECT_EQ(unit->cState[29], -1);
  EXPECT_EQ(unit->cState[30], -1);
}

TEST(Movement, HeroSideStepsOnceAlongAWall) {
  Level level(20, 20, {{6, 5}});
  XPlayer* hero = level.game.player;
  level.place(hero, 5, 5, 1);
  hero->cState[10] = 1;
  hero->cState[9] = 1;
  hero->nSideStepDir = 2;
  hero->cState[24] = 8;
  auto [x, y] = level.centre(5, 5);
  hero->sAttr[0] = static_cast<int16_t>(x + 2);  // the next step reaches the wall
  EXPECT_EQ(hero->walkStep(), Outcome::kGoOn);
  EXPECT_EQ(hero->sAttr[0], x + 2);
  EXPECT_EQ(hero->sAttr[1], y - 4);  // half the speed, up
  EXPECT_EQ(hero->nSideStepDir, 255);
  EXPECT_EQ(hero->walkStep(), Outcome::kGoOn);
  EXPECT_EQ(hero->sAttr[1], y - 4);
}

TEST(Movement, SummonedAllyNeverTriggersAndBlocksTheHero) {
  Level level(20, 20);
  XPlayer* hero = level.game.player;
  level.place(hero, 5, 5, 1);
  hero->cState[10] = 1;
  hero->cState[9] = 1;
  hero->cState[24] = 12;
  XObj* ally = level.addUnit(6, 5, 36);
  ally->cState[8] = 2;
  level.setTriggers(2, {command(4, 0, 15)});
  const int x = hero->sAttr[0];
  EXPECT_EQ(hero->walkStep(), Outcome::kGoOn);
  EXPECT_EQ(level.game.eventQueue.size(), 0);
  EXPECT_EQ(hero->sAttr[0], x);
}

TEST(Movement, HeroIsHeldInsideTheScreensOfAScreenByScreenStage) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  canvas.nCanvasWidth = 480;
  canvas.nCanvasHeight = 320;
  struct Case {
    int screen, screens, startX, direction, expectedX;
  };
  // Map 100 tiles x 16 = 1600 pixels wide; steps of 20 pixels.
  const Case cases[] = {
      {1, 3, 320, 1, 330},    // screen 1: at most W - 150
      {1, 3, 300, 1, 320},    // inside: unchanged
      {2, 3, 690, 3, 680},    // middle screen: at least W + 200
      {2, 3, 800, 1, 810},    // at most 2W - 150
      {3, 3, 1225, 3, 1220},  // last screen: at least map width - W + 100
      {3, 3, 1400, 3, 1380},
  };
  for (const Case& c : cases) {
    Level level(100, 20, {}, &canvas);
    canvas.nSceneMode = 3;
    canvas.bScreenLocked = true;
    canvas.nCurScreen = c.screen;
    canvas.nScreenCount = c.screens;
    XPlayer* hero = level.game.player;
    level.place(hero, c.startX / 16, 10, 1);
    hero->sAttr[0] = static_cast<int16_t>(c.startX);
    hero->cState[10] = 1;
    hero->cState[9] = static_cast<int8_t>(c.direction);
    hero->cState[24] = 20;
    hero->walkStep();
    EXPECT_EQ(hero->sAttr[0], c.expectedX) << "screen " << c.screen << " from " << c.startX;
  }
}

TEST(Movement, DashIntoAWallEndsItsRepeats) {
  Level level(20, 20, {{6, 5}});
  XObj* unit = level.addUnit(5, 5, kMonster);
  unit->cState[24] = 8;
  unit->nDashRepeats = 3;
  unit->cState[10] = static_cast<int8_t>(106);
  unit->cState[9] = 3;  // away from the wall
  const int x = unit->sAttr[0];
  unit->dashStep();
  EXPECT_EQ(unit->sAttr[0], x - 4);
  EXPECT_EQ(unit->nDashRepeats, 3);
  unit->cState[9] = 1;
  unit->sAttr[0] = static_cast<int16_t>(x + 2);
  unit->dashStep();
  EXPECT_EQ(unit->sAttr[0], x + 2);
  EXPECT_EQ(unit->nDashRepeats, 0);
  // The diagonal dash goes along its own direction.
  unit->cState[10] = static_cast<int8_t>(107);
  unit->nDashDir = 6;  // up and left
  unit->sAttr[0] = static_cast<int16_t>(x);
  const int y = unit->sAttr[1];
  unit->dashStep();
  EXPECT_LT(unit->sAttr[0], x);
  EXPECT_LT(unit->sAttr[1], y);
}

TEST(Movement, HeroTouchingAnNpcWithATouchCommandQueuesItsEvent) {
  Level level(20, 20);
  XPlayer* hero = level.game.player;
  level.place(hero, 5, 5, 1);
  hero->cState[10] = 1;
  hero->cState[9] = 1;
  hero->cState[24] = 12;
  XObj* npc = level.addUnit(6, 5, 48);
  npc->cState[8] = 2;
  level.setTriggers(2, {command(4, 0, 15)});
  level.game.levelVarArrays[0][2] = 0;
  EXPECT_EQ(hero->walkStep(), Outcome::kStopLevel);
  ASSERT_EQ(level.game.eventQueue.size(), 1);
  const GameShare* record = static_cast<const GameShare*>(level.game.eventQueue.at(0));
  EXPECT_EQ(record->setIndex, 2);
  EXPECT_EQ(record->eventType, 4);
  EXPECT_EQ(record->subId, 0);
  EXPECT_EQ(record->unit, npc);
  EXPECT_EQ(Game::accessVar(&level.game, 0, 0, false), 19);
}

TEST(Movement, AfterTheFightOnlyTheSpecialCharacterReplacesTheOneQueuedEvent) {
  for (int kind : {48, 49}) {
    Level level(20, 20);
    level.game.bFightOver = true;
    XPlayer* hero = level.game.player;
    level.place(hero, 5, 5, 1);
    hero->cState[10] = 1;
    hero->cState[9] = 1;
    hero->cState[24] = 12;
    XObj* npc = level.addUnit(6, 5, kind);
    npc->cState[8] = 2;
    level.setTriggers(2, {command(4, 0, 15)});
    GameShare* waiting = new GameShare(1, 2, 0, nullptr);
    level.game.eventQueue.append(waiting);
    const Outcome outcome = hero->walkStep();
    ASSERT_EQ(level.game.eventQueue.size(), 1) << kind;
    const GameShare* record = static_cast<const GameShare*>(level.game.eventQueue.at(0));
    if (kind == 49) {
      EXPECT_EQ(outcome, Outcome::kStopLevel);
      EXPECT_EQ(record->unit, npc);
      EXPECT_EQ(record->eventType, 4);
    } else {
      EXPECT_EQ(outcome, Outcome::kGoOn);
      EXPECT_EQ(record, waiting);
    }
  }
}

}  // namespace
