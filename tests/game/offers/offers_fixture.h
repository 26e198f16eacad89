#pragma once
// The offer and reward screens over the demo content: the "town" save
// loaded (the hero on the town map with gold, potions and a bag), the UI
// groups loaded, the level in free play, sounds recorded, randomness
// scripted, and a recording shell controller that notes every request
// (videos, server dates). Ticks go through the canvas; paints go through
// the open state's row of the level's screen table after the dimming.
#include <string>
#include <utility>
#include <vector>

#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/screens/Toast.h"
#include "tests/game/saves/save_fixture.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/recording_controller.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace zarntest {

class OffersTest : public SaveTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  XPlayer* hero() const { return game_->player; }
  int levelState() const { return Game::accessVar(game_, 0, 0, false); }
  void setLevelState(int state) { Game::accessVar(game_, 0, state, true); }

  // A finger down and up at a design point, then the canvas tick that
  // hands the touch to the open screen.
  void tap(int x, int y) {
    canvas_->touchDown(x, y);
    canvas_->touchUp(x, y);
    canvas_->tick();
  }
  void tap(const std::pair<int, int>& p) { tap(p.first, p.second); }
  void tick() { canvas_->tick(); }
  // The back key, then a tick.
  void backKey() {
    canvas_->onBackKey();
    canvas_->tick();
  }
  // The anchor of a part of a frame of a UI group around the screen centre.
  std::pair<int, int> anchor(const Vector* group, int frame, int part) const;
  // The level's paint of the open screen (the dimming, then the screen),
  // recorded.
  std::vector<DrawRecorder::Call> paintRecorded();
  // The frames of a group among recorded calls.
  static std::vector<RVX::FrameDraw> framesOf(const std::vector<DrawRecorder::Call>& calls,
                                              const Vector* group);
  static std::vector<std::string> textsOf(const std::vector<DrawRecorder::Call>& calls);
  // The toast shown since the last call ("" none); clears the record.
  std::string toast();
  // Calls of the recording controller named `name`.
  int requests(const std::string& name) const;
  // Fills the hero's bag to its capacity.
  void fillBag() { hero()->nBagUsed = hero()->nBagCapacity; }
  // Bag records of an equipment row.
  int bagCount(int row) const;
  int stackCount(int row) const { return hero()->pStacks[row][2]; }

  RecordingSound sound_;
  ScriptedRandom random_;
  RecordingController controller_;
  ControllerInstalled* installed_ = nullptr;
};

}  // namespace zarntest
