// The system screen on the demo level: opened from the menu bar, the music
// flag, the two potion thresholds, the text page and the quit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/menus/menus_fixture.h"

namespace zarntest {
namespace {

// Starts each test with both potion thresholds at 50 and music on, the values that the threshold
// and music tests count from.
class SystemTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    if (HasFatalFailure()) return;
    game_->autoPotionPercent[0] = 50;
    game_->autoPotionPercent[1] = 50;
    canvas_->bMusicOn = true;
  }
  // The texts drawn at a part of the options page.
  std::vector<std::string> textsAt(const std::vector<DrawRecorder::Call>& calls, int part) {
    // Matches texts by x alone against the part's anchor, so any text in that column counts. The x
    // is cut to int before the comparison.
    const auto p = anchor(canvas_->pUiGroup24, 8, part);
    std::vector<std::string> out;
    for (const DrawRecorder::Call& c : calls) {
      if (c.isText && static_cast<int>(c.text.x) == p.first) out.push_back(c.text.text);
    }
    return out;
  }
};

TEST_F(SystemTest, TheSystemTabOpensTheOptionsPageFadingIn) {
  // The tab resets the text page left by an earlier visit to the options page, page 0.
  system()->nPage = 1;
  openStatus();
  tapLayout(21, 8);
  EXPECT_EQ(levelState(), kSystemState);
  EXPECT_EQ(menuTab, 8);
  EXPECT_EQ(system()->nPage, 0);
  std::vector<int> alphas;
  for (int i = 0; i < 10 && system()->bFadeIn; ++i) {
    const auto calls = paintRecorded();
    for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup24, 8)) alphas.push_back(f.alpha);
    // Frame 29 is drawn once on every fade frame, while frame 8 climbs from 150 by 20 to 255.
    ASSERT_EQ(framesOf(calls, canvas_->pUiGroup24, 29).size(), 1u);
    tick();
  }
  EXPECT_EQ(alphas, (std::vector<int>{150, 170, 190, 210, 230, 250, 255}));
  // After the fade: background, page, purse, music picture, thresholds.
  const auto calls = paintRecorded();
  const auto music = framesOf(calls, canvas_->pUiGroup24, 13);
  ASSERT_EQ(music.size(), 1u);
  // Part 0 of the music picture shows music on; with music off the picture shows part 1.
  EXPECT_EQ(music[0].part, 0);
  const auto hp = anchor(canvas_->pUiGroup24, 8, 12);
  EXPECT_EQ(digitsAt(calls, 6, hp.first - 10, hp.second - 2, 6), "50%");
}

TEST_F(SystemTest, ThresholdsMoveByTenAndStayWithinNullAndAHundred) {
  openSystem();
  struct Case {
    int which, lowerPart, raisePart, valuePart;
  };
  // Threshold 0 lowers with part 14, raises with part 13 and shows at part 12; threshold 1 uses
  // parts 15, 16 and 11.
  for (const Case& c : {Case{0, 14, 13, 12}, Case{1, 15, 16, 11}}) {
    SCOPED_TRACE(c.which);
    int8_t& value = game_->autoPotionPercent[c.which];
    // From 50, each lower tap takes 10 off and stops at 0, and the extra tap at 0 leaves it at 0.
    const std::vector<int> lowered = {40, 30, 20, 10, 0, 0};
    for (int expected : lowered) {
      tapLayout(8, c.lowerPart);
      EXPECT_EQ(value, expected);
    }
    // A threshold of 0 is shown as the word Null, or as the Chinese word under language 1, instead
    // of 0%.
    EXPECT_EQ(textsAt(paintRecorded(), c.valuePart), (std::vector<std::string>{"Null"}));
    gameLanguage = 1;
    EXPECT_EQ(textsAt(paintRecorded(), c.valuePart), (std::vector<std::string>{"无"}));
    gameLanguage = 0;
    // The value is written through the reference, so raising starts again from 50. At 10 per tap
    // it reaches 100 on the fifth tap, and the two taps after that keep it at 100.
    value = 50;
    const std::vector<int> raised = {60, 70, 80, 90, 100, 100, 100};
    for (int expected : raised) {
      tapLayout(8, c.raisePart);
      EXPECT_EQ(value, expected);
    }
    const auto at = anchor(canvas_->pUiGroup24, 8, c.valuePart);
    EXPECT_EQ(digitsAt(paintRecorded(), 6, at.first - 10, at.second - 2, 6), "100%");
  }
  // Threshold 1's taps never reached threshold 0, which keeps its 100.
  EXPECT_EQ(game_->autoPotionPercent[0], 100);
}

TEST_F(SystemTest, MusicOffLetsThePlayingTrackPlayOnAndStopsTheNext) {
  canvas_->playMusic(3);
  ASSERT_TRUE(sound_.musicPlaying);
  const std::string playing = sound_.music;
  openSystem();
  // Part 19 turns music off without stopping the track already playing. The next playMusic issues
  // no playBackgroundMusic call, and part 17 turns music back on.
  tapLayout(8, 19);
  EXPECT_FALSE(canvas_->bMusicOn);
  EXPECT_TRUE(sound_.musicPlaying);
  EXPECT_EQ(sound_.music, playing);
  EXPECT_EQ(framesOf(paintRecorded(), canvas_->pUiGroup24, 13)[0].part, 1);
  sound_.clear();
  canvas_->playMusic(5);
  EXPECT_TRUE(sound_.callsOf("playBackgroundMusic").empty());
  tapLayout(8, 17);
  EXPECT_TRUE(canvas_->bMusicOn);
  EXPECT_EQ(framesOf(paintRecorded(), canvas_->pUiGroup24, 13)[0].part, 0);
}

TEST_F(SystemTest, TheTextPageShowsNineLinesAtMost) {
  openSystem();
  // The pack's text 3, wrapped when the screen was made: the demo's help
  // fits the page's nine lines.
  EXPECT_EQ(system()->strLines[0], "Slime Trouble (demo)");
  EXPECT_EQ(system()->nLineCount, 9);
  const int keptCount = system()->nLineCount;
  // The wrapped lines are saved so they can be put back after the cases overwrite them.
  std::vector<std::string> kept(system()->strLines, system()->strLines + 12);
  tapLayout(8, 1);
  ASSERT_EQ(system()->nPage, 1);
  struct Case {
    int lines, shown;
  };
  for (const Case& c : {Case{12, 9}, Case{4, 4}}) {
    for (int i = 0; i < 12; ++i) system()->strLines[i] = i < c.lines ? "line " + std::to_string(i) : "";
    system()->nLineCount = c.lines;
    const auto calls = paintRecorded();
    EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 9).size(), 1u);
    EXPECT_TRUE(framesOf(calls, canvas_->pUiGroup24, 13).empty()) << "no options on the text page";
    const auto shown = textsOf(calls);
    ASSERT_EQ(shown.size(), static_cast<size_t>(c.shown));
    EXPECT_EQ(shown.back(), "line " + std::to_string(c.shown - 1));
  }
  for (int i = 0; i < 12; ++i) system()->strLines[i] = kept[static_cast<size_t>(i)];
  system()->nLineCount = keptCount;
  // The option buttons are no zones here; the entries are.
  tapLayout(8, 19);
  EXPECT_TRUE(canvas_->bMusicOn);
  // Part 0 is the options entry and brings page 0 back.
  tapLayout(8, 0);
  EXPECT_EQ(system()->nPage, 0);
}

TEST_F(SystemTest, TheQuitEntryAsksTheQuestionAndTheCloseButtonCloses) {
  openSystem();
  // Part 2 of the options page is the quit entry. The question is closed before part 21, the close
  // button, is tapped.
  tapLayout(8, 2);
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_STREQ(dialogLines[0], "Would you like to quit game？");
  EXPECT_EQ(DialogBox::shared(game_)->nMode, DialogBox::kModeQuit);
  DialogBox::shared(game_)->close();
  tapLayout(8, 21);
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(menuTab, 255);
}

TEST_F(SystemTest, TheBackKeyAsksWhetherToQuit) {
  openSystem();
  // On this screen the back key does not close the screen. It opens the quit question, and the
  // state stays at the system screen.
  backKey();
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_EQ(DialogBox::shared(game_)->nMode, DialogBox::kModeQuit);
  EXPECT_EQ(levelState(), kSystemState);
}

}  // namespace
}  // namespace zarntest
