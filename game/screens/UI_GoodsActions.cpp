// The goods screen's equip, use and sell actions on the selected entry.
#include <cstdint>
#include <string>

#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_Goods.h"
#include "game/world/Game.h"

namespace {
// Sale gold is clamped to this cap. For example, 99999990 gold plus a 40-gold sale stores
// 99999999.
constexpr int32_t kGoldCap = 99999999;
}  // namespace

// Mode 2 uses the selected entry and mode 0 equips it. Any other mode returns with nothing
// changed. When quiet is set, the result toasts are not shown.
void UI_Goods::equipOrUse(int mode, bool quiet) {
  if (mode != 0 && mode != 2) return;
  // The selection must index an existing list entry. Otherwise nothing happens.
  if (nSelected < 0 || static_cast<size_t>(nSelected) >= pItemList.size()) return;
  const ItemEntry entry = pItemList[static_cast<size_t>(nSelected)];
  XPlayer* hero = pGame->player;
  if (mode == 2) {
    // A use that goes through takes one item from its stack.
    hero->drinkPotion(entry[0], false);
    buildItemList(kBagMode, nCategory);
    nPanel = kPanelNone;
    return;
  }
  const int row = entry[0];
  const int kind = entry[3];
  // Only the gear kinds have a slot to go to.
  const bool gear = isGearKind(kind);
  // The branches are tried in order. Right class and level equips the item. Right class but too
  // low a level shows the level toast. Any other gear shows the class toast. A non-gear entry
  // falls through silently and only the list is reset.
  if (gear && canWearClass(row) && canWearLevel(row)) {
    const std::string name = goods::piece(tables::text(tables::equipTable(pCanvas), row, 0), 0);
    // Gear kinds map to slots one lower. Kind 1 gives slot 0, the slot the detail code treats as
    // the weapon.
    const int slot = kind - 1;
    // The bonus of what the slot holds is taken off (sign -1) before the new piece's bonus is
    // added at the end. This keeps the stats from holding both.
    applyEquipBonus(hero->sAttr[15 + slot] - 1, kind, -1, 1);
    switchLook(slot, row);
    // The piece now in the slot, if any, goes to wearItem with 1 before the new entry goes with 0.
    if (const int16_t* worn = slotRecord(slot)) wearItem(worn, 1, slot, false);
    wearItem(entry.data(), 0, slot, false);
    applyEquipBonus(row, kind, 1, 1);
    if (!quiet) showToast((byLanguage(txtEquipped) + name).c_str());
  } else if (gear && canWearClass(row)) {
    if (!quiet) showToast(byLanguage(txtLevelTooLow).c_str());
  } else if (gear) {
    if (!quiet) showToast(byLanguage(txtWrongClass).c_str());
  }
  // Clearing the cell and switching to the bag source before rebuilding keeps old grid indices
  // from pointing into the rebuilt list.
  nCell = -1;
  itemSource = 0;
  buildItemList(kBagMode, nCategory);
  nPanel = kPanelNone;
}

bool UI_Goods::sellSelection() {
  // Only bag entries (source 1) can be sold. A worn piece is refused with a toast.
  if (itemSource != 1) {
    showToast(byLanguage(txtCannotSell).c_str());
    return false;
  }
  // The entry is found from the grid cell and page. Cell 3 on page 1 is entry kGridCells + 3.
  nSelected = static_cast<int16_t>(nCell + kGridCells * nListPage);
  if (nSelected < 0 || static_cast<size_t>(nSelected) >= pItemList.size()) return false;
  const ItemEntry e = pItemList[static_cast<size_t>(nSelected)];
  // Each unit sells for a 25th of its price, by integer division, times the stack count. Price
  // 1000 with count 3 gives 40 × 3 = 120. A price under 25 gives 0. The 64-bit sum cannot overflow
  // before the cap is applied.
  const int64_t amount = static_cast<int64_t>(itemPrice(e) / 25) * e[2];
  const int64_t gold = static_cast<int64_t>(pCanvas->nGold) + amount;
  pCanvas->nGold = static_cast<int32_t>(gold > kGoldCap ? kGoldCap : gold);
  // The whole stack is removed by passing its full count negated.
  changeItemCount(e[0], e[3], -e[2], e[1], e[4], e[5], e[6], e[7], e[8], e[9], e[13], e[14], e[15], e[16],
                  e[17], e[18], e[19], e[20]);
  showToast((byLanguage(txtSold) + std::to_string(amount) + byLanguage(txtGold)).c_str());
  nPanel = kPanelNone;
  buildItemList(kBagMode, nCategory);
  return true;
}
