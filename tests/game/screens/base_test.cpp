// The screen pattern: singletons reached through the level's screen table,
// the fade-in, the menu bar, the handler frame, closing and the back key.
#include <gmock/gmock.h>

#include "game/runtime/SoundTables.h"
#include "game/screens/LevelScreenBinding.h"
#include "game/screens/UI_Goods.h"
#include "game/world/DialogBox.h"
#include "tests/game/screens/screen_fixture.h"
#include "tests/support/draw_recorder.h"

namespace zarntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The effect table is indexed from kFirstEffectId, so effect 37 sits at 37 - kFirstEffectId. It is
// the sound these tests expect a hit on a zone or tab to play.
const char* clickName() { return effectNames[37 - kFirstEffectId]; }

// A screen the HUD made on demand; counts its destructions.
int extraScreensDestroyed = 0;
class ExtraScreen : public GameUI {
 public:
  using GameUI::GameUI;
  // The counter is global, so each test that reads it sets it to zero first.
  ~ExtraScreen() override { ++extraScreensDestroyed; }
};

using BaseTest = ScreenTest;

// bNoLevel is cleared and the screen unhidden before the tick; these are the conditions under
// which the test expects update to pass -7 to the bound screen.
TEST_F(BaseTest, ALevelStateReachesItsScreensSingletonThroughTheTable) {
  bindLevelScreen<ProbeScreen>(6);
  const LevelScreen& row = Game::levelScreens[6];
  ASSERT_NE(row.shared, nullptr);
  EXPECT_EQ(row.shared(game), screen);
  EXPECT_EQ(row.shared(game), row.shared(game)) << "made once, then kept";
  game->bNoLevel = false;
  setLevelState(6);
  screen->bHidden = false;
  Game::update(game, -7, 0);
  EXPECT_THAT(screen->codes, ElementsAre(-7)) << "the tick called the singleton's handler";
}

// Goods has both a touch handler and a painter in its row. States 4, 9, 12, 13 and 35 have no
// singleton in the table.
TEST_F(BaseTest, TheGoodsStateReachesTheGoodsSingleton) {
  const LevelScreen& row = Game::levelScreens[7];
  ASSERT_NE(row.shared, nullptr);
  EXPECT_EQ(row.shared(game), UI_Goods::shared(game));
  EXPECT_NE(row.handleTouch, nullptr);
  EXPECT_NE(row.paint, nullptr);
  EXPECT_NE(GameUI::menuTabOpeners[1], nullptr) << "the goods tab opens it";
  for (int state : {4, 9, 12, 13, 35}) EXPECT_EQ(Game::levelScreens[state].shared, nullptr) << state;
}

TEST_F(BaseTest, EquipmentLooksFollowSlotsZeroOneTwoAndFour) {
  setTable(3, {equipRow(1, {{23, 2}}), equipRow(5, {{23, 1}}), equipRow(2, {{23, 3}})}, 39);
  // Four variant lists of four images each (ids past the image table, so
  // nothing is loaded), all at variant 3.
  canvas->pVariantLists = new int16_t*[4]();
  canvas->pVariantSel = new int16_t[4]();
  for (int i = 0; i < 4; ++i) {
    canvas->pVariantLists[i] = new int16_t[4]{9000, 9001, 9002, 9003};
    canvas->pVariantSel[i] = 3;
  }
  // The results follow the table by position. Value 1 picks row 0, where attribute 23 is 2, and
  // value 2 picks row 1, where it is 1. Slot 0 drives group 0 and slot 4 drives group 3, while the
  // empty slots 1 and 2 fall back to look 0.
  hero->pFurnishment[0][0] = 1;  // row 0
  hero->pFurnishment[4][0] = 2;  // row 1
  hero->pFurnishment[3][0] = 3;  // slot 3 shows no look
  screen->refreshEquipmentLooks();
  EXPECT_EQ(canvas->pVariantSel[0], 2);
  EXPECT_EQ(canvas->pVariantSel[1], 0) << "an empty slot: look 0";
  EXPECT_EQ(canvas->pVariantSel[2], 0);
  EXPECT_EQ(canvas->pVariantSel[3], 1);
}

// Before each slot is tried, every group is reset to 3. Switching a slot to row 0, whose look is
// 2, may change only that slot's group; slots 3, 5, 6 and 7 change none.
TEST_F(BaseTest, EquippingASlotSwitchesOnlyTheLookOfThatSlotsImageGroup) {
  setTable(3, {equipRow(1, {{23, 2}})}, 39);
  canvas->pVariantLists = new int16_t*[4]();
  canvas->pVariantSel = new int16_t[4]();
  for (int i = 0; i < 4; ++i) canvas->pVariantLists[i] = new int16_t[4]{9000, 9001, 9002, 9003};
  // Slot -> the image group it shows (-1: none).
  const int groupOfSlot[8] = {0, 1, 2, -1, 3, -1, -1, -1};
  for (int slot = 0; slot < 8; ++slot) {
    for (int i = 0; i < 4; ++i) canvas->pVariantSel[i] = 3;
    screen->switchLook(slot, 0);
    for (int group = 0; group < 4; ++group) {
      EXPECT_EQ(canvas->pVariantSel[group], group == groupOfSlot[slot] ? 2 : 3)
          << "slot " << slot << " group " << group;
    }
  }
}

// The panel's alpha starts at 150 and rises by the fade step of 20 on each paint, capped at 255,
// so seven paints give 150, 170, 190, 210, 230, 250, 255. The loop stops once the screen's own
// paint has run, and never goes past ten paints.
TEST_F(BaseTest, FadeInPaintsTheMenuPanelFrom150By20To255AndLosesTapsMeanwhile) {
  screen->open();
  std::vector<int> alphas;
  const int tap = touchWord(120, 120);  // inside zone 5
  // A tap is sent after each paint while bFadeIn is still set. The test expects each of these taps
  // to yield no code and no sound.
  for (int i = 0; i < 10 && screen->paints == 0; ++i) {
    DrawRecorder rec(port());
    screen->paint(port(), 6);
    for (const RVX::FrameDraw& f : rec.frames()) {
      EXPECT_EQ(f.group, canvas->pUiGroup24);
      EXPECT_EQ(f.frame, 0);
      EXPECT_EQ(f.part, -1);
      EXPECT_EQ(f.x, kW / 2);
      EXPECT_EQ(f.y, kH / 2);
      alphas.push_back(f.alpha);
    }
    if (screen->bFadeIn) screen->handleTouch(0, 6, tap);
  }
  EXPECT_THAT(alphas, ElementsAre(150, 170, 190, 210, 230, 250, 255));
  EXPECT_THAT(screen->codes, IsEmpty()) << "taps during the fade are lost";
  EXPECT_THAT(sound.effectsPlayed(), IsEmpty());
  screen->handleTouch(0, 6, tap);
  EXPECT_THAT(screen->codes, ElementsAre(5)) << "after the fade the zone answers";
  EXPECT_THAT(sound.effectsPlayed(), ElementsAre(clickName()));
}

// In the hits and misses these tests check, each tab takes a box 30 to either side of its anchor
// and 20 up or down. Tab i sets level state 6 + i.
TEST_F(BaseTest, OverlappingMenuTabsGiveTheHigherOne) {
  std::vector<std::pair<int, int>> tabs;
  for (int i = 0; i < 9; ++i) tabs.push_back({-280 + 70 * i, -130});
  // Tab 4's box spans x -30 to 30 and tab 5's spans -10 to 50. A tap at -5 falls in both and gives
  // tab 5; a tap at -25 falls only in tab 4.
  tabs[5] = {20, -130};  // overlaps tab 4 at (0, -130)
  setLayoutFrame(21, tabs);
  game->bScreenOpen = false;
  EXPECT_TRUE(screen->handleMenuBarTouch(kW / 2 - 5, kH / 2 - 130));
  EXPECT_EQ(levelState(), 11);
  EXPECT_EQ(menuTab, 5);
  EXPECT_TRUE(game->bScreenOpen);
  EXPECT_THAT(sound.effectsPlayed(), ElementsAre(clickName()));
  EXPECT_TRUE(screen->handleMenuBarTouch(kW / 2 - 25, kH / 2 - 130));
  EXPECT_EQ(levelState(), 10);
  EXPECT_EQ(menuTab, 5) << "the map tab leaves the menu tab";
}

// Tabs 3, 6 and 7 open no screen, but the tap is still reported as handled. State, menu tab and
// bScreenOpen keep their values.
TEST_F(BaseTest, TabsWithoutAScreenTakeTheTapAndChangeNothing) {
  setLevelState(7);
  menuTab = 1;
  for (int tab : {3, 6, 7}) {
    game->bScreenOpen = false;
    EXPECT_TRUE(screen->handleMenuBarTouch(kW / 2 - 280 + 70 * tab, kH / 2 - 130)) << tab;
    EXPECT_EQ(levelState(), 7) << tab;
    EXPECT_EQ(menuTab, 1) << tab;
    EXPECT_FALSE(game->bScreenOpen) << tab;
  }
}

// The opener's zero alpha is overwritten. The menu bar sets 150 after the opener returns.
TEST_F(BaseTest, ATabOpensItsScreenFadingIn) {
  GameUI::menuTabOpeners[0] = [](Game* g) -> GameUI* {
    ProbeScreen* s = ProbeScreen::shared(g);
    s->open();
    s->nFadeAlpha = 0;  // the menu bar's own start value must win
    return s;
  };
  screen->bHidden = true;
  EXPECT_TRUE(screen->handleMenuBarTouch(kW / 2 - 280 + 30, kH / 2 - 130 + 20));
  EXPECT_EQ(levelState(), 6);
  EXPECT_EQ(menuTab, 0);
  EXPECT_FALSE(screen->bHidden);
  EXPECT_TRUE(screen->bFadeIn);
  EXPECT_EQ(screen->nFadeAlpha, 150);
}

// A tap 31 across or 21 down from tab 0's anchor misses. The handler still resets nTouchX1 to -1.
TEST_F(BaseTest, AMissOnTheMenuBarAnswersFalseAndStillClearsTheTouch) {
  setLevelState(7);
  canvas->nTouchX1 = 50;
  canvas->nTouchY1 = 60;
  EXPECT_FALSE(screen->handleMenuBarTouch(kW / 2 - 280 + 31, kH / 2 - 130));  // the gap
  EXPECT_FALSE(screen->handleMenuBarTouch(kW / 2 - 280, kH / 2 - 130 + 21));
  EXPECT_EQ(canvas->nTouchX1, -1);
  EXPECT_EQ(levelState(), 7);
  EXPECT_THAT(sound.effectsPlayed(), IsEmpty());
}

// The anchors here sit at -200, -150 and -100. A tap at -50 is 50 from the nearest anchor, so it
// misses; a tap at -100 hits tab 2, which gives state 8.
TEST_F(BaseTest, ATabWithoutAnAnchorHasNoBox) {
  // The layout frame stops after tab 2: tabs 3-8 are not there to hit.
  setLayoutFrame(21, {{-200, -130}, {-150, -130}, {-100, -130}});
  EXPECT_FALSE(screen->handleMenuBarTouch(kW / 2 - 50, kH / 2 - 130));
  EXPECT_FALSE(screen->handleMenuBarTouch(kW / 2 + 200, kH / 2 - 130));
  EXPECT_TRUE(screen->handleMenuBarTouch(kW / 2 - 100, kH / 2 - 130));
  EXPECT_EQ(levelState(), 8);
}

// close() puts back nScreenReturnState, clears the payment flag, sets menuTab to 255, and zeroes
// every touch field. It also deletes and empties the extra-screen list.
TEST_F(BaseTest, CloseRestoresTheReturnStateAndLeavesNoTouch) {
  extraScreensDestroyed = 0;
  game->extraScreens.append(new ExtraScreen(game));
  game->extraScreens.append(new ExtraScreen(game));
  setLevelState(7);
  canvas->nScreenReturnState = 19;
  canvas->bPaymentPending = true;
  game->bScreenOpen = true;
  menuTab = 1;
  canvas->nTouchX1 = 10;
  canvas->nTouchY1 = 11;
  canvas->nTouchX2 = 12;
  canvas->nTouchY2 = 13;
  canvas->nTouchCount = 2;
  canvas->nMovedPoint = 1;
  canvas->nTouchWord = touchWord(10, 11);
  screen->close();
  EXPECT_EQ(levelState(), 19);
  EXPECT_FALSE(canvas->bPaymentPending);
  EXPECT_EQ(menuTab, 255);
  EXPECT_FALSE(game->bScreenOpen);
  EXPECT_EQ(game->extraScreens.size(), 0);
  EXPECT_EQ(extraScreensDestroyed, 2) << "the list owns the HUD's extra screens";
  EXPECT_EQ(canvas->nTouchX1, 0);
  EXPECT_EQ(canvas->nTouchY1, 0);
  EXPECT_EQ(canvas->nTouchX2, 0);
  EXPECT_EQ(canvas->nTouchY2, 0);
  EXPECT_EQ(canvas->nTouchCount, 0);
  EXPECT_EQ(canvas->nMovedPoint, 0);
  EXPECT_EQ(canvas->nTouchWord, 0);
}

// The tap at (5, 5) lands in the close zone, which gives code -7. The click sound plays and the
// screen closes as close() does.
TEST_F(BaseTest, TheCloseZoneClicksClosesAndMarksNoScreenOpen) {
  screen->bHidden = false;
  setLevelState(6);
  canvas->nScreenReturnState = 4;
  game->bScreenOpen = true;
  screen->handleTouch(0, 6, touchWord(5, 5));
  EXPECT_THAT(screen->codes, ElementsAre(-7));
  EXPECT_THAT(sound.effectsPlayed(), ElementsAre(clickName()));
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game->bScreenOpen);
  EXPECT_EQ(menuTab, 255);
}

// A tap outside every zone gives no code and no sound and leaves the state as it was.
TEST_F(BaseTest, ATapOnNoZoneGivesCodeZeroWithoutASound) {
  screen->bHidden = false;
  setLevelState(6);
  screen->handleTouch(0, 6, touchWord(300, 300));
  EXPECT_THAT(screen->codes, IsEmpty());
  EXPECT_THAT(sound.effectsPlayed(), IsEmpty());
  EXPECT_EQ(levelState(), 6);
  EXPECT_EQ(canvas->nTouchX1, -1) << "the handler's end clears the touch";
}

TEST_F(BaseTest, EmptyingTheSceneFlagsDeletesTheExtraScreens) {
  extraScreensDestroyed = 0;
  game->extraScreens.append(new ExtraScreen(game));
  Game::clearSceneFlags(game);
  EXPECT_EQ(game->extraScreens.size(), 0);
  EXPECT_EQ(extraScreensDestroyed, 1);
}

// For state 6, which has a bound screen, the back key acts as that screen's close tap. For state
// 9, which has no screen, it opens the quit dialog and keeps the state.
TEST_F(BaseTest, TheBackKeyGoesToTheScreenOfItsStateElseAsksToQuit) {
  bindLevelScreen<ProbeScreen>(6);
  canvas->nCanvasState = 101;
  screen->bHidden = false;
  setLevelState(6);
  canvas->nScreenReturnState = 4;
  canvas->onBackKey();
  EXPECT_THAT(screen->codes, ElementsAre(-7));
  EXPECT_EQ(levelState(), 4);
  EXPECT_EQ(dialogLines, nullptr);
  setLevelState(9);  // a menu tab without a screen
  canvas->onBackKey();
  EXPECT_NE(dialogLines, nullptr) << "the quit question";
  EXPECT_EQ(levelState(), 9);
}

// Digits of one number are drawn 7 apart, and each frame's part is the digit's value, so '2' uses
// part 2. The second call, with its flag set, draws "3" at x 100 from pUiGroup3.
TEST_F(BaseTest, DrawingHelpersPlaceDigitsAndCornerTexts) {
  DrawRecorder rec(port());
  screen->drawNumberAligned(port(), 100, 40, "12", 6, false, 7);
  screen->drawNumberAligned(port(), 100, 40, "3", 6, true, 7);
  const auto frames = rec.frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].x, 50);
  EXPECT_EQ(frames[1].x, 57);
  EXPECT_EQ(frames[1].part, 2);
  EXPECT_EQ(frames[2].x, 100);
  EXPECT_EQ(frames[2].group, canvas->pUiGroup3);
  rec.clear();
  port()->setFontSize(18);
  // The labels are drawn at font size 30 and the caller's size of 18 is put back afterwards. An
  // empty label draws nothing, so the two calls give two texts. The left label sits at x 8 and y
  // 300 - 2 = 298 with anchor 0x110; the right one sits at kW - 8 with anchor 0x1100.
  GameUI::drawCornerLabels(port(), "Back", "", 8, 300, 0x00FF00, kW);
  GameUI::drawCornerLabels(port(), "", "Next", 8, 300, 0x00FF00, kW);
  const auto texts = rec.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Back");
  EXPECT_EQ(texts[0].x, 8);
  EXPECT_EQ(texts[0].y, 298);
  EXPECT_EQ(texts[0].anchor, 0x110);
  EXPECT_EQ(texts[0].fontSize, 30);
  EXPECT_EQ(texts[1].x, kW - 8);
  EXPECT_EQ(texts[1].anchor, 0x1100);
  EXPECT_EQ(port()->fontSize(), 18) << "the size comes back";
}

// With the flag off, the distance is the x difference between the parts: 25 - (-40) = 65. With the
// flag on, it is the y difference: -30 - 10 = -40. Part 7 is absent, so the result is 0.
TEST_F(BaseTest, AnchorDistanceMeasuresBetweenLayoutParts) {
  setLayoutFrame(3, {{-40, 10}, {25, -30}});
  EXPECT_EQ(screen->anchorDistance(3, 0, 3, 1, false), 65);
  EXPECT_EQ(screen->anchorDistance(3, 0, 3, 1, true), -40);
  EXPECT_EQ(screen->anchorDistance(3, 0, 3, 7, false), 0) << "a missing part measures nothing";
  EXPECT_TRUE(screen->openTransitionDone(port(), kW / 2, kH / 2));
}

// Language 0 selects these captions. A fresh screen starts hidden, with the fade step of 20 that
// the fade test counts on.
TEST_F(BaseTest, ConstructionSetsTheChineseCaptionsAndTheFadeStep) {
  gameLanguage = 0;
  ProbeScreen fresh(game);
  EXPECT_EQ(fresh.strActionNames[0], "装备");
  EXPECT_EQ(fresh.strActionNames[11], "丢弃");
  EXPECT_TRUE(fresh.bHidden);
  EXPECT_EQ(fresh.nFadeStep, 20);
  EXPECT_EQ(fresh.pCanvas, canvas);
}

}  // namespace
}  // namespace zarntest
