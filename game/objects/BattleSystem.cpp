// The combat bookkeeping: the depth-ordered effect list, loot drops, unit
// spawning, head marks, the hero's bag count and the fly action.
#include "game/objects/BattleSystem.h"

#include "engine/base/ArrayLength.h"
#include "game/objects/Magic.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/screens/Toast.h"
#include "game/world/Game.h"

namespace {

// New effects get size + 1 as their slot, so a full list uses slots 1 to 99.
constexpr int kMaxEffects = 99;   // hit-mark slots run 1..99
constexpr int kMaxDrops = 10;     // drops of one death
constexpr int kHeadMarkKind = 53;
constexpr int kClearHeadMark = 5;
// The pick-up square spans x - 7 to x + 7 and y - 7 to y + 7 around the drop.
constexpr int kPickupReach = 7;   // half side of a drop's pick-up square on landing
constexpr int kDropFall = 30;     // a drop starts this far above where it lands

// A negative byte 3 of the effect's record counts as finished; spawnMagic reuses such effects.
bool isFinished(const Magic* effect) { return effect->rEffect->bytes[3] < 0; }

int16_t** rowFrames(const Game* game, int row) {
  return game == nullptr ? nullptr : objframes::rowLists(game->canvas, row);
}

// 0 for a null game or canvas, a negative row, or a row past the kinds array.
int rowPackedKind(const Game* game, int row) {
  if (game == nullptr || game->canvas == nullptr || row < 0) return 0;
  const int32_t* kinds = game->canvas->pAnimKinds;
  if (static_cast<uint32_t>(row) >= e2d::arrayLength(kinds)) return 0;
  return kinds[row];
}

// The give type and count of one loot entry, or false when it drops
// nothing. r is the entry's roll, already lowered by the magic find.
bool lootOf(Game* game, int kind, int r, int chance, int value, LootDrop* drop) {
  // r is a 0-99 roll lowered by luck, so a lower roll drops more often: roll 40 with luck 10 gives
  // 30, which drops against a chance of 35.
  if (r >= chance) return false;
  switch (kind) {
    case 0:
      if (value < 1) return false;
      drop->giveType = 4;
      // Shifts value by a random percentage with integer division: value 200 and a draw giving -15
      // yield 200 + (-3000 / 100) = 170.
      drop->value = static_cast<int16_t>(value + (Game::random(game, 31) - 15) * value / 100);
      drop->count = 1;
      return true;
    case 1:
    case 2:
    case 3:
    case 4: {
      if (value < 0) return false;
      static const int16_t kGiveTypes[5] = {0, 0, 5, 6, 7};
      static const int kCountRange[5] = {0, 0, 5, 3, 3};
      drop->giveType = kGiveTypes[kind];
      drop->value = static_cast<int16_t>(value);
      // Kind 1 always gives one; kinds 2-4 give random(range) + 1.
      drop->count = static_cast<int16_t>(kind == 1 ? 1 : Game::random(game, kCountRange[kind]) + 1);
      return true;
    }
    default:
      // 5 and 9 are empty entries; nothing defines what 6-8 or any other
      // kind would give, so they give nothing either.
      return false;
  }
}

}  // namespace

BattleSystem::BattleSystem(Game* game) : pBattleGame(game) { flyMode = 0; }

BattleSystem::~BattleSystem() {
  // The lists own their effects and drops, so both are deleted here.
  clearEffects();
  clearDrops();
}

void BattleSystem::clearEffects() { vEffects.deleteAll<Magic>(); }

void BattleSystem::clearDrops() {
  for (int i = 0; i < vDrops.size(); ++i) delete static_cast<LootDrop*>(vDrops.at(i));
  vDrops.removeAll();
}

void BattleSystem::forgetCaster(const XObj* caster) {
  if (caster == nullptr) return;
  for (int i = 0; i < vEffects.size(); ++i) {
    auto* effect = static_cast<Magic*>(vEffects.at(i));
    // Finished in place, not removed, so the list's order and indices stay as they are.
    if (effect != nullptr && effect->pCaster == caster) effect->finish();
  }
}

bool BattleSystem::spawnMagic(int x, int y, int direction, int kind, int type, XObj* caster,
                              const EffectRecord* effectTemplate) {
  const int row = objframes::rowOfKind(pBattleGame, kind);
  int16_t** frames = rowFrames(pBattleGame, row);
  const int packed = rowPackedKind(pBattleGame, row);
  // The first finished effect is reused; it is taken out first so insertEffect can sort it back by
  // its new position.
  for (int i = 0; i < vEffects.size(); ++i) {
    auto* effect = static_cast<Magic*>(vEffects.at(i));
    if (!isFinished(effect)) continue;
    vEffects.removeAt(i);
    effect->init(x, y, frames, packed, kind, direction, type, caster, i, effectTemplate);
    if (insertEffect(effect, true)) return true;
    // A reused effect that cannot go back in waits at the end for the next start.
    vEffects.append(effect);
    // Only the first finished effect is tried; a failure ends the spawn.
    return false;
  }
  // With nothing to reuse and the list full, nothing is spawned.
  if (vEffects.size() >= kMaxEffects) return false;
  auto* effect = new Magic(pBattleGame);
  effect->init(x, y, frames, packed, kind, direction, type, caster, vEffects.size() + 1,
               effectTemplate);
  if (insertEffect(effect, true)) return true;
  // The list never took this fresh effect, so it is deleted here.
  delete effect;
  return false;
}

// Keeps vEffects ascending by sPos[1]; null or finished effects are refused, and an effect whose
// record byte 11 is 0 goes in only when forced, as spawnMagic always does.
bool BattleSystem::insertEffect(Magic* effect, bool force) {
  if (effect == nullptr || isFinished(effect)) return false;
  if (effect->rEffect->bytes[11] == 0 && !force) return false;
  const int key = effect->sPos[1];
  auto keyAt = [this](int i) { return static_cast<Magic*>(vEffects.at(i))->sPos[1]; };
  const int n = vEffects.size();
  if (n == 0) {
    vEffects.append(effect);
    return true;
  }
  // The front is tried first: a key equal to both the first and the last
  // goes in front.
  if (key <= keyAt(0)) {
    vEffects.insertAt(effect, 0);
    return true;
  }
  if (key >= keyAt(n - 1)) {
    vEffects.append(effect);
    return true;
  }
  // keyAt(lo) < key < keyAt(hi) holds here and the loop narrows until they are adjacent; an equal
  // key stops at it and goes after it. Example: keys 2, 5, 9 and key 7 give lo 1 after one step,
  // so 7 goes in at 2.
  int lo = 0;
  int hi = n - 1;
  int mid = (lo + hi) / 2;
  while (hi - lo > 1) {
    if (key == keyAt(mid)) {
      lo = mid;
      break;
    }
    if (key > keyAt(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
    mid = (lo + hi) / 2;
  }
  vEffects.insertAt(effect, lo + 1);
  return true;
}

void BattleSystem::toggleFly(int direction) {
  Game* game = pBattleGame;
  XPlayer* hero = game != nullptr ? game->player : nullptr;
  // Only a hero with a full set can fly.
  if (hero == nullptr || !hero->hasFullSet()) return;
  // Only taking off is refused on a safe map; landing is always possible there.
  if (flyMode == 0 && game->canvas != nullptr && game->canvas->isSafeMap()) {
    showToast(gameLanguage == 0 ? "this map can't fly！" : "该地图不可飞行！");
    return;
  }
  int8_t* s = hero->cState;
  if (s[10] != 0 && s[10] != 1 && s[10] != 11 && s[10] != 12) return;
  s[6] = 0;
  if (flyMode != 0) {
    const int16_t* p = Game::offsetByDirection(game, hero->sAttr[0], hero->sAttr[1], s[24], s[9]);
    const int16_t landX = p[0];
    const int16_t landY = p[1];
    // NPCs are let through for this blocker test only, and the flag is reset right after.
    game->bWalkThroughNpcs = true;
    XObj* blocker = Game::findBlocker(game, landX, landY, hero, false, nullptr, 3);
    game->bWalkThroughNpcs = false;
    // A blocked landing returns before flyMode flips, so the hero stays in flight.
    if (blocker != nullptr) return;
    s[24] = s[34];
    hero->setState(direction, direction, 0, false);
    pickUpDrops(hero, kPickupReach);
  } else {
    // Without the unlock (or with no canvas) each take-off spends one try; the count is not
    // checked here.
    if (game->canvas == nullptr || !game->canvas->bFlyUnlocked) --hero->nFlyTries;
    hero->setState(direction, direction, 12, false);
  }
  flyMode = flyMode != 0 ? 0 : 1;
}

void BattleSystem::pickUpDrops(XPlayer* hero, int reach) {
  // The index moves on only when no drop is removed, so a removal does not skip the next drop.
  for (int i = 0; i < vDrops.size();) {
    auto* drop = static_cast<LootDrop*>(vDrops.at(i));
    int16_t square[4] = {static_cast<int16_t>(drop->x - reach), static_cast<int16_t>(drop->y - reach),
                         static_cast<int16_t>(drop->x + reach), static_cast<int16_t>(drop->y + reach)};
    if (hero->hitTestBox(square) &&
        hero->giveItem(drop->value, drop->giveType, drop->count, true, false)) {
      vDrops.removeAt(i);
      delete drop;
      continue;
    }
    ++i;
  }
}

bool BattleSystem::adjustBagCount(int index, int kind, int delta, bool force) {
  XPlayer* hero = pBattleGame != nullptr ? pBattleGame->player : nullptr;
  if (hero == nullptr) return false;
  if (kind < 9) {
    // Kinds below 9 take or free exactly one place whatever delta's size; a delta of 0 frees one.
    hero->nBagUsed = static_cast<int16_t>(hero->nBagUsed + (delta >= 1 ? 1 : -1));
  } else {
    int count = 0;
    if (hero->pStacks != nullptr && index >= 0 &&
        static_cast<uint32_t>(index) < e2d::arrayLength(hero->pStacks) &&
        hero->pStacks[index] != nullptr) {
      count = hero->pStacks[index][2];
    }
    // A place is taken only when the stack was empty, and freed only when it drops below 1: count
    // 3 with delta -3 frees one, delta -2 does not.
    if (delta > 0 && count < 1) ++hero->nBagUsed;
    if (delta < 0 && count + delta < 1) --hero->nBagUsed;
  }
  // A place freed that was never taken must not leave a negative count.
  if (hero->nBagUsed < 0) hero->nBagUsed = 0;
  // Over capacity, force keeps the higher count and returns true; otherwise the count is clamped
  // to capacity and false is returned.
  if (hero->nBagCapacity >= hero->nBagUsed || force) return true;
  hero->nBagUsed = hero->nBagCapacity;
  return false;
}

void BattleSystem::dropLoot(XObj* unit) {
  Game* game = pBattleGame;
  if (game == nullptr || unit == nullptr || !unit->hasFullSet()) return;
  const int stageMode = game->canvas != nullptr ? game->canvas->nStageMode : 0;
  // Stage mode 2 rolls ten loot entries, any other mode six, and no death drops more than
  // kMaxDrops.
  const int rolls = stageMode == 2 ? 10 : 6;
  // Luck is the stat divided by 2000, capped at 20: a stat of 50000 gives 25, capped to 20.
  int luck = game->player != nullptr ? Game::computeStat(game, 12, game->player) / 2000 : 0;
  if (luck > 20) luck = 20;
  int16_t centre[2] = {};
  Game::tileToScreen(game, static_cast<uint8_t>(unit->cState[0]),
                     static_cast<uint8_t>(unit->cState[1]), centre);
  int dropped = 0;
  for (int j = 0; j < rolls && dropped < kMaxDrops; ++j) {
    const int r = Game::random(game, 100) - luck;
    LootDrop drop{};
    // Entry j reads its kind from cState[51 + j], its chance from cState[14 + j] and its value
    // from sAttr[15 + j].
    if (!lootOf(game, unit->cState[51 + j], r, unit->cState[14 + j], unit->sAttr[15 + j], &drop)) {
      continue;
    }
    drop.x = centre[0];
    drop.landingY = centre[1];
    // A drop starts kDropFall above landingY, where it comes to rest.
    drop.y = static_cast<int16_t>(centre[1] - kDropFall);
    vDrops.append(new LootDrop(drop));
    ++dropped;
  }
}

void BattleSystem::spawnUnit(int kind, int triggerId, int side, int tileX, int tileY, int tableRow) {
  Game* game = pBattleGame;
  if (game == nullptr) return;
  const int row = objframes::rowOfKind(game, kind);
  int16_t** frames = rowFrames(game, row);
  auto* unit = new XObj(game);
  unit->allocAttributes(frames != nullptr);
  unit->placeAt(tileX, tileY, frames, rowPackedKind(game, row), 0, row);
  if (game->player != nullptr && game->player->sAttr != nullptr) {
    // The unit's sAttr[1] is set one above the hero's.
    unit->sAttr[1] = static_cast<int16_t>(game->player->sAttr[1] + 1);
  }
  game->units.append(unit);
  unit->cState[8] = static_cast<int8_t>(triggerId);
  unit->cState[13] = static_cast<int8_t>(side);
  unit->initFromTable(1, tableRow, 0, false);
  unit->setState(unit->cState[11], unit->cState[11], 0, false);
  // Sets the two lowest dirty bits.
  game->nDirtyBits |= 3;
}

void BattleSystem::setHeadMark(int spare, bool flag, int target, int column) {
  (void)spare;
  Game* game = pBattleGame;
  // spare is unused, and a true flag leaves every mark as it is.
  if (flag || game == nullptr) return;
  int16_t* list = nullptr;
  // Column kClearHeadMark leaves list null, which clears the marks.
  if (column != kClearHeadMark) {
    int16_t** lists = rowFrames(game, objframes::rowOfKind(game, kHeadMarkKind));
    // A column the head-mark row has no list for leaves every mark as it is.
    if (column < 0 || static_cast<uint32_t>(column) >= e2d::arrayLength(lists)) return;
    list = lists[column];
  }
  // Target 1 is the hero; any other value selects units whose cState[8] matches, which spawnUnit
  // fills from triggerId.
  if (target == 1) {
    if (game->player != nullptr) game->player->pHeadMark = list;
    return;
  }
  for (int i = 0; i < game->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->units.at(i));
    if (unit == nullptr || unit->ppAnimTable == nullptr || unit->cState == nullptr) continue;
    // Read as unsigned, so a trigger id of 200 stored as -56 still matches target 200.
    if (static_cast<uint8_t>(unit->cState[8]) == target) unit->pHeadMark = list;
  }
}
