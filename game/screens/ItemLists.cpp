// Item lists: the hero's containers and the shop catalogue as lists of
// entries, their grid cells and prices, and the two operations that move
// items between an entry and the hero.
#include <cstdint>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GameUI.h"
#include "game/screens/GoodsTables.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

// A stack never holds more than 99; addBoughtItem refuses any purchase that would pass this.
constexpr int kStackCap = 99;
constexpr int kBagFullLine = 40;
// Kinds from 9 up are counted in stacks rather than kept as equipment records; changeItemCount
// draws the same line with kind > 8.
constexpr int kFirstStackKind = 9;
// The index of the treasure table in the catalogue's sources, written into entry[1]; entries with
// it go to pTreasures and never touch the battle's bag count.
constexpr int kTreasureSource = 3;

using goods::stackAt;

uint32_t recordCount(int16_t** records) { return records ? e2d::arrayLength(records) : 0; }

// The entry form of a stack record.
GameUI::ItemEntry stackEntry(int index, const int16_t* stack) {
  // Only fields 0-3 and the icon (10) are set, the rest stay zero: field 0 is the stack's index in
  // its container, and stack[4] is the icon, the reverse of what addBoughtItem writes back.
  GameUI::ItemEntry entry{};
  entry[0] = static_cast<int16_t>(index);
  entry[1] = stack[1];
  entry[2] = stack[2];
  entry[3] = stack[3];
  entry[10] = stack[4];
  return entry;
}

// The hero's non-empty stacks of a container, in index order.
void appendStacks(int16_t** records, GameUI::ItemList* out) {
  for (uint32_t i = 0; i < recordCount(records); ++i) {
    const int16_t* stack = stackAt(records, static_cast<int>(i));
    // Empty stacks (count below 1) are left out, but each kept entry keeps its container index, so
    // the ids can have gaps.
    if (stack != nullptr && stack[2] >= 1) out->push_back(stackEntry(static_cast<int>(i), stack));
  }
}

}  // namespace

// Both lists are emptied first, so a mode other than 1 or 2, or a bag view without a hero, leaves
// them empty.
void GameUI::buildItemList(int mode, int category) {
  pItemList.clear();
  pBagList.clear();
  XPlayer* player = hero();
  if (mode == kCatalogueMode) {
    // The shift takes the low five bits, as the machine's shift does.
    const int shift = static_cast<int8_t>(pGame != nullptr ? pGame->nShopList : 0) & 31;
    auto inCatalogue = [shift](Vector* table, int row, int column) {
      // Example: a catalogue cell of 5 (binary 101) is listed for shifts 0 and 2 but not for shift
      // 1.
      return ((static_cast<uint32_t>(tables::number(table, row, column)) >> shift) & 1) != 0;
    };
    const int itemRows = player != nullptr ? player->nItemRows : 0;
    struct Source {
      Vector* table;
      int catalogueColumn, kindColumn, iconColumn, idOffset;
      bool equipment;
    };
    // The array position becomes the entry's source (entry[1]), which itemPrice and addBoughtItem
    // read back. Stuff ids are offset by the hero's item row count so they follow the item rows;
    // itemPrice subtracts it again.
    const Source sources[4] = {
        {tables::equipTable(pCanvas), 20, 1, 22, 0, true},
        {tables::itemTable(pCanvas), 12, 1, 14, 0, false},
        {tables::stuffTable(pCanvas), 5, 2, 6, itemRows, false},
        {tables::treasureTable(pCanvas), 3, 1, 10, 0, false},
    };
    for (int source = 0; source < 4; ++source) {
      const Source& s = sources[source];
      for (int row = 0; row < tables::rowCount(s.table); ++row) {
        if (!inCatalogue(s.table, row, s.catalogueColumn)) continue;
        ItemEntry entry{};
        entry[0] = static_cast<int16_t>(s.idOffset + row);
        entry[1] = static_cast<int16_t>(source);
        // Each catalogue entry stands for one unit; addBoughtItem multiplies by the bought count.
        entry[2] = 1;
        entry[3] = static_cast<int16_t>(tables::number(s.table, row, s.kindColumn));
        entry[10] = static_cast<int16_t>(tables::number(s.table, row, s.iconColumn));
        if (s.equipment) {
          // Class mask and required level come from the equipment columns that canWearClass and
          // canWearLevel read.
          entry[11] = static_cast<int16_t>(tables::number(s.table, row, 36));
          entry[12] = static_cast<int16_t>(tables::number(s.table, row, 37));
        }
        pItemList.push_back(entry);
      }
    }
    return;
  }
  if (mode != kBagMode || player == nullptr) return;
  const bool all = category == kEverythingCategory;
  std::vector<int16_t> index;
  ItemList bag;
  for (int i = 0; player->pBag != nullptr && i < player->pBag->size(); ++i) {
    const auto* record = static_cast<const int16_t*>(player->pBag->at(i));
    if (!goods::isEquipRecord(record)) continue;
    // Category k keeps records of kind k + 1 with a count above 0; category 10 keeps every
    // equipment record whatever its kind or count.
    if (!all && !(record[3] == category + 1 && record[2] > 0)) continue;
    ItemEntry entry{};
    for (int f = 0; f < kEquipRecordLen; ++f) entry[f] = record[f];
    bag.push_back(entry);
    // Each kept record's position in the bag, for pEntryIndex.
    index.push_back(static_cast<int16_t>(i));
  }
  ItemList stacks;
  appendStacks(player->pStacks, &stacks);
  ItemList treasures;
  if (all) appendStacks(player->pTreasures, &treasures);

  pItemList = bag;
  // Stacks are appended only for categories 8 and above, treasures only for category 10, and
  // always after the bag entries.
  if (category >= kStacksCategory) pItemList.insert(pItemList.end(), stacks.begin(), stacks.end());
  pItemList.insert(pItemList.end(), treasures.begin(), treasures.end());
  if (!pItemList.empty()) {
    // Bag entries come first, so the first index.size() slots line up with them; stack and
    // treasure entries get 0. When the list is empty pEntryIndex is left as it was.
    pEntryIndex.assign(pItemList.size(), 0);
    for (size_t j = 0; j < index.size(); ++j) pEntryIndex[j] = index[j];
  }
  pStackList = stacks;
  if (!bag.empty()) pBagList = bag;
}

int16_t GameUI::listCellCount(int shape, int list) const {
  int n = 0;
  int rows = 0;
  if (list == 0 || list == 1) {
    n = static_cast<int>(list == 0 ? pItemList.size() : pBagList.size());
    rows = pGrid[1];
  }
  const int columns = pGrid[0];
  const int page = columns * rows;
  // Shape 0 pads to whole pages. Example: a 3 x 4 grid (page 12) gives 12 for 5 entries, 12 for 12
  // and 24 for 13.
  if (shape == 0) {
    if (page <= 0) return static_cast<int16_t>(n);  // no grid: no pages
    if (n <= page) return static_cast<int16_t>(page);
    if (n % page == 0) return static_cast<int16_t>(n);
    return static_cast<int16_t>((n / page + 1) * page);
  }
  // Shape 1 pads to whole rows: with 4 columns, 5 entries take 8 cells. A list number other than 0
  // or 1 counts as empty here and gives 7.
  if (shape == 1) {
    if (n == 0) return 7;
    if (columns <= 0) return static_cast<int16_t>(n);
    if (n % columns == 0) return static_cast<int16_t>(n);
    return static_cast<int16_t>((n / columns + 1) * columns);
  }
  return 0;
}

int GameUI::itemPrice(const ItemEntry& entry) const {
  switch (entry[1]) {
    case 0:
      return tables::number(tables::equipTable(pCanvas), entry[0], 19);
    case 1: {
      const int price = tables::number(tables::itemTable(pCanvas), entry[0], 11);
      // The two potion kinds are sold in fives.
      return entry[3] == 9 || entry[3] == 10 ? price * 5 : price;
    }
    case 2: {
      XPlayer* player = hero();
      const int itemRows = player != nullptr ? player->nItemRows : 0;
      // Example: with 40 item rows, stuff entry 43 reads stuff row 3.
      return tables::number(tables::stuffTable(pCanvas), entry[0] - itemRows, 3);
    }
    case 3:
      return tables::number(tables::treasureTable(pCanvas), entry[0], 2);
    default:
      return 0;
  }
}

bool GameUI::addBoughtItem(const ItemEntry& entry, int count) {
  XPlayer* player = hero();
  if (player == nullptr || pGame->battle == nullptr) return false;
  const int kind = entry[3];
  // A catalogue entry below kind 9 that is not a treasure becomes a new bag record; everything
  // else adds to an existing stack.
  if (kind < kFirstStackKind && entry[1] != kTreasureSource) {
    // Only the gear kinds have a slot to be worn in.
    if (kind < 1 || player->pBag == nullptr) return false;
    // The battle's bag count is asked first; when it refuses, no record is made.
    if (!pGame->battle->adjustBagCount(entry[0], 1, 1, false)) return false;
    // Zero-filled and handed to the bag, which owns it from here on; changeItemCount frees such
    // records with delete[].
    auto* record = new int16_t[kEquipRecordLen]();
    record[0] = entry[0];
    record[1] = entry[1];
    player->fillEquipRecord(record, entry[0]);
    // Fields 3-12 from the entry override what fillEquipRecord wrote, and the count is set to 1,
    // so one piece is added whatever count says.
    for (int f = 3; f <= 12; ++f) record[f] = entry[f];
    record[2] = 1;
    player->pBag->append(record);
    return true;
  }
  const bool treasure = entry[1] == kTreasureSource;
  int16_t* stack = stackAt(treasure ? player->pTreasures : player->pStacks, entry[0]);
  if (stack == nullptr) return false;
  // A stack holds at most 99: a purchase past that changes nothing.
  if (stack[2] + entry[2] * count > kStackCap) {
    showBagFullMessage();
    return false;
  }
  // Treasures skip the battle's bag count and are only counted in their stack.
  if (!treasure && !pGame->battle->adjustBagCount(entry[0], kind, 1, false)) return false;
  stack[0] = entry[0];
  stack[1] = entry[1];
  stack[2] = static_cast<int16_t>(stack[2] + entry[2] * count);
  stack[3] = entry[3];
  stack[4] = entry[10];
  return true;
}

void GameUI::showBagFullMessage() {
  if (pGame == nullptr) return;
  DialogBox::shared(pGame)->showText(pGame->textLine(kBagFullLine), nullptr, 2);
}

void GameUI::changeRecordCount(const int16_t* r, int delta) {
  // Maps the record layout to the arguments: id 0, kind 3, source 1, upgrades 4-9, affix ids 13-16
  // and values 17-20; fields 2 and 10-12 take no part.
  changeItemCount(r[0], r[3], delta, r[1], r[4], r[5], r[6], r[7], r[8], r[9], r[13], r[14], r[15], r[16],
                  r[17], r[18], r[19], r[20]);
}

bool GameUI::buyEquipmentForDiamonds(int item, int type, int price) {
  // Funds are checked before the bag is asked, and the price is taken only after giveItem accepted
  // the piece.
  if (pCanvas->nDiamonds < price) {
    showInsufficientFunds(2);
    return false;
  }
  // Diamonds go only for a piece the bag took.
  XPlayer* player = hero();
  if (player == nullptr || !player->giveItem(item, type, 1, false, false)) {
    showBagFullMessage();
    return false;
  }
  pCanvas->nDiamonds -= price;
  showToast(byLanguage(txtBought).c_str());
  return true;
}

void GameUI::changeItemCount(int id, int kind, int delta, int source, int enchantment, int gem1,
                             int gem2, int gem3, int refine, int excellent, int affix1, int affix2,
                             int affix3, int affix4, int value1, int value2, int value3,
                             int value4) {
  XPlayer* player = hero();
  if (player == nullptr) return;
  if (kind > 8) {
    const bool treasure = source == kTreasureSource;
    int16_t* stack = stackAt(treasure ? player->pTreasures : player->pStacks, id);
    if (stack == nullptr) return;
    // A decrease on an empty stack is ignored, and the battle's count is not touched either.
    if (delta < 0 && stack[2] <= 0) return;
    if (!treasure && pGame->battle != nullptr) {
      pGame->battle->adjustBagCount(id, kind, delta, false);
    }
    int count = stack[2] + delta;
    // The count floors at 0: a stack of 3 with delta -5 ends at 0, not -2.
    if (count < 1) count = 0;
    stack[2] = static_cast<int16_t>(count);
    return;
  }
  if (player->pBag == nullptr) return;
  // The first six values are compared with record fields 4-9, the last eight with fields 13-20;
  // icon, class mask and level are not compared.
  const int wanted[14] = {enchantment, gem1,   gem2,   gem3,   refine, excellent, affix1,
                          affix2,      affix3, affix4, value1, value2, value3,    value4};
  for (int i = 0; i < player->pBag->size(); ++i) {
    auto* record = static_cast<int16_t*>(player->pBag->at(i));
    if (!goods::isEquipRecord(record) || record[0] != id) continue;
    bool same = true;
    for (int f = 0; f < 6; ++f) same = same && record[4 + f] == wanted[f];
    for (int f = 0; f < 8; ++f) same = same && record[13 + f] == wanted[6 + f];
    if (!same) continue;
    if (pGame->battle != nullptr) pGame->battle->adjustBagCount(id, kind, -1, false);
    // Removes the first match only and returns at once, so the loop never goes on over the shifted
    // bag.
    delete[] record;
    player->pBag->removeAt(i);
    return;
  }
}
