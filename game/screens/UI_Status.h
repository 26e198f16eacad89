#pragma once
// The hero's status screen of a level (level state 6, menu tab 0): the hero
// figure, the level, nine derived combat values, the four attributes STR,
// VIT, AGI and SPI with their help texts, the hit-point, mana and
// experience bars, the unspent status points and the purse. Status points
// are spent one at a time on the selected attribute; all spent points can
// be bought back (the dialogue box does the reset). The screen is also the
// hub of the tutorials: the add-points tutorial runs here, the goods and
// skill tutorials pass through it.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// only its help texts; the hero's values belong to the hero.
//
// Code by concern: UI_Status.cpp (life, touch, tutorials),
// UI_StatusPaint.cpp.
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Status : public GameUI {
 public:
  static constexpr int kAttributeCount = 4;

  explicit UI_Status(Game* game);

  // The singleton (made on first use).
  static UI_Status* shared(Game* game);
  // Clears the touch cool-down; the selected attribute is kept.
  void open();
  // The singleton opened and fading in, as the menu bar and the HUD open it.
  static UI_Status* openWithFade(Game* game);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  // Adds one status point to attribute f (0 STR, 1 VIT, 2 AGI, 3 SPI).
  void addPoint(int f);

  std::string strHelpEn[kAttributeCount];  // help texts, English
  std::string strHelpZh[kAttributeCount];  // help texts, Chinese
  int32_t nSelectedAttr = 0;               // selected attribute 0-3

 private:
  // The tutorials that run on or through this screen: true when one took
  // the tick (the normal handling then does not run).
  bool runTutorial(int code, int touch);
  // The screen of a tutorial's next step, shown at once without fade.
  void openTutorialScreen(int levelState, GameUI* screen);
  void registerZones();
  // Acts on a code; false when the handling ends there (no end step).
  bool actOnCode(int code);
  // The handler's end: key state cleared, the status tab marked, repaint.
  void endStatusTouch();

  // Painting (UI_StatusPaint.cpp).
  void paintValues(RVX::Graphics* g);
  void paintAttributes(RVX::Graphics* g);
  void paintBars(RVX::Graphics* g);
  // A bar at layout part `part`: hudFrames frame 1 module `module` clipped
  // to current / maximum of 66 pixels, then "current*maximum".
  void paintBar(RVX::Graphics* g, int part, int module, int current, int maximum);
};
