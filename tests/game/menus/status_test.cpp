// The status screen on the demo level: opened from the HUD's portrait, its
// menu bar, adding points, the reset question, what it draws, and the
// tutorials that run on it or pass through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/UI_Goods.h"
#include "game/world/DialogBox.h"
#include "tests/game/menus/menus_fixture.h"

namespace zarntest {
namespace {

// Starts every test with attribute 0 selected, five free points and nothing recorded as added to
// any attribute, since the add and reset tests count from these.
class StatusTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    if (HasFatalFailure()) return;
    status()->nSelectedAttr = 0;
    hero()->nStatusPoints = 5;
    hero()->nAddedStr = hero()->nAddedVit = hero()->nAddedAgi = hero()->nAddedSpi = 0;
  }
  // Attribute j is cell part 7 + j of layout 0 and add button part j of layout 14. For j 0 to 3
  // these are strength, vitality, agility and spirit, held in sAttr 7, 9, 8 and 26.
  void tapCell(int j) { tapLayout(0, 7 + j); }
  void tapAdd(int j) { tapLayout(14, j); }
};

// The portrait's command records state 4 as the state to return to and plays the opening sound.
TEST_F(StatusTest, ThePortraitOpensTheScreenFadingInFrom150) {
  hero()->runCommand(507);
  EXPECT_EQ(levelState(), kStatusState);
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_EQ(canvas_->nScreenReturnState, 4);
  EXPECT_EQ(sound_.effectsPlayed(), (std::vector<std::string>{"opening.wav"}));
  EXPECT_FALSE(status()->bHidden);
  std::vector<int> alphas;
  // At most ten frames are drawn, so a fade that never ends fails instead of looping. The alpha
  // climbs by 20 a tick from 150 and stops at 255, so 250 + 20 gives 255 and the fade ends there.
  for (int i = 0; i < 10 && status()->bFadeIn; ++i) {
    const auto calls = paintRecorded();
    for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup24, 0)) alphas.push_back(f.alpha);
    // The menu bar is drawn at full alpha over the fading page.
    ASSERT_EQ(framesOf(calls, canvas_->pUiGroup24, 21).size(), 1u);
    EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 21)[0].alpha, 255);
    tick();
  }
  EXPECT_EQ(alphas, (std::vector<int>{150, 170, 190, 210, 230, 250, 255}));
  EXPECT_EQ(menuTab, 0);
}

TEST_F(StatusTest, TheMenuBarLeadsToTheOtherMenus) {
  struct Case {
    int tab, state;
  };
  // Tabs 4 and 5 open states 10 and 11, tab 8 opens the system screen, and tab 0 stays on the
  // status screen.
  for (const Case& c : {Case{4, 10}, Case{5, 11}, Case{8, kSystemState}, Case{0, kStatusState}}) {
    openStatus();
    tapLayout(21, c.tab);
    EXPECT_EQ(levelState(), c.state) << "tab " << c.tab;
    EXPECT_TRUE(game_->bScreenOpen);
    // Puts the level back in state 4 between cases, so that the next openStatus starts as it does
    // from the level.
    Game::accessVar(game_, 0, 4, true);
  }
}

TEST_F(StatusTest, TheBagTabOpensTheGoodsScreenThatThenTakesTaps) {
  retarget(UI_Goods::shared(game_));
  openStatus();
  tapLayout(21, 1);
  UI_Goods* goods = UI_Goods::shared(game_);
  EXPECT_EQ(levelState(), kGoodsState);
  EXPECT_EQ(menuTab, 1);
  EXPECT_TRUE(goods->bFadeIn);
  endFade(goods->bFadeIn);
  // The goods screen's own tab now answers: the helmet tab lists the cap.
  tapLayout(1, 23 + 2);
  EXPECT_EQ(goods->nTab, 2);
  EXPECT_EQ(goods->pItemList.size(), 1u);
  backKey();
  EXPECT_EQ(levelState(), 4);
}

TEST_F(StatusTest, AnotherAttributesButtonFirstOnlySelectsIt) {
  openStatus();
  const int vit = hero()->sAttr[9];
  // With strength selected, vitality's button only moves the selection; the value and the points
  // stay the same until the second tap.
  tapAdd(1);
  EXPECT_EQ(status()->nSelectedAttr, 1);
  EXPECT_EQ(hero()->sAttr[9], vit);
  EXPECT_EQ(hero()->nStatusPoints, 5);
  tapAdd(1);
  EXPECT_EQ(hero()->sAttr[9], vit + 1);
  EXPECT_EQ(hero()->nStatusPoints, 4);
}

TEST_F(StatusTest, EachAttributeTakesOnePointWithItsBonus) {
  openStatus();
  XPlayer* h = hero();
  h->nHp[0] = 30;
  struct Case {
    int j, attribute, hpMax, manaMax;
  };
  // Vitality adds 5 to the hit point maximum and spirit adds 10 to sAttr[6], the mana maximum;
  // strength and agility add to neither.
  for (const Case& c : {Case{0, 7, 0, 0}, Case{1, 9, 5, 0}, Case{2, 8, 0, 0}, Case{3, 26, 0, 10}}) {
    const int value = h->sAttr[c.attribute];
    const int hpMax = h->nHp[1];
    const int manaMax = h->sAttr[6];
    const int points = h->nStatusPoints;
    // Selecting the cell first makes the add tap count at once.
    tapCell(c.j);
    EXPECT_EQ(status()->nSelectedAttr, c.j);
    tapAdd(c.j);
    EXPECT_EQ(h->sAttr[c.attribute], value + 1) << "attribute " << c.j;
    EXPECT_EQ(h->nHp[1], hpMax + c.hpMax);
    EXPECT_EQ(h->nHp[0], 30) << "the current hit points stay";
    EXPECT_EQ(h->sAttr[6], manaMax + c.manaMax);
    EXPECT_EQ(h->nStatusPoints, points - 1);
  }
  EXPECT_EQ(h->nAddedStr, 1);
  EXPECT_EQ(h->nAddedVit, 1);
  EXPECT_EQ(h->nAddedAgi, 1);
  EXPECT_EQ(h->nAddedSpi, 1);
}

TEST_F(StatusTest, WithoutPointsTheAddButtonOnlyToasts) {
  openStatus();
  hero()->nStatusPoints = 0;
  const int str = hero()->sAttr[7];
  tapAdd(0);
  EXPECT_EQ(toast(), "Status points is null，plz reset or level up");
  EXPECT_EQ(hero()->sAttr[7], str);
  EXPECT_EQ(hero()->nStatusPoints, 0);
  // Language 1 switches the same toast to Chinese.
  gameLanguage = 1;
  tapAdd(0);
  EXPECT_EQ(toast(), "主角属性点不足，请洗点或者升级主角");
}

TEST_F(StatusTest, AResetGivesBackWhatThreeVitAndTwoSpiAdded) {
  openStatus();
  XPlayer* h = hero();
  // The first tap only selects vitality and the next three add, so vitality gets 3 points. Spirit
  // gets 2 the same way, which uses all five.
  tapAdd(1);
  for (int i = 0; i < 3; ++i) tapAdd(1);
  tapAdd(3);
  for (int i = 0; i < 2; ++i) tapAdd(3);
  ASSERT_EQ(h->nStatusPoints, 0);
  const int hpMax = h->nHp[1];
  const int manaMax = h->sAttr[6];
  canvas_->nGold = 10000;
  tapLayout(0, 22);
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_STREQ(dialogLines[0], "Cost 10000 gold reset attribute points?");
  EXPECT_EQ(DialogBox::shared(game_)->nMode, DialogBox::kModeResetPoints);
  answerYes();
  EXPECT_EQ(dialogLines, nullptr);
  // The three vitality points gave 15 hit points and the two spirit points gave 20 mana. The reset
  // takes them back, returns the five points and costs the whole 10000 gold.
  EXPECT_EQ(h->nHp[1], hpMax - 15);
  EXPECT_EQ(h->sAttr[6], manaMax - 20);
  EXPECT_EQ(h->nStatusPoints, 5);
  EXPECT_EQ(canvas_->nGold, 0);
  EXPECT_EQ(toast(), " Purchase success ");
}

TEST_F(StatusTest, ThePageShowsValuesAttributesBarsAndHelp) {
  openStatus();
  XPlayer* h = hero();
  h->nHp[0] = 33;
  h->nHp[1] = 66;
  h->sAttr[4] = 0;
  h->sAttr[6] = 0;
  status()->nSelectedAttr = 2;
  const auto calls = paintRecorded();
  // Derived values: nine lines, the sixth fixed.
  const auto values = anchor(canvas_->pUiGroup24, 0, 42);
  EXPECT_EQ(digitsAt(calls, 6, values.first + 30, values.second - 4 + 20 * 5, 6), "85%");
  EXPECT_EQ(digitsAt(calls, 6, values.first + 30, values.second - 4, 6),
            std::to_string(Game::computeStat(game_, 0, h)));
  EXPECT_EQ(digitsAt(calls, 6, values.first + 30, values.second - 4 + 20 * 2, 6),
            std::to_string(Game::computeStat(game_, 2, h)) + "%");
  // Attributes and the selection with its add button.
  const auto agi = anchor(canvas_->pUiGroup24, 0, 9);
  EXPECT_EQ(digitsAt(calls, 24, agi.first - 20, agi.second - 20, 20), std::to_string(h->sAttr[8]));
  const auto marks = framesOf(calls, canvas_->pUiGroup3, 1);
  int selections = 0;
  for (const RVX::FrameDraw& f : marks) {
    // Part 6 of frame 1 marks the selection. Exactly one is drawn, at agility's x, because
    // attribute 2 is selected.
    if (f.part != 6) continue;
    ++selections;
    EXPECT_EQ(f.x, agi.first);
  }
  EXPECT_EQ(selections, 1);
  const auto adds = framesOf(calls, canvas_->pUiGroup24, 14);
  ASSERT_EQ(adds.size(), 1u);
  // The single add button is drawn with its part equal to the selected index, 2.
  EXPECT_EQ(adds[0].part, 2);
  // Bars: half the hit points fill 33 of 66 pixels; a maximum of 0 is empty.
  const auto hpBar = anchor(canvas_->pUiGroup24, 0, 21);
  const auto manaBar = anchor(canvas_->pUiGroup24, 0, 23);
  // Part 3 is the hit point fill and part 4 the mana fill. Both are drawn clipped, and the hit
  // point clip's left edge sits 33 pixels left of the bar's anchor.
  for (const RVX::FrameDraw& f : marks) {
    if (f.part == 3) {
      ASSERT_TRUE(f.clipped);
      EXPECT_EQ(f.clip[0], hpBar.first - 33);
      EXPECT_EQ(f.clip[2] - f.clip[0], 33);
    }
    if (f.part == 4) {
      ASSERT_TRUE(f.clipped);
      EXPECT_EQ(f.clip[2] - f.clip[0], 0);
    }
  }
  // Current and maximum are joined by *.
  EXPECT_EQ(digitsAt(calls, 6, hpBar.first - 20, hpBar.second + 10, 6), "33*66");
  EXPECT_EQ(digitsAt(calls, 6, manaBar.first - 20, manaBar.second + 10, 6), "0*0");
  // Free points and the help text of the selection.
  const auto points = anchor(canvas_->pUiGroup24, 0, 20);
  EXPECT_EQ(digitsAt(calls, 6, points.first - 5, points.second - 4, 6), "5");
  // Only the selected attribute's help is drawn as text; the numbers above are drawn as digits.
  EXPECT_EQ(textsOf(calls), (std::vector<std::string>{"AGI：add CRI rate and dod rate"}));
  // Without points no add button.
  h->nStatusPoints = 0;
  EXPECT_TRUE(framesOf(paintRecorded(), canvas_->pUiGroup24, 14).empty());
}

TEST_F(StatusTest, TheAddPointsTutorialTakesOnlyItsTargets) {
  openStatus();
  XPlayer* h = hero();
  h->bStatusTutorial = true;
  h->nTutorialStep = 1;
  game_->bHudLocked = true;
  const int str = h->sAttr[7];
  // Off target: nothing.
  tapLayout(0, 5);
  EXPECT_EQ(h->nTutorialStep, 1);
  EXPECT_EQ(levelState(), kStatusState);
  // Cell 0, strength, is the step's target and moves the step to 2.
  tapCell(0);
  EXPECT_EQ(h->nTutorialStep, 2);
  // The cool-down the step set holds the next step back.
  tapAdd(0);
  EXPECT_EQ(h->nTutorialStep, 2);
  // Eight ticks outlast the cool-down, and the add tap then only advances the step.
  for (int i = 0; i < 8; ++i) tick();
  tapAdd(0);
  EXPECT_EQ(h->nTutorialStep, 3);
  EXPECT_EQ(h->sAttr[7], str) << "the tutorial adds no point";
  EXPECT_EQ(h->nStatusPoints, 5);
  // Part 22, which asks the reset question outside the tutorial, ends the tutorial here. The step
  // becomes -1, the HUD unlocks and the screen closes to state 4.
  tapLayout(0, 22);
  EXPECT_EQ(h->nTutorialStep, -1);
  EXPECT_FALSE(h->bStatusTutorial);
  EXPECT_FALSE(game_->bHudLocked);
  EXPECT_EQ(levelState(), 4);
}

TEST_F(StatusTest, TheEquipTutorialPassesOnToTheGoodsScreenWithoutFade) {
  retarget(UI_Goods::shared(game_));
  openStatus();
  XPlayer* h = hero();
  h->bEquipTutorial = true;
  h->nTutorialStep = 1;
  tapLayout(21, 1);
  // The equip tutorial advances to step 2 on the bag tab, and the goods screen opens already at
  // full alpha.
  EXPECT_EQ(h->nTutorialStep, 2);
  EXPECT_EQ(levelState(), kGoodsState);
  UI_Goods* goods = UI_Goods::shared(game_);
  EXPECT_FALSE(goods->bFadeIn);
  EXPECT_FALSE(goods->bHidden);
  EXPECT_EQ(goods->nFadeAlpha, 255);
}

TEST_F(StatusTest, UnderTutorialFourOnlyTheBackKeyActs) {
  openStatus();
  hero()->bTutorial4 = true;
  const int str = hero()->sAttr[7];
  // With bTutorial4 set, the add tap changes nothing and plays no sound, while the back key still
  // closes the screen.
  tapAdd(0);
  EXPECT_EQ(hero()->sAttr[7], str);
  EXPECT_TRUE(sound_.effectsPlayed().empty());
  backKey();
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
}

}  // namespace
}  // namespace zarntest
