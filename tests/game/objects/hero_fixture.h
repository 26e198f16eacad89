#pragma once
// A level with a hero for the hero's tests: the object fixture, a screen of
// W x H design pixels, a HUD layout (frame 0 of the HUD group whose parts
// are the layout points, every other frame a one-part frame), the hero
// reset to level 1 from small crafted tables, and the level in free play.
#include <string>
#include <vector>

#include "tests/game/objects/objects_fixture.h"

namespace zarntest {

class HeroTest : public ObjectsTest {
 protected:
  static constexpr int kW = 480;
  static constexpr int kH = 320;

  void SetUp() override;
  void TearDown() override;

  // Puts the layout point `part` of frame 0 at an offset from its corner.
  void setLayoutPart(int part, int dx, int dy);
  // Rebuilds the HUD frames from the layout offsets (parts missing from the
  // map stay missing when `missing` names them).
  void buildHudFrames(const std::vector<int>& missing = {});
  // Gives item table rows the use kind, heal value and bag kind of a potion.
  void setItemRows(const std::vector<TableRow>& rows) { setTable(6, rows, 15); }
  // The hero's stack of an item table row.
  int16_t* stack(int row) { return hero()->pStacks[row]; }
  // Makes count zeroed stack records (items then stuff) and treasures.
  void makeStacks(int itemRows, int stuffRows, int treasureRows);
  // Potion rows 0-7 (hit points then mana, heal column 3 = 2) whose stacks
  // hold the given counts.
  void potions(const std::vector<int>& counts);
  // The level state (level variable 0).
  int levelState() { return Game::accessVar(game, 0, 0, false); }
  void setLevelState(int s) { Game::accessVar(game, 0, s, true); }

  // Offsets of the layout parts (part -> dx, dy) from their corners.
  std::vector<std::pair<int, std::pair<int, int>>> layout;
  int screenW = kW, screenH = kH;
};

}  // namespace zarntest
