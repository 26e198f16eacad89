// What blocks a unit or an effect at a map position: the map edge, another
// unit, a building, a blocking tile; on the way the hero picks up loot and
// touches the characters that have a touch event.
#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"

namespace {

// Kind numbers compared with kindNumber() or nKindNo below; the pet kind also closes the creature
// range 2 to 47 that findBlocker tests.
constexpr int kPetKind = 47;
constexpr int kSpecialNpcKind = 49;
constexpr int kSpecialObjectKind = 50;
constexpr int kSummonedKind = 36;

// Only the values 11 and 12 of cState[10] count as flying; every other value is on the ground.
bool isFlying(const XObj* unit) { return unit->cState[10] == 11 || unit->cState[10] == 12; }

int kindOf(const XObj* unit) { return unit->kindNumber(); }

// The hero, flying without the fly probe, passes over units and tiles.
bool flyingPast(const Game* game, const XObj* unit) { return isFlying(unit) && !game->bWalkThroughNpcs; }

// Whether a partly blocked tile's set quarters overlap the rectangle.
bool quartersOverlap(const Game* game, int attribute, int tileLeft, int tileTop, const int16_t* r) {
  // Halves of the tile size place the four quarters: bit 0 top-left, bit 1 top-right, bit 2
  // bottom-right, bit 3 bottom-left. Each quarter is shrunk by 2 pixels on every side. For a 32 x
  // 32 tile at (64, 0) with bit 1 set, the quarter is {82, 2, 94, 14}.
  const int hx = game->nTileScaleX >> 1;
  const int hy = game->nTileScaleY >> 1;
  const int offsets[4][2] = {{0, 0}, {hx, 0}, {hx, hy}, {0, hy}};
  for (int k = 0; k < 4; ++k) {
    if ((attribute & (1 << k)) == 0) continue;
    int16_t quarter[4] = {static_cast<int16_t>(tileLeft + offsets[k][0] + 2),
                          static_cast<int16_t>(tileTop + offsets[k][1] + 2), 0, 0};
    quarter[2] = static_cast<int16_t>(quarter[0] + hx - 4);
    quarter[3] = static_cast<int16_t>(quarter[1] + hy - 4);
    // intersectRect gets a fresh copy for each quarter, so r itself is never handed to it.
    int16_t copy[4] = {r[0], r[1], r[2], r[3]};
    if (intersectRect(quarter, copy)) return true;
  }
  return false;
}

// The tile test: a 2 x 2 block of tiles around the position.
XObj* tileBlocker(Game* game, int x, int y, XObj* unit, bool withEffect, const int16_t* r) {
  // A missing unit, a unit flying without the walk-through flag, the pet and any pet-kind unit
  // never meet tiles.
  if (unit == nullptr || flyingPast(game, unit) || unit == game->pet || kindOf(unit) == kPetKind) return nullptr;
  const int sx = game->nTileScaleX;
  const int sy = game->nTileScaleY;
  if (sx <= 0 || sy <= 0) return nullptr;
  // The 2 x 2 block starts at this tile when the position is past the tile's centre, else one tile
  // to the left or above. With sx 32: x 40 is not past 48, so columns 0 and 1 are tested; x 50
  // gives columns 1 and 2.
  const int tx = x / sx;
  const int ty = y / sy;
  const int firstX = x > tx * sx + (sx >> 1) ? tx : tx - 1;
  const int firstY = y > ty * sy + (sy >> 1) ? ty : ty - 1;
  for (int row = firstY; row <= firstY + 1; ++row) {
    for (int col = firstX; col <= firstX + 1; ++col) {
      // The block may start at -1 or run past the last row or column; such cells are skipped.
      if (row < 0 || col < 0 || row >= game->rowCount() || col >= game->columnCount()) continue;
      int16_t tileRect[4] = {static_cast<int16_t>(col * sx), static_cast<int16_t>(row * sy),
                             static_cast<int16_t>(col * sx + sx), static_cast<int16_t>(row * sy + sy)};
      int16_t copy[4] = {r[0], r[1], r[2], r[3]};
      if (!intersectRect(tileRect, copy)) continue;
      const int tileId = game->cellField(game->tileLayer[row][col], Game::kCellTile);
      // An empty tile (id 0) or an id outside the attribute table gives -1 and blocks like a full
      // tile.
      const int attribute = tileId == 0 ? -1 : game->tileAttribute(tileId);
      if (attribute < 0 || (attribute & 15) == 15) return unit;
      // Low four bits clear: open tile. Some set: it blocks only if a set quarter meets the hit
      // box.
      if ((attribute & 15) == 0) continue;
      if (!quartersOverlap(game, attribute, col * sx, row * sy, r)) continue;
      XPlayer* hero = game->player;
      // For a move (not an effect) of a unit whose cState[13] is 1, the tile can turn the hero
      // aside. Bits 4 to 9 hold a column shift and bits 10 up a row shift, both stored plus 31. An
      // even hero direction adds the column shift, an odd one the row shift, modulo 4. Direction 0
      // with column shift -1 gives -1, which becomes 3.
      if (!withEffect && unit->cState[13] == 1 && hero != nullptr) {
        const int rx = ((attribute >> 4) & 63) - 31;
        const int ry = (attribute >> 10) - 31;
        if (rx != 0 || ry != 0) {
          const int dir = hero->cState[9];
          int turn = (dir + (dir % 2 == 0 ? rx : ry)) % 4;
          if (turn < 0) turn = 3;
          hero->nSideStepDir = static_cast<uint8_t>(turn);
        }
      }
      // A blocking tile, like the map edge, is reported as the moving unit itself.
      return unit;
    }
  }
  return nullptr;
}

// The hero touches a character: its touch event is queued when it has one.
XObj* touchCharacter(Game* game, XObj* hero, XObj* other, bool* goOn) {
  *goOn = false;
  // Only a hero in state 0 or 1, or flying, touches. Otherwise the character simply blocks.
  const int state = hero->cState[10];
  if (state < 2 || isFlying(hero)) {
    hero->cState[44] = 0;
    // A character without trigger 4 lets the caller go on to the next unit.
    if (other->hasTrigger(4)) {
      other->queueTouchEvent();
      return other;
    }
    *goOn = true;
    return nullptr;
  }
  (void)game;
  return other;
}

}  // namespace

// Mode bit 0 tests units and buildings, bit 1 tests tiles. The result is nullptr when the place is
// free, the unit itself for the map edge or a tile, and otherwise the object that blocks.
XObj* Game::findBlocker(Game* game, int x, int y, int boxWidth, int boxHeight, XObj* unit, bool touchNpcs,
                        Magic* effect, int mode) {
  (void)boxWidth;
  (void)boxHeight;
  if (game == nullptr || (unit == nullptr && effect == nullptr)) return nullptr;
  int box[4] = {0, 0, 0, 0};
  // An effect's hit box takes precedence; the pet, or a box with fewer than 4 entries, gives a
  // zero box, so the test is the point (x, y).
  const int8_t* source = effect != nullptr ? effect->cHitBox : (unit != game->pet ? unit->pHitBox : nullptr);
  if (source != nullptr && e2d::arrayLength(source) >= 4) {
    for (int i = 0; i < 4; ++i) box[i] = source[i];
  }
  // r is left, top, right, bottom in map pixels: x 100, y 200 and box {-8, -16, 8, 0} give {92,
  // 184, 108, 200}.
  int16_t r[4] = {static_cast<int16_t>(x + box[0]), static_cast<int16_t>(y + box[1]),
                  static_cast<int16_t>(x + box[2]), static_cast<int16_t>(y + box[3])};
  // A right or bottom edge equal to the map's pixel size already counts as outside. An effect-only
  // call gets nullptr here, because unit is null.
  if (r[0] < 0 || r[1] < 0 || r[2] >= game->columnCount() * game->nTileScaleX ||
      r[3] >= game->rowCount() * game->nTileScaleY) {
    return unit;
  }
  XPlayer* hero = game->player;

  if (effect != nullptr) {
    // A hero-side effect (byte 12 of its record is 1) hits the first in-view, animated draw-list
    // object other than the hero. Any other effect hits only the hero.
    const bool heroSide = effect->rEffect != nullptr && effect->rEffect->bytes[12] == 1;
    if (!heroSide) {
      if (hero != nullptr && hero->hitTestBox(r)) return hero;
    } else {
      for (int i = 0; i < game->drawList.size(); ++i) {
        XObj* other = static_cast<XObj*>(game->drawList.at(i));
        if (other == hero || !other->bInView || other->ppAnimTable == nullptr) continue;
        if (other->hitTestBox(r)) return other;
      }
    }
  } else if ((mode & 1) != 0 && unit != hero) {
    // While the hero overlaps r, this branch blocks nothing and only the tile test remains.
    // Otherwise kind-50 units block, reported as the hero when their cState[7] is 1. After them,
    // the first overlapping building turns red and is reported as the hero.
    if (hero == nullptr || !hero->hitTestBox(r)) {
      for (int i = 0; i < game->units.size(); ++i) {
        XObj* other = static_cast<XObj*>(game->units.at(i));
        if (other == unit || kindOf(other) != kSpecialObjectKind || !other->hitTestBox(r)) continue;
        return other->cState[7] == 1 ? hero : other;
      }
      for (int i = 0; i < game->buildings.size(); ++i) {
        XObj* building = static_cast<XObj*>(game->buildings.at(i));
        if (!building->hitTestBox(r)) continue;
        building->nTint = e2d::makeColorRGB(255, 0, 0);
        return hero;
      }
    }
  } else if ((mode & 1) != 0) {
    for (int i = 0; i < game->units.size(); ++i) {
      XObj* other = static_cast<XObj*>(game->units.at(i));
      // The hero's own move: each break below ends the unit scan and goes on to the buildings,
      // rather than skipping to the next unit.
      if (other == hero || !other->bInView || !other->hitTestBox(r)) continue;
      const int kind = kindOf(other);
      if (kind == kSpecialObjectKind) {
        if (isFlying(hero)) break;
        return other;
      }
      if (kind == kSummonedKind) return other;
      if (kind == kSpecialNpcKind && (other->cState[7] == 1 || isFlying(other))) break;
      if (touchNpcs && other->ppAnimTable == nullptr) {
        bool goOn = false;
        XObj* touched = touchCharacter(game, hero, other, &goOn);
        if (goOn) continue;
        return touched;
      }
      if (flyingPast(game, hero)) break;
      // Kinds 2 to 47 block only when their cState[27] is 3 and the hero's anim value is not 1.
      // They also don't block when that value is 33 with hero class 0 or 34 with hero class 1.
      // Other kinds block outright.
      const bool creature = kind >= 2 && kind <= kPetKind;
      const int anim = hero->cState[7];
      if (creature && (other->cState[27] != 3 || anim == 1 || (anim == 33 && game->nHeroClass == 0) ||
                       (anim == 34 && game->nHeroClass == 1))) {
        break;
      }
      return other;
    }
    // The first overlapping building that is not touched (touching is off, or it has an animation
    // table) becomes the candidate to stop on.
    XObj* stoppedOn = nullptr;
    for (int i = 0; i < game->buildings.size() && stoppedOn == nullptr; ++i) {
      XObj* building = static_cast<XObj*>(game->buildings.at(i));
      if (building->nKindNo == kSpecialObjectKind) e2d::engineLog("50");
      if (building->cState != nullptr && building->cState[8] == 2) e2d::engineLog("id is 2");
      if (!building->hitTestBox(r)) continue;
      if (!touchNpcs || building->ppAnimTable != nullptr) {
        stoppedOn = building;
        break;
      }
      const int state = hero->cState[10];
      // A busy hero on the ground is stopped by a touchable building. Otherwise the building's
      // touch event fires, or the scan moves on.
      if (state > 1 && !isFlying(hero)) return building;
      hero->cState[44] = 0;
      if (building->hasTrigger(4)) {
        building->queueTouchEvent();
        return building;
      }
    }
    if (stoppedOn != nullptr) {
      // The candidate blocks and turns red only under two conditions. The hero must be on the
      // ground, have the walk-through flag, or the building's kind must be 50. And a building
      // whose nKindNo is 50 must also be solid. Otherwise only the tile test remains.
      if ((!isFlying(hero) || game->bWalkThroughNpcs || kindOf(stoppedOn) == kSpecialObjectKind) &&
          (stoppedOn->nKindNo != kSpecialObjectKind || stoppedOn->bSolid)) {
        stoppedOn->nTint = e2d::makeColorRGB(255, 0, 0);
        return stoppedOn;
      }
    } else if (game->battle != nullptr && !isFlying(hero)) {
      Vector& drops = game->battle->vDrops;
      // Loot within 60 pixels of the hero's box is picked up; i does not advance after removeAt. A
      // drop whose giveItem fails stays in the list.
      for (int i = 0; i < drops.size();) {
        LootDrop* drop = static_cast<LootDrop*>(drops.at(i));
        const int16_t around[4] = {static_cast<int16_t>(drop->x - 60), static_cast<int16_t>(drop->y - 60),
                                   static_cast<int16_t>(drop->x + 60), static_cast<int16_t>(drop->y + 60)};
        if (hero->hitTestBox(around) && hero->giveItem(drop->value, drop->giveType, drop->count, true, false)) {
          drops.removeAt(i);
          delete drop;
        } else {
          ++i;
        }
      }
    }
  }
  // Without mode bit 1, nothing past this point blocks.
  if ((mode & 2) == 0) return nullptr;
  return tileBlocker(game, x, y, unit, effect != nullptr, r);
}
