/*
 * Level queries that answer no blocking object and a count of zero.
 */
#include "game/world/Game.h"

XObj* Game::findBlocker(Game*, int, int, int, int, XObj*, bool, Magic*, int) { return nullptr; }
int Game::countOwned(Game*, int, bool, bool) { return 0; }
