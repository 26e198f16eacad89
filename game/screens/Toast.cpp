/*
 * Shows toasts in the running scene. showToast finds or creates the tagged holder node, gives each
 * toast a numbered message node with an outlined label, and runs a pop, rise and fade sequence.
 * That sequence ends by passing the number to removeToast. lastToastText is shared by both
 * functions: it drops repeats until removeToast clears it. toastCounter numbers the message nodes
 * and wraps, so tags are reused.
 */
#include "game/screens/Toast.h"

#include "engine/actions/CCCallFuncND.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCFadeOut.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/actions/CCSpawn.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCNode.h"
#include "game/runtime/GameCanvas.h"

std::string lastToastText;
int toastCounter = 0;

namespace {

constexpr int kLastNumber = 101;
constexpr int kLabelZ = 10;
constexpr float kFontSize = 30.0f;
constexpr float kOutline = 2.0f;
constexpr float kRestScale = 0.5f;
constexpr float kPopScale = 0.55f;
constexpr float kRise = 50.0f;
constexpr int kAboveCentre = 50;

// The holder node: the callback target that ends its toasts.
class ToastHolder : public e2d::CCNode {
 public:
  // The sequence's callback needs a node object as its target; removeToast ignores both node
  // arguments and finds the holder again by tag.
  void endToast(e2d::CCNode* node, void* data) { removeToast(this, node, data); }
};

void freeNumber(void* data) { delete static_cast<int*>(data); }

e2d::CCNode* runningScene() { return e2d::CCDirector::shared()->getActiveScene(); }

// The design size the toast is placed in.
void screenSize(int* width, int* height) {
  // The canvas's design size wins over the window size whenever a canvas exists.
  if (gameCanvas != nullptr) {
    *width = gameCanvas->nCanvasWidth;
    *height = gameCanvas->nCanvasHeight;
    return;
  }
  const e2d::CCExtent size = e2d::CCDirector::shared()->getWindowSize();
  *width = static_cast<int>(size.width);
  *height = static_cast<int>(size.height);
}

}  // namespace

void showToast(const char* text) {
  e2d::CCNode* scene = runningScene();
  e2d::CCNode* holder = scene != nullptr ? scene->findChildByTag(kToastHolderTag) : nullptr;
  if (scene != nullptr && holder == nullptr) {
    holder = new ToastHolder();
    holder->initialise();
    holder->setTag(kToastHolderTag);
    scene->addChildWithZ(holder, kToastHolderZ);
    holder->releaseRef();
  }
  // The counter advances even for a dropped repeat and cycles 1 to 101: after 101 it resets to 0
  // and becomes 1.
  if (toastCounter >= kLastNumber) toastCounter = 0;
  ++toastCounter;
  const std::string shown = text != nullptr ? text : "";
  // Only a repeat of the latest text is dropped, and only until some toast ends. "A", "B", "A" in
  // a row shows all three.
  if (shown == lastToastText) return;
  lastToastText = shown;
  // Without a running scene (or with a foreign node under the holder's
  // tag) there is nothing to show it in.
  auto* owner = dynamic_cast<ToastHolder*>(holder);
  if (owner == nullptr) return;

  e2d::CCNode* message = e2d::CCNode::createNode();
  message->setTag(toastCounter);
  holder->addChild(message);

  e2d::CCLabelTTF* label = e2d::CCLabelTTF::createFromText(shown.c_str(), "Helvetica-Bold",
                                                           kFontSize);
  if (label == nullptr) return;
  label->enableOutline(e2d::CCColorRGB{0, 0, 0}, kOutline, true);
  message->addChildWithZ(label, kLabelZ);
  label->setScale(kRestScale);
  int width = 0;
  int height = 0;
  screenSize(&width, &height);
  // Scene coordinates run upwards: 50 points above the centre.
  label->setPosition(e2d::CCPos2(static_cast<float>(width / 2),
                                 static_cast<float>(height - (height / 2 - kAboveCentre))));
  label->setColor(e2d::CCColorRGB{255, 255, 255});
  // The steps last 0.1 + 0.15 + 0.1 + 0.35 + 0.35 = 1.05 s. The label rises 50 points twice, the
  // second time while fading. The heap int carrying the number is given freeNumber to release it.
  label->startAction(e2d::CCSequence::createFromList(
      e2d::CCScaleTo::createUniform(0.1f, kPopScale),
      e2d::CCScaleTo::createUniform(0.15f, kRestScale), e2d::CCDelayTime::createForDuration(0.1f),
      e2d::CCMoveBy::createWithOffset(0.35f, e2d::CCPos2(0, kRise)),
      e2d::CCSpawn::createFromList(e2d::CCMoveBy::createWithOffset(0.35f, e2d::CCPos2(0, kRise)),
                                   e2d::CCFadeOut::createForDuration(0.35f), nullptr),
      e2d::CCCallFuncND::createWithData(owner, e2d::memberCallback(&ToastHolder::endToast),
                                        new int(toastCounter), &freeNumber),
      nullptr));
}

void removeToast(e2d::CCNode*, e2d::CCNode*, void* data) {
  e2d::CCNode* scene = runningScene();
  e2d::CCNode* holder = scene != nullptr ? scene->findChildByTag(kToastHolderTag) : nullptr;
  if (holder == nullptr) return;
  // Any toast that ends clears the repeat filter, even while a newer toast's text is still up.
  lastToastText.clear();
  if (data == nullptr) return;
  // The message node goes with its label, so ended toasts leave nothing
  // behind and a reused number finds only its own node.
  if (e2d::CCNode* message = holder->findChildByTag(*static_cast<int*>(data))) {
    holder->removeChildWithCleanup(message, true);
  }
}
