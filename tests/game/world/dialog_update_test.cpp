// The dialogue box's tick, driven by touch words: answers, paging, timed and
// scrolling layouts and the follow-up action of each mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/objects/XPlayer.h"
#include "game/runtime/CanvasText.h"
#include "game/screens/Toast.h"
#include "game/world/GameShare.h"
#include "game/world/SaveManager.h"
#include "tests/game/world/dialog_fixture.h"

namespace {

using zarntest::DialogTest;

// lastToastText is cleared in every test, so toast checks see only the toasts this test caused.
class DialogUpdateTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    lastToastText.clear();
  }
  // An event record waiting on the box, made the way the script prepares it.
  void prepareFor(int mode, std::initializer_list<int> ints = {}) {
    // The event record is passed as the only object, as a script does. This lets a mode's
    // follow-up write waitCode, commandIndex and subId on the test's own record.
    void* objects[] = {event_.get()};
    std::vector<int> v(ints);
    box_->prepare(game_, v.data(), static_cast<int>(v.size()), nullptr, 0, objects, 1, mode);
  }
  std::unique_ptr<GameShare> event_ = std::make_unique<GameShare>(1, 5, 0, nullptr);
};

TEST_F(DialogUpdateTest, AMessageClosesOnAnyTap) {
  box_->showText("hello", nullptr, 0);
  // Key 0 with touch word 0 is a tick with no input at all.
  box_->update(0, 0);
  EXPECT_TRUE(open()) << "no touch, no answer";
  box_->update(0, word(3, 3));
  EXPECT_FALSE(open());
}

TEST_F(DialogUpdateTest, ARowIsSelectedWithinNinetyNinePixelsOfItsCentre) {
  const std::string choices[] = {"Red", "Blue", "Green"};
  box_->showChoices("Pick", choices, false, 3);
  auto row1 = part(1, 3, W / 2, H / 2);
  // row1 and row2 are parts 3 and 4 of choice frame 1. A tap 99 pixels from a row's centre selects
  // it, 100 pixels does not, and 14 pixels down still counts.
  tap({row1.first - 99, row1.second});
  EXPECT_TRUE(open()) << "selecting a row is no answer";
  EXPECT_EQ(box_->nSelected, 1);
  auto row2 = part(1, 4, W / 2, H / 2);
  tap({row2.first - 100, row2.second});
  EXPECT_EQ(box_->nSelected, 1) << "the bounds are open";
  tap({row2.first + 99, row2.second + 14});
  EXPECT_EQ(box_->nSelected, 2);
}

TEST_F(DialogUpdateTest, SevenTalkLinesNeedThreeConfirms) {
  box_->showText(lines(7).c_str(), nullptr, 1);
  // The talk panel pages three lines a tap: nFirstLine goes 0, 3, 6. nAnswer stays 0 while paging.
  // The tap on the last page closes the box with answer 4.
  tapTalkNext();
  EXPECT_EQ(box_->nFirstLine, 3);
  EXPECT_EQ(box_->nAnswer, 0);
  tapTalkNext();
  EXPECT_EQ(box_->nFirstLine, 6);
  EXPECT_TRUE(open());
  tapTalkNext();
  EXPECT_FALSE(open());
  EXPECT_EQ(box_->nAnswer, 4);
}

TEST_F(DialogUpdateTest, SkipSetsStorySkippedWhenAllowed) {
  game_->bStorySkipAllowed = true;
  box_->showText("talk", nullptr, 1);
  // With the permission, skip gives answer 1 and marks the story skipped. Without it, the skip
  // spot answers 4 like the next button and sets no flag.
  tapTalkSkip();
  EXPECT_TRUE(game_->bStorySkipped);
  EXPECT_EQ(box_->nAnswer, 1);
  EXPECT_FALSE(open());

  game_->bStorySkipped = false;
  game_->bStorySkipAllowed = false;
  box_->showText("talk", nullptr, 1);
  tapTalkSkip();
  EXPECT_FALSE(game_->bStorySkipped);
  EXPECT_EQ(box_->nAnswer, 4);
}

TEST_F(DialogUpdateTest, TheStoryStepCountsSkippedLinesOfKindOne) {
  game_->nTextKind = 1;
  game_->nTextLine = 0;
  game_->bStorySkipAllowed = true;
  prepareFor(DialogBox::kModeStory, {0, 2});
  box_->showText("talk", nullptr, 1);
  tapTalkNext();
  EXPECT_EQ(game_->nTextLine, 0) << "kind 1 counts only when skipped";
  game_->bStorySkipAllowed = true;
  prepareFor(DialogBox::kModeStory, {0, 1});
  box_->showText("talk", nullptr, 1);
  // In this round the line is skipped, so nTextLine moves from 0 to 1. The waiting record is
  // released: its command index becomes 1 and its wait code 0.
  tapTalkSkip();
  EXPECT_EQ(game_->nTextLine, 1);
  EXPECT_FALSE(game_->bStorySkipped) << "cleared at the text's end";
  EXPECT_EQ(event_->commandIndex, 1);
  EXPECT_EQ(event_->waitCode, 0);
}

TEST_F(DialogUpdateTest, LayoutSixInStoryModeClosesAfterOneHundredTicks) {
  event_->waitCode = 9;
  prepareFor(DialogBox::kModeStory, {0, 1});
  box_->showText("a$b", nullptr, 6);
  // dialogTimer counts the ticks since showText. The 99 ticks checked here keep the box open. In
  // story mode the 100th tick closes it, releases the record and resets the timer to 0.
  for (int t = 1; t < 100; ++t) {
    box_->update(0, 0);
    ASSERT_TRUE(open()) << t;
  }
  box_->update(0, 0);
  EXPECT_FALSE(open());
  EXPECT_EQ(event_->waitCode, 0);
  EXPECT_EQ(event_->commandIndex, 1);
  EXPECT_EQ(dialogTimer, 0);
}

TEST_F(DialogUpdateTest, LayoutSixOutsideStoryModeWaitsAtOneHundred) {
  box_->showText("a", nullptr, 6);
  // Outside story mode the timer stops at 100, and the box stays up however many ticks pass.
  for (int t = 0; t < 150; ++t) box_->update(0, 0);
  EXPECT_TRUE(open());
  EXPECT_EQ(dialogTimer, 100);
}

TEST_F(DialogUpdateTest, LayoutFiveAdvancesFourPointsPerTickWithATouch) {
  box_->showText("story", nullptr, 5);
  box_->update(0, 0);
  EXPECT_EQ(box_->nScroll, 0);
  // The touch tick and the following tick with key 101 each add 4, giving 8. The text is gone once
  // nScroll reaches L + H, and the next tick closes the box.
  box_->update(0, word(5, 5));
  box_->update(101, 0);
  EXPECT_EQ(box_->nScroll, 8);
  EXPECT_TRUE(open()) << "a tap scrolls, it does not answer";
  box_->nScroll = static_cast<int16_t>(L + H);
  box_->update(0, 0);
  EXPECT_FALSE(open());
}

TEST_F(DialogUpdateTest, ScriptQuestionsAnswerTheEvent) {
  struct Case {
    bool yes;
    int wait;
  };
  for (Case c : {Case{true, 1}, Case{false, 2}}) {
    prepareFor(DialogBox::kModeScriptQuestion);
    EXPECT_FALSE(box_->showQuestion("Go?", 0));
    // Level variable 0 is set to 4 (free play). Answering must move it to 19 and give the record
    // wait code 1 for yes or 2 for no.
    Game::accessVar(game_, 0, 4, true);
    c.yes ? tapYes() : tapNo();
    EXPECT_FALSE(open());
    EXPECT_EQ(event_->waitCode, c.wait);
    EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 19);
  }
}

TEST_F(DialogUpdateTest, AScriptChoiceAnswersTheRowPlusOne) {
  const std::string choices[] = {"Red", "Blue"};
  prepareFor(DialogBox::kModeScriptChoice);
  box_->showChoices("Pick", choices, false, 2);
  tap(part(1, 3, W / 2, H / 2));
  // The kAnswerNo key while a choice waits neither answers nor closes the box. The confirm then
  // answers row 1 plus one, which is subId 2, with wait code 5.
  box_->update(DialogBox::kAnswerNo, 0);
  EXPECT_TRUE(open()) << "back keeps the choice waiting";
  EXPECT_EQ(box_->nAnswer, 0);
  tapConfirmChoice();
  EXPECT_FALSE(open());
  EXPECT_EQ(event_->subId, 2);
  EXPECT_EQ(event_->waitCode, 5);
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 19);
}

TEST_F(DialogUpdateTest, APriceQuestionShortOfDiamondsAnswersNo) {
  canvas_->nDiamonds = 4;
  // The price, 5, is the first prepared int. With 4 diamonds the answer becomes no, nothing is
  // spent, and a layout 2 message opens that any tap closes. With exactly 5 diamonds all 5 are
  // spent.
  prepareFor(DialogBox::kModePriceQuestion, {5});
  box_->showQuestion("Buy for 5?", 0);
  tapYes();
  EXPECT_EQ(event_->waitCode, 2);
  EXPECT_EQ(canvas_->nDiamonds, 4);
  ASSERT_TRUE(open()) << "the message box";
  EXPECT_EQ(line(0), "Insufficient Diamonds");
  EXPECT_EQ(box_->nLayout, 2);
  tap({1, 1});
  EXPECT_FALSE(open());

  canvas_->nDiamonds = 5;
  prepareFor(DialogBox::kModePriceQuestion, {5});
  box_->showQuestion("Buy for 5?", 0);
  tapYes();
  EXPECT_FALSE(open());
  EXPECT_EQ(event_->waitCode, 1);
  EXPECT_EQ(canvas_->nDiamonds, 0);
}

TEST_F(DialogUpdateTest, APaidEventAtTheEndOfItsSetLeavesTheQueue) {
  canvas_->nDiamonds = 10;
  game_->eventQueue.append(event_.get());
  prepareFor(DialogBox::kModePriceQuestion, {5});
  box_->showQuestion("Buy?", 0);
  tapYes();
  EXPECT_EQ(game_->eventQueue.size(), 0) << "the map has no commands: the record is at its set's end";
  game_->eventQueue.remove(event_.get());  // the record is the test's own
}

// The map's scene-start set asks the chest question from a record that is
// run at once and never queued, while another event waits in the queue:
// answering frees that record with the box, and the answer still pays.
TEST_F(DialogUpdateTest, AChestQuestionFromARunThatIsNotQueuedIsAnsweredSafely) {
  Game::createScriptSystem(game_);
  // The command word is built from shifted fields exactly as written. The one command set holds
  // this single command.
  const uint32_t chestQuestion = (1u << 28) | (4u << 20) | (2u << 17) | (3u << 10);
  game_->scriptCommands = new int32_t*[1]();
  game_->scriptCommands[0] = new int32_t[1]{static_cast<int32_t>(chestQuestion)};
  game_->eventQueue.append(new GameShare(1, 5, 0, nullptr));  // another event waits
  // 10 diamonds pay the 5. 3 diamonds are short, so the message box opens and is tapped shut. In
  // both rounds the separately queued record must remain.
  for (int diamonds : {10, 3}) {
    canvas_->nDiamonds = diamonds;
    game_->script->fireEvent(1, true);
    ASSERT_TRUE(open());
    EXPECT_EQ(box_->nMode, DialogBox::kModePriceQuestion);
    tapYes();
    EXPECT_EQ(canvas_->nDiamonds, diamonds >= 5 ? diamonds - 5 : diamonds);
    EXPECT_EQ(open(), diamonds < 5) << "short of diamonds: the message box";
    if (open()) tap({1, 1});
    EXPECT_EQ(game_->eventQueue.size(), 1) << "the waiting event stays queued";
  }
}

// This fixture runs once for each of the two reset modes.
class ResetTest : public DialogUpdateTest, public testing::WithParamInterface<int> {};

TEST_P(ResetTest, ResettingCostsTenThousandGold) {
  const int mode = GetParam();
  // 9999 gold is one short of the 10000 price: the box closes, the gold is kept and a toast says
  // so. At 10000 all the gold is spent, and the points mode toasts while the skills mode opens a
  // message.
  for (int gold : {9999, 10000}) {
    lastToastText.clear();
    canvas_->nGold = gold;
    box_->prepare(game_, nullptr, 0, nullptr, 0, nullptr, 0, mode);
    box_->showQuestion("Reset?", 0);
    tapYes();
    if (gold < 10000) {
      EXPECT_FALSE(open());
      EXPECT_EQ(canvas_->nGold, gold);
      EXPECT_EQ(lastToastText, "Insufficient Gold");
    } else {
      EXPECT_EQ(canvas_->nGold, 0);
      if (mode == DialogBox::kModeResetPoints) {
        EXPECT_EQ(lastToastText, " Purchase success ");
      } else {
        ASSERT_TRUE(open());
        EXPECT_EQ(line(0), "All skill points were returned.");
      }
    }
    box_->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ResetTest,
                         testing::Values(static_cast<int>(DialogBox::kModeResetPoints),
                                         static_cast<int>(DialogBox::kModeResetSkills)));

TEST_F(DialogUpdateTest, GivingBackAttributePoints) {
  game_->player = new XPlayer(game_);
  XPlayer* hero = game_->player;
  // The attributes are allocated only when the new player has none yet.
  if (hero->nHp == nullptr) hero->allocAttributes(true);
  hero->nHp[1] = 100;
  hero->nHp[0] = 100;
  hero->sAttr[6] = 80;
  hero->sAttr[4] = 80;
  hero->sAttr[7] = 10;
  hero->sAttr[8] = 10;
  hero->sAttr[9] = 10;
  hero->sAttr[26] = 10;
  hero->nAddedStr = 1;
  hero->nAddedVit = 2;
  hero->nAddedAgi = 3;
  hero->nAddedSpi = 4;
  hero->nStatusPoints = 5;
  canvas_->nGold = 10000;
  box_->prepare(game_, nullptr, 0, nullptr, 0, nullptr, 0, DialogBox::kModeResetPoints);
  box_->showQuestion("Reset?", 0);
  // The added points 1 + 2 + 3 + 4 = 10 return to nStatusPoints, so 5 becomes 15. sAttr 7, 9, 8
  // and 26 drop by 1, 2, 3 and 4 respectively. HP drops by 10, and sAttr 4 and 6 drop by 40.
  tapYes();
  EXPECT_EQ(hero->nHp[1], 90);
  EXPECT_EQ(hero->nHp[0], 90);
  EXPECT_EQ(hero->sAttr[6], 40);
  EXPECT_EQ(hero->sAttr[4], 40);
  EXPECT_EQ(hero->sAttr[7], 9);
  EXPECT_EQ(hero->sAttr[9], 8);
  EXPECT_EQ(hero->sAttr[8], 7);
  EXPECT_EQ(hero->sAttr[26], 6);
  EXPECT_EQ(hero->nStatusPoints, 15);
  EXPECT_EQ(hero->nAddedStr + hero->nAddedVit + hero->nAddedAgi + hero->nAddedSpi, 0);
}

TEST_F(DialogUpdateTest, QuittingReachesTheTitleMenu) {
  game_->nMapId = 34;  // a map that saves only the settings
  canvas_->nCanvasState = 101;
  box_->prepare(game_, nullptr, 0, nullptr, 0, nullptr, 0, DialogBox::kModeQuit);
  box_->showQuestion("Would you like to quit game?", 0);
  // Answering no keeps canvas state 101 and writes no gameSet file.
  tapNo();
  EXPECT_FALSE(open());
  EXPECT_EQ(canvas_->nCanvasState, 101);
  EXPECT_FALSE(std::filesystem::exists(data_.path() + "/gameSet"));

  box_->prepare(game_, nullptr, 0, nullptr, 0, nullptr, 0, DialogBox::kModeQuit);
  box_->showQuestion("Would you like to quit game?", 0);
  flightFlag = 1;
  canvas_->bLeavePage = true;  // as a level-end step leaves it
  // Answering yes saves the progress to gameSet, moves the canvas to state 100, clears the map id
  // to -1, sets menuTab to 255 and clears flightFlag and bLeavePage.
  tapYes();
  EXPECT_FALSE(open());
  EXPECT_EQ(canvas_->nCanvasState, 100);
  EXPECT_EQ(game_->nMapId, -1);
  EXPECT_EQ(menuTab, 255);
  EXPECT_EQ(flightFlag, 0);
  EXPECT_FALSE(canvas_->bLeavePage);
  EXPECT_TRUE(std::filesystem::exists(data_.path() + "/gameSet")) << "progress saved";
}

TEST_F(DialogUpdateTest, ConfirmingASlotQuestionEmptiesItsLabel) {
  saveSlotLabels[1] = "Save 2";
  // nDeleteSlot picks slot 1. Confirming renames that slot "Empty" and saves the settings.
  canvas_->nDeleteSlot = 1;
  box_->prepare(game_, nullptr, 0, nullptr, 0, nullptr, 0, DialogBox::kModeSlotLabel);
  box_->showQuestion("Delete?", 0);
  tapYes();
  EXPECT_FALSE(open());
  EXPECT_EQ(saveSlotLabels[1], "Empty");
  EXPECT_TRUE(std::filesystem::exists(data_.path() + "/gameSet")) << "the settings saved";
  // The label is a global, so it is cleared here; later tests then see no label left by this one.
  saveSlotLabels[1].clear();
}

TEST_F(DialogUpdateTest, EveryTickEndsWithTheCountersAndClearedInput) {
  box_->showQuestion("Go?", 0);
  const int frames = canvas_->nFrameCount;
  const int ticks = game_->varBlock[0];
  // The touch zone is set before the tick. After it, a hit inside the zone returns 0 and the touch
  // start is reset to -1.
  canvas_->setTouchZone(7, 0, 0, 10, 10, 3);
  box_->update(0, 0);
  // Every update ends by adding one to both nFrameCount and the level tick counter varBlock[0].
  EXPECT_EQ(canvas_->nFrameCount, frames + 1);
  EXPECT_EQ(game_->varBlock[0], ticks + 1);
  EXPECT_EQ(canvas_->hitTouchZone(5, 5), 0);
  EXPECT_EQ(canvas_->nTouchX1, -1);
}

TEST_F(DialogUpdateTest, OverflowLinesScrollWithUpAndDown) {
  box_->showText(lines(40).c_str(), nullptr, 0);
  ASSERT_GT(canvas_->nPageMax, 1);
  canvas_->nPageTop = 0;
  // Key 108 moves the page top down one line. Because layout 0 closes on any answer, the same key
  // also closes the box.
  box_->update(108, 0);
  EXPECT_EQ(canvas_->nPageTop, 1);
  EXPECT_FALSE(open()) << "mode 0 closes on any answer";
}

}  // namespace
