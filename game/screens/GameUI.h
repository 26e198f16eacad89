#pragma once
// The base of the in-level screens. A screen is a singleton made on first
// use by its class's `shared` getter and kept while the Game it was made
// with lives (the program's one Game lives as long as the program);
// the level state (level variable 0) chooses the one screen that the level
// tick steps and the level paint draws (Game::levelScreens).
//
// The base holds what the item screens share: the item lists built from the
// hero's containers (ItemLists.cpp), the stat panel and the equipment
// comparison (StatPanel.cpp), wearing and taking off equipment
// (EquipRules.cpp), and the pattern every screen follows: the fade-in of the
// menu screens, the touch handler's frame, the menu bar and closing
// (GameUI.cpp).
//
// Owns: its item lists and entry index (plain values, freed with the
// screen). Not the Game, the canvas or the hero.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/ObjectRecords.h"

class Game;
class GameCanvas;
class Vector;
class XPlayer;
namespace RVX {
class Graphics;
}

// The source byte of the goods screen: 1 while it points at its list
// (the stat panel then compares the selected entry). Cleared by every
// screen's construction.
extern uint8_t itemSource;

class GameUI {
 public:
  // An item entry: the fields of an equipment record (item id, source
  // table, count, kind, enchantment, gems, refine, excellent, icon, class
  // mask, required level, affix ids and values).
  using ItemEntry = std::array<int16_t, kEquipRecordLen>;
  // A list of entries; an empty list is an absent one.
  using ItemList = std::vector<ItemEntry>;

  // Item list modes and categories of buildItemList.
  static constexpr int kCatalogueMode = 1;
  static constexpr int kBagMode = 2;
  static constexpr int kStacksCategory = 8;
  static constexpr int kEverythingCategory = 10;

  // The eight gear kinds (1-8): kind k is worn in gear slot k - 1.
  static constexpr bool isGearKind(int kind) { return kind >= 1 && kind <= kGearSlotCount; }

  // Stores the Game and its canvas, the grid, the Chinese action captions
  // (in every language), hidden, fade step 20; clears itemSource.
  explicit GameUI(Game* game);
  virtual ~GameUI();
  GameUI(const GameUI&) = delete;
  GameUI& operator=(const GameUI&) = delete;

  // ---- The screen pattern (GameUI.cpp) ----

  // The singleton of a screen class: made with the Game on the first call
  // and freed with that Game (releaseSharedScreens), so no screen outlives
  // the level it points at. Every screen's `shared` answers this.
  template <class Screen>
  static Screen* sharedScreen(Game* game) {
    static Screen* instance = nullptr;
    if (instance == nullptr) {
      instance = new Screen(game);
      keepShared(instance, [] { instance = nullptr; });
    }
    return instance;
  }
  // Frees every screen singleton made with `game`; the next `shared` call
  // makes a new one. The Game's destructor calls it.
  static void releaseSharedScreens(const Game* game);

  // Opens one screen from a menu tab: its `shared` and its opener; answers
  // the screen (null when the tab has none).
  using TabOpener = GameUI* (*)(Game* game);
  // Openers of the nine menu-bar tabs; a screen fills its own tab. A null
  // entry opens nothing (the level state still changes).
  static TabOpener menuTabOpeners[9];

  // Menu bar hit-test at (x, y): the nine tabs of layout frame 21, each a
  // box of ±30 × ±20 around its anchor; the last one hit wins. Key state and
  // touch are cleared either way. A hit clicks, sets the level state 6 + tab,
  // opens the tab's screen with its fade-in, writes the tab's menuTab and
  // marks a screen open: true. Tabs 3, 6 and 7 have no screen: the hit is
  // taken (true) and changes nothing more. No hit: false.
  bool handleMenuBarTouch(int x, int y);
  // The panel frame of uiLayout at the screen centre, all parts, no clip, at
  // the alpha; the three ints are ignored.
  void drawMenuBar(RVX::Graphics* g, int frame, int unusedA, int unusedB, int unusedC, int alpha);
  // Closes the open screen: the return state, no payment pending, the
  // equipment looks, the hero's effect node hidden, the design resolution
  // back to the screen size, menuTab 255, the HUD's extra screens freed, no
  // screen open, and no touch, key state or touch point left.
  void close();
  // The looks of image groups 0-3 from equipment slots 0, 1, 2 and 4.
  void refreshEquipmentLooks();
  // The look of the image group that shows a gear slot (slots 0, 1, 2 and
  // 4) from an equipment row; the other slots have no look.
  void switchLook(int slot, int row);
  // Digit images of a text at x, x + advance, ... (not centred, no clip).
  void drawNumber(RVX::Graphics* g, int x, int y, const char* text, int frame, int advance);
  // The same, 50 pixels further left unless keepX.
  void drawNumberAligned(RVX::Graphics* g, int x, int y, const char* text, int frame, bool keepX,
                         int advance);
  // Size-30 texts anchored bottom-left at (margin, y - 2) and bottom-right
  // at (width - margin, y - 2), each only when not empty; the font size
  // comes back afterwards.
  static void drawCornerLabels(RVX::Graphics* g, const char* left, const char* right, int margin,
                               int y, int colour, int width);
  // B.x - A.x (B.y - A.y when vertical) of two layout anchors around the
  // screen centre; 0 when either anchor is missing.
  int anchorDistance(int frameA, int partA, int frameB, int partB, bool vertical);
  // The hook the hidden menu screens ask before they show: always true.
  bool openTransitionDone(RVX::Graphics* g, int centreX, int centreY);

  // Deletes the screens the HUD made on demand (the list owns them) and
  // empties the list.
  static void releaseExtraScreens(Game* game);

  // ---- Item lists (ItemLists.cpp) ----

  // Rebuilds the lists: mode 1 the shop catalogue of the Game's shop
  // category, mode 2 the bag view of a category (0-7 one gear kind, 8
  // stacks, 10 everything).
  void buildItemList(int mode, int category);
  // Grid cells a list (0 pItemList, 1 pBagList) takes: shape 0 whole pages,
  // shape 1 whole rows (7 for an empty list); 0 otherwise.
  int16_t listCellCount(int shape, int list) const;
  // Gold price of one unit of an entry, by its source table.
  int itemPrice(const ItemEntry& entry) const;
  // Gives the hero a bought catalogue entry (count units for stacks). False
  // when the bag has no place or a stack would pass 99 (nothing changed,
  // the bag message shown).
  bool addBoughtItem(const ItemEntry& entry, int count);
  // The bag-full message (the level's text line 40) in the dialogue box.
  void showBagFullMessage();
  // Sells one piece of equipment for diamonds: too few diamonds show the
  // shortfall, a bag that refuses the piece its message, and neither takes
  // a diamond. A sale takes the price and shows the "bought" toast: true.
  bool buyEquipmentForDiamonds(int item, int type, int price);
  // A stack's count (kind above 8; id = stack index), or one equipment
  // record of the bag that matches the upgrade fields removed.
  void changeItemCount(int id, int kind, int delta, int source, int enchantment, int gem1, int gem2,
                       int gem3, int refine, int excellent, int affix1, int affix2, int affix3,
                       int affix4, int value1, int value2, int value3, int value4);
  // changeItemCount with a record's own id, kind, source and upgrade
  // fields (an equipment record or an item entry).
  void changeRecordCount(const int16_t* record, int delta);

  // ---- Stat panel, comparison, colours (StatPanel.cpp) ----

  // 0xRRGGBB of an item quality code (2-6 coloured, others white).
  static int qualityColour(int quality);
  // "NAME + value," for every non-zero bonus column of an equipment row.
  void formatStatLine(int row, std::string* out) const;
  // Toast for missing gold (1) or diamonds (2); nothing otherwise.
  static void showInsufficientFunds(int currency);
  // The nine stat rows in digit images at a layout anchor, with arrows for
  // the selected wearable entry of the goods list.
  void drawStatPanel(RVX::Graphics* g, int frame, int part);
  // nStatDelta for wearing an entry instead of its slot's worn item.
  void compareEquipment(const ItemEntry& entry);

  // ---- Wearing (EquipRules.cpp) ----

  // The hero's class may wear the row (bit nHeroClass of column 36).
  bool canWearClass(int row) const;
  // The row's required level (column 37) is at most the hero's level.
  bool canWearLevel(int row) const;
  // Sockets of an equipment row (column 35), signed.
  int8_t socketCount(int row) const;
  // The set bonuses of the gear as worn now and (row >= 0) the row's base
  // columns, added (sign +1) or taken off (sign -1). Kind and source are
  // not used.
  void applyEquipBonus(int row, int kind, int sign, int source);
  // Mode 0 wears a bag record in a gear slot (its upgrades added, the
  // record taken from the bag); mode 1 takes off the worn record of a slot
  // (its upgrades subtracted; unless keepOut, back into the bag).
  void wearItem(const int16_t* record, int mode, int slot, bool keepOut);

  // ---- Fields ----
  Game* pGame = nullptr;          // the running level
  GameCanvas* pCanvas = nullptr;  // the canvas of that level
  int16_t nCategory = 0;          // category filter of the item list (goods: its tab)
  int16_t nSelected = 0;          // selected entry of pItemList
  int16_t nPageSize = 0;          // list cells to lay out (goods), or a screen's row count
  std::vector<int16_t> pEntryIndex;  // per bag entry of pItemList: its index in the bag
  ItemList pStackList;            // the hero's non-empty item and stuff stacks
  ItemList pItemList;             // the list the screen shows
  ItemList pBagList;              // bag equipment of the category
  int8_t pGrid[3] = {};           // item grid: columns, rows, cell size
  std::string strActionNames[12];  // captions of the item actions (Chinese)
  int32_t nStatDelta[8] = {};     // change of the panel's stats if the selection were worn
  bool bHidden = true;            // not shown before an opener ran
  bool bFadeIn = false;           // the fade-in of a menu screen runs
  int32_t nFadeAlpha = 0;         // alpha of the panel during the fade-in
  int32_t nFadeStep = 20;         // alpha added per tick during the fade-in

 private:
  // Records a singleton and the function that empties its slot.
  static void keepShared(GameUI* screen, void (*forget)());

 protected:
  // ---- Pieces of every screen's paint and handleTouch ----

  // Opener step 3 of a menu screen: shown, fading in from alpha 150.
  void startFadeIn();
  // Paint of a menu screen while fading: the panel frame at the fade alpha
  // (255 once past 254, which ends the fade), and over it the overlay
  // frame of uiLayout (when not -1) at full alpha. True while it ran: the
  // paint then draws no content.
  bool paintFadeIn(RVX::Graphics* g, int panelFrame, int overlayFrame = -1);
  // The start of the paint of the status, skill and system screens: while
  // hidden only the open hook (which may show the screen); while fading
  // the panel and the overlay as paintFadeIn draws them. True when the
  // paint ends there.
  bool paintOpening(RVX::Graphics* g, int panelFrame, int overlayFrame);
  // The panel frame and the screen's tab art (both uiLayout, at the
  // centre): while fading, the panel at the fade alpha and the art, and true
  // (no content follows); else both at full alpha, and false.
  bool paintPanelWithArt(RVX::Graphics* g, int panelFrame, int artFrame);
  // Handler of a menu screen while fading: one fade step; true while it
  // ran: the handler then ignores code and touch.
  bool fadeInTick();
  // After the zones are registered: with a touch, the menu bar first
  // (withMenuBar; true answered when it took the touch, the handler then
  // returns) and then the zone hit into *code; without one *code stays.
  // A code that is not 0 clicks (sound 37) unless silent.
  bool resolveTouch(int touchWord, bool withMenuBar, bool silent, int* code);
  // Code -7: close, and no screen open.
  void closeScreen();
  // The handler's end: touch, zones and key state cleared, repaint asked.
  void endTouch();
  // The layout anchor of a part of a uiLayout frame around the screen
  // centre; false (out untouched) when the frame has no such part.
  bool layoutAnchor(int frame, int part, int16_t* out) const;
  // The same for a frame of any UI group.
  bool partAnchor(const Vector* group, int frame, int part, int16_t* out) const;
  // A w x h hot zone centred on such an anchor; none when the anchor is
  // missing.
  void centredZone(int slot, const Vector* group, int frame, int part, int w, int h, int code);
  // A tutorial step's target: slot 0, a 100 x 100 zone with code 28
  // centred on the part (left out when the frame lacks it); the key state
  // cleared when clearKeys. True when the touch hits it.
  bool tutorialTargetHit(const Vector* group, int frame, int part, int touch, bool clearKeys = true);
  // The hero figure at (x, y): frame tick / 4 of the hero's first
  // animation, and over it the glow row of the worn weapon's enchantment.
  void paintHeroFigure(RVX::Graphics* g, int x, int y);
  // The diamonds and the gold at parts 18 and 19 of layout frame 21.
  void paintPurse(RVX::Graphics* g);
  // The record of a gear slot, worn or empty (a full equipment record);
  // null outside the hero's slots.
  int16_t* slotRecord(int slot) const;
  // The same while the slot's attribute marks it worn; null otherwise.
  int16_t* wornRecord(int slot) const;
  // The hero of the level, or null.
  XPlayer* hero() const;
  // Screen centre in design units.
  int centreX() const;
  int centreY() const;
};

// Fills the screens' rows of Game::levelScreens and the menu tabs' openers;
// the level tick calls it once before the first tick.
void bindLevelScreens();
