// Monster and pet AI: what a unit does next when its action gives it a
// chance. Members of the level's trigger interpreter. The AI never moves a
// unit itself: it sets targets, paths and action states, which the
// per-tick update and the walk step carry out.
#include <algorithm>
#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/objects/XObj.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// Unit kinds the AI leaves alone, and the kind the update gives the pet.
constexpr int kPetKind = 47;
constexpr int kSpecialNpcKind = 49;
constexpr int kSpecialObjectKind = 50;
constexpr int kIgnoredKind = 5;

// The distance at which a flying or protected hero is seen.
constexpr int kHeroOutOfSight = 500;

// AI modes (state byte 31).
constexpr int kWander = 0;
constexpr int kCombat = 3;

// Stored in a signed byte, 255 reads back as -1, so every "target set" test on state bytes 29 and
// 30 (such as the `>= 0` checks in trimTargetAndWalk) treats kNoTile as no target.
constexpr int8_t kNoTile = static_cast<int8_t>(255);

// Action types of an action entry (byte 0).
constexpr int kActionIdle = 0;
constexpr int kActionAttack = 1;
constexpr int kActionSummon = 2;
constexpr int kActionBigHeal = 3;
constexpr int kActionSmallHeal = 4;

// Manhattan distance in tiles.
int tileDistance(const XObj* a, const XObj* b) {
  // Counts tiles along both axes, with no diagonal shortcut. For example, tiles (2,5) and (4,1)
  // give 2 + 4 = 6.
  return std::abs(a->tileX() - b->tileX()) + std::abs(a->tileY() - b->tileY());
}

// Hero state byte 10 at 11 or 12 counts as flying. updateMonsterAI then treats the hero as out of
// sight, and updatePet skips every unit.
bool heroIsFlying(const XObj* hero) { return hero->cState[10] == 11 || hero->cState[10] == 12; }

// Idle, keeping the facing.
void standStill(XObj* unit) { unit->setState(unit->cState[11], unit->cState[11], 0, false); }

// Turns toward the hero and enters a state.
void faceHeroAndEnter(XObj* unit, const XObj* hero, int state) {
  uint8_t dirs[5];
  unit->directionsToward(dirs, hero->sAttr[0], hero->sAttr[1]);
  unit->setState(dirs[0], dirs[4], state, false);
}

// Keeps only the larger axis offset of the target tile from the current
// tile; a unit not yet walking is put into the walk state directly, without
// a new animation.
void trimTargetAndWalk(XObj* unit) {
  // Trimming runs only when both target bytes are set. For example, a unit at (3,3) with target
  // (7,5) has ox 4 and oy 2, so the target becomes (7,3). On a tie the x offset is dropped
  // instead, and the unit moves along y.
  if (unit->cState[29] >= 0 && unit->cState[30] >= 0) {
    const int ox = unit->cState[29] - unit->tileX();
    const int oy = unit->cState[30] - unit->tileY();
    if (std::abs(oy) < std::abs(ox)) {
      unit->cState[30] = static_cast<int8_t>(unit->tileY());
    } else {
      unit->cState[29] = static_cast<int8_t>(unit->tileX());
    }
  }
  // Writes the walk state byte directly instead of calling setState, so the current animation is
  // not restarted.
  if (unit->cState[10] != 1) unit->cState[10] = 1;
}

// The bytes of an action entry, unsigned.
int entryByte(const int8_t* entry, int n) { return static_cast<uint8_t>(entry[n]); }

// The pet follows the hero beyond distance 6 and casts its skills at units
// within 7, with a cool-down of 20 AI calls.
void updatePet(GameShare& ai, Game* game, XObj* pet, XPlayer* hero) {
  const int d = tileDistance(pet, hero);
  if (!ai.isPlayerWithin(pet, 6)) {
    ai.approachHero(pet, d, false);
    return;
  }
  // State byte 40 is the pet's cool-down. Each call while it is positive takes one off and either
  // follows the hero (a draw below 4 of 10) or stands.
  if (pet->cState[40] >= 1) {
    pet->cState[40] = static_cast<int8_t>(pet->cState[40] - 1);
    if (Game::random(game, 10) < 4) {
      ai.approachHero(pet, d, false);
    } else {
      standStill(pet);
    }
    return;
  }
  bool found = false;
  // The loop does not stop at the first match. Every unit in range with a usable slot sets the
  // state, target and cool-down again, so the last one wins. A unit counts as found before its
  // slot is checked, so an empty slot still suppresses the follow step below.
  for (int i = 0; i < game->units.size(); ++i) {
    XObj* unit = static_cast<XObj*>(game->units.at(i));
    if (heroIsFlying(hero) || unit == pet || unit->cState == nullptr) continue;
    if (tileDistance(unit, pet) > 7 || unit->isInactive(false)) continue;
    found = true;
    const int skill = Game::random(game, 6);
    // Skill slots are read from index 12 plus the draw, and a slot whose second short is not
    // positive is skipped.
    const int16_t* slot = hero->pSkillSlots != nullptr ? hero->pSkillSlots[12 + skill] : nullptr;
    if (slot == nullptr || slot[1] <= 0) continue;
    uint8_t dirs[5];
    pet->directionsToward(dirs, unit->sAttr[0], unit->sAttr[1]);
    // prepareSkill is called only when this unit is the level's pet. State 94 and the effect
    // target are set regardless.
    if (game->pet == pet) game->pet->prepareSkill(skill);
    pet->setState(dirs[4], dirs[4], 94, false);
    game->pEffectTarget = unit;
    pet->cState[40] = 20;
  }
  if (!found && Game::random(game, 10) < 3) ai.approachHero(pet, d, false);
}

// A walk to a tile near the spawn tile along one axis, or a short wait when
// the tile drawn lies outside the map.
void wander(GameShare& ai, Game* game, XObj* unit) {
  const int range = unit->cState[74];
  // State bytes 2 and 3 hold the spawn tile, read unsigned, and byte 74 is the spread. For
  // example, a spawn at (10,10) with spread 3 draws x = 10 + draw - 3.
  int x = static_cast<uint8_t>(unit->cState[2]) + Game::random(game, 2 * range) - range;
  int y = static_cast<uint8_t>(unit->cState[3]) + Game::random(game, 2 * range) - range;
  // The last column and the last row are excluded as well as anything outside the map.
  if (x >= 0 && x < game->columnCount() - 1 && y >= 0 && y < game->rowCount() - 1) {
    // Keeps only the larger offset, as trimTargetAndWalk does. For example, from (10,10) toward
    // (12,9), x = 12 is kept and y becomes 10.
    if (std::abs(y - unit->tileY()) < std::abs(x - unit->tileX())) {
      y = unit->tileY();
    } else {
      x = unit->tileX();
    }
    unit->cState[29] = static_cast<int8_t>(x);
    unit->cState[30] = static_cast<int8_t>(y);
    ai.walkToward(unit, x, y);
  } else {
    // State byte 4 is the wait counter. updateMonsterAI wanders again only once it is below 1.
    unit->cState[4] = static_cast<int8_t>(Game::random(game, 5) + 5);
    standStill(unit);
  }
}

// Now and then a turn to the next or the previous facing.
void lookAround(Game* game, XObj* unit) {
  // No turn happens when facing byte 25 is 3.
  if (Game::random(game, 10) >= 3 || unit->cState[25] == 3) return;
  int facing = unit->cState[11] + 1;
  if (Game::random(game, 10) > 4) {
    facing = unit->cState[11] - 1;
    if (facing < 0) facing = 3;
  }
  // The modulo wraps the turn forward from 3 to 0, and the check above wraps the turn back from 0
  // to 3.
  facing %= 4;
  unit->setState(facing, facing, 7, false);
}

}  // namespace

void GameShare::updateMonsterAI(XObj* unit, int event, int flags, int kind) {
  // Units without a full state set, without an animation table or with state byte 7 negative are
  // never driven.
  if (unit == nullptr || game == nullptr || !unit->hasFullSet()) return;
  if (unit->ppAnimTable == nullptr || unit->cState[7] < 0) return;
  if (kind == kIgnoredKind || kind == kSpecialNpcKind || kind == kSpecialObjectKind) return;
  if (kind == 0) {
    unit->setState(unit->cState[9], unit->cState[11], 0, false);
    return;
  }
  if (game->bFightOver) {
    // Once the fight is over, the AI drops the target and idles only when flag bit 0 is set.
    // Otherwise it leaves the unit as it is.
    if ((flags & 1) != 0) {
      clearTarget(unit);
      unit->setState(unit->cState[9], unit->cState[11], 0, false);
    }
    return;
  }
  XPlayer* hero = game->player;
  if (hero == nullptr || !hero->hasFullSet()) return;
  if (kind == kPetKind) {
    updatePet(*this, game, unit, hero);
    return;
  }

  // Units out of view, or with combat counter 9 or 11 positive, take no AI step this call.
  if (!unit->bInView || unit->sCombat[9] >= 1 || unit->sCombat[11] >= 1) return;
  int d = tileDistance(unit, hero);
  // A flying or protected hero gets distance 500. The sight test then fails in both modes, and a
  // unit already in combat mode is reset.
  if (heroIsFlying(hero) || hero->nProtectTicks > 0) d = kHeroOutOfSight;
  const int sight = unit->cState[74];
  const int aggression = unit->cState[41];

  if (unit->cState[40] >= 1) {
    // The follow-up counter in byte 40 sets the dash count. For example, a count of 9 gives 9 / 3
    // = 3 plus randomBetween(-2, 2), never below 1.
    unit->nDashRepeats = std::max(1, unit->cState[40] / 3 + randomBetween(-2, 2));
    startDash(unit);
    return;
  }

  if (unit->cState[31] == kWander) {
    // A unit leaves wander mode only when the hero is within sight (byte 74) and aggression byte
    // 41 is at least 2. resetAI restores aggression from byte 26.
    if (d <= sight && aggression >= 2) {
      unit->cState[31] = kCombat;
      clearTarget(unit);
    } else if (unit->cState[4] < 1 && (event == 0 || event == 7)) {
      wander(*this, game, unit);
    } else if (event == 0) {
      lookAround(game, unit);
    } else if (event == 1 && (flags & 3) != 0) {
      // Event 1 with flag bit 0 or 1 set drops the target and sets a wait of a draw of 10 plus 5
      // calls.
      unit->cState[29] = unit->cState[30] = kNoTile;
      unit->cState[4] = static_cast<int8_t>(Game::random(game, 10) + 5);
      standStill(unit);
    }
  } else if (unit->cState[31] == kCombat) {
    // The queued action is taken before the sight test, so it still starts even if the hero has
    // left sight. resetAI then clears the queue and the target. A new action is chosen only once
    // the queue is empty, and never when the unit has no queue.
    takeQueuedAction(unit);
    if (d <= sight) {
      if ((flags & 3) != 0) unit->cState[42] = 0;
      if (unit->vActionQueue != nullptr && unit->vActionQueue->size() == 0) chooseAction(unit, event, d);
    } else {
      resetAI(unit);
    }
  }
}




void GameShare::approachHero(XObj* unit, int distance, bool noFlank) {
  if (unit == nullptr || !unit->hasFullSet() || unit->cState[25] == 4) return;
  XPlayer* hero = game->player;
  if (hero == nullptr) return;
  // Byte 27 is the rank, byte 28 at 2 marks the ranged kind, and byte 42 marks a repositioning in
  // progress. Byte 42 is set here and blocks further repositioning until chooseAction (event 8),
  // updateMonsterAI (flags), resetAI or checkStuck clears it.
  const int rank = unit->cState[27];
  const bool ranged = unit->cState[28] == 2;
  const bool repositioning = unit->cState[42] != 0;
  auto walkAtHero = [&] {
    unit->cState[29] = static_cast<int8_t>(hero->tileX());
    unit->cState[30] = static_cast<int8_t>(hero->tileY());
    if (unit->cState[10] != 1) faceHeroAndEnter(unit, hero, 1);
  };
  if (rank == 1 || rank == 2) {
    if (ranged) {
      if (!repositioning) {
        // A ranged unit closer than 3 tiles retreats on most draws. Otherwise it may flank, unless
        // noFlank is set, or close in when more than 1 tile away. Draws that match no branch leave
        // the target unchanged.
        if (distance < 3 && Game::random(game, 10) < 9) {
          unit->cState[42] = 1;
          retreat(unit);
        } else if (!noFlank && Game::random(game, 10) < 3) {
          unit->cState[42] = 1;
          pickFlankSpot(unit, 2, true);
        } else if (distance > 1 && Game::random(game, 10) < 7) {
          walkAtHero();
        }
      }
    } else if (unit->vPath->size() == 0 && !repositioning) {
      if (!noFlank && Game::random(game, 10) < 2) {
        unit->cState[42] = 1;
        pickFlankSpot(unit, 1, true);
      } else if (Game::random(game, 10) < 7) {
        walkAtHero();
      }
    }
  } else {
    walkAtHero();
  }
  // This runs on every path past the early returns. So the unit ends in walk state 1 even when no
  // branch chose a target, and a target that is set is cut to one axis.
  trimTargetAndWalk(unit);
}

void GameShare::startDash(XObj* unit) {
  XPlayer* hero = game->player;
  // A draw below 30 walks on, a draw from 30 to 59 enters state 106, and the rest enter state 107
  // with a dash direction of a draw of 4 plus 4.
  const int r = Game::random(game, 100);
  if (r < 30) {
    unit->setState(unit->cState[9], unit->cState[11], 1, false);
  } else if (r < 60) {
    // The first setState argument is 3 when the unit's x is at or left of the hero's x, else 1.
    const int away = unit->sAttr[0] - hero->sAttr[0] < 1 ? 3 : 1;
    unit->setState(away, unit->cState[11], 106, false);
  } else {
    unit->nDashDir = Game::random(game, 4) + 4;
    const int side = Game::random(game, 10) < 5 ? 1 : 3;
    unit->setState(side, unit->cState[11], 107, false);
  }
  if (game->bFightOver) trimTargetAndWalk(unit);
}

void GameShare::clearTarget(XObj* unit) {
  unit->clearPath();
  unit->cState[29] = unit->cState[30] = kNoTile;
}

void GameShare::walkToward(XObj* unit, int tileX, int tileY) {
  if (unit == nullptr || unit->cState == nullptr) return;
  if (unit->hasFullSet() && unit->cState[25] == 4) return;
  // The target tile becomes a screen point in the shared scratchPoint buffer, and the unit faces
  // that point. The target bytes are not set here, so wander stores them before calling.
  const int16_t* point = Game::tileToScreen(game, tileX, tileY, scratchPoint);
  uint8_t dirs[5];
  unit->directionsToward(dirs, point[0], point[1]);
  unit->setState(dirs[0], dirs[4], 1, false);
}

void GameShare::resetAI(XObj* unit) {
  if (unit == nullptr || !unit->hasFullSet()) return;
  // The order of a full reset: follow-up counter, queue, path and target are cleared, aggression
  // is restored from byte 26, repositioning is cleared, then the unit goes back to wander mode,
  // idle.
  unit->cState[40] = 0;
  unit->clearActionQueue();
  unit->clearPath();
  unit->cState[29] = unit->cState[30] = kNoTile;
  unit->cState[41] = unit->cState[26];
  unit->cState[42] = 0;
  unit->cState[31] = kWander;
  standStill(unit);
}

void GameShare::takeQueuedAction(XObj* unit) {
  if (unit == nullptr || !unit->hasFullSet() || unit->vActionQueue == nullptr) return;
  if (unit->vActionQueue->size() == 0) return;
  ActionRecord* record = static_cast<ActionRecord*>(unit->vActionQueue->first());
  // The record is taken off the queue and deleted at the end. Records are allocated by
  // queueAction.
  unit->vActionQueue->removeAt(0);
  const int8_t* b = record->bytes;
  int8_t* s = unit->cState;
  s[40] = b[1];
  // The record's bytes fill action state bytes 61 to 87, apart from 74 and 75. Byte 74 is the
  // sight and spread, so it keeps its value.
  std::copy(b + 2, b + 8, s + 61);
  s[67] = b[8];
  std::copy(b + 9, b + 15, s + 68);
  std::copy(b + 15, b + 19, s + 76);
  std::copy(b + 19, b + 24, s + 81);
  s[80] = b[24];
  s[86] = b[27];
  s[87] = b[28];
  e2d::engineLog("sound start %d, sound index %d", s[86], s[87]);

  XPlayer* hero = game->player;
  // The follow-up counter (state byte 40) came with the record's bytes.
  const int type = b[0];
  if (type == kActionIdle) {
    unit->setState(s[9], s[11], 0, false);
  } else if (hero != nullptr && type == kActionAttack) {
    faceHeroAndEnter(unit, hero, 13);
  } else if (hero != nullptr && type == kActionSummon && hero->nSummonCooldown < 1) {
    faceHeroAndEnter(unit, hero, 33);
  } else if (hero != nullptr && (type == kActionBigHeal || type == kActionSmallHeal) && unit->nHealCooldown < 1 &&
             static_cast<float>(unit->nHp[0]) < 0.3f * static_cast<float>(unit->nHp[1])) {
    faceHeroAndEnter(unit, hero, type == kActionBigHeal ? 37 : 38);
  }
  delete record;
}

void GameShare::chooseAction(XObj* unit, int event, int distance) {
  if (unit == nullptr || !unit->hasFullSet()) return;
  if (unit->cState[42] != 0) {
    approachHero(unit, distance, false);
    return;
  }
  XPlayer* hero = game->player;
  if (hero == nullptr) return;
  int best = -1;
  int bestPriority = 0;
  // Entries are scanned only while the follow-up counter is spent, and at most kActionTimerCount
  // of them.
  if (unit->cState[40] < 1) {
    const int entries = std::min<int>(static_cast<int>(e2d::arrayLength(unit->pActionTable)), kActionTimerCount);
    for (int e = 0; e < entries; ++e) {
      const int8_t* entry = unit->pActionTable[e];
      const int type = entryByte(entry, 0);
      if (type < kActionAttack || type > kActionSmallHeal) continue;
      const int roll = Game::random(game, 100);
      // Entry byte 1 is the reach in tiles and byte 3 a chance out of 100. Every entry of types 1
      // to 4 uses up a draw, even when it is not picked.
      const bool inReach = distance <= entryByte(entry, 1) && roll < entryByte(entry, 3);
      bool candidate = false;
      if (type == kActionAttack) {
        // A nonzero entry byte 2 requires the unit to be within 20 pixels of the hero on x or on
        // y.
        const bool lined = entryByte(entry, 2) == 0 || std::abs(unit->sAttr[0] - hero->sAttr[0]) < 21 ||
                           std::abs(unit->sAttr[1] - hero->sAttr[1]) < 21;
        candidate = inReach && lined && unit->nActionTimers[e].left == 0;
        // The reload starts as soon as the entry qualifies, even if another entry wins on
        // priority.
        if (candidate) unit->nActionTimers[e].left = unit->nActionTimers[e].reload;
      } else if (type == kActionSummon) {
        candidate = inReach && unit->nSummonCooldown == 0;
      } else {
        candidate = inReach;
      }
      // Priority is entry byte 4 and must be strictly greater. Ties keep the earlier entry, and a
      // priority of 0 is never picked.
      if (candidate && entryByte(entry, 4) > bestPriority) {
        best = e;
        bestPriority = entryByte(entry, 4);
      }
    }
  }

  const int rank = unit->cState[27];
  const int rangeType = unit->cState[28];
  int threshold = 9;
  if (event == 8) {
    unit->cState[42] = 0;
    // Event 8 ends repositioning. For rank 2 with range type other than 1, distance 2 gives
    // threshold 2, so draws above 2 approach instead of acting.
    if (rank == 2) threshold = rangeType == 1 ? 5 : (distance <= 2 ? distance : 7);
  } else if (rank == 2 && rangeType != 1) {
    threshold = distance < 2 ? 3 : 8;
  }

  if (best < 0) {
    approachHero(unit, distance, false);
  } else if (Game::random(game, 10) > threshold) {
    approachHero(unit, distance, true);
  } else {
    queueAction(unit, best);
  }
}

void GameShare::queueAction(XObj* unit, int entryIndex) {
  if (unit == nullptr || !unit->hasFullSet() || unit->vActionQueue == nullptr) return;
  // A next action that names no entry of the unit's table ends the action.
  if (entryIndex < 0 || static_cast<uint32_t>(entryIndex) >= e2d::arrayLength(unit->pActionTable)) {
    unit->setState(unit->cState[9], unit->cState[11], 0, false);
    return;
  }
  const int8_t* a = unit->pActionTable[entryIndex];
  ActionRecord* record = new ActionRecord{};
  int8_t* b = record->bytes;
  // Entry layout: byte 0 the type, byte 5 the follow-up counter, bytes 6 to 11 and byte 2, then
  // bytes 12 to 31 into record bytes 9 to 28. Entry byte 27 thus becomes state byte 80.
  b[0] = a[0];
  b[1] = a[5];
  std::copy(a + 6, a + 12, b + 2);
  b[8] = a[2];
  std::copy(a + 12, a + 32, b + 9);
  unit->vActionQueue->append(record);
  // takeQueuedAction takes the front of the queue, which is an older record if one is waiting.
  takeQueuedAction(unit);
}

void GameShare::retreat(XObj* unit) { (void)unit; }

void GameShare::pickFlankSpot(XObj* unit, int distance, bool setTargetOnly) {
  XPlayer* hero = game->player;
  if (unit == nullptr || !unit->hasFullSet() || hero == nullptr) return;
  // The base offset is -1 to 1 on each axis. Both axes are then pushed by 1 or 2 in the same
  // direction.
  int x = Game::random(game, 3) - 1;
  int y = Game::random(game, 3) - 1;
  if (Game::random(game, 2) == 1) {
    x += Game::random(game, 2) + 1;
    y += Game::random(game, 2) + 1;
  } else {
    x -= Game::random(game, 2) + 1;
    y -= Game::random(game, 2) + 1;
  }
  uint8_t dirs[5];
  unit->directionsToward(dirs, hero->sAttr[0], hero->sAttr[1]);
  // By the first facing byte, one axis is forced to a given sign of at least `distance`. For
  // example, with facing 0, distance 2 and y = 1, y becomes -(2 + draw).
  switch (dirs[0]) {
    case 0:
      if (y >= 0) y = -(distance + Game::random(game, 2));
      break;
    case 1:
      if (x >= 0) x = -(distance + Game::random(game, 2));
      break;
    case 2:
      if (y <= 0) y = distance + Game::random(game, 2);
      break;
    default:
      if (x <= 0) x = distance + Game::random(game, 2);
      break;
  }
  // max(0, …) keeps the upper bound of clamp at or above 0 when the map is empty.
  const int spotX = std::clamp(hero->tileX() + x, 0, std::max(0, game->columnCount() - 1));
  const int spotY = std::clamp(hero->tileY() + y, 0, std::max(0, game->rowCount() - 1));
  // setTargetOnly stores the tile and the walk state without a path search. Otherwise findPathTo
  // is used.
  if (setTargetOnly) {
    unit->cState[29] = static_cast<int8_t>(spotX);
    unit->cState[30] = static_cast<int8_t>(spotY);
    unit->cState[10] = 1;
  } else {
    findPathTo(unit, spotX, spotY);
  }
}

void GameShare::checkStuck(XObj* unit) {
  if (unit == nullptr || !unit->hasFullSet()) return;
  int8_t* s = unit->cState;
  // Byte 35 counts consecutive calls on the same tile, and bytes 36 and 37 hold the last tile. The
  // tenth repeat in a row resets the AI.
  if (unit->tileX() == static_cast<uint8_t>(s[36]) && unit->tileY() == static_cast<uint8_t>(s[37])) {
    s[35] = static_cast<int8_t>(s[35] + 1);
  } else {
    s[35] = 0;
  }
  if (s[35] > 9) {
    resetAI(unit);
    s[42] = 0;
    s[35] = 0;
  }
  s[36] = static_cast<int8_t>(unit->tileX());
  s[37] = static_cast<int8_t>(unit->tileY());
}
