#pragma once
// Shared set-up of the store tests: a local store, a canvas without packs in
// the gameCanvas slot, eventCode at 0 and an empty main queue.
#include <gtest/gtest.h>

#include <memory>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "host/main_queue.h"
#include "host/store.h"

namespace zarntest {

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
