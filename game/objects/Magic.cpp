// Magic effects: start, frame data, movement, hits, damage and drawing.
#include "game/objects/Magic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/CombatRules.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"

namespace {

// Bytes of the effect record.
enum : int {
  // Offsets into rEffect->bytes.
  kTileX = 0,
  kTileY = 1,
  // Set from bits 10–15 of the packed kind in init; startByType may set it again.
  kSpeed = 2,
  // Also serves as the live flag: kFinished stored as int8_t reads -1, and any negative list means
  // finished.
  kList = 3,
  kKindTag = 4,
  kFrame = 5,
  kEndOnLastList = 7,
  kDirection = 8,
  kSorted = 11,
  // 1 when the caster's side is 1 or the pet kind; hitUnitsIn skips units on that same side.
  kHeroSideByte = 12,
  // The hit-mark slot. A unit whose cState[43] equals it is skipped by hitUnitsIn.
  kSlot = 13,
  // Zero stops a standing effect from hitting.
  kHits = 14,
  kType = 15,
  kDrawArg = 16,
  kMode = 17,
  kAltKind = 18,
  kUnitsOnly = 19,
  kLineStep = 20,
  // The number of animation loops kept in sPos[5]. kAltRepeats is used instead when the
  // alternative kind equals the kind tag.
  kRepeats = 24,
  kAltRepeats = 25,
};

constexpr int kFinished = 255;
// Ranges in sPos[2]. A positive range makes update move the effect instead of standing it.
constexpr int kLongRange = 1720;
constexpr int kProjectileRange = 1250;
// Percent chance of each rolled status in applyStatusRow.
constexpr int kStatusChance = 30;
constexpr int kSlowResistSkill = 41;
// The caster's state bytes that an effect of types 35, 38 and 39 copies
// into bytes 17-26 of its record.
constexpr int kCasterBytes[10] = {70, 81, 71, 73, 72, 66, 80, 82, 83, 69};

int sign(int v) { return (v > 0) - (v < 0); }

bool isHero(const Game* game, const XObj* unit) {
  return game != nullptr && unit != nullptr && unit == static_cast<const XObj*>(game->player);
}

// Whether a unit's tile distance to the caster (|dx| + |dy|) is below n.
// The sum of the magnitudes: |dx + dy| would be 0 all along the other
// diagonal, however far.
bool nearCaster(const XObj& unit, const XObj& caster, int n) {
  // Casting to uint8_t reads tile bytes above 127 as 128..255 rather than negative. Example: tiles
  // (10,4) and (20,12) are 18 apart.
  return std::abs(static_cast<uint8_t>(unit.cState[0]) - static_cast<uint8_t>(caster.cState[0])) +
             std::abs(static_cast<uint8_t>(unit.cState[1]) - static_cast<uint8_t>(caster.cState[1])) <
         n;
}

}  // namespace

// Starts finished, so an effect is not live until init runs; the arrays start zeroed.
Magic::Magic(Game* game) : XObj(game), pEffectGame(game) {
  nRecordLen = static_cast<int>(sizeof(EffectRecord));
  rEffect = new EffectRecord();
  rEffect->bytes[kList] = static_cast<int8_t>(kFinished);
  sHitRects = new int16_t[4]();
  cHitBox = new int8_t[4]();
  sPos = new int16_t[6]();
  cEffectStep = 1;
}

Magic::~Magic() {
  delete rEffect;
  delete[] sHitRects;
  delete[] cHitBox;
  delete[] sPos;
}

void Magic::finish() {
  // Frees the caster pointer too, so a finished effect holds none.
  rEffect->bytes[kList] = static_cast<int8_t>(kFinished);
  pCaster = nullptr;
  bPulling = false;
  if (pEffectGame != nullptr) pEffectGame->nDirtyBits |= 2;
}

void Magic::clearHitMarks(int slot) {
  if (pEffectGame == nullptr || slot < 0 || slot >= kEffectSlotCount) return;
  // Clears the slot's mark on every drawn object and on the player, so the slot's next effect can
  // hit them again.
  for (int i = 0; i < pEffectGame->drawList.size(); ++i) {
    auto* unit = static_cast<XObj*>(pEffectGame->drawList.at(i));
    if (unit != nullptr) unit->cHitMarks[slot] = 0;
  }
  if (pEffectGame->player != nullptr) pEffectGame->player->cHitMarks[slot] = 0;
}

void Magic::init(int x, int y, int16_t** frames, int packedKind, int kindTag, int direction,
                 int type, XObj* caster, int slot, const EffectRecord* effectTemplate) {
  int8_t* b = rEffect->bytes;
  // Marks left by an earlier effect in this slot are cleared first.
  clearHitMarks(slot);
  bSingleHit = false;
  bPulling = false;
  nEffectKind = packedKind;
  ppEffectFrames = frames;
  ppAnimTable = frames;
  pCaster = caster;
  sPos[0] = static_cast<int16_t>(x);
  sPos[1] = static_cast<int16_t>(y);
  for (int i = 2; i < 6; ++i) sPos[i] = 0;
  // Takes bits 10–15 of packedKind; the low four bits give the frame period in stepGateOpen.
  b[kSpeed] = static_cast<int8_t>((packedKind >> 10) & 0x3F);
  b[kList] = static_cast<int8_t>(direction);
  b[kDirection] = static_cast<int8_t>(direction);
  b[kKindTag] = static_cast<int8_t>(kindTag);
  b[kType] = static_cast<int8_t>(type);
  b[kFrame] = 0;
  b[6] = b[kEndOnLastList] = b[kSorted] = b[kHeroSideByte] = 0;
  b[9] = 1;
  cEffectTick = 0;
  cEffectStep = 1;
  std::memset(cHitBox, 0, 4);
  b[kSlot] = static_cast<int8_t>(slot);
  b[kHits] = 1;
  // Loads frame 0 of list 0 before any template copy or type start.
  loadFrameData(0, 0, 2);

  const bool fullCaster = caster != nullptr && caster->hasFullSet();
  const int casterSide = fullCaster ? caster->cState[13] : 0;
  // The side is computed before the template copy, which then replaces every byte; only the kind
  // tag is restored afterwards.
  b[kHeroSideByte] = static_cast<int8_t>(casterSide == 1 || casterSide == objtick::kPetKind ? 1 : 0);

  if (effectTemplate != nullptr) {
    std::memcpy(b, effectTemplate->bytes, sizeof(EffectRecord));
    b[kKindTag] = static_cast<int8_t>(kindTag);
  } else if (type == 38 || type == 39 || type == 35) {
    // Types 35, 38 and 39 copy ten caster state bytes into bytes 17–26. A hero caster or type 35
    // then keeps only byte 26 and forces mode 5.
    for (int i = 0; i < 10; ++i) b[17 + i] = fullCaster ? caster->cState[kCasterBytes[i]] : 0;
    if (isHero(pEffectGame, caster) || type == 35) {
      b[kMode] = 5;
      for (int i = 18; i <= 25; ++i) b[i] = 0;
    }
    // From here on, type 35 runs as type 39.
    if (type == 35) b[kType] = 39;
  } else {
    for (int i = 17; i <= 25; ++i) b[i] = 0;
  }
  // The tile bytes come last because startByType may shift sPos[0].
  startByType(caster);
  int16_t tile[2] = {};
  Game::screenToTile(pEffectGame, sPos[0], sPos[1], tile, true);
  b[kTileX] = static_cast<int8_t>(tile[0]);
  b[kTileY] = static_cast<int8_t>(tile[1]);
}

void Magic::startByType(XObj* caster) {
  int8_t* b = rEffect->bytes;
  const int type = b[kType];
  // Other types keep their list and standing behaviour.
  if (type != 14 && type != 15 && type != 38 && type != 39 && type != 46) return;
  Game* game = pEffectGame;
  const bool fullCaster = caster != nullptr && caster->hasFullSet();
  // Caster stat 9, kept in sPos[4], is the base damage of every later hit.
  const int power = fullCaster ? Game::computeStat(game, 9, caster) : 0;
  const int lungeDir = caster != nullptr && caster->nLungeSide == 1 ? 1 : 0;
  const int mode = b[kMode];
  // When the alternative kind byte equals the kind tag, the effect stands (range 0) and uses
  // kAltRepeats.
  const bool altIsTag = b[kAltKind] != 0 && b[kAltKind] == b[kKindTag];
  // b[kDirection] & 7 keeps the index within 0..7.
  const int dirX = game != nullptr ? game->directions[b[kDirection] & 7][0] : 0;
  const int halfWidth = caster != nullptr ? caster->nFrameWidth / 2 : 0;
  b[kList] = 0;
  b[kSorted] = 1;
  if (type == 46) return;
  b[kDrawArg] = 10;
  sPos[4] = static_cast<int16_t>(power);
  switch (type) {
    case 14:
      sPos[2] = kProjectileRange;
      b[kSpeed] = 1;
      break;
    case 15:
      sPos[2] = kProjectileRange;
      b[kDirection] = static_cast<int8_t>(lungeDir);
      break;
    case 38: {
      // Mode 1 starts half the caster's frame width along the x of the direction.
      if (mode == 1) sPos[0] = static_cast<int16_t>(sPos[0] + dirX * halfWidth);
      b[kDirection] = static_cast<int8_t>(lungeDir);
      // Modes 3–6 and the alternative kind stand; the rest move up to kLongRange.
      sPos[2] = (mode >= 3 && mode <= 6) || altIsTag ? 0 : kLongRange;
      b[kSpeed] = mode == 2 ? b[kLineStep] : 0;
      // Mode 2 flies toward a unit near the caster at kLineStep per step.
      if (mode == 2) aimAtNearestUnit(caster);
      setRepeats(mode >= 3 && mode <= 6, altIsTag);
      break;
    }
    case 39: {
      if (mode != 3) sPos[0] = static_cast<int16_t>(sPos[0] + dirX * halfWidth);
      const int reach = fullCaster ? caster->cState[70] : 0;
      // The caster's reach cState[70] decides the range: 3 stands, 2 moves up to 120, and any
      // other value moves up to kLongRange.
      sPos[2] = altIsTag || reach == 3 ? 0 : (reach == 2 ? 120 : kLongRange);
      b[kSpeed] = b[kLineStep];
      // Modes 2, 5 and 6 fly from the start point toward where the player stood at the start.
      if ((mode == 2 || mode == 5 || mode == 6) && game != nullptr && game->player != nullptr) {
        nStartX = sPos[0];
        nStartY = sPos[1];
        nTargetX = game->player->sAttr[0];
        nTargetY = game->player->sAttr[1];
      }
      setRepeats(mode == 3, altIsTag);
      break;
    }
    default:
      break;
  }
}

void Magic::setRepeats(bool repeatingMode, bool altIsTag) {
  const int8_t* b = rEffect->bytes;
  // Example: kRepeats 3 sets sPos[5] to 3, and endOfAnimation counts 3, 2, 1, finishing at the
  // third loop's end. A value of 1 or less leaves sPos[5] unchanged.
  if (repeatingMode && b[kRepeats] > 1 && !altIsTag) sPos[5] = b[kRepeats];
  if (altIsTag && b[kAltRepeats] > 1) sPos[5] = b[kAltRepeats];
}

void Magic::aimAtNearestUnit(XObj* caster) {
  nStartX = sPos[0];
  nStartY = sPos[1];
  XObj* found = nullptr;
  Game* game = pEffectGame;
  if (game != nullptr && caster != nullptr && caster->cState != nullptr) {
    // The last qualifying unit in draw order wins, not the closest: any active non-hero unit under
    // 25 tiles from the caster.
    for (int i = 0; i < game->drawList.size(); ++i) {
      auto* unit = static_cast<XObj*>(game->drawList.at(i));
      if (unit == nullptr || unit->cState == nullptr || isHero(game, unit)) continue;
      if (!unit->isInactive(false) && nearCaster(*unit, *caster, 25)) found = unit;
    }
  }
  if (found != nullptr) {
    nTargetX = found->sAttr[0];
    nTargetY = found->sAttr[1];
  } else {
    // Without one, the target is a point 50 pixels right (direction 1) or left.
    nTargetX = sPos[0] + (rEffect->bytes[kDirection] == 1 ? 50 : -50);
    nTargetY = sPos[1];
  }
}

int Magic::loadFrameData(int list, int frame, int mode) {
  // The frame-data format is the objects' own: read it through the object
  // part and keep the result in the effect's fields.
  ppAnimTable = ppEffectFrames;
  // Answer 1 sets the frame step, 2 copies the frame boxes, and 4 copies the hit box.
  const int answer = readFrameAttribute(list, frame, mode);
  cEffectStep = 1;
  delete[] sHitRects;
  // The boxes are reset to none on every call, so a frame without boxes keeps none from an earlier
  // frame.
  sHitRects = new int16_t[0];
  switch (answer) {
    case 1:
      cEffectStep = cFrameStep;
      break;
    case 2: {
      const uint32_t n = e2d::arrayLength(sFrameBoxes);
      delete[] sHitRects;
      sHitRects = new int16_t[n]();
      std::copy(sFrameBoxes, sFrameBoxes + n, sHitRects);
      break;
    }
    case 4:
      for (int i = 0; i < 4; ++i) cHitBox[i] = pHitBox[i];
      break;
    default:
      break;
  }
  return answer;
}

bool Magic::stepGateOpen() const {
  // The period is the low four bits of the kind times the frame step. Example: 3 with step 2 opens
  // the gate every 6 ticks, while 0 or 1 opens it every tick.
  const int d = nEffectKind & 0xF;
  const int period = d * cEffectStep;
  return d <= 1 || period == 0 || cEffectTick % period == 0;
}

void Magic::update(int slot) {
  int8_t* b = rEffect->bytes;
  Game* game = pEffectGame;
  // A finished effect only drops its caster and asks for a redraw.
  if (b[kList] < 0) {
    pCaster = nullptr;
    if (game != nullptr) game->nDirtyBits |= 2;
    return;
  }
  const int list = b[kList];
  const int16_t* frames = objframes::listAt(ppEffectFrames, list);
  bool ended = false;
  if (ppEffectFrames != nullptr) {
    // After each opening, the tick counts 1, 2, ... and wraps at 126.
    cEffectTick = static_cast<uint8_t>((cEffectTick + 1) % 126);
    if (stepGateOpen()) {
      cEffectTick = 0;
      // At the last frame the list starts over at frame 0, and the loop counts as ended.
      if (b[kFrame] < objframes::listLength(frames) - 1) {
        ++b[kFrame];
      } else {
        b[kFrame] = 0;
        ended = true;
      }
      loadFrameData(list, b[kFrame], 0);
      if (game != nullptr) game->nDirtyBits |= 1;
    }
  }
  const int lastList = static_cast<int>(e2d::arrayLength(ppEffectFrames)) - 1;
  // Effects flagged to end on the last list stop there at the loop's end and do nothing else.
  if (list == lastList && b[kEndOnLastList] == 1) {
    if (ended) finish();
    return;
  }
  // Moving effects move on every update. Standing effects hit on every update except the one at a
  // loop's end.
  if (sPos[2] > 0) {
    moveStep(slot);
  } else if (ended) {
    endOfAnimation(slot);
  } else {
    standingStep(slot);
  }
}

bool Magic::nextPoint(int* x, int* y, bool* unitsOnly) {
  const int8_t* b = rEffect->bytes;
  Game* game = pEffectGame;
  const int type = b[kType];
  const int mode = b[kMode];
  const int speed = b[kSpeed];
  const int dir = b[kDirection];
  int nx = sPos[0];
  int ny = sPos[1];
  auto offset = [&](int distance, int direction) {
    const int16_t* p = Game::offsetByDirection(game, nx, ny, distance, direction);
    nx = p[0];
    ny = p[1];
  };
  auto line = [&](int x1, int y1, int x2, int y2, int step) {
    const e2d::CCPos2 p = lineStep(x1, y1, x2, y2, nx, ny, step);
    nx = static_cast<int>(p.x);
    ny = static_cast<int>(p.y);
  };
  int travelled = 0;
  *unitsOnly = true;
  if (type == 38) {
    *unitsOnly = b[kUnitsOnly] == 1;
    if (mode == 2) {
      line(nStartX, nStartY, nTargetX, nTargetY, speed);
    } else {
      // Non-line type 38 shots shift kLineStep pixels horizontally by direction, then move speed
      // along direction 1 or 3.
      nx += dir == 0 ? -b[kLineStep] : b[kLineStep];
      offset(speed, dir == 1 ? 1 : 3);
    }
  } else if (type == 39) {
    *unitsOnly = b[kUnitsOnly] == 1;
    const XObj* hero = game != nullptr ? game->player : nullptr;
    if (mode == 2 && hero != nullptr) {
      line(nStartX, nStartY, hero->sAttr[0], hero->sAttr[1], speed);
    } else if (mode == 5) {
      line(nStartX, nStartY, nTargetX, nTargetY, speed);
    } else if (mode == 6 && std::abs(nTargetX - nStartX) > 40 && std::abs(nTargetY - nStartY) > 40) {
      line(nStartX, nStartY, nStartX + 5 * sign(nTargetX - nStartX),
           nStartY + 5 * sign(nTargetY - nStartY), speed);
    } else if (mode == 7) {
      nx += dir == 3 ? -speed : speed;
      offset(0, dir);
    } else {
      offset(speed, dir);
    }
    // Shots of modes 2 and 5 end at their range; the others fly until they
    // hit something or meet the map's edge.
    if (mode == 2 || mode == 5) travelled = speed;
  } else if (type == 14 || type == 15) {
    // Types 14 and 15 shift 40 pixels per step and, like type 38, add nothing to sPos[3].
    nx += dir == 0 ? -40 : 40;
    offset(speed, dir == 1 ? 1 : 3);
  } else {
    // Other types have no next point, so moveStep finishes them.
    return false;
  }
  *x = nx;
  *y = ny;
  // Only counted distance moves sPos[3] toward the range in sPos[2].
  sPos[3] = static_cast<int16_t>(sPos[3] + travelled);
  return true;
}

void Magic::moveStep(int slot) {
  if (sPos[3] >= sPos[2]) {
    finish();
    return;
  }
  Game* game = pEffectGame;
  XObj* caster = pCaster;
  int x = 0;
  int y = 0;
  bool unitsOnly = true;
  if (caster == nullptr || game == nullptr || !nextPoint(&x, &y, &unitsOnly)) {
    finish();
    return;
  }
  // The blocker search uses mode 1 for units only and 3 otherwise.
  XObj* blocker = Game::findBlocker(game, x, y, caster, false, this, unitsOnly ? 1 : 3);
  XPlayer* hero = game->player;
  // While the player flies, hovers, or is protected against another caster's effect, effects pass
  // through everything.
  if (hero != nullptr && hero->cState != nullptr &&
      (hero->cState[10] == objtick::kFly || hero->cState[10] == objtick::kHover ||
       (hero->nProtectTicks > 0 && caster != static_cast<XObj*>(hero)))) {
    blocker = nullptr;
  }
  // Inactive blockers are ignored, and meeting its own caster ends the effect.
  if (blocker != nullptr && blocker != caster && blocker->isInactive(false)) blocker = nullptr;
  if (blocker == caster) {
    finish();
    return;
  }
  if (blocker != nullptr) {
    // A blocked effect stays where it is; applyHit decides whether it ends.
    applyHit(blocker, caster, slot);
  } else {
    sPos[0] = static_cast<int16_t>(x);
    sPos[1] = static_cast<int16_t>(y);
    int16_t tile[2] = {};
    Game::screenToTile(game, x, y, tile, true);
    rEffect->bytes[kTileX] = static_cast<int8_t>(tile[0]);
    rEffect->bytes[kTileY] = static_cast<int8_t>(tile[1]);
    game->nDirtyBits |= 2;
  }
  // applyHit may already have finished the effect; a live one that has reached its range finishes
  // now.
  if (isLive() && sPos[3] >= sPos[2]) finish();
}

void Magic::endOfAnimation(int slot) {
  int8_t* b = rEffect->bytes;
  // Each loop clears the slot's marks, so single-hit units can be hit again on the next loop.
  clearHitMarks(slot);
  if (pEffectGame != nullptr) pEffectGame->nDirtyBits |= 2;
  // An sPos[5] above 1 is decremented and keeps the effect going; 1 or 0 falls through to finish.
  if (sPos[5] > 0 && --sPos[5] != 0) return;
  const int type = b[kType];
  const int list = b[kList];
  XObj* caster = pCaster;
  const int x = sPos[0];
  // Read before finish, which clears the caster pointer.
  const int y = sPos[1];
  const int direction = b[kDirection];
  finish();
  BattleSystem* battle = pEffectGame != nullptr ? pEffectGame->battle : nullptr;
  if (battle == nullptr) return;
  // Chains a new effect at the same point with the same caster. Type 22 on list 0 or 1 starts
  // another type 22 with direction list + 1, and type 25 starts a type 26.
  if (type == 22 && (list == 0 || list == 1)) {
    battle->spawnMagic(x, y, list + 1, 35, 22, caster, nullptr);
  } else if (type == 25) {
    battle->spawnMagic(x, y, direction, 34, 26, caster, nullptr);
  }
}

void Magic::standingStep(int slot) {
  int8_t* b = rEffect->bytes;
  Game* game = pEffectGame;
  if (game == nullptr) return;
  XPlayer* hero = game->player;
  // Mode 4 stays on the player.
  if (b[kMode] == 4 && hero != nullptr) {
    sPos[0] = hero->sAttr[0];
    sPos[1] = hero->sAttr[1];
  }
  const int type = b[kType];
  if (type == 19 && bPulling) pullUnits();
  // Type 80 and zero-hit effects never hit while standing.
  if (type == 80 || b[kHits] == 0) return;
  const int list = b[kList];
  const int frame = b[kFrame];
  if (loadFrameData(list, frame, 1) == 2) {
    const uint32_t n = e2d::arrayLength(sHitRects) / 4;
    for (uint32_t i = 0; i < n; ++i) {
      int16_t rect[4];
      // Frame boxes are relative: entries 0 and 2 are x offsets, 1 and 3 are y offsets. Box
      // {-10,-5,10,5} at (100,200) tests {90,195,110,205}.
      for (int k = 0; k < 4; ++k) rect[k] = static_cast<int16_t>(sHitRects[4 * i + k] + sPos[k % 2]);
      if (type == 19) {
        bPulling = true;
        // Type 19 pulls toward the box's middle, which is (100,200) in the example.
        sPullX = static_cast<int16_t>((rect[0] + rect[2]) / 2);
        sPullY = static_cast<int16_t>((rect[1] + rect[3]) / 2);
      }
      hitUnitsIn(rect, slot);
    }
    return;
  }
  const int16_t* frames = objframes::listAt(ppEffectFrames, list);
  // Without frame boxes, the canvas's own frame hit box is used if the frame has one.
  if (game->canvas != nullptr && frames != nullptr && game->canvas->frameHasHitBox(frames, frame)) {
    int16_t rect[4] = {};
    game->canvas->frameHitBox(sPos[0], sPos[1], frames, frame, rect);
    hitUnitsIn(rect, slot);
  }
}

void Magic::hitUnitsIn(int16_t* rect, int slot) {
  Game* game = pEffectGame;
  const int8_t* b = rEffect->bytes;
  for (int i = 0; i < game->drawList.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->drawList.at(i));
    if (unit == nullptr || unit->cState == nullptr || !unit->bInView || unit->isInactive(false)) {
      continue;
    }
    // Units on the effect's own side are skipped.
    if (isHeroSide(unit->cState[13]) == (b[kHeroSideByte] != 0)) continue;
    // A unit whose last-hitter byte equals this effect's slot byte is skipped.
    if (unit->hasFullSet() && unit->cState[43] == b[kSlot]) continue;
    if (unit->ppAnimTable == nullptr || !unit->hitTestBox(rect)) continue;
    // The step gate limits hits to the ticks on which it opens.
    if (!stepGateOpen()) continue;
    applyHit(unit, pCaster, slot);
    // Stops at the first hit that finishes the effect, as types 11–13, 38 and 39 do.
    if (!isLive()) return;
  }
}

void Magic::pullUnits() {
  Game* game = pEffectGame;
  const int tileW = game->mapHeader[10];
  const int tileH = game->mapHeader[11];
  // Only units of a different creature kind from the player are pulled.
  const bool heroCreature = game->player != nullptr && game->player->isCreatureKind();
  for (int i = 0; i < game->drawList.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->drawList.at(i));
    if (unit == nullptr || unit->sAttr == nullptr || unit->isCreatureKind() == heroCreature ||
        !isPullable(unit)) {
      continue;
    }
    const int dx = unit->sAttr[0] - sPullX;
    const int dy = unit->sAttr[1] - sPullY;
    // Pulls only units within 8 tiles across and 10 tiles down of the pull point.
    if (std::abs(dx) > 8 * tileW || std::abs(dy) > 10 * tileH) continue;
    // Each axis moves 8 pixels per update unless its offset is exactly one tile. With 16-pixel
    // tiles, dx -40 moves direction 1, dx 40 moves direction 3, and dx 16 does not move.
    if (dx < tileW) unit->moveBy(8, 1);
    if (dx > tileW) unit->moveBy(8, 3);
    if (dy < tileH) unit->moveBy(8, 0);
    if (dy > tileH) unit->moveBy(8, 2);
  }
}

void Magic::applyHit(XObj* unit, XObj* caster, int slot) {
  Game* game = pEffectGame;
  if (unit == nullptr || caster == nullptr || game == nullptr || !unit->hasFullSet()) return;
  // Effects never hit the pet or the protected player.
  if (unit == static_cast<XObj*>(game->pet)) return;
  XPlayer* hero = game->player;
  if (unit == static_cast<XObj*>(hero) && hero->nProtectTicks > 0) return;
  const int type = rEffect->bytes[kType];
  const int state = unit->cState[10];
  const bool acting = state == objtick::kActionAttack || state == objtick::kSkill;
  // Flying, hovering, or acting with cState[65] 2 avoids every type except 46.
  if (type != 46 && (state == objtick::kFly || state == objtick::kHover ||
                     (acting && unit->cState[65] == 2))) {
    return;
  }
  // Once the effect is single-hit, a unit already marked in this slot is skipped.
  if (slot >= 0 && slot < kEffectSlotCount && unit->cHitMarks[slot] != 0 && bSingleHit) return;
  uint8_t dirs[5] = {};
  unit->directionsToward(dirs, caster->sAttr[0], caster->sAttr[1]);
  const int direction = dirs[4];
  switch (type) {
    // These types end on their first hit.
    case 11: case 12: case 13: case 38: case 39:
      applyDamage(unit, direction, 0, caster, slot);
      finish();
      break;
    // These types deal damage and keep going.
    case 14: case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24:
    case 26: case 27: case 28: case 33: case 46:
      applyDamage(unit, direction, 0, caster, slot);
      break;
    case 15:
      applyDamage(unit, direction, 0, caster, slot);
      // Type 15 ends on a hit only when its kind tag is 19.
      if (rEffect->bytes[kKindTag] == 19) finish();
      break;
    // Type 80 ends on contact without dealing damage.
    case 80:
      finish();
      break;
    default:
      break;
  }
}

int16_t Magic::rollCritical(XObj* unit, XObj* caster) {
  Game* game = pEffectGame;
  const int r = Game::random(game, 100);
  // Rolling clears the unit's sCombat[11] whatever the outcome.
  unit->sCombat[11] = 0;
  // The critical chance comes from caster stat 2, while the bonus is read from the level's player.
  if (r < Game::computeStat(game, 2, caster)) {
    return static_cast<int16_t>(combat::kCritical +
                                (game->player != nullptr ? game->player->skillCritDamageBonus() : 0));
  }
  return combat::kNormal;
}

void Magic::applyStatusRow(XObj* unit, XObj* caster) {
  Game* game = pEffectGame;
  // The hero's skill 41 at level 4 exactly halves monster status effects.
  const int div = combat::heroSkillLevel(game->player, kSlowResistSkill) == 4 ? 2 : 1;
  auto rolled = [game]() { return Game::random(game, 100) < kStatusChance; };
  switch (caster->cState[66]) {
    // Knock kinds are set without a roll; timers are set only on a 30% roll.
    case 1: case 8: unit->cKnockKind = 6; break;
    case 2: if (rolled()) unit->sCombat[9] = static_cast<int16_t>(20 / div); break;
    case 3: if (rolled()) unit->sCombat[11] = static_cast<int16_t>(40 / div); break;
    case 4: if (rolled()) unit->sCombat[13] = static_cast<int16_t>(150 / div); break;
    case 5: if (rolled()) unit->sCombat[10] = static_cast<int16_t>(50 / div); break;
    case 6: unit->cKnockKind = 5; break;
    case 7: unit->cKnockKind = 7; break;
    case 9: unit->cKnockKind = 8; break;
    case 10: unit->cKnockKind = 3; break;
    case 11: unit->cKnockKind = 4; break;
    case 12: unit->sCombat[12] = static_cast<int16_t>(50 / div); break;
    default: break;
  }
}

void Magic::applyDamage(XObj* unit, int direction, int spare, XObj* caster, int slot) {
  (void)spare;
  Game* game = pEffectGame;
  if (unit == nullptr || caster == nullptr || game == nullptr || !unit->hasFullSet()) return;
  XPlayer* hero = game->player;
  unit->cState[43] = caster->cState != nullptr ? caster->cState[13] : 0;
  const int c = rollCritical(unit, caster);
  // sPos[4] holds the caster's stat 9 from the start.
  int64_t d = sPos[4];
  // Casters other than the player and pet are reduced by the player's stat 10 times the share the
  // caster's stat 5 leaves. Example: 200, stat 10 of 30, stat 5 of 20: 30*80/100=24, so
  // 200*76/100=152.
  if (caster != static_cast<XObj*>(hero) && caster != static_cast<XObj*>(game->pet)) {
    const double defence = Game::computeStat(game, 10, hero);
    const double pierce = 100 - std::min(100, Game::computeStat(game, 5, caster));
    d = static_cast<int64_t>(sPos[4] * (100 - defence * pierce / 100) / 100);
  }
  if (rEffect->bytes[kType] == 39 && caster->hasFullSet()) {
    // Type 39 casters with cState[72] 0 mark the unit and make the effect single-hit, so applyHit
    // skips that unit until the slot's marks are cleared.
    if (caster->cState[72] == 0) {
      if (slot >= 0 && slot < kEffectSlotCount) unit->cHitMarks[slot] = 1;
      bSingleHit = true;
    }
    d = d * caster->cState[63] / 10;
    applyStatusRow(unit, caster);
  }
  // Damage is at least 1 before the critical scaling.
  if (d < 1) d = 1;
  d = d * c / 100;
  const int rank = unit->cState[27];
  // The number's value is capped, and its style is c, so a critical (150 or more) shows large.
  if (rank != combat::kNoNumberRank) combat::pushFloatingNumber(*unit, static_cast<int>(std::min<int64_t>(d, combat::kMaxDamage)), c);
  // A flying unit has cState[75] and [24] restored from [33] and [34].
  if (unit->cState[10] == objtick::kFly) {
    unit->cState[75] = unit->cState[33];
    unit->cState[24] = unit->cState[34];
  }
  if (unit != static_cast<XObj*>(hero) && rank != combat::kNoNumberRank) combat::addComboHit(hero);
  if (combat::isImmune(*unit, hero, combat::HitBy::kEffect)) {
    unit->sCombat[9] = 0;
    unit->sCombat[11] = 0;
  } else {
    // The knock direction follows the caster's lunge side: 1 or 3.
    unit->cKnockDir = static_cast<int8_t>(caster->nLungeSide == 1 ? 1 : 3);
    // The player without a pending knock only shakes and flashes; every other case enters the hurt
    // state.
    if (unit == static_cast<XObj*>(hero) && unit->cKnockKind == 0) {
      hero->shakeScreen();
      hero->nHurtFlash = 5;
    } else {
      unit->setState(direction, direction, objtick::kHurt, false);
    }
    unit->cState[44] = 0;
  }
  if (d > combat::kMaxDamage) d = combat::kMaxDamage;
  if (unit->cState[41] == 1) unit->cState[41] = 2;
  combat::recordBarTrail(*unit, hero, true);
  // Effects pass kHurt as the end state, where melee passes kDying.
  combat::loseHitPoints(*unit, static_cast<int>(d), direction, objtick::kHurt);
  // Counts as a critical spark when c exceeds 100.
  combat::setHitSpark(*unit, c >= 101);
  unit->bStatusSpark = false;
  combat::showEnemyBar(*unit, hero, true);
}

void Magic::paint(RVX::Graphics* g, const int16_t* clip) {
  const int8_t* b = rEffect->bytes;
  Game* game = pEffectGame;
  if (b[kList] < 0 || game == nullptr || game->canvas == nullptr) return;
  const int16_t* frames = objframes::listAt(ppEffectFrames, b[kList]);
  const int n = objframes::listLength(frames);
  // An effect whose list has no frames has nothing to show.
  if (n == 0) return;
  // Clamped to the last frame of the current list.
  const int frame = std::min<int>(b[kFrame], n - 1);
  // Uses the same view offsets 6 and 7 as floating numbers.
  game->canvas->drawFrameModules(g, frames, sPos[0] + game->viewGeometry[6],
                                 sPos[1] + game->viewGeometry[7], frame, -1, clip, 255, false,
                                 b[kDirection], b[kDrawArg]);
}

e2d::CCPos2 XObj::lineStep(int x1, int y1, int x2, int y2, int cx, int cy, int step) {
  // Products of map coordinates pass 32 bits: work in 64.
  const int64_t ax = x1, ay = y1, bx = x2, by = y2;
  int64_t px = cx;
  int64_t py = cy;
  // Steps along the longer axis and solves the other coordinate on the line. Example: from (0,0)
  // to (100,50) at (10,5) with step 10, px becomes 20 and py is (100*(-80)*(-50)/(-100) +
  // 5000)/100 = 10, giving (20,10).
  if (std::abs(y2 - y1) < std::abs(x2 - x1)) {
    // The step is signed toward the end point.
    if (x2 < x1) step = -step;
    px += step;
    // In this branch x1 differs from x2, so the divisor is never 0; a flat line keeps y1.
    py = y1 == y2 ? ay : (100 * (px - bx) * (ay - by) / (ax - bx) + 100 * by) / 100;
  } else {
    if (y2 < y1) step = -step;
    py += step;
    // When both deltas are 0, the x1 == x2 test keeps the division from running.
    px = x1 == x2 ? ax : 100 * (py - by) * (ax - bx) / (ay - by) / 100 + bx;
  }
  return e2d::CCPos2{static_cast<float>(px), static_cast<float>(py)};
}

bool XObj::isPullable(XObj* unit) {
  // Units of rank 3 or 5 are never pulled.
  return unit != nullptr && unit->cState != nullptr && unit->hasFullSet() &&
         unit->cState[27] != 3 && unit->cState[27] != 5;
}
