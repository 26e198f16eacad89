#pragma once
// The purchase confirmation (level state 24): one panel asking to buy the
// gold pack of pay id 8. Its buy button hands that pay id to the store and
// leaves the panel open; its back button returns to the screen that opened
// it (GameCanvas::nOpenerState) or closes it.
//
// One instance, made by `shared` on first use and never destroyed; owns
// nothing.
#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_StageClear : public GameUI {
 public:
  explicit UI_StageClear(Game* game);

  static UI_StageClear* shared(Game* game);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);
};
