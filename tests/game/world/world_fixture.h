#pragma once
// Small crafted maps put straight into a level controller, the way the
// canvas's map loader leaves them.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace zarntest {

struct CraftedMap {
  std::vector<int8_t> header;        // 12 bytes
  int columns = 0, rows = 0;
  std::vector<int32_t> cells;        // row by row; empty: all zero
  std::vector<int16_t> tileAttributes;  // module, attribute word per tile id
  std::vector<int32_t> cellMasks = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

// A header whose cell fields are the bytes of the cell: tile id in byte 0,
// building in byte 1, unit in byte 2, unit value in byte 3.
inline std::vector<int8_t> header(int kind, int h6, int h7, int h8, int h9, int h10, int h11) {
  return {static_cast<int8_t>(kind), 0, 8, 16, 24, 0, static_cast<int8_t>(h6),
          static_cast<int8_t>(h7), static_cast<int8_t>(h8), static_cast<int8_t>(h9),
          static_cast<int8_t>(h10), static_cast<int8_t>(h11)};
}

inline int32_t cell(int tile, int building = 0, int unit = 0, int value = 0) {
  return static_cast<int32_t>(static_cast<uint32_t>(tile) | (static_cast<uint32_t>(building) << 8) |
                              (static_cast<uint32_t>(unit) << 16) |
                              (static_cast<uint32_t>(value) << 24));
}

// Replaces the game's map by the crafted one and sets the map geometry as
// the loader does (pixel size, columns, rows, the view's right edge).
inline void installMap(Game& game, const CraftedMap& m) {
  game.releaseMap();
  for (int i = 0; i < 12; ++i) game.mapHeader[i] = i < static_cast<int>(m.header.size()) ? m.header[i] : 0;
  game.cellMasks = new int32_t[m.cellMasks.size()];
  for (size_t i = 0; i < m.cellMasks.size(); ++i) game.cellMasks[i] = m.cellMasks[i];
  if (!m.tileAttributes.empty()) {
    game.tileAttributes = new int16_t[m.tileAttributes.size()];
    for (size_t i = 0; i < m.tileAttributes.size(); ++i) game.tileAttributes[i] = m.tileAttributes[i];
  }
  game.tileLayer = new int32_t*[m.rows]();
  for (int r = 0; r < m.rows; ++r) {
    game.tileLayer[r] = new int32_t[m.columns]();
    for (int c = 0; c < m.columns; ++c) {
      size_t i = static_cast<size_t>(r) * m.columns + c;
      game.tileLayer[r][c] = i < m.cells.size() ? m.cells[i] : 0;
    }
  }
  const int8_t* h = game.mapHeader;
  int width = m.columns * h[6] + m.rows * h[9];
  int height = m.rows * h[8] + m.columns * h[7];
  game.viewGeometry[8] = static_cast<int16_t>(width);
  game.viewGeometry[9] = static_cast<int16_t>(height);
  game.viewGeometry[10] = static_cast<int16_t>(m.columns);
  game.viewGeometry[11] = static_cast<int16_t>(m.rows);
  game.viewRect[2] = static_cast<int16_t>(width);
}

// Queues an event record of trigger set `set` waiting to show text 0 of
// that set as talk kind `kind` from its first line, with the level
// running its queue (state 19). Answers the record (the queue holds it).
inline GameShare* queueTalk(Game& game, int set, int kind) {
  auto* record = new GameShare(set, 4, 0, nullptr);
  record->game = &game;
  record->waitCode = 8;
  game.eventQueue.append(record);
  game.nTextKind = kind;
  game.nTextIndex = 0;
  game.nTextLine = 0;
  Game::accessVar(&game, 0, 19, true);
  return record;
}

// Runs one scene-start command of trigger set 0 as a map's script would:
// `command` replaces the set's commands (the level's script system is made
// when the level has none).
inline void runSceneStartCommand(Game& game, int32_t command) {
  if (game.script == nullptr) Game::createScriptSystem(&game);
  if (game.scriptCommands == nullptr) game.scriptCommands = new int32_t*[1]();
  delete[] game.scriptCommands[0];
  game.scriptCommands[0] = new int32_t[1]{command};
  GameShare record(0, 1, 0, nullptr);
  game.script->runScript(&record);
}

// The script command that hides (or shows again) the whole scene.
constexpr int32_t kHideSceneCommand = 0x109A1040;
constexpr int32_t kShowSceneCommand = 0x109A1000;

}  // namespace zarntest
