// The item shop's life, selection and texts.
#include "game/screens/UI_Shopping.h"

#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/world/Game.h"

namespace {

constexpr int kShopState = 17;
constexpr int kTextWidth = 250;
// Values of an entry's source column (entry[1]). Any other value reads the treasure table.
constexpr int kEquipSource = 0;
constexpr int kItemSource = 1;
constexpr int kStuffSource = 2;

}  // namespace

UI_Shopping::UI_Shopping(Game* game) : GameUI(game) {}

UI_Shopping* UI_Shopping::shared(Game* game) { return sharedScreen<UI_Shopping>(game); }

void UI_Shopping::open() {
  // Resets page, slot and selection, then fills the text panel for entry 0. An empty catalogue
  // leaves the name empty.
  nPage = 0;
  nSlot = 0;
  nSelected = 0;
  selectItem(0);
}

UI_Shopping* UI_Shopping::openCatalogue(Game* game, int list) {
  UI_Shopping* shop = shared(game);
  Game::accessVar(game, 0, kShopState, true);
  shop->bHidden = false;
  game->bScreenOpen = true;
  game->nShopKind = 2;
  // Only the low 8 bits of the list number are kept.
  game->nShopList = static_cast<uint8_t>(list);
  // The catalogue is built before open, so selecting entry 0 finds it.
  shop->buildItemList(kCatalogueMode, list);
  shop->open();
  return shop;
}

const GameUI::ItemEntry* UI_Shopping::entryAt(int index) const {
  // Negative indices and indices past the catalogue both give null.
  if (index < 0 || static_cast<size_t>(index) >= pItemList.size()) return nullptr;
  return &pItemList[static_cast<size_t>(index)];
}

void UI_Shopping::selectItem(int index) {
  const ItemEntry* entry = entryAt(index);
  // The text lines are emptied on both paths, so a missing entry shows no stale text.
  for (std::string& line : sDescLines) line.clear();
  if (entry == nullptr) {
    sItemName.clear();
    return;
  }
  sItemName = itemName(index);
  nNameColour = nameColour(*entry);
  // The price comes from nSelected, not from index, so callers set nSelected first, as open,
  // turnPage and handleTouch do.
  nPrice = currentPrice();
  const std::string text = itemText(index);
  nLineCount = pCanvas->wrapText(text.c_str(), kTextWidth, true, 0, true, sDescLines, kDescLineCapacity);
}

Vector* UI_Shopping::sourceTable(const ItemEntry& entry, int* row) const {
  *row = entry[0];
  switch (entry[1]) {
    case kEquipSource: return tables::equipTable(pCanvas);
    case kItemSource: return tables::itemTable(pCanvas);
    case kStuffSource:
      // Stuff ids count on from the item rows.
      if (XPlayer* player = hero()) *row -= player->nItemRows;
      return tables::stuffTable(pCanvas);
    default: return tables::treasureTable(pCanvas);
  }
}

std::string UI_Shopping::itemName(int index) {
  const ItemEntry* entry = entryAt(index);
  if (entry == nullptr) return std::string();
  const ItemEntry& e = *entry;
  int row = 0;
  Vector* table = sourceTable(e, &row);
  std::string name = goods::piece(tables::text(table, row, 0), 0);
  if (e[1] == kEquipSource) {
    // The excellent prefix goes on first and "+n" goes in front of it, giving "+3", then
    // Excellent, then the name. Here entry[9] marks excellent and entry[8] is the plus level.
    if (e[9] > 0) name = byLanguage(txtExcellent) + name;
    if (e[8] > 0) name = "+" + std::to_string(e[8]) + name;
  }
  return name;
}

std::string UI_Shopping::itemText(int index) {
  const ItemEntry* entry = entryAt(index);
  if (entry == nullptr) return std::string();
  const ItemEntry& e = *entry;
  if (e[1] == kEquipSource) {
    std::string line;
    // Equipment text is the stat line formatted from its row, not the table's text.
    formatStatLine(e[0], &line);
    return line;
  }
  int row = 0;
  Vector* table = sourceTable(e, &row);
  return goods::piece(tables::text(table, row, 0), 1);
}

int UI_Shopping::currentPrice() {
  const ItemEntry* entry = entryAt(nSelected);
  return entry != nullptr ? itemPrice(*entry) : 0;
}

int UI_Shopping::nameColour(const ItemEntry& entry) const {
  // Equipment reads quality from column 21 and items from column 13.
  if (entry[1] == kEquipSource) return qualityColour(tables::number(tables::equipTable(pCanvas), entry[0], 21));
  if (entry[1] == kItemSource) return qualityColour(tables::number(tables::itemTable(pCanvas), entry[0], 13));
  return qualityColour(0);
}
