// The pet's respawn, skill rows and bonus queries.
#include "game/objects/XPet.h"

XPet::XPet(Game* game) : XObj(game) {}

XPet::~XPet() = default;

void XPet::resetState() {}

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
