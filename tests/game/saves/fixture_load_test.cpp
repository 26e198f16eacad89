// The built save fixtures, copied into an empty data folder, load through
// the game's own slot loading.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/saves/save_fixture.h"

namespace {

class FixtureLoadTest : public zarntest::SaveTest {};

TEST_F(FixtureLoadTest, PetFixtureHasThePetOutAndShownBesideTheHero) {
  installFixture("pet");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(saves_->loadSettings());
  EXPECT_EQ(saveSlotLabels[0], "Save 1");
  ASSERT_TRUE(saves_->loadGame(1));
  XPlayer* hero = game_->player;
  XPet* pet = game_->pet;
  ASSERT_TRUE(hero && pet);
  EXPECT_EQ(game_->nMapId, zarntest::kDemoFieldMap);
  EXPECT_EQ(hero->tileX(), 5);
  EXPECT_EQ(hero->tileY(), 12);
  EXPECT_TRUE(hero->bPetOut);
  EXPECT_TRUE(hero->bPetShown);
  EXPECT_EQ(pet->kindNumber(), 47);
  // The loaded pet takes its row's frames, so the level draws it.
  EXPECT_NE(pet->ppAnimTable, nullptr);
  Game::update(game_, 0, 0);
  bool drawn = false;
  for (int i = 0; i < game_->drawList.size(); ++i) drawn = drawn || game_->drawList.at(i) == pet;
  EXPECT_TRUE(drawn) << "the pet is in the draw list";
  EXPECT_EQ(std::abs(pet->tileX() - hero->tileX()) + std::abs(pet->tileY() - hero->tileY()), 1);
  EXPECT_EQ(game_->taskRecords[2].current, 1);
  EXPECT_EQ(canvas_->nGold, 30);
  // A new game's bag capacity, so the HUD shows no bag warning.
  EXPECT_EQ(hero->nBagCapacity, 32000);
}

TEST_F(FixtureLoadTest, TownFixtureHasTheHeroInTheTownAtLevelThree) {
  installFixture("town");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(saves_->loadSettings());
  ASSERT_TRUE(saves_->loadGame(1));
  XPlayer* hero = game_->player;
  EXPECT_EQ(game_->nMapId, zarntest::kDemoTownMap);
  EXPECT_EQ(hero->sAttr[27], 3);
  EXPECT_EQ(hero->tileX(), 10);
  EXPECT_EQ(hero->tileY(), 12);
  EXPECT_EQ(hero->pFurnishment[0][0], 2);  // the Iron Sword (row 1) worn
  EXPECT_EQ(hero->pBag->size(), 1);
  EXPECT_FALSE(hero->bPetOut);
  EXPECT_EQ(canvas_->nGold, 520);
  EXPECT_EQ(hero->nAutosaveTicks, 500);
}

}  // namespace
