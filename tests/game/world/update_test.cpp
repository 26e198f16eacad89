/*
 * Checks two per-frame steps of Game. rampTimeScale brings the global scheduler's speed back to 1
 * in fixed stages after slow motion, then hands control back from script. ageDrops moves the
 * battle system's loot drops each tick until they reach their landing point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectRecords.h"
#include "game/world/Game.h"

namespace {

// rampTimeScale writes the shared director's scheduler, so the test reads the speed there rather
// than from the game.
float schedulerSpeed() { return e2d::CCDirector::shared()->getScheduler()->getSpeedFactor(); }

TEST(GameUpdateTest, SlowMotionRampsBackInThreeStages) {
  Game game(nullptr, 1);
  game.bScriptControl = true;
  Game::setSlowMotion(&game, 0.2f);
  std::vector<float> speeds;
  for (int i = 0; i < 24; ++i) {
    Game::rampTimeScale(&game);
    speeds.push_back(schedulerSpeed());
  }
  std::vector<float> expected;
  // 11 ticks at 0.2, then 6 at 0.5 and 6 at 0.8; the 24th tick reaches 1.0 and clears
  // bScriptControl.
  expected.insert(expected.end(), 11, 0.2f);
  expected.insert(expected.end(), 6, 0.5f);
  expected.insert(expected.end(), 6, 0.8f);
  expected.push_back(1.0f);
  ASSERT_EQ(speeds.size(), expected.size());
  for (size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5) << i;
  EXPECT_FALSE(game.bScriptControl);
  EXPECT_FLOAT_EQ(game.fTimeScale, 1.0f);
}

TEST(GameUpdateTest, DropsFallUntilPastTheirLandingY) {
  Game game(nullptr, 1);
  Game::createScriptSystem(&game);
  auto* drop = new LootDrop{5, 10, 0, 4, 1, 25};
  game.battle->vDrops.append(drop);
  std::vector<int> ys;
  for (int i = 0; i < 5; ++i) {
    Game::ageDrops(&game);
    ys.push_back(drop->y);
  }
  // y rises by 10 per tick and then stays at 30, the first value past the drop's landing y.
  EXPECT_EQ(ys, (std::vector<int>{10, 20, 30, 30, 30}));
}

}  // namespace
