// The combat bookkeeping's lists; effects, skills, loot and spawning.
#include "game/objects/BattleSystem.h"

#include "game/objects/Magic.h"
#include "game/objects/XPlayer.h"

BattleSystem::BattleSystem(Game* game) : pBattleGame(game) { flyMode = 0; }

BattleSystem::~BattleSystem() {
  clearEffects();
  clearDrops();
}

void BattleSystem::clearEffects() { vEffects.deleteAll<Magic>(); }

void BattleSystem::clearDrops() {
  for (int i = 0; i < vDrops.size(); ++i) delete static_cast<LootDrop*>(vDrops.at(i));
  vDrops.removeAll();
}

bool BattleSystem::spawnMagic(int, int, int, int, int, XObj*, const EffectRecord*) {
  return false;
}

bool BattleSystem::insertEffect(Magic*, bool) { return false; }

bool BattleSystem::castSkill(XObj*, const int16_t*, int, int, int) { return false; }

void BattleSystem::toggleFly(int) {}

bool BattleSystem::adjustBagCount(int, int, int, bool) { return false; }

void BattleSystem::dropLoot(XObj*) {}

void BattleSystem::spawnUnit(int, int, int, int, int, int) {}

void BattleSystem::setHeadMark(int, bool, XObj*, int) {}
