// The quest log: list mode (pages, rows, texts and progress), the empty
// list, the quest offer with its accept into the world map, and the bounds
// of the texts.
#include <gtest/gtest.h>

#include "game/objects/XPlayer.h"
#include "game/runtime/GameLanguage.h"
#include "tests/game/quests/quests_fixture.h"

namespace zarntest {
namespace {

// The log comes from UI_Task::shared and keeps its page and row between opens, so both are set
// back to 0 before each test.
class TaskTest : public QuestsTest {
 protected:
  void SetUp() override {
    QuestsTest::SetUp();
    if (HasFatalFailure()) return;
    log()->nPage = 0;
    log()->nSelectedRow = 0;
  }
  // Opens the log with the HUD's quest command, past its fade.
  void openLog() {
    // Command 509 switches the level into the log's state; ending the fade lets the following taps
    // and paints see the settled log.
    game_->player->runCommand(509);
    ASSERT_EQ(levelState(), kTaskState);
    endFade(log()->bFadeIn);
  }
  // Quest q listed with its own progress "q/60" (kind 2), text "Quest q".
  void listQuest(int q) {
    // State 1 lists the quest and kind 2 takes its progress from the record's count, so quest 5
    // shows 5/60. The pack text at 18 + q gives the title from its first line and the shown text
    // from the rest.
    setTask(q, 1, 2, 0, 60, q);
    setPackText(18 + q, "Quest " + std::to_string(q) + "\nAbout " + std::to_string(q));
  }
  // The line appendProgress adds, which the progress test shows is the same in both languages.
  static std::string progressOf(int q) { return "\n进度：" + std::to_string(q) + "/60"; }
  std::string shown() const { return log()->strText; }
};

TEST_F(TaskTest, TheHudCommandOpensTheListFadingInFrom150) {
  listQuest(3);
  // Command 511 opens the list as well; each tick of the fade draws frame 5 once, its alpha rising
  // by 20 from 150 until it is held at 255.
  game_->player->runCommand(511);
  EXPECT_EQ(levelState(), kTaskState);
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_FALSE(log()->bSingleQuest);
  std::vector<int> alphas;
  for (int i = 0; i < 10 && log()->bFadeIn; ++i) {
    for (const RVX::FrameDraw& f : framesOf(paintRecorded(), canvas_->pUiGroup24, 5)) alphas.push_back(f.alpha);
    tick();
  }
  EXPECT_EQ(alphas, (std::vector<int>{150, 170, 190, 210, 230, 250, 255}));
  EXPECT_EQ(menuTab, 3);
  EXPECT_EQ(shown(), "About 3" + progressOf(3));
}

TEST_F(TaskTest, SevenQuestsMakeThreePagesWhoseArrowsStopAtTheEnds) {
  // With the done quest 8, eight entries in three rows a page give pages [2, 5, 8], [9, 12, 20]
  // and [33, 61].
  const int quests[7] = {2, 5, 9, 12, 20, 33, 61};
  for (int q : quests) listQuest(q);
  setTask(7, 0, 2, 0, 60, 7);  // not taken
  setTask(8, 2, 2, 0, 60, 8);  // done: listed
  setPackText(18 + 8, "Quest 8\nAbout 8");
  openLog();
  // Listed in index order: 2, 5, 8, 9, 12, 20, 33, 61 -> eight entries.
  EXPECT_EQ(log()->nCount, 8);
  EXPECT_EQ(log()->pQuestIndex, (std::vector<int8_t>{2, 5, 8, 9, 12, 20, 33, 61}));
  EXPECT_EQ(shown(), "About 2" + progressOf(2));
  const auto next = layoutPoint(16, 8);
  const auto previous = layoutPoint(16, 9);
  struct Step {
    std::pair<int, int> arrow;
    int page;
    int first;
  };
  // A next past page 2 or a previous before page 0 leaves the page where it is; every step first
  // selects row 1 to show that an arrow puts the row back to 0.
  const Step steps[] = {{next, 1, 9}, {next, 2, 33}, {next, 2, 33}, {previous, 1, 9},
                        {previous, 0, 2}, {previous, 0, 2}};
  for (const Step& s : steps) {
    // Parts 4, 5 and 6 of frame 5 are rows 0, 1 and 2.
    tapLayout(5, 5);  // row 1 highlighted first
    tap(s.arrow.first, s.arrow.second);
    EXPECT_EQ(log()->nPage, s.page);
    EXPECT_EQ(log()->nSelectedRow, 0);
    EXPECT_EQ(shown(), "About " + std::to_string(s.first) + progressOf(s.first));
  }
  EXPECT_EQ(levelState(), kTaskState);
}

TEST_F(TaskTest, TheArrowsAreDrawnOnlyWhereAPageLies) {
  // Seven quests make pages 0 to 2; part 8 of frame 16 is the next arrow and part 9 the previous.
  for (int q = 0; q < 7; ++q) listQuest(10 + q);
  openLog();
  struct Case {
    int page;
    bool next, previous;
  };
  for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{2, false, true}}) {
    log()->nPage = c.page;
    bool hasNext = false, hasPrevious = false;
    for (const RVX::FrameDraw& f : framesOf(paintRecorded(), canvas_->pUiGroup24, 16)) {
      hasNext |= f.part == 8;
      hasPrevious |= f.part == 9;
    }
    EXPECT_EQ(hasNext, c.next) << c.page;
    EXPECT_EQ(hasPrevious, c.previous) << c.page;
  }
}

TEST_F(TaskTest, ARowShowsItsQuestAndTheHighlightAndARowPastTheListTakesNoTap) {
  for (int q = 0; q < 4; ++q) listQuest(10 + q);
  openLog();
  // Row 2 of page 0 is the third listed quest, 12.
  tapLayout(5, 6);
  EXPECT_EQ(log()->nSelectedRow, 2);
  EXPECT_EQ(shown(), "About 12" + progressOf(12));
  const auto calls = paintRecorded();
  const auto row = layoutPoint(5, 6);
  int highlights = 0;
  for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup24, 16)) {
    // Parts 10 and 11 together draw the highlight, both placed 64 pixels right of the tapped row's
    // anchor.
    if (f.part == 10 || f.part == 11) {
      ++highlights;
      EXPECT_EQ(std::make_pair(f.x, f.y), std::make_pair(row.first + 64, row.second));
    }
  }
  EXPECT_EQ(highlights, 2);
  // The first texts painted are the rows' titles, each the first line of its quest's pack text.
  const auto texts = textsOf(calls);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
            (std::vector<std::string>{"Quest 10", "Quest 11", "Quest 12"}));
  // Page 1 holds quest 13 alone: its rows 1 and 2 take no tap.
  tapLayout(16, 8);
  tapLayout(5, 6);
  EXPECT_EQ(log()->nSelectedRow, 0);
  EXPECT_EQ(shown(), "About 13" + progressOf(13));
}

TEST_F(TaskTest, TheProgressLineFollowsTheQuestsKind) {
  XPlayer* hero = game_->player;
  // Kind 1 reads the count kept in this stack, column 2 of the hero's stacks at row nItemRows.
  const int stuff = hero->nItemRows;  // stack of stuffTable row 0
  ASSERT_GT(e2d::arrayLength(hero->pStacks), static_cast<uint32_t>(stuff));
  ASSERT_NE(hero->pFurnishment[0], nullptr);
  const int sword = hero->pFurnishment[0][0];
  struct Case {
    int kind, id, needed, current, stack;
    const char* line;
  };
  // Kind 0 adds nothing; kind 1 counts the stack but never above needed, so 5 of 2 shows 2/2; kind
  // 2 counts the record; kind 3 with the id of the first worn item shows 1/1.
  const Case cases[] = {
      {0, 0, 3, 1, 0, ""},                // no line
      {1, 0, 2, 0, 5, "\n进度：2/2"},      // more than needed: capped
      {1, 0, 3, 2, 1, "\n进度：1/3"},      // the stack, not the record
      {2, 0, 6, 4, 0, "\n进度：4/6"},      // the record's count
      {3, sword, 1, 0, 0, "\n进度：1/1"},  // the worn sword
  };
  for (int language : {0, 1}) {
    gameLanguage = language;
    for (const Case& c : cases) {
      setTask(3, 1, c.kind, c.id, c.needed, c.current);
      hero->pStacks[stuff][2] = static_cast<int16_t>(c.stack);
      std::string text = "About";
      // appendProgress empties this line in every case, as the check after the call shows.
      log()->strLines[5] = "old";
      log()->appendProgress(3, text);
      EXPECT_EQ(text, std::string("About") + c.line) << "kind " << c.kind;
      EXPECT_EQ(log()->strLines[5], "");
    }
  }
  // gameLanguage is shared, so it goes back to 0 for the tests that follow.
  gameLanguage = 0;
}

TEST_F(TaskTest, AnEmptyListSaysNoMissionAndItsArrowsOnlyResetThePage) {
  for (int language : {0, 1}) {
    gameLanguage = language;
    openLog();
    EXPECT_EQ(log()->nCount, 0);
    const auto texts = textsOf(paintRecorded());
    ASSERT_EQ(texts.size(), 1u);
    // Only this text is painted when no quest is listed, and it changes with gameLanguage.
    EXPECT_EQ(texts[0], language == 0 ? "No mission" : "无任务");
    log()->nPage = 3;
    log()->nSelectedRow = 2;
    // With nothing listed the next arrow only puts page and row back to 0, a row tap is ignored,
    // and part 10 of frame 5 leaves to level state 4, from which the next loop reopens the log.
    tapLayout(16, 8);
    EXPECT_EQ(log()->nPage, 0);
    EXPECT_EQ(log()->nSelectedRow, 0);
    tapLayout(5, 4);
    EXPECT_EQ(log()->nSelectedRow, 0);
    tapLayout(5, 10);
    EXPECT_EQ(levelState(), 4);
  }
  gameLanguage = 0;
}

TEST_F(TaskTest, ReopeningKeepsThePageAndShowsTheFirstQuest) {
  for (int q = 0; q < 5; ++q) listQuest(10 + q);
  openLog();
  tapLayout(16, 8);
  tapLayout(5, 5);
  ASSERT_EQ(log()->nPage, 1);
  ASSERT_EQ(log()->nSelectedRow, 1);
  backKey();
  ASSERT_EQ(levelState(), 4);
  openLog();
  EXPECT_EQ(log()->nPage, 1);
  EXPECT_EQ(log()->nSelectedRow, 1);
  // The page and row are kept, yet the text shown is that of quest 10, the first one listed, not
  // that of the selected row.
  EXPECT_EQ(shown(), "About 10" + progressOf(10));
}

TEST_F(TaskTest, TheOfferShowsOneQuestAndItsAcceptOpensTheMapInQuestMode) {
  setTask(2, 0, 2, 0, 3, 1);
  setPackText(20, "Slime Trouble\nDefeat 3 slimes.");
  // nScreenReturnState is where the map goes back to once the accepted quest has been shown.
  canvas_->nScreenReturnState = 19;
  UI_Task::openQuestOffer(game_, 2);
  game_->bScreenOpen = true;
  Game::accessVar(game_, 0, kTaskState, true);
  EXPECT_TRUE(log()->bSingleQuest);
  EXPECT_FALSE(log()->bHidden);
  EXPECT_EQ(log()->strTitle, "Slime Trouble");
  const auto calls = paintRecorded();
  const auto texts = textsOf(calls);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Slime Trouble");
  EXPECT_EQ(texts[1], "Defeat 3 slimes.");
  // The offer's progress line has no leading newline, unlike the list's.
  EXPECT_EQ(texts[2], "进度：1/3");
  const auto text = layoutPoint(5, 2);
  int line = 0;
  for (const DrawRecorder::Call& c : calls) {
    if (!c.isText || c.text.text == "Slime Trouble") continue;
    // Every line after the title starts 65 left and 20 above the anchor of part 2, one 14-pixel
    // step down per line, in white at size 12.
    EXPECT_EQ(static_cast<int>(c.text.x), text.first - 65);
    EXPECT_EQ(static_cast<int>(c.text.y), text.second - 20 + 14 * line++);
    EXPECT_EQ(c.text.fontSize, 12);
    EXPECT_EQ(c.text.colour, 0xFFFFFF);
  }
  // The menu bar takes no taps here.
  tapLayout(21, 4);
  EXPECT_EQ(levelState(), kTaskState);
  sound_.clear();
  // Accepting sets the record to state 1 and opens the map in quest mode on the quest's map,
  // playing one effect; part 1 of frame 4 then returns to state 19.
  tapLayout(5, 10);
  EXPECT_EQ(game_->taskRecords[2].state, 1);
  EXPECT_EQ(levelState(), kMapState);
  EXPECT_TRUE(map()->bQuestMode);
  EXPECT_EQ(map()->nQuest, 2);
  EXPECT_EQ(map()->nShownMap, 2);
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_EQ(sound_.effectsPlayed().size(), 1u);
  tapLayout(4, 1);
  EXPECT_EQ(levelState(), 19);
}

TEST_F(TaskTest, TheBackKeyLeavesTheOfferWithoutTakingTheQuest) {
  setTask(2, 0, 2, 0, 3, 0);
  canvas_->nScreenReturnState = 19;
  UI_Task::openQuestOffer(game_, 2);
  Game::accessVar(game_, 0, kTaskState, true);
  // The back key leaves the record at state 0 and goes to neither the log nor the map.
  backKey();
  EXPECT_EQ(game_->taskRecords[2].state, 0);
  EXPECT_NE(levelState(), kTaskState);
  EXPECT_NE(levelState(), kMapState);
}

TEST_F(TaskTest, ALongQuestTextKeepsTenPiecesAndTwentyLines) {
  std::string text = "Title\n";
  for (int i = 0; i < 300; ++i) text += "word" + std::to_string(i) + " ";
  for (int i = 0; i < 14; ++i) text += "\npiece " + std::to_string(i);
  setPackText(18 + 4, text);
  setTask(4, 0, 2, 0, 3, 0);
  UI_Task::openQuestOffer(game_, 4);
  Game::accessVar(game_, 0, kTaskState, true);
  EXPECT_EQ(log()->strTitle, "Title");
  // 300 words wrap to more lines than the panel holds, so the count stops at kLineCapacity with
  // the last line filled, and the paint draws the title and that many lines.
  EXPECT_EQ(log()->nLineCount, UI_Task::kLineCapacity);
  EXPECT_FALSE(log()->strLines[UI_Task::kLineCapacity - 1].empty());
  EXPECT_EQ(textsOf(paintRecorded()).size(), 1u + UI_Task::kLineCapacity);
  // A text of more lines than the panel holds, through the list too.
  setTask(4, 1, 2, 0, 3, 0);
  log()->bSingleQuest = false;
  // The list path through open(0) keeps the same cap.
  log()->open(0);
  EXPECT_EQ(log()->nLineCount, UI_Task::kLineCapacity);
}

TEST_F(TaskTest, MakingTheLogClearsOnlyTheRewardCounters) {
  canvas_->rewardCounters[0] = 4;
  canvas_->rewardCounters[1] = 5;
  canvas_->rewardCounters[2] = 6;
  // Money earned since the last save stays.
  canvas_->nGold += 777;
  canvas_->nDiamonds += 33;
  const int gold = canvas_->nGold;
  const int diamonds = canvas_->nDiamonds;
  // Making a log zeroes the three reward counters, while gold and diamonds keep their values.
  UI_Task made(game_);
  EXPECT_EQ(canvas_->rewardCounters[0], 0);
  EXPECT_EQ(canvas_->rewardCounters[1], 0);
  EXPECT_EQ(canvas_->rewardCounters[2], 0);
  EXPECT_EQ(canvas_->nGold, gold);
  EXPECT_EQ(canvas_->nDiamonds, diamonds);
}

TEST_F(TaskTest, ANewListReplacesTheOldOne) {
  for (int q = 0; q < 6; ++q) listQuest(10 + q);
  openLog();
  ASSERT_EQ(log()->pTitles.size(), 6u);
  backKey();
  clearTasks();
  listQuest(40);
  // A second open rebuilds the titles and quest indexes instead of adding to them, so six entries
  // become one.
  openLog();
  EXPECT_EQ(log()->nCount, 1);
  EXPECT_EQ(log()->pTitles, (std::vector<std::string>{"Quest 40"}));
  EXPECT_EQ(log()->pQuestIndex, (std::vector<int8_t>{40}));
}

}  // namespace
}  // namespace zarntest
