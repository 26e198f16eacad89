#pragma once
// The action state codes (state byte 10) that entering a state and the
// per-tick update know by name, and the sides, kinds and ranks they test.

namespace objtick {

enum StateCode : int {
  kIdle = 0,
  kWalk = 1,
  kReceive = 2,
  kAttack = 3,
  kAlert = 4,
  kDying = 5,
  kCast = 6,
  kLookAround = 7,
  kHurt = 8,
  kHold = 9,
  kFly = 11,
  kHover = 12,
  kActionAttack = 13,
  kSkill = 14,
  kSummon = 33,
  kBigHeal = 37,
  kSmallHeal = 38,
  kWalkInPlace = 46,
  kBoltFirst = 50,
  kBoltLast = 55,
  kGesture = 93,
  kPetCast = 94,
  kSpecialAttack = 95,
  kRise = 96,
  kRaiseAllies = 97,
  kShortAct = 99,
  kLoop = 100,
  kHeavyHurtA = 101,
  kHeavyHurtB = 102,
  kHeavyHurtLead = 103,
  kReviveWait = 104,
  kHidden = 105,
  kRetreatDash = 106,
  kDiagonalDash = 107,
};

// State byte 13 of the hero's side, the pet's kind number, state byte 27 of
// a boss.
constexpr int kHeroSide = 1;
constexpr int kPetKind = 47;
constexpr int kBossRank = 3;

}  // namespace objtick
