/*
 * Draws the queued alerts and a turning indicator as children of one layer, which refresh()
 * rebuilds from scratch whenever the queue or the spinner state changes. AlertLayer passes taps,
 * the back key and frame updates back to its AlertOverlay, which holds the queue, the spinner
 * state and the button areas that taps are tested against. While an alert shows, claimInput()
 * takes every touch and hands the GL view's keys to the private dispatcher. Releasing them gives
 * the keys back to the director's dispatcher.
 */
#include "game/app/AlertOverlay.h"

#include <climits>
#include <cmath>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/director/CCEGLViewProtocol.h"
#include "engine/input/CCKeypadDispatcher.h"
#include "engine/input/CCTouch.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCSprite.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr int kSpinnerTag = 1;
constexpr int kAlertTag = 2;
constexpr int kSpinnerSize = 32;
constexpr float kTurnsPerSecond = 1.0f;

// Edges count as inside, so a tap exactly on a button's border presses it.
bool contains(const e2d::CCArea& area, const e2d::CCPos2& p) {
  return p.x >= area.minX() && p.x <= area.maxX() && p.y >= area.minY() && p.y <= area.maxY();
}

// Eight spokes around the centre, fading one after the other: turning the
// sprite makes the indicator spin.
e2d::CCTexture2D* makeSpinnerTexture() {
  std::vector<uint8_t> pixels(kSpinnerSize * kSpinnerSize * 4, 0);
  const float centre = (kSpinnerSize - 1) / 2.0f;
  for (int y = 0; y < kSpinnerSize; ++y) {
    for (int x = 0; x < kSpinnerSize; ++x) {
      const float dx = x - centre, dy = y - centre;
      const float radius = std::sqrt(dx * dx + dy * dy);
      // Only a ring from radius 7 to 15 is drawn. atan2 gives -π..π, which is shifted to a 0..1
      // turn and cut into 16 sectors; the even sectors are the eight spokes.
      if (radius < 7.0f || radius > 15.0f) continue;
      const float turn = (std::atan2(dy, dx) + float(M_PI)) / float(2 * M_PI);  // 0 to 1
      const int spoke = int(turn * 16) % 16;
      if (spoke % 2 != 0) continue;
      // Alpha rises from spoke to spoke: sector 0 gets 64 and sector 14 gets 64 + 191·7/7 = 255,
      // which gives the fading tail.
      const uint8_t alpha = uint8_t(64 + 191 * (spoke / 2) / 7);
      uint8_t* p = &pixels[(y * kSpinnerSize + x) * 4];
      p[0] = p[1] = p[2] = alpha;  // premultiplied white
      p[3] = alpha;
    }
  }
  auto* texture = new e2d::CCTexture2D();
  if (!texture->initFromPixels(pixels.data(), e2d::kCCPixelFormatRGBA8888, kSpinnerSize, kSpinnerSize,
                               e2d::CCExtent(kSpinnerSize, kSpinnerSize))) {
    // A texture that fails to initialise is released here, and buildSpinner then leaves the
    // indicator out.
    texture->releaseRef();
    return nullptr;
  }
  return texture;
}

e2d::CCLayerColor* colourBox(const e2d::CCColorRGBA& colour, float x, float y, float w, float h) {
  auto* box = new e2d::CCLayerColor();
  box->initWithColorAndSize(colour, w, h);
  box->setPositionXY(x, y);
  box->releaseLater();
  return box;
}

}  // namespace

// The overlay's node: takes every touch while an alert shows, answers the
// back key, and turns the indicator.
class AlertLayer : public e2d::CCLayer {
 public:
  explicit AlertLayer(AlertOverlay* owner) : owner_(owner) {}

  // Claiming every touch that begins keeps the rest of that touch coming here, and because the
  // layer swallows it, none reaches the game.
  bool singleTouchBegan(e2d::CCTouch*, e2d::CCEvent*) override { return true; }
  void singleTouchMoved(e2d::CCTouch*, e2d::CCEvent*) override {}
  void singleTouchCancelled(e2d::CCTouch*, e2d::CCEvent*) override {}
  void singleTouchEnded(e2d::CCTouch* touch, e2d::CCEvent*) override {
    if (owner_ == nullptr || !owner_->isShowing()) return;
    const AlertView& alert = *owner_->current();
    // Buttons are tested in index order against areas kept in view coordinates, the same space as
    // the touch's view location.
    const int buttons = 1 + static_cast<int>(alert.otherButtons.size());
    for (int i = 0; i < buttons; ++i) {
      if (contains(owner_->buttonArea(i), touch->getViewLocation())) {
        owner_->press(i);
        return;
      }
    }
  }
  void backKeyPressed() override {
    if (owner_ != nullptr) owner_->press(0);
  }
  void menuKeyPressed() override {}
  void onUpdate(float dt) override {
    if (e2d::CCNode* spinner = findChildByTag(kSpinnerTag)) {
      // At one turn per second and a dt of 1/60, this adds 6 degrees per frame; fmod keeps the
      // angle between 0 and 360.
      spinner->setRotation(std::fmod(spinner->getRotation() + 360.0f * kTurnsPerSecond * dt, 360.0f));
    }
  }
  // The destructor calls this so that touch or key callbacks arriving later do nothing.
  void disown() { owner_ = nullptr; }

 private:
  AlertOverlay* owner_;
};

AlertOverlay::AlertOverlay() : layer_(new AlertLayer(this)), keys_(new e2d::CCKeypadDispatcher()) {
  layer_->initialise();
  keys_->registerDelegate(layer_);
}

AlertOverlay::~AlertOverlay() {
  // The queue is emptied and spinning_ cleared first, so that claimInput(false) drops the touch
  // registration and returns the keys before the node leaves the scene and both references are
  // released.
  alerts_.clear();
  spinning_ = false;
  claimInput(false);
  layer_->cancelFrameUpdate();
  layer_->detachFromParentWithCleanup(true);
  layer_->disown();
  keys_->unregisterDelegate(layer_);
  keys_->releaseRef();
  layer_->releaseRef();
}

e2d::CCNode* AlertOverlay::node() const { return layer_; }

void AlertOverlay::show(AlertView alert) {
  alerts_.push_back(std::move(alert));
  // Only the first alert triggers a rebuild; later ones wait unseen until press() removes the one
  // in front.
  if (alerts_.size() == 1) refresh();
}

void AlertOverlay::press(int buttonIndex) {
  if (alerts_.empty()) return;
  // The alert leaves the queue and the screen is rebuilt before its delegate runs. A delegate that
  // calls show() therefore finds a queue that no longer holds the dismissed alert.
  AlertView dismissed = std::move(alerts_.front());
  alerts_.pop_front();
  refresh();
  if (dismissed.delegate) dismissed.delegate(buttonIndex);
}

void AlertOverlay::startSpinner(const e2d::CCColorRGB& colour, const e2d::CCPos2* centre) {
  spinnerColour_ = colour;
  if (centre != nullptr) spinnerCentre_ = *centre;
  spinning_ = true;
  refresh();
}

void AlertOverlay::stopSpinner() {
  // Stopping while not spinning skips the rebuild, so an alert on screen stays untouched.
  if (!spinning_) return;
  spinning_ = false;
  refresh();
}

void AlertOverlay::claimInput(bool claim) {
  // The early return keeps the layer from being registered twice with the touch dispatcher.
  if (claim == inputClaimed_) return;
  inputClaimed_ = claim;
  e2d::CCDirector* director = e2d::CCDirector::shared();
  if (claim) {
    // INT32_MIN puts the layer ahead of every other targeted delegate, and true makes it swallow
    // the touches it claims.
    director->getTouchDispatcher()->registerTargetedDelegate(layer_, INT32_MIN, true);
  } else {
    director->getTouchDispatcher()->unregisterDelegate(layer_);
  }
  if (e2d::CCEGLViewProtocol* view = director->getGLView()) {
    view->attachKeypadReceiver(claim ? keys_ : director->getKeypadDispatcher());
  }
}

void AlertOverlay::refresh() {
  claimInput(isShowing());
  layer_->clearChildrenWithCleanup(true);
  buttonAreas_.clear();
  e2d::CCNode* scene = e2d::CCDirector::shared()->getActiveScene();
  const bool active = isShowing() || spinning_;
  if (!active || scene == nullptr) {
    layer_->cancelFrameUpdate();
    layer_->detachFromParentWithCleanup(true);
    return;
  }
  // The node follows the running scene: after a scene change it moves onto the new scene at z 100,
  // tag 100.
  if (layer_->getParent() != scene) {
    layer_->detachFromParentWithCleanup(true);
    scene->addChildAt(layer_, kOverlayZ, kOverlayTag);
  }
  layer_->setContentSize(e2d::CCDirector::shared()->getWindowSize());
  if (isShowing()) buildAlert();
  if (spinning_) {
    buildSpinner();
    // Frame updates run only while the spinner turns; an alert alone needs none.
    layer_->scheduleFrameUpdate(0);
  } else {
    layer_->cancelFrameUpdate();
  }
}

void AlertOverlay::buildAlert() {
  const AlertView& alert = alerts_.front();
  const e2d::CCExtent size = e2d::CCDirector::shared()->getWindowSize();
  const float w = size.width, h = size.height;
  auto* group = e2d::CCNode::createNode();
  layer_->addChildAt(group, 1, kAlertTag);
  group->addChild(colourBox({0, 0, 0, 128}, 0, 0, w, h));

  // Panel, centred; GL coordinates (origin bottom left) from here on.
  const float pw = std::min(w - 40.0f, 320.0f), ph = 140.0f;
  // A 480 x 320 window, for example, gives a 320 x 140 panel at (80, 90).
  const float px = (w - pw) / 2, py = (h - ph) / 2;
  group->addChild(colourBox({40, 40, 48, 235}, px, py, pw, ph));
  if (!alert.title.empty()) {
    if (auto* title = e2d::CCLabelTTF::createFromText(alert.title.c_str(), kFont, 16)) {
      title->setPositionXY(w / 2, py + ph - 22);
      group->addChild(title);
    }
  }
  if (auto* message = e2d::CCLabelTTF::createFromTextAligned(alert.message.c_str(), kFont, 13,
                                                             e2d::CCExtent(pw - 24, 0), 1, 0)) {
    message->setPositionXY(w / 2, py + ph / 2 + 6);
    group->addChild(message);
  }
  // The buttons side by side, the first on the left.
  std::vector<std::string> titles{alert.button};
  titles.insert(titles.end(), alert.otherButtons.begin(), alert.otherButtons.end());
  const float gap = 8.0f, bh = 30.0f, by = py + 12;
  const float count = static_cast<float>(titles.size());
  // Each button is at most 110 wide; otherwise the buttons share the panel width minus the gaps.
  // In a 480-wide window, one button gives bw 110, a row of 110 and bx 185; two buttons give bw
  // 110, a row of 228 and bx 126 and 244.
  const float bw = std::min(110.0f, (pw - gap * (count + 1)) / count);
  const float rowWidth = bw * count + gap * (count - 1);
  for (size_t i = 0; i < titles.size(); ++i) {
    const float bx = (w - rowWidth) / 2 + static_cast<float>(i) * (bw + gap);
    group->addChild(colourBox({70, 110, 180, 255}, bx, by, bw, bh));
    if (auto* button = e2d::CCLabelTTF::createFromText(titles[i].c_str(), kFont, 14)) {
      button->setPositionXY(bx + bw / 2, by + bh / 2);
      group->addChild(button);
    }
    // The stored area is flipped to view coordinates for the touch test: with h 320, by 102 and bh
    // 30, the area's y is 320 − 132 = 188.
    buttonAreas_.push_back(e2d::CCArea(bx, h - (by + bh), bw, bh));
  }
}

const e2d::CCArea& AlertOverlay::buttonArea(int index) const {
  static const e2d::CCArea none;
  // Any index out of range, including every index while no alert shows, gets a shared zero area.
  return index >= 0 && index < static_cast<int>(buttonAreas_.size()) ? buttonAreas_[index] : none;
}

void AlertOverlay::buildSpinner() {
  e2d::CCTexture2D* texture = makeSpinnerTexture();
  if (texture == nullptr) return;
  e2d::CCSprite* spinner = e2d::CCSprite::createFromTexture(texture);
  texture->releaseRef();
  if (spinner == nullptr) return;
  spinner->setColor(spinnerColour_);
  const float h = e2d::CCDirector::shared()->getWindowSize().height;
  // spinnerCentre_ is in view coordinates, so y is flipped: (240, 100) in a 320-high window lands
  // at GL y 220.
  spinner->setPositionXY(spinnerCentre_.x, h - spinnerCentre_.y);
  layer_->addChildAt(spinner, 2, kSpinnerTag);
}
