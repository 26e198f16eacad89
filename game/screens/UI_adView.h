#pragma once
// The video rewards (level state 36): one reward for a watched rewarded
// video, the canvas's current offer (0 ten diamonds, 1 1000 gold, 2 three
// level-5 gems). "Get" asks for the video; the reward itself is paid by
// the game layer when the video has been watched. The back key does not
// reach it.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// nothing; the offer belongs to the canvas.
#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_adView : public GameUI {
 public:
  static constexpr int kOfferCount = 3;

  explicit UI_adView(Game* game) : GameUI(game) {}

  // The singleton (made on first use).
  static UI_adView* shared(Game* game);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);
};
