// The trigger-script interpreter.
#include "game/world/GameShare.h"

bool GameShare::runScript(GameShare*) { return false; }

void GameShare::findPathTo(XObj*, int, int) {}
