// The demo content's field map: a slime placed from its cell, set up by its
// trigger set's unit command, closes in on a hero it sees and attacks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "tests/support/demo_content.h"
#include "tests/support/scripted_random.h"
#include "tests/support/demo_maps.h"

namespace {

constexpr int kFieldMap = zarntest::kDemoFieldMap;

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

// The unit of the level standing on a tile, or null.
XObj* unitOn(Game& game, int tileX, int tileY) {
  for (int i = 0; i < game.units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game.units.at(i));
    if (unit->ppAnimTable != nullptr && unit->tileX() == tileX && unit->tileY() == tileY) return unit;
  }
  return nullptr;
}

// What a drop adds to the hero: its gold, or the count of its stack.
struct Takings {
  int gold = 0;
  int stacks = 0;  // items and stuff over all stacks
  int bag = 0;
};

Takings heldBy(const XPlayer& hero, const GameCanvas& canvas) {
  Takings t;
  t.gold = canvas.nGold;
  for (uint32_t i = 0; i < e2d::arrayLength(hero.pStacks); ++i) t.stacks += hero.pStacks[i][2];
  t.bag = hero.pBag->size();
  return t;
}

// A hero made as a new game makes it (its stacks from the tables, its hit
// box from its first frame) is sent onto the field, kills the slime of cell
// (12, 6), then walks over the loot where the slime fell and takes all of it.
TEST_F(DemoFieldTest, ANewGameHeroWalksOverTheSlimesLootAndTakesIt) {
  auto* canvas = new GameCanvas();  // owns the level
  canvas->nCanvasWidth = 568;
  canvas->nCanvasHeight = 320;
  canvas->loadUiGroups();
  canvas->ensureSharedResources();
  auto* game = new Game(canvas, static_cast<int>(e2d::arrayLength(canvas->offsetTable(5))));
  canvas->pGame = game;
  canvas->nLoadKind = 1;  // the prologue enters its map at once
  ASSERT_TRUE(Game::startNewGame(game));
  ASSERT_TRUE(Game::loadScene(game, kFieldMap, 18, 6, 3, false));
  XPlayer* hero = game->player;
  ASSERT_GT(e2d::arrayLength(hero->pStacks), 0u);
  EXPECT_NE(hero->pHitBox[2] - hero->pHitBox[0], 0) << "the hit box of its first frame";

  XObj* slime = unitOn(*game, 12, 6);
  ASSERT_NE(slime, nullptr);
  slime->fireTrigger(1);  // its scene-start command: level 1 of unit row 3
  ASSERT_EQ(slime->sAttr[14], 40);
  slime->bInView = true;
  game->drawList.append(slime);

  zarntest::ScriptedRandom rng;  // sure hits, no critical, every loot entry drops
  hero->cState[64] = 1;
  int16_t blow[4] = {-2000, -2000, 2000, 2000};
  for (int blows = 0; slime->nHp[0] > 0 && blows < 200; ++blows) XObj::combatStep(hero, blow, 3, 0, nullptr);
  ASSERT_EQ(slime->nHp[0], 0);
  Vector& drops = game->battle->vDrops;
  for (int tick = 0; tick < 500 && drops.size() == 0; ++tick) {
    game->varBlock[0] += 1;
    slime->update(0, 0);
  }
  ASSERT_GT(drops.size(), 0);
  for (int tick = 0; tick < 10; ++tick) Game::ageDrops(game);
  game->drawList.removeAll();
  const int dropCount = drops.size();
  Takings expected = heldBy(*hero, *canvas);
  for (int i = 0; i < dropCount; ++i) {
    const auto* drop = static_cast<const LootDrop*>(drops.at(i));
    if (drop->giveType == 4) {
      expected.gold += drop->value;
    } else if (drop->giveType >= 5 && drop->giveType <= 7) {
      expected.stacks += drop->count;
    } else {
      expected.bag += 1;
    }
  }

  // Out of reach at first (60 px around a drop); walking left over the
  // slime's tile on the pad takes it all.
  const int dropX = static_cast<const LootDrop*>(drops.at(0))->x;
  EXPECT_GT(hero->sAttr[0] + hero->pHitBox[0] - dropX, 60);
  Game::accessVar(game, 0, 4, true);  // free play
  hero->nDirKey = 104;
  hero->bPadActive = 1;
  canvas->nTouchCount = 1;
  for (int tick = 0; tick < 300 && drops.size() > 0 && hero->tileX() >= 11; ++tick) {
    game->varBlock[0] += 1;
    hero->update(0, 0);
  }
  EXPECT_EQ(drops.size(), 0) << "of " << dropCount << " drops";
  const Takings taken = heldBy(*hero, *canvas);
  EXPECT_EQ(taken.gold, expected.gold);
  EXPECT_EQ(taken.stacks, expected.stacks);
  EXPECT_EQ(taken.bag, expected.bag);
  delete canvas;
}

}  // namespace
