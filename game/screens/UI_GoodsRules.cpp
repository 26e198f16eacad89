// Refining, inlaying and enchanting: what each needs and consumes, how a
// refine is decided, and what changes in the record and in the hero.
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

// Chance out of 10000 that a refine from level n succeeds with the rolling
// material.
constexpr int16_t refineOdds[10] = {10000, 8500, 7500, 5000, 3000, 1500, 300, 100, 1, 0};

// The stack-list entry that entry i of a hero pick list (3 shorts each)
// points to; null when any index is out of range.
const GameUI::ItemEntry* pickedStack(const GameUI::ItemList& stackList, const int16_t* pickList, int count,
                                     int i) {
  if (pickList == nullptr || i < 0 || i >= count) return nullptr;
  const int position = pickList[i * 3 + 2];
  if (position < 0 || static_cast<size_t>(position) >= stackList.size()) return nullptr;
  return &stackList[static_cast<size_t>(position)];
}

}  // namespace

void UI_Goods::raiseWornRefine(int slot) {
  int16_t* record = wornRecord(slot);
  if (record == nullptr || record[8] >= kTopRefineLevel) return;
  XPlayer* hero = pGame->player;
  const int row = record[0] - 1;
  const int before = hero->refineBonus(row, record[3], record[8]);
  record[8] = static_cast<int16_t>(record[8] + 1);
  const int gain = hero->refineBonus(row, record[3], record[8]) - before;
  int16_t& target = record[3] == 1 ? hero->sAttr[25] : hero->sAttr[12];
  target = static_cast<int16_t>(target + gain);
}

void UI_Goods::refine(int index, int unusedA, int unusedB, bool sure) {
  (void)index;
  (void)unusedA;
  (void)unusedB;
  // The record checked is the one changed: the grid's entry while a cell
  // is the selection, else the worn record of the tab's gear slot.
  itemSource = nTab == -1 ? 1 : 0;
  const int target = itemSource == 1 ? nSelected : nCategory;
  int16_t* record = selectedRecord(target);
  int16_t* bagRecord = itemSource == 1 ? bagRecordOf(target) : nullptr;
  if (record == nullptr || (itemSource == 1 && bagRecord == nullptr)) return;
  prepareRefineView();
  if (nRefineLevel > kTopRefineLevel - 1) {
    showToast(txtRefineMaxedCn.c_str());
    return;
  }
  XPlayer* hero = pGame->player;
  const int16_t* material = goods::stackAt(hero, goods::kRefineMaterialRow[sure ? 1 : 0]);
  if (material == nullptr || material[2] < 1) {
    showToast(byLanguage(txtNoRefineStone).c_str());
    return;
  }
  // Through the bag's count: the last stone frees the place its stack took.
  changeItemCount(goods::kRefineMaterialRow[sure ? 1 : 0], material[3], -1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0, 0, 0);
  int success = 1;
  if (!sure) {
    const int level = record[8];
    const int chance = level >= 0 && level < 10 ? refineOdds[level] : 0;
    success = Game::random(pGame, 10000) < chance ? 1 : 0;
  }
  if (success == 1) {
    if (itemSource == 0) {
      raiseWornRefine(target);
    } else {
      record[8] = static_cast<int16_t>(record[8] + 1);
      bagRecord[8] = static_cast<int16_t>(bagRecord[8] + 1);
    }
  }
  pCanvas->saveProgress();
  showToast(byLanguage(success == 1 ? txtRefineUp : txtRefineSame).c_str());
  prepareRefineView();
  loadRefineMaterials();
}

void UI_Goods::useScroll() {
  XPlayer* hero = pGame->player;
  if (hero->nScrollCount < 1 || nScrollIndex < 0 || nScrollIndex >= hero->nScrollCount) return;
  const int row = hero->pScrollList[nScrollIndex * 3];
  applyEnchant(nSelected, tables::number(tables::itemTable(pCanvas), row, 2));
}

void UI_Goods::applyEnchant(int index, int enchantmentId) {
  XPlayer* hero = pGame->player;
  const ItemEntry* scroll = pickedStack(pStackList, hero->pScrollList, hero->nScrollCount, nScrollIndex);
  if (scroll == nullptr) return;
  if (itemSource == 0) {
    int16_t* weapon = wornRecord(0);
    if (weapon == nullptr) return;
    weapon[4] = static_cast<int16_t>(enchantmentId);
  } else {
    int16_t* entry = selectedRecord(index);
    int16_t* bagRecord = bagRecordOf(index);
    if (entry == nullptr || bagRecord == nullptr) return;
    entry[4] = bagRecord[4] = static_cast<int16_t>(enchantmentId);
  }
  changeRecordCount(scroll->data(), -1);
  buildItemList(2, nCategory);
  loadEnchantment();
  buildScrollList();
}

void UI_Goods::useGem() {
  XPlayer* hero = pGame->player;
  if (hero->nGemCount < 1 || nGemIndex < 0 || nGemIndex >= hero->nGemCount) return;
  const int row = hero->pGemList[nGemIndex * 3];
  insertGem(nSelected, tables::number(tables::itemTable(pCanvas), row, 2));
  loadSockets();
  buildGemList();
}

void UI_Goods::insertGem(int index, int gemId) {
  XPlayer* hero = pGame->player;
  int16_t* record = itemSource == 0 ? wornRecord(nCategory) : selectedRecord(index);
  int16_t* bagRecord = itemSource == 1 ? bagRecordOf(index) : nullptr;
  const ItemEntry* gem = pickedStack(pStackList, hero->pGemList, hero->nGemCount, nGemIndex);
  // A socket past the item's own count would hold a gem that taking the
  // item off never takes back: refused like a broken selection.
  const int sockets = record != nullptr ? goods::clampSockets(socketCount(recordRow(record))) : 0;
  if (nSocket < 0 || nSocket > 2 || nSocket >= sockets || gem == nullptr ||
      (itemSource == 1 && bagRecord == nullptr)) {
    showToast("error setBaoShi");
    return;
  }
  if (itemSource == 0) {
    const int old = record[5 + nSocket];
    if (old > 0) hero->applyGemBonus(old, -1);
    record[5 + nSocket] = static_cast<int16_t>(gemId);
    if (gemId > 0) hero->applyGemBonus(gemId, 1);
  } else {
    record[5 + nSocket] = bagRecord[5 + nSocket] = static_cast<int16_t>(gemId);
  }
  changeRecordCount(gem->data(), -1);
  buildItemList(2, nCategory);
}
