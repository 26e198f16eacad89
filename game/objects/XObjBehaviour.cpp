// What each state code does in a tick: attacks on the frames that carry
// attack boxes, the effects and sounds of actions and skills, hurt tints
// and knockbacks, death, revival, heals, summons and the state that follows
// when an animation ends.
#include <algorithm>
#include <iterator>

#include "engine/actions/CCScaleTo.h"
#include "engine/scene/CCNode.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/ObjectTick.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"

using namespace objtick;

namespace {

constexpr int kNone = 255;
constexpr int kRaisedSide = 6;
constexpr int kSkillType = 38;
constexpr int kActionType = 39;
constexpr int kMeteorKind = 17;
constexpr int kMeteors = 5;
constexpr int kEnemyRange = 25;
constexpr int kReviveMusic = 8;
constexpr int kSummonKind = 36;
constexpr int kSummonTrigger = 5;
constexpr int kSummonSide = 5;
constexpr int kSummonRow = 100;
constexpr int kSummonCooldown = 250;
constexpr int kToggleTicks = 36000;
// Placement modes of action and skill effects.
constexpr int kAtHero = 3;
constexpr int kAtNearest = 5;
constexpr int kAtEveryEnemy = 6;
// Hit pass types.
constexpr int kNormalHit = 3;
constexpr int kActionHit = 13;
constexpr int kSkillHit = 14;
constexpr int kSpecialHit = 95;

int frameOf(const XObj& obj) { return static_cast<uint8_t>(obj.cState[6]); }

void enter(XObj& obj, int state) { obj.setState(obj.cState[9], obj.cState[11], state, false); }

void askAI(XObj& obj, int kind, int event) {
  if (kind > 1 && obj.pShare != nullptr) obj.pShare->updateMonsterAI(&obj, event, 0, kind);
}

// The hero's active shortcut record; null when none.
const ShortcutRecord* activeShortcut(const Game* game) {
  const XPlayer* hero = game->player;
  if (hero == nullptr || hero->nSkillButton >= e2d::arrayLength(hero->pShortcut)) return nullptr;
  return hero->pShortcut[hero->nSkillButton];
}

// One effect of the object's effect kind (state byte 69) at a unit's
// position, or at the object's own.
void effectAt(XObj& caster, const XObj* at, int type) {
  Game* game = caster.pGame;
  if (game->battle == nullptr) return;
  const XObj& where = at != nullptr ? *at : caster;
  game->battle->spawnMagic(where.sAttr[0], where.sAttr[1], caster.cState[9], caster.cState[69],
                           type, &caster, nullptr);
}

// The last enemy near the object, kept in the Game's effect-target slot for
// the effect; null when there is none.
XObj* nearestEnemy(XObj& obj) {
  XObj* last = nullptr;
  forEachNearUnit(obj.pGame, obj, kEnemyRange, [&](XObj* unit) { last = unit; });
  return last;
}

void effectAtNearest(XObj& obj, int type) {
  XObj* target = nearestEnemy(obj);
  obj.pGame->pEffectTarget = target;
  effectAt(obj, target, type);
  obj.pGame->pEffectTarget = nullptr;
}

void effectAtHeroOrSelf(XObj& obj) {
  effectAt(obj, obj.cState[70] == kAtHero ? obj.pGame->player : nullptr, kActionType);
}

bool endsWithEffect(const XObj& obj) { return obj.cState[68] > 0 && obj.cState[76] == 0; }

bool onEffectFrame(const XObj& obj) {
  const int frame = frameOf(obj);
  for (int i = 76; i <= 78; ++i) {
    if (obj.cState[i] > 0 && obj.cState[i] == frame) return true;
  }
  return false;
}

// The hero's lunge with a normal attack, by animation and hero class.
int heroLungeDistance(int heroClass, int anim) {
  if (heroClass == 0) {
    if (anim == 6 || anim == 10) return 4;
    if (anim == 8) return 6;
    if (anim == 11) return 9;
  } else if (heroClass == 1) {
    if (anim == 6) return 2;
    if (anim == 8 || anim == 9) return 4;
  }
  return 0;
}

int lungeDirection(const XObj& obj) { return obj.nLungeSide == 1 ? 1 : 3; }

bool withinLungeFrames(const XObj& obj) {
  const int frame = frameOf(obj);
  return frame != 0 && frame >= obj.cState[84] && frame <= obj.cState[85] && obj.cState[67] > 0;
}

// The move an attack makes before its boxes are tested.
void attackLunge(XObj& obj, int type, int kind) {
  if (type == kNormalHit && kind == 1) {
    const int distance = heroLungeDistance(obj.pGame->nHeroClass, obj.cState[7]);
    if (distance > 0) obj.moveBy(distance, lungeDirection(obj));
  } else if (type == kSpecialHit && withinLungeFrames(obj)) {
    obj.moveBy(obj.cState[67], lungeDirection(obj));
  }
}

// Attacks of the current frame: its attack boxes, else its hit-box marker.
void hitPass(XObj& obj, int type, int kind, const ShortcutRecord* slot) {
  const int frame = frameOf(obj);
  if (frame == 0) return;
  const bool gate = hitGateOpen(obj);
  if (obj.readFrameAttribute(obj.cState[7], frame, 1) == 2) {
    if (gate) attackLunge(obj, type, kind);
    const int boxes = static_cast<int>(e2d::arrayLength(obj.sFrameBoxes)) / 4;
    for (int i = 0; i < boxes; ++i) {
      int16_t box[4];
      for (int k = 0; k < 4; ++k) {
        box[k] = static_cast<int16_t>(obj.sFrameBoxes[4 * i + k] + obj.sAttr[k % 2]);
      }
      obj.traceHitBox(box, i, false);
      if (gate) XObj::combatStep(&obj, box, type, obj.cReservedByte, slot);
    }
    return;
  }
  const GameCanvas* canvas = obj.pGame->canvas;
  const int16_t* list = objframes::listAt(obj.ppAnimTable, obj.cState[7]);
  if (canvas == nullptr || list == nullptr || !canvas->frameHasHitBox(list, frame)) return;
  int16_t box[4] = {};
  canvas->frameHitBox(obj.sAttr[0], obj.sAttr[1], list, frame, box);
  if (gate) attackLunge(obj, type, kind);
  obj.traceHitBox(box, 0, true);
  if (gate) XObj::combatStep(&obj, box, type, obj.cReservedByte, slot);
}

// Sounds, lunges and screen shakes tied to frames of actions and skills.
void actionFrameCues(XObj& obj, bool skill) {
  if (!hitGateOpen(obj)) return;
  GameCanvas* canvas = obj.pGame->canvas;
  const int8_t* s = obj.cState;
  const int frame = frameOf(obj);
  if (canvas != nullptr && frame == s[86]) {
    if (!skill && s[86] > 0) canvas->playMSound(s[87]);
    if (skill && s[87] > 0) canvas->playSound(s[87]);
  }
  if (withinLungeFrames(obj)) obj.moveBy(s[67], s[11] % 4);
  if (skill && s[100] != 0 && s[100] == frame && obj.pGame->player != nullptr) {
    obj.pGame->player->shakeScreen();
  }
}

// The effects an action attack starts on its effect frames.
void actionEffects(XObj& obj) {
  if (obj.cState[68] <= 0 || !onEffectFrame(obj) || !hitGateOpen(obj)) return;
  if (obj.cState[69] == kMeteorKind) {
    obj.nMeteorsLeft = kMeteors;
    obj.nMeteorTicks = 3;
    effectAt(obj, obj.pGame->player, kActionType);
  } else {
    effectAtHeroOrSelf(obj);
  }
}

// The effects a skill starts on its effect frames.
void skillEffects(XObj& obj) {
  if (obj.cState[68] <= 0 || !onEffectFrame(obj) || !hitGateOpen(obj)) return;
  const int mode = obj.cState[70];
  if (mode == kAtEveryEnemy) {
    forEachNearUnit(obj.pGame, obj, kEnemyRange, [&](XObj* unit) {
      obj.pGame->pEffectTarget = unit;
      effectAt(obj, unit, kSkillType);
    });
  } else {
    // A nearest-enemy skill strikes its target and, as every other mode,
    // the caster's own place.
    if (mode == kAtNearest) effectAtNearest(obj, kSkillType);
    effectAt(obj, nullptr, kSkillType);
  }
  if (obj.pGame->canvas != nullptr) obj.pGame->canvas->playSound(obj.cState[92]);
}

// Hurt tints by frame, and the knockback that goes with them.
void hurtTint(XObj& obj, bool heavy) {
  static const uint8_t kHurtGreen[4] = {255, 100, 150, 200};
  static const uint8_t kHeavyGreen[4] = {255, 0, 100, 200};
  const int frame = frameOf(obj);
  if (frame >= 1 && frame <= 3) {
    const uint8_t g = heavy ? kHeavyGreen[frame] : kHurtGreen[frame];
    obj.nTint = e2d::makeColorRGB(255, g, g);
  }
  if (frame == 0 || !hitGateOpen(obj)) return;
  int distance = 0;
  if (heavy) {
    if (frame <= 2) distance = 4;
  } else {
    switch (obj.cKnockKind) {
      case 1:
        if (frame < 3) distance = 4;
        break;
      case 2:
        if (frame < 3) distance = 6;
        break;
      case 3:
      case 4:
        if (frame < 3) distance = 12;
        break;
      case 6:
      case 7:
      case 11:
        if (frame < 4) distance = 6;
        break;
      default:
        break;
    }
  }
  if (distance > 0) obj.moveBy(distance, obj.cKnockDir);
}

// Raises hit points by `gain`, capped at the maximum, and shows them on the
// hero's enemy bar.
void heal(XObj& obj, int gain) {
  obj.nHp[0] += gain;
  if (obj.nHp[0] > obj.nHp[1]) obj.nHp[0] = obj.nHp[1];
  XPlayer* hero = obj.pGame->player;
  if (hero != nullptr && e2d::arrayLength(hero->rEnemyBar) > 1) hero->rEnemyBar[1] = obj.nHp[0];
}

// The end of a dying animation.
void die(XObj& obj) {
  Game* game = obj.pGame;
  XPlayer* hero = game->player;
  GameCanvas* canvas = game->canvas;
  int8_t* s = obj.cState;
  if (s[13] == kHeroSide && canvas != nullptr) {
    canvas->clearTouchZones();
    canvas->clearInput();
    canvas->clearTouch();
    s[6] = 4;
  }
  obj.bKilled = false;
  obj.sCombat[9] = obj.sCombat[11] = obj.sCombat[13] = 0;
  obj.nBarTicks = 0;
  if (s[27] == kBossRank && hero != nullptr) hero->bBossBar = false;
  obj.onDeath();
  if (s[13] != kHeroSide && !game->bFightOver) {
    if (game->battle != nullptr) game->battle->dropLoot(&obj);
    if (hero != nullptr) hero->addExp(obj.sAttr[14], false);
    ++game->nKills;
  }
  if (s[27] == kBossRank && canvas != nullptr && canvas->bBossBonus) {
    canvas->videoRewardBundle[0] = obj.sAttr[14];
    canvas->videoRewardBundle[1] = obj.sAttr[16];
    canvas->videoRewardBundle[2] = 2;
    canvas->nDiamonds += 2;
  }
  Game::markMilestone(game, 0, true);
  Game::markMilestone(game, 1, true);
  obj.bAnimDone = 1;
}

// The rise ends: idle with the AI starting over.
void finishRise(XObj& obj) {
  int8_t* s = obj.cState;
  enter(obj, kIdle);
  s[40] = 0;
  obj.clearActionQueue();
  obj.clearPath();
  s[29] = s[30] = static_cast<int8_t>(kNone);
  s[41] = s[26];
  s[42] = 0;
  s[31] = 0;
  obj.countDownEntering(false);
}

// The end of a skill: its closing effect, the scene effects undone and the
// toggle skills started.
void finishSkill(XObj& obj) {
  Game* game = obj.pGame;
  int8_t* s = obj.cState;
  if (endsWithEffect(obj)) {
    if (s[70] == kAtNearest) {
      effectAtNearest(obj, kSkillType);
    } else {
      effectAt(obj, nullptr, kSkillType);
    }
  }
  enter(obj, kIdle);
  if (s[95] == 2 && game->mapView != nullptr) game->mapView->bHideScene = false;
  if (s[96] > 0) {
    if (e2d::CCNode* scene = objframes::sceneNode({2})) {
      scene->startAction(e2d::CCScaleTo::createUniform(0.5f, 1.0f));
    }
    s[96] = 0;
  }
  if (s[95] > 0) {
    if (e2d::CCNode* node = objframes::sceneNode({2, 3, 11, 1})) node->setVisible(false);
    if (s[95] == 2) {
      if (e2d::CCNode* layer = objframes::sceneNode({10})) layer->removeTaggedChild(2);
    }
  }
  XPlayer* hero = game->player;
  if (hero == nullptr) return;
  if (const ShortcutRecord* shortcut = activeShortcut(game)) {
    const int toggle = shortcut[0] == 8 ? 0 : shortcut[0] == 18 ? 1 : shortcut[0] == 27 ? 2 : -1;
    if (toggle >= 0) {
      hero->skillToggles[toggle].ticks = kToggleTicks;
      hero->skillToggles[toggle].active = 1;
    }
  }
  hero->nSkillButton = static_cast<uint8_t>(kNone);
}

// The summon action: an ally of kind 36 at the hero's tile.
void summon(XObj& obj) {
  XPlayer* hero = obj.pGame->player;
  if (hero == nullptr || hero->nSummonCooldown >= 1) return;
  hero->nSummonX = static_cast<int16_t>(hero->sAttr[0] / 16);
  hero->nSummonY = static_cast<int16_t>(hero->sAttr[1] / 16);
  if (obj.pGame->battle != nullptr) {
    obj.pGame->battle->spawnUnit(kSummonKind, kSummonTrigger, kSummonSide, hero->nSummonX,
                                 hero->nSummonY, kSummonRow);
  }
  hero->nSummonCooldown = kSummonCooldown;
}

// What comes after an action attack: its follow-up entry, or idle.
void afterAction(XObj& obj) {
  const int next = static_cast<uint8_t>(obj.cState[79]);
  if (next == kNone || next >= static_cast<int>(e2d::arrayLength(obj.pActionTable)) ||
      obj.pShare == nullptr) {
    enter(obj, kIdle);
  } else {
    obj.pShare->queueAction(&obj, next);
  }
}

void endAttack(XObj& obj, int kind) {
  const XPlayer* hero = obj.pGame->player;
  if (kind <= 1) {
    if (obj.cState[12] == 0 || (hero != nullptr && hero->bAwaitingCombo)) {
      enter(obj, kIdle);
    } else {
      enter(obj, kAttack);
    }
  } else {
    askAI(obj, kind, kAttack);
  }
  obj.bAnimDone = 1;
}

void endHurt(XObj& obj, int kind) {
  obj.cKnockKind = 0;
  if (obj.nHp[0] < 1) {
    dieOfHpLoss(obj);
  } else if (obj.sCombat[9] < 1) {
    // A walk the hurt broke into goes on: the hurt kept the path.
    enter(obj, obj.vPath->size() > 0 ? kWalk : kIdle);
    askAI(obj, kind, kHurt);
  } else {
    enter(obj, kIdle);
  }
  obj.bAnimDone = 1;
}

void raiseAllies(XObj& obj) {
  if (frameOf(obj) != 3 || !hitGateOpen(obj)) return;
  Vector& units = obj.pGame->units;
  for (int i = 0; i < units.size(); ++i) {
    auto* unit = static_cast<XObj*>(units.at(i));
    if (unit == nullptr || !unit->hasFullSet() || unit->cState[13] != kRaisedSide) continue;
    unit->nHp[0] = 100;
    unit->cState[48] = 7;
    unit->bKilled = false;
    enter(*unit, kIdle);
  }
}

// The bolt states place their effect at the Game's effect target; with
// none there is nothing to aim at.
void fireBolt(XObj& obj, int code) {
  const XObj* target = obj.pGame->pEffectTarget;
  if (target != nullptr && target->sAttr != nullptr && obj.pGame->battle != nullptr) {
    obj.pGame->battle->spawnMagic(target->sAttr[0], target->sAttr[1], obj.cState[9], code - 36,
                                  kActionType, &obj, nullptr);
  }
  enter(obj, kIdle);
}

void castFromSlot(XObj& obj) {
  if (frameOf(obj) != 2 || !hitGateOpen(obj) || obj.pGame->battle == nullptr) return;
  const int slot = static_cast<uint8_t>(obj.cState[46]);
  if (slot >= static_cast<int>(e2d::arrayLength(obj.pSkillSlots)) ||
      e2d::arrayLength(obj.pSkillSlots[slot]) <= 3) {
    return;
  }
  obj.pGame->battle->spawnMagic(obj.sAttr[0], obj.sAttr[1], obj.cState[9],
                                obj.pSkillSlots[slot][3], slot, &obj, nullptr);
}

void receiveGift(XObj& obj) {
  XPlayer* hero = obj.pGame->player;
  if (hero != nullptr) {
    hero->giveRandomStuff();
    // The giver vanishes; one freed meanwhile has cleared itself from here.
    XObj* giver = hero->reactionTarget;
    if (giver != nullptr && giver->cState != nullptr) giver->cState[7] = static_cast<int8_t>(kNone);
  }
  enter(obj, kIdle);
}

// Whether a state tells the hero's input that no frame advanced: every
// state with a behaviour of its own but idle, walk, alert, look-around,
// walk in place, revive wait and hidden.
bool clearsAdvanced(int code) {
  switch (code) {
    case kReceive:
    case kAttack:
    case kDying:
    case kCast:
    case kHurt:
    case kHold:
    case kFly:
    case kHover:
    case kActionAttack:
    case kSkill:
    case kSummon:
    case kBigHeal:
    case kSmallHeal:
    case kGesture:
    case kPetCast:
    case kSpecialAttack:
    case kRise:
    case kRaiseAllies:
    case kShortAct:
    case kLoop:
    case kHeavyHurtA:
    case kHeavyHurtB:
    case kHeavyHurtLead:
    case kRetreatDash:
    case kDiagonalDash:
      return true;
    default:
      return code >= kBoltFirst && code <= kBoltLast;
  }
}

// Whether a state's behaviour needs nothing past the light set's state
// bytes 0-13 and starts no effect: idle, the walk (which a light-set object
// ends at once), the attacks (their hit gate stays shut), alert, flight,
// gestures, the raise and the loop, and the heavy hurt tints. The others
// read hit points, combat values or action parameters, or start effects,
// so a light-set object in them keeps its state untouched.
bool runsOnLightSet(int code) {
  static constexpr int kLightStates[] = {kIdle, kWalk, kAttack, kAlert, kFly, kGesture, kSpecialAttack,
                                         kRaiseAllies, kShortAct, kLoop, kHeavyHurtA, kHeavyHurtB,
                                         kHeavyHurtLead};
  return std::find(std::begin(kLightStates), std::end(kLightStates), code) != std::end(kLightStates);
}

}  // namespace

namespace objtick {

StateResult runState(XObj& obj, int kind, Tick& tick) {
  int8_t* s = obj.cState;
  Game* game = obj.pGame;
  const bool ended = tick.ended;
  const int code = s[10];
  if (clearsAdvanced(code)) tick.advanced = false;
  if (!obj.hasFullSet() && !runsOnLightSet(code)) return StateResult::kGoOn;

  switch (code) {
    case kIdle:
      if (s[4] > 0) --s[4];
      if (ended) {
        askAI(obj, kind, kIdle);
        obj.bAnimDone = 1;
      }
      break;
    case kWalk:
      switch (obj.walkStep()) {
        case XObj::WalkOutcome::kEndTick:
          return StateResult::kEndTick;
        case XObj::WalkOutcome::kStopLevel:
          return StateResult::kStopLevel;
        case XObj::WalkOutcome::kGoOn:
          break;
      }
      break;
    case kReceive:
      if (ended) receiveGift(obj);
      break;
    case kAttack:
      hitPass(obj, kNormalHit, kind, nullptr);
      if (ended) endAttack(obj, kind);
      break;
    case kAlert:
      if (ended) askAI(obj, kind, kAlert);
      break;
    case kDying:
      if (ended) {
        die(obj);
      } else if (frameOf(obj) < 4) {
        obj.moveBy(2, obj.cKnockDir);
      }
      break;
    case kCast:
      castFromSlot(obj);
      if (ended) enter(obj, s[44] > 0 ? kHold : kIdle);
      break;
    case kLookAround:
      if (s[4] > 0) --s[4];
      if (ended) askAI(obj, kind, s[25] == 4 ? kIdle : kLookAround);
      break;
    case kHurt:
      hurtTint(obj, false);
      if (obj.nHp[0] < 1) {
        dieOfHpLoss(obj);
      } else if (ended) {
        endHurt(obj, kind);
      }
      break;
    case kHold:
      if (ended && s[44] < 1) enter(obj, kIdle);
      break;
    case kFly:
      if (obj.stepForward(kind, code)) return StateResult::kStopLevel;
      break;
    case kActionAttack:
      actionFrameCues(obj, false);
      hitPass(obj, kActionHit, kind, activeShortcut(game));
      actionEffects(obj);
      if (ended) {
        if (endsWithEffect(obj)) effectAtHeroOrSelf(obj);
        afterAction(obj);
      }
      break;
    case kSkill:
      actionFrameCues(obj, true);
      hitPass(obj, kSkillHit, kind, activeShortcut(game));
      skillEffects(obj);
      if (ended) finishSkill(obj);
      break;
    case kSummon:
      if (ended) {
        summon(obj);
        enter(obj, kIdle);
      }
      break;
    case kBigHeal:
      if (ended) {
        heal(obj, obj.nHp[1] * 8 / 100);
        obj.nHealCooldown = 300;
        enter(obj, kIdle);
      }
      break;
    case kSmallHeal:
      obj.nHealCooldown = 80;
      if (ended) {
        heal(obj, obj.nHp[1] / 100);
        enter(obj, kIdle);
      }
      break;
    case kPetCast:
      if (endsWithEffect(obj)) {
        effectAt(obj, s[70] == kAtNearest ? game->pEffectTarget : nullptr, kSkillType);
      }
      enter(obj, kIdle);
      break;
    case kSpecialAttack:
      hitPass(obj, kSpecialHit, kind, nullptr);
      if (ended) enter(obj, kIdle);
      break;
    case kRise:
      if (ended) finishRise(obj);
      break;
    case kRaiseAllies:
      raiseAllies(obj);
      if (ended) enter(obj, kLoop);
      break;
    case kGesture:
    case kShortAct:
      if (ended) enter(obj, kIdle);
      break;
    case kLoop:
      if (ended) enter(obj, kLoop);
      break;
    case kHeavyHurtA:
    case kHeavyHurtB:
    case kHeavyHurtLead:
      hurtTint(obj, true);
      if (ended) {
        enter(obj, code == kHeavyHurtA ? kHeavyHurtB : code == kHeavyHurtLead ? kHeavyHurtA : kIdle);
      }
      break;
    case kReviveWait:
      enter(obj, kRise);
      obj.nHp[0] = obj.nHp[1];
      if (s[27] == kBossRank && game->canvas != nullptr) game->canvas->playMSound(kReviveMusic);
      break;
    case kRetreatDash:
    case kDiagonalDash:
      obj.dashStep();
      if (ended) {
        if (--obj.nDashRepeats < 1) {
          if (obj.pShare != nullptr) obj.pShare->resetAI(&obj);
        } else {
          enter(obj, code);
        }
      }
      break;
    default:
      if (code >= kBoltFirst && code <= kBoltLast && ended) fireBolt(obj, code);
      break;
  }
  return StateResult::kGoOn;
}

}  // namespace objtick
