// The demo content's field map: a slime placed from its cell, set up by its
// trigger set's unit command, closes in on a hero it sees and attacks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/objects/BattleSystem.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "tests/support/demo_content.h"

namespace {

constexpr int kFieldMap = 2;

class DemoFieldTest : public zarntest::DemoContentTest {
 protected:
  void TearDown() override {
    setRandomSource(nullptr);
    zarntest::DemoContentTest::TearDown();
  }
};

// Places a unit of the map's unit list (1-based unit id) on a tile.
void placeFromRow(Game& game, XObj* unit, int tileX, int tileY, int unitId, int trigger) {
  GameCanvas* canvas = game.canvas;
  const int row = game.placementRows[1][unitId - 1];
  unit->placeAt(tileX, tileY, canvas->pAnimFrameLists[row], canvas->pAnimKinds[row], trigger, row);
}

TEST_F(DemoFieldTest, ASlimeThatSeesTheHeroClosesInAndTakesItsAttack) {
  GameCanvas canvas;
  canvas.nCanvasWidth = 568;
  canvas.nCanvasHeight = 320;
  Game game(&canvas, 8);
  ASSERT_TRUE(canvas.loadMap(kFieldMap, &game, false));
  game.nTileScaleX = game.mapHeader[10];
  game.nTileScaleY = game.mapHeader[11];
  Game::accessVar(&game, 2, kFieldMap, true);
  game.script = new GameShare(&game);
  game.battle = new BattleSystem(&game);

  XPlayer* hero = new XPlayer(&game);
  game.player = hero;
  placeFromRow(game, hero, 15, 6, 1, 0);
  hero->cState[13] = 1;
  hero->setState(3, 3, 0, false);

  // The cell (12, 6) holds the slime: unit id and trigger set.
  const int32_t cell = game.tileLayer[6][12];
  const int unitId = game.cellField(cell, Game::kCellUnit);
  const int trigger = game.cellField(cell, Game::kCellValue);
  ASSERT_GT(unitId, 0);
  XObj* slime = new XObj(&game);
  slime->allocAttributes(true);
  placeFromRow(game, slime, 12, 6, unitId, trigger);
  game.units.append(slime);
  // What the set's scene-start command does: level 1 of unit row 3.
  slime->initFromTable(1, 3, 0, false);
  slime->setState(0, 0, 0, false);
  ASSERT_EQ(slime->cState[74], 5);  // sight
  ASSERT_EQ(slime->cState[41], 2);  // aggressive

  std::srand(11);
  bool attacked = false;
  for (int tick = 0; tick < 3000 && !attacked; ++tick) {
    slime->bInView = true;
    game.varBlock[0] += 1;
    slime->update(0, 0);
    attacked = slime->cState[10] == 13;
  }
  ASSERT_TRUE(attacked);
  EXPECT_EQ(slime->cState[31], 3);  // in combat
  EXPECT_EQ(slime->cState[61], 24);  // action 0's animation base
  EXPECT_LE(std::abs(slime->tileX() - hero->tileX()) + std::abs(slime->tileY() - hero->tileY()), 1);
  EXPECT_EQ(slime->nActionTimers[0].left, 60);  // its cool-down started
}

}  // namespace
