// Action states: which animation a state shows and what entering it resets.
#include "engine/base/CCLog.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ParticleLists.h"
#include "game/world/Game.h"

using namespace objtick;

namespace {

constexpr int kAttackSound = 21;
constexpr int kBossRiseTicks = 90;
// Scene effect of the skill state: speed lines and the skill's effect node.
constexpr int kSpeedLines = 2;

// The facing the hero's last pad key asks for; -1 leaves the facing.
int facingOfKey(int key) {
  switch (key) {
    case -3:
    case -11:
    case -12:
    case 104:
      e2d::engineLog("current is left");
      return 3;
    case -4:
    case -10:
    case -13:
    case 106:
      e2d::engineLog("current is right");
      return 1;
    case 102:
      return 2;
    case 108:
      return 0;
    default:
      return -1;
  }
}

// The action and skill states show the animation base of their parameter
// bytes: mode 1 as is, mode 4 plus the facing; other modes keep the
// animation shown before.
bool picksActionAnimation(int mode) { return mode == 1 || mode == 4; }
int actionAnimation(int base, int mode, int f) { return base + (mode == 4 ? f : 0); }

// The skill state's scene effects: speed lines and the effect node.
void startSkillEffects(int sceneEffect, const GameCanvas* canvas) {
  if (sceneEffect == kSpeedLines) {
    e2d::CCNode* layer = objframes::sceneNode({10});
    auto* lines = createParticles("speedline.plist");
    if (layer != nullptr && lines != nullptr) {
      const float half = canvas != nullptr ? canvas->nCanvasHeight / 2.0f : 0.0f;
      lines->setPositionXY(0, half);
      lines->setRemoveWhenFinished(true);
      layer->addChildAt(lines, 0, kSpeedLines);
    }
  }
  if (sceneEffect > 0) {
    if (e2d::CCNode* node = objframes::sceneNode({2, 3, 11, 1})) node->setVisible(true);
  }
}

}  // namespace

void XObj::setState(int dir, int facing, int state, bool keepFacing) {
  if (cState == nullptr) return;
  // The hero walks a path only in the walk state: whatever puts it in
  // another (an attack, a heavy hurt, a stun, a scene entry, the player's
  // command) ends the walk, so that no hero stands with a path left for the
  // walk waits to count. A light hurt only interrupts it: its end goes back
  // to walking while points are left, and a stun or a death at its end
  // drops the path through the state they enter.
  const int code = static_cast<uint8_t>(state);
  if (pGame != nullptr && pGame->player == this && code != kWalk && code != kHurt) clearPath();
  cState[9] = static_cast<int8_t>(dir);
  cState[11] = static_cast<int8_t>(facing);
  cState[10] = static_cast<int8_t>(state);
  int f = facing;
  if (dir > 3) f = dir % 4;
  if (hasFullSet()) cState[43] = static_cast<int8_t>(255);
  cFrameStep = 1;
  if (ppAnimTable == nullptr) {
    cState[7] = static_cast<int8_t>(255);
    return;
  }

  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  const bool heroSide = cState[13] == kHeroSide;
  const bool isHero = hero == this;
  GameCanvas* canvas = pGame != nullptr ? pGame->canvas : nullptr;
  // The parameter bytes of actions and skills; a light object has none.
  const bool full = hasFullSet();
  auto param = [&](int i) -> int { return full ? cState[i] : 0; };
  int frame = 0;
  int anim = cState[7];
  switch (code) {
    case kIdle:
    case kLookAround:
      anim = keepFacing ? facing : f;
      cState[12] = 0;
      if (isHero) e2d::engineLog("player");
      break;
    case kWalk:
      anim = 4 + f;
      if (isHero) e2d::engineLog("move ");
      break;
    case kReceive:
      anim = 78 + f;
      break;
    case kAttack: {
      const int keyFacing = hero != nullptr ? facingOfKey(hero->nDirKey) : -1;
      if (keyFacing >= 0) {
        f = keyFacing;
        cState[11] = static_cast<int8_t>(f);
      }
      if (heroSide) {
        anim = 24 + f + 4 * cState[12];
        if (hero != nullptr) hero->bAwaitingCombo = 1;
      } else {
        anim = 20 + f + 4 * cState[12];
      }
      if (canvas != nullptr) canvas->playSound(kAttackSound);
      break;
    }
    case kDying:
      anim = (heroSide ? 16 : 20) + f;
      break;
    case kCast:
      anim = (heroSide ? 59 : 20) + f;
      break;
    case kHurt:
      if (heroSide) {
        anim = 8 + f;
      } else if (cKnockKind >= 1 && cKnockKind <= 4) {
        anim = 16 + f;
      } else if (cKnockKind == 6 || cKnockKind == 7 || cKnockKind == 8 || cKnockKind == 11) {
        anim = 20 + f;
      } else {
        anim = 8 + f;
      }
      break;
    case kHold:
      anim = 12 + f;
      break;
    case kFly:
    case kHover:
      anim = 20 + f;
      break;
    case kActionAttack:
      if (picksActionAnimation(param(62))) anim = actionAnimation(param(61), param(62), f);
      break;
    case kSkill:
      anim = actionAnimation(param(61), param(82) == 1 ? 4 : 1, f);
      startSkillEffects(param(95), canvas);
      break;
    case kWalkInPlace:
      anim = 4 + f;
      break;
    case kPetCast:
    case kSpecialAttack:
      anim = 8;
      break;
    case kRise:
      anim = 2;
      if (param(27) == kBossRank && canvas != nullptr) {
        canvas->cBossRise = 1;
        canvas->nBossRiseTicks = kBossRiseTicks;
      }
      break;
    case kHeavyHurtA:
      anim = 11;
      break;
    case kHeavyHurtB:
      frame = 9;
      anim = 10;
      break;
    case kHeavyHurtLead:
      anim = 10;
      break;
    case kReviveWait:
      frame = param(99);
      anim = 9;
      break;
    case kHidden:
      anim = 255;
      break;
    case kRetreatDash:
    case kDiagonalDash:
      anim = 4 + f % 4;
      break;
    default:
      if (code >= 33 && code <= 42) {
        if (picksActionAnimation(param(62))) anim = actionAnimation(param(61), param(62), f);
      } else {
        anim = f;
        cState[12] = 0;
      }
      break;
  }
  cState[6] = static_cast<int8_t>(frame);
  cState[7] = static_cast<int8_t>(anim);
}
