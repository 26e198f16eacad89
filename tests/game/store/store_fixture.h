#pragma once
// Shared set-up of the store tests: a local store, a canvas without packs in
// the gameCanvas slot, eventCode at 0 and an empty main queue.
#include <gtest/gtest.h>

#include <memory>

#include "game/app/ShellBridge.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "host/main_queue.h"
#include "host/store.h"

namespace zarntest {

// A controller that only counts the messages the store code sends it.
struct RecordingController : ShellController {
  int purchases = 0, restores = 0, stops = 0;
  void PayForproduct() override { ++purchases; }
  void PayForrestore() override { ++restores; }
  void stopWaiting() override { ++stops; }
  void showBuySuccess() override {}
  void showRestoreSuccess() override {}
  void showRestoreFailed() override {}
  void showRewardSuccess() override {}
  void showRewardSuccessDiamond() override {}
  void showVideo() override {}
  void GetURLTime() override {}
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::MainQueue::shared().drain();
    eventCode = 0;
    payProductIndex = 0;
    canvas_ = std::make_unique<GameCanvas>(GameCanvas::NoPacks{});
    gameCanvas = canvas_.get();
  }
  void TearDown() override {
    host::MainQueue::shared().drain();
    gameCanvas = nullptr;
    canvas_.reset();
    eventCode = 0;
  }
  // Runs the main queue as that many frames would.
  static void frames(int n = 1) {
    for (int i = 0; i < n; ++i) host::MainQueue::shared().drain();
  }

  host::LocalStore store_;
  std::unique_ptr<GameCanvas> canvas_;
};

}  // namespace zarntest
