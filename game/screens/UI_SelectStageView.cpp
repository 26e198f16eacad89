// The pack offer's paint and touch handling.
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/screens/UI_SelectStage.h"
#include "game/world/Game.h"

namespace {

constexpr int kDetailFrame = 34;  // of the layout group
constexpr int kHeroPart = 4;
constexpr int kFirstPiecePart = 5;
constexpr int kDetailCloseCode = 210;
constexpr int kShopState = 30;
using RVX::kBlack;
// Left-aligned, vertically centred anchor flags for the text.
constexpr int kLeftCentred = 0x10 | 0x100000;

}  // namespace

void UI_SelectStage::paint(RVX::Graphics* g, int) {
  GameCanvas* c = pCanvas;
  if (c == nullptr || pGame == nullptr) return;
  Vector* packs = c->pUiGroup16;
  // Pack 1 draws frame 1 and pack 0 draws frame 2. Part 4 of that frame places the hero, and parts
  // 5 onward place the pieces.
  const int f = packFrame();
  c->drawFrame(g, packs, centreX(), centreY(), f, -1, nullptr, 255);
  int16_t p[2];
  XPlayer* player = hero();
  if (player != nullptr && partAnchor(packs, f, kHeroPart, p)) {
    // The hero's first animation list is drawn only when it is non-empty. Dividing the first var
    // by 4 steps the figure's frame once every four ticks.
    const int16_t* figure = objframes::listAt(player->ppAnimTable, 0);
    if (objframes::listLength(figure) > 0) {
      c->drawFrameModules(g, figure, p[0], p[1], pGame->varBlock[0] / 4, -1, nullptr, 255, true);
    }
  }
  for (int i = 0; i < nEntryCount; ++i) {
    if (partAnchor(packs, f, kFirstPiecePart + i, p)) {
      c->drawFrame(g, c->pUiGroup11, p[0], p[1], 0, entries[i].nIcon, nullptr, 255);
    }
  }
  if (!bDetailShown) return;
  // Dims the whole canvas at alpha 150 under the description panel.
  g->dimScreen(0, 0, c->nCanvasWidth, c->nCanvasHeight, 0, 150);
  c->drawFrame(g, c->pUiGroup24, centreX(), centreY(), kDetailFrame, -1, nullptr, 255);
  if (!layoutAnchor(kDetailFrame, 2, p)) return;
  c->drawFrame(g, c->pUiGroup11, p[0], p[1], 0, nDetailIcon, nullptr, 255);
  if (variant() == 1) {
    GameCanvas::drawString(sDetailTitle.c_str(), p[0] + 50, p[1], g, nDetailTitleColour, kLeftCentred);
  }
  for (int k = 0; k < nDetailLineCount && k < kDetailLineCapacity; ++k) {
    GameCanvas::drawString(sDetailLines[k].c_str(), p[0] - 20, p[1] + 40 + 20 * k, g, kBlack, kLeftCentred);
  }
}

void UI_SelectStage::registerZones() {
  // While the description is open, only its close zone is registered, so the pieces and the buy
  // button take no taps.
  if (bDetailShown) {
    centredZone(1, pCanvas->pUiGroup24, kDetailFrame, 1, 60, 60, kDetailCloseCode);
    return;
  }
  Vector* packs = pCanvas->pUiGroup16;
  const int f = packFrame();
  // The buy button is part 2 for pack 1 and part 3 for pack 0, code -6; part 1 is the back button,
  // code -7.
  centredZone(0, packs, f, variant() == 1 ? 2 : 3, 100, 70, -6);
  centredZone(1, packs, f, 1, 50, 50, -7);
  // Pack 0's five pieces get codes 100-104 and pack 1's six get 200-205, the ranges handleTouch
  // accepts.
  const int firstCode = variant() == 1 ? 200 : 100;
  for (int i = 0; i < nEntryCount; ++i) centredZone(2 + i, packs, f, kFirstPiecePart + i, 50, 50, firstCode + i);
}

void UI_SelectStage::goBack() {
  if (pCanvas->nOpenerState == kShopState) {
    // The shop under the pack was never closed.
    refreshEquipmentLooks();
    // Returns to the shop's level state 30 and clears the opener, so a later back press closes
    // instead.
    Game::accessVar(pGame, 0, kShopState, true);
    pCanvas->nOpenerState = 0;
    return;
  }
  closeScreen();
  refreshEquipmentLooks();
}

void UI_SelectStage::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  pCanvas->clearTouchZones();
  // During the cool-down no zones are registered and the tap is ignored, but an incoming code is
  // still handled.
  const int taken = pGame->nTouchCooldown == 0 ? touch : 0;
  if (taken != 0) {
    pGame->nTouchCooldown = 8;
    registerZones();
  }
  resolveTouch(taken, false, false, &code);
  if (code == -7) {
    goBack();
  } else if (code == -6) {
    closeScreen();
    // The screen closes before the store gets pay id 17 (pack 1) or 15 (pack 0).
    pCanvas->startPayment(variant() == 1 ? 17 : 15);
    refreshEquipmentLooks();
  } else if ((code >= 100 && code <= 104) || (code >= 200 && code <= 205)) {
    // A piece code maps back to its entry; for example, 203 shows entry 3.
    showEntry(code >= 200 ? code - 200 : code - 100);
    bDetailShown = true;
  } else if (code == kDetailCloseCode) {
    bDetailShown = false;
  }
  pCanvas->clearInput();
}
