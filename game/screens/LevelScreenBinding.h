#pragma once
// Ties a screen class to its level state in Game::levelScreens: the tick
// and the paint reach the class's singleton through these three calls.
#include "game/world/Game.h"

namespace RVX {
class Graphics;
}

template <class Screen>
void bindLevelScreen(int state) {
  if (state < 0 || state >= Game::kLevelStateCount) return;
  LevelScreen& row = Game::levelScreens[state];
  row.shared = [](Game* game) -> void* { return Screen::shared(game); };
  row.handleTouch = [](void* screen, int code, int levelState, int touchWord) {
    static_cast<Screen*>(screen)->handleTouch(code, levelState, touchWord);
  };
  row.paint = [](void* screen, RVX::Graphics* g, int levelState) {
    static_cast<Screen*>(screen)->paint(g, levelState);
  };
}
