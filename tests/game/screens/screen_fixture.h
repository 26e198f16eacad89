#pragma once
// A level for the screen base's tests: a canvas without packs whose tables
// the test fills (equipment, items, stuff, treasures, affixes), its level
// controller with the combat bookkeeping, a hero with stacks and worn gear
// records, a 480 x 320 screen, the layout group (24) and the digit group
// (3) over crafted frames, a running scene, the drawing port over a
// headless surface, recorded sounds and a scripted random source.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/objects/BattleSystem.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/screens/GameUI.h"
#include "game/world/Game.h"
#include "tests/game/runtime/runtime_fixture.h"
#include "tests/support/data_table.h"
#include "tests/support/port_fixture.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace zarntest {

// A screen over the base alone, for the pattern's tests: a menu screen
// with the fade-in and the menu bar, one zone (code 5) and the close zone.
class ProbeScreen : public GameUI {
 public:
  explicit ProbeScreen(Game* game) : GameUI(game) { pGrid[0] = 5; pGrid[1] = 3; }
  static ProbeScreen* shared(Game* game) { return sharedScreen<ProbeScreen>(game); }
  void open() { startFadeIn(); }
  void paint(RVX::Graphics* g, int state);
  void handleTouch(int code, int state, int touchWord);
  std::vector<int> codes;  // codes acted on
  int paints = 0;          // paints that drew content
};

class ScreenTest : public RuntimeFilesTestOn<PortTest> {
 protected:
  static constexpr int kW = 480;
  static constexpr int kH = 320;
  static constexpr int kLayoutBase = 100;  // frame id of layout frame 0
  static constexpr int kFrameCount = 200;

  void SetUp() override;
  void TearDown() override;

  // Puts a table into data set n (the canvas releases it).
  void setTable(int n, const std::vector<TableRow>& rows, int columns);
  // Replaces layout frame `frame` by parts at these offsets from the
  // screen centre.
  void setLayoutFrame(int frame, const std::vector<std::pair<int, int>>& parts);
  // An equipment row: kind (column 1) and any other cells.
  static TableRow equipRow(int kind, const std::vector<std::pair<int, TableCell>>& cells);
  // A bag record of an equipment row with its kind, and the upgrade fields.
  int16_t* addToBag(int row, int kind, const std::vector<std::pair<int, int>>& fields = {});
  // The hero's values that gear changes, for before/after comparisons.
  std::vector<int> heroValues() const;
  int levelState() const { return Game::accessVar(game, 0, 0, false); }
  void setLevelState(int s) { Game::accessVar(game, 0, s, true); }
  static int touchWord(int x, int y) { return (x << 16) | y; }

  ScriptedRandom rng;
  RecordingSound sound;
  GameCanvas* canvas = nullptr;
  Game* game = nullptr;
  XPlayer* hero = nullptr;
  ProbeScreen* screen = nullptr;
};

}  // namespace zarntest
