#pragma once
// The hero's pet: an object that respawns from unit row 1 and answers the
// bonus queries that combat, skill costs and the stage start ask it. Adds
// no members.
#include "game/objects/XObj.h"

class XPet : public XObj {
 public:
  explicit XPet(Game* game);
  ~XPet() override;

  // Respawn: the hero's pet side, then level 1 of unit row 1.
  void resetState() override;
  // Copies pet skill n's row into the state bytes.
  void prepareSkill(int n);

  // ---- Bonus queries; the pet grants none of them ----
  int heroNormalDamageBonus();
  int heroDamageBonus();
  int heroSkillDamageBonus();
  int heroCritDamageBonus();
  int skillCostModifier();
  bool bossTripleDamage();
  bool stageStartFlag();
  bool instantKill();
  int heroDamageReduction();
  int stunChanceBonus();
  int reflectDamage();
};
static_assert(sizeof(XPet) == sizeof(XObj), "the pet adds no members");
