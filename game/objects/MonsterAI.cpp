// Monster and pet AI: what a unit does next when its action gives it a
// chance. Members of the level's trigger interpreter.
#include "game/objects/XObj.h"
#include "game/world/GameShare.h"

void GameShare::updateMonsterAI(XObj*, int, int, int) {}

void GameShare::approachHero(XObj*, int, bool) {}

void GameShare::startDash(XObj*) {}

void GameShare::clearTarget(XObj*) {}

void GameShare::walkToward(XObj*, int, int) {}

void GameShare::resetAI(XObj*) {}

void GameShare::takeQueuedAction(XObj*) {}

void GameShare::chooseAction(XObj*, int, int) {}

void GameShare::queueAction(XObj*, int) {}

void GameShare::retreat(XObj*) {}

void GameShare::pickFlankSpot(XObj*, int, bool) {}

void GameShare::checkStuck(XObj*) {}
