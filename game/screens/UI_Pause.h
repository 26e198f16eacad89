#pragma once
// The seven-day reward of a level (level state 34): a panel of seven day
// slots, the claimed days marked and, on a new server day, today's slot
// highlighted with its reward. A claim pays the reward day's reward and 50
// diamonds, moves the reward day on (seven days, then again from the
// first) and saves. Only the close button leaves; the back key is ignored.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// nothing: the reward day and the new-day flag belong to the canvas.
#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Pause : public GameUI {
 public:
  static constexpr int kDays = 7;

  explicit UI_Pause(Game* game) : GameUI(game) {}

  // The singleton (made on first use).
  static UI_Pause* shared(Game* game);
  // The screen back in its first state (mode 0), as its openers show it.
  // The screen keeps no mode of its own; the base's selection is cleared.
  void reset();
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

 private:
  // Pays the reward of a day (without the bonus); false when the bag
  // refused the day's equipment (nothing paid, the bag message shown).
  bool payReward(int day);
  // Today's claim: reward, bonus, next day, toast, save.
  void claim(int day);
};
