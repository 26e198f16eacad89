// The revive offer: its two layouts, reviving for diamonds, the video
// request and giving up.
#include "game/screens/UI_Huodong.h"

#include "engine/scene/CCNode.h"
#include "game/app/BaseSence.h"
#include "game/app/CanvasStates.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/TextTables.h"
#include "game/screens/Toast.h"
#include "game/world/Game.h"

namespace {

constexpr int kPlainFrame = 0;      // without the video button
constexpr int kVideoFrame = 2;      // with it
constexpr int kVideoPulseFrame = 3;  // module m: the button's glow, eight steps
constexpr int kPulseSteps = 8;
constexpr int kRevivePart = 1, kClosePart = 2, kVideoPart = 3;
constexpr int kCodeVideo = 53;
constexpr int kClickSound = 37;
constexpr int kPotionType = 6;
// Each of these rows gets kPotionCount potions of type kPotionType when the revive is bought.
constexpr int kPotionRows[2] = {3, 7};
constexpr int kPotionCount = 3;
constexpr int kReviveProtection = 200;
constexpr int kVideoCooldown = 20;
constexpr int kReviveVideo = 1;
constexpr int kOfferMenuTab = 30;
constexpr int kFailFontSize = 25;

// Inserts an empty node at child index 0 under the given tag; a null parent is skipped.
void addPlainNode(e2d::CCNode* parent, int tag) {
  if (parent != nullptr) parent->addChildAt(e2d::CCNode::createNode(), 0, tag);
}

}  // namespace

UI_Huodong* UI_Huodong::shared(Game* game) { return sharedScreen<UI_Huodong>(game); }

// Paints the video layout when bVideoOffered is set and the plain layout otherwise.
void UI_Huodong::paint(RVX::Graphics* g, int) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  Vector* group = pCanvas->pUiGroup21;
  if (bVideoOffered) {
    pCanvas->drawFrame(g, group, centreX(), centreY(), kVideoFrame, -1, nullptr, 255);
    // The glow moves one step every two ticks of varBlock[0]: 21 gives 10 % 8 = 2.
    const int step = (pGame->varBlock[0] / 2) % kPulseSteps;
    pCanvas->drawFrame(g, group, centreX(), centreY(), kVideoPulseFrame, step, nullptr, 255);
  } else {
    pCanvas->drawFrame(g, group, centreX(), centreY(), kPlainFrame, -1, nullptr, 255);
  }
  // Clearing the dirty bits here pairs with handleTouch setting bit 1 after a touch.
  pGame->nDirtyBits = 0;
}

void UI_Huodong::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  if (touch != 0) {
    pCanvas->playSound(kClickSound);
    Vector* group = pCanvas->pUiGroup21;
    const int frame = bVideoOffered ? kVideoFrame : kPlainFrame;
    int16_t p[2] = {};
    // The revive zone is 110 x 45 with its corner 55 left and 22 above the part's anchor; the
    // close zone is 35 x 37, corner offset (-15, -18).
    if (partAnchor(group, frame, kRevivePart, p)) pCanvas->setTouchZone(0, p[0] - 55, p[1] - 22, 110, 45, kCodeConfirm);
    if (partAnchor(group, frame, kClosePart, p)) pCanvas->setTouchZone(1, p[0] - 15, p[1] - 18, 35, 37, kCodeBack);
    if (bVideoOffered) centredZone(2, group, kVideoFrame, kVideoPart, 60, 40, kCodeVideo);
  }
  // The click above is for every tap, so the hit itself is silent.
  resolveTouch(touch, false, true, &code);
  switch (code) {
    case kCodeConfirm: reviveForDiamonds(); break;
    case kCodeVideo:
      // A refused video request returns before the input is cleared, yet bVideoOffered has already
      // been cleared.
      if (!askForVideo()) return;
      break;
    case kCodeBack: giveUp(); break;
    default: break;
  }
  pCanvas->clearInput();
  menuTab = kOfferMenuTab;
  pGame->nDirtyBits |= 1;
}

void UI_Huodong::reviveHero() {
  XPlayer* player = hero();
  if (player == nullptr) return;
  // The state is set before reviveInPlace, and input, zones and touch are cleared so no touch
  // pending from the death carries over.
  player->setState(player->cState[9], player->cState[11], 0, false);
  pGame->bHeroDown = false;
  player->nProtectTicks = kReviveProtection;
  pCanvas->clearInput();
  pCanvas->clearTouchZones();
  pCanvas->clearTouch();
  player->reviveInPlace();
}

void UI_Huodong::reviveForDiamonds() {
  // Short of funds, nothing is charged and the funds prompt opens; otherwise 20 diamonds are taken
  // before the potions and the revive.
  if (pCanvas->nDiamonds < kReviveDiamonds) {
    showInsufficientFunds(2);
    return;
  }
  pCanvas->nDiamonds -= kReviveDiamonds;
  if (XPlayer* player = hero()) {
    for (int row : kPotionRows) player->giveItem(row, kPotionType, kPotionCount, false, false);
  }
  reviveHero();
  close();
}

bool UI_Huodong::askForVideo() {
  // Cleared first, so the button disappears even when the cool-down refuses the request.
  bVideoOffered = false;
  if (pGame->nRewardCooldown > 0) return false;
  pCanvas->nVideoRequests += 1;
  BaseSence::showRewardVideo();
  // The cool-down of 20 blocks repeat requests, and nVideoRewardKind 1 marks the reward as a
  // revive.
  pGame->nRewardCooldown = kVideoCooldown;
  pCanvas->nVideoRewardKind = kReviveVideo;
  return true;
}

void UI_Huodong::giveUp() {
  close();
  pCanvas->nCanvasState = kStateTitle;
  // The design resolution returns to twice the base size for the title state.
  Game::setDesignResolution(pGame, 2 * pCanvas->nBaseWidth, 2 * pCanvas->nBaseHeight);
  pCanvas->playMusic(-1);
  // The level's layers start over empty.
  if (e2d::CCNode* container = objframes::sceneNode({2})) {
    for (int tag = 1; tag <= 8; ++tag) {
      if (e2d::CCNode* layer = container->findChildByTag(tag)) layer->clearChildrenWithCleanup(true);
    }
    addPlainNode(container->findChildByTag(3), 10);
    addPlainNode(container->findChildByTag(3), 11);
    addPlainNode(container->findChildByTag(4), 10);
    RVX::Graphics::shared()->addDimLayer();
  }
  if (e2d::CCNode* layer = objframes::sceneNode({10})) layer->clearChildrenWithCleanup(true);
  flightFlag = 0;
  pCanvas->bLeavePage = false;
  pGame->bScreenOpen = false;
  pCanvas->clearInput();
  pCanvas->clearTouch();
  pCanvas->clearTouchZones();
  RVX::Graphics* g = RVX::Graphics::shared();
  // The font size is saved and restored around the toast, so only the toast uses size 25.
  const int16_t size = g->fontSize();
  g->setFontSize(kFailFontSize);
  showToast(byLanguage(txtFail).c_str());
  g->setFontSize(size);
}
