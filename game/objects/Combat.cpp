// Hits between objects: targets, hit and critical rolls, damage, status
// effects, reactions, floating numbers, and the respawn of a unit.
#include <cstdint>
#include <string>

#include "engine/actions/CCBezierBy.h"
#include "engine/actions/CCCallFuncN.h"
#include "engine/actions/CCFadeOut.h"
#include "engine/actions/CCScaleBy.h"
#include "engine/actions/CCSequence.h"
#include "engine/actions/CCSpawn.h"
#include "engine/base/ArrayLength.h"
#include "engine/base/CCArray.h"
#include "engine/scene/CCNode.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/CombatRules.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"

namespace {

using combat::kCritical;
using combat::kNormal;

using objtick::kBossRank;
using objtick::kHeroSide;

// Value of kindNumber() that marks the hero. The hero formula is used only when the attacker is
// also the level's player; other objects of this kind get the unit formula.
constexpr int kHeroKind = 1;
constexpr int kSummonedKind = 36;
// Ticks given to the hero's combo timer on every counted hit, so a combo lasts 50 ticks past its
// last hit.
constexpr int kComboTicks = 50;
// A boss that reacts to this many hits while unarmoured gains armour for kArmourTicks. While it is
// armoured, isImmune holds and the counter stays still.
constexpr int kArmourHits = 10;
constexpr int kArmourTicks = 200;
// Timers written to sCombat[13] and sCombat[10] by skill hits; normal hits also use kBleedTicks.
constexpr int kBleedTicks = 150;
constexpr int kSlowTicks = 50;
// Tag and z order of the single holder node for floating numbers under scene node {2}.
// floatingHolder finds an existing holder by this tag instead of adding another.
constexpr int kFloatingHolderTag = 30;
// Tags run from 0 through 100, so 101 numbers can be alive before a tag repeats.
constexpr int kLastFloatingTag = 100;

// The tag of the next floating number (0 to 100, then 0 again).
int floatingCounter = 0;

// Clamps to 1 .. kMaxDamage. A sum of 0 or below still takes 1, and the result always fits the int
// it is later cast to.
int64_t capDamage(int64_t d) {
  if (d > combat::kMaxDamage) d = combat::kMaxDamage;
  return d < 1 ? 1 : d;
}

// 0 .. n - 1, and 0 for an empty or inverted range.
int rollBelow(int n) { return n > 0 ? randomBelow(n) : 0; }

// The main direction from the unit toward a point.
int directionToward(XObj& unit, int16_t x, int16_t y) {
  // Zero-filled before the call; only the fifth entry is returned.
  uint8_t dirs[5] = {};
  unit.directionsToward(dirs, x, y);
  return dirs[4];
}

// Minimum and maximum damage of the hero from its gear, rewritten at
// every hit.
void refreshHeroDamage(XObj& hero) {
  // Slot 10 is the minimum and slot 11 the maximum. Example: a[25]=100, a[7]=5, a[8]=28 and
  // a[27]=2 give a minimum of 90+10=100, an agility term of 100*28/14/2=100 and a maximum of
  // 100+100+10=210.
  int16_t* a = hero.sAttr;
  a[10] = static_cast<int16_t>(a[25] * 9 / 10 + a[7] * 2);
  // The a[27] test keeps the division from dividing by zero; without a[27] the agility term is 0.
  const int agility = a[27] != 0 ? a[25] * a[8] / 14 / a[27] : 0;
  a[11] = static_cast<int16_t>(a[25] + agility + a[7] * 2);
  // A sum past the int16_t range lands negative after the cast, and the maximum is then set to
  // 32000.
  if (a[11] < 0) a[11] = 32000;
}

int16_t rollDamage(const XObj& attacker) {
  const int16_t* a = attacker.sAttr;
  // Uniform from the minimum to the maximum inclusive: min 100 and max 210 draw rollBelow(111),
  // giving 100..210. A maximum below the minimum yields the minimum.
  return static_cast<int16_t>(a[10] + rollBelow(a[11] - a[10] + 1));
}

int64_t heroDamage(XPlayer& hero, XObj& target, int c) {
  // Recomputed first so that gear changes since the last hit count.
  refreshHeroDamage(hero);
  int64_t d = rollDamage(hero);
  // The target's sAttr[12] counts at 80% when its sCombat[14] is set, and the hero's sCombat[4] is
  // the percentage of it ignored. Example: roll 150, sAttr[12] 50, w 100, sCombat[4] 20:
  // 50*100/100*80/100 = 40, leaving 110.
  const int w = target.sCombat[14] > 0 ? 80 : 100;
  d -= static_cast<int64_t>(target.sAttr[12]) * w / 100 * (100 - hero.sCombat[4]) / 100;
  // Subtraction never turns into added hit points.
  if (d < 0) d = 0;
  const int enchant = combat::enchantColumn(&hero, 4);
  // Enchant column 4 adds a percentage: 10 turns 110 into 121. Then c=150 gives 181, and
  // protection ticks raise that to 226.
  if (enchant > 0) d += d * enchant / 100;
  d = d * c / 100;
  if (hero.nProtectTicks > 0) d = d * 125 / 100;
  return d;
}

int64_t unitDamage(Game* game, XObj& attacker, XObj& target, int c) {
  XPlayer* hero = game->player;
  int64_t roll = rollDamage(attacker);
  // Here it is the attacker's own sCombat[14] that cuts its roll to 80%.
  roll = roll * (attacker.sCombat[14] > 0 ? 80 : 100) / 100;
  // While the hero's buff 0 runs, the target's summed stats count at 115%.
  const bool guarded = hero != nullptr && hero->buffs[0].active != 0;
  const int64_t defence =
      static_cast<int64_t>(target.sAttr[12] + target.sAttr[8] + target.sAttr[9]) * (guarded ? 115 : 100) /
      100;
  int64_t petDefence = 0;
  XPet* pet = game->pet;
  // With buff 3, a full-set pet adds its three stats times a tenth of the hero's skill 18 level.
  // For example, stats summing 40 at level 5 add 20.
  if (hero != nullptr && hero->buffs[3].active != 0 && pet != nullptr && pet->hasFullSet()) {
    petDefence = static_cast<int64_t>(pet->sAttr[12] + pet->sAttr[8] + pet->sAttr[9]) *
                 combat::heroSkillLevel(hero, 18) / 10;
  }
  // The attacker's sAttr[7] is the percentage of the sum ignored. Example: roll 200, sum 50 raised
  // to 57 by the buff, sAttr[7] 10: 57*90/100=51, so the damage is 149.
  int64_t d = roll - (defence + petDefence) * (100 - attacker.sAttr[7]) / 100;
  if (d < 0) d = 0;
  d = d * c / 100;
  // The hero's skill damage reduction applies whenever a hero exists. A reduction of 20 turns 149
  // into 119 after truncation.
  const int reduction = hero != nullptr ? hero->skillDamageReduction() : 0;
  return static_cast<int64_t>(static_cast<float>(d) * ((100 - reduction) / 100.0f));
}

// The combo lunge of the hero's normal attack by its attack animation.
void comboLunge(XObj& hero, XObj& target) {
  // cState[7] picks one of three runs of four animations, which set the knock kind and lunge
  // length. Any other animation does nothing.
  const int anim = hero.cState[7];
  int kind = 0;
  int distance = 0;
  if (anim >= 20 && anim <= 23) {
    kind = 1;
    distance = 8;
  } else if (anim >= 28 && anim <= 31) {
    kind = 2;
    distance = 12;
  } else if (anim >= 36 && anim <= 39) {
    kind = 3;
    distance = 16;
  }
  if (kind == 0) return;
  target.cKnockKind = static_cast<int8_t>(kind);
  // The lunge direction is cState[11] reduced to 0..3.
  hero.moveBy(distance, hero.cState[11] % 4);
}

// The hit effect of an attack type 13 or 14 by the attacker's effect kind.
// Hero skills (resisted) test resistance, VIT and knockability; monster
// and pet skills test the chance alone.
void skillHitEffect(Game* game, XObj& attacker, XObj& target, bool resisted) {
  // One roll serves every test of this hit.
  const int r = Game::random(game, 100);
  const int p = attacker.cState[80];
  // sAttr[26] is a percentage taken off the chance: p 40 with sAttr[26] at 25 gives 30.
  const int resist = p * (100 - target.sAttr[26]) / 100;
  // A knock needs r < p; for hero skills the target must also be knockable.
  const bool knock = r < p && (!resisted || XObj::isKnockable(&target));
  const bool status = r < (resisted ? resist : p);
  switch (attacker.cState[66]) {
    case 1: if (knock) target.cKnockKind = 6; break;
    case 2: if (status) target.sCombat[9] = 20; break;
    case 3: if (status) target.sCombat[11] = 40; break;
    // Against hero skills, bleed subtracts the target's sAttr[9] from the chance instead of
    // scaling it by a percentage.
    case 4: if (r < (resisted ? p - target.sAttr[9] : p)) target.sCombat[13] = kBleedTicks; break;
    case 5: if (status) target.sCombat[10] = kSlowTicks; break;
    case 6: if (knock) target.cKnockKind = 5; break;
    case 7: if (knock) target.cKnockKind = 7; break;
    case 8: if (knock) target.cKnockKind = 1; break;
    case 9: if (knock) target.cKnockKind = 4; break;
    case 10: if (knock) target.cKnockKind = 2; break;
    case 11: if (knock) target.cKnockKind = 3; break;
    default: break;
  }
}

// Status timers a normal attack may start.
void normalHitStatus(Game* game, XObj& attacker, XObj& target) {
  // asHero is only read behind the hero test, so non-hero attackers never reach enchantColumn.
  const bool hero = attacker.kindNumber() == kHeroKind;
  auto* asHero = hero ? static_cast<XPlayer*>(&attacker) : nullptr;
  const int resist = 100 - target.sAttr[26];
  // Makes four independent rolls, each enabled by an attacker flag in sCombat (or, for the hero, a
  // weapon enchant column). The first and last rolls both set sCombat[9] from statusDurations[2],
  // but by different stats.
  if (attacker.sCombat[2] > 0 &&
      Game::random(game, 100) < Game::computeStat(game, 6, &attacker) * resist / 100) {
    target.sCombat[9] = game->statusDurations[2];
  }
  if ((attacker.sCombat[3] > 0 || (hero && combat::enchantColumn(asHero, 5) > 0)) &&
      Game::random(game, 100) < Game::computeStat(game, 7, &attacker)) {
    target.sCombat[11] = game->statusDurations[0];
  }
  if ((attacker.sCombat[5] > 0 || (hero && combat::enchantColumn(asHero, 8) > 0)) &&
      Game::random(game, 100) < Game::computeStat(game, 4, &attacker) - target.sAttr[9]) {
    target.sCombat[13] = kBleedTicks;
  }
  if (attacker.sCombat[7] > 0 &&
      Game::random(game, 100) < Game::computeStat(game, 11, &attacker) * resist / 100) {
    target.sCombat[9] = game->statusDurations[2];
  }
}

// The hurt reaction of a unit that is not immune.
void react(Game* game, XObj& attacker, XObj& target, int type, int dir) {
  // The knock direction is the opposite of dir: 0 becomes 2, 1 becomes 3 and 3 becomes 1.
  target.cKnockDir = static_cast<int8_t>((dir % 4 + 2) % 4);
  // Short-circuit evaluation means the counter only grows for unarmoured bosses. On the tenth such
  // hit, armour starts, the counter resets, and the boss enters state 102 or 0 according to
  // cState[61].
  if (target.cState[27] == kBossRank && !target.bArmour && ++target.nArmourHits >= kArmourHits) {
    target.nArmourTicks = kArmourTicks;
    target.bArmour = true;
    target.nArmourHits = 0;
    const int heavy = target.cState[61];
    target.setState(dir, dir, (heavy == 101 || heavy == 103) ? 102 : 0, false);
  }
  XPlayer* hero = game->player;
  // The hero enters the hurt state only when a knock kind is pending; otherwise it keeps acting
  // and just shakes and flashes.
  if (&target == static_cast<XObj*>(hero)) {
    if (target.cKnockKind != 0) {
      target.setState(dir, dir, objtick::kHurt, false);
    } else {
      hero->shakeScreen();
      hero->nHurtFlash = 5;
    }
  } else {
    target.setState(dir, dir, objtick::kHurt, false);
  }
  // Only normal attacks (type 3) roll statuses.
  if (type == 3) normalHitStatus(game, attacker, target);
  target.cState[44] = 0;
}

bool skipTarget(Game* game, XObj& attacker, XObj* j) {
  // Null objects, the pet and partial objects are never targets.
  if (j == nullptr || j == static_cast<XObj*>(game->pet) || !j->hasFullSet()) return true;
  if (j->isInactive(true)) return true;
  // An attacker and target of the same creature kind skip each other, unless the attacker is of
  // the pet kind.
  if (attacker.isCreatureKind() == j->isCreatureKind() && attacker.nKindNo != objtick::kPetKind) {
    return true;
  }
  XPlayer* hero = game->player;
  // While the hero's protection ticks run, attackers that are not of the hero's kind hit nothing.
  if (attacker.kindNumber() != kHeroKind && hero != nullptr && hero->nProtectTicks > 0) return true;
  if (&attacker == static_cast<XObj*>(game->pet) && j == static_cast<XObj*>(hero)) return true;
  const int state = j->cState[10];
  // Targets acting with cState[65] 2, waiting to revive or rising are passed over entirely, damage
  // included.
  if ((state == objtick::kActionAttack || state == objtick::kSkill) && j->cState[65] == 2) return true;
  return state == objtick::kReviveWait || state == objtick::kRise;
}

// Detaches a finished floating number from its holder.
class FloatingNumberEnd : public e2d::CCObject {
 public:
  // The callback receives a digit; it is the digit's parent number node that gets removed.
  void finish(e2d::CCNode* digit) { XObj::removeFloatingNumber(digit); }
};

FloatingNumberEnd* floatingNumberEnd() {
  // Kept for the program's life: the actions that call it retain it.
  static FloatingNumberEnd* end = new FloatingNumberEnd;
  return end;
}

e2d::CCFiniteTimeAction* floatingNumberMove(bool right) {
  const float s = right ? 1.0f : -1.0f;
  // Control points are mirrored on x by s, so right means positive x.
  e2d::BezierCurve curve({80 * s, 0}, {20 * s, 50}, {50 * s, 50});
  auto* done = new e2d::CCCallFuncN;
  done->initWithTargetCallback(floatingNumberEnd(),
                               e2d::memberCallback(&FloatingNumberEnd::finish));
  done->releaseLater();
  // Runs a 0.75 s curve, the same length as the fade in showFloatingText, then the callback
  // detaches the number.
  return e2d::CCSequence::createFromPair(e2d::CCBezierBy::createWithCurve(0.75f, curve), done);
}

e2d::CCNode* floatingHolder() {
  // Returns null without layer {2}; callers then draw nothing.
  e2d::CCNode* layer = objframes::sceneNode({2});
  if (layer == nullptr) return nullptr;
  // Reused across calls and created only when missing.
  e2d::CCNode* holder = layer->findChildByTag(kFloatingHolderTag);
  if (holder != nullptr) return holder;
  holder = e2d::CCNode::createNode();
  if (holder == nullptr) return nullptr;
  holder->setTag(kFloatingHolderTag);
  holder->setAnchor({0, 0});
  layer->addChildWithZ(holder, kFloatingHolderTag);
  return holder;
}

}  // namespace

namespace combat {

// The arrayLength test keeps skill inside the slot array. The level is the record's second short,
// and anything below 1 reads as 0.
int heroSkillLevel(const XObj* hero, int skill) {
  if (hero == nullptr || hero->pSkillSlots == nullptr || skill < 0 ||
      static_cast<uint32_t>(skill) >= e2d::arrayLength(hero->pSkillSlots) ||
      hero->pSkillSlots[skill] == nullptr) {
    return 0;
  }
  const int level = hero->pSkillSlots[skill][1];
  return level < 1 ? 0 : level;
}

int skillColumn(const Game* game, int row, int column) {
  if (game == nullptr || game->canvas == nullptr) return 0;
  // Reads a cell of data set 0; returns 0 without a canvas.
  return GameCanvas::accessDataSetField(game->canvas->pDataSet0, row, column, 0, nullptr, false);
}

int enchantColumn(const XPlayer* hero, int column) {
  if (hero == nullptr || hero->pFurnishment == nullptr || e2d::arrayLength(hero->pFurnishment) < 1 ||
      hero->pFurnishment[0] == nullptr || hero->pGame == nullptr || hero->pGame->canvas == nullptr) {
    return 0;
  }
  // The fifth short of the first furnishment record is the enchantment; 0 or less means none.
  const int enchantment = hero->pFurnishment[0][4];
  if (enchantment <= 0) return 0;
  // Enchantment 1 reads row nEnchantRowBase, so enchantment 3 with a base of 10 reads row 12.
  return GameCanvas::accessDataSetField(hero->pGame->canvas->pDataSet6,
                                        enchantment + hero->nEnchantRowBase - 1, column, 0, nullptr,
                                        false);
}

int sparkFrames(const Game* game, int entry, int list) {
  // The length of one list of a row entry of table 0.
  return objframes::listLength(objframes::rowList(game, objframes::rowEntry(game, 0, entry), list));
}

bool isImmune(const XObj& unit, const XPlayer* hero, HitBy source) {
  const int state = unit.cState[10];
  // Checked in order: acting or revive-wait states protect against everything, rising or gesture
  // only against blows, then armour, then the hero side's special state.
  if (state == objtick::kActionAttack || state == objtick::kSkill || state == objtick::kReviveWait) {
    return true;
  }
  // A rising unit or one in its gesture still reacts to an effect.
  if (source == HitBy::kBlow && (state == objtick::kRise || state == objtick::kGesture)) return true;
  if (unit.cState[27] == kBossRank && unit.bArmour) return true;
  // Covers any unit whose cState[13] equals kHeroSide, while the special state runs.
  return unit.cState[13] == kHeroSide && hero != nullptr && hero->bSpecialActive;
}

void addComboHit(XPlayer* hero) {
  if (hero == nullptr) return;
  ++hero->nComboHits;
  // Every counted hit restarts the timer at the full 50 ticks.
  hero->nComboTimer = kComboTicks;
}

void recordBarTrail(const XObj& unit, XPlayer* hero, bool rankFiveToo) {
  const int rank = unit.cState[27];
  // Applies only to enemies (side above kHeroSide) and only while a bar array exists.
  if (hero == nullptr || hero->rEnemyBar == nullptr || unit.cState[13] <= kHeroSide) return;
  if ((rank == kBossRank || (rankFiveToo && rank == 5)) && !hero->bBossBar) {
    // Callers run this before loseHitPoints, so slot 5 keeps the hit points from before the hit.
    hero->rEnemyBar[5] = unit.nHp[0];
  }
}

void loseHitPoints(XObj& unit, int d, int dir, int deathState) {
  // Example: 30 hit points and d 50 leave -20, which is clamped to 0, and the unit enters
  // deathState.
  unit.nHp[0] -= d;
  if (unit.nHp[0] > 0) return;
  unit.nHp[0] = 0;
  unit.cState[44] = 0;
  unit.setState(dir, dir, deathState, false);
  if (unit.cState[27] != kBossRank) return;
  Game* game = unit.pGame;
  XPlayer* hero = game->player;
  if (hero != nullptr) hero->pulseScene();
  // A boss's fall slows the scene to 0.2 and marks the fight over.
  Game::setSlowMotion(game, 0.2f);
  game->bFightOver = true;
  if (hero != nullptr) hero->bCentreFlash = true;
}

void showEnemyBar(XObj& unit, XPlayer* hero, bool normalsToo) {
  if (hero == nullptr || unit.cState[13] <= kHeroSide) return;
  const int rank = unit.cState[27];
  // Elites (rank 2), and rank 1 with normalsToo, refresh both the hero's and the unit's bar timers
  // to the elite duration.
  if (rank == 2 || (normalsToo && rank == 1)) {
    hero->nEliteBarTicks = hero->nEliteBarDuration;
    unit.nBarTicks = hero->nEliteBarDuration;
  } else if (rank == kBossRank) {
    unit.nBarTicks = hero->nBossBarDuration;
    hero->bBossBar = true;
    if (hero->rEnemyBar != nullptr) {
      // Slot 0 holds the maximum and slot 1 the current hit points. Callers run this after
      // loseHitPoints, so slot 1 shows the post-hit value.
      hero->rEnemyBar[0] = unit.nHp[1];
      hero->rEnemyBar[1] = unit.nHp[0];
    }
    if (hero->pNameLabel != unit.pNameLabel) {
      // Retains the new label before releasing the old one; the hero keeps one reference.
      if (unit.pNameLabel != nullptr) unit.pNameLabel->retainRef();
      if (hero->pNameLabel != nullptr) hero->pNameLabel->releaseRef();
      hero->pNameLabel = unit.pNameLabel;
    }
  }
  // Slots 2 to 4 are written for every enemy, whether its bar shows or not.
  if (hero->rEnemyBar != nullptr) {
    hero->rEnemyBar[2] = unit.sAttr[27];
    hero->rEnemyBar[3] = rank;
    hero->rEnemyBar[4] = unit.cState[26];
  }
}

void pushFloatingNumber(XObj& unit, int value, int style) {
  // A style over 100 draws the critical look: a critical c of 150 does, while a random style of
  // 0..99 does not.
  unit.vFloatingTexts->append(new FloatingText{value, 1, style});
  XObj::showFloatingText(&unit, style > 100);
}

void setHitSpark(XObj& unit, bool critical) {
  if (critical) {
    unit.pGame->bCritShake = true;
    // cState[45] gets the frame count of the chosen spark row's list 0; cState[47] is 4 for a
    // critical and 0 otherwise.
    unit.cState[45] = static_cast<int8_t>(sparkFrames(unit.pGame, 1, 0));
    unit.cState[47] = 4;
  } else {
    unit.cState[45] = static_cast<int8_t>(sparkFrames(unit.pGame, 0, 0));
    unit.cState[47] = 0;
  }
}

}  // namespace combat

// Tests one box against each object in the draw list, in list order. Each target is resolved fully
// (hit roll, critical, damage, reaction, hit points, bar, number, spark) before the next.
void XObj::combatStep(XObj* attacker, int16_t* box, int type, int8_t spare,
                      const ShortcutRecord* slot) {
  (void)spare;
  if (attacker == nullptr || box == nullptr || !attacker->hasFullSet()) return;
  Game* game = attacker->pGame;
  if (game == nullptr) return;
  XPlayer* hero = game->player;
  const bool heroAttacks = attacker->kindNumber() == kHeroKind;
  for (int i = 0; i < game->drawList.size(); ++i) {
    auto* j = static_cast<XObj*>(game->drawList.at(i));
    if (skipTarget(game, *attacker, j) || !j->hitTestBox(box)) continue;
    // A nonzero cState[64] skips the hit roll. A miss only sets the target's cState[50] from spark
    // row 1, list 2.
    if (attacker->cState[64] == 0 && !rollHit(attacker, j)) {
      j->cState[50] = static_cast<int8_t>(combat::sparkFrames(game, 1, 2));
      continue;
    }
    const int c = rollCritical(attacker, j, type);
    // The hero formula needs both the hero's kind and the attacker being the player.
    int64_t d = heroAttacks && attacker == static_cast<XObj*>(hero) ? heroDamage(*hero, *j, c)
                                                                    : unitDamage(game, *attacker, *j, c);
    if (type == 3 && heroAttacks && isKnockable(j)) {
      comboLunge(*attacker, *j);
    } else if (type == 14) {
      // Type 14 discards the rolled damage and uses skill damage less the target's stat 10, times
      // 1 plus the hero's stat 5 percent. Example: 500 less 100 is 400, and a stat 5 of 25 gives
      // 500.
      d = skillDamage(attacker, slot != nullptr ? slot[0] : -1) - Game::computeStat(game, 10, j);
      d = static_cast<int64_t>((1 + Game::computeStat(game, 5, hero) / 100.0) * static_cast<double>(d));
      if (hero != nullptr) hero->shakeScreen();
      skillHitEffect(game, *attacker, *j, true);
    } else if (type == 13) {
      // cState[63] counts in tenths: 15 scales 200 to 300.
      d = d * attacker->cState[63] / 10;
      skillHitEffect(game, *attacker, *j, false);
    }
    if (attacker == static_cast<XObj*>(hero)) {
      // A critical adds the hero's skill bonus on top of the c scaling; the special state adds
      // another 20%.
      d = d * c / 100 + (c > kNormal ? hero->skillCritDamageBonus() : 0);
      if (hero->bSpecialActive) d += d * 20 / 100;
    } else {
      d = d * c / 100;
    }
    // Summoned units take a sixth of their maximum from each hero hit, whatever was rolled. A
    // maximum of 600 means 100 per hit, so six hits.
    if (heroAttacks && j->nKindNo == kSummonedKind) d = j->nHp[1] / 6;
    if (heroAttacks && j->cState[27] != combat::kNoNumberRank) combat::addComboHit(hero);
    // Life steal on the hero's normal attacks: stat 8 percent of the uncapped damage, at least 1,
    // never past the maximum. Example: 200 damage at 5 heals 10.
    if (heroAttacks && hero != nullptr && hero->sCombat[6] > 0 && type == 3) {
      int64_t heal = d * Game::computeStat(game, 8, hero) / 100;
      if (heal < 1) heal = 1;
      hero->nHp[0] = static_cast<int32_t>(std::min<int64_t>(hero->nHp[0] + heal, hero->nHp[1]));
    }
    // Every landed hit takes at least 1 and at most kMaxDamage.
    const int damage = static_cast<int>(capDamage(d));
    if (j->cState[41] == 1) j->cState[41] = 2;

    // The direction runs from the target toward the attacker; react turns it around for the knock.
    const int dir = directionToward(*j, attacker->sAttr[0], attacker->sAttr[1]);
    // Immune targets lose timers 9 and 11 but still take damage.
    if (combat::isImmune(*j, hero, combat::HitBy::kBlow)) {
      j->sCombat[9] = 0;
      j->sCombat[11] = 0;
    } else {
      react(game, *attacker, *j, type, dir);
    }
    // The trail is recorded before the loss and the bar shown after, so the bar holds both the
    // pre-hit and post-hit values.
    combat::recordBarTrail(*j, hero, false);
    combat::loseHitPoints(*j, damage, dir, objtick::kDying);
    combat::showEnemyBar(*j, hero, false);

    // Records the side that hit last; Magic::hitUnitsIn compares this byte with an effect's slot
    // byte.
    j->cState[43] = attacker->cState[13];
    if (j->cState[27] != combat::kNoNumberRank) {
      // A critical's style is c, so it shows large; a normal hit's random 0..99 never does.
      const int style = c > kNormal ? c : Game::random(game, 100);
      j->vFloatingTexts->append(new FloatingText{damage, 1, style});
      if (game->canvas != nullptr) game->canvas->playSwordSound();
      showFloatingText(j, style > 100);
      j->bStatusSpark = false;
    }
    // The scene pulses on criticals from the hero's side when the attacker's cState[96] is 0.
    if (c > kNormal && attacker->cState[13] == kHeroSide && attacker->cState[96] == 0 &&
        hero != nullptr) {
      hero->pulseScene();
      hero->bCornerFlash = true;
    }
    combat::setHitSpark(*j, c > kNormal);
  }
}

bool XObj::rollHit(XObj* attacker, XObj* target) {
  // Hits when the roll reaches the threshold, so a target stat 3 of 20 lands 80 rolls in 100.
  const int r = randomBelow(100);
  Game* game = target->pGame;
  int threshold = Game::computeStat(game, 3, target);
  XPlayer* hero = game->player;
  if (attacker == static_cast<XObj*>(hero)) {
    threshold += hero->skillHitRollBonus() + hero->skillStatusBonus();
  }
  return r >= threshold;
}

int16_t XObj::rollCritical(XObj* attacker, XObj* target, int type) {
  (void)type;
  // Rolling clears the target's sCombat[11] timer whatever the outcome.
  target->sCombat[11] = 0;
  Game* game = attacker->pGame;
  // Returns a percentage, later used as d * c / 100.
  return Game::random(game, 100) < Game::computeStat(game, 2, attacker) ? kCritical : kNormal;
}

bool XObj::isKnockable(XObj* target) {
  // A cState[28] of 2 marks a unit that is never knocked.
  return target != nullptr && target->cState != nullptr && target->hasFullSet() &&
         target->cState[28] != 2;
}

int XObj::skillDamage(XObj* attacker, int skillId) {
  if (attacker == nullptr || attacker->pGame == nullptr || skillId < 0 ||
      skillId >= kSkillSlotCount) {
    return 0;
  }
  Game* game = attacker->pGame;
  // The base is column 30 plus the learned level times column 43: 100 + 3*20 = 160, and a caster
  // stat 9 of 150 percent makes 240. Ids outside the slot range give 0.
  const int64_t base = combat::skillColumn(game, skillId, 30) +
                       static_cast<int64_t>(combat::heroSkillLevel(game->player, skillId)) *
                           combat::skillColumn(game, skillId, 43);
  return static_cast<int>(Game::computeStat(game, 9, game->player) * base / 100);
}

void XObj::showFloatingText(XObj* target, bool critical) {
  // Shows only the newest record, so callers append first.
  if (target == nullptr || target->pGame == nullptr || target->vFloatingTexts->size() == 0) return;
  Game* game = target->pGame;
  GameCanvas* canvas = game->canvas;
  e2d::CCNode* holder = floatingHolder();
  if (canvas == nullptr || holder == nullptr) return;
  // The map position plus view offsets 6 and 7 gives the screen point.
  const int x = target->sAttr[0] + game->viewGeometry[6];
  const int y = target->sAttr[1] + game->viewGeometry[7];
  // The number of the hit just resolved: the newest record.
  const auto* record =
      static_cast<const FloatingText*>(target->vFloatingTexts->at(target->vFloatingTexts->size() - 1));
  char digits[12];
  intToDecimal(digits, record->value);

  RVX::Graphics* g = RVX::Graphics::shared();
  // Drawing goes into the new number node through the graphics target, and the previous target is
  // put back at the end.
  e2d::CCNode* savedTarget = g->targetNode();
  e2d::CCNode* number = e2d::CCNode::createNode();
  // Returns before the target is changed, so nothing needs restoring.
  if (number == nullptr) return;
  // The counter serves as both tag and z, so later numbers draw above earlier ones until it wraps.
  number->setTag(floatingCounter);
  number->setAnchor({0, 0});
  number->setPosition({0, 0});
  holder->addChildWithZ(number, floatingCounter);
  g->setTargetNode(number);
  const int font = static_cast<int>(g->baseFontSize());
  // Criticals use frame group 7, placed 30 pixels left and one font height above the frame's
  // middle. Normal numbers use group 6, two font heights above.
  if (critical) {
    canvas->drawTextAlongFrame(g, canvas->pUiGroup7, x - 30, y - target->nFrameHeight / 2 - font, 0,
                               digits, nullptr);
  } else {
    canvas->drawTextAlongFrame(g, canvas->pUiGroup6, x, y - target->nFrameHeight / 2 - 2 * font, 0,
                               digits, nullptr);
  }
  // One side is picked per number, so all its digits drift together.
  const bool right = randomBelow(100) >= 50;
  if (e2d::CCArray* children = number->getChildren()) {
    for (uint32_t i = 0; i < children->itemCount(); ++i) {
      auto* digit = static_cast<e2d::CCNode*>(children->itemAt(i));
      // Each digit grows 10% and back over 0.7 s while it fades and follows the curve over 0.75 s.
      auto* grow = e2d::CCScaleBy::createUniform(0.35f, 1.1f);
      digit->startAction(e2d::CCSpawn::createFromList(
          e2d::CCSequence::createFromPair(grow, grow->makeReversed()),
          e2d::CCFadeOut::createForDuration(0.75f), floatingNumberMove(right)));
    }
  }
  if (++floatingCounter > kLastFloatingTag) floatingCounter = 0;
  g->setTargetNode(savedTarget);
}

void XObj::resetState() {
  if (!hasFullSet()) return;
  // Restores full hit points, resets sAttr[4] to sAttr[6] and clears statuses 9 to 13.
  nHp[0] = nHp[1];
  sAttr[4] = sAttr[6];
  bCameraFollow = 0;
  clearPath();
  clearActionQueue();
  clearFloatingTexts();
  for (int i = 9; i <= 13; ++i) sCombat[i] = 0;
  cState[45] = 0;
  // Restores cState[75] and [24] from [33] and [34], the same restore Magic::applyDamage makes on
  // flying units.
  cState[75] = cState[33];
  cState[24] = cState[34];
  setState(cState[9], cState[11], 0, false);
  if (pGame != nullptr) pGame->nDirtyBits |= 2;
}

void XObj::countDownEntering(bool flag) {
  (void)flag;
  Game* game = pGame;
  GameCanvas* canvas = game != nullptr ? game->canvas : nullptr;
  if (canvas == nullptr) return;
  // The count reaching 0 shows the pet again and sets game variable 16.
  if (--canvas->nRisingUnits == 0) {
    game->bPetHidden = false;
    Game::accessVar(game, 0, 16, true);
  }
  XPlayer* hero = game->player;
  // The rest runs only on map 3 with a hero.
  if (game->nMapId != 3 || hero == nullptr) return;
  // Both branches freeze objects; which hero flag gets raised depends on the two tutorial flags.
  if (canvas->bTutorialA && !canvas->bTutorialB && canvas->nRisingUnits <= 0) {
    hero->bSkillTutorial = true;
    game->bFreezeObjects = true;
  } else if (!canvas->bTutorialA && !canvas->bTutorialB && canvas->nRisingUnits == 0) {
    hero->bTutorialFlagA = true;
    game->bFreezeObjects = true;
  }
}

void XObj::removeFloatingNumber(e2d::CCNode* node) {
  // Called with a digit. Detaching its parent removes the whole number at once, so the other
  // digits then find a parent that has no parent and do nothing.
  e2d::CCNode* number = node != nullptr ? node->getParent() : nullptr;
  if (number != nullptr && number->getParent() != nullptr) number->detachFromParent();
}
