// Checks of a staged slot against the content: table ids and the hero's
// place on its map.
#include "game/world/SaveSlotChecks.h"

#include <cstdint>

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

std::string pastTable(const std::string& what, int id, int rows, const char* table) {
  return what + " holds " + std::to_string(id) + ", past the " + std::to_string(rows) + " rows of the " + table +
         " table";
}

// Worn ids count from 1 (the equipment row + 1), 0 marking an empty slot.
bool wornIdsFit(const XPlayer& hero, int equipRows, std::string* why) {
  const uint32_t records = e2d::arrayLength(hero.pFurnishment);
  for (uint32_t s = 0; s < records; ++s) {
    int id = 0;
    if (firstValue(hero.pFurnishment[s], &id) && (id < 0 || id > equipRows)) {
      *why = pastTable("worn gear slot " + std::to_string(s), id, equipRows, "equipment");
      return false;
    }
  }
  const uint32_t attributes = e2d::arrayLength(hero.sAttr);
  for (uint32_t s = 0; s < static_cast<uint32_t>(kGearSlotCount); ++s) {
    if (kWornAttribute + s >= attributes) break;
    const int id = hero.sAttr[kWornAttribute + s];
    if (id < 0 || id > equipRows) {
      *why = pastTable("the worn id of gear slot " + std::to_string(s), id, equipRows, "equipment");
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
      *why = pastTable("bag entry " + std::to_string(i), id, equipRows, "equipment");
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
    if (id < 0 || id >= skillRows || hero.skillSlot(id) == nullptr) {
      *why = pastTable("shortcut button " + std::to_string(k), id, skillRows, "skill");
      return false;
    }
  }
  return true;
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
  const int right = m.columns * scaleX, bottom = m.rows * scaleY;
  if (e2d::arrayLength(hero.sAttr) < 2) {
    *why = "its hero has no position";
    return false;
  }
  const int x = hero.sAttr[0], y = hero.sAttr[1];
  if (x >= 0 && x < right && y >= 0 && y < bottom) return true;
  *why = "its hero stands at (" + std::to_string(x) + ", " + std::to_string(y) + "), outside map " +
         std::to_string(map) + " of " + std::to_string(right) + " x " + std::to_string(bottom);
  return false;
}

}  // namespace slotchecks
