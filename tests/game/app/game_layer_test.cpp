// The game layer: platform events, the tick's freeze, touches to the
// joystick and the action buttons, the back key, and its end.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "game/app/BaseSence.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/ShellServices.h"
#include "tests/game/objects/level_fixture.h"
#include "tests/support/demo_content.h"
#include "tests/support/layer_touch.h"
#include "tests/support/recording_controller.h"

namespace {

using Calls = std::vector<std::string>;

// Each test gets a new layer and the canvas that gameCanvas points at once the layer exists, which
// SetUp asserts; eventCode and adWallAmount are reset on both sides so one test's values cannot
// reach the next.
class GameLayerTest : public zarntest::DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    // Stops before creating the layer when the base fixture has already failed fatally.
    if (HasFatalFailure()) return;
    eventCode = 0;
    adWallAmount = 0;
    layer = BaseSence::create();
    // The layer is retained here so the autorelease drain in TearDown does not free it; endLayer
    // gives the reference back.
    layer->retainRef();
    canvas = gameCanvas;
    ASSERT_NE(canvas, nullptr);
  }
  void TearDown() override {
    if (canvas != nullptr) canvas->pGame = nullptr;  // the level belongs to the test
    // The canvas stopped pointing at the game one line earlier, so freeing the level leaves it
    // with no pointer to freed memory.
    level.reset();
    endLayer();
    // The drain frees what ending the layer handed to the autorelease pool, before the base
    // fixture tears down.
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    eventCode = 0;
    adWallAmount = 0;
    DemoContentTest::TearDown();
  }

  // Ends the layer as the scene's end does: its timers go, then the layer.
  void endLayer() {
    // Returns on a second call, as when a test has already ended the layer and TearDown calls this
    // again.
    if (layer == nullptr) return;
    layer->cancelAllTimers();
    layer->releaseRef();
    layer = nullptr;
    // Once the layer ends, gameCanvas ends up null (TheLayersEndClearsTheSharedPort checks this),
    // so the fixture drops its pointer too.
    canvas = nullptr;
  }

  // A small level with a hero, running on map 1 in free play.
  XPlayer* startLevel() {
    // An 8 by 8 level with no cells listed, built on the test's canvas.
    level = std::make_unique<zarntest::Level>(8, 8, std::initializer_list<std::pair<int, int>>{},
                                              canvas);
    canvas->pGame = &level->game;
    level->game.bNoLevel = false;
    level->game.nMapId = 1;
    level->game.pet = new XPet(&level->game);
    canvas->nCanvasState = 101;
    return level->game.player;
  }

  // One touch of the given phase at (x, y) in design units.
  void touch(int phase, float x, float y) { zarntest::sendTouch(layer, phase, x, y); }
  // Puts known non-zero touch values on the canvas, so touchesCleared can tell whether an event
  // wiped them.
  void holdTouches() {
    canvas->nTouchCount = 2;
    canvas->nTouchX1 = 10, canvas->nTouchY1 = 11;
    canvas->nTouchX2 = 12, canvas->nTouchY2 = 13;
    canvas->nMovedPoint = 1;
  }
  bool touchesCleared() const {
    return canvas->nTouchCount == 0 && canvas->nTouchX1 == 0 && canvas->nTouchY1 == 0 &&
           canvas->nTouchX2 == 0 && canvas->nTouchY2 == 0 && canvas->nMovedPoint == 0;
  }
  // Either file of the slot counts as a save.
  bool slotWritten() const {
    return std::ifstream(data_.file("gameSave1")).good() || std::ifstream(data_.file("gameSet")).good();
  }

  BaseSence* layer = nullptr;
  GameCanvas* canvas = nullptr;
  std::unique_ptr<zarntest::Level> level;
  zarntest::RecordingController controller;
};

// One row of the event table: the code set before answerEvent, the two video kinds, the code
// expected afterwards, the diamonds and gold added to 100 and 500, whether the held touches are
// wiped, and the controller calls in order.
struct EventCase {
  int code;
  int kind;  // nVideoRewardKind for 8, nVideoOfferKind for 8 kind 3
  int offer;
  int codeAfter;
  int diamonds, gold;
  bool cleared;
  Calls calls;
};

TEST_F(GameLayerTest, EventTableWithoutALevelNeverSaves) {
  zarntest::ControllerInstalled installed(&controller);
  // Codes 0, 1, 4 and 12 leave everything as it was, and only code 0 reads back as 0. Every other
  // code is consumed to 0 and wipes the touches. For example, code 8 with kind 4 adds the stored 3
  // diamonds and 40 gold, giving 103 and 540.
  const EventCase cases[] = {
      {0, 0, 0, 0, 0, 0, false, {}},
      {1, 0, 0, 1, 0, 0, false, {}},
      {2, 0, 0, 0, 0, 0, true, {"stopWaiting"}},
      {3, 0, 0, 0, 0, 0, true, {"stopWaiting", "showBuySuccess"}},
      {4, 0, 0, 4, 0, 0, false, {}},
      {5, 0, 0, 0, 50, 0, true, {}},
      {6, 0, 0, 0, 7, 0, true, {}},
      {7, 0, 0, 0, 0, 0, true, {}},
      {8, 2, 0, 0, 2, 0, true, {"showRewardSuccessDiamond"}},
      {8, 3, 0, 0, 10, 0, true, {"showRewardSuccess"}},
      {8, 3, 1, 0, 0, 1000, true, {"showRewardSuccess"}},
      {8, 4, 0, 0, 3, 40, true, {"showRewardSuccess"}},
      {9, 0, 0, 0, 0, 0, true, {"stopWaiting", "showRestoreSuccess"}},
      {10, 0, 0, 0, 0, 0, true, {"stopWaiting", "showRestoreFailed"}},
      {11, 0, 0, 0, 0, 0, true, {"stopWaiting", "showRestoreFailed"}},
      {12, 0, 0, 12, 0, 0, false, {}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE("eventCode " + std::to_string(c.code) + " kind " + std::to_string(c.kind));
    controller.calls.clear();
    canvas->nDiamonds = 100;
    canvas->nGold = 500;
    canvas->bRated = false;
    canvas->bRatingNotice = false;
    canvas->nVideoRewardKind = c.kind;
    canvas->nVideoOfferKind = c.offer;
    canvas->bVideoOffer = true;
    canvas->nStoredDiamonds = 3;
    canvas->nStoredGold = 40;
    canvas->nVideosToday = 0;
    // The ad wall amount is non-zero only in the code 6 row, which expects exactly 7 diamonds from
    // it.
    adWallAmount = c.code == 6 ? 7 : 0;
    holdTouches();
    eventCode = c.code;
    BaseSence::answerEvent(canvas);
    EXPECT_EQ(eventCode, c.codeAfter);
    EXPECT_EQ(canvas->nDiamonds, 100 + c.diamonds);
    EXPECT_EQ(canvas->nGold, 500 + c.gold);
    EXPECT_EQ(touchesCleared(), c.cleared);
    EXPECT_EQ(controller.calls, c.calls);
    // Only code 5 sets both rating flags.
    EXPECT_EQ(canvas->bRated && canvas->bRatingNotice, c.code == 5);
    EXPECT_EQ(canvas->bAdWallNotice, c.code == 6);
    EXPECT_EQ(canvas->nVideosToday, c.code == 8 ? 1 : 0);
    // Kind 3 with offer 0 pays 10 diamonds and kind 3 with offer 1 pays 1000 gold; either way the
    // offer is spent, so bVideoOffer is false and the offer kind becomes -1.
    if (c.code == 8 && c.kind == 3) {
      EXPECT_FALSE(canvas->bVideoOffer);
      EXPECT_EQ(canvas->nVideoOfferKind, -1);
    }
    EXPECT_FALSE(slotWritten()) << "no level: nothing saved";
    // The loop never resets this notice, so without this line the code 6 row would leak into the
    // rows after it.
    canvas->bAdWallNotice = false;
  }
}

TEST_F(GameLayerTest, PurchaseWithALevelSaves) {
  startLevel();
  eventCode = 3;
  BaseSence::answerEvent(canvas);
  EXPECT_EQ(eventCode, 0);
  EXPECT_TRUE(slotWritten());
}

// Each rating answer pays 50 diamonds, so two answers give 100: the reward is not limited to once.
TEST_F(GameLayerTest, TwoRatingAnswersAddAHundredDiamonds) {
  canvas->nDiamonds = 0;
  for (int i = 0; i < 2; ++i) {
    eventCode = 5;
    BaseSence::answerEvent(canvas);
  }
  EXPECT_EQ(canvas->nDiamonds, 100);
}

// With the canvas in state 102 and code 1 pending, a tick neither counts a frame nor consumes the
// code, and drawing does not count one either. Once the code is 0, one tick adds exactly one
// frame.
TEST_F(GameLayerTest, APendingEventFreezesTheTickWhileFramesDraw) {
  canvas->nCanvasState = 102;
  const int before = canvas->nFrameCount;
  eventCode = 1;
  layer->tick(BaseSence::kTickInterval);
  layer->drawSelf();
  EXPECT_EQ(canvas->nFrameCount, before);
  EXPECT_EQ(eventCode, 1);
  eventCode = 0;
  layer->tick(BaseSence::kTickInterval);
  EXPECT_EQ(canvas->nFrameCount, before + 1);
}

// A touch 200 units above the pad's centre is taken and one at 200.01 is not, so the reach is a
// distance of at most 200. The values 255 and -1 are the untouched values each iteration sets
// first.
TEST_F(GameLayerTest, JoystickReachesExactly200) {
  XPlayer* hero = startLevel();
  const float cx = canvas->padCentre[0], cy = canvas->padCentre[1];
  for (const auto& [distance, takes] : {std::pair<float, bool>{200.0f, true}, {200.01f, false}}) {
    hero->bPadActive = 255;
    canvas->nPadTouchX = canvas->nPadTouchY = -1;
    touch(0, cx, cy - distance);
    EXPECT_EQ(hero->bPadActive, takes ? 1 : 255) << distance;
    EXPECT_EQ(canvas->nPadTouchY, takes ? static_cast<int>(cy - distance) : -1) << distance;
    touch(2, cx + 400, cy - distance);
  }
}

// On the 568-wide base the buttons begin at its middle, x 284: a touch at 284 sets an action key
// and its release sets it to 0, while a touch at 283.9 leaves -99.
TEST_F(GameLayerTest, ActionButtonsFromTheMiddleOfTheBase) {
  XPlayer* hero = startLevel();
  ASSERT_EQ(canvas->nBaseWidth, 568);
  for (const auto& [x, takes] : {std::pair<float, bool>{284.0f, true}, {283.9f, false}}) {
    hero->nActionKey = -99;
    touch(0, x, 5);
    EXPECT_EQ(hero->nActionKey != -99, takes) << x;
    touch(2, x, 5);
    EXPECT_EQ(hero->nActionKey, takes ? 0 : -99) << x;
  }
}

// Sliding 250 units away and lifting the finger there keeps the pad held with its direction. Only
// a later touch that ends 60 units from the centre releases it, leaving 255 and direction -1.
TEST_F(GameLayerTest, SlidingAwayKeepsTheJoystickUntilItEndsNearIt) {
  XPlayer* hero = startLevel();
  const float cx = canvas->padCentre[0], cy = canvas->padCentre[1];
  touch(0, cx + 50, cy);
  ASSERT_EQ(hero->bPadActive, 1);
  const int key = hero->nDirKey;
  touch(1, cx + 250, cy);
  touch(2, cx + 250, cy);
  EXPECT_EQ(hero->bPadActive, 1);
  EXPECT_EQ(hero->nDirKey, key);
  touch(0, cx + 50, cy);
  touch(2, cx + 60, cy);
  EXPECT_EQ(hero->bPadActive, 255);
  EXPECT_EQ(hero->nDirKey, -1);
}

// Phase 3 cancels the touch, which releases the pad just as an end near it does.
TEST_F(GameLayerTest, ACancelledTouchLetsTheJoystickGo) {
  XPlayer* hero = startLevel();
  const float cx = canvas->padCentre[0], cy = canvas->padCentre[1];
  touch(0, cx + 50, cy);
  ASSERT_EQ(hero->bPadActive, 1);
  touch(3, cx + 50, cy);
  EXPECT_EQ(hero->bPadActive, 255);
  EXPECT_EQ(hero->nDirKey, -1);
}

// In state 0 a touch is not counted and the back key changes nothing; in state 102 the touch
// counts once.
TEST_F(GameLayerTest, LoadingStateIgnoresTouchesAndTheBackKey) {
  canvas->nCanvasState = 0;
  touch(0, 100, 100);
  EXPECT_EQ(canvas->nTouchCount, 0);
  layer->backKeyPressed();
  EXPECT_EQ(canvas->nCanvasState, 0);
  canvas->nCanvasState = 102;
  touch(0, 100, 100);
  EXPECT_EQ(canvas->nTouchCount, 1);
  layer->backKeyPressed();
  EXPECT_EQ(canvas->nCanvasState, 110) << "the pause's back key opens the exit question";
}

TEST_F(GameLayerTest, RewardVideoAsksTheShell) {
  zarntest::ControllerInstalled installed(&controller);
  layer->showRewardVideo();
  EXPECT_EQ(controller.calls, Calls{"showVideo"});
}

// Before the layer ends, layerGraphics is the shared port; once the pool drains, both it and
// gameCanvas read null.
TEST_F(GameLayerTest, TheLayersEndClearsTheSharedPort) {
  EXPECT_EQ(layerGraphics, RVX::Graphics::shared());
  endLayer();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  EXPECT_EQ(gameCanvas, nullptr);
  EXPECT_EQ(layerGraphics, nullptr);
  // A port asked for afterwards is a live one, not the freed one.
  RVX::Graphics* port = RVX::Graphics::shared();
  ASSERT_NE(port, nullptr);
  // The new port is detached from any node and destroyed, so it does not outlive the test.
  port->setTargetNode(nullptr);
  RVX::Graphics::destroyShared();
}

}  // namespace
