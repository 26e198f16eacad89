// Hot zones, touch points and their words, and the back key's routing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/loop/loop_fixture.h"

namespace {

// Packs a point the way pollTouchPoint reports it: x in the high 16 bits, y in the low 16. For
// example, word(30, 40) = 30 * 65536 + 40 = 1966120; 0 means no point.
int word(int x, int y) { return (x << 16) | y; }

// Slot 2 covers 15..30 on both axes and slot 5 covers 10..20, edges included. (15,15) and (20,20)
// lie in both and get id 9, so slot 2 is checked before slot 5. (31,31) lies in neither and gives
// 0.
TEST(HotZones, TheFirstSlotHoldingThePointWins) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  canvas.setTouchZone(5, 10, 10, 10, 10, 7);
  canvas.setTouchZone(2, 15, 15, 15, 15, 9);
  const struct {
    int x, y, id;
  } cases[] = {{15, 15, 9}, {20, 20, 9}, {21, 21, 9}, {10, 10, 7}, {31, 31, 0}};
  for (const auto& c : cases) EXPECT_EQ(canvas.hitTouchZone(c.x, c.y), c.id) << c.x << "," << c.y;
}

TEST(HotZones, AZoneOfWidthZeroHoldsItsLeftEdge) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  // The fourth and fifth arguments act as width and height: this zone spans x 40..40 and y 10..30,
  // both edges inclusive.
  canvas.setTouchZone(0, 40, 10, 0, 20, 3);
  EXPECT_EQ(canvas.hitTouchZone(40, 10), 3);
  EXPECT_EQ(canvas.hitTouchZone(40, 30), 3);
  EXPECT_EQ(canvas.hitTouchZone(41, 20), 0);
  EXPECT_EQ(canvas.hitTouchZone(39, 20), 0);
}

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_.clearTouch();
    canvas_.pGame = &game_;
  }
  // game_ is declared after canvas_, so it is destroyed first; clearing the pointer keeps the
  // canvas from holding it afterwards.
  void TearDown() override { canvas_.pGame = nullptr; }
  // accessVar with true writes variable 0, the level state; levelState reads it back with false.
  void freePlay() { Game::accessVar(&game_, 0, kLevelFreePlay, true); }
  int poll() { return canvas_.pollTouchPoint(); }
  GameCanvas canvas_{GameCanvas::NoPacks{}};
  // Built after canvas_ by declaration order, so the canvas it receives already exists.
  Game game_{&canvas_, 1};
};

TEST_F(TouchTest, AFingerHeldThroughThreeTicksGivesItsWordEachTickAndOnceMoreAfterLifting) {
  canvas_.touchDown(30, 40);
  EXPECT_EQ(poll(), word(30, 40));
  canvas_.touchMove(50, 60);  // outside free play the point stays where it went down
  EXPECT_EQ(poll(), word(30, 40));
  EXPECT_EQ(poll(), word(30, 40));
  canvas_.touchUp(50, 60);
  EXPECT_EQ(poll(), word(30, 40));
  // After the lifted finger's last report, nothing remains to poll.
  EXPECT_EQ(poll(), 0);
}

TEST_F(TouchTest, ATapBetweenTwoTicksGivesItsWordOnce) {
  canvas_.touchDown(7, 8);
  canvas_.touchUp(7, 8);
  EXPECT_EQ(poll(), word(7, 8));
  EXPECT_EQ(poll(), 0);
}

TEST_F(TouchTest, InFreePlayATapBetweenTicksGivesNoWordAndAHeldFingerFollowsItsMoves) {
  freePlay();
  canvas_.touchDown(7, 8);
  canvas_.touchUp(7, 8);
  // In free play a finger already lifted by the tick reports nothing.
  EXPECT_EQ(poll(), 0);
  canvas_.touchDown(7, 8);
  canvas_.touchMove(9, 12);
  EXPECT_EQ(poll(), word(9, 12));
  // A move of the only finger marks point 1 as moved.
  EXPECT_EQ(canvas_.nMovedPoint, 1);
  canvas_.touchUp(9, 12);
  EXPECT_EQ(poll(), 0);
}

TEST_F(TouchTest, OutsideFreePlayLiftingEitherOfTwoFingersLeavesTheFirstAsPointOne) {
  for (const bool liftFirst : {true, false}) {
    // Clears what the previous pass left so both lifts start from the same two fingers.
    canvas_.resetTouchState();
    canvas_.touchDown(10, 10);
    canvas_.touchDown(100, 100);
    EXPECT_EQ(poll(), word(100, 100));  // the newest is point 1 while both are down
    EXPECT_EQ(canvas_.pollSecondTouch(), word(10, 10));
    canvas_.touchDown(200, 200);        // a third finger is ignored
    EXPECT_EQ(canvas_.nTouchCount, 2);
    if (liftFirst) {
      canvas_.touchUp(10, 10);
    } else {
      canvas_.touchUp(100, 100);
    }
    EXPECT_EQ(poll(), word(10, 10)) << liftFirst;
    EXPECT_EQ(canvas_.nTouchCount, 1);
  }
}

// Point 2 is down at x 300, and point 1 has moved to x 20. A lift at 304 or 296 is within four
// pixels of point 2, so point 2 goes and point 1 stays at 20. A lift at 305 or 295 is taken as
// point 1 lifting, so point 2's 300 becomes point 1. Either way one finger remains and point 2 is
// cleared.
TEST_F(TouchTest, InFreePlayAMovedPointOneStaysWhenTheLiftIsWithinFourPixelsOfPointTwo) {
  freePlay();
  const struct {
    int dx;
    int pointOneX;
  } cases[] = {{4, 20}, {5, 300}, {-4, 20}, {-5, 300}};
  for (const auto& c : cases) {
    canvas_.resetTouchState();
    canvas_.touchDown(10, 10);
    canvas_.touchMove(20, 20);  // point 1 moved: marker 1
    canvas_.touchDown(300, 200);
    canvas_.touchUp(300 + c.dx, 200);
    EXPECT_EQ(canvas_.nTouchX1, c.pointOneX) << c.dx;
    EXPECT_EQ(canvas_.nTouchCount, 1);
    EXPECT_EQ(canvas_.nTouchX2, 0);
    EXPECT_EQ(canvas_.pollSecondTouch(), 0);
  }
}

TEST_F(TouchTest, InFreePlayTheSecondFingersFirstMoveIsTakenThenTheLiftDecides) {
  freePlay();
  canvas_.touchDown(10, 10);
  canvas_.touchDown(300, 200);
  canvas_.touchMove(310, 205);
  EXPECT_EQ(canvas_.nMovedPoint, 2);
  // nTouchX2 keeps 310 from the first move.
  canvas_.touchMove(400, 250);  // only the first move with two fingers counts
  EXPECT_EQ(canvas_.nTouchX2, 310);
  canvas_.touchUp(12, 9);  // near point 1: point 1 lifted, point 2 becomes point 1
  EXPECT_EQ(canvas_.nTouchX1, 310);
  EXPECT_EQ(canvas_.nTouchCount, 1);
}

// The back key by canvas state and, in the level, by level state.
class BackKeyTest : public zarntest::LoopTest {
 protected:
  // The level screen table is static and shared by all tests, so SetUp copies it and TearDown
  // restores it. The static call log is emptied for each test.
  void SetUp() override {
    LoopTest::SetUp();
    if (HasFatalFailure()) return;
    for (int s = 0; s < Game::kLevelStateCount; ++s) saved_[s] = Game::levelScreens[s];
    calls.clear();
  }
  void TearDown() override {
    for (int s = 0; s < Game::kLevelStateCount; ++s) Game::levelScreens[s] = saved_[s];
    LoopTest::TearDown();
  }
  struct Call {
    int state, command, levelState, touch;
  };
  static std::vector<Call> calls;
  static int current;
  // Every hooked screen shares the address of current. The test sets current before each key
  // press, so each recorded call carries the state it came from.
  static void* shared(Game*) { return &current; }
  static void handle(void*, int command, int levelState, int touch) {
    calls.push_back({current, command, levelState, touch});
  }
  LevelScreen saved_[Game::kLevelStateCount];
};
std::vector<BackKeyTest::Call> BackKeyTest::calls;
int BackKeyTest::current;

TEST_F(BackKeyTest, InTheLevelTheOpenScreenTakesItAsBackElseTheLevelAsksToQuit) {
  toTitle();
  canvas_->nCanvasState = kStateLevel;
  for (int s : {6, 7, 8, 11, 12, 34, 15, 23, 24}) {
    Game::levelScreens[s].shared = shared;
    Game::levelScreens[s].handleTouch = handle;
  }
  for (int s : {6, 7, 8, 11, 12, 34, 15, 23, 24}) {
    current = s;
    Game::accessVar(canvas_->pGame, 0, s, true);
    canvas_->onBackKey();
  }
  // Exactly one call per state: the key reached each of the nine screens once.
  ASSERT_EQ(calls.size(), 9u);
  for (const Call& c : calls) {
    EXPECT_EQ(c.command, kCodeBack) << c.state;
    // The key passes only the back command, with zero level state and zero touch.
    EXPECT_EQ(c.levelState, 0);
    EXPECT_EQ(c.touch, 0);
  }
  EXPECT_EQ(dialogLines, nullptr);
  EXPECT_EQ(state(), kStateLevel);

  Game::levelScreens[14].shared = shared;  // a screen the key does not reach
  Game::levelScreens[14].handleTouch = handle;
  Game::accessVar(canvas_->pGame, 0, 14, true);
  canvas_->onBackKey();
  EXPECT_EQ(calls.size(), 9u);
  EXPECT_NE(dialogLines, nullptr);  // the quit question
  EXPECT_EQ(state(), kStateLevel);
}

TEST_F(BackKeyTest, ElsewhereItOpensTheExitQuestionOnceAndNotWhileLoading) {
  canvas_->onBackKey();
  // Before the first tick the key does nothing.
  EXPECT_EQ(state(), kStateLoading);
  toTitle();
  canvas_->onBackKey();
  EXPECT_EQ(state(), kStateExitQuestion);
  // The question remembers the title so that its no returns there.
  EXPECT_EQ(canvas_->nResumeState, kStateTitle);
  canvas_->onBackKey();  // pressed again while open: nothing
  EXPECT_EQ(state(), kStateExitQuestion);
  EXPECT_EQ(canvas_->nResumeState, kStateTitle);

  canvas_->nCanvasState = kStatePause;
  canvas_->nResumeState = kStateSlots;
  canvas_->onBackKey();  // from the pause: the question's no returns to the state before it
  EXPECT_EQ(state(), kStateExitQuestion);
  // From the pause, the state stored before the pause is kept rather than replaced by the pause
  // itself.
  EXPECT_EQ(canvas_->nResumeState, kStateSlots);
}

}  // namespace
