// What worn gear adds to the hero: base columns, the upgrades of the worn
// record, and the bonuses of complete sets. Every routine takes a sign, so
// taking gear off subtracts exactly what wearing it added.
#include <cstdint>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/world/Game.h"

namespace {

// The equipment column whose quality scales the refine bonus.
constexpr int kRefineQualityColumn = 21;

// Adds to a 16-bit value as the game's arithmetic does (wrapping).
void add16(int16_t& value, int delta) { value = static_cast<int16_t>(value + delta); }

}  // namespace

void XPlayer::applyGearBase(int row, int sign) {
  Vector* equip = tables::equipTable(pCanvas);
  auto col = [&](int c) { return sign * tables::number(equip, row, c); };
  add16(sAttr[25], col(2));
  add16(sAttr[12], col(3));
  nHp[1] += col(4);
  add16(sAttr[6], col(5));
  add16(sAttr[7], col(6));
  add16(sAttr[8], col(7));
  add16(sAttr[9], col(8));
  nHp[1] += 10 * col(8);
  add16(sAttr[26], col(9));
  add16(sAttr[6], 10 * col(9));
  for (int i = 0; i < 9; ++i) add16(sCombat[i], col(10 + i));
}

void XPlayer::setBonusTotals(const int* wornNumbers, int* out) const {
  Vector* equip = tables::equipTable(pCanvas);
  for (int i = 0; i < 9; ++i) out[i] = 0;
  auto setOf = [&](int number) { return tables::number(equip, number - 1, 25); };
  // Every set met is remembered, so each complete set counts once.
  int seen[kGearSlotCount] = {};
  int seenCount = 0;
  for (int slot = 0; slot < kGearSlotCount; ++slot) {
    const int number = wornNumbers[slot];
    if (number == 0) continue;
    const int set = setOf(number);
    if (set <= 0) continue;
    bool known = false;
    for (int i = 0; i < seenCount; ++i) known = known || seen[i] == set;
    if (known) continue;
    seen[seenCount++] = set;
    int pieces = 0;
    for (int other = 0; other < kGearSlotCount; ++other) {
      if (wornNumbers[other] != 0 && setOf(wornNumbers[other]) == set) ++pieces;
    }
    if (pieces < tables::number(equip, number - 1, 24)) continue;
    for (int other = 0; other < kGearSlotCount; ++other) {
      const int n = wornNumbers[other];
      if (n == 0 || setOf(n) != set) continue;
      for (int i = 0; i < 9; ++i) out[i] += tables::number(equip, n - 1, 26 + i);
    }
  }
}

void XPlayer::applySetBonuses(int sign) {
  int worn[kGearSlotCount];
  for (int slot = 0; slot < kGearSlotCount; ++slot) worn[slot] = sAttr[15 + slot];
  int totals[9];
  setBonusTotals(worn, totals);
  for (int i = 0; i < 9; ++i) add16(sCombat[i], sign * totals[i]);
}

void XPlayer::applyEquipBonus(int row, int sign) {
  applySetBonuses(sign);
  if (row >= 0) applyGearBase(row, sign);
}

void XPlayer::applyGemBonus(int gem, int sign) {
  Vector* items = tables::itemTable(pCanvas);
  const int gemRow = nGemRowBase + gem - 1;
  auto col = [&](int c) { return sign * tables::number(items, gemRow, c); };
  add16(sAttr[7], col(3));
  add16(sAttr[8], col(4));
  add16(sAttr[9], col(5));
  nHp[1] += 10 * col(5);
  add16(sCombat[0], col(6));
  add16(sAttr[26], col(7));
  add16(sAttr[6], 10 * col(7));
  add16(sCombat[4], col(8));
}

void XPlayer::applyWornUpgrades(const int16_t* record, int sign) {
  if (record == nullptr || e2d::arrayLength(record) < static_cast<uint32_t>(kEquipRecordLen)) {
    return;
  }
  Vector* equip = tables::equipTable(pCanvas);
  Vector* affixes = tables::affixTable(pCanvas);
  const int row = record[0] - 1;
  // Excellent flag.
  if (record[9] > 0) {
    add16(sAttr[25], sign * (tables::number(equip, row, 2) / 10));
    for (int i = 0; i < 9; ++i) {
      if (tables::number(equip, row, 10 + i) > 0) add16(sCombat[i], sign * 5);
    }
  }
  // Gems, in the sockets the equipment has (the record holds three).
  int sockets = static_cast<int8_t>(tables::number(equip, row, 35));
  if (sockets > 3) sockets = 3;
  for (int s = 0; s < sockets; ++s) {
    if (record[5 + s] > 0) applyGemBonus(record[5 + s], sign);
  }
  // Affixes.
  for (int i = 0; i < 4; ++i) {
    const int id = record[13 + i];
    const int v = sign * record[17 + i];
    if (id < 1 || record[17 + i] <= 0) continue;
    const int kind = tables::number(affixes, id, 1);
    switch (kind) {
      case 0: add16(sAttr[25], v); break;
      case 1: add16(sAttr[12], v); break;
      case 2: add16(sCombat[14], v); break;
      case 3: nHp[1] += v; break;
      case 4: add16(sAttr[6], v); break;
      case 5: add16(sAttr[7], v); break;
      case 6: add16(sAttr[8], v); break;
      case 7:
        add16(sAttr[9], v);
        nHp[1] += 10 * v;
        break;
      case 8:
        add16(sAttr[26], v);
        add16(sAttr[6], 10 * v);
        break;
      default:
        if (kind >= 9 && kind <= 17) add16(sCombat[kind - 9], v);
        break;
    }
  }
  // Refine level: the same amount a refine of the worn piece adds level by
  // level, so taking it off after a refine takes off what is there.
  const int refine = refineBonus(row, record[3], record[8]);
  add16(sAttr[record[3] == 1 ? 25 : 12], sign * refine);
}

int XPlayer::refineBonus(int row, int kind, int level) const {
  if (level <= 0) return 0;
  const int quality = tables::number(tables::equipTable(pCanvas), row, kRefineQualityColumn);
  if (kind == 1) return quality * 3 * Game::sumOneTo(pGame, level);
  return quality * 5 * level;
}

void XPlayer::wearStartingGear() {
  const uint32_t slots = e2d::arrayLength(pFurnishment);
  for (uint32_t s = 0; s < slots && s < static_cast<uint32_t>(kGearSlotCount); ++s) {
    int16_t* rec = pFurnishment[s];
    if (rec == nullptr || e2d::arrayLength(rec) < static_cast<uint32_t>(kEquipRecordLen)) continue;
    const int number = sAttr[15 + s];
    const int row = number - 1;
    for (int i = 0; i < kEquipRecordLen; ++i) rec[i] = 0;
    rec[0] = static_cast<int16_t>(number);
    rec[2] = 1;
    if (number != 0) fillEquipRecord(rec, row);
  }
  for (uint32_t s = 0; s < slots && s < static_cast<uint32_t>(kGearSlotCount); ++s) {
    const int number = sAttr[15 + s];
    if (number == 0) continue;
    applyGearBase(number - 1, 1);
    applyWornUpgrades(pFurnishment[s], 1);
  }
  applySetBonuses(1);
}
