#pragma once
// The canvas over the built demo content as the game layer drives it: a
// canvas with its packs, ticked, touched and given the back key, with its
// music recorded and a recording controller behind the shell's bridge.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/app/CanvasStates.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "tests/support/demo_content.h"
#include "tests/support/recording_controller.h"
#include "tests/support/recording_sound.h"
#include "tests/support/temp_dir.h"

namespace zarntest {

class LoopTest : public DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    if (HasFatalFailure()) return;
    serverDay = 0;
    RVX::Graphics::destroyShared();  // a port of this test's GL context
    makeCanvas();
  }
  void TearDown() override {
    dropCanvas();
    RVX::Graphics::destroyShared();
    serverDay = 0;
    DemoContentTest::TearDown();
  }

  void makeCanvas() {
    canvas_ = std::make_unique<GameCanvas>();
    gameCanvas = canvas_.get();
  }
  void dropCanvas() {
    DialogBox::destroy();
    gameCanvas = nullptr;
    canvas_.reset();  // the level controller and its save manager with it
    for (std::string& label : saveSlotLabels) label.clear();
    flightFlag = 0;
    menuTab = 0;
  }

  // Ticks the canvas n times.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) canvas_->tick();
  }
  // A finger down and up at a point, then one tick.
  void tapAndTick(int x, int y) {
    canvas_->touchDown(x, y);
    canvas_->touchUp(x, y);
    canvas_->tick();
  }
  // The first tick and the start state: the canvas stands in the title menu.
  void toTitle() { ticks(2); }
  // From the title menu into a new game's level.
  void startNewGame() {
    toTitle();
    canvas_->menuCommand(0, 0);
    ticks(51);
  }
  int state() const { return canvas_->nCanvasState; }
  int levelState() const { return Game::accessVar(canvas_->pGame, 0, 0, false); }
  // Where part `part` of frame `frame` of a UI group lies from (x, y).
  std::pair<int, int> part(const Vector* group, int frame, int part, int x, int y) {
    int16_t p[2] = {};
    EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, x, y, frame, part, p))
        << "frame " << frame << " part " << part;
    return {p[0], p[1]};
  }
  int W() const { return canvas_->nCanvasWidth; }
  int H() const { return canvas_->nCanvasHeight; }
  // Bytes of a file of the data folder ("" when missing).
  std::string dataFile(const std::string& name) const { return readFile(data_.file(name)); }

  RecordingSound sound_;
  RecordingController controller_;
  ControllerInstalled installed_{&controller_};
  std::unique_ptr<GameCanvas> canvas_;
};

}  // namespace zarntest
