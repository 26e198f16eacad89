#pragma once
// A small level for the movement, trigger and AI tests: an orthogonal map
// of 16-pixel tiles (tile id 1 open, tile id 2 a wall), its interpreter, a
// hero, and units placed by hand the way placement leaves them.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/objects/BattleSystem.h"
#include "game/objects/XPlayer.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "tests/game/world/world_fixture.h"

namespace zarntest {

constexpr int kOpenTile = 1;
constexpr int kWallTile = 2;

class Level {
 public:
  // A map of columns x rows open tiles with the given walls, for a canvas
  // (or none).
  Level(int columns, int rows, std::initializer_list<std::pair<int, int>> walls = {},
        GameCanvas* canvas = nullptr)
      : game(canvas, 4) {
    CraftedMap map;
    map.header = header(0, 16, 0, 16, 0, 16, 16);
    map.columns = columns;
    map.rows = rows;
    map.cells.assign(static_cast<size_t>(columns * rows), cell(kOpenTile));
    for (auto [x, y] : walls) map.cells[static_cast<size_t>(y * columns + x)] = cell(kWallTile);
    map.tileAttributes = {0, 0, 0, 15};
    installMap(game, map);
    game.nTileScaleX = 16;
    game.nTileScaleY = 16;
    game.levelVarArrays[0] = new int8_t[8]();
    game.script = new GameShare(&game);
    game.battle = new BattleSystem(&game);
    game.player = new XPlayer(&game);
    place(game.player, 1, 1, 1);
    game.player->cState[13] = 1;
  }
  ~Level() {
    for (int i = 0; i < kLists; ++i) delete[] table_[i];
    delete[] table_;
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  // A full-set unit of a kind number on a tile, animated (a table of 32
  // one-frame lists) or not, added to the unit list.
  XObj* addUnit(int tileX, int tileY, int kind, bool animated = true) {
    XObj* unit = new XObj(&game);
    unit->allocAttributes(true);
    place(unit, tileX, tileY, kind);
    if (!animated) {
      unit->ppAnimTable = nullptr;
      unit->cState[7] = static_cast<int8_t>(255);
    }
    game.units.append(unit);
    return unit;
  }

  // Puts an object on a tile centre with a 9 x 9 hit box, speed 4, sight
  // 5, target none, facing down, in view.
  void place(XObj* obj, int tileX, int tileY, int kind) {
    const int16_t* p = Game::tileToScreen(&game, tileX, tileY, nullptr);
    obj->sAttr[0] = p[0];
    obj->sAttr[1] = p[1];
    obj->cState[0] = obj->cState[2] = static_cast<int8_t>(tileX);
    obj->cState[1] = obj->cState[3] = static_cast<int8_t>(tileY);
    obj->nKind = kind << 4;
    obj->nKindNo = kind;
    obj->ppAnimTable = animTable();
    obj->cState[7] = 0;
    obj->cState[24] = obj->cState[34] = 4;
    obj->cState[74] = 5;
    obj->cState[29] = obj->cState[30] = static_cast<int8_t>(255);
    const int8_t box[4] = {-4, -4, 4, 4};
    for (int i = 0; i < 4; ++i) obj->pHitBox[i] = box[i];
    obj->bInView = true;
  }

  // Pixel centre of a tile.
  std::pair<int, int> centre(int tileX, int tileY) {
    const int16_t* p = Game::tileToScreen(&game, tileX, tileY, nullptr);
    return {p[0], p[1]};
  }

  // The trigger set of an id: the given command words.
  void setTriggers(int id, std::vector<int32_t> commands) {
    if (game.scriptCommands == nullptr) game.scriptCommands = new int32_t*[8]();
    delete[] game.scriptCommands[id];
    game.scriptCommands[id] = new int32_t[commands.size()];
    for (size_t i = 0; i < commands.size(); ++i) game.scriptCommands[id][i] = commands[i];
  }

  Game game;

 private:
  static constexpr int kLists = 32;
  // Animation tables belong to the canvas; this one to the level fixture.
  int16_t** animTable() {
    if (table_ == nullptr) {
      table_ = new int16_t*[kLists];
      for (int i = 0; i < kLists; ++i) table_[i] = new int16_t[1]();
    }
    return table_;
  }
  int16_t** table_ = nullptr;
};

// A command word: event type, sub id, opcode and operands.
constexpr int32_t command(int type, int sub, int opcode, int operands = 0) {
  return static_cast<int32_t>((static_cast<uint32_t>(type) << 28) | (static_cast<uint32_t>(sub) << 24) |
                              (static_cast<uint32_t>(opcode) << 20) | static_cast<uint32_t>(operands));
}

}  // namespace zarntest
