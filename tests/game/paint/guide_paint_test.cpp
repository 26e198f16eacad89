// The tutorial guides' panels, read through the port's draw recorder.
#include <gtest/gtest.h>

#include <string>

#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "tests/game/paint/paint_fixture.h"

namespace {

// Builds a 10 by 8 level and keeps its hero. Each test sets one or more guide flags and
// nGuideStep, paints only the guide, and reads what the recorder caught.
class GuidePaintTest : public zarntest::PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    // makeLevel needs the game that the base SetUp builds, so a fatal failure there stops here
    // rather than touching a game that was never made.
    if (HasFatalFailure()) return;
    makeLevel(10, 8);
    hero_ = game_->player;
  }
  // Clears the recorder first so each read sees only this paint; several tests paint more than
  // once.
  void paintGuide() {
    recorder_->clear();
    canvas_->paintGuide(port_);
  }
  // The card's text point B.
  std::pair<int, int> cardText() const { return part(canvas_->pUiGroup1, 12, 1, W / 2, H / 2); }
  // Every frame drawn from pUiGroup18, whatever its frame or part.
  std::vector<RVX::FrameDraw> hands() const { return framesOf(canvas_->pUiGroup18); }
  // Frame 12 of pUiGroup1 drawn whole; a part of -1 is how the recorder marks a whole-frame draw,
  // as the fly test checks for the hand.
  std::vector<RVX::FrameDraw> cards() const { return framesOf(canvas_->pUiGroup1, 12, -1); }

  // Set in SetUp from game_->player. Tests that clear game_->player put this pointer back.
  XPlayer* hero_ = nullptr;
};

// Each case pairs a guide flag with a step that has no panel row. Neither the dimming nor anything
// else may be drawn. The flag is cleared after each case so it does not carry into the next one.
TEST_F(GuidePaintTest, AStepWithoutARowDrawsNothing) {
  struct Case {
    bool XPlayer::*flag;
    int step;
  };
  for (const Case& c : {Case{&XPlayer::bEquipTutorial, 4}, Case{&XPlayer::bEquipTutorial, -1},
                        Case{&XPlayer::bTutorial10, 1}, Case{&XPlayer::bTutorial4, 0}}) {
    // Sets the case's flag through the pointer to member, so one loop covers different guides.
    hero_->*c.flag = true;
    hero_->nGuideStep = c.step;
    paintGuide();
    EXPECT_TRUE(recorder_->calls().empty()) << "step " << c.step;
    hero_->*c.flag = false;
  }
}

TEST_F(GuidePaintTest, WithoutAHeroNoGuideIsPainted) {
  hero_->bGuideControls = true;
  hero_->nGuideStep = 0;
  // The player is put back before the check, so a failing expectation still leaves the hero in
  // place for later steps.
  game_->player = nullptr;
  paintGuide();
  game_->player = hero_;
  EXPECT_TRUE(recorder_->calls().empty());
}

// The equip flag is set before the controls flag, yet controls is drawn first. The order therefore
// comes from the guides' own order, not from the order the flags were set.
TEST_F(GuidePaintTest, TwoGuidesAtOneStepDrawTwoPanelsInGuideOrder) {
  hero_->bGuideEquip = true;  // set first, drawn second
  hero_->bGuideControls = true;
  hero_->nGuideStep = 0;
  paintGuide();
  // One dimming per panel, so two panels give two dims.
  ASSERT_EQ(dims().size(), 2u);
  EXPECT_EQ(dims()[0].alpha, 150);
  ASSERT_EQ(cards().size(), 2u);
  const auto texts = recorder_->textStrings();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], guideControlsEn[0]);
  EXPECT_EQ(texts[1], guideEquipEn[0]);
  ASSERT_EQ(hands().size(), 2u);
  // The controls hand points at part 12 of frame 0 of pUiGroup3, placed at the bottom-left corner
  // (0, H).
  const auto controls = part(canvas_->pUiGroup3, 0, 12, 0, H);
  // The equip guide's first step points at the portrait, where the HUD's
  // status zone lies (the class's point from the top-left corner), and
  // draws the portrait there as the HUD does.
  const int heroClass = game_->nHeroClass;
  // For hero class c the equip point is part 25 + c. The portrait drawn there is frame 1, part 20
  // + c.
  const auto equip = part(canvas_->pUiGroup3, 0, 25 + heroClass, 0, 0);
  EXPECT_EQ(hands()[0].x, controls.first);
  EXPECT_EQ(hands()[0].y, controls.second);
  EXPECT_EQ(hands()[1].x, equip.first);
  EXPECT_EQ(hands()[1].y, equip.second);
  const auto portrait = framesOf(canvas_->pUiGroup3, 1, 20 + heroClass);
  ASSERT_EQ(portrait.size(), 1u);
  EXPECT_EQ(portrait[0].x, equip.first);
  EXPECT_EQ(portrait[0].y, equip.second);
  // Each panel: the dimming, the card, the prompt, the highlight, the hand.
  const auto& calls = recorder_->calls();
  // The first three calls belong to the first panel: the dimming frame from pUiGroup2, the card
  // (frame 12), then the prompt text.
  ASSERT_FALSE(calls[0].isText);
  EXPECT_EQ(calls[0].frame.group, canvas_->pUiGroup2);
  EXPECT_EQ(calls[1].frame.frame, 12);
  EXPECT_TRUE(calls[2].isText);
  const auto b = cardText();
  // The prompt sits 60 px right of the card's point B: if B is (100, 80), the text is drawn at
  // (160, 80).
  EXPECT_EQ(calls[2].text.x, b.first + 60);
  EXPECT_EQ(calls[2].text.y, b.second);
}

// Skill step 6 keeps the dimming, the highlight (part 3 of frame 15 of pUiGroup24) and the hand,
// but draws no card and no text.
TEST_F(GuidePaintTest, SkillStepSixHasNoCardAndNoText) {
  hero_->bGuideSkill = true;
  hero_->nGuideStep = 6;
  paintGuide();
  EXPECT_EQ(dims().size(), 1u);
  EXPECT_TRUE(cards().empty());
  EXPECT_TRUE(recorder_->texts().empty());
  EXPECT_EQ(framesOf(canvas_->pUiGroup24, 15, 3).size(), 1u);
  ASSERT_EQ(hands().size(), 1u);
  const auto p = part(canvas_->pUiGroup24, 15, 3, W / 2, H / 2);
  EXPECT_EQ(hands()[0].x, p.first);
}

// For each captioned step, language 0 draws no caption and language 1 draws it with an outline.
// SCOPED_TRACE names the failing caption, and the flag is cleared at the end of each case.
TEST_F(GuidePaintTest, ButtonCaptionsShowOnlyInChinese) {
  struct Case {
    bool XPlayer::*flag;
    int step;
    const char* caption;
  };
  const Case cases[] = {{&XPlayer::bEnchantTutorial, 3, "附魔"}, {&XPlayer::bTutorialSpare, 3, "镶嵌"},
                        {&XPlayer::bRefineTutorial, 3, "强化"}, {&XPlayer::bSkillTutorial, 4, "加点"},
                        {&XPlayer::bSkillTutorial, 5, "快捷"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    hero_->*c.flag = true;
    hero_->nGuideStep = c.step;
    gameLanguage = 0;
    paintGuide();
    EXPECT_EQ(text(c.caption), nullptr);
    gameLanguage = 1;
    paintGuide();
    // Four outline copies, then the caption itself.
    std::vector<int> colours;
    for (const RVX::TextDraw& t : recorder_->texts()) {
      if (t.text == c.caption) colours.push_back(t.colour);
    }
    // Five draws of the same string: four outline copies and the caption. Only the first (outline)
    // colour and the last (caption) colour are checked.
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[0], 0x3B4284);
    EXPECT_EQ(colours[4], 0x67E7FF);
    hero_->*c.flag = false;
  }
}

// The caption is drawn 5 px left of part 2 of frame 5 of pUiGroup1. Its outline copies sit
// elsewhere, so exactly one draw lands on that point. The hand uses a separate point, part 6 of
// frame 15.
TEST_F(GuidePaintTest, SkillCaptionsStandApartFromTheHand) {
  gameLanguage = 1;
  hero_->bGuideSkill = true;
  hero_->nGuideStep = 5;
  paintGuide();
  const auto q = part(canvas_->pUiGroup1, 5, 2, W / 2, H / 2);
  int atPoint = 0;
  for (const RVX::TextDraw& t : recorder_->texts()) {
    if (t.text == "快捷" && t.x == q.first - 5 && t.y == q.second) ++atPoint;
  }
  EXPECT_EQ(atPoint, 1) << "the caption over its outline";
  ASSERT_EQ(hands().size(), 1u);
  const auto p = part(canvas_->pUiGroup24, 15, 6, W / 2, H / 2);
  EXPECT_EQ(hands()[0].x, p.first);
  EXPECT_EQ(hands()[0].y, p.second);
}

TEST_F(GuidePaintTest, ShiftedCardsMoveTheirPromptAndEmptyLinesAreLeftOut) {
  hero_->bGuideEnchant = true;
  hero_->nGuideStep = 3;
  paintGuide();
  const auto b = cardText();
  ASSERT_EQ(cards().size(), 1u);
  EXPECT_EQ(cards()[0].y, H / 2 - 50);
  const RVX::TextDraw* prompt = text(guideEnchantEn[3]);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->x, b.first + 60);
  EXPECT_EQ(prompt->y, b.second - 50);
  hero_->bGuideEnchant = false;

  hero_->bGuideStatus = true;  // English text 4 is empty
  hero_->nGuideStep = 3;
  paintGuide();
  ASSERT_TRUE(guideStatusEn[4].empty());
  const auto texts = recorder_->texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, guideStatusEn[5]);
  EXPECT_EQ(texts[0].x, b.first + 65);
  EXPECT_EQ(texts[0].y, b.second + 10);
}

// varBlock[0] works as the level tick. The hand's frame is (tick / 4) % 8: tick 31 gives 7, 32
// wraps to 0, and 37 gives 1.
TEST_F(GuidePaintTest, TheHandTakesANewFrameEveryFourLevelTicks) {
  hero_->bGuideFly = true;
  hero_->nGuideStep = 0;
  const int cases[][2] = {{0, 0}, {3, 0}, {4, 1}, {31, 7}, {32, 0}, {37, 1}};
  for (const auto& c : cases) {
    game_->varBlock[0] = c[0];
    paintGuide();
    ASSERT_EQ(hands().size(), 1u);
    EXPECT_EQ(hands()[0].frame, c[1]) << "tick " << c[0];
    EXPECT_EQ(hands()[0].part, -1);
  }
}

}  // namespace
