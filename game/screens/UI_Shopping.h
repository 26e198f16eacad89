#pragma once
// The item shop a shopkeeper opens (level state 17): 21 slots a page over
// a catalogue built from the tables' catalogue bits, the selected item's
// name and wrapped text, its gold price and the buy button. Potions (item
// kinds 9 and 10) are sold in fives.
//
// One instance, made by `shared` on first use and never destroyed. Owns the
// catalogue (the base's pItemList) and its own text panel.
//
// Code: UI_Shopping.cpp (life, selection and texts), UI_ShoppingView.cpp
// (paint and touch).
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Shopping : public GameUI {
 public:
  static constexpr int kSlotsPerPage = 21;
  static constexpr int kDescLineCapacity = 40;

  explicit UI_Shopping(Game* game);

  static UI_Shopping* shared(Game* game);
  // Page 0, slot 0, selection 0, and its text panel (the catalogue is built
  // before).
  void open();
  // Opens the shop over catalogue list `list`, as a shopkeeper's trigger
  // does: level state 17, shown, a screen open, the catalogue built, open.
  static UI_Shopping* openCatalogue(Game* game, int list);
  // Fills name, price and text lines for a catalogue index; past the
  // catalogue only the name and the lines are emptied.
  void selectItem(int index);
  // "+n", "Excellent" and the name of an entry (equipment); the first
  // '/'-piece of the row's text otherwise.
  std::string itemName(int index);
  // The stat line of equipment; the second '/'-piece otherwise.
  std::string itemText(int index);
  // Gold price of the selected entry (potions: five of them).
  int currentPrice();
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  int32_t nSlot = 0;       // selected slot of the page, 0-20
  int32_t nPage = 0;       // shown page
  int32_t nLastPage = 0;   // catalogue length / 21, refreshed by paint
  std::string sItemName;   // name of the selected item
  std::string sDescLines[kDescLineCapacity];
  int32_t nLineCount = 0;
  int32_t nNameColour = 0xFFFFFF;
  int32_t nPrice = 0;

 private:
  // The catalogue entry at an index; null past the catalogue.
  const ItemEntry* entryAt(int index) const;
  // The table of an entry's source (equipment, items, stuff, treasures) and
  // the entry's row in it.
  Vector* sourceTable(const ItemEntry& entry, int* row) const;
  // Quality colour of an entry's name: equipment column 21, items column
  // 13, anything else white.
  int nameColour(const ItemEntry& entry) const;
  void registerZones();
  void turnPage(int delta);
  void buy();
};
