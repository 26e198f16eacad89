/*
 * Checks Game's stat, affix and reward helpers against fixed inputs, with every random draw taken
 * in order from a zarntest::ScriptedRandom whose drawn() count shows how many rolls a call made.
 * The free tests call the static Game functions directly on a Game built with no canvas or with a
 * canvas that has no packs. ComputeStatTest also gives that game a heap-made player and pet, plus
 * a standalone monster, all with allocated attributes. It can append rows to the canvas's sixth
 * data set, which TearDown releases.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/director/CCDirector.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "tests/support/scripted_random.h"

namespace {

// Each case is a threshold. Kind 1 gives 1 from roll 70, kind 2 steps to 1 at 50 and 2 at 80, and
// kind 3 steps from 1 to 2, 3 and 4 at 25, 50 and 75. Kind 4 at roll 0 and kind 5 at 99 both give
// 4, and kinds 0 and 6 give 0.
TEST(GameStatsTest, AffixCountByKindAndRoll) {
  struct Case {
    int kind, roll, expected;
  };
  const Case cases[] = {
      {1, 69, 0}, {1, 70, 1}, {2, 49, 0}, {2, 50, 1}, {2, 79, 1}, {2, 80, 2},
      {3, 24, 1}, {3, 25, 2}, {3, 49, 2}, {3, 50, 3}, {3, 74, 3}, {3, 75, 4},
      {4, 0, 4},  {5, 99, 4}, {0, 99, 0}, {6, 99, 0},
  };
  Game game(nullptr, 1);
  for (const Case& c : cases) {
    // A fresh script per case means drawn() counts only this call, which must roll exactly once
    // even for the kinds whose cases give 0 or 4.
    zarntest::ScriptedRandom random({c.roll});
    EXPECT_EQ(Game::rollAffixCount(&game, c.kind), c.expected)
        << "kind " << c.kind << " roll " << c.roll;
    EXPECT_EQ(random.drawn(), 1);
  }
}

TEST(GameStatsTest, PickDistinctNeverRepeatsAnId) {
  Game game(nullptr, 1);
  // All 3 by 2 pairs of draws for picking 2 of 3 ids, with out seeded with 9 so the zeroing of the
  // unused slots 2 and 3 is visible.
  for (int first = 0; first < 3; ++first) {
    for (int second = 0; second < 2; ++second) {
      zarntest::ScriptedRandom random({first, second});
      int16_t ids[3] = {11, 22, 33};
      int16_t out[4] = {9, 9, 9, 9};
      Game::pickDistinct(&game, ids, 2, 3, out);
      EXPECT_NE(out[0], out[1]);
      EXPECT_TRUE(std::set<int>({11, 22, 33}).count(out[0]));
      EXPECT_TRUE(std::set<int>({11, 22, 33}).count(out[1]));
      EXPECT_EQ(out[2], 0);
      EXPECT_EQ(out[3], 0);
    }
  }
  // Draws 2 then 0 give 33 then 11, so the output order follows the order of the draws.
  zarntest::ScriptedRandom random({2, 0});
  int16_t ids[3] = {11, 22, 33};
  int16_t out[4];
  Game::pickDistinct(&game, ids, 2, 3, out);
  EXPECT_EQ(out[0], 33);
  EXPECT_EQ(out[1], 11);
}

// Picking 5 of 6 leaves all four slots zero, and picking 4 of 3 copies the ids in order; drawn()
// shows that neither call rolls.
TEST(GameStatsTest, PickDistinctCountsAtTheEdges) {
  Game game(nullptr, 1);
  zarntest::ScriptedRandom random;
  int16_t ids[6] = {1, 2, 3, 4, 5, 6};
  int16_t out[4] = {9, 9, 9, 9};
  Game::pickDistinct(&game, ids, 5, 6, out);
  EXPECT_EQ((std::vector<int16_t>(out, out + 4)), (std::vector<int16_t>{0, 0, 0, 0}));
  Game::pickDistinct(&game, ids, 4, 3, out);  // more wanted than there are: in order
  EXPECT_EQ((std::vector<int16_t>(out, out + 4)), (std::vector<int16_t>{1, 2, 3, 0}));
  EXPECT_EQ(random.drawn(), 0);
}

// With only the draw 1 scripted, kind 1 on "4/5/6" yields 5 alone, the list "0" yields nothing,
// and kind 3 on "7/8" yields both ids in list order.
TEST(GameStatsTest, EquipAffixesFromAList) {
  Game game(nullptr, 1);
  zarntest::ScriptedRandom random({1});
  int16_t out[4] = {9, 9, 9, 9};
  Game::rollEquipAffixes(&game, 1, "4/5/6", out);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(out[1], 0);
  Game::rollEquipAffixes(&game, 2, "0", out);
  EXPECT_EQ((std::vector<int16_t>(out, out + 4)), (std::vector<int16_t>{0, 0, 0, 0}));
  Game::rollEquipAffixes(&game, 3, "7/8", out);
  EXPECT_EQ((std::vector<int16_t>(out, out + 4)), (std::vector<int16_t>{7, 8, 0, 0}));
}

TEST(GameStatsTest, ItemEffectTable) {
  Game game(nullptr, 1);
  struct Case {
    int id, value;
  };
  // Ids absent from the table, such as 152, 92 and 0, give 0.
  const Case cases[] = {{125, 1}, {137, 2}, {146, 3}, {147, 4}, {141, 5}, {144, 6}, {150, 7},
                        {101, 8}, {145, 10}, {151, 12}, {102, 15}, {148, 20}, {103, 28},
                        {124, 30}, {149, 40}, {109, 50}, {104, 70}, {110, 100}, {111, 150},
                        {112, 350}, {108, 500}, {152, 0}, {92, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(Game::itemEffectValue(&game, c.id), c.value) << c.id;
}

TEST(GameStatsTest, SmallOperations) {
  Game game(nullptr, 1);
  // sumOneTo(4) is 1 + 2 + 3 + 4; zero and negative inputs give 0 rather than a negative sum.
  EXPECT_EQ(Game::sumOneTo(&game, 4), 10);
  EXPECT_EQ(Game::sumOneTo(&game, 0), 0);
  EXPECT_EQ(Game::sumOneTo(&game, -3), 0);
  EXPECT_EQ(Game::skillBonus(&game, 3, 9, true), 0);
  Game::setSlowMotion(&game, 0.2f);
  // setSlowMotion stores the factor in fTimeScale, which update_test then ramps back.
  EXPECT_FLOAT_EQ(game.fTimeScale, 0.2f);
}

// The kept size lives as long as the process, so the first call is made in
// a fresh one (a re-run of this test alone), whatever else ran before here.
TEST(GameStatsTest, DesignResolutionChangesOnlyAfterTheFirstCall) {
  // The threadsafe style runs the child as a new exec of the test binary rather than a fork, so it
  // does not inherit the parent's state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The width starts at the sentinel 1 so the output shows whether the first two calls wrote it.
  // The text goes to stderr because EXPECT_EXIT matches its pattern there, and exit(0) is what
  // ExitedWithCode(0) checks.
  EXPECT_EXIT(
      {
        GameCanvas canvas{GameCanvas::NoPacks{}};
        canvas.nCanvasWidth = 1;
        Game game(&canvas, 1);
        e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(568, 320));
        Game::setDesignResolution(&game, 568, 320);  // recorded only
        const int afterFirst = canvas.nCanvasWidth;
        Game::setDesignResolution(&game, 568, 320);
        const int afterSame = canvas.nCanvasWidth;
        Game::setDesignResolution(&game, 800, 480);  // no GL view: the window's size
        std::fprintf(stderr, "widths %d %d, then %dx%d\n", afterFirst, afterSame,
                     canvas.nCanvasWidth, canvas.nCanvasHeight);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "widths 1 1, then 568x320");
}

TEST(GameStatsTest, RewardTableStartsOver) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  Game game(&canvas, 1);
  // Every field is first set to nonzero values, so each expected 0 proves the reset wrote it.
  for (CanvasRewardRecord& r : canvas.rewardRecords) r = CanvasRewardRecord{5, 9, 9, 1, 1};
  canvas.rewardCounters[1] = 4;
  Game::resetRewardTable(&game);
  // Rows 0 to 5 as kind and amount pairs; state and both flags must be 0 in all six.
  const int expected[6][2] = {{0, 500}, {2, 1}, {3, 2}, {0, 1000}, {2, 2}, {3, 3}};
  for (int i = 0; i < 6; ++i) {
    const CanvasRewardRecord& r = canvas.rewardRecords[i];
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(r.kind, expected[i][0]);
    EXPECT_EQ(r.amount, expected[i][1]);
    EXPECT_EQ(r.flag0, 0);
    EXPECT_EQ(r.flag1, 0);
  }
  EXPECT_EQ(canvas.rewardCounters[1], 0);
}

}  // namespace

namespace {

// SetUp gives the game a player and a pet, and gives the pet and the monster attribute storage,
// before any computeStat call reads them.
class ComputeStatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.player = new XPlayer(&game_);
    game_.pet = new XPet(&game_);
    game_.pet->allocAttributes(true);
    monster_.allocAttributes(true);
  }
  // Releasing the set also frees the rows appended by enchantRow.
  void TearDown() override { GameCanvas::releaseDataSet(canvas_.pDataSet6); }
  // Item table rows up to `rows`, row `row` with column 6 = value.
  void enchantRow(int rows, int row, int value) {
    // Appends a header of ten empty names and ten descriptors. Each descriptor packs 1 in its low
    // byte, the column index in the next byte and 32 in the top byte. Then come `rows` pairs of
    // one empty name and ten zeroed words.
    Vector* set = canvas_.pDataSet6;
    char** names = new char*[10];
    auto* descriptors = new int32_t[10];
    for (int c = 0; c < 10; ++c) {
      names[c] = new char[1]();
      descriptors[c] = 1 | (c << 8) | (32 << 24);
    }
    set->append(names);
    set->append(descriptors);
    for (int r = 0; r < rows; ++r) {
      set->append(new char*[1]{new char[1]()});
      auto* words = new int32_t[10]();
      if (r == row) words[6] = value;
      set->append(words);
    }
  }
  GameCanvas canvas_{GameCanvas::NoPacks{}};
  Game game_{&canvas_, 1};
  XObj monster_{&game_};
};

TEST_F(ComputeStatTest, ATableOfValues) {
  XPlayer* hero = game_.player;
  XObj* pet = game_.pet;
  // These values are set once and shared by every case below, so changing one can move several
  // expected results.
  hero->sCombat[2] = 17;
  pet->sCombat[1] = 3;
  monster_.sCombat[1] = 4;
  monster_.sAttr[12] = 30;
  pet->sAttr[10] = 5;
  pet->sAttr[7] = 2;
  hero->sAttr[25] = 10;
  hero->sAttr[7] = 3;
  hero->sAttr[12] = 10;
  hero->sAttr[8] = 56;
  hero->sAttr[9] = 4;
  monster_.cCritBonus = 2;
  monster_.sAttr[8] = 28;
  monster_.sAttr[26] = 28;
  monster_.sCombat[0] = 1;
  struct Case {
    const char* what;
    int k;
    XObj* unit;
    int expected;
  };
  // Index 6 for the monster or the pet, and index 1 for the pet, return the hero's value. Hero
  // defence 70 is sAttr 8, 9 and 12 summed (56 + 4 + 10), and k 13 lies past the table and gives
  // 0.
  const Case cases[] = {
      {"pet evasion", 3, pet, 85},
      {"monster evasion", 3, &monster_, 4},
      {"hero evasion", 3, hero, 2},
      {"stun of a monster is the hero's", 6, &monster_, 17},
      {"stun of the pet is the hero's", 6, pet, 17},
      {"pet attack", 0, pet, 9},
      {"monster attack", 0, &monster_, 0},
      {"hero attack", 0, hero, 16},
      {"hero defence", 1, hero, 70},
      {"pet defence is the hero's", 1, pet, 70},
      {"monster defence", 1, &monster_, 30},
      {"monster critical", 2, &monster_, 2 + 1 + 2 + 1},
      {"monster skill defence", 10, &monster_, 30},
      {"past the table", 13, hero, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Game::computeStat(&game_, c.k, c.unit), c.expected) << c.what;
}

// While the pet bond is active the hero gets the pet's value times the
// bond skill's level over 30, whatever the skill's cool-down.
TEST_F(ComputeStatTest, ThePetShareFollowsTheBondSkillsLevel) {
  XPlayer* hero = game_.player;
  XObj* pet = game_.pet;
  pet->sAttr[12] = 20;
  pet->sAttr[8] = 5;
  pet->sAttr[9] = 5;  // defence value 30
  pet->sAttr[10] = 4;
  pet->sAttr[7] = 3;  // attack value 10
  // Slot 18 holds the bond skill; element 1 is read as its level and element 2 as its cool-down.
  int16_t* bond = hero->pSkillSlots[18];
  bond[1] = 6;  // level
  bond[2] = 3;  // cool-down
  // Baselines are read before buffs[3] is set, so they hold no pet share.
  const int defence = Game::computeStat(&game_, 1, hero);
  const int attack = Game::computeStat(&game_, 0, hero);
  hero->buffs[3].active = 1;
  // Integer arithmetic: 30 * 6 / 30 adds 6 to defence and 10 * 6 / 30 adds 2 to attack.
  EXPECT_EQ(Game::computeStat(&game_, 1, hero), defence + 30 * 6 / 30);
  EXPECT_EQ(Game::computeStat(&game_, 0, hero), attack + 10 * 6 / 30);
  // The buff stays active here, so only the level of 0 removes the share.
  bond[1] = 0;
  EXPECT_EQ(Game::computeStat(&game_, 1, hero), defence) << "an unlearnt bond shares nothing";
  EXPECT_EQ(Game::computeStat(&game_, 0, hero), attack);
}

TEST_F(ComputeStatTest, AnEnchantedWeaponAddsItsItemColumn) {
  enchantRow(40, 36, 12);  // enchantment 2: row 2 + 35 - 1
  XPlayer* hero = game_.player;
  int plain = Game::computeStat(&game_, 2, hero);
  // Enchantment 2 reads row 36, which enchantRow filled with 12 in column 6.
  hero->pFurnishment[0][4] = 2;
  EXPECT_EQ(Game::computeStat(&game_, 2, hero), plain + 12);
  hero->pFurnishment[0][4] = 3;  // its row holds 0
  EXPECT_EQ(Game::computeStat(&game_, 2, hero), plain);
  // An enchantment of 0 adds nothing.
  hero->pFurnishment[0][4] = 0;
  EXPECT_EQ(Game::computeStat(&game_, 2, hero), plain);
}

TEST_F(ComputeStatTest, DamageRolls) {
  zarntest::ScriptedRandom random({3, 0});
  monster_.sAttr[10] = 10;
  monster_.sAttr[11] = 20;
  EXPECT_EQ(Game::computeStat(&game_, 9, &monster_), 13);  // 10 + 3 mod 11
  XPlayer* hero = game_.player;
  // For the hero, the call rewrites sAttr 10 and 11 as sAttr 25 minus and plus 10, so the roll is
  // checked against a range.
  hero->sAttr[25] = 100;
  hero->sAttr[7] = 5;
  random.script({0});
  int roll = Game::computeStat(&game_, 9, hero);
  EXPECT_EQ(hero->sAttr[10], 90);
  EXPECT_EQ(hero->sAttr[11], 110);
  EXPECT_GE(roll, 90 + 1 + 5);
  EXPECT_LE(roll, 110 + 5);
}

}  // namespace
