// The pet's respawn, skill rows and bonus queries.
#include "game/objects/XPet.h"

#include "game/objects/XPlayer.h"
#include "game/world/Game.h"

namespace {
// The side the pet takes when there is no game or no hero to copy it from. The hero's constructor
// sets its own cPetSide to 47 as well.
constexpr int kPetSide = 47;
}  // namespace

XPet::XPet(Game* game) : XObj(game) {}

XPet::~XPet() = default;

void XPet::resetState() {
  // Without state bytes the respawn does nothing, and the object stays as it was.
  if (cState == nullptr) return;
  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  // State byte 13 is the side. A hero's cPetSide takes precedence, so changing the hero's field
  // changes where the pet respawns.
  cState[13] = hero != nullptr ? hero->cPetSide : kPetSide;
  initFromTable(1, 1, 0, false);
}

int XPet::heroNormalDamageBonus() { return 0; }
int XPet::heroDamageBonus() { return 0; }
int XPet::heroSkillDamageBonus() { return 0; }
int XPet::heroCritDamageBonus() { return 0; }
int XPet::skillCostModifier() { return 0; }
bool XPet::bossTripleDamage() { return false; }
bool XPet::stageStartFlag() { return false; }
bool XPet::instantKill() { return false; }
int XPet::heroDamageReduction() { return 0; }
int XPet::stunChanceBonus() { return 0; }
int XPet::reflectDamage() { return 0; }
