// The in-app shops' tabs, paint and touch handling.
#include "game/screens/UI_IAP.h"

#include <string>

#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/ShellServices.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/screens/OpenerReturn.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_SelectStage.h"
#include "game/world/Game.h"

namespace {

// Pixel width the equipment description is wrapped to for the detail panel.
constexpr int kTextWidth = 250;
constexpr int kEquipType = 1;
constexpr int kPackState = 23;
constexpr int kShopOpener = 30;
constexpr int kDetailFrame = 34;  // of the layout group
constexpr int kRibbonFrame = 5;
constexpr int kDigitFrame = 30;
using RVX::kBlack;
constexpr int kLeftCentred = 0x10 | 0x100000;
// The gift tab's fourth button, which the second shop never sells.
constexpr int kRefusedGiftCode = 223;
constexpr int kRestoreCode = 321;

// The pack texts of tabs 2-4: name, content line, note line, price text
// (null leaves the field as it was).
struct PackText {
  const char* name;
  const char* content;
  const char* note;
  const char* price;
};
// Gift tab rows. The sixth row sets only the note, leaving the name, content and price as they
// were.
const PackText kGiftPacks[6] = {
    {"新手礼包", "20钻石，3000金币", "限购一次", "价格：1元"},
    {"2元礼包", "10瓶大红，10瓶大蓝", "", "价格：3元"},
    {"一键满级", "人物立刻255级", "", "价格：8元"},
    {"史诗套装", "史诗岚铎套装", "赠送2万金币，96钻石", "价格：30元"},
    {"飞行礼包", "永久开通飞行功能", "", "价格：12元"},
    {nullptr, nullptr, "赠送5000金币，50钻石", nullptr},
};
// On the gold and diamond tabs these go into the content line and kPackBonus into the note; the
// price field is left as it was.
const char* const kPackPrices[6] = {"价格：6元", "价格：18元", "价格：68元", "价格：98元", "价格：198元", "价格：328元"};
const char* const kPackBonus[6] = {"", "多送5%", "多送10%", "多送15%", "多送20%", "多送25%"};
const char* const kGoldPackNames[6] = {"15000金币", "5万金币", "21万金币", "32万金币", "68万金币", "120万金币"};
const char* const kDiamondPackNames[6] = {"60钻石", "200钻石", "800钻石", "1200钻石", "2700钻石", "4800钻石"};

// Null fields are left untouched, and the entry is always marked filled.
void setPack(ShopEntry& e, const PackText& t) {
  if (t.name != nullptr) e.sName = t.name;
  if (t.content != nullptr) e.sLines[0] = t.content;
  if (t.note != nullptr) e.sLines[1] = t.note;
  if (t.price != nullptr) e.sPriceText = t.price;
  e.bFilled = true;
}

// Where the two equipment tabs keep their rows in the shop group: the
// tab's frame, the row count, the icon parts with the icon's offset from
// them, the price parts, the buy buttons, the detail buttons, and the
// detail panel's close zone.
struct EquipTab {
  int frame, rows;
  int iconPart, iconDx, iconDy;
  int pricePart;
  int buyPart, buyCode;
  int detailSlot, detailPart, detailCode;
  int closeSize;
};
// Indexed by tab. Weapons: 6 rows, buy codes 201 to 206, detail codes 301 to 306. Armours: 8 rows,
// codes 211 to 218 and 311 to 318, matching the ranges handleTouch accepts.
const EquipTab kEquipTabs[2] = {
    {0, 6, 15, -55, 0, 33, 27, 201, 12, 39, 301, 80},
    {1, 8, 10, 0, -20, 39, 26, 211, 14, 47, 311, 40},
};

}  // namespace

template <bool kSmsShop>
InAppShopScreen<kSmsShop>::InAppShopScreen(Game* game) : GameUI(game) {
  // A shop shown before any tab was chosen offers the weapons, not empty
  // records that would sell for nothing.
  fillTab(kWeapons);
}

template <bool kSmsShop>
InAppShopScreen<kSmsShop>* InAppShopScreen<kSmsShop>::shared(Game* game) {
  return sharedScreen<InAppShopScreen<kSmsShop>>(game);
}

// Equipment tabs read the offer table (column 0 item id, column 1 price) and the equipment table
// (text column 0, quality column 21, icon column 22). The text's piece 0 is the name and piece 1
// the body wrapped into sLines. Gift and pack tabs are filled only in the non-SMS shop; otherwise
// the entries keep their old contents.
template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::fillTab(int tab) {
  if (tab == kWeapons || tab == kArmours) {
    Vector* offers = tab == kWeapons ? tables::weaponOfferTable(pCanvas) : tables::armourOfferTable(pCanvas);
    Vector* equip = tables::equipTable(pCanvas);
    const int rows = kEquipTabs[tab].rows;
    for (int i = 0; i < rows; ++i) {
      ShopEntry& e = entries[i];
      // An offer row the table lacks offers nothing.
      e.bFilled = i < tables::rowCount(offers);
      if (!e.bFilled) continue;
      e.nItemId = tables::number(offers, i, 0);
      const std::string text = tables::text(equip, e.nItemId, 0);
      e.sName = goods::piece(text, 0);
      for (std::string& line : e.sLines) line.clear();
      const std::string body = goods::piece(text, 1);
      // Without a canvas no lines are wrapped, and the line count is 0.
      e.nLineCount = pCanvas != nullptr ? pCanvas->wrapText(body.c_str(), kTextWidth, true, 0, true, e.sLines,
                                                            ShopEntry::kLineCapacity)
                                        : 0;
      e.nIcon = tables::number(equip, e.nItemId, 22);
      e.nPrice = tables::number(offers, i, 1);
      e.nNameColour = qualityColour(tables::number(equip, e.nItemId, 21));
    }
  } else if (!kSmsShop && tab == kGifts) {
    for (int i = 0; i < 6; ++i) setPack(entries[i], kGiftPacks[i]);
  } else if (!kSmsShop && (tab == kGoldPacks || tab == kDiamondPacks)) {
    for (int i = 0; i < 6; ++i) {
      setPack(entries[i], {tab == kGoldPacks ? kGoldPackNames[i] : kDiamondPackNames[i], kPackPrices[i], kPackBonus[i],
                           nullptr});
    }
  }
  // Each tab change closes the detail panel.
  bDetailShown = false;
}

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::openFromHud() {
  fillTab(kWeapons);
  bHidden = false;
  bFadeIn = true;
  nFadeAlpha = 255;
  nTab = kWeapons;
}

// ---- paint ----

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::paint(RVX::Graphics* g, int) {
  GameCanvas* c = pCanvas;
  if (c == nullptr) return;
  Vector* shop = c->pUiGroup15;
  // The tab number doubles as the frame drawn from the shop group; the balances sit 10 left and 3
  // above parts 1 and 0 of frame 0.
  c->drawFrame(g, shop, centreX(), centreY(), nTab, -1, nullptr, 255);
  int16_t p[2];
  if (partAnchor(shop, 0, 1, p)) drawNumber(g, p[0] - 10, p[1] - 3, std::to_string(c->nDiamonds).c_str(), kDigitFrame, 6);
  if (partAnchor(shop, 0, 0, p)) drawNumber(g, p[0] - 10, p[1] - 3, std::to_string(c->nGold).c_str(), kDigitFrame, 6);
  paintEntries(g);
  if (bDetailShown && (nTab == kWeapons || nTab == kArmours)) paintDetail(g);
  // The ribbon is drawn last, over the entries, on the gift and pack tabs of the non-SMS shop.
  if (!kSmsShop && nTab >= kGifts) c->drawFrame(g, shop, centreX(), centreY(), kRibbonFrame, -1, nullptr, 255);
}

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::paintEntries(RVX::Graphics* g) {
  // Only the equipment tabs have rows drawn here; the other tabs' texts come from their frames.
  if (nTab != kWeapons && nTab != kArmours) return;
  GameCanvas* c = pCanvas;
  Vector* shop = c->pUiGroup15;
  const EquipTab& t = kEquipTabs[nTab];
  for (int i = 0; i < t.rows; ++i) {
    const ShopEntry& e = entries[i];
    if (!e.bFilled) continue;
    int16_t p[2];
    if (partAnchor(shop, t.frame, t.iconPart + i, p)) {
      // Row i's icon sits at part iconPart + i, moved by the tab's offset: weapons 55 px left,
      // armours 20 px up.
      c->drawFrame(g, c->pUiGroup11, p[0] + t.iconDx, p[1] + t.iconDy, 0, e.nIcon, nullptr, 255);
    }
    if (partAnchor(shop, t.frame, t.pricePart + i, p)) {
      drawNumber(g, p[0], p[1], std::to_string(e.nPrice).c_str(), kDigitFrame, 6);
    }
  }
}

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::paintDetail(RVX::Graphics* g) {
  GameCanvas* c = pCanvas;
  // The index comes from a detail code, so one outside the entries draws nothing, not even the
  // dimming.
  if (nDetailIndex < 0 || nDetailIndex >= kEntryCount) return;
  const ShopEntry& e = entries[nDetailIndex];
  g->dimScreen(0, 0, c->nCanvasWidth, c->nCanvasHeight, 0, 150);
  c->drawFrame(g, c->pUiGroup24, centreX(), centreY(), kDetailFrame, -1, nullptr, 255);
  int16_t p[2];
  // Without the detail frame's anchor, only the dimmed panel shows.
  if (!layoutAnchor(kDetailFrame, 2, p)) return;
  c->drawFrame(g, c->pUiGroup11, p[0], p[1], 0, e.nIcon, nullptr, 255);
  GameCanvas::drawString(e.sName.c_str(), p[0] + 50, p[1], g, e.nNameColour, kLeftCentred);
  for (int k = 0; k < e.nLineCount && k < ShopEntry::kLineCapacity; ++k) {
    GameCanvas::drawString(e.sLines[k].c_str(), p[0] - 20, p[1] + 40 + 20 * k, g, kBlack, kLeftCentred);
  }
}

// ---- touch ----

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::registerZones() {
  Vector* shop = pCanvas->pUiGroup15;
  Vector* layout = pCanvas->pUiGroup24;
  auto row = [&](int firstSlot, int frame, int firstPart, int n, int w, int h, int firstCode) {
    for (int i = 0; i < n; ++i) centredZone(firstSlot + i, shop, frame, firstPart + i, w, h, firstCode + i);
  };
  // Slot 0 is close (-7), and slots 1 to 5 are the tabs, codes 101 to 105 for tabs 0 to 4.
  centredZone(0, shop, 0, 45, 50, 50, -7);
  row(1, 0, 10, 5, 50, 50, 101);
  switch (nTab) {
    case kWeapons:
    case kArmours: {
      const EquipTab& t = kEquipTabs[nTab];
      row(6, t.frame, t.buyPart, t.rows, 60, 40, t.buyCode);
      // With the detail panel up, one close zone (code 320) takes the detail buttons' first slot,
      // so the detail buttons cannot be hit until it closes.
      if (bDetailShown) {
        centredZone(t.detailSlot, layout, kDetailFrame, 1, t.closeSize, t.closeSize, 320);
      } else {
        row(t.detailSlot, t.frame, t.detailPart, t.rows, 40, 40, t.detailCode);
      }
      break;
    }
    case kGifts:
      // Gift buttons take slots 7 to 12 with codes 220 to 225; the pack links take slots 15 and
      // 16.
      row(7, 2, 27, 6, 60, 40, 220);
      if (!kSmsShop) {
        // The two pack links take a 75 x 75 square whose corner lies
        // (35, 9) left and above the anchor.
        const int links[2][2] = {{106, 330}, {105, 331}};
        for (int k = 0; k < 2; ++k) {
          int16_t p[2];
          if (partAnchor(shop, 2, links[k][0], p)) pCanvas->setTouchZone(15 + k, p[0] - 35, p[1] - 9, 75, 75, links[k][1]);
        }
      }
      break;
    case kGoldPacks: row(7, 3, 21, 6, 60, 40, 231); break;
    case kDiamondPacks: row(6, 4, 21, 6, 60, 40, 241); break;
    default: break;
  }
  // The restore button takes slot 14, past the gift and pack rows.
  if (!kSmsShop && nTab >= kGifts) centredZone(14, shop, 2, 107, 50, 50, kRestoreCode);
}

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::buyEquipment(int index) {
  ShopEntry& e = entries[index];
  // An unfilled row buys nothing.
  if (e.bFilled) buyEquipmentForDiamonds(e.nItemId, kEquipType, e.nPrice);
}

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::openPack(int variant) {
  pCanvas->playSound(37);
  Game::accessVar(pGame, 0, kPackState, true);
  // Code 330 gives variant 0 and 331 variant 1; the stage screen opens with kShopOpener as its
  // opener state.
  pCanvas->packVariant = variant;
  UI_SelectStage::shared(pGame)->open();
  pCanvas->nOpenerState = kShopOpener;
  pGame->bScreenOpen = true;
}

template <bool kSmsShop>
void InAppShopScreen<kSmsShop>::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  pCanvas->clearTouchZones();
  if (touch != 0) {
    pCanvas->clearTouch();
    registerZones();
  }
  resolveTouch(touch, false, false, &code);
  if (code == -7) {
    // Closing returns at once, before the input and zones are cleared.
    returnToOpener(*this, {6, 7, 8, 17});
    return;
  }
  if (code >= 101 && code <= 105) {
    // The tab is filled before nTab changes, so the next paint sees the filled rows.
    fillTab(code - 101);
    nTab = code - 101;
  } else if ((code >= 201 && code <= 206) || (code >= 211 && code <= 218)) {
    // The SMS shop refuses equipment purchases on maps flagged as no-save.
    if (kSmsShop && pCanvas->isNoSaveMap()) {
      showToast(byLanguage(txtNoShopHere).c_str());
      return;
    }
    buyEquipment(code >= 211 ? code - 211 : code - 201);
  } else if (code >= 220 && code <= 225) {
    if (kSmsShop && code == kRefusedGiftCode) {
      showToast(byLanguage(txtNoShopHere).c_str());
      return;
    }
    // Payment ids: gifts 12 to 17, gold packs 6 to 11, diamond packs 0 to 5; code 233 starts
    // payment 8.
    pCanvas->startPayment(code - 220 + 12);
  } else if (code >= 231 && code <= 236) {
    pCanvas->startPayment(code - 231 + 6);
  } else if (code >= 241 && code <= 246) {
    pCanvas->startPayment(code - 241);
  } else if ((code >= 301 && code <= 306) || (code >= 311 && code <= 318)) {
    // Detail codes map back to rows: 313 selects row 2 of the armours.
    nDetailIndex = code >= 311 ? code - 311 : code - 301;
    bDetailShown = true;
  } else if (code == 320) {
    bDetailShown = false;
  } else if (!kSmsShop && code == kRestoreCode) {
    platformPayForRestore();
  } else if (!kSmsShop && (code == 330 || code == 331)) {
    openPack(code - 330);
  }
  pCanvas->clearInput();
  pCanvas->clearTouch();
  pCanvas->clearTouchZones();
}

// Both shops are instantiated here so the template's definitions in this file are emitted for
// each.
template class InAppShopScreen<false>;
template class InAppShopScreen<true>;
