#pragma once
// The system screen of a level (level state 14, the menu bar's last tab).
// Its options page switches the music flag and sets the two thresholds at
// which the level drinks a potion by itself (hit points and mana, in steps
// of 10 percent); its text page shows the first nine lines of a text of the
// resource pack; an entry asks whether to quit.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// the wrapped text; the flag and the thresholds live in the canvas and the
// Game.
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_System : public GameUI {
 public:
  static constexpr int kLineCapacity = 250;
  static constexpr int kShownLines = 9;

  // Wraps the pack's text 3 once and fills the settings entries of the
  // canvas from the current flags.
  explicit UI_System(Game* game);

  // The singleton (made on first use).
  static UI_System* shared(Game* game);
  // No touch cool-down; the options page.
  void open();
  // The singleton opened and fading in, as the menu bar opens it.
  static UI_System* openWithFade(Game* game);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  int32_t nLineCount = 0;                 // lines of the text page
  std::string strLines[kLineCapacity];    // the text, wrapped to 280 pixels
  int32_t nPage = 0;                      // 0 options, 1 text

 private:
  void registerZones();
  void actOnCode(int code);
  // A threshold (0 hit points, 1 mana) moved by a step, kept in 0-100.
  void stepThreshold(int which, int step);
  // A threshold at a layout part: "Null" below 1, else its digits and "%".
  void paintThreshold(RVX::Graphics* g, int part, int value);
};
