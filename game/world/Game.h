#pragma once
// The level controller: everything about the level being played. This part
// holds the loaded map (written by the canvas's map loader), the per-map
// state arrays, the level's object lists, the hero and the view rectangle.
//
// Arrays are made with the program-wide new[] and know their length.
#include <cstdint>
#include <string>

#include "game/runtime/Vector.h"

class BattleSystem;
class GameCanvas;
class GameShare;
class XPet;
class XPlayer;

class Game {
 public:
  // A controller for a canvas whose map list holds mapCount maps.
  Game(GameCanvas* canvas, int mapCount);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Marks a milestone of the story; has no effect.
  static void markMilestone(Game* game, int number, bool flag);

  // Releases the arrays of the loaded map (not the per-map state arrays).
  void releaseMap();

  GameCanvas* canvas = nullptr;      // the owning canvas
  Vector drawList;                   // units in drawing order (not owned by the list)
  int16_t* mapImageIds = nullptr;    // image ids of the current map
  int16_t* mapImageIds2 = nullptr;   // second image-id list of the map file
  std::string mapName;               // the current map's name
  int8_t mapHeader[12] = {};         // kind, cell shifts, projection, tile size
  int32_t* cellMasks = nullptr;      // 5 masks applied after the header shifts
  int16_t* tileAttributes = nullptr;  // two shorts per tile image id (module, attribute word)
  int16_t* placementRows[2] = {};    // building id - 1 and unit id - 1 -> animation row
  char*** scriptTexts = nullptr;     // per trigger set: its texts
  int32_t** scriptCommands = nullptr;  // per trigger set: its command words
  int32_t** tileLayer = nullptr;     // map cells, row by row
  int16_t viewGeometry[12] = {};     // [8] [9] map size in pixels, [10] [11] columns and rows
  int16_t viewRect[4] = {};          // visible map area {left, top, right, bottom}
  int8_t** levelVarArrays = nullptr;  // per map number: one byte per trigger set + 1
  Vector eventQueue;                 // queued GameShare event records
  XPlayer* player = nullptr;         // the hero
  XPet* pet = nullptr;               // the hero's companion
  GameShare* script = nullptr;       // the system trigger interpreter
  BattleSystem* battle = nullptr;    // effects and loot drops
  Vector buildings;                  // static objects of the map (owned)
  Vector units;                      // NPCs and monsters of the map (owned)
  int32_t nHeroClass = 0;            // the hero's row in placementRows[1]; equipment class
};
