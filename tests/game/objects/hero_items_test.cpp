// The hero's experience, items and bag.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/ShellServices.h"
#include "game/world/DialogBox.h"
#include "tests/game/objects/hero_fixture.h"
#include "tests/game/objects/level_fixture.h"
#include "tests/support/recording_sound.h"

namespace zarntest {
namespace {

// SetUp fills the item, stuff, relic, equipment and table 9 rows that giveItem, useItem and the
// gift calls read, then makes the stacks. It also sets language 0, which TearDown restores, so the
// Chinese gold text used in one test reaches no other.
class HeroItemsTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    // Item rows: 0-3 HP potions (use kind 9, heal 3 -> 30 points), 4-7 MP
    // potions, 8 a gem (use kind 11), 9 usable without effect (14), 10 a
    // stack of bag kind 2.
    std::vector<TableRow> items;
    for (int r = 0; r < 8; ++r) items.push_back(tableRow(15, {{0, std::string("Potion/x")}, {1, r < 4 ? 9 : 10}, {3, 3}, {14, 70 + r}}));
    items.push_back(tableRow(15, {{0, std::string("Gem")}, {1, 11}}));
    items.push_back(tableRow(15, {{0, std::string("Charm")}, {1, 14}}));
    items.push_back(tableRow(15, {{0, std::string("Herb")}, {1, 2}}));
    setItemRows(items);
    // Stuff rows: bag kind 2, grade codes in column 4.
    setTable(5,
             {tableRow(7, {{0, std::string("Ore")}, {2, 2}, {4, 21}, {6, 5}}),
              tableRow(7, {{0, std::string("Bark")}, {2, 2}, {4, 22}}),
              tableRow(7, {{0, std::string("Silk")}, {2, 2}, {4, 31}})},
             7);
    setTable(8, {tableRow(11, {{0, std::string("Relic")}, {1, 4}, {10, 6}})}, 11);
    // Equipment rows: 0 plain, 1 a weapon with one affix class-1 roll.
    setTable(3,
             {tableRow(39, {{0, std::string("Cap/of old")}, {1, 3}, {22, 12}, {36, 1}, {37, 4}}),
              tableRow(39, {{0, std::string("Blade")}, {1, 1}, {21, 1}, {38, std::string("2")}})},
             39);
    setTable(9, {tableRow(4, {}), tableRow(4, {}), tableRow(4, {{2, 10}, {3, 20}})}, 4);
    // Stuff rows follow the 11 item rows in the stack list: stuff row r is stack(11 + r), so Bark,
    // row 1, is stack(12) in the tests below.
    makeStacks(11, 3, 1);
    gameLanguage = 0;
  }
  void TearDown() override {
    gameLanguage = 0;
    HeroTest::TearDown();
  }
  // The queued pickup texts.
  std::vector<std::string> pickups() {
    std::vector<std::string> out;
    for (int i = 0; i < hero()->vPickupTexts->size(); ++i) {
      out.push_back(static_cast<PickupText*>(hero()->vPickupTexts->at(i))->text);
    }
    return out;
  }
  // Frees each queued PickupText and then empties the list, so a loop can check each case's texts
  // from an empty queue.
  void clearPickups() {
    for (int i = 0; i < hero()->vPickupTexts->size(); ++i) {
      delete static_cast<PickupText*>(hero()->vPickupTexts->at(i));
    }
    hero()->vPickupTexts->removeAll();
  }
  // The level's text lines 0..n - 1 as "line i".
  void setTextLines(int n) {
    GameCanvas::deleteArray(game->textLines, kArrayStrings);
    game->textLines = new char*[n]();
    for (int i = 0; i < n; ++i) {
      const std::string s = "line " + std::to_string(i);
      // The zero-filled array supplies the terminator, since std::string::copy writes none.
      game->textLines[i] = new char[s.size() + 1]();
      s.copy(game->textLines[i], s.size());
    }
  }
};

TEST_F(HeroItemsTest, ExperienceRaisesTheLevelAndTheNeededAmount) {
  RecordingSound sound;
  canvas->preloadSounds();
  canvas->bSoundOn = true;
  XPlayer* h = hero();
  h->nExp[0] = 95;
  // At level 1 with 95 of 100, a raw gain of 110 gives 95 + 110 = 205, which crosses the 100
  // needed. 100 is taken off, leaving 105; the level becomes 2, the next need is 201, one skill
  // point is granted and the level-up sound plays once.
  h->addExp(110, true);
  EXPECT_EQ(h->sAttr[27], 2);
  EXPECT_EQ(h->nExp[0], 105);
  EXPECT_EQ(h->nExp[1], 201);
  EXPECT_EQ(h->nSkillPoints, 1);
  EXPECT_EQ(sound.effectsPlayed(), (std::vector<std::string>{"levelup.mp3"}));
}

TEST_F(HeroItemsTest, TheBonusByteMultipliesAmountsThatAreNotRaw) {
  // With bonusFactors[1] at 1, a non-raw 10 adds 20 (0 to 20), while the raw 10 after it adds
  // exactly 10 (20 to 30).
  canvas->bonusFactors[1] = 1;
  hero()->addExp(10, false);
  EXPECT_EQ(hero()->nExp[0], 20);
  hero()->addExp(10, true);
  EXPECT_EQ(hero()->nExp[0], 30);
}

TEST_F(HeroItemsTest, AtTheTopLevelAFullBarEmpties) {
  // Level 99 is the top: 500 raw points leave the level at 99 and the bar at 0 instead of storing
  // the surplus.
  hero()->sAttr[27] = 99;
  hero()->addExp(500, true);
  EXPECT_EQ(hero()->sAttr[27], 99);
  EXPECT_EQ(hero()->nExp[0], 0);
}

TEST_F(HeroItemsTest, EveryTwentiethLevelCountsARatingEventUnlessRated) {
  hero()->sAttr[27] = 19;
  hero()->nExp[1] = 10;
  // At level 19 with 10 needed, a gain of 10 reaches level 20 and adds one event. Reaching 40 with
  // bRated set adds none, so the count stays at before + 1.
  const int before = significantEventCount;
  hero()->addExp(10, true);
  EXPECT_EQ(significantEventCount, before + 1);
  hero()->sAttr[27] = 39;
  hero()->nExp[0] = 0;
  hero()->nExp[1] = 10;
  canvas->bRated = true;
  hero()->addExp(10, true);
  EXPECT_EQ(significantEventCount, before + 1);
}

TEST_F(HeroItemsTest, GoldTextsAndTheCap) {
  canvas->nGold = 1000;
  // 1000 less 250 is 750. The second 250 loss brings gold to 500 and is told in language 1. Then
  // 500 + 99999999 would pass the cap, so gold stops at 99999999.
  EXPECT_TRUE(hero()->giveItem(-250, 4, 1, true, false));
  EXPECT_EQ(canvas->nGold, 750);
  gameLanguage = 1;
  EXPECT_TRUE(hero()->giveItem(-250, 4, 1, true, false));
  gameLanguage = 0;
  EXPECT_TRUE(hero()->giveItem(99999999, 4, 1, true, false));
  EXPECT_EQ(canvas->nGold, 99999999);
  EXPECT_EQ(pickups(), (std::vector<std::string>{"Lost 250 gold", "失去 250 金币",
                                                  "Gain 99999999 gold"}));
}

TEST_F(HeroItemsTest, StacksGainAndLoseWithTexts) {
  // Giving 5 of item row 10 fills stack 10 with the row in field 0, 1 in field 1, the count 5 in
  // field 2 and the row's bag kind 2 in field 3, and takes one bag place. Then 2 are taken away (5
  // to 3).
  EXPECT_TRUE(hero()->giveItem(10, 6, 5, true, false));
  EXPECT_EQ(stack(10)[2], 5);
  EXPECT_EQ(stack(10)[0], 10);
  EXPECT_EQ(stack(10)[1], 1);
  EXPECT_EQ(stack(10)[3], 2);
  EXPECT_EQ(hero()->nBagUsed, 1);
  EXPECT_TRUE(hero()->giveItem(10, 6, -2, true, false));
  EXPECT_EQ(stack(10)[2], 3);
  // Kind 7 goes to pTreasures: relic row 0 gets count 2, with its column 10 value 6 in field 4.
  EXPECT_TRUE(hero()->giveItem(0, 7, 2, true, false));
  EXPECT_EQ(hero()->pTreasures[0][2], 2);
  EXPECT_EQ(hero()->pTreasures[0][1], 3);
  EXPECT_EQ(hero()->pTreasures[0][4], 6);
  EXPECT_EQ(pickups(), (std::vector<std::string>{"Gain Herb X5", "LostHerb X2", "Gain Relic X2"}));
  // Kind 8 is accepted too; only its true result is checked.
  EXPECT_TRUE(hero()->giveItem(0, 8, 3, true, false));
}

// A gain past 99 fills the stack, says so and takes no bag place, even with
// the bag full. Only an empty stack takes its place (refused when the bag
// is full), and its fall to 0 frees it again.
TEST_F(HeroItemsTest, AStackPastNinetyNineStopsThereAndSaysSo) {
  struct Case {
    const char* name;
    int row;        // item row 10: bag kind 2 (a place per gain); row 0: bag kind 9
    int before;     // gained first
    int gain;
    bool bagFull;
    bool given;
    int after;
    int placesTaken;
  };
  // Traced: 98 + 5 = 103 and 50 + 60 = 110 are both cut to 99. 0 + 150 = 150 is cut to 99 as well,
  // but only when a place is free.
  const Case cases[] = {
      {"a place per gain", 10, 98, 5, false, true, 99, 0},
      {"a place per gain, bag full", 10, 98, 5, true, true, 99, 0},
      {"a place per stack", 0, 50, 60, false, true, 99, 0},
      {"a place per stack, bag full", 0, 50, 60, true, true, 99, 0},
      {"empty stack", 0, 0, 150, false, true, 99, 1},
      {"empty stack, bag full", 0, 0, 150, true, false, 0, 0},
  };
  setTextLines(41);
  XPlayer* h = hero();
  const int16_t capacity = h->nBagCapacity;
  for (const Case& c : cases) {
    if (c.before > 0) {
      // The first gain passes false and queues no text, so the only text checked comes from the
      // gain under test.
      ASSERT_TRUE(h->giveItem(c.row, 6, c.before, false, false)) << c.name;
    }
    const int used = h->nBagUsed;
    // Setting capacity equal to the places in use fills the bag without adding items; capacity is
    // put back after each case.
    if (c.bagFull) h->nBagCapacity = static_cast<int16_t>(used);
    EXPECT_EQ(h->giveItem(c.row, 6, c.gain, true, false), c.given) << c.name;
    EXPECT_EQ(stack(c.row)[2], c.after) << c.name;
    EXPECT_EQ(h->nBagUsed, used + c.placesTaken) << c.name;
    EXPECT_EQ(pickups(), c.given ? std::vector<std::string>{"line 40"} : std::vector<std::string>{}) << c.name;
    clearPickups();
    h->nBagCapacity = capacity;
    // Emptying the stack gives its place back: the bag is empty again.
    if (c.after > 0) {
      ASSERT_TRUE(h->giveItem(c.row, 6, -c.after, false, false)) << c.name;
    }
    EXPECT_EQ(h->nBagUsed, 0) << c.name;
  }
}

TEST_F(HeroItemsTest, OutOfRangeStacksAndLargerLossesChangeNothing) {
  stack(10)[2] = 3;
  // Stack index 255 is rejected for kinds 6 and 5, relic index -1 for kind 7, and taking 4 from a
  // stack of 3 is refused. None of these changes the count, the bag or the texts.
  EXPECT_FALSE(hero()->giveItem(255, 6, 1, true, false));
  EXPECT_FALSE(hero()->giveItem(255, 5, 1, true, false));
  EXPECT_FALSE(hero()->giveItem(-1, 7, 1, true, false));
  EXPECT_FALSE(hero()->giveItem(10, 6, -4, true, false));
  EXPECT_EQ(stack(10)[2], 3);
  EXPECT_EQ(hero()->nBagUsed, 0);
  EXPECT_TRUE(pickups().empty());
}

TEST_F(HeroItemsTest, EquipmentIsOneRecordPerCallWithRolledAffixes) {
  rng.script({90, 5});  // affix count roll (class 1: one), then the value
  // Three pieces of row 1 make one bag record, not three, yet the text says X3. After the scripted
  // rolls, fields 0, 2 and 3 hold 1, field 13 holds 2 and field 17 holds 15.
  EXPECT_TRUE(hero()->giveItem(1, 0, 3, true, false));
  ASSERT_EQ(hero()->pBag->size(), 1);
  const int16_t* blade = static_cast<int16_t*>(hero()->pBag->at(0));
  EXPECT_EQ(blade[0], 1);
  EXPECT_EQ(blade[2], 1);
  EXPECT_EQ(blade[3], 1);
  EXPECT_EQ(blade[13], 2);
  EXPECT_EQ(blade[17], 15);
  EXPECT_EQ(hero()->nBagUsed, 1);
  // The cap's columns 22, 36 and 37 (12, 1 and 4) land in record fields 10, 11 and 12. Its name
  // "Cap/of old" is shown only up to the slash.
  EXPECT_TRUE(hero()->giveItem(0, 0, 1, true, false));
  const int16_t* cap = static_cast<int16_t*>(hero()->pBag->at(1));
  EXPECT_EQ(cap[10], 12);
  EXPECT_EQ(cap[11], 1);
  EXPECT_EQ(cap[12], 4);
  EXPECT_EQ(pickups(), (std::vector<std::string>{"Gain Blade X3", "Gain Cap X1"}));
}

TEST_F(HeroItemsTest, TakingEquipmentFindsTheRecordFirst) {
  // Taking a cap that is not in the bag returns false and frees nothing.
  EXPECT_FALSE(hero()->giveItem(0, 0, -1, true, false));
  EXPECT_EQ(hero()->nBagUsed, 0);
  // Two gifts passed false put a cap and a blade in the bag without texts. Taking the cap removes
  // only that record, leaving the blade (row 1) and one used place, and only the loss is told.
  EXPECT_TRUE(hero()->giveItem(0, 0, 1, false, false));
  EXPECT_TRUE(hero()->giveItem(1, 0, 1, false, false));
  EXPECT_TRUE(hero()->giveItem(0, 0, -1, true, false));
  ASSERT_EQ(hero()->pBag->size(), 1);
  EXPECT_EQ(static_cast<int16_t*>(hero()->pBag->at(0))[0], 1);
  EXPECT_EQ(hero()->nBagUsed, 1);
  EXPECT_EQ(pickups(), (std::vector<std::string>{"LostCap X1"}));
}

TEST_F(HeroItemsTest, APotionHealsOnceInItsDelay) {
  XPlayer* h = hero();
  // HP 40 + 30 = 70, the delay starts at 50 and nTallyE counts one. While the delay runs, a use
  // passed true fails without a notice and a use passed false fails with one. After the delay, 70
  // + 30 is capped at the maximum of 100.
  h->nHp[0] = 40;
  EXPECT_TRUE(h->useItem(0, false));
  EXPECT_EQ(h->nHp[0], 70);
  EXPECT_EQ(h->nHpPotionDelay, 50);
  EXPECT_EQ(game->nTallyE, 1);
  EXPECT_FALSE(h->useItem(1, true));
  EXPECT_EQ(game->messages.size(), 0);
  EXPECT_FALSE(h->useItem(1, false));
  ASSERT_EQ(game->messages.size(), 1);
  EXPECT_EQ(static_cast<Notice*>(game->messages.at(0))->text, "Unable to use HP potion in short time");
  h->nHpPotionDelay = 0;
  EXPECT_TRUE(h->useItem(1, false));
  EXPECT_EQ(h->nHp[0], 100);  // capped at the maximum
}

TEST_F(HeroItemsTest, AFullBarRefusesThePotionWithANotice) {
  XPlayer* h = hero();
  // MP starts full at 50, so an MP potion is refused with a notice. From 10 it gives 10 + 30 = 40
  // and counts one in nTallyF.
  EXPECT_FALSE(h->useItem(4, false));
  ASSERT_EQ(game->messages.size(), 1);
  EXPECT_EQ(static_cast<Notice*>(game->messages.at(0))->text, "MP full,unable to use the MP potion");
  h->sAttr[4] = 10;
  EXPECT_TRUE(h->useItem(4, false));
  EXPECT_EQ(h->sAttr[4], 40);
  EXPECT_EQ(game->nTallyF, 1);
}

TEST_F(HeroItemsTest, AGemCannotBeUsed) {
  // Use kind 11 is refused with a layout-2 dialog; row 9, use kind 14, is accepted.
  EXPECT_FALSE(hero()->useItem(8, false));
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_EQ(std::string(dialogLines[0]), "It can't use！");
  EXPECT_EQ(DialogBox::shared(game)->nLayout, 2);
  EXPECT_TRUE(hero()->useItem(9, false));
}

TEST_F(HeroItemsTest, DrinkingTakesThePotionWithItsOwnBagKind) {
  XPlayer* h = hero();
  // Row 0 takes one bag place per stack: two potions take one place. The first drink leaves one
  // potion and keeps the place; the second empties the stack and frees it. The delay is cleared
  // before each later drink, so only the stack decides.
  EXPECT_TRUE(h->giveItem(0, 6, 2, false, false));
  EXPECT_EQ(h->nBagUsed, 1);
  h->nHp[0] = 10;
  EXPECT_TRUE(h->drinkPotion(0, false));
  EXPECT_EQ(stack(0)[2], 1);
  EXPECT_EQ(h->nBagUsed, 1);
  h->nHpPotionDelay = 0;
  EXPECT_TRUE(h->drinkPotion(0, false));
  EXPECT_EQ(stack(0)[2], 0);
  EXPECT_EQ(h->nBagUsed, 0);
  h->nHpPotionDelay = 0;
  // A potion the stack does not hold is not drunk.
  EXPECT_FALSE(h->drinkPotion(0, false));
  EXPECT_EQ(stack(0)[2], 0);
  EXPECT_EQ(h->nBagUsed, 0);
}

TEST_F(HeroItemsTest, WhatScriptsTestIsHeld) {
  // Kind 0 with row 7 and amount 5 needs 500 gold: 500 passes and 499 fails. Kind 2 reads item
  // stack 10 (4 held: 4 passes, 5 fails) and kind 3 reads stuff stack 11 + 1. Index 255 fails for
  // both even with amount 0.
  canvas->nGold = 500;
  EXPECT_TRUE(hero()->hasEnough(0, 7, 5));
  canvas->nGold = 499;
  EXPECT_FALSE(hero()->hasEnough(0, 7, 5));
  stack(10)[2] = 4;
  EXPECT_TRUE(hero()->hasEnough(2, 10, 4));
  EXPECT_FALSE(hero()->hasEnough(2, 10, 5));
  stack(11 + 1)[2] = 2;
  EXPECT_TRUE(hero()->hasEnough(3, 1, 2));
  EXPECT_FALSE(hero()->hasEnough(2, 255, 0));
  EXPECT_FALSE(hero()->hasEnough(3, 255, 0));
}

TEST_F(HeroItemsTest, TheRandomStuffGiftPicksAmongItsGrade) {
  // Ore and Bark carry grade codes 21 and 22, and a gift of grade 20 with the scripted 1 puts 3 on
  // Bark (stack 12). Grade 31 with 0 puts them on Silk (stack 13). Grade 55 gives nothing, so only
  // two texts are queued.
  hero()->nStuffGiftGrade = 20;
  hero()->nStuffGiftCount = 3;
  rng.script({1});
  hero()->giveRandomStuff();
  EXPECT_EQ(stack(11 + 1)[2], 3);
  hero()->nStuffGiftGrade = 31;
  rng.script({0});
  hero()->giveRandomStuff();
  EXPECT_EQ(stack(11 + 2)[2], 3);
  hero()->nStuffGiftGrade = 55;
  hero()->giveRandomStuff();
  EXPECT_EQ(pickups().size(), 2u);
}

// A character's touch script turns the hero to it (opcode 14, reaction
// kind 1): when the receive animation ends the gift arrives and the giver
// vanishes.
TEST_F(HeroItemsTest, AScriptedGiftArrivesAndItsGiverVanishes) {
  XObj* giver = unit(48);
  // The giver starts with cState[7] at 0, so the later 255 shows the gift changed it.
  giver->cState[7] = 0;
  giver->cState[8] = 1;
  // Only entry 1 of the command table is filled; entry 0 stays null.
  game->scriptCommands = new int32_t*[2]();
  game->scriptCommands[1] = new int32_t[1]{command(4, 0, 14, 1 << 17)};
  hero()->nStuffGiftGrade = 20;
  hero()->nStuffGiftCount = 3;
  GameShare touch(1, 4, 0, giver);
  game->script->runScript(&touch);
  ASSERT_EQ(hero()->cState[10], 2);
  EXPECT_EQ(hero()->reactionTarget, giver);
  rng.script({1});
  // At most 30 updates are run, so an animation that never leaves action 2 fails the checks below
  // instead of looping forever.
  for (int t = 0; t < 30 && hero()->cState[10] == 2; ++t) hero()->update(0, 0);
  EXPECT_EQ(hero()->cState[10], 0);
  EXPECT_EQ(stack(11 + 1)[2], 3);
  EXPECT_EQ(pickups(), (std::vector<std::string>{"Gain Bark X3"}));
  // Read as uint8_t so that a signed char holding 255 compares as 255 instead of -1.
  EXPECT_EQ(static_cast<uint8_t>(giver->cState[7]), 255);
}

TEST_F(HeroItemsTest, APickupTextRepeatingThePickupLineIsNotQueued) {
  setTextLines(41);
  hero()->pushPickupText("line 39");
  hero()->pushPickupText("line 39");
  hero()->pushPickupText("other");
  EXPECT_EQ(pickups(), (std::vector<std::string>{"line 39"}));
  const PickupText* first = static_cast<PickupText*>(hero()->vPickupTexts->at(0));
  EXPECT_EQ(first->y, kH - 30);
  EXPECT_EQ(first->colour, 0xFFFFFF);
}

TEST_F(HeroItemsTest, CollectTasksCountTheFirstMatchingActiveTask) {
  // Record 11 is skipped. Record 12 gains the 2 collected (3 to 5) and finishes with state 2 and
  // nTaskDoneTicks 9, so record 13, also a match, stays at 0.
  game->taskRecords[11] = {2, 0, 1, 5, 5};
  game->taskRecords[12] = {1, 0, 1, 5, 3};
  game->taskRecords[13] = {1, 0, 1, 127, 0};
  hero()->giveItem(1, 5, 2, false, false);
  EXPECT_EQ(game->taskRecords[12].current, 5);
  EXPECT_EQ(game->taskRecords[12].state, 2);
  EXPECT_EQ(game->taskRecords[13].current, 0);
  EXPECT_EQ(game->nTaskDoneTicks, 9);
  // With record 12 done, advanceCollectTasks(1, 120) reaches record 13, taking it from 0 to 120.
  hero()->advanceCollectTasks(1, 120);
  EXPECT_EQ(game->taskRecords[13].current, 120);
  // The stored count stops at the top of its byte instead of wrapping.
  hero()->advanceCollectTasks(1, 120);
  // 120 + 120 = 240 is held at 127, and the task finishes with state 2.
  EXPECT_EQ(game->taskRecords[13].current, 127);
  EXPECT_EQ(game->taskRecords[13].state, 2);
}

}  // namespace
}  // namespace zarntest
