#pragma once
// The dialogue box over the built demo content: a canvas with its packs and
// shared groups, a level controller of the pack's maps, the box bound to it, and
// helpers that tap the box's hot spots as touch words.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/Vector.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "tests/support/demo_content.h"

namespace zarntest {

class DialogTest : public DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    if (HasFatalFailure()) return;
    RVX::Graphics::destroyShared();  // a port of this test's GL context
    canvas_ = std::make_unique<GameCanvas>();
    gameCanvas = canvas_.get();
    canvas_->loadUiGroups();
    canvas_->ensureSharedResources();
    game_ = new Game(canvas_.get(), static_cast<int>(e2d::arrayLength(canvas_->offsetTable(5))));
    canvas_->pGame = game_;
    box_ = DialogBox::shared(game_);
    W = canvas_->nCanvasWidth;
    H = canvas_->nCanvasHeight;
    L = canvas_->nLineHeight;
  }
  void TearDown() override {
    DialogBox::destroy();
    gameCanvas = nullptr;
    canvas_.reset();
    RVX::Graphics::destroyShared();
    DemoContentTest::TearDown();
  }

  static int word(int x, int y) { return (x << 16) | y; }
  // Where part `part` of dialogue frame `frame` lies when placed at (x, y).
  std::pair<int, int> part(int frame, int part, int x, int y) {
    int16_t p[2] = {};
    EXPECT_TRUE(canvas_->framePartPosition(nullptr, canvas_->pUiGroup1, x, y, frame, part, p))
        << "frame " << frame << " part " << part;
    return {p[0], p[1]};
  }
  // Taps at a point for one tick.
  void tap(std::pair<int, int> p) { box_->update(0, word(p.first, p.second)); }
  void tapYes() { tap(part(0, 2, W / 2, H / 2)); }
  void tapNo() { tap(part(0, 3, W / 2, H / 2)); }
  void tapConfirmChoice() { tap(part(1, 5, W / 2, H / 2)); }
  void tapTalkNext() { tap(part(13, 1, W / 2, H)); }
  void tapTalkSkip() { tap(part(13, 0, W, 0)); }
  bool open() const { return dialogLines != nullptr; }
  std::string line(int i) const { return dialogLines[i]; }
  // A text of n lines "line 0", "line 1", ...
  static std::string lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "\n" : "") + std::string("line ") + std::to_string(i);
    return text;
  }

  std::unique_ptr<GameCanvas> canvas_;
  Game* game_ = nullptr;
  DialogBox* box_ = nullptr;
  int W = 0, H = 0, L = 0;
};

}  // namespace zarntest
