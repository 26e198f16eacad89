// What the goods screen shows of its selection: names, texts, colours and
// icons, the refine, inlay and enchant panels' values, and the hero's
// scroll and gem lists.
#include <string>
#include <vector>

#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/screens/UI_Goods.h"
#include "game/world/Game.h"

using goods::piece;

// Worn source (0) treats index as a gear slot. Any other source treats it as a list index and
// returns null when out of range. The const_cast lets refine, inlay and enchant write into list
// entries.
int16_t* UI_Goods::selectedRecord(int index) const {
  if (itemSource == 0) return wornRecord(index);
  if (index < 0 || static_cast<size_t>(index) >= pItemList.size()) return nullptr;
  return const_cast<int16_t*>(pItemList[static_cast<size_t>(index)].data());
}

// Maps a list entry to the hero's own bag record through pEntryIndex. This gives the rules code a
// second copy to change with the list entry. It returns null for non-gear kinds, a bad index, a
// missing bag, or a bag slot that is not an equip record.
int16_t* UI_Goods::bagRecordOf(int listIndex) const {
  XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  if (hero == nullptr || hero->pBag == nullptr) return nullptr;
  const auto i = static_cast<size_t>(listIndex);
  if (listIndex < 0 || i >= pItemList.size() || i >= pEntryIndex.size()) return nullptr;
  const ItemEntry& entry = pItemList[i];
  if (!isGearKind(entry[3])) return nullptr;
  const int bagIndex = pEntryIndex[i];
  if (bagIndex < 0 || bagIndex >= hero->pBag->size()) return nullptr;
  auto* record = static_cast<int16_t*>(hero->pBag->at(bagIndex));
  return goods::isEquipRecord(record) ? record : nullptr;
}

// Worn records store the table row plus one, while list entries store the row itself. A worn
// record holding 5 gives row 4.
int UI_Goods::recordRow(const int16_t* record) const {
  if (record == nullptr) return -1;
  return itemSource == 0 ? record[0] - 1 : record[0];
}

// Only list entries count as stacks: kind 1 comes from the item table and kind 2 from the stuff
// table. Worn records never do.
bool UI_Goods::isStackEntry(const int16_t* record) const {
  return itemSource == 1 && (record[1] == 1 || record[1] == 2);
}

std::string UI_Goods::stackNames(const int16_t* record, int n) const {
  const bool item = record[1] == 1;
  Vector* table = item ? tables::itemTable(pCanvas) : tables::stuffTable(pCanvas);
  // Stuff ids follow the item rows. Id 120 with 100 item rows is stuff row 20.
  const int row = item ? record[0] : record[0] - pGame->player->nItemRows;
  // Piece 0 of a table text is the name and piece 1 its description, as the callers use them.
  return piece(tables::text(table, row, 0), n);
}

std::string UI_Goods::itemName(int index) {
  const int16_t* record = selectedRecord(index);
  if (record == nullptr) return std::string();
  if (isStackEntry(record)) return stackNames(record, 0);
  std::string name = piece(tables::text(tables::equipTable(pCanvas), recordRow(record), 0), 0);
  // The refine prefix is added last, so it leads. Level 3 on an excellent piece reads "+3", then
  // the excellent word, then the name.
  if (record[9] != 0) name = byLanguage(txtExcellent) + name;
  if (record[8] > 0) name = "+" + std::to_string(record[8]) + name;
  return name;
}

std::string UI_Goods::itemSummary(int index) {
  const int16_t* record = selectedRecord(index);
  if (record == nullptr) return std::string();
  if (isStackEntry(record)) return stackNames(record, 1);
  // List entries of kind 3 have no summary or description text.
  if (itemSource == 1 && record[1] == 3) return std::string();
  std::string line;
  formatStatLine(recordRow(record), &line);
  return line;
}

std::string UI_Goods::itemDescription(int index) {
  const int16_t* record = selectedRecord(index);
  if (record == nullptr) return std::string();
  if (isStackEntry(record)) return stackNames(record, 1);
  if (itemSource == 1 && record[1] == 3) return std::string();
  // Excellent pieces take their description from piece 2 instead of piece 1.
  return piece(tables::text(tables::equipTable(pCanvas), recordRow(record), 0), record[9] != 0 ? 2 : 1);
}

int UI_Goods::itemNameColour(int index) {
  const int16_t* record = selectedRecord(index);
  if (record == nullptr) return qualityColour(0);
  // Worn pieces and list kinds below 9 read quality from equipment column 21. Other entries read
  // it from item column 13.
  if (itemSource == 0 || record[3] < 9) {
    return qualityColour(tables::number(tables::equipTable(pCanvas), recordRow(record), 21));
  }
  return qualityColour(tables::number(tables::itemTable(pCanvas), record[0], 13));
}

void UI_Goods::loadItemIcon(int index) {
  if (const int16_t* record = selectedRecord(index)) nItemIcon = record[10];
}

namespace {
// The index the preparations act on: the list entry or the gear slot.
int detailIndex(const UI_Goods& s) { return itemSource == 1 ? s.nSelected : s.nCategory; }
}  // namespace

// Old lines are cleared first so that shorter text leaves no stale lines. The summary wraps at
// width 250 into at most kDescLineCapacity lines.
void UI_Goods::prepareItemDetail() {
  const int index = detailIndex(*this);
  loadItemIcon(index);
  sItemName = itemName(index);
  nNameColour = itemNameColour(index);
  for (std::string& line : sDescLines) line.clear();
  const std::string summary = itemSummary(index);
  nDescLineCount = pCanvas->wrapText(summary.c_str(), 250, true, 0, true, sDescLines, kDescLineCapacity);
}

void UI_Goods::prepareFullDescription() {
  const int index = detailIndex(*this);
  sItemName = itemName(index);
  std::string text = itemDescription(index);
  const int16_t* record = selectedRecord(index);
  if (record != nullptr) {
    Vector* items = tables::itemTable(pCanvas);
    const int row = recordRow(record);
    // A worn piece is a weapon when the slot is 0. A list entry is a weapon when its kind is 1.
    const bool weapon = itemSource == 0 ? nCategory == 0 : record[3] == 1;
    if (weapon) {
      text += byLanguage(txtEnchantsCaption);
      // Enchantment ids sit 34 rows into the item table, and gem ids 7 rows in.
      text += record[4] == 0 ? byLanguage(txtNone) : piece(tables::text(items, record[4] + 34, 0), 1);
    }
    const int sockets = goods::clampSockets(tables::number(tables::equipTable(pCanvas), row, 35));
    if (sockets > 0 && (itemSource == 0 || record[3] < 9)) {
      for (int k = 1; k <= sockets; ++k) {
        // Socket k (1 to 3) is stored at record[4 + k], that is record[5] to record[7].
        const int gem = record[4 + k];
        text += byLanguage(txtSlotCaption) + std::to_string(k) + ":";
        text += gem == 0 ? byLanguage(txtNone) : piece(tables::text(items, gem + 7, 0), 1);
      }
    }
    const int level = record[8];
    if (level > 0) {
      text += byLanguage(txtRefineCaption) + std::to_string(pGame->player->refineBonus(row, weapon ? 1 : 0, level));
      text += weapon ? byLanguage(txtAttack) : byLanguage(txtDefence);
    }
  }
  for (std::string& line : sDescLines) line.clear();
  nDescLineCount = pCanvas->wrapText(text.c_str(), 250, true, 0, true, sDescLines, kDescLineCapacity);
}

void UI_Goods::prepareRefineView() {
  const int index = detailIndex(*this);
  sItemName = itemName(index);
  loadItemIcon(index);
  if (const int16_t* record = selectedRecord(index)) nRefineLevel = record[8];
}

// Material 0 is the stone of a chance refine and material 1 the stone of a sure refine, matching
// refine's kRefineMaterialRow[sure ? 1 : 0]. The count is 0 when the hero has no stack of it.
void UI_Goods::loadRefineMaterials() {
  XPlayer* hero = pGame->player;
  for (int i = 0; i < 2; ++i) {
    const int row = goods::kRefineMaterialRow[i];
    const std::string names = tables::text(tables::itemTable(pCanvas), row, 0);
    sMaterialName[i] = piece(names, 0);
    sMaterialText[i] = piece(names, 1);
    const int16_t* stack = goods::stackAt(hero, row);
    nMaterialCount[i] = stack != nullptr ? stack[2] : 0;
  }
}

// A bag selection reads its own enchantment. Otherwise only the worn weapon in slot 0 is read. A
// missing record leaves the previous id. With id 0 the text and icon are left as they were, and
// paintEnchant draws them only for a nonzero id.
void UI_Goods::loadEnchantment() {
  if (itemSource == 1) {
    if (const int16_t* entry = selectedRecord(nSelected)) nEnchantId = entry[4];
  } else if (const int16_t* weapon = wornRecord(0)) {
    nEnchantId = weapon[4];
  }
  if (nEnchantId == 0) {
    sEnchantName = byLanguage(txtNoEnchant);
    return;
  }
  Vector* items = tables::itemTable(pCanvas);
  const std::string names = tables::text(items, nEnchantId + 34, 0);
  sEnchantName = piece(names, 0);
  sEnchantText = piece(names, 1);
  nEnchantIcon = tables::number(items, nEnchantId + 34, 14);
}

void UI_Goods::loadSockets() {
  // With no record, the previous count and gems stay. All three gem fields are copied even when
  // the piece has fewer sockets.
  const int16_t* record = itemSource == 1 ? selectedRecord(nSelected) : wornRecord(nCategory);
  if (record != nullptr) {
    nSocketCount = static_cast<int8_t>(goods::clampSockets(socketCount(recordRow(record))));
    for (int k = 0; k < 3; ++k) nSocketGem[k] = record[5 + k];
  }
  Vector* items = tables::itemTable(pCanvas);
  for (int k = 0; k < nSocketCount; ++k) {
    // Empty sockets get only the no-gem name. paintInlay draws the icon and text just for filled
    // ones.
    if (nSocketGem[k] == 0) {
      sSocketName[k] = byLanguage(txtNoGem);
      continue;
    }
    const std::string names = tables::text(items, nSocketGem[k] + 7, 0);
    sSocketName[k] = piece(names, 0);
    sSocketText[k] = piece(names, 1);
    nSocketIcon[k] = tables::number(items, nSocketGem[k] + 7, 14);
  }
}

namespace {
// How many stack entries have the use kind.
int16_t countOfKind(const GameUI::ItemList& stacks, int kind) {
  int16_t n = 0;
  for (const GameUI::ItemEntry& entry : stacks) {
    if (entry[3] == kind) ++n;
  }
  return n;
}

// Replaces a hero list by (stack index, count, position) of every stack
// entry of the use kind; `found` is how many there are.
void rebuildPickList(const GameUI::ItemList& stacks, int kind, int16_t found, int16_t*& list,
                     int16_t& count) {
  // The old array is freed on every rebuild. A count of zero leaves the list null.
  delete[] list;
  list = nullptr;
  count = found;
  if (count == 0) return;
  // Each pick is three shorts: table row, stack count, and position in the stack list. pickedStack
  // in the rules code reads the position back.
  list = new int16_t[count * 3]();
  int n = 0;
  // Stopping at count keeps the writes inside the array even if the stack list gained matches
  // since the count was taken.
  for (size_t i = 0; i < stacks.size() && n < count; ++i) {
    if (stacks[i][3] != kind) continue;
    list[n * 3] = stacks[i][0];
    list[n * 3 + 1] = stacks[i][2];
    list[n * 3 + 2] = static_cast<int16_t>(i);
    ++n;
  }
}

// Name and text of a picked entry, or "Null" / "无" past the list.
int pickEntry(GameCanvas* canvas, const int16_t* list, int count, int i, std::string& name,
              std::string& text) {
  // Out of range, including an empty list, gives the none name and index -1. The panels then draw
  // the name alone.
  if (i < 0 || i >= count || list == nullptr) {
    name = byLanguage(txtNone);
    return -1;
  }
  const std::string names = tables::text(tables::itemTable(canvas), list[i * 3], 0);
  name = piece(names, 0);
  text = piece(names, 1);
  return i;
}
}  // namespace

int16_t UI_Goods::countScrolls() { return countOfKind(pStackList, goods::kScrollKind); }
int16_t UI_Goods::countGems() { return countOfKind(pStackList, goods::kGemKind); }

void UI_Goods::buildScrollList() {
  XPlayer* hero = pGame->player;
  rebuildPickList(pStackList, goods::kScrollKind, countScrolls(), hero->pScrollList, hero->nScrollCount);
}

void UI_Goods::buildGemList() {
  XPlayer* hero = pGame->player;
  rebuildPickList(pStackList, goods::kGemKind, countGems(), hero->pGemList, hero->nGemCount);
}

// The list is rebuilt on each pick so that counts include whatever was just consumed.
void UI_Goods::selectScroll(int i) {
  buildScrollList();
  XPlayer* hero = pGame->player;
  nScrollIndex = pickEntry(pCanvas, hero->pScrollList, hero->nScrollCount, i, sScrollName, sScrollText);
}

void UI_Goods::selectGem(int i) {
  buildGemList();
  XPlayer* hero = pGame->player;
  nGemIndex = pickEntry(pCanvas, hero->pGemList, hero->nGemCount, i, sGemName, sGemText);
}
