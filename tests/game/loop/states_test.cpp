// The canvas's menu states over the demo content: the first ticks, the
// title menu, the text page, the slot screen, the pause and the exit
// question.
#include <gtest/gtest.h>

#include "tests/game/loop/loop_fixture.h"

namespace {

using zarntest::LoopTest;

class StatesTest : public LoopTest {
 protected:
  // The title menu's button of frame 0 part `button` of UI group 4.
  std::pair<int, int> titleButton(int button) {
    return button == 0 ? part(canvas_->pUiGroup4, 0, 0, W() / 2, H())
                       : part(canvas_->pUiGroup4, 0, button, 0, 0);
  }
  // The slot screen's parts (frame 1 of UI group 4, from the centre).
  std::pair<int, int> slotPart(int p) { return part(canvas_->pUiGroup4, 1, p, W() / 2, H() / 2); }
  void tapAt(std::pair<int, int> p) { tapAndTick(p.first, p.second); }
  void useSlot(int slot) { saveSlotLabels[slot] = "Lv 3"; }
};

TEST_F(StatesTest, TheFirstTickLoadsTheSecondEntersTheTitleMenuWithItsMusic) {
  canvas_->tick();
  EXPECT_EQ(state(), kStateStart);
  ASSERT_NE(canvas_->pGame, nullptr);
  EXPECT_NE(canvas_->pSaveManager, nullptr);
  EXPECT_EQ(canvas_->nFrameCount, 0);  // counted from the loading on
  canvas_->tick();
  EXPECT_EQ(state(), kStateTitle);
  EXPECT_GT(canvas_->nPageLines, 0);  // the page is wrapped once
  EXPECT_EQ(canvas_->nPageTop, 0);
  EXPECT_EQ(canvas_->nMusicTrack, 0);
  EXPECT_TRUE(sound_.musicPlaying);
  EXPECT_EQ(sound_.music, "0.mp3");
}

TEST_F(StatesTest, MusicSwitchedOffInTheSettingsStaysOff) {
  canvas_->tick();
  canvas_->bMusicOn = false;
  ASSERT_TRUE(canvas_->pSaveManager->saveSettings());
  dropCanvas();
  sound_.clear();
  makeCanvas();
  toTitle();
  EXPECT_EQ(state(), kStateTitle);
  EXPECT_FALSE(canvas_->bMusicOn);
  EXPECT_EQ(canvas_->nMusicTrack, -1);
  EXPECT_TRUE(sound_.callsOf("playBackgroundMusic").empty());
}

TEST_F(StatesTest, StartGoesToANewGameWhenEverySlotIsEmptyElseToTheSlotScreen) {
  toTitle();
  tapAt(titleButton(0));
  EXPECT_EQ(state(), kStateLevelLoading);
  EXPECT_EQ(canvas_->nLoadKind, 1);
  EXPECT_EQ(canvas_->nLoadProgress, 2);  // the same tick's second pass took the first step
  EXPECT_EQ(canvas_->nSelectedSlot, 0);

  dropCanvas();
  makeCanvas();
  toTitle();
  useSlot(2);
  tapAt(titleButton(0));
  EXPECT_EQ(state(), kStateSlots);
  EXPECT_EQ(canvas_->nReturnState, kStateTitle);
  EXPECT_EQ(canvas_->nSlotMode, 0);
}

TEST_F(StatesTest, ASlotIsSelectedByTheFirstTouchAndOpenedByTheSecond) {
  toTitle();
  useSlot(1);
  canvas_->menuCommand(0, 0);
  ASSERT_EQ(state(), kStateSlots);
  sound_.clear();
  tapAt({1, 1});  // outside every zone: nothing, no click
  EXPECT_EQ(state(), kStateSlots);
  EXPECT_TRUE(sound_.effectsPlayed().empty());

  tapAt(slotPart(2));  // slot 1: selected only
  EXPECT_EQ(canvas_->nSelectedSlot, 1);
  EXPECT_EQ(state(), kStateSlots);
  EXPECT_EQ(sound_.effectsPlayed().size(), 1u);
  tapAt(slotPart(3));  // slot 2 after slot 1: selected only
  EXPECT_EQ(canvas_->nSelectedSlot, 2);
  EXPECT_EQ(state(), kStateSlots);
  tapAt(slotPart(3));  // a second touch opens it: empty, so a new game
  EXPECT_EQ(state(), kStateLevelLoading);
  EXPECT_EQ(canvas_->nLoadKind, 1);

  canvas_->nCanvasState = kStateSlots;
  tapAt(slotPart(2));
  tapAt(slotPart(2));  // slot 1 is in use: it loads
  EXPECT_EQ(state(), kStateLevelLoading);
  EXPECT_EQ(canvas_->nLoadKind, 2);
  EXPECT_EQ(canvas_->nSelectedSlot, 1);
}

TEST_F(StatesTest, InAFreshRunTheFirstTouchOnSlotZeroOpensItAndBackReturnsToTheTitle) {
  toTitle();
  useSlot(0);
  canvas_->menuCommand(0, 0);
  tapAt(slotPart(5));
  EXPECT_EQ(state(), kStateTitle);
  canvas_->menuCommand(0, 0);
  tapAt(slotPart(1));
  EXPECT_EQ(state(), kStateLevelLoading);
  EXPECT_EQ(canvas_->nLoadKind, 2);
}

TEST_F(StatesTest, ADeleteButtonAsksTheQuestionAboutItsSlot) {
  toTitle();
  useSlot(0);
  canvas_->menuCommand(0, 0);
  tapAt(slotPart(8));
  EXPECT_EQ(canvas_->nDeleteSlot, 2);
  EXPECT_NE(dialogLines, nullptr);
  EXPECT_EQ(state(), kStateSlots);
}

TEST_F(StatesTest, TheTextPageIsLeftOnlyFromItsBottomRightCorner) {
  toTitle();
  tapAt(titleButton(2));
  ASSERT_EQ(state(), kStateTextPage);
  EXPECT_EQ(canvas_->nReturnState, kStateTitle);
  tapAt({W() / 2, H() / 2});
  EXPECT_EQ(state(), kStateTextPage);
  tapAt({W() - 100, H() - 100});
  EXPECT_EQ(state(), kStateTitle);
  EXPECT_FALSE(canvas_->bLeavePage);
}

TEST_F(StatesTest, TheTextPageLimitCountsTheLinesThatDoNotFit) {
  toTitle();
  canvas_->menuCommand(2, 0);
  canvas_->nPageLines = 20;
  canvas_->nCanvasHeight = 640;
  canvas_->nLineHeight = 18;
  canvas_->tick();
  EXPECT_EQ(canvas_->nPageMax, 0);
  canvas_->nPageLines = 60;
  canvas_->tick();
  EXPECT_EQ(canvas_->nPageMax, 60 + 5 - 640 / 18);
}

TEST_F(StatesTest, ThePauseResumesOnATouchAnywhereOrOnTheConfirmCode) {
  toTitle();
  canvas_->nResumeState = kStateTitle;
  canvas_->nCanvasState = kStatePause;
  canvas_->tick();
  EXPECT_EQ(state(), kStatePause);
  tapAndTick(W() - 1, H() - 1);
  EXPECT_EQ(state(), kStateTitle);

  canvas_->nCanvasState = kStatePause;
  canvas_->nCommandCode = kCodeConfirm;
  canvas_->tick();
  canvas_->nCommandCode = 0;
  EXPECT_EQ(state(), kStateTitle);
}

TEST_F(StatesTest, TheExitQuestionsYesStaysOpenAndItsNoReturns) {
  toTitle();
  canvas_->onBackKey();
  ASSERT_EQ(state(), kStateExitQuestion);
  EXPECT_EQ(canvas_->nResumeState, kStateTitle);
  const auto yes = part(canvas_->pUiGroup1, 0, 2, W() / 2, H() / 2);
  const auto no = part(canvas_->pUiGroup1, 0, 3, W() / 2, H() / 2);
  tapAt(yes);
  EXPECT_EQ(state(), kStateExitQuestion);
  tapAt(no);
  EXPECT_EQ(state(), kStateTitle);
}

TEST_F(StatesTest, TheMusicButtonStopsAndRestartsTrackZero) {
  toTitle();
  ASSERT_TRUE(sound_.musicPlaying);
  tapAt(titleButton(1));
  EXPECT_FALSE(canvas_->bMusicOn);
  EXPECT_FALSE(sound_.musicPlaying);
  EXPECT_EQ(canvas_->nMusicTrack, -1);
  tapAt(titleButton(1));
  EXPECT_TRUE(canvas_->bMusicOn);
  EXPECT_TRUE(sound_.musicPlaying);
  EXPECT_EQ(canvas_->nMusicTrack, 0);
  EXPECT_EQ(sound_.music, "0.mp3");
}

TEST_F(StatesTest, StoppingMusicThatIsNotPlayingChangesNothing) {
  canvas_->nMusicTrack = 5;
  canvas_->playMusic(-1);
  EXPECT_EQ(canvas_->nMusicTrack, 5);
  canvas_->playMusic(3);
  EXPECT_EQ(sound_.music, "3.mp3");
  EXPECT_FLOAT_EQ(sound_.musicVolume, 0.6f);  // the player sets its own volume
  const size_t plays = sound_.callsOf("playBackgroundMusic").size();
  canvas_->playMusic(3);  // the same track keeps playing
  EXPECT_EQ(sound_.callsOf("playBackgroundMusic").size(), plays);
}

// The return to the foreground parks a running game in the pause.
TEST_F(StatesTest, TheForegroundParksTheGameInThePauseKeepingWhereToReturn) {
  canvas_->enterForeground();  // before the first tick: nothing changes
  EXPECT_EQ(state(), kStateLoading);
  toTitle();
  canvas_->touchDown(10, 10);
  canvas_->enterForeground();
  EXPECT_EQ(state(), kStatePause);
  EXPECT_EQ(canvas_->nResumeState, kStateTitle);
  EXPECT_EQ(canvas_->nTouchCount, 0);
  EXPECT_EQ(canvas_->nTouchX1, 0);
  canvas_->enterForeground();  // already paused: unchanged
  EXPECT_EQ(state(), kStatePause);
  EXPECT_EQ(canvas_->nResumeState, kStateTitle);
  tapAndTick(5, 5);
  EXPECT_EQ(state(), kStateTitle);

  canvas_->nCanvasState = kStateTextPage;
  canvas_->onBackKey();  // the question remembers the page
  canvas_->enterForeground();
  EXPECT_EQ(state(), kStatePause);
  EXPECT_EQ(canvas_->nResumeState, kStateTextPage);
  tapAndTick(5, 5);
  EXPECT_EQ(state(), kStateTextPage);
}

}  // namespace
