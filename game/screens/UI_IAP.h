#pragma once
// The two in-app shops: UI_IAP (level state 30) and UI_SMS (level state
// 15), one panel of five tabs: weapons and armours sold for diamonds (from
// the weapon and armour offer tables), and gift, gold and diamond packs
// whose buttons hand a pay id to the store. UI_SMS fills and draws only the
// equipment tabs, refuses purchases on the no-save map and has neither the
// restore button nor the pack links. Both are one class template over that
// difference, each instantiation a screen of its own derived from GameUI.
//
// One instance of each, made by `shared` on first use and never destroyed;
// the construction fills the weapon tab. Owns its eight entries.
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

// One offer of a tab. The tabs reuse the same eight records; a record no
// tab filled sells nothing.
struct ShopEntry {
  static constexpr int kLineCapacity = 5;
  bool bFilled = false;              // a tab filled it
  int32_t nItemId = 0;               // equipment row
  std::string sName;                 // equipment or pack name
  std::string sLines[kLineCapacity];  // wrapped text; packs: content, note
  int32_t nPrice = 0;                // diamonds
  int32_t nIcon = 0;                 // icon module
  int32_t nLineCount = 0;
  int32_t nNameColour = 0xFFFFFF;
  std::string sPriceText;            // packs: "价格：n元"
};

template <bool kSmsShop>
class InAppShopScreen : public GameUI {
 public:
  static constexpr int kEntryCount = 8;
  enum Tab { kWeapons = 0, kArmours = 1, kGifts = 2, kGoldPacks = 3, kDiamondPacks = 4 };

  explicit InAppShopScreen(Game* game);

  static InAppShopScreen* shared(Game* game);
  // Fills the entries of a tab and hides the detail panel. UI_SMS fills
  // the equipment tabs only.
  void fillTab(int tab);
  // The HUD's shop button: level state 30 (the caller sets it), tab 0
  // filled, shown with its alpha at 255.
  void openFromHud();
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  int32_t nTab = 0;
  ShopEntry entries[kEntryCount];
  bool bDetailShown = false;
  int32_t nDetailIndex = 0;

 private:
  void registerZones();
  void buyEquipment(int index);
  void paintEntries(RVX::Graphics* g);
  void paintDetail(RVX::Graphics* g);
  void openPack(int variant);
};

using UI_IAP = InAppShopScreen<false>;
using UI_SMS = InAppShopScreen<true>;
extern template class InAppShopScreen<false>;
extern template class InAppShopScreen<true>;
