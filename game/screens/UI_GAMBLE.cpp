// The single-item offer: its rows, texts, painting and the purchase.
#include "game/screens/UI_GAMBLE.h"

#include <string>

#include "game/objects/TableCells.h"
#include "game/objects/XObj.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/Toast.h"
#include "game/world/Game.h"

namespace {

constexpr int kPanelFrame = 0;
constexpr int kPricePart = 1, kBuyPart = 2, kClosePart = 3, kIconPart = 4, kTextPart = 5;
constexpr int kBuyCode = 200, kCloseCode = 201;
constexpr int kBuyZone = 100, kCloseZone = 50;
constexpr int kIconColumn = 22;
constexpr int kPriceDigits = 34;
constexpr int kDigitAdvance = 18;
constexpr int kLineStep = 20;
constexpr int kTextAnchor = 0x10 | 0x100000;  // left, vertically centred
constexpr int kEquipmentType = 0;
constexpr int kUsedMark = 16;
constexpr int8_t kNoAnimation = -1;  // animation index 255
constexpr int kNameColumn = 0;

}  // namespace

// The offer rows are copied once, at construction, so the singleton never sees later changes to
// data set 13.
UI_GAMBLE::UI_GAMBLE(Game* game) : GameUI(game) {
  Vector* table = pCanvas != nullptr ? pCanvas->pDataSet13 : nullptr;
  for (int row = 0; row < kOfferRows; ++row) {
    for (int column = 0; column < 3; ++column) offers[row][column] = tables::number(table, row, column);
  }
}

UI_GAMBLE* UI_GAMBLE::shared(Game* game) { return sharedScreen<UI_GAMBLE>(game); }

// The first row whose key matches wins. Without one, nItem and nPrice keep their earlier values
// and the icon and text are still read for that row, while paint and buy stop at bHasOffer.
void UI_GAMBLE::open(int key, int objectId) {
  bHasOffer = false;
  for (const auto& offer : offers) {
    if (offer[0] != key) continue;
    nItem = offer[1];
    nPrice = offer[2];
    bHasOffer = true;
    break;
  }
  nIcon = tables::number(tables::equipTable(pCanvas), nItem, kIconColumn);
  itemText(nItem);
  nObjectId = objectId;
}

// sLines are cleared first, so lines of an earlier item don't linger past the new nLineCount.
void UI_GAMBLE::itemText(int item) {
  std::string pieces[2];
  const std::string name = tables::text(tables::equipTable(pCanvas), item, kNameColumn);
  const int count = GameCanvas::splitString(name.c_str(), '/', pieces, 2);
  sTitle = count > 0 ? pieces[0] : "";
  for (std::string& line : sLines) line.clear();
  nLineCount = GameCanvas::splitString(pieces[1].c_str(), '\n', sLines, kLineCapacity);
}

void UI_GAMBLE::paint(RVX::Graphics* g, int) {
  if (pCanvas == nullptr) return;
  Vector* panels = pCanvas->pUiGroup20;
  pCanvas->drawFrame(g, panels, centreX(), centreY(), kPanelFrame, -1, nullptr, 255);
  if (!bHasOffer) return;
  int16_t p[2] = {};
  if (partAnchor(panels, kPanelFrame, kIconPart, p)) {
    pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, nIcon, nullptr, 255);
  }
  if (partAnchor(panels, kPanelFrame, kTextPart, p)) {
    GameCanvas::drawString(sTitle.c_str(), p[0], p[1], g, 0x000000, kTextAnchor);
    for (int i = 0; i < nLineCount && i < kLineCapacity; ++i) {
      GameCanvas::drawString(sLines[i].c_str(), p[0], p[1] + kLineStep * (i + 1), g, 0x000000, kTextAnchor);
    }
  }
  if (partAnchor(panels, kPanelFrame, kPricePart, p)) {
    drawNumberAligned(g, p[0], p[1], std::to_string(nPrice).c_str(), kPriceDigits, true, kDigitAdvance);
  }
}

// Zones are registered only for a taken touch. resolveTouch runs either way and receives code by
// address, and the resulting code selects buy or close.
void UI_GAMBLE::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  // The handler waits for the cool-down but does not set it.
  const int taken = pGame->nTouchCooldown == 0 ? touch : 0;
  if (taken != 0) {
    pCanvas->clearTouch();
    Vector* panels = pCanvas->pUiGroup20;
    // The buy zone is a 100 by 100 square on the buy part; close is 50 by 50.
    centredZone(0, panels, kPanelFrame, kBuyPart, kBuyZone, kBuyZone, kBuyCode);
    centredZone(1, panels, kPanelFrame, kClosePart, kCloseZone, kCloseZone, kCloseCode);
  }
  resolveTouch(taken, false, false, &code);
  if (code == kBuyCode) buy();
  if (code == kCloseCode) close();
}

// buyEquipmentForDiamonds decides whether the purchase succeeds. Every unit whose cState[13] holds
// the object id is hidden, so several units of one object all go.
void UI_GAMBLE::buy() {
  // A map without an offer row sells nothing.
  if (!bHasOffer || !buyEquipmentForDiamonds(nItem, kEquipmentType, nPrice)) return;
  Game::accessVarArray(pGame, -1, nObjectId, kUsedMark, true);
  for (int i = 0; i < pGame->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(pGame->units.at(i));
    if (unit != nullptr && unit->cState != nullptr && unit->cState[13] == nObjectId) unit->cState[7] = kNoAnimation;
  }
  close();
}
