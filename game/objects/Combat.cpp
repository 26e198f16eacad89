// Hits between objects: hit and critical rolls, damage, status effects,
// floating numbers, and the respawn of a unit.
#include "game/objects/XObj.h"

void XObj::combatStep(XObj*, int16_t*, int, int8_t, const ShortcutRecord*) {}

bool XObj::rollHit(XObj*, XObj*) { return false; }

int16_t XObj::rollCritical(XObj*, XObj*, int) { return 0; }

bool XObj::isKnockable(XObj* target) {
  return target != nullptr && target->cState != nullptr && target->hasFullSet() &&
         target->cState[28] != 2;
}

int XObj::skillDamage(XObj*, int) { return 0; }

void XObj::showFloatingText(XObj*, bool) {}

void XObj::resetState() {}

void XObj::countDownEntering(bool) {}

void XObj::removeFloatingNumber(e2d::CCNode*) {}
