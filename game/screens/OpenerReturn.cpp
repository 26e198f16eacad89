/*
 * Backs out of a screen: the first state in the list equal to the canvas's opener is fetched and
 * re-entered, opener 9 keeps everything, and any other opener closes the screen.
 */
#include "game/screens/OpenerReturn.h"

#include "game/runtime/GameCanvas.h"
#include "game/screens/GameUI.h"
#include "game/world/Game.h"

namespace {
// An opener that wants the back button to do nothing.
constexpr int kStayState = 9;
}  // namespace

void returnToOpener(GameUI& screen, std::initializer_list<int> screens) {
  Game* game = screen.pGame;
  GameCanvas* canvas = screen.pCanvas;
  if (game == nullptr || canvas == nullptr) return;
  const int opener = canvas->nOpenerState;
  for (int state : screens) {
    if (state != opener) continue;
    const LevelScreen& row = Game::levelScreens[state];
    if (row.shared != nullptr) row.shared(game);
    canvas->nOpenerState = 0;
    Game::accessVar(game, 0, state, true);
    return;
  }
  // Checked only after the list, so a list that contains 9 still returns to it.
  if (opener == kStayState) return;
  canvas->nOpenerState = 0;
  screen.close();
  game->bScreenOpen = false;
}
