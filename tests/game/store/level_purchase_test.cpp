// A purchase made in a running level, from the pay id to the game layer's
// answer: the controller with its store part, the store observer and the
// game layer over the demo content.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/base/CCAutoreleasePool.h"
#include "game/app/BaseSence.h"
#include "game/objects/XPet.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "host/main_queue.h"
#include "tests/game/objects/level_fixture.h"
#include "tests/support/demo_content.h"
#include "tests/support/store_shell.h"

namespace {

class LevelPurchaseTest : public zarntest::DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shell_.open(
        R"({"products": {"zarn1En_l_1": "purchased", "zarn1En_d_60": {"failed": 2}}})", true));
    eventCode = 0;
    layer_ = BaseSence::create();
    layer_->retainRef();
    canvas_ = gameCanvas;
    ASSERT_NE(canvas_, nullptr);
    level_ = std::make_unique<zarntest::Level>(8, 8, std::initializer_list<std::pair<int, int>>{}, canvas_);
    canvas_->pGame = &level_->game;
    level_->game.bNoLevel = false;
    level_->game.nMapId = 1;
    level_->game.pet = new XPet(&level_->game);
    canvas_->nCanvasState = 101;
    canvas_->nDiamonds = 120;
  }
  void TearDown() override {
    if (canvas_ != nullptr) canvas_->pGame = nullptr;  // the level belongs to the test
    level_.reset();
    if (layer_ != nullptr) {
      layer_->cancelAllTimers();
      layer_->releaseRef();
    }
    shell_.close();
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    eventCode = 0;
    DemoContentTest::TearDown();
  }
  // One frame: the tick, the drawing with its event answer, then the main
  // queue as the frame driver drains it.
  void frame() {
    layer_->tick(BaseSence::kTickInterval);
    layer_->drawSelf();
    host::MainQueue::shared().drain();
  }
  bool slotWritten() const { return std::ifstream(data_.file("gameSave1")).good(); }

  zarntest::StoreShell shell_;
  BaseSence* layer_ = nullptr;
  GameCanvas* canvas_ = nullptr;
  std::unique_ptr<zarntest::Level> level_;
};

TEST_F(LevelPurchaseTest, APurchaseSavesAndShowsSuccessWhileTheTickStandsStill) {
  const int ticks = canvas_->nFrameCount;
  canvas_->startPayment(12);
  EXPECT_EQ(shell_.store.requestedProducts(), std::vector<std::string>{"zarn1En_l_1"});
  EXPECT_EQ(eventCode, 1);
  frame();  // the product answer: the payment is added
  frame();  // the purchase: eventCode 3
  EXPECT_EQ(eventCode, 3);
  EXPECT_EQ(canvas_->nFrameCount, ticks) << "no tick while the purchase is under way";
  EXPECT_FALSE(slotWritten());
  frame();  // the game layer's answer
  EXPECT_EQ(eventCode, 0);
  EXPECT_TRUE(slotWritten());
  ASSERT_NE(shell_.controller->alerts().current(), nullptr);
  EXPECT_EQ(shell_.controller->alerts().current()->title, "purchase success");
  EXPECT_FALSE(shell_.controller->alerts().isSpinning());
  EXPECT_EQ(canvas_->nDiamonds, 120) << "a purchase credits nothing";
  frame();
  EXPECT_EQ(canvas_->nFrameCount, ticks + 1) << "play goes on";
}

TEST_F(LevelPurchaseTest, AFailedPurchaseEndsTheWaitQuietly) {
  canvas_->startPayment(0);
  frame();
  frame();
  EXPECT_EQ(eventCode, 2);
  frame();
  EXPECT_EQ(eventCode, 0);
  EXPECT_FALSE(shell_.controller->alerts().isShowing());
  EXPECT_FALSE(shell_.controller->alerts().isSpinning());
  EXPECT_FALSE(slotWritten());
}

}  // namespace
