#pragma once
// The shop screens over the demo content: the "town" save loaded (the hero
// at level 3 beside the shopkeeper, 520 gold, 200 diamonds), the UI groups
// loaded, the level in free play, sounds recorded, randomness scripted, and
// the shell's store part over a local store that buys every product, so a
// payment the screens ask for reaches the store. Ticks go through the
// canvas (touch points, then its tick in the level state); paints go
// through the level's screen table after the level's dimming.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/GameViewConTronller.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "host/store.h"
#include "tests/game/saves/save_fixture.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace zarntest {

class ShopsTest : public SaveTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A screen singleton outlives the level of an earlier test: point it at
  // this one.
  template <class Screen>
  Screen* screenOfThisLevel() const {
    Screen* screen = Screen::shared(game_);
    screen->pGame = game_;
    screen->pCanvas = canvas_;
    return screen;
  }
  XPlayer* hero() const { return game_->player; }
  int levelState() const { return Game::accessVar(game_, 0, 0, false); }
  void setLevelState(int s) { Game::accessVar(game_, 0, s, true); }

  void tick() { canvas_->tick(); }
  // A finger down and up at a design point, then the tick that hands the
  // touch to the open screen.
  void tap(std::pair<int, int> p) {
    canvas_->touchDown(p.first, p.second);
    canvas_->touchUp(p.first, p.second);
    canvas_->tick();
  }
  // A tap, then enough ticks for the screens' touch cool-down to run out.
  void tapAndWait(std::pair<int, int> p) {
    tap(p);
    for (int i = 0; i < 8; ++i) tick();
  }
  void backKey() {
    canvas_->onBackKey();
    canvas_->tick();
  }
  // The anchor of a part of a frame of a UI group around the screen centre.
  std::pair<int, int> anchor(const Vector* group, int frame, int part) const;
  // The level's paint of the open screen: the dimming, then the screen.
  void paint();
  std::vector<DrawRecorder::Call> paintRecorded();
  // Frames drawn of a group (all parts, or one part) in a recording.
  static std::vector<RVX::FrameDraw> framesOf(const std::vector<DrawRecorder::Call>& calls,
                                              const Vector* group, int frame, int part = -2);
  static std::vector<std::string> textsOf(const std::vector<DrawRecorder::Call>& calls);
  // The toast shown since the last call ("" none); clears the record.
  std::string toast();
  // Product identifiers the store was asked for since the fixture began.
  std::vector<std::string> products() const { return store_.requestedProducts(); }
  static std::string productOf(int payId);
  // Drains the shell's main queue (the store's answers).
  static void drainShell();
  // Writes an integer cell of a data set.
  static void setCell(Vector* table, int row, int column, int value) {
    GameCanvas::accessDataSetField(table, row, column, value, nullptr, true);
  }
  int stackCount(int row) const { return hero()->pStacks[row][2]; }
  int bagSize() const { return hero()->pBag->size(); }
  // No bag place left.
  void fillBag() { hero()->nBagUsed = hero()->nBagCapacity; }

  RecordingSound sound_;
  ScriptedRandom random_;
  host::LocalStore store_;
  std::unique_ptr<GameViewConTronller> controller_;
};

}  // namespace zarntest
