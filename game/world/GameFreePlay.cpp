// One tick of free play: the hero's timers, the autosave, the automatic
// potions, then the hero, the pet, the units, the live effects, the weather
// and the camera.
#include <cstdint>

#include "engine/base/ArrayLength.h"
#include "engine/scene/CCNode.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/ObjectTick.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"
#include "game/world/WeatherParticle.h"

namespace {

constexpr int kAutosaveRestart = 100;
// The special state's particle node: tag 10 of scene layer 10.
constexpr int kSpecialLayerTag = 10;
constexpr int kSpecialNodeTag = 10;
constexpr float kHeroScale = 1.1f;
// Potion stacks: hit-point potions in rows 0-3, mana potions in rows 4-7;
// the automatic use starts at the last row of each.
constexpr int kHpPotionRows = 0;
constexpr int kMpPotionRows = 4;

// The special state ends when its ticks run out.
void countDownSpecialState(XPlayer* hero) {
  if (hero->nSpecialTicks <= 0) return;
  if (--hero->nSpecialTicks != 0) return;
  hero->bSpecialActive = false;
  hero->setScale(kHeroScale);
  if (e2d::CCNode* layer = objframes::sceneNode({kSpecialLayerTag})) {
    layer->removeTaggedChild(kSpecialNodeTag);
  }
  hero->pSpecialNode = nullptr;
}

void countDownHeroTimers(XPlayer* hero) {
  countDownSpecialState(hero);
  countDown(hero->nFlyCooldown);
  for (int32_t& ticks : hero->nSkillTimer) countDown(ticks);
  if (hero->nComboTimer > 0 && --hero->nComboTimer == 0) hero->nComboHits = 0;
  countDown(hero->nProtectTicks);
  countDown(hero->nHpPotionDelay);
  countDown(hero->nMpPotionDelay);
  for (int16_t& ticks : hero->boostTimers) countDown(ticks);
}

// The toggle skills run out.
void countDownToggles(XPlayer* hero) {
  for (XPlayer::SkillToggle& toggle : hero->skillToggles) {
    if (toggle.active == 0) continue;
    countDown(toggle.ticks);
    if (toggle.ticks <= 0) toggle.active = 0;
  }
}

// Drinks the first potion held of rows first + 3 down to first.
void drinkFirstHeld(XPlayer* hero, int first) {
  const int row = hero->firstHeldPotion(first);
  if (row >= 0) hero->drinkPotion(row, true);
}

}  // namespace

void Game::useAutoPotions(Game* game) {
  XPlayer* hero = game->player;
  if (hero == nullptr || hero->nHp == nullptr || hero->sAttr == nullptr) return;
  const int hp = hero->nHp[0];
  if (hp < hero->nHp[1] * game->autoPotionPercent[0] / 100) {
    if (hp <= 0) {
      if (!hero->bKilled) objtick::dieOfHpLoss(*hero);
    } else {
      drinkFirstHeld(hero, kHpPotionRows);
    }
  }
  if (hero->sAttr[4] < hero->sAttr[6] * game->autoPotionPercent[1] / 100) {
    drinkFirstHeld(hero, kMpPotionRows);
  }
}

void Game::updateEffects(Game* game) {
  if (game->battle == nullptr) return;
  Vector& effects = game->battle->vEffects;
  for (int i = 0; i < effects.size(); ++i) {
    auto* effect = static_cast<Magic*>(effects.at(i));
    if (effect != nullptr && effect->isLive()) effect->update(i);
  }
}

bool Game::freePlay(Game* game, int commandCode, int touchWord) {
  XPlayer* hero = game->player;
  if (hero != nullptr) {
    // The summon cool-down a summon set; a summon waits until it is 0.
    countDown(hero->nSummonCooldown);
    if (--hero->nAutosaveTicks < 0) {
      hero->nAutosaveTicks = kAutosaveRestart;
      if (game->canvas != nullptr) game->canvas->saveProgress();
    }
    countDownHeroTimers(hero);
  }
  // The level countdown the HUD shows runs only while the player plays.
  if (game->canvas != nullptr) countDown(game->canvas->nCountdown);
  if (game->nScriptTimer > 0 && --game->nScriptTimer == 0) game->bScriptTimerShown = false;
  // A count of play: a negative one is not counting, so it stops at the
  // largest int rather than wrap into that.
  if (game->nPlayTicks >= 0 && game->nPlayTicks < INT32_MAX) game->nPlayTicks += 1;
  if (hero != nullptr) countDownToggles(hero);
  ageDrops(game);
  rampTimeScale(game);
  useAutoPotions(game);
  if (hero != nullptr && hero->update(commandCode, touchWord)) return true;
  // The pet runs while it is out and a script does not hold it (the hidden
  // hero's pet is held too).
  if (hero != nullptr && hero->bPetOut && !hero->bHeroHidden && game->pet != nullptr) {
    game->pet->update(commandCode, touchWord);
  }
  updateUnits(game, commandCode, 0);
  updateEffects(game);
  if (game->nParticleCount != 0 && game->bParticlesOn) {
    for (uint32_t i = 0; i < e2d::arrayLength(game->particles); ++i) {
      if (game->particles[i] != nullptr) game->particles[i]->update(game->nParticleType);
    }
  }
  if (!game->bCameraHeld && game->mapView != nullptr && hero != nullptr) game->mapView->follow(hero);
  return false;
}
