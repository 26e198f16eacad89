// The level's objects on the map: what blocks a unit or an effect, the
// depth-sorted draw list, the unit step, and the script and combat systems
// of a level.
#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/screens/GameUI.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

using objtick::kPetKind;
constexpr int kFlyState = objtick::kFly;
constexpr int kHoverState = objtick::kHover;

// Kind numbers the blocking test tells apart.
constexpr int kSpecialKind = 50;
constexpr int kSummonedKind = 36;
constexpr int kTriggerCharacterKind = 49;
// Half the side of the square around a drop that the hero picks it up in.
constexpr int kLootReach = 60;
// All four quarters of a tile blocked.
constexpr int kSolidQuarters = 15;

// A unit without a state array reads as state 0, which is neither flying nor hovering.
int stateOf(const XObj* unit) { return unit->cState ? unit->cState[10] : 0; }
bool isFlying(int state) { return state == kFlyState || state == kHoverState; }
bool hasFrames(const XObj* unit) { return unit->ppAnimTable != nullptr; }
// No state array gives -1, which matches none of the animation numbers (1, 33, 34) the scans
// compare against.
int animationIndex(const XObj* unit) { return unit->cState ? unit->cState[7] : -1; }

// The rectangle of a 4-byte box around (x, y); no box gives the point.
void boxAround(const int8_t* box, int x, int y, int16_t* rect) {
  // Without a box the rectangle collapses to the single point (x, y); findBlocker uses this for
  // the pet.
  int8_t zero[4] = {};
  if (!box) box = zero;
  rect[0] = static_cast<int16_t>(x + box[0]);
  rect[1] = static_cast<int16_t>(y + box[1]);
  rect[2] = static_cast<int16_t>(x + box[2]);
  rect[3] = static_cast<int16_t>(y + box[3]);
}

// Whether a tile blocks the rectangle; blocking quarters of a partly
// blocked tile also turn the hero by the tile's redirect.
bool tileBlocks(Game* game, int col, int row, const int16_t* rect, XObj* unit, bool forEffect) {
  int scaleX = game->nTileScaleX, scaleY = game->nTileScaleY;
  int16_t tileRect[4] = {static_cast<int16_t>(col * scaleX), static_cast<int16_t>(row * scaleY),
                         static_cast<int16_t>(col * scaleX + scaleX),
                         static_cast<int16_t>(row * scaleY + scaleY)};
  // The overlap test is given a copy, so whatever intersectRect does with its second rectangle
  // leaves the caller's rect as it was.
  int16_t overlap[4] = {rect[0], rect[1], rect[2], rect[3]};
  if (!intersectRect(tileRect, overlap)) return false;
  const int32_t* cells = game->tileLayer[row];
  // A column past the end of this row's cell array counts as blocked.
  if (static_cast<uint32_t>(col) >= e2d::arrayLength(cells)) return true;
  int attribute = game->tileAttribute(game->cellField(cells[col], Game::kCellTile));
  // No tile, or a tile id without attributes: blocked.
  if (attribute < 0) return true;
  // The low four bits mark the tile's quarters one bit each: 15 is a solid tile, 0 an open one.
  int quarters = attribute & kSolidQuarters;
  if (quarters == kSolidQuarters) return true;
  if (quarters == 0) return false;
  // Quarter k sits at the offsets below (top-left, top-right, bottom-right, bottom-left), shrunk
  // by 2 on each side: with scale 24, quarter 0 of column 1 spans x 26 to 34.
  int hx = scaleX >> 1, hy = scaleY >> 1;
  static constexpr int kQuarterOffsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  bool blocked = false;
  // The scan stops at the first blocking quarter.
  for (int k = 0; k < 4 && !blocked; ++k) {
    if (!(quarters & (1 << k))) continue;
    int left = col * scaleX + kQuarterOffsets[k][0] * hx + 2;
    int top = row * scaleY + kQuarterOffsets[k][1] * hy + 2;
    int16_t quarter[4] = {static_cast<int16_t>(left), static_cast<int16_t>(top),
                          static_cast<int16_t>(left + hx - 4), static_cast<int16_t>(top + hy - 4)};
    int16_t cut[4] = {rect[0], rect[1], rect[2], rect[3]};
    blocked = intersectRect(quarter, cut);
  }
  // Only a blocked move of a hero-side unit turns the hero; effect tests never do.
  if (blocked && !forEffect && unit->cState && unit->cState[13] == objtick::kHeroSide && game->player) {
    // Bits 4-9 and 10-15 are six-bit fields biased by 31, so a stored 31 means no turn and 32
    // means +1.
    int rx = ((attribute >> 4) & 63) - 31;
    int ry = ((attribute >> 10) & 63) - 31;
    if (rx != 0 || ry != 0) {
      int requested = unit->cState[9];
      // An even requested direction adds the x redirect, an odd one the y redirect; C++ % keeps
      // the sign, so a sum such as 0 + (-1) gives -1, which is stored as 3.
      int turn = (requested + (requested % 2 == 0 ? rx : ry)) % 4;
      game->player->nSideStepDir = static_cast<uint8_t>(turn < 0 ? 3 : turn);
    }
  }
  return blocked;
}

// The tile test: the 2 x 2 tiles around the position.
XObj* testTiles(Game* game, int x, int y, const int16_t* rect, XObj* unit, bool forEffect) {
  // Flying units (unless NPCs may be walked through), pet-kind units and the pet never meet tiles.
  if ((isFlying(stateOf(unit)) && !game->bWalkThroughNpcs) || unit->kindNumber() == kPetKind ||
      unit == game->pet) {
    return nullptr;
  }
  int scaleX = game->nTileScaleX, scaleY = game->nTileScaleY;
  // Without tile scales or a tile layer nothing on the map blocks.
  if (scaleX <= 0 || scaleY <= 0 || !game->tileLayer) return nullptr;
  int col = x / scaleX, row = y / scaleY;
  // The 2 x 2 window is the tiles nearest the point: with scale 24, x = 30 lies in the left half
  // of column 1 and tests columns 0 and 1, while x = 40 tests columns 1 and 2.
  int firstCol = x % scaleX > (scaleX >> 1) ? col : col - 1;
  int firstRow = y % scaleY > (scaleY >> 1) ? row : row - 1;
  int columns = game->columnCount(), rows = game->rowCount();
  for (int r = firstRow; r <= firstRow + 1; ++r) {
    for (int c = firstCol; c <= firstCol + 1; ++c) {
      // Tiles off the map are skipped here; findBlocker has already rejected rectangles past the
      // map edge.
      if (c < 0 || r < 0 || c >= columns || r >= rows) continue;
      if (tileBlocks(game, c, r, rect, unit, forEffect)) return unit;
    }
  }
  return nullptr;
}

// The hero's unit scan (mode bit 0 with the hero moving). Without an
// answer, *skipToTiles says whether the scan stopped for the tile test
// (buildings and loot are then not looked at).
XObj* heroMeetsUnits(Game* game, const int16_t* rect, bool touchNpcs, bool* skipToTiles) {
  *skipToTiles = true;
  XPlayer* hero = game->player;
  int heroState = stateOf(hero);
  // The first unit the rectangle hits decides the answer; only a frameless unit whose touch was
  // queued lets the scan go on.
  for (int i = 0; i < game->units.size(); ++i) {
    auto* other = static_cast<XObj*>(game->units.at(i));
    if (!other || other == hero || !other->bInView || !other->hitTestBox(rect)) continue;
    int kind = other->kindNumber();
    // A kind-50 unit blocks the hero unless the hero is flying.
    if (kind == kSpecialKind) {
      if (isFlying(heroState)) return nullptr;
      return other;
    }
    if (kind == kSummonedKind) return other;
    // A kind-49 unit lets the hero through while its animation is 1 or while it flies.
    if (kind == kTriggerCharacterKind && (animationIndex(other) == 1 || isFlying(stateOf(other)))) {
      return nullptr;
    }
    // A frameless unit (a trigger cell) under a touching hero: when standing, walking or flying,
    // the hero queues its touch event and is stopped only if queueTouchEvent answers true; in any
    // other state the cell blocks.
    if (touchNpcs && !hasFrames(other)) {
      if (heroState < 2 || isFlying(heroState)) {
        hero->cState[44] = 0;
        if (other->queueTouchEvent()) return other;
        continue;
      }
      return other;
    }
    if (isFlying(heroState) && !game->bWalkThroughNpcs) return nullptr;
    // Units of kind 2 up to the pet kind block only when their cState[27] is 3, and not while the
    // hero plays animation 1, or animation 33 as class 0, or 34 as class 1.
    if (kind >= 2 && kind <= kPetKind) {
      int heroAnimation = animationIndex(hero);
      if (other->cState[27] != 3 || heroAnimation == 1 ||
          (heroAnimation == 33 && game->nHeroClass == 0) ||
          (heroAnimation == 34 && game->nHeroClass == 1)) {
        return nullptr;
      }
    }
    return other;
  }
  *skipToTiles = false;
  // The scan found nothing, so findBlocker goes on to the buildings.
  return nullptr;
}

}  // namespace

bool Game::hasVarArrayByte(Game* game, int map, int position) {
  // A negative map means the current map, read from level variable 2.
  if (map < 0) map = accessVar(game, 2, 0, false);
  if (static_cast<uint32_t>(map) >= e2d::arrayLength(game->levelVarArrays)) return false;
  const int8_t* bytes = game->levelVarArrays[map];
  return bytes && position >= 0 && static_cast<uint32_t>(position) < e2d::arrayLength(bytes);
}

// Returns what stops the unit at (x, y): the unit itself for the map edge or a blocking tile, else
// the unit, building or hero met; mode bit 0 scans units and buildings, bit 1 the tiles.
XObj* Game::findBlocker(Game* game, int x, int y, XObj* unit, bool touchNpcs, Magic* effect,
                        int mode) {
  if (!game || !unit) return nullptr;
  XPlayer* hero = game->player;
  int16_t rect[4];
  // An effect's hit box wins over the unit's own box.
  const int8_t* box = effect ? effect->cHitBox : unit->pHitBox;
  bool isPet = unit == game->pet;
  boxAround(isPet ? nullptr : box, x, y, rect);

  // Map edge.
  if (rect[0] < 0 || rect[1] < 0 || rect[2] >= game->columnCount() * game->nTileScaleX ||
      rect[3] >= game->rowCount() * game->nTileScaleY) {
    // Any part of the rectangle outside the map's extent in logic units blocks the unit with
    // itself.
    return unit;
  }

  bool tiles = (mode & 2) != 0;
  if (effect) {
    // An effect whose record byte 12 is 1 hits drawn objects with frames; any other effect hits
    // only the hero.
    bool heroSide = effect->rEffect && effect->rEffect->bytes[12] == 1;
    if (!heroSide) {
      if (hero && hero->hitTestBox(rect)) return hero;
    } else {
      for (int i = 0; i < game->drawList.size(); ++i) {
        auto* other = static_cast<XObj*>(game->drawList.at(i));
        if (!other || other == hero || !other->bInView || !other->hitTestBox(rect)) continue;
        if (hasFrames(other)) return other;
      }
    }
    // Effects never reach the building scan or the loot pick-up.
    return tiles ? testTiles(game, x, y, rect, unit, true) : nullptr;
  }

  if (mode & 1) {
    if (unit != hero) {
      // A unit already overlapping the hero skips both scans and goes straight on to the tile
      // test.
      if (!hero || !hero->hitTestBox(rect)) {
        for (int i = 0; i < game->units.size(); ++i) {
          auto* other = static_cast<XObj*>(game->units.at(i));
          if (other && other->kindNumber() == kSpecialKind && other->hitTestBox(rect)) {
            // A special-kind unit playing animation 1 is reported as the hero when there is one.
            return animationIndex(other) == 1 && hero ? hero : other;
          }
        }
        for (int i = 0; i < game->buildings.size(); ++i) {
          auto* building = static_cast<XObj*>(game->buildings.at(i));
          if (building && building->hitTestBox(rect)) {
            // A building that stops a non-hero unit is tinted red, and the hero is returned in its
            // place.
            building->nTint = e2d::CCColorRGB{255, 0, 0};
            return hero;
          }
        }
      }
    } else {
      bool skipToTiles = false;
      XObj* met = heroMeetsUnits(game, rect, touchNpcs, &skipToTiles);
      if (met) return met;
      if (skipToTiles) return tiles ? testTiles(game, x, y, rect, unit, false) : nullptr;
      int heroState = stateOf(hero);
      XObj* stoppedOn = nullptr;
      bool anyBuilding = false;
      for (int i = 0; i < game->buildings.size(); ++i) {
        auto* building = static_cast<XObj*>(game->buildings.at(i));
        if (!building || !building->hitTestBox(rect)) continue;
        anyBuilding = true;
        if (building->nKindNo == kSpecialKind) e2d::engineLog("50");
        if (building->cState && building->cState[8] == 2) e2d::engineLog("id is 2");
        // A building with frames, or any building when the hero is not touching, stops the scan as
        // a candidate blocker.
        if (!touchNpcs || hasFrames(building)) {
          stoppedOn = building;
          break;
        }
        // A frameless building blocks a hero whose state is above 1 and who is not flying;
        // otherwise its touch is queued.
        if (heroState > 1 && !isFlying(heroState)) return building;
        hero->cState[44] = 0;
        if (building->queueTouchEvent()) return building;
      }
      if (stoppedOn) {
        // The candidate blocks unless the hero flies over it, and a special-kind building blocks
        // only when solid.
        if ((!isFlying(heroState) || game->bWalkThroughNpcs ||
             stoppedOn->kindNumber() == kSpecialKind) &&
            (stoppedOn->nKindNo != kSpecialKind || stoppedOn->bSolid)) {
          stoppedOn->nTint = e2d::CCColorRGB{255, 0, 0};
          return stoppedOn;
        }
      } else if (!anyBuilding && game->battle && !isFlying(heroState)) {
        // Drops within 60 units on each side are picked up only when no building overlaps the hero
        // and the hero is on foot.
        game->battle->pickUpDrops(hero, kLootReach);
      }
    }
  }
  return tiles ? testTiles(game, x, y, rect, unit, false) : nullptr;
}

// Keeps drawList sorted by ascending depth key; returns false for units out of view or without
// frames, which are not drawn.
bool Game::insertIntoDrawList(Game* game, XObj* unit) {
  // The view test comes first: it keeps bInView of the units drawn by no
  // one (trigger cells), which the hero's touch scan goes by.
  if (!unit || !unit->checkInView(game->viewRect) || !hasFrames(unit)) return false;
  Vector& list = game->drawList;
  if (list.size() == 0) {
    list.append(unit);
    return true;
  }
  // The map's projection kind selects how depthKey is worked out.
  int kind = game->mapHeader[0];
  int key = unit->depthKey(kind);
  auto keyAt = [&](int i) { return static_cast<XObj*>(list.at(i))->depthKey(kind); };
  int last = list.size() - 1;
  // A key equal to the first goes before it, one equal to the last after it.
  if (keyAt(0) >= key) {
    list.insertAt(unit, 0);
  } else if (key >= keyAt(last)) {
    list.append(unit);
  } else {
    // keyAt(lo) stays below key and keyAt(hi) above it; with keys [1, 3, 5, 7] and key 4, lo ends
    // at 1 and hi at 2, so the unit goes in at index 2.
    int lo = 0, hi = last;
    while (hi - lo > 1) {
      int probe = (lo + hi) / 2;
      int probeKey = keyAt(probe);
      // An equal key places the new unit right after the matching one.
      if (probeKey == key) {
        lo = probe;
        break;
      }
      if (probeKey < key) {
        lo = probe;
      } else {
        hi = probe;
      }
    }
    list.insertAt(unit, lo + 1);
  }
  return true;
}

void Game::updateUnits(Game* game, int commandCode, int touchWord) {
  for (int i = 0; i < game->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->units.at(i));
    // Frameless units are not updated, and the first unit whose update returns true ends the pass.
    if (unit && hasFrames(unit) && unit->update(commandCode, touchWord)) return;
  }
}

void Game::clearSceneFlags(Game* game) {
  // The list owns the screens the HUD made on demand.
  GameUI::releaseExtraScreens(game);
  menuTab = 255;
  // The two hero flags a scene entry clears: tutorial 18's and the one the
  // map-3 counter hook sets.
  if (XPlayer* hero = game->player) {
    hero->bTutorial18 = false;
    hero->bTutorialFlagA = false;
  }
  // The end of a fight lasts until the hero leaves the scene.
  game->bFightOver = false;
  game->sceneByte = 0;
  game->bCameraHeld = false;
  game->bScriptControl = false;
  game->nTaskDoneTicks = 0;
}

void Game::endGuide(Game* game) {
  game->bHudLocked = false;
  game->bFreezeObjects = false;
}

void Game::createScriptSystem(Game* game) {
  // The old script and combat systems are deleted before the new ones replace them.
  delete game->script;
  game->script = new GameShare(game);
  delete game->battle;
  game->battle = new BattleSystem(game);
  for (uint8_t& b : game->scriptBytes) b = 0;
}

int Game::countOwned(Game* game, int id, bool countItems, bool countShortcut) {
  XPlayer* hero = game->player;
  if (!hero) return 0;
  // Without item counting, the result is byte 2 of the id's stack record read as signed; a missing
  // or short record counts 0.
  if (!countItems) {
    if (id < 0 || static_cast<uint32_t>(id) >= e2d::arrayLength(hero->pStacks) ||
        !hero->pStacks[id] || e2d::arrayLength(hero->pStacks[id]) < 3) {
      return 0;
    }
    return static_cast<int8_t>(hero->pStacks[id][2]);
  }
  int count = 0;
  // Each bag record whose first field equals id counts one.
  for (int i = 0; hero->pBag && i < hero->pBag->size(); ++i) {
    auto* record = static_cast<const int16_t*>(hero->pBag->at(i));
    if (record && record[0] == id) ++count;
  }
  if (countShortcut && hero->sAttr && e2d::arrayLength(hero->sAttr) >= 23) {
    for (int slot = 15; slot <= 22; ++slot) {
      // A shortcut slot (15 to 22) holding id + 1 adds one, at most once.
      if (hero->sAttr[slot] == id + 1) return static_cast<int8_t>(count + 1);
    }
  }
  // The count is cut to a signed byte, so 200 matching records give -56.
  return static_cast<int8_t>(count);
}
