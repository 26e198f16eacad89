/*
 * Sets up the engine's view and director for a launch, builds the first scene's tree of tagged
 * nodes, and pauses or resumes the director, its frame timer and the music across background
 * transitions. launchFinished() binds and sizes the view first, then chooses the design resolution
 * from the view's frame size, and only after that starts the scene.
 */
#include "game/app/AppDelegate.h"

#include "audio/SimpleAudioEngine.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEGLView.h"
#include "engine/platform/EAGLView.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCScene.h"
#include "game/app/BaseSence.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"

namespace {

constexpr double kWideAspect = 1.4;
constexpr float kNarrowWidth = 522, kNarrowHeight = 392;
constexpr float kWideHeight = 320, kMaxWideWidth = 620;

constexpr int kGameLayerTag = 1, kGameLayerZ = 7;
constexpr int kSubLayersTag = 2;
constexpr int kSubLayerCount = 8;
constexpr int kSubLayer3 = 3;

// The tagged layers after node 2, in the order they are added: tag, z.
constexpr struct {
  int tag, z;
} kLayers[] = {{3, 3}, {4, 4}, {5, 11}, {6, 6}, {9, 9}, {10, 10}, {11, 11}};

e2d::CCNode* addNode(e2d::CCNode* parent, int z, int tag) {
  e2d::CCNode* node = e2d::CCNode::createNode();
  parent->addChildAt(node, z, tag);
  return node;
}

// Sub-layer 3 holds two nodes: one added with tag 10, one added with its
// own z order and tag, then given z 0 and tag 11.
void fillSubLayer3(e2d::CCNode* subLayer) {
  addNode(subLayer, 0, 10);
  e2d::CCNode* node = e2d::CCNode::createNode();
  // The second node is added with its own default z order and tag; both are changed only after it
  // is already a child.
  subLayer->addChildAt(node, node->getZOrder(), node->getTag());
  node->setZOrder(0);
  node->setTag(11);
}

}  // namespace

e2d::CCExtent AppDelegate::designSizeFor(double width, double height) {
  const double aspect = width / height;
  // Worked sizes: 1024 x 768 (aspect 1.33) gives 522 x 392, and 960 x 640 (aspect 1.5) gives 480 x
  // 320. An aspect of 2.2 gives 704, capped to 620 x 320, and an aspect of exactly 1.4 takes the
  // wide branch: 448 x 320.
  if (aspect < kWideAspect) return e2d::CCExtent(kNarrowWidth, kNarrowHeight);
  const double wide = kWideHeight * aspect;
  return e2d::CCExtent(wide >= kMaxWideWidth ? kMaxWideWidth : static_cast<float>(wide), kWideHeight);
}

e2d::CCNode* AppDelegate::buildFirstScene() {
  e2d::CCScene* scene = e2d::CCScene::createScene();
  scene->addChildAt(BaseSence::create(), kGameLayerZ, kGameLayerTag);
  e2d::CCNode* subLayers = addNode(scene, 2, kSubLayersTag);
  for (int i = 1; i <= kSubLayerCount; ++i) {
    // The z orders run opposite to the tags: tag 1 gets z 8 and tag 8 gets z 1.
    e2d::CCNode* subLayer = addNode(subLayers, kSubLayerCount + 1 - i, i);
    if (i == kSubLayer3) fillSubLayer3(subLayer);
  }
  for (const auto& layer : kLayers) addNode(scene, layer.z, layer.tag);
  return scene;
}

bool AppDelegate::launchFinished() {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  e2d::CCEGLView& view = e2d::CCEGLView::shared();
  // The engine's view follows the platform view made for this launch: its
  // touches, keys and size in pixels.
  if (e2d::EAGLView* platform = e2d::EAGLView::sharedEGLView()) {
    view.bindPlatformView(platform);
    // Without a platform view, the engine view is not resized, and its current frame size drives
    // the design size.
    view.resizeFrame(static_cast<float>(platform->getWidth()), static_cast<float>(platform->getHeight()));
  }
  director->attachGLView(&view);
  const e2d::CCExtent frame = view.frameSize();
  const e2d::CCExtent design = designSizeFor(frame.width, frame.height);
  view.applyDesignResolution(design.width, design.height, e2d::kPolicyFit);
  director->applyProjection(e2d::kProjection2D);
  director->startWithScene(buildFirstScene());
  // Textures made from this point on default to RGBA4444.
  e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA4444);
  platformFetchServerTime();
  platformLogCurrentDay();
  return true;
}

void AppDelegate::enteredBackground() {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  director->pauseRunning();
  director->stopFrameTimer();
  e2daudio::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
  director->pushSceneOnStack(director->getActiveScene());
}

void AppDelegate::willEnterForeground() {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  director->resumeRunning();
  director->startFrameTimer();
  e2daudio::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
  // The canvas may not exist yet; in that case, returning to the foreground only resumes the
  // director, the timer and the music.
  if (gameCanvas != nullptr) gameCanvas->enterForeground();
}
