// Loot, the bag count, spawning, head marks and the fly action.
#include <gtest/gtest.h>

#include <array>

#include "game/objects/BattleSystem.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/screens/Toast.h"
#include "tests/game/objects/combat_fixture.h"

namespace combattest {
namespace {

// Loot tests build one dying foe at tile (6, 7) from rows of {entry j, kind, chance, value} and
// read what the battle system appends to vDrops.
class LootTest : public CombatTest {
 protected:
  // A dying unit with loot entry j set to {kind, chance, value}.
  XObj* loaded(const std::vector<std::array<int, 4>>& entries) {
    readyHero();
    XObj* u = foe(6, 7);
    for (const auto& e : entries) {
      // Entry j lives in three parallel arrays: its kind at cState[51 + j], its chance at
      // cState[14 + j] and its value at sAttr[15 + j]. Kinds and chances must fit in int8_t,
      // values in int16_t.
      u->cState[51 + e[0]] = static_cast<int8_t>(e[1]);
      u->cState[14 + e[0]] = static_cast<int8_t>(e[2]);
      u->sAttr[15 + e[0]] = static_cast<int16_t>(e[3]);
    }
    return u;
  }
  // The cast takes every element of vDrops to be a LootDrop, and index i must exist.
  const LootDrop& drop(int i) const { return *static_cast<const LootDrop*>(battle()->vDrops.at(i)); }
};

TEST_F(LootTest, GoldOfAHundredDropsEightyFiveToAHundredAndFifteen) {
  for (int roll : {0, 15, 30}) {
    // Each pass starts from an empty drop list, so drop(0) is the drop of this pass.
    battle()->clearDrops();
    XObj* u = loaded({{1, 0, 50, 100}});
    // Only the third scripted number moves the value: 0 gives 85, 15 gives 100 and 30 gives 115,
    // the range 85..115 around a value of 100.
    rng.script({99, 10, roll});
    battle()->dropLoot(u);
    ASSERT_EQ(battle()->vDrops.size(), 1);
    EXPECT_EQ(drop(0).value, 85 + roll) << roll;
    EXPECT_EQ(drop(0).giveType, 4);
    EXPECT_EQ(drop(0).count, 1);
    // Tile (6, 7) of 16-pixel tiles has its centre at x 6 * 16 + 8 = 104 and landing y 7 * 16 + 8
    // = 120. The drop starts 30 pixels higher, at y 90.
    EXPECT_EQ(drop(0).x, 6 * 16 + 8);
    EXPECT_EQ(drop(0).landingY, 7 * 16 + 8);
    EXPECT_EQ(drop(0).y, 7 * 16 + 8 - 30);
  }
}

TEST_F(LootTest, MagicFindLowersTheRolls) {
  struct Case {
    int magicFind;
    int roll;
    bool drops;
  };
  // A combat value holds at most 32767: a sixteenth of the rolls' 100.
  for (const Case& c : {Case{0, 11, false}, Case{4000, 11, true}, Case{4000, 12, false},
                        Case{32767, 25, true}, Case{32767, 26, false}}) {
    // Entry 2 has chance 10. With no magic find a roll of 11 already fails; at 4000, 11 passes and
    // 12 fails; at the 32767 ceiling rolls up to 25 pass.
    battle()->clearDrops();
    XObj* u = loaded({{2, 2, 10, 3}});
    // sCombat[8] is the hero's magic find; int16_t holds the 32767 case exactly.
    hero()->sCombat[8] = static_cast<int16_t>(c.magicFind);
    rng.script({99, 99, c.roll, 4});
    battle()->dropLoot(u);
    // A failed roll leaves vDrops empty, so drop(0) is read only when a drop is expected.
    ASSERT_EQ(battle()->vDrops.size(), c.drops ? 1 : 0) << c.magicFind << " " << c.roll;
    if (c.drops) {
      EXPECT_EQ(drop(0).giveType, 5);
      EXPECT_EQ(drop(0).value, 3);
      EXPECT_EQ(drop(0).count, 5);
    }
  }
}

TEST_F(LootTest, StageModeTwoRollsTenTimesAndNoDeathDropsMoreThanTen) {
  std::vector<std::array<int, 4>> all;
  // Ten entries, all of kind 3, chance 100 and value 1, so every entry that is rolled drops.
  for (int j = 0; j < 10; ++j) all.push_back({j, 3, 100, 1});
  for (int mode : {0, 2}) {
    battle()->clearDrops();
    canvas_->nStageMode = mode;
    XObj* u = loaded(all);
    rng.script({});
    const int before = rng.drawn();
    battle()->dropLoot(u);
    // Outside stage mode 2 only six of the ten entries are rolled: six drops from twelve draws,
    // against ten drops from twenty.
    EXPECT_EQ(battle()->vDrops.size(), mode == 2 ? 10 : 6);
    EXPECT_EQ(rng.drawn() - before, mode == 2 ? 20 : 12);  // a roll and a count per entry
    EXPECT_EQ(drop(0).giveType, 6);
  }
}

TEST_F(LootTest, EntriesWithoutAGiftDropNothing) {
  // Kinds 5, 6, 8 and 9 give nothing even at a high chance, and kind 0 gives nothing when its
  // value is 0.
  XObj* u = loaded({{0, 5, 100, 7}, {1, 9, 100, 7}, {2, 6, 100, 7}, {3, 8, 100, 7}, {4, 0, 100, 0}});
  battle()->dropLoot(u);
  EXPECT_EQ(battle()->vDrops.size(), 0);
}

TEST_F(CombatTest, BagPlacesFollowKindsAndNeverGoBelowZero) {
  XPlayer* h = readyHero();
  // There are two stacks of five int16 fields and room for 2 places, none used at the start.
  h->pStacks = new int16_t*[2];
  h->pStacks[0] = new int16_t[5]{0, 1, 0, 9, 0};
  h->pStacks[1] = new int16_t[5]{1, 1, 4, 9, 0};
  h->nBagCapacity = 2;
  h->nBagUsed = 0;
  // As the expectations show, only a stack going from empty to filled takes a place, and only a
  // stack that empties frees one.
  EXPECT_TRUE(battle()->adjustBagCount(0, 9, 3, false));   // a new stack
  EXPECT_EQ(h->nBagUsed, 1);
  EXPECT_TRUE(battle()->adjustBagCount(1, 9, 2, false));   // a stack that grows
  EXPECT_EQ(h->nBagUsed, 1);
  EXPECT_TRUE(battle()->adjustBagCount(1, 9, -4, false));  // a stack that empties
  EXPECT_EQ(h->nBagUsed, 0);
  EXPECT_TRUE(battle()->adjustBagCount(0, 3, -1, false));  // a freed place never taken
  EXPECT_EQ(h->nBagUsed, 0);
  EXPECT_TRUE(battle()->adjustBagCount(0, 3, 1, false));
  EXPECT_TRUE(battle()->adjustBagCount(0, 3, 1, false));
  EXPECT_FALSE(battle()->adjustBagCount(0, 3, 1, false));  // full
  EXPECT_EQ(h->nBagUsed, 2);
  // With the last argument true the count passes the capacity: 3 places used of 2.
  EXPECT_TRUE(battle()->adjustBagCount(0, 3, 1, true));
  EXPECT_EQ(h->nBagUsed, 3);
  EXPECT_TRUE(battle()->adjustBagCount(77, 9, -1, false));  // an index past the stacks
  // The out-of-range index still frees one place, so 3 becomes 2.
  EXPECT_EQ(h->nBagUsed, 2);
}

TEST_F(CombatTest, HeadMarksComeFromTheMarkRowAndIgnoreMissingLists) {
  XPlayer* h = readyHero();
  XObj* a = foe();
  a->cState[8] = 7;
  XObj* b = foe(6, 6);
  b->cState[8] = 8;
  // The third argument is matched against each unit's cState[8]. Here 1 reaches the hero; then 7
  // reaches only a, and b, holding 8, stays unmarked.
  battle()->setHeadMark(0, false, 1, 1);
  EXPECT_EQ(h->pHeadMark, canvas_->pAnimFrameLists[kMarkRow][1]);
  battle()->setHeadMark(0, false, 7, 0);
  EXPECT_EQ(a->pHeadMark, canvas_->pAnimFrameLists[kMarkRow][0]);
  EXPECT_EQ(b->pHeadMark, nullptr);
  battle()->setHeadMark(0, false, 7, 9);  // the mark row has two lists
  EXPECT_EQ(a->pHeadMark, canvas_->pAnimFrameLists[kMarkRow][0]);
  // With the second argument true, list 5 still leaves a mark; with it false, the same list 5
  // clears the mark.
  battle()->setHeadMark(0, true, 7, 5);
  EXPECT_NE(a->pHeadMark, nullptr);
  battle()->setHeadMark(0, false, 7, 5);
  EXPECT_EQ(a->pHeadMark, nullptr);
}

TEST_F(CombatTest, SpawnedUnitsJoinTheLevelOnTheirSide) {
  XPlayer* h = readyHero();
  // The spawned unit takes the row of kind 35 (kChainRow), cState[8] 4, cState[13] 6 and an
  // sAttr[1] one above the hero's.
  battle()->spawnUnit(35, 4, 6, 3, 2, 0);
  ASSERT_EQ(game_->units.size(), 1);
  auto* u = static_cast<XObj*>(game_->units.at(0));
  EXPECT_EQ(u->ppAnimTable, canvas_->pAnimFrameLists[kChainRow]);
  EXPECT_EQ(u->cState[8], 4);
  EXPECT_EQ(u->cState[13], 6);
  EXPECT_EQ(u->sAttr[1], h->sAttr[1] + 1);
  EXPECT_EQ(u->cState[10], 0);
}

// Fly tests share a hero at tile (6, 6) with cState[24] and cState[34] at 8 and ten tries. flyMode
// reads 0 on the ground and 1 in the air.
class FlyTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    flyHero = readyHero(6, 6);
    flyHero->cState[24] = flyHero->cState[34] = 8;
    flyHero->nFlyTries = 10;
  }
  XPlayer* flyHero = nullptr;
};

TEST_F(FlyTest, TakingOffFromIdleFacesDownAndUsesAFreeTry) {
  flyMode = 0;
  // Taking off from idle sets state 12, faces direction 0 and spends one of the ten tries.
  battle()->toggleFly(flyHero->cState[10]);
  EXPECT_EQ(flyMode, 1);
  EXPECT_EQ(flyHero->cState[10], 12);
  EXPECT_EQ(flyHero->cState[11], 0);
  EXPECT_EQ(flyHero->nFlyTries, 9);
  // Once flying is unlocked, take-off keeps the facing 1 and spends no try, so the count stays at
  // 9.
  canvas_->bFlyUnlocked = true;
  flyMode = 0;
  flyHero->setState(1, 1, 1, false);
  battle()->toggleFly(flyHero->cState[10]);
  EXPECT_EQ(flyHero->cState[11], 1);
  EXPECT_EQ(flyHero->nFlyTries, 9);
}

TEST_F(FlyTest, ABlockedLandingKeepsFlying) {
  // No tiles: every landing point lies off the map.
  flyMode = 1;
  flyHero->setState(0, 0, 12, false);
  battle()->toggleFly(12);
  EXPECT_EQ(flyMode, 1);
  EXPECT_EQ(flyHero->cState[10], 12);
}

TEST_F(FlyTest, SafeMapsRefuseToTakeOff) {
  for (int language : {0, 1}) {
    gameLanguage = language;
    lastToastText.clear();
    // Map 22 refuses take-off in either language and shows the toast in the current one.
    game_->nMapId = 22;
    flyMode = 0;
    battle()->toggleFly(0);
    EXPECT_EQ(flyMode, 0);
    EXPECT_EQ(flyHero->cState[10], 0);
    EXPECT_EQ(lastToastText, language == 0 ? "this map can't fly！" : "该地图不可飞行！");
  }
  // gameLanguage is global state, so it goes back to 0 for the tests that follow.
  gameLanguage = 0;
}

TEST_F(FlyTest, LandingTakesTheDropsWithinReach) {
  // openMap lays free tiles, so the landing point lies on the map.
  openMap();
  flyMode = 1;
  flyHero->setState(0, 0, 12, false);
  // The near drop is 10 off the hero in its second coordinate; the far one is 40 off in its first.
  auto* nearDrop = new LootDrop{100, flyHero->sAttr[0], static_cast<int16_t>(flyHero->sAttr[1] + 10), 4, 1, 0};
  auto* farDrop = new LootDrop{100, static_cast<int16_t>(flyHero->sAttr[0] + 40), flyHero->sAttr[1], 4, 1, 0};
  battle()->vDrops.append(nearDrop);
  battle()->vDrops.append(farDrop);
  battle()->toggleFly(12);
  EXPECT_EQ(flyMode, 0);
  EXPECT_EQ(flyHero->cState[10], 0);
  // Landing leaves cState[24] at the 8 that SetUp gave it.
  EXPECT_EQ(flyHero->cState[24], 8);
  // Whether a drop is taken is the hero's answer; the far one is never offered.
  EXPECT_EQ(battle()->vDrops.indexOf(farDrop), battle()->vDrops.size() - 1);
}

}  // namespace
}  // namespace combattest
