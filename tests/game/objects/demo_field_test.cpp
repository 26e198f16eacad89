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
#include "tests/support/scripted_random.h"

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

// The hero of the level, standing on a tile of the field.
XPlayer* placeHero(Game& game, int tileX, int tileY) {
  auto* hero = new XPlayer(&game);
  game.player = hero;
  placeFromRow(game, hero, tileX, tileY, 1, 0);
  hero->cState[13] = 1;
  return hero;
}

// Loads the field map into the level and gives it its interpreter and
// combat bookkeeping.
void openField(Game& game) {
  ASSERT_TRUE(game.canvas->loadMap(kFieldMap, &game, false));
  game.nTileScaleX = game.mapHeader[10];
  game.nTileScaleY = game.mapHeader[11];
  Game::accessVar(&game, 2, kFieldMap, true);
  game.script = new GameShare(&game);
  game.battle = new BattleSystem(&game);
}

// The slime of the field's cell (12, 6), placed from its cell and set up
// as its trigger set's scene-start command does: level 1 of unit row 3.
XObj* fieldSlime(Game& game) {
  const int32_t cell = game.tileLayer[6][12];
  const int unitId = game.cellField(cell, Game::kCellUnit);
  const int trigger = game.cellField(cell, Game::kCellValue);
  EXPECT_GT(unitId, 0);
  XObj* slime = new XObj(&game);
  slime->allocAttributes(true);
  placeFromRow(game, slime, 12, 6, unitId, trigger);
  game.units.append(slime);
  slime->initFromTable(1, 3, 0, false);
  slime->setState(0, 0, 0, false);
  return slime;
}

TEST_F(DemoFieldTest, ASlimeThatSeesTheHeroClosesInAndTakesItsAttack) {
  GameCanvas canvas;
  canvas.nCanvasWidth = 568;
  canvas.nCanvasHeight = 320;
  Game game(&canvas, 8);
  openField(game);
  if (HasFatalFailure()) return;

  XPlayer* hero = placeHero(game, 15, 6);
  hero->setState(3, 3, 0, false);

  XObj* slime = fieldSlime(game);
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

// The field slime fought to the end: the hero's blows kill it, its dying
// animation ends in death, the hero gains its experience and its loot lands
// where it fell.
TEST_F(DemoFieldTest, TheHeroKillsTheFieldSlimeGainsItsExperienceAndItsLootLandsWhereItFell) {
  GameCanvas canvas;
  canvas.nCanvasWidth = 568;
  canvas.nCanvasHeight = 320;
  Game game(&canvas, 8);
  openField(game);
  if (HasFatalFailure()) return;

  XPlayer* hero = placeHero(game, 13, 6);
  hero->sAttr[25] = 40;  // a weapon's attack
  hero->sAttr[27] = 1;
  hero->setState(3, 3, 0, false);

  XObj* slime = fieldSlime(game);
  slime->bInView = true;
  game.drawList.append(slime);
  const int experience = slime->sAttr[14];
  EXPECT_EQ(experience, 40);
  const int experienceBefore = hero->nExp[0];

  // Every roll 0: sure hits land, no critical, every loot entry with a
  // chance drops.
  zarntest::ScriptedRandom rng;
  hero->cState[64] = 1;
  int16_t blow[4] = {-2000, -2000, 2000, 2000};
  int blows = 0;
  while (slime->nHp[0] > 0 && blows < 100) {
    XObj::combatStep(hero, blow, 3, 0, nullptr);
    ++blows;
  }
  ASSERT_EQ(slime->nHp[0], 0);
  EXPECT_EQ(slime->cState[10], 5);
  for (int tick = 0; tick < 500 && game.battle->vDrops.size() == 0; ++tick) {
    game.varBlock[0] += 1;
    slime->update(0, 0);
  }
  ASSERT_GT(game.battle->vDrops.size(), 0);
  EXPECT_EQ(game.nKills, 1);
  int16_t centre[2] = {};
  // Its tile when it fell (the blows knocked it back from the cell).
  Game::tileToScreen(&game, slime->tileX(), slime->tileY(), centre);
  for (int i = 0; i < game.battle->vDrops.size(); ++i) {
    const auto* drop = static_cast<const LootDrop*>(game.battle->vDrops.at(i));
    EXPECT_EQ(drop->x, centre[0]);
    EXPECT_EQ(drop->landingY, centre[1]);
  }
  EXPECT_EQ(hero->nExp[0] - experienceBefore, experience);
  game.drawList.removeAll();
}

}  // namespace
