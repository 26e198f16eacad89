#pragma once
// The goods screen over the demo content: the "town" save loaded (the hero
// at level 3 wearing a sword, with a cap in the bag, potions, a gem, a
// scroll, both refine stones, jelly and gold), the UI groups loaded, the
// level in free play, sounds recorded, randomness scripted. Ticks go
// through the canvas (touch points, then its tick in the level state);
// paints go through the screen's row of the level's screen table after the
// level's dimming.
#include <string>
#include <utility>
#include <vector>

#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_Goods.h"
#include "tests/game/saves/save_fixture.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace zarntest {

class GoodsTest : public SaveTest {
 protected:
  static constexpr int kGoodsState = 7;

  void SetUp() override;
  void TearDown() override;

  XPlayer* hero() const { return game_->player; }
  UI_Goods* goods() const { return UI_Goods::shared(game_); }
  int levelState() const { return Game::accessVar(game_, 0, 0, false); }

  // One canvas tick.
  void tick() { canvas_->tick(); }
  // A finger down and up at a design point, then the canvas tick that
  // hands the touch to the open screen.
  void tap(int x, int y) {
    canvas_->touchDown(x, y);
    canvas_->touchUp(x, y);
    canvas_->tick();
  }
  // The back key, then a tick.
  void backKey() {
    canvas_->onBackKey();
    canvas_->tick();
  }
  // A code handed to the open screen's handler by the level tick (as the
  // screens and the back key hand theirs).
  void runCode(int code) { Game::update(game_, code, 0); }
  // The anchor of a part of a frame of a UI group around the screen centre.
  std::pair<int, int> anchor(const Vector* group, int frame, int part) const;
  // Taps the anchor of a layout (group 24) or popup (group 1) part.
  void tapLayout(int frame, int part);
  void tapPopup(int frame, int part);
  // The level's paint of the open screen: the dimming, then the screen.
  void paint();
  // Paints and records what was drawn.
  std::vector<DrawRecorder::Call> paintRecorded();
  // Opens the goods screen with the HUD's bag command and steps ticks and
  // paints until its fade-in has ended.
  void openGoods();
  // Taps grid cell m (selects it, or opens the menu when selected).
  void tapCell(int m) { tapLayout(1, 33 + m); }
  void tapTab(int t) { tapLayout(1, 23 + t); }
  // The toast shown since the last call ("" none); clears the record.
  std::string toast();
  // The hero's stack count of an item row.
  int stackCount(int row) const { return hero()->pStacks[row][2]; }

  // Writes an integer cell of a data set.
  static void setCell(Vector* table, int row, int column, int value) {
    GameCanvas::accessDataSetField(table, row, column, value, nullptr, true);
  }
  // The worn record of a gear slot.
  int16_t* worn(int slot) const { return hero()->pFurnishment[slot]; }
  // Opens the action menu of grid cell m (two taps).
  void openCellMenu(int m) {
    tapCell(m);
    tapCell(m);
  }
  // Turns to the second tab page and opens its items tab.
  void showItems() {
    tapLayout(17, 0);
    tapTab(3);
  }

  RecordingSound sound_;
  ScriptedRandom random_;
};

}  // namespace zarntest
