// Wearing equipment: the wear requirements, the socket count, and putting a
// record on or taking it off. What a piece adds is the hero's own gear
// routine, so wearing and taking off go through the same amounts.
#include <cstdint>

#include "game/objects/BattleSystem.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/screens/GameUI.h"
#include "game/world/Game.h"

namespace {

constexpr int kSocketColumn = 35;
constexpr int kClassMaskColumn = 36;
constexpr int kRequiredLevelColumn = 37;
constexpr int kLevelAttribute = 27;
constexpr int kWornIdAttribute = 15;

}  // namespace

bool GameUI::canWearClass(int row) const {
  // The class mask is read as a signed byte. Bit heroClass (taken mod 32) decides, so mask 5
  // allows classes 0 and 2. With no game, the class counts as 0.
  const int mask = static_cast<int8_t>(tables::number(tables::equipTable(pCanvas), row,
                                                      kClassMaskColumn));
  const int heroClass = pGame != nullptr ? pGame->nHeroClass : 0;
  return ((mask >> (heroClass & 31)) & 1) != 0;
}

bool GameUI::canWearLevel(int row) const {
  const int required = static_cast<int8_t>(tables::number(tables::equipTable(pCanvas), row,
                                                          kRequiredLevelColumn));
  XPlayer* player = hero();
  // With no hero or no attributes the level counts as 0, so only rows whose signed-byte
  // requirement is 0 or below pass.
  const int level = player != nullptr && player->sAttr != nullptr ? player->sAttr[kLevelAttribute]
                                                                  : 0;
  return required <= level;
}

int8_t GameUI::socketCount(int row) const {
  return static_cast<int8_t>(tables::number(tables::equipTable(pCanvas), row, kSocketColumn));
}

void GameUI::applyEquipBonus(int row, int, int sign, int) {
  if (XPlayer* player = hero()) player->applyEquipBonus(row, sign);
}

void GameUI::wearItem(const int16_t* record, int mode, int slot, bool keepOut) {
  XPlayer* player = hero();
  int16_t* worn = slotRecord(slot);
  if (record == nullptr || worn == nullptr) return;
  if (mode == 0) {
    // Only gear kinds have a slot to go into.
    if (!isGearKind(record[3])) return;
    // Mode 0 puts the record on. The worn copy stores the item id plus one in its first unit, so 0
    // marks an empty slot.
    worn[0] = static_cast<int16_t>(record[0] + 1);
    for (int i = 1; i < kEquipRecordLen; ++i) worn[i] = record[i];
    // The same id-plus-one goes into the hero's worn-id attribute for this slot. wornRecord checks
    // that attribute.
    player->sAttr[kWornIdAttribute + slot] = worn[0];
    player->applyWornUpgrades(worn, 1);
    // Takes record[2] (the record's count) off the bag with a negative amount, passing the other
    // fields along with it.
    changeItemCount(record[0], record[3], -record[2], record[1], record[4], record[5], record[6],
                    record[7], record[8], record[9], record[13], record[14], record[15],
                    record[16], record[17], record[18], record[19], record[20]);
    return;
  }
  if (mode != 1) return;
  // Mode 1 takes the item off. The worn record holds the id plus one, so a first unit below 1
  // means an empty slot, and nothing happens.
  const int id = record[0] - 1;
  if (id < 0) return;
  // Unless keepOut is set, a fresh bag record with count 1 is built from the worn one and
  // appended, and the battle's bag count is raised by one.
  if (!keepOut && player->pBag != nullptr) {
    auto* taken = new int16_t[kEquipRecordLen]();
    taken[0] = static_cast<int16_t>(id);
    taken[1] = record[1];
    taken[2] = 1;
    for (int i = 3; i < kEquipRecordLen; ++i) taken[i] = record[i];
    player->pBag->append(taken);
    if (pGame->battle != nullptr) pGame->battle->adjustBagCount(id, record[3], 1, true);
  }
  // Removes the worn upgrades with sign -1 whether or not the item went back to the bag, mirroring
  // the +1 applied at wearing.
  player->applyWornUpgrades(record, -1);
}
