#pragma once
// The revive offer (level state 31), shown when the hero has fallen with
// no revive left: revive on the spot for 20 diamonds (with three each of
// two potions), ask for a rewarded video that revives, or give up and
// leave the level. The back key does not reach it.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// nothing but its video flag.
#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Huodong : public GameUI {
 public:
  static constexpr int kReviveDiamonds = 20;

  explicit UI_Huodong(Game* game) : GameUI(game) {}

  // The singleton (made on first use).
  static UI_Huodong* shared(Game* game);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);
  // The hero standing again where it fell, with its protection and no
  // pending input: what the diamonds and a watched video both do.
  void reviveHero();

  // The video button is offered: set when the hero's death opens the
  // offer, cleared once a video is asked for or its revive is paid.
  bool bVideoOffered = false;

 private:
  void reviveForDiamonds();
  // False when the video cool-down still runs (the request is dropped).
  bool askForVideo();
  // Leaves the level for the title menu with the "Fail" toast.
  void giveUp();
};
