#pragma once
// Helpers for the director tests: one hand-stepped clock that both the
// director's time of day and the frame driver read, a GL view that counts
// the frames it presents, a scene and a per-frame target that log what
// happens to them, and a fixture that leaves the shared director as it found
// it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/CCEGLViewProtocol.h"
#include "engine/director/CCTimeOfDay.h"
#include "engine/scene/CCScene.h"
#include "host/frame_driver.h"

namespace directortest {

using EventLog = std::vector<std::string>;

// Time in seconds, stepped by the tests.
class ManualClock : public host::FrameClock {
 public:
  static ManualClock& shared();
  double now() override { return seconds; }
  void sleepFor(double s) override { seconds += s; }
  void advance(double s) { seconds += s; }
  // Installs this clock as the director's time of day.
  void install();
  static void uninstall();

  double seconds = 1000.0;
};

// A view that presents nothing but counts and logs the presents.
class RecordingView : public e2d::CCEGLViewProtocol {
 public:
  RecordingView(float width, float height, EventLog* log = nullptr) : log_(log) {
    resizeFrame(width, height);
  }
  void closeView() override {}
  bool isReady() override { return true; }
  void presentFrame() override {
    ++presents;
    if (log_ != nullptr) log_->push_back("present");
  }
  void setKeyboardVisible(bool) override {}

  int presents = 0;

 private:
  EventLog* log_;
};

// A scene that logs its lifecycle and its drawing as "name:what".
class RecordingScene : public e2d::CCScene {
 public:
  static RecordingScene* create(const std::string& name, EventLog* log);
  void enterRunningScene() override;
  void enterTransitionFinished() override;
  void exitTransitionStarted() override;
  void exitRunningScene() override;
  void drawSelf() override;

 private:
  RecordingScene(std::string name, EventLog* log) : name_(std::move(name)), log_(log) {}
  void record(const char* what) { log_->push_back(name_ + ":" + what); }
  std::string name_;
  EventLog* log_;
};

// Logs "tick" on every per-frame update.
class TickTarget : public e2d::CCObject {
 public:
  explicit TickTarget(EventLog* log) : log_(log) {}
  void onUpdate(float dt) override {
    log_->push_back("tick");
    lastDelta = dt;
  }
  float lastDelta = -1;

 private:
  EventLog* log_;
};

// Fixture: the manual clock installed, and afterwards the shared director
// back to running, without a view, statistics or a scene of the test's.
class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  ManualClock& clock() { return ManualClock::shared(); }
  EventLog log;
};

}  // namespace directortest
