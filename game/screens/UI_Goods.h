#pragma once
// The items and equipment screen of a level (level state 7, menu tab 1):
// the hero figure, the stat panel, the equipment tabs on two pages, a grid
// of 15 entries a page from the bag and the stacks, the selected item's
// name and text, the purse, and one of five panels (action menu,
// description, inlay, refine, enchant). It also holds the rules of
// refining, inlaying and enchanting.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// nothing beyond the base's lists: the texts below are its own values, the
// hero's scroll and gem lists belong to the hero.
//
// Code by concern: UI_GoodsDetail.cpp (what the screen shows of the
// selection), UI_GoodsPaint.cpp, UI_GoodsTouch.cpp (zones and codes),
// UI_GoodsTutorial.cpp, UI_GoodsActions.cpp (equip, use, sell),
// UI_GoodsRules.cpp (refine, inlay, enchant).
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Goods : public GameUI {
 public:
  // The panels of `nPanel`.
  enum Panel { kPanelNone = 0, kPanelMenu = 1, kPanelDescription = 2, kPanelInlay = 3,
               kPanelRefine = 4, kPanelEnchant = 5 };
  static constexpr int kGridCells = 15;        // cells of a grid page
  static constexpr int kPickerCells = 12;      // cells of a gem or scroll page
  static constexpr int kDescLineCapacity = 40;
  static constexpr int kTopRefineLevel = 10;

  explicit UI_Goods(Game* game);

  // The singleton (made on first use).
  static UI_Goods* shared(Game* game);
  // Resets tab, page, cell, category and panel and lists the bag's weapons.
  void open();
  // The singleton opened and fading in, as the menu bar and the HUD open it.
  static UI_Goods* openWithFade(Game* game);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  // ---- What the screen shows of the selection (UI_GoodsDetail.cpp) ----
  // The index is a gear slot while itemSource is 0, a list index while 1.
  std::string itemName(int index);
  std::string itemSummary(int index);
  std::string itemDescription(int index);
  int itemNameColour(int index);
  void loadItemIcon(int index);
  void prepareItemDetail();
  void prepareFullDescription();
  void prepareRefineView();
  void loadRefineMaterials();
  void loadEnchantment();
  void loadSockets();
  int16_t countScrolls();
  int16_t countGems();
  void buildScrollList();
  void buildGemList();
  void selectScroll(int i);
  void selectGem(int i);

  // ---- Equip, use and sell (UI_GoodsActions.cpp) ----
  // Mode 0 equips entry nSelected, mode 2 uses it; quiet shows no toast.
  void equipOrUse(int mode, bool quiet);
  // Sells the selected list entry; false when the handling ends there
  // (a worn item, or a cell past the list).
  bool sellSelection();

  // ---- Refine, inlay and enchant (UI_GoodsRules.cpp) ----
  // One refine try on the selection with the rolling (sure false) or the
  // sure material.
  void refine(int index, int unusedA, int unusedB, bool sure);
  void applyEnchant(int index, int enchantmentId);
  void insertGem(int index, int gemId);
  // The enchant and inlay buttons: the selected scroll or gem, when one is.
  void useScroll();
  void useGem();

  // ---- Members ----
  std::string sItemName;                     // display name of the selection
  std::string sDescLines[kDescLineCapacity];  // its text, wrapped
  int32_t nDescLineCount = 0;
  int32_t nItemIcon = 0;                     // icon module of the selection
  int32_t nNameColour = 0;                   // 0xRRGGBB of sItemName
  int32_t nRefineLevel = 0;                  // refine level on the refine panel
  int32_t nTab = 0;                          // touched tab 0-3; -1 while a grid cell is the selection
  int32_t nEquipPage = 0;                    // tab page 0 or 1
  int32_t nCell = -1;                        // selected grid cell 0-14; -1 none
  int32_t nListPage = 0;                     // shown grid page
  int32_t nListLastPage = 0;                 // entries / 15
  int32_t nPanel = 0;                        // Panel
  int32_t nEnchantId = 0;                    // enchantment of the selection
  std::string sEnchantText;
  std::string sEnchantName;
  int32_t nScrollCell = 0;                   // highlighted scroll cell 0-11
  int32_t nScrollPage = 0;
  int32_t nScrollIndex = -1;                 // selected scroll of the hero's list; -1 none
  std::string sScrollText;
  std::string sScrollName;
  int32_t nEnchantIcon = 0;
  int32_t nSocketGem[3] = {};                // gem id per socket, 0 empty
  std::string sSocketName[3];
  std::string sSocketText[3];
  int32_t nSocketIcon[3] = {};
  int32_t nSocket = 0;                       // selected socket 0-2
  int32_t nGemCell = 0;                      // highlighted gem cell 0-11
  int32_t nGemPage = 0;
  int32_t nGemIndex = -1;                    // selected gem of the hero's list; -1 none
  std::string sGemName;
  std::string sGemText;
  int8_t nSocketCount = 0;                   // sockets of the selection (0-3)
  std::string sMaterialName[2];
  std::string sMaterialText[2];
  int32_t nMaterialCount[2] = {};
  int32_t nMenuKind = 0;                     // 0 equipment menu, 1 item menu

 private:
  // The record the screen acts on: the worn record of gear slot `slot`
  // (only when the slot is worn) while itemSource is 0, entry `index` of
  // pItemList while 1; null when there is none.
  int16_t* selectedRecord(int index) const;
  // The hero's bag record a list entry was copied from; null for a stack
  // entry or an index outside the list.
  int16_t* bagRecordOf(int listIndex) const;
  // The equipment row of a record: the worn id - 1 while itemSource is 0,
  // the entry's row while 1.
  int recordRow(const int16_t* record) const;
  // A list entry of an item or stuff stack (not gear, not a treasure).
  bool isStackEntry(const int16_t* record) const;
  // Piece n of a stack entry's item or stuff table text (0 name, 1 text).
  std::string stackNames(const int16_t* record, int n) const;

  // Touch handling (UI_GoodsTouch.cpp).
  void registerZones();
  void actOnCode(int code);
  void touchTab(int t);
  void touchCell(int m);
  // False when the item has no socket (the toast ends the handling).
  bool openInlayPanel();
  void openEnchantPanel();
  void openDescription();
  void turnEquipPage(int page);
  void turnPickerPage(int code, bool gems);

  // The tutorials (UI_GoodsTutorial.cpp): true when one runs and took the
  // tick.
  bool runTutorial(int touch);
  void endTutorial();

  // Painting (UI_GoodsPaint.cpp).
  void paintTabs(RVX::Graphics* g);
  void paintGrid(RVX::Graphics* g);
  void paintItemText(RVX::Graphics* g);
  void paintPanel(RVX::Graphics* g);
  void paintMenu(RVX::Graphics* g);
  void paintDescription(RVX::Graphics* g);
  void paintInlay(RVX::Graphics* g);
  void paintRefine(RVX::Graphics* g);
  void paintEnchant(RVX::Graphics* g);
  void paintPicker(RVX::Graphics* g, int frame, const int16_t* list, int count, int cell, int page);
  // A pager of pager frame 20: its background part, "page/last" on it,
  // then the next part while a page follows and the previous part while one
  // comes before (parts first, first + 1, first + 2).
  void paintPager(RVX::Graphics* g, int firstPart, int page, int last);
  void paintItemMarks(RVX::Graphics* g, const int16_t* record, int row, int x, int y);
  void paintGlow(RVX::Graphics* g, int enchantment, int x, int y);
  // The handler's end: the base's, and the goods tab marked in the menu.
  void endGoodsTouch();
  // Raises the refine level of a worn record by one (not past the top)
  // and gives the hero the difference of its refine bonus.
  void raiseWornRefine(int slot);
};
