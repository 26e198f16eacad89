// Checks of a staged slot against the content: table ids and the hero's
// place on its map.
#include "game/world/SaveSlotChecks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/base/ArrayLength.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"

namespace {

// The worn-id attributes: 15 + gear slot.
constexpr int kWornAttribute = 15;
// The marker of an empty shortcut button.
constexpr int kEmptyShortcut = -1;

// Value [0] of a record that is there; false for an absent or empty one.
bool firstValue(const int16_t* record, int* value) {
  if (record == nullptr || e2d::arrayLength(record) == 0) return false;
  *value = record[0];
  return true;
}

// What a refused id holds and what its table allows: ids lo..hi, and
// `none` as the empty marker.
std::string notInTable(const std::string& what, int id, const char* table, int rows, int lo, int hi, int none) {
  return what + " holds " + std::to_string(id) + ", which is no id of the " + std::to_string(rows) + "-row " + table +
         " table (" + std::to_string(lo) + " to " + std::to_string(hi) + ", or " + std::to_string(none) +
         " for none)";
}

// Worn ids count from 1 (the equipment row + 1), 0 marking an empty slot.
bool wornIdsFit(const XPlayer& hero, int equipRows, std::string* why) {
  const uint32_t records = e2d::arrayLength(hero.pFurnishment);
  for (uint32_t s = 0; s < records; ++s) {
    int id = 0;
    if (firstValue(hero.pFurnishment[s], &id) && (id < 0 || id > equipRows)) {
      *why = notInTable("worn gear slot " + std::to_string(s), id, "equipment", equipRows, 1, equipRows, 0);
      return false;
    }
  }
  const uint32_t attributes = e2d::arrayLength(hero.sAttr);
  for (uint32_t s = 0; s < static_cast<uint32_t>(kGearSlotCount); ++s) {
    if (kWornAttribute + s >= attributes) break;
    const int id = hero.sAttr[kWornAttribute + s];
    if (id < 0 || id > equipRows) {
      *why = notInTable("the worn id of gear slot " + std::to_string(s), id, "equipment", equipRows, 1, equipRows, 0);
      return false;
    }
  }
  return true;
}

// Bag ids are equipment rows, counted from 0.
bool bagIdsFit(const XPlayer& hero, int equipRows, std::string* why) {
  const int entries = hero.pBag != nullptr ? hero.pBag->size() : 0;
  for (int i = 0; i < entries; ++i) {
    int id = 0;
    if (firstValue(static_cast<const int16_t*>(hero.pBag->at(i)), &id) && (id < 0 || id >= equipRows)) {
      *why = "bag entry " + std::to_string(i) + " holds " + std::to_string(id) + ", which is no row of the " +
             std::to_string(equipRows) + "-row equipment table (0 to " + std::to_string(equipRows - 1) + ")";
      return false;
    }
  }
  return true;
}

// Shortcut ids are skills counted from 0; the skill must have its row and
// the hero its slot.
bool shortcutIdsFit(const XPlayer& hero, int skillRows, std::string* why) {
  const uint32_t buttons = e2d::arrayLength(hero.pShortcut);
  for (uint32_t k = 0; k < buttons; ++k) {
    int id = 0;
    if (!firstValue(hero.pShortcut[k], &id) || id == kEmptyShortcut) continue;
    const std::string button = "shortcut button " + std::to_string(k);
    if (id < 0 || id >= skillRows) {
      *why = notInTable(button, id, "skill", skillRows, 0, skillRows - 1, kEmptyShortcut);
      return false;
    }
    if (hero.skillSlot(id) == nullptr) {
      *why = button + " holds skill " + std::to_string(id) + ", which the hero has no slot for";
      return false;
    }
  }
  return true;
}

// The highest column and row a scene entry names (one byte each).
constexpr int kLastSceneCell = 255;
// How far past the map's edge a hero can stand. A move is refused when the
// position plus the hit box crosses the edge, not the position itself, and
// the box's offsets are signed bytes: a box lying wholly to one side of its
// origin lets the origin stand up to 128 logic units outside the opposite
// edge.
constexpr int kHitBoxReach = 128;

// Positions from lo to hi, both included; an axis too wide to judge holds
// every position.
struct Span {
  int lo = 0, hi = 0;
  bool any = false;
  bool holds(int v) const { return any || (v >= lo && v <= hi); }
  std::string text() const {
    return any ? std::string("any") : std::to_string(lo) + ".." + std::to_string(hi);
  }
};
struct PlaceBox {
  Span x, y;
};

// Where a scene can put the hero besides the map's edge: scripts enter a
// map, or move the hero, to any cell 0-255 whatever the map's size, and the
// hero then stands on that cell's centre in map pixels. The projection is
// linear in column and row, so every such centre lies in the box of the four
// corner cells' centres; half a tile around it holds the hero's tile. A
// stored position is 16 bits: an axis whose box passes that range could hold
// any stored value, and is not judged.
PlaceBox sceneCells(const GameCanvas::MapMeasure& m) {
  PlaceBox box;
  box.x.lo = box.y.lo = INT_MAX;
  box.x.hi = box.y.hi = INT_MIN;
  for (int col : {0, kLastSceneCell}) {
    for (int row : {0, kLastSceneCell}) {
      int x = 0, y = 0;
      Game::projectTile(m.header, m.columns, col, row, &x, &y);
      box.x.lo = std::min(box.x.lo, x);
      box.x.hi = std::max(box.x.hi, x);
      box.y.lo = std::min(box.y.lo, y);
      box.y.hi = std::max(box.y.hi, y);
    }
  }
  const int halfWidth = std::abs(m.header[10] / 2), halfHeight = std::abs(m.header[11] / 2);
  for (auto [span, half] : {std::pair<Span*, int>{&box.x, halfWidth}, {&box.y, halfHeight}}) {
    span->lo -= half;
    span->hi += half;
    span->any = span->lo < INT16_MIN || span->hi > INT16_MAX;
  }
  return box;
}

}  // namespace

namespace slotchecks {

bool idsInTables(GameCanvas* canvas, const XPlayer& hero, std::string* why) {
  if (canvas == nullptr) return true;
  canvas->ensureDataSets();
  const int equipRows = tables::rowCount(tables::equipTable(canvas));
  const int skillRows = tables::rowCount(tables::skillTable(canvas));
  // A table the packs do not give (no row of it read) is not judged: the
  // game reads no row of it whatever the id.
  if (equipRows > 0 && !(wornIdsFit(hero, equipRows, why) && bagIdsFit(hero, equipRows, why))) return false;
  return skillRows == 0 || shortcutIdsFit(hero, skillRows, why);
}

bool heroOnMap(const GameCanvas* canvas, int map, int heroClass, const XPlayer& hero, std::string* why) {
  GameCanvas::MapMeasure m;
  if (canvas == nullptr || !canvas->measureMap(map, heroClass, &m) || m.heroRow < 0) return true;
  int scaleX = 0, scaleY = 0;
  Game::tileScalesOf(m.header, &scaleX, &scaleY);
  if (m.columns <= 0 || m.rows <= 0 || scaleX <= 0 || scaleY <= 0) return true;
  if (e2d::arrayLength(hero.sAttr) < 2) {
    *why = "its hero has no position";
    return false;
  }
  const int x = hero.sAttr[0], y = hero.sAttr[1];
  const Span edgeX{-kHitBoxReach, m.columns * scaleX - 1 + kHitBoxReach},
      edgeY{-kHitBoxReach, m.rows * scaleY - 1 + kHitBoxReach};
  const PlaceBox cells = sceneCells(m);
  if ((edgeX.holds(x) && edgeY.holds(y)) || (cells.x.holds(x) && cells.y.holds(y))) return true;
  *why = "its hero stands at (" + std::to_string(x) + ", " + std::to_string(y) + "), outside map " +
         std::to_string(map) + " of " + std::to_string(m.columns * scaleX) + " x " + std::to_string(m.rows * scaleY) +
         " and the " + std::to_string(kHitBoxReach) + " units past its edge that a hit box can reach (" +
         edgeX.text() + " x " + edgeY.text() + "), and outside " + cells.x.text() + " x " + cells.y.text() +
         ", where a scene can put it";
  return false;
}

}  // namespace slotchecks
