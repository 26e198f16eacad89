// The video rewards: the offer's frame and texts, and the video request.
#include "game/screens/UI_adView.h"

#include "engine/scene/CCNode.h"
#include "game/app/BaseSence.h"
#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/Game.h"

namespace {

constexpr int kGemOffer = 2;
constexpr int kTitlePart = 0, kClosePart = 1, kGetPart = 4, kGemGetPart = 8;
constexpr int kFirstGemPart = 2;
const char* const kGemNames[3] = {"Lv5 fire Gem", "Lv5 wind Gem", "Lv5 thunder Gem"};
using RVX::kCentred;
using RVX::kBlack;
constexpr int kGetFontSize = 18;
// The close zone is 100 pixels square and the Get zone is 160 pixels square.
constexpr int kCloseZone = 100, kGetZone = 160;
// The reward kind stored on the canvas when a video is requested.
constexpr int kOfferVideo = 3;
// Ticks during which a second video request is ignored.
constexpr int kVideoCooldown = 10;

}  // namespace

UI_adView* UI_adView::shared(Game* game) { return sharedScreen<UI_adView>(game); }

void UI_adView::paint(RVX::Graphics* g, int) {
  if (pCanvas == nullptr) return;
  // On every paint, the hero's overlay node, if any, is detached and forgotten.
  if (XPlayer* player = hero(); player != nullptr && player->pOverlayNode != nullptr) {
    player->pOverlayNode->detachFromParent();
    player->pOverlayNode = nullptr;
  }
  // An offer the screen has no frame for shows nothing; only its close
  // zone answers.
  const int offer = pCanvas->nVideoOfferKind;
  // The offer kind indexes the frames of pUiGroup25, so only 0, 1 and 2 are drawn.
  if (offer < 0 || offer >= kOfferCount) return;
  Vector* group = pCanvas->pUiGroup25;
  pCanvas->drawFrame(g, group, centreX(), centreY(), offer, -1, nullptr, 255);
  int16_t p[2] = {};
  if (partAnchor(group, offer, kTitlePart, p)) {
    drawStringShadowed("Video Rewards", p[0], p[1] - 100, g, kBlack, kBlack, kCentred);
  }
  // The three gem names are drawn only for offer 2.
  if (offer == kGemOffer) {
    for (int k = 0; k < 3; ++k) {
      if (partAnchor(group, kGemOffer, kFirstGemPart + k, p)) {
        drawStringShadowed(kGemNames[k], p[0] + 100, p[1], g, kBlack, kBlack, kCentred);
      }
    }
  }
  // The current font size is saved so the "Get" label at 18 does not change later painting.
  const int16_t size = g->fontSize();
  g->setFontSize(kGetFontSize);
  // The Get button is part 8 on the gem frame and part 4 on the others.
  if (partAnchor(group, offer, offer == kGemOffer ? kGemGetPart : kGetPart, p)) {
    drawStringShadowed("Get", p[0], p[1], g, kBlack, kBlack, kCentred);
  }
  g->setFontSize(size);
}

void UI_adView::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  pCanvas->clearTouchZones();
  // While the touch cool-down runs, no zones exist and the touch is not handled.
  if (pGame->nTouchCooldown > 0) return;
  if (touch != 0) {
    pCanvas->clearTouch();
    Vector* group = pCanvas->pUiGroup25;
    const int offer = pCanvas->nVideoOfferKind;
    if (offer == kGemOffer) {
      centredZone(0, group, kGemOffer, kClosePart, kCloseZone, kCloseZone, kCodeBack);
      centredZone(1, group, kGemOffer, kGemGetPart, kGetZone, kGetZone, kCodeConfirm);
    } else {
      // Offers 0 and 1 are hit on frame 0's anchors; an offer without a
      // frame keeps only the close zone.
      centredZone(0, group, 0, kClosePart, kCloseZone, kCloseZone, kCodeBack);
      if (offer >= 0 && offer < kOfferCount) centredZone(1, group, 0, kGetPart, kGetZone, kGetZone, kCodeConfirm);
    }
  }
  // The return value is ignored. A code of 0 after resolving means nothing was hit.
  resolveTouch(touch, false, false, &code);
  if (code == 0) return;
  if (code == kCodeBack) {
    closeScreen();
  } else if (code == kCodeConfirm && pGame->nRewardCooldown <= 0) {
    // The reward kind is set before the video is shown. The input and touch zones are then cleared
    // so the same touch does not request again.
    pCanvas->nVideoRewardKind = kOfferVideo;
    BaseSence::showRewardVideo();
    pGame->nRewardCooldown = kVideoCooldown;
    pCanvas->clearInput();
    pCanvas->clearTouch();
    pCanvas->clearTouchZones();
  }
}
