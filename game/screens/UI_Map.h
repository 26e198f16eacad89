#pragma once
// The world map of a level (level state 10): the map picture with a point
// per map, a marker on the hero's map, markers on the maps of the running
// and finished quests, an animated cursor on one map and that map's name.
// In normal mode a tap on a map's point moves the cursor there and the menu
// bar leads to the other menu screens; in quest mode (opened from the quest
// log's offer) the map shows where one quest leads and only closes.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// only its own values.
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Map : public GameUI {
 public:
  // Quests with an entry in questMapTable; later quests have no map.
  static constexpr int kQuestMapCount = 29;
  // The map each quest is done on, by quest index (-1: none).
  static const int16_t questMapTable[kQuestMapCount];

  explicit UI_Map(Game* game);

  // The singleton (made on first use).
  static UI_Map* shared(Game* game);
  // The map of a quest: its table entry, -1 when it has none.
  static int questMap(int quest);
  // Chooses the map under the cursor (the quest's in quest mode, the
  // hero's otherwise or when the quest has no map) and its name.
  void open();
  // Normal mode, as the menu bar and the HUD open it: quest mode off,
  // quest 0, open, fading in.
  static UI_Map* openWithFade(Game* game);
  // Quest mode, as the quest log's accept opens it: level state 10, the
  // quest's map shown, no fade.
  static UI_Map* openQuest(Game* game, int quest);

  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);
  // The marker of the hero's map, and the quest marker on a map; nothing
  // where the layout has no point for the map.
  void drawCurrentMapMarker(RVX::Graphics* g);
  void drawQuestMarker(RVX::Graphics* g, int map);

  bool bQuestMode = false;  // the map shows one quest's destination
  int32_t nQuest = 0;       // quest shown in quest mode
  int32_t nShownMap = 0;    // map under the cursor
  std::string strMapName;   // its name

 private:
  // Module `module` of a group's frame at the point of a map; false when
  // the layout has no point for that map (past its points, or below 0).
  bool drawAtMapPoint(RVX::Graphics* g, const Vector* group, int frame, int module, int map);
  void showMap(int map);
};
