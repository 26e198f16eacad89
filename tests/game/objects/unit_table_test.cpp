// Attributes of units and of the hero from the unit table.
#include <gtest/gtest.h>

#include "engine/base/ArrayLength.h"
#include "game/objects/XObj.h"
#include "tests/game/objects/objects_fixture.h"

namespace zarntest {
namespace {

// The table needs 43 columns so that column 42, the loot value, fits.
constexpr int kUnitColumns = 43;

class UnitTableTest : public ObjectsTest {
 protected:
  // Unit row 0 ("Slime") with the given extra cells.
  void units(const std::vector<std::pair<int, TableCell>>& cells,
             const std::vector<std::pair<int, TableCell>>& heroCells = {}) {
    // Column 40 is empty by default, so units have no action list unless a test sets one. Row 1 is
    // the hero row, which gets heroCells.
    std::vector<std::pair<int, TableCell>> row = {{0, std::string("Slime")}, {40, std::string("")}};
    row.insert(row.end(), cells.begin(), cells.end());
    std::vector<std::pair<int, TableCell>> heroRow = {{0, std::string("Hero")}};
    heroRow.insert(heroRow.end(), heroCells.begin(), heroCells.end());
    setTable(1, {tableRow(kUnitColumns, row), tableRow(kUnitColumns, heroRow)}, kUnitColumns);
  }
};

TEST_F(UnitTableTest, TypeCodeDigits) {
  struct Case {
    int code;
    int digits[4];
  };
  // The code is split into four decimal digits with leading zeros: 4123 gives 4, 1, 2, 3 and 56
  // gives 0, 0, 5, 6. cState[41] repeats the second digit.
  for (const Case& c : {Case{4123, {4, 1, 2, 3}}, Case{56, {0, 0, 5, 6}}}) {
    units({{1, c.code}});
    XObj* u = unit();
    u->initFromTable(1, 0, 0, false);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(u->cState[25 + i], c.digits[i]) << c.code;
    EXPECT_EQ(u->cState[41], c.digits[1]);
  }
}

TEST_F(UnitTableTest, BaseValuesSpeedPacingLootAndName) {
  units({{2, 120}, {3, 40}, {4, 7}, {5, 8}, {6, 9}, {7, 10}, {8, 11}, {9, 15}, {10, 6},
         {11, 5}, {12, 3}, {13, 4}, {14, 1}, {15, -2}, {16, 30}, {38, 25}, {39, 12}, {42, 77}});
  XObj* u = unit();
  u->nKind |= 2;  // frame divisor 2
  // The level argument 3 becomes sAttr[27]. Column 2 (120) fills both hit-point values, and column
  // 3 (40) fills sAttr[4] and sAttr[6].
  u->initFromTable(3, 0, 0, false);
  EXPECT_EQ(u->sAttr[27], 3);
  EXPECT_EQ(u->nHp[0], 120);
  EXPECT_EQ(u->nHp[1], 120);
  EXPECT_EQ(u->sAttr[4], 40);
  EXPECT_EQ(u->sAttr[6], 40);
  EXPECT_EQ(u->sAttr[7], 7);
  EXPECT_EQ(u->sAttr[8], 8);
  EXPECT_EQ(u->sAttr[9], 9);
  EXPECT_EQ(u->sAttr[26], 10);
  EXPECT_EQ(u->sAttr[10], 11);
  EXPECT_EQ(u->sAttr[11], 15);
  EXPECT_EQ(u->sAttr[12], 6);
  EXPECT_EQ(u->cState[74], 5);
  EXPECT_EQ(u->cState[75], 6);
  EXPECT_EQ(u->cState[33], 6);
  EXPECT_EQ(u->cState[24], 4);
  EXPECT_EQ(u->cState[34], 4);
  EXPECT_EQ(u->nTableRow, 0);
  // Gold entry, then the first table entry with its negative value wrapped.
  EXPECT_EQ(u->cState[52], 0);
  EXPECT_EQ(u->cState[15], 50);
  EXPECT_EQ(u->sAttr[16], 77);
  EXPECT_EQ(u->cState[53], 1);
  // Column 15 holds -2, which is stored as the unsigned byte value 256 - 2 = 254.
  EXPECT_EQ(u->sAttr[17], 254);
  EXPECT_EQ(u->cState[16], 30);
  EXPECT_EQ(u->sAttr[14], 25);
  EXPECT_EQ(u->cCritBonus, 12);
  ASSERT_NE(u->pNameLabel, nullptr);
}

TEST_F(UnitTableTest, ActionListIntoEntriesAndTimers) {
  // Action rows 4-7; row 5 carries 27 numbers 1..27.
  std::string numbers;
  for (int n = 1; n <= 27; ++n) numbers += (n > 1 ? "%" : "") + std::to_string(n);
  std::vector<TableRow> actions(8, tableRow(1, {{0, std::string("0")}}));
  actions[4] = tableRow(1, {{0, std::string("1%x")}});
  actions[5] = tableRow(1, {{0, numbers}});
  setTable(2, actions, 1);
  // The list "4/5/6/7%5/10/15/5" names data set 2 rows 4 to 7 before the %, and gives byte 1 of
  // each entry after it.
  units({{40, std::string("4/5/6/7%5/10/15/5")}});
  XObj* u = unit();
  u->initFromTable(1, 0, 0, false);
  ASSERT_EQ(e2d::arrayLength(u->pActionTable), 4u);
  const int byte1[4] = {5, 10, 15, 5};
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(u->pActionTable[e][1], byte1[e]);
    for (int b = 2; b <= 4; ++b) EXPECT_EQ(u->pActionTable[e][b], 0);
  }
  EXPECT_EQ(u->pActionTable[0][0], 1);
  EXPECT_EQ(u->pActionTable[0][5], 0) << "no digits read as 0";
  const int8_t* entry = u->pActionTable[1];
  EXPECT_EQ(entry[0], 1);
  // Numbers 2 to 25 land at bytes 5 to 28, so number n sits at byte n + 3. Byte 29 stays 0, and
  // numbers 26 and 27 fill bytes 30 and 31.
  for (int b = 5; b <= 28; ++b) EXPECT_EQ(entry[b], b - 3) << b;
  EXPECT_EQ(entry[29], 0);
  EXPECT_EQ(entry[30], 26);
  EXPECT_EQ(entry[31], 27);
  EXPECT_EQ(u->nActionTimers[1].left, 0);
  // Number 25 (byte 28) sets the reload to 25 * 30 = 750 ticks, and the timer starts with 0 left.
  EXPECT_EQ(u->nActionTimers[1].reload, 25 * 30);

  // An empty list keeps the table.
  units({{40, std::string("")}});
  u->initFromTable(1, 0, 0, false);
  EXPECT_EQ(e2d::arrayLength(u->pActionTable), 4u);
}

// The cool-down byte keeps the low eight bits of its number; the cool-down
// counts them from 0 to 255, while the entry's byte stays as stored.
TEST_F(UnitTableTest, ActionCoolDownsCountTheByteFromZeroTo255) {
  for (int coolDown : {127, 128, 145, 255}) {
    std::string numbers;
    for (int n = 1; n <= 27; ++n) numbers += (n > 1 ? "%" : "") + std::to_string(n == 25 ? coolDown : 1);
    setTable(2, {tableRow(1, {{0, numbers}})}, 1);
    units({{40, std::string("0")}});
    XObj* u = unit();
    u->initFromTable(1, 0, 0, false);
    ASSERT_EQ(e2d::arrayLength(u->pActionTable), 1u);
    EXPECT_EQ(u->pActionTable[0][28], static_cast<int8_t>(coolDown)) << coolDown;
    // For 145 the entry byte reads -111, yet the reload is 145 * 30 = 4350; for 255 the byte reads
    // -1 and the reload is 7650.
    EXPECT_EQ(u->nActionTimers[0].reload, coolDown * 30) << coolDown;
  }
}

TEST_F(UnitTableTest, ActionListsKeepTenEntries) {
  setTable(2, {tableRow(1, {{0, std::string("1%2%3")}})}, 1);
  // The list names twelve rows, but the table keeps 10 entries.
  units({{40, std::string("0/0/0/0/0/0/0/0/0/0/0/0")}});
  XObj* u = unit();
  u->initFromTable(1, 0, 0, false);
  EXPECT_EQ(e2d::arrayLength(u->pActionTable), 10u);
}

TEST_F(UnitTableTest, LevelZeroFollowsTheHero) {
  units({});
  struct Case {
    int heroLevel, low, high;
  };
  for (const Case& c : {Case{10, 9, 13}, Case{99, 98, 99}, Case{1, 1, 4}}) {
    hero()->sAttr[27] = static_cast<int16_t>(c.heroLevel);
    int seenLow = 100, seenHigh = 0;
    for (int roll = 0; roll < 5; ++roll) {
      // Scripting the roll lets each of the five units draw 0 to 4 in turn.
      rng.script({roll});
      XObj* u = unit();
      u->initFromTable(0, 0, 0, false);
      seenLow = std::min<int>(seenLow, u->sAttr[27]);
      seenHigh = std::max<int>(seenHigh, u->sAttr[27]);
    }
    // A level 10 hero gives levels 9 to 13, which is the hero level minus 1 plus the roll. At hero
    // level 1 the lowest level seen is 1, and at 99 the highest is 99.
    EXPECT_EQ(seenLow, c.low) << c.heroLevel;
    EXPECT_EQ(seenHigh, c.high) << c.heroLevel;
  }
}

TEST_F(UnitTableTest, StageModeTwoStrengthensUnitsOnly) {
  units({{2, 100}, {8, 10}, {9, 21}, {16, 40}, {39, 90}}, {{2, 100}, {8, 10}});
  canvas->nStageMode = 2;
  XObj* u = unit();
  u->initFromTable(1, 0, 0, false);
  // Stage mode 2 raises column 8 from 10 to 12, column 9 from 21 to 25, crit from 90 to 100, hit
  // points from 100 to 130 and loot chances from 40 to 45.
  EXPECT_EQ(u->sAttr[10], 12);
  EXPECT_EQ(u->sAttr[11], 25);
  EXPECT_EQ(u->cCritBonus, 100);
  EXPECT_EQ(u->nHp[1], 130);
  EXPECT_EQ(u->nHp[0], 130);
  EXPECT_EQ(u->cState[16], 45) << "loot chances gain 5";
  XPlayer* h = hero();
  // The hero row has the same column 2 and column 8 values, yet keeps 100 and 10 in stage mode 2.
  h->initFromTable(1, 1, 0, false);
  EXPECT_EQ(h->nHp[1], 100);
  EXPECT_EQ(h->sAttr[10], 10);
}

TEST_F(UnitTableTest, LevelUpGainsAndTheTopLevel) {
  units({{2, 100}, {3, 20}});
  XPlayer* h = hero();
  h->initFromTable(1, 0, 0, false);
  // Levelling from 1 to 2 adds 30 hit points and 10 mana, and grants 5 status points. Asking for
  // level 100 clamps to 99 and adds nothing more.
  h->initFromTable(2, 0, 0, true);
  EXPECT_EQ(h->sAttr[27], 2);
  EXPECT_EQ(h->nHp[1], 130);
  EXPECT_EQ(h->nHp[0], 130);
  EXPECT_EQ(h->sAttr[6], 30);
  EXPECT_EQ(h->sAttr[4], 30);
  EXPECT_EQ(h->nStatusPoints, 5);
  EXPECT_EQ(h->nLevelCounter, 5);
  h->initFromTable(100, 0, 0, true);
  EXPECT_EQ(h->sAttr[27], 99);
  EXPECT_EQ(h->nHp[1], 130);
  EXPECT_EQ(h->nStatusPoints, 5);
}

TEST_F(UnitTableTest, SpecialObjectsAndObjectsWithoutAnimationAreLeftAlone) {
  units({{2, 100}});
  XObj* special = unit(50);
  // A unit of kind 50, and a unit with no animation table, both keep level 0 and 0 hit points.
  special->initFromTable(5, 0, 0, false);
  EXPECT_EQ(special->sAttr[27], 0);
  EXPECT_EQ(special->nHp[1], 0);
  XObj* still = unit();
  still->ppAnimTable = nullptr;
  still->initFromTable(5, 0, 0, false);
  EXPECT_EQ(still->nHp[1], 0);
}

TEST_F(UnitTableTest, HeroSkillSlotsFromTheSkillTable) {
  std::vector<TableRow> skills;
  for (int r = 0; r < 170; ++r) skills.push_back(tableRow(5, {{1, 100 + r}, {4, 200}}));
  setTable(0, skills, 5);
  units({}, {});
  XPlayer* h = hero();
  h->pSkillSlots[3][1] = 4;
  // Slot 3 takes its values from skill row 3. The 4 put in [3][1] beforehand is reset to 0.
  h->initFromTable(1, 1, 0, false);
  ASSERT_EQ(e2d::arrayLength(h->pSkillSlots), 167u);
  EXPECT_EQ(h->pSkillSlots[3][1], 0);
  EXPECT_EQ(h->pSkillSlots[3][3], 103);
  // Column 4 holds 200, which as a signed byte is 200 - 256 = -56. It fills slot 166 too, though
  // the table has 170 rows and the hero keeps 167 slots.
  EXPECT_EQ(h->pSkillSlots[3][2], -56) << "column 4 as a signed byte";
  EXPECT_EQ(h->pSkillSlots[166][4], -56);
  EXPECT_EQ(h->sBaseAttr[0], 0);
}

// Gear fixture: equipment rows 0-3 (numbers 1-4); 1 and 2 form set 7 of two
// pieces, 3 is alone in set 8, 4 a piece of set 9 (size 1).
class HeroGearTest : public UnitTableTest {
 protected:
  static constexpr int kEquipColumns = 39;
  void SetUp() override {
    UnitTableTest::SetUp();
    // Column 2 holds the attack, column 24 the set size, column 25 the set id and column 26 the
    // set bonus; every other column is the same for all pieces.
    auto piece = [](int attack, int set, int size, int bonus) {
      return tableRow(kEquipColumns, {{1, 1},
                                      {2, attack},
                                      {3, 2},
                                      {4, 5},
                                      {6, 1},
                                      {8, 2},
                                      {9, 1},
                                      {10, 3},
                                      {21, 0},
                                      {22, 44},
                                      {24, size},
                                      {25, set},
                                      {26, bonus},
                                      {34, 1},
                                      {36, 7},
                                      {37, 2},
                                      {38, std::string("0")}});
    };
    setTable(3, {piece(10, 7, 2, 4), piece(20, 7, 2, 6), piece(30, 8, 2, 100), piece(1, 9, 1, 3)},
             kEquipColumns);
  }
  XPlayer* wear(std::vector<int> gear) {
    std::vector<std::pair<int, TableCell>> heroCells = {{2, 50}, {3, 10}, {4, 1}, {10, 1}};
    for (size_t s = 0; s < gear.size(); ++s) heroCells.push_back({14 + static_cast<int>(s), gear[s]});
    units({}, heroCells);
    XPlayer* h = hero();
    // sCombat is zeroed before init, so sCombat[0] counts only what the gear and its sets add.
    for (int i = 0; i < 15; ++i) h->sCombat[i] = 0;  // as the hero's reset leaves them
    h->initFromTable(1, 1, 0, false);
    return h;
  }
};

TEST_F(HeroGearTest, StartingGearAddsWhatWearingAdds) {
  // Piece 1 goes in slot 0, slot 1 stays empty and piece 3 goes in slot 2. Attack becomes 10 + 30
  // = 40 and hit points 50 + 2 * 25 = 100.
  XPlayer* h = wear({1, 0, 3});
  EXPECT_EQ(h->sAttr[15], 1);
  EXPECT_EQ(h->sAttr[17], 3);
  EXPECT_EQ(h->pFurnishment[0][0], 1);
  EXPECT_EQ(h->pFurnishment[0][2], 1);
  EXPECT_EQ(h->pFurnishment[0][3], 1);
  EXPECT_EQ(h->pFurnishment[0][10], 44);
  EXPECT_EQ(h->pFurnishment[0][11], 7);
  EXPECT_EQ(h->pFurnishment[0][12], 2);
  EXPECT_EQ(h->pFurnishment[1][0], 0);
  // Two pieces, each: attack, 2 defence, 5 hit points, 1 STR, 2 VIT (and 20
  // hit points), 1 INT (and 10 mana), 3 critical.
  EXPECT_EQ(h->sAttr[25], 40);
  EXPECT_EQ(h->sAttr[12], 1 + 4);
  EXPECT_EQ(h->nHp[1], 50 + 2 * (5 + 20));
  EXPECT_EQ(h->nHp[0], h->nHp[1]);
  EXPECT_EQ(h->sAttr[7], 1 + 2);
  EXPECT_EQ(h->sAttr[9], 4);
  EXPECT_EQ(h->sAttr[26], 2);
  EXPECT_EQ(h->sAttr[6], 10 + 20);
  EXPECT_EQ(h->sCombat[0], 6) << "no set is complete";
  EXPECT_EQ(h->sBaseAttr[0], 1);
}

TEST_F(HeroGearTest, ACompleteSetAddsEachPieceOnce) {
  XPlayer* h = wear({1, 2});
  // Each piece adds 3. Wearing both pieces of set 7 adds each piece's bonus, 4 and 6, so the total
  // is 16, while one piece alone gives only 3.
  EXPECT_EQ(h->sCombat[0], 3 + 3 + 4 + 6);
  EXPECT_EQ(h->sCombat[8], 2);
  XPlayer* lone = wear({1});
  EXPECT_EQ(lone->sCombat[0], 3) << "one piece of a two-piece set";
}

TEST_F(HeroGearTest, EverySetMetCountsOnce) {
  // Five distinct sets: rows 5-8 (numbers 5-8) add sets 10-13 of size 1.
  std::vector<TableRow> rows;
  for (int r = 0; r < 9; ++r) {
    rows.push_back(tableRow(kEquipColumns, {{24, 1}, {25, 9 + r}, {26, 1}}));
  }
  setTable(3, rows, kEquipColumns);
  XPlayer* h = wear({1, 2, 3, 4, 5});
  h->sAttr[20] = 6;
  h->sCombat[0] = 0;
  // With sAttr[20] set to 6 and sCombat[0] zeroed, applying the set bonuses again gives 6, or 1
  // for each set.
  h->applySetBonuses(1);
  EXPECT_EQ(h->sCombat[0], 6) << "six sets, one bonus each";
}

TEST_F(HeroGearTest, TakingTheGearOffRestoresTheHero) {
  setTable(9, {tableRow(4, {}), tableRow(4, {{1, 0}, {2, 3}, {3, 5}}),
               tableRow(4, {{1, 7}, {2, 2}, {3, 2}})},
           4);
  auto rows = std::vector<TableRow>{};
  for (int r = 0; r < 2; ++r) {
    rows.push_back(tableRow(kEquipColumns, {{1, 1}, {2, 10}, {3, 2}, {8, 1}, {9, 1}, {10, 2},
                                            {21, 4}, {24, 2}, {25, 7}, {26, 5},
                                            {38, std::string("1/2")}}));
  }
  setTable(3, rows, kEquipColumns);
  // Both pieces list upgrades 1 and 2. Row 1 of data set 9 allows values 3 to 5 for upgrade 1, and
  // row 2 fixes upgrade 2 at 2.
  rng.script({0, 1, 2, 3});
  XPlayer* h = wear({1, 2});
  EXPECT_NE(h->pFurnishment[0][13], 0);
  for (int k = 0; k < 2; ++k) {
    const int id = h->pFurnishment[0][13 + k];
    const int value = h->pFurnishment[0][17 + k];
    if (id == 1) {
      EXPECT_GE(value, 3);
      EXPECT_LE(value, 5);
    } else {
      EXPECT_EQ(value, 2);
    }
  }
  // Take everything off the way the goods screen does.
  h->applyEquipBonus(-1, -1);
  for (int s = 0; s < 2; ++s) {
    h->applyGearBase(0, -1);
    h->applyWornUpgrades(h->pFurnishment[s], -1);
  }
  EXPECT_EQ(h->sAttr[25], 0);
  EXPECT_EQ(h->sAttr[12], 1);
  EXPECT_EQ(h->nHp[1], 50);
  EXPECT_EQ(h->sAttr[6], 10);
  EXPECT_EQ(h->sAttr[9], 0);
  EXPECT_EQ(h->sAttr[26], 0);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(h->sCombat[i], 0) << i;
}

}  // namespace
}  // namespace zarntest
