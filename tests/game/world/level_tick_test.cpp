#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "tests/game/world/dialog_fixture.h"
#include "tests/game/world/world_fixture.h"

namespace {

// Calls a screen receives through the level's screen table.
struct ScreenCall {
  int command, state, touch;
};
std::vector<ScreenCall> screenCalls;
int recordingScreen;  // the screen's single instance

void* sharedScreen(Game*) { return &recordingScreen; }
void recordTouch(void* screen, int command, int state, int touch) {
  EXPECT_EQ(screen, &recordingScreen);
  screenCalls.push_back({command, state, touch});
}

class LevelTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_.nCanvasHeight = 320;
    canvas_.nLineHeight = 20;
    game_.bNoLevel = false;
    screenCalls.clear();
  }
  void setState(int state) { Game::accessVar(&game_, 0, state, true); }
  int state() { return Game::accessVar(&game_, 0, 0, false); }
  GameShare* queue(int set, int type, int sub, int waitCode) {
    auto* record = new GameShare(set, type, sub, nullptr);
    record->game = &game_;
    record->waitCode = waitCode;
    game_.eventQueue.append(record);
    return record;
  }
  GameShare* queued(int i) { return static_cast<GameShare*>(game_.eventQueue.at(i)); }
  std::vector<int> noticeYs() {
    std::vector<int> ys;
    for (int i = 0; i < game_.messages.size(); ++i) ys.push_back(static_cast<Notice*>(game_.messages.at(i))->y);
    return ys;
  }

  GameCanvas canvas_{GameCanvas::NoPacks{}};
  Game game_{&canvas_, 2};
};

TEST_F(LevelTickTest, NoLevelEndsTheLevelAndChangesNothing) {
  game_.bNoLevel = true;
  EXPECT_TRUE(Game::update(&game_, 0, 0));
  EXPECT_EQ(game_.varBlock[0], 0);
  game_.bNoLevel = false;
  EXPECT_FALSE(Game::update(&game_, 0, 0));
  EXPECT_EQ(game_.varBlock[0], 1);
}

TEST_F(LevelTickTest, MapStartQueuesTheEntryEventAndRunsTheQueueDry) {
  Game::createScriptSystem(&game_);
  setState(2);
  game_.nDirtyBits = 0;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(state(), 16);
  EXPECT_EQ(game_.nDirtyBits & 3, 3);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(state(), 19);
  EXPECT_EQ(canvas_.nScreenReturnState, 4);
  ASSERT_EQ(game_.eventQueue.size(), 1);
  EXPECT_EQ(queued(0)->setIndex, 1);
  EXPECT_EQ(queued(0)->eventType, 12);
  EXPECT_EQ(queued(0)->subId, Game::accessVarArray(&game_, game_.nMapId, 1, 0, false));
  EXPECT_EQ(queued(0)->unit, nullptr);
  // The map has no trigger set 1: the script finishes the record at once,
  // and the empty queue hands the level back to free play.
  Game::update(&game_, 0, 0);
  EXPECT_EQ(game_.eventQueue.size(), 0);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(state(), 4);
}

TEST_F(LevelTickTest, ScreenStatesCallTheirScreenAndSetTheMenuTab) {
  struct Case {
    int state, tab;
  };
  const Case cases[] = {{6, 0},    {7, 1},    {8, 2},    {10, 255}, {11, 3},
                        {14, 6},   {15, 255}, {17, 255}, {23, 255}, {24, 10},
                        {30, 255}, {31, 255}, {32, 255}, {34, 255}, {36, 255}};
  for (const Case& c : cases) {
    LevelScreen saved = Game::levelScreens[c.state];
    Game::levelScreens[c.state].shared = sharedScreen;
    Game::levelScreens[c.state].handleTouch = recordTouch;
    menuTab = 255;
    screenCalls.clear();
    setState(c.state);
    EXPECT_FALSE(Game::update(&game_, 7, (40 << 16) | 50));
    Game::levelScreens[c.state] = saved;
    ASSERT_EQ(screenCalls.size(), 1u) << c.state;
    EXPECT_EQ(screenCalls[0].command, 7);
    EXPECT_EQ(screenCalls[0].state, c.state);
    EXPECT_EQ(screenCalls[0].touch, (40 << 16) | 50);
    EXPECT_EQ(menuTab, c.tab) << c.state;
    EXPECT_EQ(state(), c.state);
  }
}

TEST_F(LevelTickTest, StatesWithoutScreensOrWithAnEmptyEntryRunNothing) {
  for (int s : {0, 6, 9, 12, 13, 18, 20, 25, 33, 35, 37, 60}) {
    screenCalls.clear();
    menuTab = 255;
    setState(s);
    EXPECT_FALSE(Game::update(&game_, 1, 1));
    EXPECT_TRUE(screenCalls.empty()) << s;
    EXPECT_EQ(state(), s);
    EXPECT_EQ(menuTab, s == 6 ? 0 : 255) << s;
  }
}

TEST_F(LevelTickTest, WaitCodesOneToFiveQueueTheirEventTypes) {
  const int types[] = {9, 10, 13, 14, 11};
  for (int code = 1; code <= 5; ++code) {
    game_.eventQueue.deleteAll<GameShare>();
    GameShare* record = queue(3, 4, 6, code);
    record->commandIndex = 7;
    setState(19);
    Game::update(&game_, 0, 0);
    ASSERT_EQ(game_.eventQueue.size(), 2) << code;
    EXPECT_EQ(record->waitCode, 0);
    EXPECT_EQ(record->commandIndex, 8);
    GameShare* next = queued(1);
    EXPECT_EQ(next->setIndex, 3);
    EXPECT_EQ(next->eventType, types[code - 1]);
    EXPECT_EQ(next->subId, 6);
    EXPECT_EQ(next->waitCode, 0);
  }
}

TEST_F(LevelTickTest, WaitingCodesKeepTheRecordAtTheEndOfTheQueue) {
  for (int code : {13, 14, 15, 17, 40}) {
    game_.eventQueue.deleteAll<GameShare>();
    GameShare* record = queue(1, 4, 0, code);
    setState(19);
    for (int i = 0; i < 3; ++i) Game::update(&game_, 0, 0);
    ASSERT_EQ(game_.eventQueue.size(), 1);
    EXPECT_EQ(record->waitCode, code);
    EXPECT_EQ(record->commandIndex, 0);
    EXPECT_EQ(state(), 19);
  }
}

TEST_F(LevelTickTest, AnOpenDialogueBoxHoldsTheTick) {
  char* lines[1] = {nullptr};
  dialogLines = lines;
  game_.nTouchCooldown = 3;
  setState(3);
  EXPECT_FALSE(Game::update(&game_, 0, 0));
  EXPECT_EQ(game_.varBlock[0], 0);
  EXPECT_EQ(game_.nTouchCooldown, 3);
  EXPECT_EQ(state(), 3);
  dialogLines = nullptr;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(state(), 16);
}

TEST_F(LevelTickTest, OverlayWaitEndsWhenTheOverlayIsClear) {
  GameShare* record = queue(1, 4, 0, 16);
  setState(19);
  canvas_.bOverlayAnim = 1;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(record->waitCode, 16);
  canvas_.bOverlayAnim = 0;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(record->waitCode, 0);
  EXPECT_EQ(record->commandIndex, 1);
}

// Trigger set 0 holds the given texts.
void setTexts(Game& game, const std::vector<std::string>& texts) {
  game.scriptTexts = new char**[1]();
  game.scriptTexts[0] = new char*[texts.size()]();
  for (size_t i = 0; i < texts.size(); ++i) {
    game.scriptTexts[0][i] = new char[texts[i].size() + 1];
    std::strcpy(game.scriptTexts[0][i], texts[i].c_str());
  }
}

TEST_F(LevelTickTest, NoticeTextsBecomeMessagesLineByLine) {
  setTexts(game_, {"first\nsecond"});
  GameShare* record = queue(0, 4, 0, 8);
  game_.nTextKind = 7;
  game_.nTextIndex = 0;
  game_.nTextLine = 0;
  setState(19);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(record->waitCode, 8);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(record->waitCode, 0);
  ASSERT_EQ(game_.messages.size(), 2);
  EXPECT_EQ(static_cast<Notice*>(game_.messages.at(0))->text, "first");
  EXPECT_EQ(static_cast<Notice*>(game_.messages.at(1))->text, "second");
}

TEST_F(LevelTickTest, TalkLinesThatShowNothingDoNotStallTheQueue) {
  // Story text whose lines carry no talk mark shows nothing; the record
  // still moves on instead of waiting for ever.
  setTexts(game_, {"plain\nalso plain", ""});
  GameShare* record = queue(0, 4, 0, 8);
  game_.nTextKind = 1;
  game_.nTextIndex = 0;
  game_.nTextLine = 0;
  setState(19);
  for (int i = 0; i < 2; ++i) Game::update(&game_, 0, 0);
  EXPECT_EQ(record->waitCode, 0);
  EXPECT_EQ(game_.messages.size(), 0);
  // An empty text is not shown and keeps the record waiting.
  record->waitCode = 8;
  game_.nTextIndex = 1;
  game_.nTextLine = 0;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(record->waitCode, 8);
}

TEST_F(LevelTickTest, TaskCheckWithAnAnsweredChoiceOnlyReturnsToFreePlay) {
  GameShare* record = queue(0, 4, 0, 12);
  game_.nChoiceResult = 1;
  canvas_.nScreenReturnState = 0;
  setState(19);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(record->waitCode, 0);
  EXPECT_EQ(canvas_.nScreenReturnState, 4);
  EXPECT_EQ(taskCheckFlag, 1);
  game_.nChoiceResult = -1;
  game_.nTaskIndex = 2;
  game_.taskRecords[2] = {1, 2, 5, 3, 9};
  record->waitCode = 12;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(game_.taskRecords[2].current, 0);  // kinds other than 1 and 3 count nothing
  EXPECT_EQ(taskCheckFlag, 0);
  EXPECT_EQ(record->waitCode, 0);
}

// Wait code 12 brings an active task up to date: kind 1 counts the stack
// of id + the first owned-item index, kind 3 the bag's records of the item
// and a worn one; the task is done once the count is reached.
TEST_F(LevelTickTest, TaskChecksCountStacksAndBagItems) {
  game_.player = new XPlayer(&game_);  // the level owns it
  XPlayer* hero = game_.player;
  hero->nItemRows = 1;
  hero->pStacks = new int16_t*[4]();
  for (int i = 0; i < 4; ++i) hero->pStacks[i] = new int16_t[5]();
  hero->pStacks[3][2] = 4;
  for (int i = 0; i < 2; ++i) hero->pBag->append(new int16_t[21]{7});
  hero->sAttr[15] = 8;  // item 7 in a quick slot
  game_.nChoiceResult = -1;
  struct Case {
    TaskRecord task;
    int current;
    int state;
  };
  const Case cases[] = {{{1, 1, 2, 3, 0}, 4, 2},   // stack 3 holds 4 of 3
                        {{1, 3, 7, 5, 0}, 3, 1},   // two in the bag, one worn
                        {{2, 3, 7, 1, 0}, 0, 2}};  // done already: unchanged
  for (const Case& c : cases) {
    game_.taskRecords[2] = c.task;
    game_.nTaskIndex = 2;
    game_.eventQueue.deleteAll<GameShare>();
    queue(0, 4, 0, 12);
    setState(19);
    Game::update(&game_, 0, 0);
    EXPECT_EQ(game_.taskRecords[2].current, c.current) << int(c.task.kind);
    EXPECT_EQ(game_.taskRecords[2].state, c.state) << int(c.task.kind);
  }
}

TEST_F(LevelTickTest, MessagesMoveUpAndLeaveAtTheirLimit) {
  Game::addNotice(&game_, "a");
  Game::addNotice(&game_, "b");
  EXPECT_EQ(noticeYs(), (std::vector<int>{290, 310}));
  // The first has reached its limit: it goes, and the second still moves.
  static_cast<Notice*>(game_.messages.at(0))->y = 190;
  setState(9);
  game_.nDirtyBits = 1;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(noticeYs(), (std::vector<int>{308}));
  EXPECT_EQ(static_cast<Notice*>(game_.messages.at(0))->text, "b");
  // In state 5 nothing moves.
  setState(5);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(noticeYs(), (std::vector<int>{308}));
  // Without dirty bits the tail does not run.
  setState(9);
  game_.nDirtyBits = 0;
  Game::update(&game_, 0, 0);
  EXPECT_EQ(noticeYs(), (std::vector<int>{308}));
}

TEST_F(LevelTickTest, FreePlayAutosavesEveryHundredAndFirstTick) {
  game_.player = new XPlayer(&game_);  // the level owns it
  XPlayer* hero = game_.player;
  hero->nAutosaveTicks = 0;
  hero->nSkillTimer[2] = 2;
  game_.nScriptTimer = 1;
  game_.bScriptTimerShown = true;
  setState(4);
  std::vector<int> saves;  // ticks on which the counter was reset
  for (int tick = 1; tick <= 203; ++tick) {
    Game::update(&game_, 0, 0);
    if (hero->nAutosaveTicks == 100) saves.push_back(tick);
  }
  EXPECT_EQ(saves, (std::vector<int>{1, 102, 203}));
  EXPECT_EQ(hero->nSkillTimer[2], 0);
  EXPECT_EQ(game_.nScriptTimer, 0);
  EXPECT_FALSE(game_.bScriptTimerShown);
  EXPECT_EQ(game_.nPlayTicks, 203);
}

TEST_F(LevelTickTest, TimersCountDownToZero) {
  game_.nTouchCooldown = 1;
  game_.nRewardCooldown = 0;
  canvas_.nGold = -5;
  canvas_.nDiamonds = -1;
  canvas_.cBossRise = 1;  // a boss's rise effect of 2 ticks
  canvas_.nBossRiseTicks = 2;
  setState(9);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(canvas_.cBossRise, 1);
  Game::update(&game_, 0, 0);
  EXPECT_EQ(canvas_.cBossRise, 0);
  EXPECT_EQ(canvas_.nBossRiseTicks, 0);
  EXPECT_EQ(game_.nTouchCooldown, 0);
  EXPECT_EQ(game_.nRewardCooldown, 0);
  EXPECT_EQ(canvas_.nGold, 0);
  EXPECT_EQ(canvas_.nDiamonds, 0);
  EXPECT_EQ(game_.varBlock[0], 2);
}

// A box text over the built content: the record waits while the box is open.
class LevelTickBoxTest : public zarntest::DialogTest {
 protected:
  // A level tick that plays one story line, the queue and map left before
  // it emptied.
  void playStoryLine(const char* line) {
    game_->eventQueue.deleteAll<GameShare>();
    game_->releaseMap();
    setTexts(*game_, {line});
    zarntest::queueTalk(*game_, 0, 2);
    game_->bNoLevel = false;
    Game::update(game_, 0, 0);
  }
};

// The rating reward's notice opens once, and the open box holds the tick.
TEST_F(LevelTickBoxTest, TheRatingNoticeOpensOnceAndHoldsTheTick) {
  game_->bNoLevel = false;
  canvas_->bRatingNotice = true;
  EXPECT_FALSE(Game::update(game_, 0, 0));
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_EQ(std::string(dialogLines[0]).rfind("感谢您的评价", 0), 0u);
  EXPECT_EQ(box_->nLayout, 2);
  EXPECT_FALSE(canvas_->bRatingNotice);
  EXPECT_EQ(game_->varBlock[0], 0);
}

TEST_F(LevelTickBoxTest, BoxTextsWaitWhileTheBoxIsOpen) {
  game_->bNoLevel = false;
  setTexts(*game_, {"one line"});
  GameShare* record = zarntest::queueTalk(*game_, 0, 4);
  Game::update(game_, 0, 0);
  EXPECT_NE(dialogLines, nullptr);
  EXPECT_EQ(record->waitCode, 8);
  EXPECT_EQ(game_->nTextLine, 0);
  const int ticks = game_->varBlock[0];
  Game::update(game_, 0, 0);
  EXPECT_EQ(game_->varBlock[0], ticks);  // the open box holds the tick
}

TEST_F(LevelTickBoxTest, StoryLinesReadTheirMarkup) {
  struct Case {
    const char* line;
    const char* name;  // speaker name the box takes
  };
  // "$05" reads below 10: only the 0 is taken (no target), the 5 stays.
  const Case cases[] = {{"@1101Ann:hello", "Ann"}, {"^$05Bob:hi", "5Bob"}, {"@0000$12Cid:yo", "Cid"}};
  for (const Case& c : cases) {
    playStoryLine(c.line);
    EXPECT_NE(dialogLines, nullptr) << c.line;
    EXPECT_EQ(DialogBox::current()->strSpeakerName, c.name) << c.line;
    DialogBox::current()->close();
  }
}

// A talk line's mark goes to every speaker it pans to; a mark of 0 and
// lines without one leave the speaker's mark as it was.
TEST_F(LevelTickBoxTest, TalkLinesMarkTheSpeakersTheyPanTo) {
  game_->player = new XPlayer(game_);
  struct Case {
    const char* line;
    int mark;  // the hero's talk mark after the line
  };
  const Case cases[] = {{"@3100$1Ann:hi", 3}, {"@0100$1Bob:yo", 3}, {"@7100$88Cid:x", 7}, {"^$1Dan:z", 7}};
  for (const Case& c : cases) {
    playStoryLine(c.line);
    EXPECT_EQ(game_->player->nTalkMark, c.mark) << c.line;
    if (DialogBox::current() != nullptr) DialogBox::current()->close();
  }
}

}  // namespace

