// The item shop's paint and touch handling.
#include <string>

#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/TextTables.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_Shopping.h"
#include "game/world/Game.h"

namespace {

constexpr int kPanelFrame = 19;
constexpr int kArrowFrame = 18;
constexpr int kTextPart = 1;
constexpr int kClosePart = 3;
// The 21 slots are parts 5-25, slot i at part 5 + i, and the buy button is the next part.
constexpr int kFirstSlotPart = 5;
constexpr int kBuyPart = 26;
constexpr int kPricePart = 28;
constexpr int kSelectionFrame = 23;  // of the HUD group
constexpr int kFiveFrame = 14;
constexpr int kPurseFrame = 21;
constexpr int kPurseDigits = 30;
// Slots take codes 610-630; next page, previous page and buy follow at 640, 641 and 650.
constexpr int kFirstSlotCode = 610;
constexpr int kNextCode = 640;
constexpr int kPreviousCode = 641;
constexpr int kBuyCode = 650;
constexpr int kZoneSize = 40;
constexpr int kShopMenuTab = 10;
using RVX::kWhite;
using RVX::kCentred;
constexpr int kLeftCentred = 0x10 | 0x100000;

// Item kinds 9 and 10 (column 3) get the "5" badge and are added five at a time on purchase.
bool soldInFives(const GameUI::ItemEntry& entry) { return entry[3] == 9 || entry[3] == 10; }

}  // namespace

void UI_Shopping::paint(RVX::Graphics* g, int) {
  GameCanvas* c = pCanvas;
  if (c == nullptr) return;
  Vector* layout = c->pUiGroup24;
  c->drawFrame(g, layout, centreX(), centreY(), kPanelFrame, -1, nullptr, 255);
  if (!pItemList.empty()) {
    for (int i = 0; i < kSlotsPerPage; ++i) {
      int16_t p[2];
      if (!partAnchor(layout, kPanelFrame, kFirstSlotPart + i, p)) continue;
      // The selection frame marks slot nSlot even when no entry fills it.
      if (i == nSlot) c->drawFrame(g, c->pUiGroup3, p[0], p[1], kSelectionFrame, 0, nullptr, 255);
      // The catalogue index is page × 21 + slot; for example, page 1 slot 4 is index 25. Slots
      // past the catalogue stay empty.
      const size_t index = static_cast<size_t>(nPage * kSlotsPerPage + i);
      if (index >= pItemList.size()) continue;
      const ItemEntry& entry = pItemList[index];
      // entry[10] is the icon module in group 11.
      c->drawFrame(g, c->pUiGroup11, p[0], p[1], 0, entry[10], nullptr, 255);
      if (soldInFives(entry)) c->drawDigits(g, p[0] + 15, p[1] + 15, "5", false, nullptr, kFiveFrame, 6);
    }
  }
  // The last page is the catalogue length divided by 21; 30 entries give 1, so pages 0 and 1.
  nLastPage = static_cast<int32_t>(pItemList.size()) / kSlotsPerPage;
  if (nLastPage > 0) {
    // Module 0 (next) is drawn while a later page exists and module 1 (previous) past page 0. The
    // frame itself places them, so both are drawn at the centre.
    if (nPage < nLastPage) c->drawFrame(g, layout, centreX(), centreY(), kArrowFrame, 0, nullptr, 255);
    if (nPage > 0) c->drawFrame(g, layout, centreX(), centreY(), kArrowFrame, 1, nullptr, 255);
  }
  int16_t p[2];
  if (partAnchor(layout, kPanelFrame, kTextPart, p)) {
    // The name is centred 70 right of and 40 above the text part. Lines start 60 left of it, from
    // 20 above, 20 apart.
    GameCanvas::drawString(sItemName.c_str(), p[0] + 70, p[1] - 40, g, nNameColour, kCentred);
    for (int k = 0; k < nLineCount && k < kDescLineCapacity; ++k) {
      GameCanvas::drawString(sDescLines[k].c_str(), p[0] - 60, p[1] - 20 + 20 * k, g, kWhite, kLeftCentred);
    }
  }
  if (partAnchor(layout, kPanelFrame, kPricePart, p)) {
    // Left-aligned: the left flag alone is no anchor the port knows (it
    // would draw the price right-aligned above the point).
    GameCanvas::drawString(std::to_string(nPrice).c_str(), p[0] + 30, p[1], g, kWhite, kLeftCentred);
  }
  // The purse sits at top centre: part 0 anchors the diamonds and part 1 the gold, each offset 16
  // left and 3 up.
  const int purseX = c->nCanvasWidth / 2;
  c->drawFrame(g, c->pUiGroup3, purseX, 0, kPurseFrame, -1, nullptr, 255);
  int16_t q[2];
  if (c->framePartPosition(nullptr, c->pUiGroup3, purseX, 0, kPurseFrame, 0, q)) {
    c->drawDigits(g, q[0] - 16, q[1] - 3, std::to_string(c->nDiamonds).c_str(), false, nullptr, kPurseDigits, 8);
  }
  if (c->framePartPosition(nullptr, c->pUiGroup3, purseX, 0, kPurseFrame, 1, q)) {
    c->drawDigits(g, q[0] - 16, q[1] - 3, std::to_string(c->nGold).c_str(), false, nullptr, kPurseDigits, 8);
  }
  // The buy label is drawn only when the language is 1.
  if (gameLanguage == 1 && partAnchor(layout, kPanelFrame, kBuyPart, p)) {
    drawStringOutlined("购买", p[0], p[1], g, 0x67E7FF, 0x3B4284, kCentred);
  }
  // Paint clears the dirty bits that handleTouch sets.
  if (pGame != nullptr) pGame->nDirtyBits = 0;
}

void UI_Shopping::registerZones() {
  Vector* layout = pCanvas->pUiGroup24;
  centredZone(0, layout, kPanelFrame, kClosePart, kZoneSize, kZoneSize, -7);
  for (int i = 0; i < kSlotsPerPage; ++i) {
    centredZone(1 + i, layout, kPanelFrame, kFirstSlotPart + i, kZoneSize, kZoneSize, kFirstSlotCode + i);
  }
  // Both arrow zones are registered even when the arrows are not drawn; turnPage clamps the page.
  centredZone(23, layout, kArrowFrame, 0, kZoneSize, kZoneSize, kNextCode);
  centredZone(24, layout, kArrowFrame, 1, kZoneSize, kZoneSize, kPreviousCode);
  centredZone(25, layout, kPanelFrame, kBuyPart, kZoneSize, kZoneSize, kBuyCode);
}

void UI_Shopping::turnPage(int delta) {
  // Clamps the page to 0 through the last page that paint computed, then selects the page's first
  // entry and slot 0. For example, +1 from page 0 with last page 1 selects entry 21.
  nPage += delta;
  if (nPage > nLastPage) nPage = nLastPage;
  if (nPage < 0) nPage = 0;
  nSelected = static_cast<int16_t>(nPage * kSlotsPerPage);
  selectItem(nSelected);
  nSlot = 0;
}

void UI_Shopping::buy() {
  const ItemEntry* entry = entryAt(nSelected);
  const int price = currentPrice();
  // Too little gold shows the funds message and returns without saving.
  if (pCanvas->nGold < price) {
    showInsufficientFunds(1);
    return;
  }
  // Gold goes only for goods that reached the bag, and only then does the
  // player hear of a purchase.
  if (addBoughtItem(*entry, soldInFives(*entry) ? 5 : 1)) {
    pCanvas->nGold -= price;
    showToast(byLanguage(txtBought).c_str());
  }
  // Saves even when the bag refused the goods.
  pCanvas->saveProgress();
}

void UI_Shopping::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  pCanvas->clearTouchZones();
  // Zones are rebuilt on every tap, with no cool-down check; the cool-down is only set.
  if (touch != 0) {
    pGame->nTouchCooldown = 8;
    pCanvas->clearTouch();
    registerZones();
  }
  resolveTouch(touch, false, false, &code);
  if (code == -7) {
    closeScreen();
  } else if (code >= kFirstSlotCode && code < kFirstSlotCode + kSlotsPerPage) {
    const int slot = code - kFirstSlotCode;
    // Tapping the slot already selected changes nothing. A new slot may point past the catalogue,
    // in which case selectItem empties the name.
    if (slot != nSlot) {
      nSlot = slot;
      nSelected = static_cast<int16_t>(nPage * kSlotsPerPage + slot);
      selectItem(nSelected);
    }
  } else if (code == kNextCode) {
    turnPage(1);
  } else if (code == kPreviousCode) {
    turnPage(-1);
  } else if (code == kBuyCode) {
    // With no entry selected it returns here, skipping the input clear, menu tab and dirty bit
    // below.
    if (entryAt(nSelected) == nullptr) return;
    buy();
  }
  pCanvas->clearInput();
  // Every handled touch sets the menu tab to the shop's and raises dirty bit 1.
  menuTab = kShopMenuTab;
  pGame->nDirtyBits |= 1;
}
