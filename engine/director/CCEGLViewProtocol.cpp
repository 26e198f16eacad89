/*
 * Implements the platform-independent view: fitting the frame onto the design resolution, and the
 * touch bookkeeping. applyDesignResolution derives the per-axis scales and the viewport from the
 * frame size, and the viewport, scissor and touch conversions all read those values, so they
 * follow the resolution applied last. Touches live in file-level state shared by every view: a
 * dictionary from platform id to a boxed slot index, a table of five live CCTouch objects and a
 * bit mask of the slots in use. touchesDown fills that state, touchesDragged only reads it, and
 * touchesUp and touchesAborted empty it through collectFinishedTouches.
 */
#include "engine/director/CCEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/input/CCTouch.h"
#include "engine/render/CCGLStateCache.h"

namespace e2d {

namespace {

constexpr int kTouchSlots = 5;

// Touch bookkeeping shared by every view: platform touch id -> slot, the
// live touch of each slot (one reference each), and the slots in use.
CCDictionary& touchIdMap() {
  static CCDictionary map;
  return map;
}
CCTouch* gTouchTable[kTouchSlots] = {};
uint32_t gSlotMask = 0;

CCEGLViewProtocol::DesignResolutionHook gDesignResolutionHook = nullptr;

// What the bookkeeping holds for a platform touch id: whether it is tracked
// and, if so, its slot and that slot's live touch (null, slot -1, when the
// two no longer agree).
struct TrackedTouch {
  bool known;
  int slot;
  CCTouch* touch;
};

TrackedTouch trackedTouch(int platformId) {
  auto* box = static_cast<CCInteger*>(touchIdMap().findByInt(platformId));
  if (!box) return {false, -1, nullptr};
  const int index = box->value();
  if (index < 0 || index >= kTouchSlots) return {true, -1, nullptr};
  return {true, index, gTouchTable[index]};
}

}  // namespace

// Scans the bits from 0 up: with slots 0 and 2 in use (mask 0b101) it returns 1 and the mask
// becomes 0b111.
int claimTouchSlot() {
  for (int i = 0; i < kTouchSlots; ++i) {
    if ((gSlotMask & (1u << i)) == 0) {
      gSlotMask |= 1u << i;
      return i;
    }
  }
  return -1;
}

void freeTouchSlot(int index) {
  if (index < 0 || index >= kTouchSlots) return;
  gSlotMask &= ~(1u << index);
}

void CCEGLViewProtocol::setDesignResolutionHook(DesignResolutionHook hook) { gDesignResolutionHook = hook; }

CCEGLViewProtocol::CCEGLViewProtocol()
    : touchReceiver_(nullptr),
      viewName_(),
      scaleX_(1.0f),
      scaleY_(1.0f),
      policy_(kPolicyUnset),
      keypadReceiver_(nullptr) {}

CCEGLViewProtocol::~CCEGLViewProtocol() = default;

const CCExtent& CCEGLViewProtocol::frameSize() const { return frameSize_; }

const CCExtent& CCEGLViewProtocol::designResolution() const { return designSize_; }

void CCEGLViewProtocol::resizeFrame(float width, float height) {
  frameSize_ = CCExtent(width, height);
  designSize_ = frameSize_;
}

void CCEGLViewProtocol::applyDesignResolution(float width, float height, CCResolutionPolicy policy) {
  // A zero side would divide by zero in the scales below, so the call leaves every field as it
  // was.
  if (width == 0.0f || height == 0.0f) return;
  designSize_ = CCExtent(width, height);
  // Worked example, frame 1024x768 and design 480x320: scaleX 2.133 and scaleY 2.4 before the
  // policy. Cover takes 2.4 for both and Fit takes 2.133. FixedHeight takes 2.4 and widens the
  // design to ceil(1024 / 2.4) = 427.
  scaleX_ = frameSize_.width / width;
  scaleY_ = frameSize_.height / height;
  switch (policy) {
    case kPolicyCover:
      scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
      break;
    case kPolicyFit:
      scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
      break;
    case kPolicyFixedHeight:
      scaleX_ = scaleY_;
      designSize_.width = std::ceil(frameSize_.width / scaleX_);
      break;
    case kPolicyFixedWidth:
      scaleY_ = scaleX_;
      designSize_.height = std::ceil(frameSize_.height / scaleY_);
      break;
    default:
      break;
  }
  // The viewport is the design area in pixels, centred on the frame, so its origin goes negative
  // when it is larger: under Cover above it is 1152x768 at (-64, 0), under Fit 1024x682.7 at (0,
  // 42.7).
  const float viewportWidth = designSize_.width * scaleX_;
  const float viewportHeight = designSize_.height * scaleY_;
  viewport_ = CCArea((frameSize_.width - viewportWidth) / 2, (frameSize_.height - viewportHeight) / 2,
                     viewportWidth, viewportHeight);
  policy_ = policy;
  if (gDesignResolutionHook) gDesignResolutionHook(*this);
}

CCExtent CCEGLViewProtocol::visibleSize() const {
  // Under Cover the frame shows less than the design area, 426.7x320 of 480x320 above, centred, so
  // the origin below is ((480 - 426.7) / 2, 0) = (26.7, 0).
  if (policy_ == kPolicyCover) return CCExtent(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
  return designSize_;
}

CCPos2 CCEGLViewProtocol::visibleOrigin() const {
  if (policy_ == kPolicyCover)
    return CCPos2((designSize_.width - frameSize_.width / scaleX_) / 2,
                  (designSize_.height - frameSize_.height / scaleY_) / 2);
  return CCPos2(0, 0);
}

void CCEGLViewProtocol::attachTouchReceiver(EGLTouchDelegate* receiver) { touchReceiver_ = receiver; }

void CCEGLViewProtocol::setViewportInDesignUnits(float x, float y, float w, float h) {
  // Pending draws are flushed before the GL state changes. A design unit maps to a pixel by its
  // scale plus the viewport origin: x 100 at scale 2.4 and origin -64 gives pixel 176.
  glStateFlushPendingDraws();
  glViewport(GLint(x * scaleX_ + viewport_.origin.x), GLint(y * scaleY_ + viewport_.origin.y),
             GLsizei(w * scaleX_), GLsizei(h * scaleY_));
}

void CCEGLViewProtocol::setScissorInDesignUnits(float x, float y, float w, float h) {
  glStateFlushPendingDraws();
  glScissor(GLint(x * scaleX_ + viewport_.origin.x), GLint(y * scaleY_ + viewport_.origin.y),
            GLsizei(w * scaleX_), GLsizei(h * scaleY_));
}

bool CCEGLViewProtocol::scissorTestOn() { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

CCArea CCEGLViewProtocol::scissorRectInDesignUnits() {
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  // The inverse of the mapping used when setting the scissor: pixel 176 gives back 100 with the
  // numbers above, up to the integer truncation done when the box was set.
  return CCArea((float(box[0]) - viewport_.origin.x) / scaleX_, (float(box[1]) - viewport_.origin.y) / scaleY_,
                float(box[2]) / scaleX_, float(box[3]) / scaleY_);
}

void CCEGLViewProtocol::setViewLabel(const char* name) {
  if (!name || !*name) return;
  // The buffer holds kViewLabelMax + 1 bytes and is cleared first, so copying at most 49 bytes
  // always leaves a terminating zero, even for a longer name.
  std::memset(viewName_, 0, sizeof viewName_);
  std::strncpy(viewName_, name, kViewLabelMax);
}

void CCEGLViewProtocol::keyPressed(CCKeypadKey key) {
  if (keypadReceiver_) keypadReceiver_->deliverKey(key);
}

void CCEGLViewProtocol::touchesDown(int count, int ids[], float xs[], float ys[]) {
  if (!ids || !xs || !ys) return;
  CCSet* set = new CCSet();
  for (int i = 0; i < count; ++i) {
    // A platform id already in the map keeps its slot and touch and is not reported as began
    // again.
    if (touchIdMap().findByInt(ids[i])) continue;  // already known
    const int slot = claimTouchSlot();
    if (slot < 0) continue;  // five touches are down already
    // The touch's creation reference is the one the table holds until collectFinishedTouches gives
    // it up; its position is stored in design units.
    auto* touch = new CCTouch();
    gTouchTable[slot] = touch;
    touch->updatePosition(slot, toDesignX(xs[i]), toDesignY(ys[i]));
    auto* box = new CCInteger(slot);
    touchIdMap().putByInt(box, ids[i]);
    box->releaseRef();
    set->insert(touch);
  }
  // A batch with no new touch, or no receiver, is not delivered; the set is released either way.
  if (set->itemCount() > 0 && touchReceiver_) touchReceiver_->deliverBegan(set, nullptr);
  set->releaseRef();
}

void CCEGLViewProtocol::touchesDragged(int count, int ids[], float xs[], float ys[]) {
  if (!ids || !xs || !ys) return;
  CCSet* set = new CCSet();
  bool deliver = true;
  for (int i = 0; i < count; ++i) {
    const TrackedTouch tracked = trackedTouch(ids[i]);
    if (!tracked.known) continue;
    // A tracked id whose slot holds no touch stops the walk, and the whole batch goes undelivered,
    // touches already updated included.
    if (!tracked.touch) {
      deliver = false;
      break;
    }
    tracked.touch->updatePosition(tracked.slot, toDesignX(xs[i]), toDesignY(ys[i]));
    set->insert(tracked.touch);
  }
  if (deliver && set->itemCount() > 0 && touchReceiver_) touchReceiver_->deliverMoved(set, nullptr);
  set->releaseRef();
}

CCSet* CCEGLViewProtocol::collectFinishedTouches(int count, int ids[], float xs[], float ys[]) {
  CCSet* set = new CCSet();
  if (!ids || !xs || !ys) return set;
  for (int i = 0; i < count; ++i) {
    const TrackedTouch tracked = trackedTouch(ids[i]);
    if (!tracked.known) continue;
    // Here a mismatched id stops the walk too, but the touches collected so far are still
    // returned.
    if (!tracked.touch) break;
    tracked.touch->updatePosition(tracked.slot, toDesignX(xs[i]), toDesignY(ys[i]));
    // Each touch goes into the set before the table's reference is released; then its slot is
    // freed and its id forgotten, so that platform id can begin a new touch later.
    set->insert(tracked.touch);
    gTouchTable[tracked.slot] = nullptr;
    tracked.touch->releaseRef();
    freeTouchSlot(tracked.slot);
    touchIdMap().eraseByInt(ids[i]);
  }
  return set;
}

void CCEGLViewProtocol::touchesUp(int count, int ids[], float xs[], float ys[]) {
  CCSet* set = collectFinishedTouches(count, ids, xs, ys);
  // Unlike touchesDown, an empty set is still delivered when a receiver is attached.
  if (touchReceiver_) touchReceiver_->deliverEnded(set, nullptr);
  set->releaseRef();
}

void CCEGLViewProtocol::touchesAborted(int count, int ids[], float xs[], float ys[]) {
  CCSet* set = collectFinishedTouches(count, ids, xs, ys);
  if (touchReceiver_) touchReceiver_->deliverCancelled(set, nullptr);
  set->releaseRef();
}

}  // namespace e2d
