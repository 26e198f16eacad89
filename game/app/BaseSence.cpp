// The game layer's life, drawing, tick and back key.
#include "game/app/BaseSence.h"

#include "engine/base/CCLog.h"
#include "game/objects/ObjectFrames.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/ShellServices.h"

// Set by initialise from RVX::Graphics::shared() and cleared by the destructor of the layer whose
// canvas is still published; drawSelf points it at the game layer before each paint.
RVX::Graphics* layerGraphics = nullptr;

namespace {

// Tags of the scene's nodes that are emptied and drawn again each frame.
constexpr int kGameLayerTag = 1;
constexpr int kSubLayersTag = 2;
constexpr int kLayer3Tag = 3;
constexpr int kLayer4Tag = 4;
constexpr int kLayer11Tag = 11;
constexpr int kSubLayer3Tag = 3;
constexpr int kSubLayer3NodeTag = 10;

void empty(e2d::CCNode* node) {
  // A null node is left alone.
  if (node != nullptr) node->clearChildrenWithCleanup(true);
}

}  // namespace

BaseSence::BaseSence() = default;

BaseSence* BaseSence::create() {
  auto* layer = new BaseSence();
  layer->BaseSence::initialise();
  layer->releaseLater();
  return layer;
}

BaseSence::~BaseSence() {
  // Taken before the delete and before ownCanvas is nulled, because after that the comparison
  // could no longer tell whether this layer's canvas is the published one.
  const bool published = gameCanvas == ownCanvas;
  delete ownCanvas;
  ownCanvas = nullptr;
  if (!published) return;
  gameCanvas = nullptr;
  // The port is ended through its owner so that the shared pointer does not
  // outlive it.
  RVX::Graphics::destroyShared();
  layerGraphics = nullptr;
}

bool BaseSence::initialise() {
  e2d::CCLayer::initialise();
  scheduleRepeating(static_cast<e2d::TimerCallback>(&BaseSence::tick), kTickInterval);
  layerGraphics = RVX::Graphics::shared();
  ownCanvas = new GameCanvas();
  gameCanvas = ownCanvas;
  setTouchInputEnabled(true);
  setKeypadInputEnabled(true);
  return true;
}

void BaseSence::tick(float) {
  // A nonzero eventCode holds the game still. drawSelf's answerEvent sets it back to 0 for the
  // events it answers, and an unanswered one, such as 1, keeps the tick stopped.
  if (eventCode == 0 && gameCanvas != nullptr) gameCanvas->tick();
}

void BaseSence::drawSelf() {
  // The layers are emptied before the base draw and the paint, so each frame's nodes are built
  // anew instead of piling up; the event is answered only after the paint has run.
  e2d::CCNode* gameLayer = objframes::sceneNode({kGameLayerTag});
  empty(gameLayer);
  empty(objframes::sceneNode({kLayer3Tag}));
  empty(objframes::sceneNode({kLayer4Tag}));
  empty(objframes::sceneNode({kSubLayersTag, kSubLayer3Tag, kSubLayer3NodeTag}));
  e2d::CCLayer::drawSelf();
  if (layerGraphics != nullptr) layerGraphics->setTargetNode(gameLayer);
  empty(objframes::sceneNode({kLayer11Tag}));
  if (gameCanvas != nullptr) {
    gameCanvas->paint(layerGraphics);
    answerEvent(gameCanvas);
  }
}

void BaseSence::backKeyPressed() {
  if (gameCanvas != nullptr && gameCanvas->nCanvasState > 0) gameCanvas->onBackKey();
}

void BaseSence::showRewardVideo() {
  e2d::engineLog("call reward vedio");
  platformShowVideo();
}
