// Event records and the trigger queries.
#include "game/world/GameShare.h"

GameShare::GameShare(Game* level) : scratchPoint(new int16_t[2]()), game(level) {}

GameShare::GameShare(int set, int type, int sub, XObj* raiser)
    : setIndex(set), subId(sub), unit(raiser), eventType(type) {}

GameShare::~GameShare() { delete[] scratchPoint; }

bool GameShare::hasTriggerFor(const int32_t*, int, int) { return false; }

bool GameShare::isPlayerWithin(XObj*, int) { return false; }
