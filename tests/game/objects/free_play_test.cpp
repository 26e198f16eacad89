// What the level's free-play tick does to the hero: its timers run down and
// potions are drunk on their own below the thresholds.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/StateCodes.h"
#include "tests/game/objects/hero_fixture.h"

namespace zarntest {
namespace {

class FreePlayTest : public HeroTest {
 protected:
  std::vector<int> counts() {
    std::vector<int> c;
    for (int r = 0; r < 8; ++r) c.push_back(stack(r)[2]);
    return c;
  }
};

TEST_F(FreePlayTest, PotionsBelowTheThresholdsFromTheLastSlotDown) {
  struct Case {
    int hp, mana;            // of 100 each
    int8_t hpPercent, manaPercent;
    int16_t hpDelay;
    std::vector<int> before, after;
    int hpAfter, manaAfter;
  };
  const Case cases[] = {
      {30, 100, 50, 50, 0, {2, 0, 0, 5, 0, 0, 0, 0}, {2, 0, 0, 4, 0, 0, 0, 0}, 50, 100},
      {30, 100, 50, 50, 0, {2, 1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}, 50, 100},
      {50, 100, 50, 50, 0, {1, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0}, 50, 100},
      {30, 100, 0, 50, 0, {1, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0}, 30, 100},
      {30, 100, 50, 50, 7, {1, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0}, 30, 100},
      {100, 10, 50, 50, 0, {0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 100, 30},
      {100, 10, 50, 50, 0, {0, 0, 0, 0, 1, 0, 0, 3}, {0, 0, 0, 0, 1, 0, 0, 2}, 100, 30},
      {30, 10, 50, 50, 0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 30, 10},
  };
  for (const Case& c : cases) {
    potions(c.before);
    XPlayer* h = hero();
    h->nHp[0] = c.hp;
    h->nHp[1] = 100;
    h->sAttr[4] = static_cast<int16_t>(c.mana);
    h->sAttr[6] = 100;
    h->nHpPotionDelay = c.hpDelay;
    h->nMpPotionDelay = 0;
    game->autoPotionPercent[0] = c.hpPercent;
    game->autoPotionPercent[1] = c.manaPercent;
    Game::useAutoPotions(game);
    EXPECT_EQ(counts(), c.after) << c.hp << "/" << c.mana;
    EXPECT_EQ(h->nHp[0], c.hpAfter) << c.hp << "/" << c.mana;
    EXPECT_EQ(h->sAttr[4], c.manaAfter) << c.hp << "/" << c.mana;
  }
}

TEST_F(FreePlayTest, AtNoHitPointsTheHeroStartsDyingOnce) {
  potions({3, 0, 0, 0});
  XPlayer* h = hero();
  h->nHp[0] = 0;
  h->nHp[1] = 100;
  h->setState(1, 1, objtick::kIdle, false);
  Game::useAutoPotions(game);
  EXPECT_EQ(h->cState[10], objtick::kDying);
  EXPECT_EQ(h->cState[48], 7);
  EXPECT_TRUE(h->bKilled);
  EXPECT_EQ(stack(0)[2], 3) << "no potion for the fallen";
  h->cState[48] = 0;
  Game::useAutoPotions(game);
  EXPECT_EQ(h->cState[48], 0) << "already dying";
}

TEST_F(FreePlayTest, ATickOfFreePlayDrinksAndRunsTheHerosTimersDown) {
  potions({0, 0, 0, 1});
  XPlayer* h = hero();
  h->nHp[1] = 100;
  h->nHp[0] = 20;
  h->nProtectTicks = 2;
  h->nMpPotionDelay = 1;
  h->boostTimers[3] = 1;
  h->nComboTimer = 1;
  h->nComboHits = 6;
  h->skillToggles[1] = {1, 1};
  h->skillToggles[2] = {5, 1};
  h->nFlyCooldown = 3;
  h->nSpecialTicks = 1;
  h->bSpecialActive = true;
  h->setScale(1.3f);
  setLevelState(4);
  game->bNoLevel = false;
  Game::update(game, 0, 0);
  EXPECT_EQ(stack(3)[2], 0);
  EXPECT_EQ(h->nHp[0], 40);
  EXPECT_EQ(h->nProtectTicks, 1);
  EXPECT_EQ(h->nMpPotionDelay, 0);
  EXPECT_EQ(h->boostTimers[3], 0);
  EXPECT_EQ(h->nComboTimer, 0);
  EXPECT_EQ(h->nComboHits, 0);
  EXPECT_EQ(h->skillToggles[1].active, 0);
  EXPECT_EQ(h->skillToggles[2].active, 1);
  EXPECT_EQ(h->skillToggles[2].ticks, 4);
  EXPECT_EQ(h->nFlyCooldown, 2);
  EXPECT_FALSE(h->bSpecialActive);
  EXPECT_FLOAT_EQ(h->getScale(), 1.1f);
}

// The level countdown the HUD shows runs down a tick at a time in free
// play only, and stops at 0.
TEST_F(FreePlayTest, TheLevelCountdownRunsDownInFreePlayToZero) {
  hero();
  game->bNoLevel = false;
  canvas->nCountdown = 2;
  setLevelState(9);  // a screen over the level: the countdown stands
  Game::update(game, 0, 0);
  EXPECT_EQ(canvas->nCountdown, 2);
  setLevelState(4);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    Game::update(game, 0, 0);
    seen.push_back(canvas->nCountdown);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 0}));
}

// Units with an animation table are stepped in list order; trigger cells
// without one are not (their respawn countdown stands).
TEST_F(FreePlayTest, TheLevelStepsUnitsWithFramesOnly) {
  XObj* first = unit();
  XObj* second = unit();
  XObj* cell = unit();
  cell->ppAnimTable = nullptr;
  for (XObj* u : {first, second, cell}) {
    u->sAttr[2] = 5;
    game->units.append(u);
  }
  Game::updateUnits(game, 0, 0);
  EXPECT_EQ(first->sAttr[2], 4);
  EXPECT_EQ(second->sAttr[2], 4);
  EXPECT_EQ(cell->sAttr[2], 5);
  game->units.removeAll();  // the fixture deletes its units
}

// The pet is stepped while it is out, not while a script holds it.
TEST_F(FreePlayTest, ThePetRunsWhileOutAndNotHeld) {
  XPlayer* h = hero();
  XPet* p = pet();
  game->bNoLevel = false;
  setLevelState(4);
  struct Case {
    bool out, held;
    int countdown;  // the pet's respawn countdown after a tick from 5
  };
  const Case cases[] = {{true, false, 4}, {false, false, 5}, {true, true, 5}};
  for (const Case& c : cases) {
    h->bPetOut = c.out;
    h->bHeroHidden = c.held;
    p->sAttr[2] = 5;
    Game::update(game, 0, 0);
    EXPECT_EQ(p->sAttr[2], c.countdown) << c.out << c.held;
  }
}

}  // namespace
}  // namespace zarntest
