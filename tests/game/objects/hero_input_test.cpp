// The hero's controls: the pad, the HUD zones, the commands and the
// flying step.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "game/runtime/ShellServices.h"
#include "game/world/DialogBox.h"
#include "tests/game/objects/hero_fixture.h"
#include "tests/support/recording_controller.h"

namespace zarntest {
namespace {

// The pad centre of the fixture's layout: part 12 at (100, -100) from (0, H).
constexpr int kPadX = 100;
// With the pad centre at (100, 220) in touch space, every pad case below is written as an offset
// from that point.
constexpr int kPadY = 320 - 100;  // the fixture screen is 320 high

// Both hooks set flyMode to 0 and serverDay to 11111 before and after each test. A test that turns
// flight on or supplies a server day therefore leaves neither value behind, and every touch-driven
// path starts with one finger down.
class HeroInputTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    flyMode = 0;
    serverDay = 11111;
    // NoInputReleasesThePadAndIdlesAnAdvancedWalk sets this back to 0 to reach the no-touch path;
    // every other test keeps the count of 1.
    canvas->nTouchCount = 1;  // a finger is down somewhere
  }
  void TearDown() override {
    flyMode = 0;
    serverDay = 11111;
    HeroTest::TearDown();
  }
  // The canvas loads a map entered at (col, row) facing dir.
  void expectMapEntry(int map, int col, int row, int dir) {
    // Both map-entry tests (the replay button and return to town) expect canvas state 104 with
    // load kind 3. The four entry fields are compared one by one, so a failure names the wrong
    // coordinate.
    EXPECT_EQ(canvas->nCanvasState, 104);
    EXPECT_EQ(canvas->nLoadKind, 3);
    EXPECT_EQ(canvas->nEntryMap, map);
    EXPECT_EQ(canvas->nEntryCol, col);
    EXPECT_EQ(canvas->nEntryRow, row);
    EXPECT_EQ(canvas->nEntryDir, dir);
  }
};

TEST_F(HeroInputTest, PadKeysFromTheTouchPoint) {
  struct Case {
    int dx, dy;
    bool strict;
    int key;
  };
  // The reach checks bound the pad radius: (50, 160), about 168 from the centre, still gives 108,
  // while (200, 0) and (150, 150), about 200 and 212 away, give 0. Equal |dx| and |dy| give the
  // diagonal codes -10 to -13, one per quadrant. The centre itself gives 106 when strict is true
  // but 0 when it is false, while (60, -40), about 72 out, gives 106 without strict.
  const Case cases[] = {{150, 0, true, 106},   {100, 100, true, -13},  {-100, -100, true, -11},
                        {50, 160, true, 108},  {200, 0, true, 0},      {150, 150, true, 0},
                        {0, 0, true, 106},     {0, 0, false, 0},       {-150, 0, true, 104},
                        {0, -150, true, 102},  {100, -100, true, -10}, {-100, 100, true, -12},
                        {-30, 150, true, 108}, {60, -40, false, 106}};
  for (const Case& c : cases) {
    // Reset before every case: a call that returns a key writes 1 here, and a call that returns 0
    // leaves the 255, which the next check tells apart.
    hero()->bPadActive = 255;
    EXPECT_EQ(hero()->joystickCommand(kPadX + c.dx, kPadY + c.dy, c.strict), c.key)
        << c.dx << ", " << c.dy;
    EXPECT_EQ(hero()->bPadActive, c.key != 0 ? 1 : 255) << c.dx << ", " << c.dy;
  }
  // A touch 100 straight left of the centre stores the unit direction, cos -1 and sin 0.
  hero()->joystickCommand(kPadX - 100, kPadY, true);
  EXPECT_FLOAT_EQ(hero()->fPadCos, -1.0f);
  EXPECT_FLOAT_EQ(hero()->fPadSin, 0.0f);
}

TEST_F(HeroInputTest, TouchZonesGiveTheirCodesAndElseThePad) {
  // A 40 x 30 small map drawn from (6, 108) spans x 6 to 46 and y 108 to 138, so (26, 123), its
  // middle, hits the world map zone with code 67.
  game->nSmallMapWidth = 40;
  game->nSmallMapHeight = 30;
  struct Case {
    int x, y, code;
  };
  // The status zone on the portrait (part 25 at (30, 30)), the world map's
  // on the small map's picture (40 x 30 from (6, 108)).
  const Case cases[] = {{240, 280, 101}, {290, 280, 103}, {340, 280, 107}, {390, 280, 109},
                        {420, 190, 105}, {250, 200, 15},  {330, 200, 16},  {30, 30, 507},
                        {385, 60, 51},   {470, 10, 55},   {26, 123, 67},   {kPadX + 100, kPadY - 10, 106},
                        {240, 10, 0}};
  // Points that hit no zone fall to the pad: (200, 210) lies 100 right of the pad centre and 10
  // off in y and gives pad key 106, while (240, 10) is neither in a zone nor in pad reach and
  // gives 0.
  for (const Case& c : cases) EXPECT_EQ(hero()->commandAtTouch(c.x, c.y), c.code) << c.x << ", " << c.y;
  // Locking the HUD turns off both the hero's lookup and the canvas's own zone test: (240, 280)
  // gave 101 above and now gives 0 from each.
  game->bHudLocked = true;
  EXPECT_EQ(hero()->commandAtTouch(240, 280), 0);
  EXPECT_EQ(canvas->hitTouchZone(240, 280), 0);
}

TEST_F(HeroInputTest, TheStatusZoneLiesOnThePortraitOfEveryClassOnEveryCanvasWidth) {
  // The portraits of classes 0-2 are parts 25-27, at (30, 30), (32, 30) and
  // (34, 30) from the top-left corner; part 1 is placed from the right edge.
  for (int width : {448, 480, 522, 568, 620}) {
    // The width is stored narrowed to int16_t, which every tested width fits.
    canvas->nCanvasWidth = static_cast<int16_t>(width);
    for (int heroClass = 0; heroClass < 3; ++heroClass) {
      game->nHeroClass = heroClass;
      // For each width and class the portrait sits at x = 30 + 2 * class, y = 30. Offsets of up to
      // 33 either way still give 507, 36 to the right does not, and a point 150 in from the right
      // edge never does, so the zone follows the left-anchored portrait whatever the width.
      const int x = 30 + 2 * heroClass;
      for (const auto& [dx, dy] : {std::pair<int, int>{0, 0}, {-33, -30}, {33, 33}})
        EXPECT_EQ(hero()->commandAtTouch(x + dx, 30 + dy), 507) << width << " class " << heroClass << " " << dx;
      EXPECT_NE(hero()->commandAtTouch(x + 36, 30), 507) << width << " class " << heroClass;
      EXPECT_NE(hero()->commandAtTouch(width - 150, 40), 507) << width << " class " << heroClass;
    }
  }
}

TEST_F(HeroInputTest, AMissingLayoutPartRegistersNoZone) {
  // With the layout rebuilt from buildHudFrames({11}), the world map zone at (385, 60), code 51 in
  // the full layout, answers 0, while the (240, 280) zone still gives 101.
  buildHudFrames({11});
  EXPECT_EQ(hero()->commandAtTouch(385, 60), 0);
  EXPECT_EQ(hero()->commandAtTouch(240, 280), 101);
}

TEST_F(HeroInputTest, TheHpButtonUsesTheHighestFilledStack) {
  // Stacks 0 to 3 hold 2, 0, 0 and 5 potions. Code 15 drinks from stack 3, the highest index
  // holding any, so it drops from 5 to 4, stack 0 keeps its 2, HP goes from 10 to 30 and no
  // purchase starts.
  potions({2, 0, 0, 5});
  hero()->nHp[0] = 10;
  hero()->handleInput(15, false, 0);
  EXPECT_EQ(hero()->nHp[0], 30);
  EXPECT_EQ(stack(3)[2], 4);
  EXPECT_EQ(stack(0)[2], 2);
  EXPECT_FALSE(canvas->bPaymentPending);
}

TEST_F(HeroInputTest, EmptyPotionStacksAskForThePotionPurchase) {
  // With all eight stacks empty, code 16 has nothing to drink and starts the purchase with payment
  // id 13 instead.
  potions({0, 0, 0, 0, 0, 0, 0, 0});
  hero()->handleInput(16, false, 0);
  EXPECT_TRUE(canvas->bPaymentPending);
  EXPECT_EQ(canvas->nPayId, 13);
}

TEST_F(HeroInputTest, ADirectionWithThePadReleasedOnlyTurns) {
  // With the pad released (255), key 106 sets cState[9] and nMoveDir to 1 while cState[10] stays
  // 0.
  hero()->nDirKey = 106;
  hero()->bPadActive = 255;
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->cState[9], 1);
  EXPECT_EQ(hero()->cState[10], 0);
  EXPECT_EQ(hero()->nMoveDir, 1);

  // With the pad held (1), key 108 sets cState[10] to 1 and cState[9] to 0.
  hero()->bPadActive = 1;
  hero()->nDirKey = 108;
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->cState[9], 0);
  EXPECT_EQ(hero()->cState[10], 1);

  hero()->setState(0, 0, 0, false);
  // In flight the diagonal key -13 sets cState[9] to 4 and cState[10] to 11, the action
  // FlyingIgnoresAttackAndSkills starts from.
  flyMode = 1;
  hero()->nDirKey = -13;
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->cState[9], 4);
  EXPECT_EQ(hero()->cState[10], 11);
}

TEST_F(HeroInputTest, NoInputReleasesThePadAndIdlesAnAdvancedWalk) {
  // No finger is down and the pad is flagged held: the call with true as its second argument
  // releases the pad to 255 and takes the state set as 2, 2, 1 back to action 0. A state set with
  // action 11 instead turns bHovering to 1.
  canvas->nTouchCount = 0;
  hero()->bPadActive = 1;
  hero()->setState(2, 2, 1, false);
  hero()->handleInput(0, true, 0);
  EXPECT_EQ(hero()->bPadActive, 255);
  EXPECT_EQ(hero()->cState[10], 0);
  hero()->setState(2, 2, 11, false);
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->bHovering, 1);
}

TEST_F(HeroInputTest, FlyingIgnoresAttackAndSkills) {
  // With action 11 set, attack key 105 starts no attack, and skill key 101 spends no mana (50
  // stays), starts no timer and picks no button (255).
  hero()->setState(0, 0, 11, false);
  hero()->nActionKey = 105;
  hero()->handleInput(0, false, 0);
  EXPECT_FALSE(hero()->bHasAttacked);
  hero()->nActionKey = 101;
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->sAttr[4], 50);
  EXPECT_EQ(hero()->nSkillTimer[0], 0);
  EXPECT_EQ(hero()->nSkillButton, 255);
}

TEST_F(HeroInputTest, TheAttackKeyStartsAnAttackFromIdle) {
  // From idle, key 105 marks bHasAttacked, sets action 3 and clears cState[12] from 2 to 0.
  hero()->nActionKey = 105;
  hero()->cState[12] = 2;
  hero()->handleInput(0, false, 0);
  EXPECT_TRUE(hero()->bHasAttacked);
  EXPECT_EQ(hero()->cState[10], 3);
  EXPECT_EQ(hero()->cState[12], 0);
}

TEST_F(HeroInputTest, SkillsWithoutManaSayItOnce) {
  int16_t* button = hero()->pShortcut[1];
  // Shortcut 1 gets the record {2, 2, 2, 0, 2, 0} and is pressed twice through key 103. Only one
  // notice is queued across both presses, and mana stays at 50.
  const int16_t record[6] = {2, 2, 2, 0, 2, 0};
  for (int i = 0; i < 6; ++i) button[i] = record[i];
  hero()->nActionKey = 103;
  hero()->handleInput(0, false, 0);
  hero()->handleInput(0, false, 0);
  ASSERT_EQ(game->messages.size(), 1);
  EXPECT_EQ(static_cast<Notice*>(game->messages.at(0))->text, "Not enough mana");
  EXPECT_EQ(hero()->sAttr[4], 50);
}

TEST_F(HeroInputTest, SkillIdsOutsideTheSlotsAndRowsDoNothing) {
  // For each of ids 500, 3 and 166, with fields 2 and 4 cleared, key 107 selects no button (255)
  // and queues no notice.
  for (int id : {500, 3, 166}) {
    int16_t* button = hero()->pShortcut[2];
    button[0] = static_cast<int16_t>(id);
    button[2] = 0;
    button[4] = 0;
    hero()->nActionKey = 107;
    hero()->handleInput(0, false, 0);
    EXPECT_EQ(hero()->nSkillButton, 255) << id;
    EXPECT_EQ(game->messages.size(), 0) << id;
  }
}

TEST_F(HeroInputTest, AButtonIsReadyAgainWhenItsTimerRanOut) {
  // Field 4 of shortcut 0 stays 0 while nSkillTimer[0] is 3. It returns to 4, the value a new game
  // starts it with, once the timer is 0.
  hero()->pShortcut[0][4] = 0;
  hero()->nSkillTimer[0] = 3;
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->pShortcut[0][4], 0);
  hero()->nSkillTimer[0] = 0;
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->pShortcut[0][4], 4);
}

TEST_F(HeroInputTest, ScreenCommandsSetTheirLevelStates) {
  struct Case {
    int code, state, tab;
  };
  // From level state 4 every code opens its screen and records 4 as the return state. Codes 501 to
  // 503 also select menu tabs 0 to 2; for the others the tab is not checked (-1).
  const Case cases[] = {{501, 6, 0}, {502, 7, 1}, {503, 8, 2}, {507, 6, -1},
                        {509, 11, -1}, {520, 34, -1}, {67, 10, -1}};
  for (const Case& c : cases) {
    // Each case starts from level state 4, a closed screen, return state 0 and tab 255, so every
    // value checked was written by this command alone.
    setLevelState(4);
    game->bScreenOpen = false;
    canvas->nScreenReturnState = 0;
    menuTab = 255;
    hero()->handleInput(c.code, false, 0);
    EXPECT_EQ(levelState(), c.state) << c.code;
    EXPECT_TRUE(game->bScreenOpen) << c.code;
    EXPECT_EQ(canvas->nScreenReturnState, 4) << c.code;
    if (c.tab >= 0) {
      EXPECT_EQ(menuTab, c.tab) << c.code;
    }
  }
  setLevelState(4);
  // Code 508 opens dialog mode 32 with the quit question as its first text.
  hero()->handleInput(508, false, 0);
  EXPECT_EQ(DialogBox::shared(game)->nMode, 32);
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_EQ(std::string(dialogLines[0]), "Would you like to quit game？");
}

TEST_F(HeroInputTest, TheDailyRewardNeedsTheServerDay) {
  // With serverDay still 11111 from SetUp, the reward is refused: a layout-2 dialog opens whose
  // first text starts with "plz using", and level state stays 4. Once serverDay is 12, the same
  // code moves to state 34 and sets touch cool-down 8.
  hero()->handleInput(55, false, 0);
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_EQ(DialogBox::shared(game)->nLayout, 2);
  EXPECT_EQ(std::string(dialogLines[0]).rfind("plz using", 0), 0u);
  EXPECT_EQ(levelState(), 4);
  serverDay = 12;
  hero()->handleInput(55, false, 0);
  EXPECT_EQ(levelState(), 34);
  EXPECT_EQ(game->nTouchCooldown, 8);
}

// The two video buttons ask the shell for a rewarded video: the diamond
// video only once the server day is known, the stored-amounts video always.
TEST_F(HeroInputTest, TheVideoButtonsAskTheShellForAVideo) {
  struct Case {
    int code, dayAnswer;
    bool asks;
    int kind, cooldown;
  };
  // Code 53 asks only when the controller's day answer is not 11111: with 11111 it shows no video,
  // leaving kind 0 and no cool-down; with 12 it makes one showVideo call, with kind 2 and
  // cool-down 20. Code 66 asks even with 11111, with kind 4 and cool-down 10.
  const Case cases[] = {{53, 11111, false, 0, 0}, {53, 12, true, 2, 20}, {66, 11111, true, 4, 10}};
  for (const Case& c : cases) {
    RecordingController controller;
    controller.serverDayAnswer = c.dayAnswer;
    ControllerInstalled installed(&controller);
    // Both values are reset every case, so the kind and cool-down checked come from this press.
    game->nRewardCooldown = 0;
    canvas->nVideoRewardKind = 0;
    hero()->handleInput(c.code, false, 0);
    // Counting exactly one showVideo call also catches a press that asks twice.
    const bool asked = std::count(controller.calls.begin(), controller.calls.end(), "showVideo") == 1;
    EXPECT_EQ(asked, c.asks) << c.code << " day " << c.dayAnswer;
    EXPECT_EQ(canvas->nVideoRewardKind, c.kind) << c.code;
    EXPECT_EQ(game->nRewardCooldown, c.cooldown) << c.code;
    // While the cool-down runs the button asks nothing.
    controller.calls.clear();
    hero()->handleInput(c.code, false, 0);
    // The first case sets no cool-down, so its second press is not checked.
    if (c.cooldown > 0) {
      EXPECT_TRUE(controller.calls.empty()) << c.code;
    }
  }
}

// The replay button starts the screen's last stage through the stage
// transition, unless the stage panel is up.
TEST_F(HeroInputTest, TheReplayButtonStartsTheLastStage) {
  // Table 12 has one row of width 15: columns 1, 2 and 3 hold 7, 3 and 9, and column 14 holds 2.
  // The entry below reads back (7, 3, 9, 2), so those columns supply map, column, row and facing.
  setTable(12, {tableRow(15, {{1, 7}, {2, 3}, {3, 9}, {14, 2}})}, 15);
  canvas->bStagePanel = true;
  hero()->handleInput(49, false, 0);
  // With the stage panel up, code 49 starts no map load; the same press with the panel down does.
  EXPECT_NE(canvas->nCanvasState, 104);
  canvas->bStagePanel = false;
  hero()->handleInput(49, false, 0);
  expectMapEntry(7, 3, 9, 2);
}

TEST_F(HeroInputTest, FlyingWaitsForItsCooldown) {
  // A running cool-down of 5 blocks code 51 and is left as it is; at 0 the press goes through and
  // restarts it at 20.
  hero()->nFlyCooldown = 5;
  hero()->handleInput(51, false, 0);
  EXPECT_EQ(hero()->nFlyCooldown, 5);
  hero()->nFlyCooldown = 0;
  hero()->handleInput(51, false, 0);
  EXPECT_EQ(hero()->nFlyCooldown, 20);
}

TEST_F(HeroInputTest, ReturnToTownEntersTheRespawnMap) {
  // Scene layer 10 and layer 5 each get a child, and the overlay is kept in pOverlayNode, so the
  // checks can see code 20 empty both layers and clear the pointer.
  e2d::CCNode* scene = e2d::CCDirector::shared()->getActiveScene();
  e2d::CCNode* layer10 = e2d::CCNode::createNode();
  scene->addChildAt(layer10, 0, 10);
  layer10->addChild(e2d::CCNode::createNode());
  e2d::CCNode* overlay = e2d::CCNode::createNode();
  layer(5)->addChild(overlay);
  hero()->pOverlayNode = overlay;
  game->nMapId = 25;
  hero()->handleInput(20, false, 0);
  // From map 25 the entry is map 1 at column 8, row 16, facing 1, with load progress back at 0.
  expectMapEntry(1, 8, 16, 1);
  EXPECT_EQ(canvas->nLoadProgress, 0);
  EXPECT_EQ(layer10->getChildCount(), 0u);
  EXPECT_EQ(layer(5)->getChildCount(), 0u);
  EXPECT_EQ(hero()->pOverlayNode, nullptr);
}

TEST_F(HeroInputTest, ATutorialOrAVideoCooldownTakesNoInput) {
  // All stacks are empty, so a press of 15 that got through would set bPaymentPending. A reward
  // cool-down of 1, and then a locked HUD, each keeps it false.
  potions({0, 0, 0, 0, 0, 0, 0, 0});
  game->nRewardCooldown = 1;
  hero()->handleInput(15, false, 0);
  EXPECT_FALSE(canvas->bPaymentPending);
  game->nRewardCooldown = 0;
  game->bHudLocked = true;
  hero()->handleInput(15, false, 0);
  EXPECT_FALSE(canvas->bPaymentPending);
}

TEST_F(HeroInputTest, TheSpecialStateSpendsACharge) {
  hero()->nActionKey = 205;
  hero()->handleInput(0, false, 0);
  EXPECT_FALSE(hero()->bSpecialActive);  // no charges
  hero()->nSpecialCharges = 2;
  hero()->handleInput(0, false, 0);  // no scene layer 10: no particles
  // One charge is spent (2 to 1), and the run is set up with action 93, 300 ticks, cool-down 14,
  // anchor (10, 10) and scale 1.3.
  EXPECT_TRUE(hero()->bSpecialActive);
  EXPECT_EQ(hero()->nSpecialCharges, 1);
  EXPECT_EQ(hero()->cState[10], 93);
  EXPECT_EQ(hero()->nSpecialTicks, 300);
  EXPECT_EQ(hero()->nSpecialCooldown, 14);
  EXPECT_EQ(hero()->pSpecialAnchor[0], 10);
  EXPECT_EQ(hero()->pSpecialAnchor[1], 10);
  EXPECT_EQ(hero()->pSpecialNode, nullptr);
  EXPECT_FLOAT_EQ(hero()->getScale(), 1.3f);
  // A second press while the run is active spends nothing.
  hero()->handleInput(0, false, 0);
  EXPECT_EQ(hero()->nSpecialCharges, 1);  // not while it runs
}

TEST_F(HeroInputTest, TheMenuLookShowsTheEffectNodeWhenTheSceneHasIt) {
  hero()->showEffectNode();  // the scene lacks it: nothing happens
  // A node tagged 1 inside node 11 of layer 3 starts hidden; code 502 then shows it.
  e2d::CCNode* n11 = e2d::CCNode::createNode();
  layer(3)->addChildAt(n11, 0, 11);
  e2d::CCNode* node = e2d::CCNode::createNode();
  node->setVisible(false);
  n11->addChildAt(node, 0, 1);
  hero()->handleInput(502, false, 0);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(HeroInputTest, WithoutADirectionTheFlyingStepStays) {
  // Position attributes 0 and 1 get known values, so the checks can see that with nMoveDir -1
  // stepForward(1, 11) returns false and moves nothing.
  hero()->sAttr[0] = 37;
  hero()->sAttr[1] = 41;
  hero()->nMoveDir = -1;
  EXPECT_FALSE(hero()->stepForward(1, 11));
  EXPECT_EQ(hero()->sAttr[0], 37);
  EXPECT_EQ(hero()->sAttr[1], 41);
}

}  // namespace
}  // namespace zarntest
