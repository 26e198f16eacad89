// The purchase confirmation: its panel, its two buttons.
#include "game/screens/UI_StageClear.h"

#include "game/runtime/GameCanvas.h"
#include "game/screens/OpenerReturn.h"
#include "game/world/Game.h"

namespace {

constexpr int kPanelFrame = 3;  // of group 16
constexpr int kBuyPart = 5;
constexpr int kBackPart = 2;
// The gold pack "21万金币".
constexpr int kGoldPackPayId = 8;
constexpr int kConfirmMenuTab = 8;

}  // namespace

UI_StageClear::UI_StageClear(Game* game) : GameUI(game) {}

UI_StageClear* UI_StageClear::shared(Game* game) { return sharedScreen<UI_StageClear>(game); }

void UI_StageClear::paint(RVX::Graphics* g, int) {
  if (pCanvas == nullptr) return;
  pCanvas->drawFrame(g, pCanvas->pUiGroup16, centreX(), centreY(), kPanelFrame, -1, nullptr, 255);
  // Clears all dirty bits each frame, so the bit that handleTouch sets lasts only until the next
  // paint.
  if (pGame != nullptr) pGame->nDirtyBits = 0;
}

void UI_StageClear::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  pCanvas->clearTouch();
  pCanvas->clearTouchZones();
  // A tap counts only once the cool-down is back at 0; otherwise it is passed on as no tap at all.
  const int taken = pGame->nTouchCooldown == 0 ? touch : 0;
  if (taken != 0) {
    pGame->nTouchCooldown = 8;
    // Every accepted tap clicks, on a button or not.
    pCanvas->playSound(37);
    pCanvas->clearTouch();
    Vector* packs = pCanvas->pUiGroup16;
    // The buy zone (120 by 50) gives -6 and the back zone (60 by 60) gives -7.
    centredZone(0, packs, kPanelFrame, kBuyPart, 120, 50, -6);
    centredZone(1, packs, kPanelFrame, kBackPart, 60, 60, -7);
  }
  resolveTouch(taken, false, true, &code);
  if (code == -7) {
    returnToOpener(*this, {6, 7, 8, 15, 17, 30});
    return;
  }
  if (code == -6) pCanvas->startPayment(kGoldPackPayId);
  // Every tick that does not go back sets the tab to 8 and marks bit 1 dirty, including ticks with
  // no tap.
  menuTab = kConfirmMenuTab;
  pGame->nDirtyBits |= 1;
}
