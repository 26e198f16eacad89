// Item lists, prices, bought items and counts; quality colours, the bonus
// line and the money toast; the stat panel with its comparison; the wear
// requirements and wearing and taking off equipment.
#include <gmock/gmock.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameLanguage.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
#include "tests/game/screens/screen_fixture.h"
#include "tests/support/draw_recorder.h"

namespace zarntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fills the data sets the lists, prices and bonuses read: 40 item rows of 15 columns in set 6,
// stuff in set 5, treasures in set 8 and affixes in set 9.
class TablesTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Item rows: 0-3 plain and potions, gem 1 at row 8, enchantment 1 at
    // row 35 (the hero's row bases).
    std::vector<TableRow> items(40, tableRow(15, {}));
    // Item row 0: column 11 gives the price 7 and column 14 gives the icon 3 seen in the catalogue
    // test.
    items[0] = tableRow(15, {{1, 11}, {11, 7}, {12, 1}, {14, 3}});
    items[1] = tableRow(15, {{1, 9}, {11, 4}, {12, 2}, {14, 5}});
    items[8] = tableRow(15, {{3, 2}, {5, 4}, {6, 3}});
    items[35] = tableRow(15, {{5, 3}, {6, 4}, {9, 2}});
    setTable(6, items, 15);
    // Stuff row 0 has kind 12 in column 2, which the catalogue shows as entry kind 12.
    setTable(5, {tableRow(7, {{2, 12}, {3, 9}, {5, 1}, {6, 8}}), tableRow(7, {{2, 12}})}, 7);
    // Treasure row 0 has kind 20 in column 1 and price 40 in column 2, matching the source-3 price
    // case.
    setTable(8, {tableRow(11, {{1, 20}, {2, 40}, {3, 1}, {10, 6}}), tableRow(11, {{1, 21}})}, 11);
    // Affixes: 1 attack, 2 strength, 3 critical, 4 vitality, 5 kind 2.
    setTable(9,
             {tableRow(4, {}), tableRow(4, {{1, 0}, {2, 1}, {3, 5}}), tableRow(4, {{1, 5}}),
              tableRow(4, {{1, 9}}), tableRow(4, {{1, 7}}), tableRow(4, {{1, 2}})},
             4);
  }
  // Equipment lives in data set 3, 39 columns wide to match equipRow.
  void setEquip(const std::vector<TableRow>& rows) { setTable(3, rows, 39); }
  // Wears a bag record in its slot the way the goods screen replaces an
  // item, from a list entry (a copy: the bag record goes).
  void wear(const int16_t* record) {
    GameUI::ItemEntry entry;
    std::copy(record, record + kEquipRecordLen, entry.begin());
    // Kind k wears in slot k - 1. sAttr[15 + slot] holds the worn row plus one, so an empty slot
    // gives oldRow -1 and only the bonus call runs for it.
    const int slot = entry[3] - 1;
    const int oldRow = hero->sAttr[15 + slot] - 1;
    // The old bonus comes off before the old item leaves, and the new bonus goes on only after the
    // new item is worn.
    screen->applyEquipBonus(oldRow, 0, -1, 0);
    if (oldRow >= 0) screen->wearItem(hero->pFurnishment[slot], 1, slot, false);
    screen->wearItem(entry.data(), 0, slot, false);
    screen->applyEquipBonus(entry[0], 0, 1, 0);
  }
  // Takes the item of a slot off into the bag.
  void takeOff(int slot) {
    // Mirrors wear in reverse: the bonus is removed, then wearItem mode 1 returns the record to
    // the bag (the wearing test finds it there field for field). The slot and its marker are then
    // zeroed.
    const int row = hero->sAttr[15 + slot] - 1;
    screen->applyEquipBonus(row, 0, -1, 0);
    screen->wearItem(hero->pFurnishment[slot], 1, slot, false);
    for (int i = 0; i < kEquipRecordLen; ++i) hero->pFurnishment[slot][i] = 0;
    hero->sAttr[15 + slot] = 0;
    screen->applyEquipBonus(-1, 0, 1, 0);
  }
  void setStack(int index, int count, int kind) {
    int16_t* s = hero->pStacks[index];
    s[0] = static_cast<int16_t>(index);
    // Field 1 is the source: 1 for item rows (index below nItemRows) and 2 for stuff rows. Field 4
    // shows up as entry field 10 in the bag view.
    s[1] = index < hero->nItemRows ? 1 : 2;
    s[2] = static_cast<int16_t>(count);
    s[3] = static_cast<int16_t>(kind);
    s[4] = 9;
  }
  // The digit frames of the stat panel's row (0-8), in draw order.
  std::vector<RVX::FrameDraw> panelRow(const std::vector<RVX::FrameDraw>& frames, int row) {
    std::vector<RVX::FrameDraw> out;
    // The panel's part sits at y offset -60 from the centre 160, so row r lies at 96 + 20 * r,
    // e.g. row 2 at 136. Frames are picked by y alone.
    const int y = kH / 2 - 60 - 4 + 20 * row;
    for (const auto& f : frames) {
      if (f.y == y) out.push_back(f);
    }
    return out;
  }
  void placePanel() {
    std::vector<std::pair<int, int>> parts(21, {0, 0});
    // Only part 20 moves, to (-100, -60), so the panel's rows start from x 140 and the first value
    // draws at 170.
    parts[20] = {-100, -60};
    setLayoutFrame(1, parts);
  }
  static std::string digits(const std::vector<RVX::FrameDraw>& row) {
    std::string s;
    // Part 10 prints as '^' and others as their digit, e.g. parts 3, 0, 10 give "30^".
    for (const auto& f : row) s += f.part == 10 ? '^' : static_cast<char>('0' + f.part);
    return s;
  }
};

// ---- lists ----

TEST_F(TablesTest, BagViewsListTheirCategoryInBagOrderThenStacksThenTreasures) {
  // Category 0 lists kind-1 bag records with a nonzero count: bag positions 0 and 3. Position 2 is
  // skipped because its count is set to 0.
  setEquip({equipRow(1, {}), equipRow(2, {})});
  addToBag(0, 1);
  addToBag(1, 2);
  int16_t* empty = addToBag(0, 1);
  empty[2] = 0;
  addToBag(0, 1, {{8, 2}});
  setStack(1, 3, 9);
  setStack(4, 2, 12);
  // Treasure 1 gets count 1 and field 1 = 3, which shows as the source of the last entry in view
  // 10.
  hero->pTreasures[1][2] = 1;
  hero->pTreasures[1][1] = 3;

  screen->buildItemList(GameUI::kBagMode, 0);
  ASSERT_EQ(screen->pItemList.size(), 2u);
  EXPECT_EQ(screen->pItemList[1][8], 2);
  EXPECT_THAT(screen->pEntryIndex, ElementsAre(0, 3));
  EXPECT_EQ(screen->pBagList.size(), 2u);
  EXPECT_EQ(screen->pStackList.size(), 2u) << "the stacks whatever the category";

  // Category 8 lists the two stacks only, with stack field 4 (9) as entry field 10.
  screen->buildItemList(GameUI::kBagMode, 8);
  ASSERT_EQ(screen->pItemList.size(), 2u);
  EXPECT_EQ(screen->pItemList[0][0], 1);
  EXPECT_EQ(screen->pItemList[0][2], 3);
  EXPECT_EQ(screen->pItemList[1][0], 4);
  EXPECT_EQ(screen->pItemList[1][10], 9);
  EXPECT_TRUE(screen->pBagList.empty());

  screen->buildItemList(GameUI::kBagMode, 10);
  ASSERT_EQ(screen->pItemList.size(), 7u);
  EXPECT_EQ(screen->pItemList[2][2], 0) << "everything: even a record with count 0";
  EXPECT_EQ(screen->pItemList[4][0], 1);
  EXPECT_EQ(screen->pItemList[6][0], 1);
  EXPECT_EQ(screen->pItemList[6][1], 3);
  // View 10 lists 4 bag records, 2 stacks and 1 treasure. Entries outside the bag map to index 0.
  EXPECT_THAT(screen->pEntryIndex, ElementsAre(0, 1, 2, 3, 0, 0, 0));
}

TEST_F(TablesTest, AnEmptyViewIsAbsentYetTakesOnePageOrSevenCells) {
  screen->buildItemList(GameUI::kBagMode, 10);
  EXPECT_TRUE(screen->pItemList.empty());
  EXPECT_TRUE(screen->pStackList.empty());
  // Shape 0 is one page of 15, shape 1 is seven cells and shape 2 is none.
  EXPECT_EQ(screen->listCellCount(0, 0), 15);
  EXPECT_EQ(screen->listCellCount(1, 0), 7);
  EXPECT_EQ(screen->listCellCount(2, 0), 0);
}

TEST_F(TablesTest, CellCountsRoundToPagesOrRows) {
  struct Case {
    int n, shape, cells;
  } cases[] = {{15, 0, 15}, {16, 0, 30}, {30, 0, 30}, {6, 1, 10}, {10, 1, 10}, {1, 1, 5}};
  for (const Case& c : cases) {
    screen->pItemList.assign(c.n, GameUI::ItemEntry{});
    EXPECT_EQ(screen->listCellCount(c.shape, 0), c.cells) << c.n << " entries, shape " << c.shape;
  }
  screen->pItemList.clear();
  screen->pBagList.assign(16, GameUI::ItemEntry{});
  // A second argument of 1 counts pBagList instead of pItemList.
  EXPECT_EQ(screen->listCellCount(0, 1), 30);
}

TEST_F(TablesTest, TheCatalogueTakesRowsWhoseBitIsSetInTableOrder) {
  // Only bit 31 is set, so the row appears in category 31 alone.
  const int64_t sign = 0x80000000LL;
  setEquip({equipRow(3, {{20, 1}, {22, 44}, {37, 6}}), equipRow(1, {{20, sign}}),
            equipRow(1, {{20, 2}})});
  struct Case {
    int category;
    std::vector<std::pair<int, int>> entries;  // (id, source)
  } cases[] = {
      {0, {{0, 0}, {0, 1}, {4, 2}, {0, 3}}},
      {31, {{1, 0}}},                            // the sign bit
      {32, {{0, 0}, {0, 1}, {4, 2}, {0, 3}}},    // the shift takes five bits
      {33, {{2, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    // nShopList is a byte, so 32 and 33 are stored as they are and the five-bit shift maps them to
    // bits 0 and 1.
    game->nShopList = static_cast<uint8_t>(c.category);
    screen->buildItemList(GameUI::kCatalogueMode, 0);
    std::vector<std::pair<int, int>> got;
    for (const auto& e : screen->pItemList) got.push_back({e[0], e[1]});
    EXPECT_EQ(got, c.entries) << "category " << c.category;
  }
  game->nShopList = 0;
  screen->buildItemList(GameUI::kCatalogueMode, 0);
  const GameUI::ItemEntry& sword = screen->pItemList[0];
  // The sword entry carries count 1 and kind 3, column 22 (44) in field 10, the class mask 127 in
  // field 11 and column 37 (6) in field 12.
  EXPECT_EQ(sword[2], 1);
  EXPECT_EQ(sword[3], 3);
  EXPECT_EQ(sword[10], 44);
  EXPECT_EQ(sword[11], 127);
  EXPECT_EQ(sword[12], 6);
  EXPECT_EQ(screen->pItemList[1][10], 3) << "item icon column 14";
  EXPECT_EQ(screen->pItemList[2][3], 12) << "stuff kind column 2";
}

TEST_F(TablesTest, PricesComeFromTheSourceTable) {
  setEquip({equipRow(1, {{19, 250}})});
  struct Case {
    GameUI::ItemEntry entry;
    int price;
  } cases[] = {
      {{0, 0, 1, 1}, 250},  {{0, 1, 1, 11}, 7},  {{1, 1, 1, 9}, 20},
      {{1, 1, 1, 10}, 20},  {{4, 2, 1, 12}, 9},  {{0, 3, 1, 20}, 40},
      {{0, 7, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen->itemPrice(c.entry), c.price) << "source " << c.entry[1] << " kind "
                                                   << c.entry[3];
  }
}

TEST_F(TablesTest, BoughtEquipmentTakesABagPlaceAndItsRolledAffixes) {
  game->nShopList = 0;
  setTable(3, {equipRow(2, {{20, 1}, {21, 1}, {22, 5}, {38, std::string("1/2")}})}, 39);
  screen->buildItemList(GameUI::kCatalogueMode, 0);
  ASSERT_EQ(screen->pItemList[0][1], 0);
  rng.script({70, 0, 3});  // one affix (70 of 100), the first id, value 1 + 3
  ASSERT_TRUE(screen->addBoughtItem(screen->pItemList[0], 1));
  // The bought record takes row 0, count 1 and kind 2, with column 22 (5) in field 10. The
  // scripted affix puts id 1 in field 13 and 1 + 3 = 4 in field 17.
  ASSERT_EQ(hero->pBag->size(), 1);
  const auto* record = static_cast<const int16_t*>(hero->pBag->at(0));
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(record[2], 1);
  EXPECT_EQ(record[3], 2);
  EXPECT_EQ(record[10], 5);
  EXPECT_EQ(record[13], 1);
  EXPECT_EQ(record[17], 4);
  EXPECT_EQ(hero->nBagUsed, 1);
  hero->nBagUsed = hero->nBagCapacity;
  // With nBagUsed equal to nBagCapacity the purchase is refused and the bag is unchanged.
  EXPECT_FALSE(screen->addBoughtItem(screen->pItemList[0], 1));
  EXPECT_EQ(hero->pBag->size(), 1);
}

TEST_F(TablesTest, BoughtStacksGrowUpTo99AndAPurchasePastThatChangesNothing) {
  game->textLines = new char*[41]();
  game->textLines[40] = new char[9];
  std::snprintf(game->textLines[40], 9, "Bag full");
  const GameUI::ItemEntry potion{1, 1, 1, 9, 0, 0, 0, 0, 0, 0, 5};
  setStack(1, 3, 9);
  const int used = hero->nBagUsed;
  EXPECT_TRUE(screen->addBoughtItem(potion, 5));
  // 3 + 5 = 8, and stack field 4 takes the entry's field 10 (5).
  EXPECT_EQ(hero->pStacks[1][2], 8);
  EXPECT_EQ(hero->pStacks[1][4], 5);
  hero->pStacks[1][2] = 95;
  // 95 + 5 would be 100, past 99, so it is refused whole rather than capped.
  EXPECT_FALSE(screen->addBoughtItem(potion, 5));
  EXPECT_EQ(hero->pStacks[1][2], 95) << "the stack keeps its count";
  EXPECT_EQ(hero->nBagUsed, used) << "no bag place taken";
  EXPECT_NE(dialogLines, nullptr) << "the bag message";
  // 95 + 4 = 99 reaches the limit exactly and is accepted.
  EXPECT_TRUE(screen->addBoughtItem(potion, 4));
  EXPECT_EQ(hero->pStacks[1][2], 99);

  const GameUI::ItemEntry gem{0, 3, 1, 20, 0, 0, 0, 0, 0, 0, 6};
  EXPECT_TRUE(screen->addBoughtItem(gem, 2));
  // Source 3, id 0 goes to treasure 0, whose field 1 takes the source 3.
  EXPECT_EQ(hero->pTreasures[0][2], 2);
  EXPECT_EQ(hero->pTreasures[0][1], 3);
  const GameUI::ItemEntry outside{50, 1, 1, 9};
  EXPECT_FALSE(screen->addBoughtItem(outside, 1)) << "no such stack";
  const GameUI::ItemEntry noKind{0, 0, 1, 0};
  EXPECT_FALSE(screen->addBoughtItem(noKind, 1)) << "no gear kind";
  delete[] game->textLines[40];
  delete[] game->textLines;
  game->textLines = nullptr;
}

TEST_F(TablesTest, CountsChangeStacksAndRemoveTheFirstMatchingRecord) {
  setStack(2, 1, 9);
  // A count of 1 minus 3 stops at 0, and another -1 keeps it there.
  screen->changeItemCount(2, 9, -3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(hero->pStacks[2][2], 0);
  screen->changeItemCount(2, 9, -1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(hero->pStacks[2][2], 0);
  // Source 3 adds to treasure 1 rather than to a stack.
  screen->changeItemCount(1, 20, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(hero->pTreasures[1][2], 2);
  screen->changeItemCount(60, 9, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // no such stack

  int16_t* first = addToBag(5, 1, {{8, 2}, {13, 1}, {17, 3}});
  int16_t* refined = addToBag(5, 1, {{8, 3}, {13, 1}, {17, 3}});
  addToBag(5, 1, {{8, 2}, {13, 1}, {17, 3}});
  // Matches refine 2, affix 1 and value 3. Only the first equal record goes, so refined and the
  // third record remain.
  screen->changeItemCount(5, 1, -1, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 3, 0, 0, 0);
  ASSERT_EQ(hero->pBag->size(), 2);
  EXPECT_EQ(hero->pBag->at(0), refined) << "the first equal record went";
  EXPECT_NE(hero->pBag->at(1), first);
  screen->changeItemCount(5, 1, -1, 0, 0, 0, 0, 0, 4, 0, 1, 0, 0, 0, 3, 0, 0, 0);
  EXPECT_EQ(hero->pBag->size(), 2) << "nothing matches refine 4";
}

// ---- colours, texts, toasts ----

TEST_F(TablesTest, QualityColours) {
  struct Case {
    int quality, colour;
  } cases[] = {{0, 0xFFFFFF}, {1, 0xFFFFFF}, {2, 0x06C919}, {3, 0x56AAFF}, {4, 0xC100D8},
               {5, 0xF95217}, {6, 0xFF0000}, {7, 0xFFFFFF}, {-1, 0xFFFFFF}};
  // Qualities 2 to 6 have their own colours; 0, 1, 7 and -1 fall back to white.
  for (const Case& c : cases) EXPECT_EQ(GameUI::qualityColour(c.quality), c.colour) << c.quality;
}

TEST_F(TablesTest, TheBonusLineNamesEveryNonZeroColumnInTheLanguage) {
  setEquip({equipRow(1, {{2, 5}, {7, -2}, {10, 7}, {18, 1}})});
  // The line starts as "old" to show that it is replaced, not appended to.
  std::string line = "old";
  screen->formatStatLine(0, &line);
  // Each language labels column 2 + i with its own name i.
  EXPECT_EQ(line, "ATK + 5,INT + -2,CRI + 7,MF + 1,");
  gameLanguage = 1;
  screen->formatStatLine(0, &line);
  EXPECT_EQ(line, "攻击 + 5,敏捷 + -2,暴击 + 7,MF + 1,");
  // Row 9 is past the single equipment row, so the line is emptied.
  screen->formatStatLine(9, &line);
  EXPECT_EQ(line, "");
}

TEST_F(TablesTest, MissingMoneyToastsByCurrencyAndLanguage) {
  lastToastText.clear();
  GameUI::showInsufficientFunds(3);
  // Only currencies 1 and 2 have a message; 3 leaves the text unset.
  EXPECT_EQ(lastToastText, "");
  GameUI::showInsufficientFunds(1);
  EXPECT_EQ(lastToastText, "Insufficient Gold");
  GameUI::showInsufficientFunds(2);
  EXPECT_EQ(lastToastText, "Insufficient Diamonds");
  gameLanguage = 1;
  GameUI::showInsufficientFunds(1);
  EXPECT_EQ(lastToastText, "金币不足");
  lastToastText.clear();
}

// ---- requirements ----

TEST_F(TablesTest, ClassAndLevelRequirementsReadSignedBytes) {
  // Column 36 is a class bitmask and column 37 a level, both read as signed bytes; column 35 is
  // the socket count.
  setEquip({equipRow(1, {{36, 8}, {37, 5}}), equipRow(1, {{36, 0}, {37, 6}}),
            equipRow(1, {{36, 128}, {37, 200}, {35, 255}})});
  game->nHeroClass = 3;
  // Mask 8 has bit 3 only: class 3 passes and class 2 fails.
  EXPECT_TRUE(screen->canWearClass(0));
  EXPECT_FALSE(screen->canWearClass(1)) << "mask 0: no class";
  game->nHeroClass = 2;
  EXPECT_FALSE(screen->canWearClass(0));
  game->nHeroClass = 31;
  EXPECT_TRUE(screen->canWearClass(2)) << "the sign bit reaches every high bit";
  game->nHeroClass = 35;
  EXPECT_TRUE(screen->canWearClass(0)) << "class mod 32";
  EXPECT_TRUE(screen->canWearLevel(0)) << "level 5 equals the hero's";
  EXPECT_FALSE(screen->canWearLevel(1));
  EXPECT_TRUE(screen->canWearLevel(2)) << "200 reads as -56";
  // 255 read as a signed byte is -1.
  EXPECT_EQ(screen->socketCount(2), -1);
}

// ---- wearing ----

TEST_F(TablesTest, WearingAndTakingOffRestoresEveryHeroValue) {
  // Both rows belong to set 7 (column 25) of size 2 (column 24). The sword's column 26 adds 4
  // critical and the mail's column 27 gives 6, which applies only while both are worn.
  setEquip({equipRow(1, {{2, 20}, {6, 3}, {8, 2}, {9, 1}, {10, 5}, {21, 2}, {24, 2}, {25, 7},
                         {26, 4}, {35, 2}}),
            equipRow(2, {{3, 10}, {4, 30}, {24, 2}, {25, 7}, {27, 6}, {21, 1}})});
  hero->nHp[1] = 100;
  hero->sAttr[7] = 10;
  const std::vector<int> before = heroValues();
  // The sword carries refine 2, gem fields 4, 5 and 9, and affixes 1 and 2 with values 5 and 3.
  int16_t* sword = addToBag(0, 1, {{4, 1}, {5, 1}, {8, 2}, {9, 1}, {13, 1}, {14, 2}, {17, 5},
                                   {18, 3}});
  int16_t* mail = addToBag(1, 2, {{8, 3}, {13, 4}, {17, 2}});
  hero->nBagUsed = 2;
  int16_t swordCopy[kEquipRecordLen];
  std::copy(sword, sword + kEquipRecordLen, swordCopy);
  wear(sword);
  wear(mail);
  EXPECT_EQ(hero->pBag->size(), 0);
  EXPECT_EQ(hero->nBagUsed, 0);
  EXPECT_EQ(hero->sAttr[15], 1);
  EXPECT_EQ(hero->sAttr[16], 2);
  // Attack: base 20, excellent 20 / 10, affix 5, refine 2 x 3 x (1 + 2).
  EXPECT_EQ(hero->sAttr[25], 20 + 2 + 5 + 18);
  // Defence: base 10, refine 1 x 5 x 3.
  EXPECT_EQ(hero->sAttr[12], 10 + 15);
  // Critical: base 5, excellent 5, gem 3, set 4.
  EXPECT_EQ(hero->sCombat[0], 5 + 5 + 3 + 4);
  EXPECT_EQ(hero->sCombat[1], 6) << "the set's second piece";
  EXPECT_EQ(hero->sAttr[7], 10 + 3 + 3 + 2) << "base, strength affix, gem";
  takeOff(0);
  EXPECT_EQ(hero->sCombat[1], 0) << "one piece: no set";
  takeOff(1);
  // Taking both off returns all 46 values to the snapshot, including the preset hit points and
  // agility.
  EXPECT_EQ(heroValues(), before);
  ASSERT_EQ(hero->pBag->size(), 2);
  const auto* back = static_cast<const int16_t*>(hero->pBag->at(0));
  for (int i = 0; i < kEquipRecordLen; ++i) EXPECT_EQ(back[i], swordCopy[i]) << "field " << i;
  EXPECT_EQ(hero->nBagUsed, 2);
}

TEST_F(TablesTest, ARefineLevelAddsOneBonusByQualityWhateverTheAffixes) {
  struct Case {
    int kind, quality, level, affixes;
    int attack, defence;
  } cases[] = {
      {1, 1, 3, 2, 18, 0},  // two affixes: the 18 of a plain weapon
      {1, 1, 3, 0, 18, 0},  // none: the same
      {1, 2, 2, 0, 18, 0},  // quality 2, level 2: 2 x 3 x 3
      {2, 1, 3, 0, 0, 15},
      {4, 3, 2, 1, 0, 30},
  };
  for (const Case& c : cases) {
    // Column 21 is the quality and field 8 the refine level. Affix kind 2 leaves attack and
    // defence alone, so the first two cases match.
    setEquip({equipRow(c.kind, {{21, c.quality}})});
    std::vector<std::pair<int, int>> fields = {{8, c.level}};
    for (int a = 0; a < c.affixes; ++a) {
      fields.push_back({13 + a, 5});  // affix kind 2: counted, adds to combat value 14
      fields.push_back({17 + a, 1});
    }
    int16_t* record = addToBag(0, c.kind, fields);
    const std::vector<int> before = heroValues();
    wear(record);
    EXPECT_EQ(hero->sAttr[25], c.attack) << "kind " << c.kind;
    EXPECT_EQ(hero->sAttr[12], c.defence) << "kind " << c.kind;
    takeOff(c.kind - 1);
    EXPECT_EQ(heroValues(), before);
    // The bag is emptied between cases so each case starts with none.
    while (hero->pBag->size() > 0) {
      delete[] static_cast<int16_t*>(hero->pBag->at(0));
      hero->pBag->removeAt(0);
    }
  }
}

TEST_F(TablesTest, EveryCompleteSetCountsOnceEvenPastFourSets) {
  // Sets 1-4 complete with one piece each; set 5 needs its two pieces.
  std::vector<TableRow> rows;
  // Sets 1 to 4 have size 1 with column 27 = 1, which adds to sCombat[1]. Rows 5 and 6 form set 5
  // of size 2, whose column 26 (10) adds to sCombat[0].
  for (int s = 1; s <= 4; ++s) rows.push_back(equipRow(s, {{24, 1}, {25, s}, {27, 1}}));
  rows.push_back(equipRow(5, {{24, 2}, {25, 5}, {26, 10}}));
  rows.push_back(equipRow(6, {{24, 2}, {25, 5}, {26, 10}}));
  setEquip(rows);
  // Kinds 1 to 6 go into slots 0 to 5, one record each.
  for (int r = 0; r < 6; ++r) wear(addToBag(r, r + 1));
  EXPECT_EQ(hero->sCombat[1], 4) << "four one-piece sets";
  EXPECT_EQ(hero->sCombat[0], 20) << "the fifth set's two pieces, once each";
  // Taking all six off brings both combat values back to 0.
  for (int s = 5; s >= 0; --s) takeOff(s);
  EXPECT_EQ(hero->sCombat[0], 0);
  EXPECT_EQ(hero->sCombat[1], 0);
}

TEST_F(TablesTest, TheComparisonCountsAFifthSetOnceToo) {
  std::vector<TableRow> rows;
  for (int s = 1; s <= 4; ++s) rows.push_back(equipRow(s, {{24, 1}, {25, s}, {27, 1}}));
  rows.push_back(equipRow(5, {{24, 2}, {25, 5}, {26, 10}}));
  rows.push_back(equipRow(6, {{24, 2}, {25, 5}, {26, 10}}));
  setEquip(rows);
  for (int r = 0; r < 5; ++r) wear(addToBag(r, r + 1));
  // With five worn, comparing row 5 (kind 6) completes set 5, so both pieces count once: 2 x 10 =
  // 20.
  screen->compareEquipment(GameUI::ItemEntry{5, 0, 1, 6});
  EXPECT_EQ(screen->nStatDelta[2], 20) << "the completed fifth set: each piece once";
  EXPECT_EQ(screen->nStatDelta[3], 0) << "the four sets stay";
}

TEST_F(TablesTest, OnlyGearKindsAreWornOrCompared) {
  setEquip({equipRow(9, {{2, 50}})});
  int16_t* odd = addToBag(0, 9);
  const std::vector<int> before = heroValues();
  // Kind 9 is no gear kind, so neither slot 0 nor slot 8 takes it and the bag keeps its record.
  screen->wearItem(odd, 0, 0, false);
  screen->wearItem(odd, 0, 8, false);
  EXPECT_EQ(heroValues(), before);
  EXPECT_EQ(hero->pBag->size(), 1);
  GameUI::ItemEntry entry{};
  entry[3] = 0;
  // Starting at 7 shows that the comparison clears the deltas for a non-gear kind.
  screen->nStatDelta[0] = 7;
  screen->compareEquipment(entry);
  EXPECT_EQ(screen->nStatDelta[0], 0);
  // Taking off an empty slot leaves the bag as it was.
  screen->wearItem(hero->pFurnishment[0], 1, 0, false);  // an empty slot
  EXPECT_EQ(hero->pBag->size(), 1);
}

// ---- comparison and panel ----

TEST_F(TablesTest, ComparisonArrowsGoUpDownOrNoneForTheWornItem) {
  placePanel();
  setEquip({equipRow(1, {{2, 20}}), equipRow(1, {{2, 30}}), equipRow(1, {{2, 10}})});
  wear(addToBag(0, 1));
  // itemSource 1 compares the selected list entry with the worn row 0, whose attack is 20.
  itemSource = 1;
  struct Case {
    int row;
    int frame;
    std::string shown;
  } cases[] = {{1, 18, "30^"}, {2, 17, "10^"}, {0, 6, "20"}};
  for (const Case& c : cases) {
    screen->pItemList = {GameUI::ItemEntry{static_cast<int16_t>(c.row), 0, 1, 1}};
    screen->nSelected = 0;
    DrawRecorder rec(port());
    screen->drawStatPanel(port(), 1, 20);
    const auto row = panelRow(rec.frames(), 0);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[0].frame, c.frame) << "row " << c.row;
    EXPECT_EQ(row[0].x, kW / 2 - 100 + 30);
    EXPECT_EQ(digits(row), c.shown);
  }
}

TEST_F(TablesTest, AgilityMovesCriticalAtMultiplesOf28AndEvasionAt56) {
  setEquip({equipRow(1, {{7, 1}})});
  struct Case {
    int agility, crit, evasion;
  } cases[] = {{20, 0, 0}, {27, 1, 0}, {28, 0, 0}, {55, 1, 1}, {111, 1, 1}};
  for (const Case& c : cases) {
    hero->sAttr[8] = static_cast<int16_t>(c.agility);
    screen->compareEquipment(GameUI::ItemEntry{0, 0, 1, 1});
    EXPECT_EQ(screen->nStatDelta[2], c.crit) << "agility " << c.agility;
    EXPECT_EQ(screen->nStatDelta[3], c.evasion) << "agility " << c.agility;
  }
}

TEST_F(TablesTest, TheAttackDeltaFollowsTheClass) {
  setEquip({equipRow(1, {{2, 5}, {6, 4}, {7, 2}})});
  struct Case {
    int heroClass, attack;
  } cases[] = {{0, 9}, {1, 9}, {2, 7}, {3, 0}};
  for (const Case& c : cases) {
    game->nHeroClass = c.heroClass;
    screen->compareEquipment(GameUI::ItemEntry{0, 0, 1, 1});
    EXPECT_EQ(screen->nStatDelta[0], c.attack) << "class " << c.heroClass;
  }
  EXPECT_EQ(screen->nStatDelta[1], 2) << "defence follows strength / 2";
}

TEST_F(TablesTest, PercentRowsPlaceTheirSignByTheValuesDigits) {
  placePanel();
  // itemSource 1 with an empty list leaves the deltas as set below.
  itemSource = 1;  // the list is empty: the deltas stay as set
  struct Case {
    int value;
    int signAdvances;
  } cases[] = {{9, 1}, {10, 2}, {100, 3}, {-3, 1}};
  for (const Case& c : cases) {
    // The base is one below the value, so delta 1 shows exactly the value, e.g. 99 plus 1 for 100.
    hero->sCombat[0] = static_cast<int16_t>(c.value - 1);
    for (int32_t& d : screen->nStatDelta) d = 0;
    screen->nStatDelta[2] = 1;
    DrawRecorder rec(port());
    screen->drawStatPanel(port(), 1, 20);
    const auto row = panelRow(rec.frames(), 2);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[0].frame, 6);
    EXPECT_EQ(row[0].part, 10);
    // The sign moves 6 pixels per digit, e.g. 100 puts it at 170 + 18 = 188; -3 advances one, like
    // a single digit.
    EXPECT_EQ(row[0].x, kW / 2 - 100 + 30 + 6 * c.signAdvances) << "value " << c.value;
    EXPECT_EQ(row.back().frame, 18);
    EXPECT_EQ(row.back().part, 10) << "the arrow last";
    const auto fixed = panelRow(rec.frames(), 5);
    // Row 5 shows the same "85^" whatever the critical value, and starts with frame 6.
    EXPECT_EQ(digits(fixed), "85^");
    EXPECT_EQ(fixed[0].frame, 6);
  }
  itemSource = 0;
  DrawRecorder rec(port());
  screen->drawStatPanel(port(), 1, 20);
  // With itemSource 0 the panel resets the deltas to zero while drawing.
  EXPECT_EQ(screen->nStatDelta[2], 0) << "away from the list the deltas go";
}

}  // namespace
}  // namespace zarntest
