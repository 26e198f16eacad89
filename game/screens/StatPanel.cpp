// The stat panel of the item screens with its equipment comparison, the
// quality colours, the bonus line of an equipment row and the toast for
// missing money.
#include <cstdint>
#include <string>

#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GameUI.h"
#include "game/screens/Toast.h"
#include "game/world/Game.h"

namespace {

// Names of equipment columns 2-18, per language.
const char* const kStatNames[2][17] = {
    {"ATK", "DEF", "STR", "AGI", "VIT", "INT", "HP", "MP", "CRI", "DOD", "STUN", "FREEZE", "PAN",
     "DOT", "HP DRAIN", "SLOW", "MF"},
    {"攻击", "防御", "血", "蓝", "力量", "敏捷", "血", "蓝", "暴击", "闪避", "击晕", "冰冻",
     "破甲", "流血", "吸血", "减速", "MF"}};

// Combat values in the hero's order.
enum Combat { kCrit, kEvasion, kStun, kFreeze, kArmourBreak, kBleed, kDrain, kSlow, kMagicFind };

// What a piece of gear and the sets add, as the comparison counts it.
struct GearTotals {
  // maxHp and maxMp take some sources at ten times their value: equipment columns 8 and 9, gem
  // columns 5 and 7, and affix kinds 7 and 8. combat is indexed by Combat.
  int attack = 0, defence = 0, strength = 0, agility = 0, maxHp = 0, maxMp = 0;
  int combat[9] = {};
};

// Digit frames of the panel: neutral, lower, higher.
constexpr int kNeutralDigits = 6;
// drawStatPanel picks the lower frame for a negative delta and the higher frame for a positive
// one; a zero delta keeps the neutral frame.
constexpr int kLowerDigits = 17;
constexpr int kHigherDigits = 18;
constexpr int kAdvance = 6;

}  // namespace

// Qualities 2 to 6 map to green, blue, purple, orange and red. Any other value, including 0, 1 and
// negatives, is white.
int GameUI::qualityColour(int quality) {
  switch (quality) {
    case 2: return 0x06C919;
    case 3: return 0x56AAFF;
    case 4: return 0xC100D8;
    case 5: return 0xF95217;
    case 6: return 0xFF0000;
    default: return 0xFFFFFF;
  }
}

// Reads equipment columns 2 to 18 of row and appends "name + value," for each non-zero column, in
// the language byLanguage picks. Attack 12 and crit 3 give "ATK + 12,CRI + 3," with the trailing
// comma kept; a negative value reads "+ -5". An all-zero row leaves the string empty.
void GameUI::formatStatLine(int row, std::string* out) const {
  if (out == nullptr) return;
  out->clear();
  Vector* equip = tables::equipTable(pCanvas);
  for (int i = 0; i < 17; ++i) {
    const int v = tables::number(equip, row, 2 + i);
    if (v == 0) continue;
    *out += byLanguage(kStatNames)[i];
    *out += " + ";
    *out += std::to_string(v);
    *out += ",";
  }
}

// Currencies other than 1 and 2 show no toast.
void GameUI::showInsufficientFunds(int currency) {
  if (currency == 1) showToast(byLanguage(txtNoGold).c_str());
  if (currency == 2) showToast(byLanguage(txtNoDiamonds).c_str());
}

namespace {

// Adds what one piece adds by the comparison's rules: base columns, gems,
// refine, excellent flag, affixes and (weapons) its enchantment. record is
// in bag form (field 0 the equipment row).
void addPiece(const XPlayer& hero, GameCanvas* canvas, const int16_t* record, int enchantment,
              GearTotals* t) {
  Vector* equip = tables::equipTable(canvas);
  Vector* items = tables::itemTable(canvas);
  Vector* affixes = tables::affixTable(canvas);
  // The bag record fields used here are: 3 (1 means weapon), 5 to 7 (gems), 8 (refine), 9 (the
  // flag that boosts weapons), 13 to 16 (affix ids) and 17 to 20 (affix values).
  const int row = record[0];
  auto col = [&](int c) { return tables::number(equip, row, c); };
  t->attack += col(2);
  t->defence += col(3);
  t->maxHp += col(4) + 10 * col(8);
  t->maxMp += col(5) + 10 * col(9);
  t->strength += col(6);
  t->agility += col(7);
  for (int i = 0; i < 9; ++i) t->combat[i] += col(10 + i);
  // Column 35 is read as a signed byte, so a stored 255 becomes -1 and no gem counts. More than
  // three sockets are capped to the three gem fields.
  int sockets = static_cast<int8_t>(col(35));
  if (sockets > 3) sockets = 3;
  for (int s = 0; s < sockets; ++s) {
    const int gem = record[5 + s];
    if (gem <= 0) continue;
    // Gem ids are 1-based offsets from the hero's gem row base. An id of 0 or below is an empty
    // socket.
    const int gemRow = hero.nGemRowBase + gem - 1;
    auto gemCol = [&](int c) { return tables::number(items, gemRow, c); };
    t->strength += gemCol(3);
    t->agility += gemCol(4);
    t->maxHp += 10 * gemCol(5);
    t->combat[kCrit] += gemCol(6);
    t->maxMp += 10 * gemCol(7);
    t->combat[kArmourBreak] += gemCol(8);
  }
  const bool weapon = record[3] == 1;
  const int refine = hero.refineBonus(row, record[3], record[8]);
  (weapon ? t->attack : t->defence) += refine;
  if (weapon && record[9] > 0) {
    // A flagged weapon adds a tenth of its base attack, truncated, so base 57 gives +5. It also
    // adds 5 to each combat value whose column is positive.
    t->attack += col(2) / 10;
    for (int i = 0; i < 9; ++i) {
      if (col(10 + i) > 0) t->combat[i] += 5;
    }
  }
  for (int i = 0; i < 4; ++i) {
    const int id = record[13 + i];
    const int v = record[17 + i];
    if (id <= 0 || v <= 0) continue;
    // The affix kind comes from column 1 of the affix row. Kinds 9 to 17 map to Combat in order;
    // kind 2 and any kind outside 0 to 17 add nothing.
    const int kind = tables::number(affixes, id, 1);
    switch (kind) {
      case 0: t->attack += v; break;
      case 1: t->defence += v; break;
      case 3: t->maxHp += v; break;
      case 4: t->maxMp += v; break;
      case 5: t->strength += v; break;
      case 6: t->agility += v; break;
      case 7: t->maxHp += 10 * v; break;
      case 8: t->maxMp += 10 * v; break;
      default:
        if (kind >= 9 && kind <= 17) t->combat[kind - 9] += v;
        break;
    }
  }
  if (weapon && enchantment > 0) {
    const int enchantRow = hero.nEnchantRowBase + enchantment - 1;
    auto value = [&](int c) {
      const int v = tables::number(items, enchantRow, c);
      // Enchantment cells below 1 count as zero, so a negative cell never lowers a stat.
      return v < 1 ? 0 : v;
    };
    t->combat[kFreeze] += value(5);
    t->combat[kCrit] += value(6);
    t->combat[kArmourBreak] += value(7);
    t->combat[kBleed] += value(8);
    t->combat[kEvasion] += value(9);
  }
}

}  // namespace

void GameUI::compareEquipment(const ItemEntry& entry) {
  // The deltas are cleared first, so an early return leaves the panel showing no change.
  for (int32_t& d : nStatDelta) d = 0;
  XPlayer* player = hero();
  const int kind = entry[3];
  // Only the gear kinds have a slot to compare with.
  if (player == nullptr || player->sAttr == nullptr || !isGearKind(kind)) return;
  // Gear kinds are 1-based slots: kind 3 is compared with slot 2, whose worn number is sAttr[17].
  const int slot = kind - 1;

  GearTotals now;
  GearTotals next;
  addPiece(*player, pCanvas, entry.data(), entry[4], &next);
  // The worn number is the equipment row plus one, and 0 means an empty slot. The copy below puts
  // the row back into field 0 to match the bag form that addPiece reads.
  const int wornNumber = player->sAttr[15 + slot];
  const int16_t* record = slotRecord(slot);
  if (wornNumber != 0 && record != nullptr) {
    ItemEntry worn{};
    for (int f = 0; f < kEquipRecordLen; ++f) worn[f] = record[f];
    worn[0] = static_cast<int16_t>(wornNumber - 1);
    addPiece(*player, pCanvas, worn.data(), worn[4], &now);
  }
  // Set bonuses are counted twice: once with the worn numbers, and once with the candidate's row +
  // 1 in its slot. That way a set gained or broken by the swap shows in the delta.
  int numbers[kGearSlotCount];
  for (int s = 0; s < kGearSlotCount; ++s) numbers[s] = player->sAttr[15 + s];
  int sets[9];
  player->setBonusTotals(numbers, sets);
  for (int i = 0; i < 9; ++i) now.combat[i] += sets[i];
  numbers[slot] = entry[0] + 1;
  player->setBonusTotals(numbers, sets);
  for (int i = 0; i < 9; ++i) next.combat[i] += sets[i];

  auto d = [](int a, int b) { return a - b; };
  const int dStrength = d(next.strength, now.strength);
  const int dAgility = d(next.agility, now.agility);
  const int S = player->sAttr[7];
  const int A = player->sAttr[8];
  const int heroClass = pGame->nHeroClass;
  const int dAttack = d(next.attack, now.attack);
  // Classes 0 and 1 add the strength delta to attack and class 2 adds the agility delta; any other
  // class shows no attack change.
  nStatDelta[0] = heroClass == 0 || heroClass == 1 ? dAttack + dStrength
                  : heroClass == 2                 ? dAttack + dAgility
                                                   : 0;
  // Derived parts compare truncated quotients after and before, so only a crossed boundary counts.
  // With S 9 and +1 strength, defence gains 10/2 - 9/2 = 1; from S 10 it gains 0.
  nStatDelta[1] = d(next.defence, now.defence) + (S + dStrength) / 2 - S / 2;
  auto dc = [&](int c) { return d(next.combat[c], now.combat[c]); };
  // Crit gains one point per 28-agility boundary crossed, and evasion (below) one point per 56.
  nStatDelta[2] = dc(kCrit) + (A + dAgility) / 28 - A / 28;
  nStatDelta[3] = dc(kEvasion) + (A + dAgility) / 56 - A / 56;
  nStatDelta[4] = dc(kArmourBreak);
  nStatDelta[5] = dc(kStun);
  nStatDelta[6] = dc(kFreeze);
  nStatDelta[7] = dc(kBleed);
}

void GameUI::drawStatPanel(RVX::Graphics* g, int frame, int part) {
  XPlayer* player = hero();
  // Only list entries (itemSource 1) of a gear kind below 9 that the hero's class can wear are
  // compared. Source 0 clears the deltas, so the worn view shows plain values.
  if (itemSource == 1) {
    if (nSelected >= 0 && static_cast<size_t>(nSelected) < pItemList.size()) {
      const ItemEntry& entry = pItemList[nSelected];
      if (entry[3] < 9 && canWearClass(entry[0])) compareEquipment(entry);
    }
  } else {
    for (int32_t& d : nStatDelta) d = 0;
  }
  int16_t anchor[2];
  if (player == nullptr || !layoutAnchor(frame, part, anchor)) return;
  const int x = anchor[0] + 30;
  int y = anchor[1] - 4;
  // Rows: the stat asked of computeStat, its delta, whether it is a percent;
  // stat -1 is the fixed row.
  struct Row {
    int stat, delta;
    bool percent;
  };
  // The rows map panel order to computeStat ids and delta slots. The sixth row is a fixed "85%"
  // that takes a line but no stat.
  const Row rows[9] = {{0, 0, false}, {1, 1, false}, {2, 2, true}, {3, 3, true}, {5, 4, true},
                       {-1, -1, true}, {6, 5, true}, {7, 6, true}, {4, 7, true}};
  for (const Row& row : rows) {
    if (row.stat < 0) {
      drawNumber(g, x, y, "85%", kNeutralDigits, kAdvance);
      y += 20;
      continue;
    }
    const int d = nStatDelta[row.delta];
    const int value = Game::computeStat(pGame, row.stat, player) + d;
    const std::string v = std::to_string(value);
    const int arrowFrame = d < 0 ? kLowerDigits : kHigherDigits;
    if (!row.percent) {
      if (d == 0) {
        drawNumber(g, x, y, v.c_str(), kNeutralDigits, kAdvance);
      } else {
        drawNumber(g, x, y, (v + "@").c_str(), arrowFrame, kAdvance);
      }
    } else if (d == 0) {
      drawNumber(g, x, y, (v + "%").c_str(), kNeutralDigits, kAdvance);
    } else {
      // With a change, a percent row is drawn twice at the same x. The first pass lays one '$' per
      // digit (at most three) and then '%' in neutral frames. The second pass draws the digits
      // followed by "$@" in the arrow's frames. For 42 the two strings are "$$%" and "42$@", so
      // the '%' falls in the third cell.
      const char* sign = value >= 100 ? "$$$%" : value >= 10 ? "$$%" : "$%";
      drawNumber(g, x, y, sign, kNeutralDigits, kAdvance);
      drawNumber(g, x, y, (v + "$@").c_str(), arrowFrame, kAdvance);
    }
    y += 20;
  }
}
