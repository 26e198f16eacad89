// Steps of the level tick that keep time: the slow-motion ramp and the
// falling loot.
#include "engine/actions/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectRecords.h"
#include "game/world/Game.h"

namespace {

void setSchedulerSpeed(float factor) {
  e2d::CCScheduler* scheduler = e2d::CCDirector::shared()->getScheduler();
  if (scheduler) scheduler->setSpeedFactor(factor);
}

}  // namespace

void Game::rampTimeScale(Game* game) {
  // Ticks spent in each stage of the ramp.
  static int slowTicks = 0, middleTicks = 0, lateTicks = 0;
  float scale = game->fTimeScale;
  if (scale == 1.0f || scale <= 0.0f) {
    setSchedulerSpeed(1.0f);
    game->bScriptControl = false;
    return;
  }
  setSchedulerSpeed(scale);
  double s = scale;
  if (s < 0.3) {
    if (++slowTicks > 10) {
      game->fTimeScale += 0.3f;
      slowTicks = 0;
    }
  } else if (s < 0.7) {
    if (++middleTicks > 5) {
      game->fTimeScale += 0.3f;
      middleTicks = 0;
    }
  } else if (s < 1.0) {
    if (++lateTicks > 5) {
      game->fTimeScale = 1.0f;
      lateTicks = 0;
    }
  } else {
    game->fTimeScale = 1.0f;
  }
}

void Game::ageDrops(Game* game) {
  if (!game->battle) return;
  Vector& drops = game->battle->vDrops;
  for (int i = 0; i < drops.size(); ++i) {
    auto* drop = static_cast<LootDrop*>(drops.at(i));
    if (drop && drop->y <= drop->landingY) drop->y = static_cast<int16_t>(drop->y + 10);
  }
}
