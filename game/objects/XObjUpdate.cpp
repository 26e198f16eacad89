// One tick of an object: the frame step with the timers that run with the
// animation, the action cool-downs, the hero's buffs, then the behaviour of
// the state (XObjBehaviour.cpp), the hero's input and the respawn
// countdown.
#include <cstdlib>

#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/ObjectTick.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"

using namespace objtick;

namespace {

constexpr int kSpecialKind = 50;
constexpr int kCriticalSpark = 4;
constexpr int kStunSound = 39;
constexpr int kFreePlay = 4;
constexpr int kMeteorType = 39;
constexpr int kBuffType = 38;
constexpr int kBuffRange = 15;
constexpr int kBuffCost = 50;
constexpr int kBuffPeriod = 30;
// Effect kinds of buffs 0-2; buff 3 only costs mana.
constexpr int kBuffEffects[3] = {17, 19, 31};

// The frame-step interval and speed bytes are unsigned.
int byteAt(const XObj& obj, int i) { return static_cast<uint8_t>(obj.cState[i]); }

// Status timers (combat values 9-13), counted down every second tick.
void countStatusTimers(XObj& obj) {
  int8_t* s = obj.cState;
  for (int v = 9; v <= 13; ++v) {
    if (obj.sCombat[v] <= 0) continue;
    if (v == 9 && obj.sCombat[9] == 18 && obj.pGame->canvas != nullptr) {
      obj.pGame->canvas->playSound(kStunSound);
    }
    if (v == 12) {
      s[75] = static_cast<int8_t>(byteAt(obj, 33) / 2);
      s[24] = s[34];
    } else if (v == 10) {
      s[24] = static_cast<int8_t>(byteAt(obj, 34) / 2);
    }
    --obj.sCombat[v];
    if ((v == 10 || v == 12) && obj.sCombat[v] < 1) {
      s[75] = s[33];
      s[24] = s[34];
    }
  }
}

// The timers that run with the animation (not for kind 50); answers the
// frame-step divisor of this tick.
int runAnimationTimers(XObj& obj) {
  Game* game = obj.pGame;
  XPlayer* hero = game->player;
  int8_t* s = obj.cState;
  if (s[45] > 0) {
    --s[45];
    const int sparkFrames = objframes::listLength(
        objframes::rowList(game, objframes::rowEntry(game, 0, 1), 0));
    if (s[47] == kCriticalSpark && s[45] == sparkFrames - 1) {
      if (game->mapView != nullptr) {
        game->mapView->nShakeTicks = 3;
        game->mapView->nShakeLock = 0;
      }
      game->bCritShake = false;
    }
  }
  if (s[49] > 0) --s[49];
  if (s[50] > 0) --s[50];
  if (obj.nBarTicks > 0 && --obj.nBarTicks == 0 && hero != nullptr) hero->bBossBar = false;
  if (hero != nullptr && e2d::arrayLength(hero->rEnemyBar) > 5) {
    int32_t* bar = hero->rEnemyBar;
    if (bar[1] < bar[5]) {
      bar[5] -= (bar[5] - bar[1]) / 40;
      if (bar[1] + 50 >= bar[5]) bar[5] = bar[1];
    }
  }

  const int clock = game->varBlock[0];
  if (clock % 60 == 0 && obj.sCombat[13] > 0) {
    obj.nHp[0] -= obj.nHp[1] * 2 / 100;
    if (obj.nHp[0] < 1) dieOfHpLoss(obj);
    if (s[27] == kBossRank && hero != nullptr && e2d::arrayLength(hero->rEnemyBar) > 1) {
      hero->rEnemyBar[1] = obj.nHp[0];
    }
  }
  if (clock % 2 == 0) {
    countStatusTimers(obj);
    for (int16_t* timer : {&obj.nHealCooldown, &obj.nReservedCountdownA, &obj.nReservedCountdownB}) {
      if (*timer > 0) --*timer;
    }
    if (obj.nMeteorsLeft > 1 && --obj.nMeteorTicks <= 0) {
      const int heroY = hero != nullptr ? hero->sAttr[1] : 0;
      if (game->battle != nullptr) {
        game->battle->spawnMagic(Game::random(game, 900), heroY + Game::random(game, 100), s[9],
                                 s[69], kMeteorType, &obj, nullptr);
      }
      obj.nMeteorTicks = 3;
      --obj.nMeteorsLeft;
    }
  }

  Vector* texts = obj.vFloatingTexts;
  for (int i = 0; i < texts->size();) {
    auto* text = static_cast<FloatingText*>(texts->at(i));
    if (text->life > 0) --text->life;
    if (text->life < 1) {
      texts->removeAt(i);
      delete text;
    } else {
      ++i;
    }
  }
  return byteAt(obj, 75) * obj.cFrameStep;
}

// Advances the animation by a frame when this tick is due.
Tick stepFrame(XObj& obj, int kind) {
  Tick tick;
  obj.cFrameTick = static_cast<uint8_t>((obj.cFrameTick + 1) % 126);
  int divisor = obj.nKind & 0xF;
  // The timers live in the full set; a light-set object steps like kind 50.
  if (kind != kSpecialKind && obj.hasFullSet()) divisor = runAnimationTimers(obj);
  if (divisor < 3) divisor = 3;
  if (obj.cFrameTick % divisor != 0) return tick;

  obj.cFrameTick = 0;
  const int16_t* list = objframes::listAt(obj.ppAnimTable, obj.cState[7]);
  const int listFrames = objframes::listLength(list);
  int frames = listFrames;
  if (objframes::listLength(obj.pHeadMark) > frames) frames = objframes::listLength(obj.pHeadMark);
  const int frame = static_cast<uint8_t>(obj.cState[6]);
  if (frame + 1 < frames) {
    obj.cState[6] = static_cast<int8_t>(frame + 1);
  } else if (obj.pGame->bHoldAnims) {
    obj.bAnimDone = 1;
  } else {
    obj.cState[6] = 0;
    tick.ended = true;
  }
  if (static_cast<uint8_t>(obj.cState[6]) < listFrames) {
    obj.readFrameAttribute(obj.cState[7], static_cast<uint8_t>(obj.cState[6]), 0);
  }
  obj.pGame->nDirtyBits |= 1;
  tick.advanced = true;
  return tick;
}

// The hero's timed buffs: each costs 50 mana every 30 ticks and, but the
// last, strikes the active units near the hero.
void payBuffs(XPlayer& hero) {
  Game* game = hero.pGame;
  for (int b = 0; b < 4; ++b) {
    XPlayer::Buff& buff = hero.buffs[b];
    if (buff.ticks <= 0) continue;
    --buff.ticks;
    if (hero.sAttr[4] < 1) {
      buff.ticks = 0;
      buff.active = 0;
      continue;
    }
    if (buff.ticks >= 1) continue;
    // Upkeep never leaves the hero below 0 mana.
    hero.sAttr[4] = static_cast<int16_t>(hero.sAttr[4] > kBuffCost ? hero.sAttr[4] - kBuffCost : 0);
    buff.ticks = kBuffPeriod;
    if (b == 3 || game->battle == nullptr) continue;
    forEachNearUnit(game, hero, kBuffRange, [&](XObj* unit) {
      game->pEffectTarget = unit;
      game->battle->spawnMagic(unit->sAttr[0], unit->sAttr[1], unit->cState[9], kBuffEffects[b],
                               kBuffType, &hero, nullptr);
      game->pEffectTarget = nullptr;
    });
  }
}

// With the input held at the end of a fight nothing would stop a hero
// walking on the pad: it stands, facing as it was. A path a script gave it
// is walked on.
void standWhileInputHeld(XObj& obj) {
  Game* game = obj.pGame;
  if (game->bFightOver && game->player == &obj && obj.cState[10] == kWalk && obj.vPath->size() == 0) {
    obj.setState(obj.cState[9], obj.cState[11], kIdle, false);
  }
}

}  // namespace

namespace objtick {

bool hitGateOpen(const XObj& obj) {
  // Without the interval byte (a light-set object) the gate stays shut.
  if (!obj.hasFullSet()) return false;
  const int product = byteAt(obj, 75) * obj.cFrameStep;
  return product < 2 || obj.cFrameTick % product == 0;
}

int tileDistance(const XObj& a, const XObj& b) {
  return std::abs(static_cast<uint8_t>(a.cState[0]) - static_cast<uint8_t>(b.cState[0])) +
         std::abs(static_cast<uint8_t>(a.cState[1]) - static_cast<uint8_t>(b.cState[1]));
}

void dieOfHpLoss(XObj& obj) {
  obj.nHp[0] = 0;
  obj.cState[48] = 7;
  obj.bKilled = true;
  obj.setState(obj.cState[9], obj.cState[11], kDying, false);
}

}  // namespace objtick

bool XObj::update(int key, int touch) {
  if (pGame == nullptr || cState == nullptr) return false;
  if (pGame->bFreezeObjects) return false;
  const int kind = isPet() ? kPetKind : kindNumber();
  const bool full = hasFullSet();

  // A light-set object (scenery and trigger cells made by scripts) animates
  // and runs its state as any other; what it lacks (the boss armour, the
  // timers, the hero's buffs and input) is left out.
  Tick tick;
  if (full && cState[27] == kBossRank && bArmour && nArmourTicks > 0 && --nArmourTicks < 1) {
    bArmour = false;
  }
  if (ppAnimTable != nullptr && cState[7] >= 0) tick = stepFrame(*this, kind);
  for (ActionTimer& timer : nActionTimers) {
    if (timer.left > 0) --timer.left;
  }
  XPlayer* hero = pGame->player;
  if (full && hero == this && Game::accessVar(pGame, 0, 0, false) == kFreePlay && cState[10] != kFly &&
      cState[10] != kHover) {
    payBuffs(*hero);
  }
  nTint = e2d::makeColorRGB(255, 255, 255);
  switch (runState(*this, kind, tick)) {
    case StateResult::kStopLevel:
      // A hero walking into a trigger cell stops the level's step; at the
      // end of a fight it stands on this way out too, as it meets the cell.
      standWhileInputHeld(*this);
      return true;
    case StateResult::kEndTick:
      return false;
    case StateResult::kGoOn:
      break;
  }
  if (full && cState[13] == kHeroSide && !pGame->bFightOver && sCombat[9] < 1 && sCombat[11] < 1) {
    handleInput(key, tick.advanced, touch);
  } else {
    standWhileInputHeld(*this);
  }
  if (sAttr != nullptr && sAttr[2] > 0 && --sAttr[2] <= 0) resetState();
  return false;
}

void XObj::traceHitBox(const int16_t*, int, bool) {}
