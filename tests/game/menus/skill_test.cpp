// The skill screen on the demo level: opened from the status screen's menu
// bar and the HUD, selecting and describing, adding points under the
// prerequisites, the maximum and the points, the skill buttons, the reset
// question, what it draws, and the skill tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/TableCells.h"
#include "tests/game/menus/menus_fixture.h"

namespace zarntest {
namespace {

// Puts the skill screen and the hero's skill data into one known state before each test, so that
// no test depends on what another left behind on the screen or the hero.
class SkillTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    // Returns when the base setup has already failed fatally, so the resets below never touch a
    // fixture that was not built.
    if (HasFatalFailure()) return;
    skill()->nSelectedSkill = 0;
    skill()->nMode = UI_Skill::kModeGrid;
    skill()->nShortcutSlot = 0;
    // Element 1 of a record is the skill's level in every test here. Zeroing it for records 0 to
    // 29 leaves each skill unlearnt, which the unlearnt-skill test relies on.
    for (int i = 0; i < 30; ++i) slot(i)[1] = 0;
    // Element 0 of a button holds the skill it carries, and -1 leaves it empty; the move test
    // expects that value on button 1 afterwards.
    for (int k = 0; k < 4; ++k) hero()->pShortcut[k][0] = -1;
    hero()->nSkillPoints = 0;
  }
  // Points into the hero's record for a skill. Elements 2 to 5 are written from the skill's table
  // row when a point is added, as the add-point test checks.
  int16_t* slot(int skill) const { return hero()->skillSlot(skill); }
  Vector* table() const { return tables::skillTable(canvas_); }
  // Stores the text as column 10 of a table row, which the add-point cases use as prerequisites.
  // The parts have the form skill/level and are joined by %, and -1/0 is the case that asks for
  // nothing.
  void setPrerequisites(int row, std::string text) {
    GameCanvas::accessDataSetField(table(), row, 10, 0, &text, true);
  }
  // Skill i's grid cell is part 14 + i of layout 2. Skill 1, for example, is part 15, the cell the
  // page test anchors its level digits to.
  void tapSkill(int i) { tapLayout(2, 14 + i); }
  // Selects a skill and opens its action menu.
  void openMenuOf(int i) {
    // The first tap on an unselected skill only selects and describes it, so that case takes two
    // taps; on the selected skill one tap opens the menu.
    if (skill()->nSelectedSkill != i) tapSkill(i);
    tapSkill(i);
    // A fatal assertion inside a helper only leaves the helper, and the calling test goes on
    // unless it checks for the failure.
    ASSERT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  }
};

// The tab resets what an earlier visit left: skill 1 in chooser mode becomes skill 0 in grid mode,
// fading in from alpha 150.
TEST_F(SkillTest, TheStatusScreensSkillTabOpensTheScreenAtSkillZero) {
  skill()->nSelectedSkill = 1;
  skill()->nMode = UI_Skill::kModeChooser;
  openStatus();
  tapLayout(21, 2);
  EXPECT_EQ(levelState(), kSkillState);
  EXPECT_EQ(menuTab, 2);
  EXPECT_TRUE(skill()->bFadeIn);
  EXPECT_EQ(skill()->nFadeAlpha, 150);
  EXPECT_EQ(skill()->nSelectedSkill, 0);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeGrid);
  EXPECT_EQ(skill()->strSkillName, "Slash");
  // rfind with start 0 can only match at position 0, so this checks that the first description
  // line begins with the name and a colon.
  EXPECT_EQ(skill()->strLines[0].rfind("Slash:", 0), 0u) << skill()->strLines[0];
}

// Unlike the status screen's tab, the HUD command keeps selection 1 and menu mode.
TEST_F(SkillTest, TheHudsSkillCommandShowsTheLastSelection) {
  skill()->nSelectedSkill = 1;
  skill()->nMode = UI_Skill::kModeMenu;
  hero()->runCommand(503);
  EXPECT_EQ(levelState(), kSkillState);
  EXPECT_EQ(menuTab, 2);
  EXPECT_TRUE(skill()->bFadeIn);
  EXPECT_EQ(skill()->nSelectedSkill, 1);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  // A tap during the fade is lost.
  tapSkill(0);
  EXPECT_EQ(skill()->nSelectedSkill, 1);
}

TEST_F(SkillTest, TheFirstTapDescribesASkillAndTheSecondOpensItsMenu) {
  openSkill();
  // The first tap on another cell selects and describes that skill without opening the menu.
  tapSkill(1);
  EXPECT_EQ(skill()->nSelectedSkill, 1);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeGrid);
  EXPECT_EQ(skill()->strSkillName, "Whirl");
  EXPECT_GE(skill()->nLineCount, 2) << "180 pixels hold the text on two lines at least";
  tapSkill(1);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  // Description popup, and back.
  tapPopup(5, 3);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeDescription);
  // The popup shows no more lines than the grid page holds.
  EXPECT_LE(skill()->nPopupLineCount, skill()->nLineCount);
  // Part 1 of layout 38 leaves the description for the menu, and popup part 4 then returns from
  // the menu to the grid.
  tapLayout(38, 1);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  tapPopup(5, 4);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeGrid);
}

// The cases fix the order of the checks. The last case fails the prerequisite and also has a full
// level and no points, yet it gets the prerequisite toast. Level 5 of maximum 5 with 3 points gets
// the maximum toast. Level 2 with 0 points reaches the points toast.
TEST_F(SkillTest, AddingAPointTestsPrerequisitesThenMaximumThenPoints) {
  openSkill();
  struct Case {
    const char* req;
    int level0, level3, level4;  // levels of the skills the text may name
    int level, maximum, points;  // of skill 1
    const char* toast;
  };
  // A trace: with 3/2 and skill 3 at level 1, the required level 2 is not met and the point is
  // refused. At level 2 the point is added, so points go from 1 to 0 and the level from 0 to 1. In
  // the 0/1%3/2%4/1 cases, only skill 4's level separates the two results.
  const Case cases[] = {
      {"-1/0", 0, 0, 0, 0, 5, 1, "add point success！"},
      {"3/2", 0, 1, 0, 0, 5, 1, "need uper skill max level"},
      {"3/2", 0, 2, 0, 0, 5, 1, "add point success！"},
      {"0/1%3/2%4/1", 1, 2, 0, 0, 5, 1, "need uper skill max level"},
      {"0/1%3/2%4/1", 1, 2, 1, 0, 5, 1, "add point success！"},
      // A fourth part does not count.
      {"0/1%3/2%4/1%5/9", 1, 2, 1, 0, 5, 1, "add point success！"},
      // A skill without a record of the hero is never reached.
      {"200/0", 0, 0, 0, 0, 5, 1, "need uper skill max level"},
      {"-1/0", 0, 0, 0, 5, 5, 3, "already max level"},
      {"-1/0", 0, 0, 0, 2, 5, 0, "no skill points, upgrade first"},
      {"3/2", 0, 0, 0, 5, 5, 0, "need uper skill max level"},
  };
  for (const Case& c : cases) {
    // Several cases share a text, so the trace names both the text and the level to tell failing
    // cases apart.
    SCOPED_TRACE(std::string(c.req) + " level " + std::to_string(c.level));
    setPrerequisites(1, c.req);
    setCell(table(), 1, 9, c.maximum);
    slot(0)[1] = static_cast<int16_t>(c.level0);
    slot(3)[1] = static_cast<int16_t>(c.level3);
    slot(4)[1] = static_cast<int16_t>(c.level4);
    slot(1)[1] = static_cast<int16_t>(c.level);
    // Clearing elements 2 to 5 lets a successful case show that the add wrote them.
    slot(1)[2] = slot(1)[3] = slot(1)[4] = slot(1)[5] = 0;
    hero()->nSkillPoints = static_cast<int16_t>(c.points);
    // After the first case, skill 1 stays selected, so back in grid mode openMenuOf needs a single
    // tap to reopen the menu.
    skill()->nMode = UI_Skill::kModeGrid;
    openMenuOf(1);
    // The read is discarded, so an earlier message cannot pass for this tap's toast.
    toast();
    tapPopup(5, 1);
    EXPECT_EQ(toast(), c.toast);
    // Whether the point went in is judged from the toast, and that decides the expected level and
    // points below.
    const bool added = std::string(c.toast) == "add point success！";
    EXPECT_EQ(slot(1)[1], c.level + (added ? 1 : 0));
    EXPECT_EQ(hero()->nSkillPoints, c.points - (added ? 1 : 0));
    if (added) {
      // Columns 1, 8 and 4 of the row go into the record.
      EXPECT_EQ(slot(1)[3], 1);
      EXPECT_EQ(slot(1)[5], tables::number(table(), 1, 8));
      EXPECT_EQ(slot(1)[2], 4);
      EXPECT_EQ(slot(1)[4], 4);
    }
  }
}

TEST_F(SkillTest, ADescriptionKeepsToItsTwentyLines) {
  openSkill();
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
  GameCanvas::accessDataSetField(table(), 1, 7, 0, &text, true);
  tapSkill(1);
  EXPECT_EQ(skill()->nLineCount, UI_Skill::kLineCapacity);
  EXPECT_EQ(skill()->strLines[19], "line 19");
  tapSkill(1);
  tapPopup(5, 3);
  EXPECT_EQ(skill()->nPopupLineCount, UI_Skill::kLineCapacity);
  // The popup draws its twenty lines and no more.
  EXPECT_EQ(textsOf(paintRecorded()).size(), 2u + 20u + 1u + 20u);
}

TEST_F(SkillTest, AMenuWithoutButtonServesPassiveSkills) {
  openSkill();
  tapSkill(5);
  tapSkill(5);
  ASSERT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  const auto calls = paintRecorded();
  // Skill 5's menu is drawn with frame 7 and no frame 5, and its popup parts shift. Here 1 adds, 2
  // describes and 3 closes, while the full menu adds with 1, uses 3 and 4 for the description and
  // the close, and puts the button choice at 2.
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup1, 7).size(), 1u);
  EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup1, 5).empty());
  // Skill 5 has no row: its maximum reads 0.
  tapPopup(7, 1);
  EXPECT_EQ(toast(), "already max level");
  tapPopup(7, 2);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeDescription);
  tapLayout(38, 1);
  tapPopup(7, 3);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeGrid);
}

TEST_F(SkillTest, ASkillMovedFromButtonOneToThreeLeavesOneEmpty) {
  openSkill();
  // Skill 1 is learnt at level 1 and sits on button 1. Element 2 of its record, 7, is what the
  // button copies.
  slot(1)[1] = 1;
  slot(1)[2] = 7;
  hero()->pShortcut[1][0] = 1;
  // A running toggle skill on button 3 is switched off when replaced.
  hero()->pShortcut[3][0] = 8;
  hero()->skillToggles[0].active = 1;
  hero()->skillToggles[0].ticks = 90;
  openMenuOf(1);
  tapPopup(5, 2);
  ASSERT_EQ(skill()->nMode, UI_Skill::kModeChooser);
  // Part 9 of the chooser picks button 3, and part 3 confirms the move.
  tapLayout(15, 9);
  EXPECT_EQ(skill()->nShortcutSlot, 3);
  toast();
  tapLayout(15, 3);
  EXPECT_EQ(toast(), "handle success！");
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  const int16_t* button = hero()->pShortcut[3];
  // Button 3 now holds skill 1, its level 1, and the record's element 2 (7) in both elements 2 and
  // 4.
  EXPECT_EQ(button[0], 1);
  EXPECT_EQ(button[1], 1);
  EXPECT_EQ(button[2], 7);
  EXPECT_EQ(button[4], 7);
  EXPECT_EQ(hero()->pShortcut[1][0], -1);
  EXPECT_EQ(hero()->skillToggles[0].active, 0);
  EXPECT_EQ(hero()->skillToggles[0].ticks, 0);
  // Cancel goes back to the menu without a change.
  tapPopup(5, 2);
  tapLayout(15, 6);
  tapLayout(15, 2);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  EXPECT_EQ(hero()->pShortcut[0][0], -1);
}

TEST_F(SkillTest, AnUnlearntSkillGoesOnNoButton) {
  openSkill();
  openMenuOf(1);
  tapPopup(5, 2);
  EXPECT_EQ(toast(), "not learn this skill！");
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  // Language 1 gives the Chinese text of the same refusal.
  gameLanguage = 1;
  tapPopup(5, 2);
  EXPECT_EQ(toast(), "该技能并未学会！");
}

TEST_F(SkillTest, TheResetQuestionAnsweredYesAtNineThousandNineHundredNinetyNineAndTenThousandGold) {
  openSkill();
  // 9999 is one short of the 10000 price and is refused with the gold unchanged. 10000 pays
  // exactly and leaves 0. The three levels spent, 2 on skill 0 and 1 on skill 1, come back as
  // three points, and button 0 is emptied.
  for (int gold : {9999, 10000}) {
    SCOPED_TRACE(gold);
    slot(0)[1] = 2;
    slot(1)[1] = 1;
    hero()->nSkillPoints = 0;
    hero()->pShortcut[0][0] = 1;
    canvas_->nGold = gold;
    // Part 9 of layout 2 asks the reset question before anything is paid.
    tapLayout(2, 9);
    ASSERT_NE(dialogLines, nullptr);
    EXPECT_STREQ(dialogLines[0], "Cost 10000 gold reset skill points?");
    EXPECT_EQ(DialogBox::shared(game_)->nMode, DialogBox::kModeResetSkills);
    // answerYes taps yes until the dialogue closes, ten taps at most.
    answerYes();
    if (gold < 10000) {
      EXPECT_EQ(toast(), "Insufficient Gold");
      EXPECT_EQ(canvas_->nGold, gold);
      EXPECT_EQ(slot(0)[1], 2);
      EXPECT_EQ(hero()->nSkillPoints, 0);
    } else {
      EXPECT_EQ(canvas_->nGold, 0);
      EXPECT_EQ(hero()->nSkillPoints, 3);
      EXPECT_EQ(slot(0)[1], 0);
      EXPECT_EQ(slot(1)[1], 0);
      EXPECT_EQ(hero()->pShortcut[0][0], -1);
    }
    // The dialogue is closed after each amount, so the next pass opens a fresh question.
    DialogBox::shared(game_)->close();
  }
}

TEST_F(SkillTest, ThePageShowsLevelsPointsTextAndButtons) {
  openSkill();
  slot(1)[1] = 3;
  hero()->nSkillPoints = 7;
  hero()->pShortcut[2][0] = 1;
  tapSkill(1);
  const auto calls = paintRecorded();
  // Skill 1's cell is part 15, and its level 3 is drawn six pixels right of and four pixels below
  // the cell's anchor.
  const auto cell = anchor(canvas_->pUiGroup24, 2, 15);
  EXPECT_EQ(digitsAt(calls, 30, cell.first + 6, cell.second + 4, 6), "3");
  const auto highlights = framesOf(calls, canvas_->pUiGroup3, 23);
  ASSERT_EQ(highlights.size(), 1u);
  EXPECT_EQ(highlights[0].x, cell.first);
  // One frame 40 is drawn for each of the 28 grid cells.
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 40).size(), 28u);
  const auto shown = textsOf(calls);
  ASSERT_GE(shown.size(), 3u);
  // The free points come first, then the selected skill's name, then its description, which starts
  // with that name.
  EXPECT_EQ(shown[0], "7");
  EXPECT_EQ(shown[1], "Whirl");
  EXPECT_EQ(shown[2].rfind("Whirl:", 0), 0u);
  // Icons: the 28 cells, the selection's, and button 2's.
  const auto button = anchor(canvas_->pUiGroup24, 2, 44);
  int buttonIcons = 0;
  for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup3, 25)) {
    // Only a part-1 icon exactly at button 2's anchor counts, which separates the button's icon
    // from the cell icons of the same frame.
    if (f.x == button.first && f.y == button.second && f.part == 1) ++buttonIcons;
  }
  EXPECT_EQ(buttonIcons, 1);
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup3, 25).size(), 30u);
}

TEST_F(SkillTest, TheMenuCaptionsAreDrawnInChineseOnly) {
  openSkill();
  openMenuOf(1);
  // The fifteen extra texts in Chinese are three captions drawn five times each.
  const size_t english = textsOf(paintRecorded()).size();
  gameLanguage = 1;
  const auto shown = textsOf(paintRecorded());
  EXPECT_EQ(shown.size(), english + 15) << "English: the frame's own captions";
  // Each caption is drawn five times: four outline copies, then itself.
  int add = 0, set = 0, info = 0;
  for (const std::string& t : shown) {
    add += t == "加点";
    set += t == "快捷";
    info += t == "说明";
  }
  EXPECT_EQ(add, 5);
  EXPECT_EQ(set, 5);
  EXPECT_EQ(info, 5);
}

TEST_F(SkillTest, TheSkillTutorialRunsFromTheStatusScreenToItsEnd) {
  openStatus();
  XPlayer* h = hero();
  h->bSkillTutorial = true;
  h->nTutorialStep = 1;
  game_->bHudLocked = true;
  // Under the skill tutorial, part 11 of the menu bar opens the skill screen without a fade and
  // moves the step from 1 to 2.
  tapLayout(21, 11);
  ASSERT_EQ(levelState(), kSkillState);
  EXPECT_FALSE(skill()->bFadeIn);
  EXPECT_EQ(h->nTutorialStep, 2);
  // Off target: nothing.
  tapSkill(6);
  EXPECT_EQ(skill()->nSelectedSkill, 0);
  EXPECT_EQ(h->nTutorialStep, 2);
  // Part 22 of layout 2 is the tutorial's target and opens skill 0's menu. Popup parts 6 and 7
  // then add the free point and go to the chooser.
  tapLayout(2, 22);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeMenu);
  tapPopup(5, 6);
  EXPECT_EQ(slot(0)[1], 1);
  EXPECT_EQ(h->nSkillPoints, 0) << "the tutorial's point is free";
  tapPopup(5, 7);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeChooser);
  tapLayout(15, 6);
  // Chooser part 6 moves the step to 6, and part 3 confirms and returns to the grid at step 7.
  // Part 6 of layout 2 then ends the tutorial, unlocks the HUD and closes the screen back to state
  // 4.
  EXPECT_EQ(h->nTutorialStep, 6);
  tapLayout(15, 3);
  EXPECT_EQ(skill()->nMode, UI_Skill::kModeGrid);
  EXPECT_EQ(h->nTutorialStep, 7);
  tapLayout(2, 6);
  EXPECT_EQ(h->nTutorialStep, -1);
  EXPECT_FALSE(h->bSkillTutorial);
  EXPECT_FALSE(game_->bHudLocked);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(levelState(), 4);
}

TEST_F(SkillTest, TheCloseButtonAndTheBackKeyClose) {
  openSkill();
  // Part 48 of layout 2 is the close button. The back key does the same and leaves menuTab at 255.
  tapLayout(2, 48);
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
  openSkill();
  backKey();
  EXPECT_EQ(levelState(), 4);
  EXPECT_EQ(menuTab, 255);
}

}  // namespace
}  // namespace zarntest
