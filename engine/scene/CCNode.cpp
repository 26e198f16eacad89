/*
 * A scene-graph node: it holds position, scale, rotation, skew and anchor, derives its
 * local-to-parent affine transform lazily, owns a child array kept in draw order by z and arrival
 * number, and drives enter and exit events, actions and timers through the director's action
 * manager and scheduler, which it retains. Adding a child to a running node enters it at once;
 * removing one first runs its exit events, then optionally stops its actions and timers. visitTree
 * draws the subtree: children with negative z first, then the node itself, then the rest.
 */
#include "engine/scene/CCNode.h"

#include <cmath>

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCScheduler.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCMatrix.h"
#include "engine/director/CCDirector.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCComponentContainer.h"
#include "engine/scene/CCGridEffect.h"
#include "engine/scene/CCScriptHost.h"

namespace e2d {

namespace {

// Starts at 1, so an arrival number of 0 is only ever one that visitTree has reset.
uint32_t arrivalCounter = 1;

// Drawing order: z order, then arrival.
inline bool drawsBefore(int32_t az, uint32_t aArrival, int32_t bz, uint32_t bArrival) {
  // Example: (z 0, arrival 5) draws before (z 0, arrival 7), and (z -1, arrival 9) before (z 0,
  // arrival 1).
  return az < bz || (az == bz && aArrival < bArrival);
}

}  // namespace

uint32_t CCNode::takeArrivalNumber() { return arrivalCounter++; }

CCNode* CCNode::createNode() {
  auto* node = new CCNode();
  // A failed node is deleted outright; a good one is handed to the autorelease pool.
  if (!node->initialise()) {
    delete node;
    return nullptr;
  }
  node->releaseLater();
  return node;
}

template <class Step>
void CCNode::forEachChild(Step step) {
  if (children_ == nullptr) return;
  // The count is read at each step, so children added by a step are visited too; children are not
  // held for the call.
  for (uint32_t i = 0; i < children_->itemCount(); ++i)
    step(static_cast<CCNode*>(children_->itemAt(i)));
}

CCNode::CCNode()
    : rotationX_(0),
      rotationY_(0),
      scaleX_(1),
      scaleY_(1),
      depthZ_(0),
      position_(),
      skewX_(0),
      skewY_(0),
      anchorInPoints_(),
      anchor_(),
      contentSize_(),
      additionalTransform_(affineIdentity()),
      transform_(affineIdentity()),
      inverseTransform_(affineIdentity()),
      camera_(nullptr),
      grid_(nullptr),
      zOrder_(0),
      children_(nullptr),
      parent_(nullptr),
      tag_(-1),
      userData_(nullptr),
      userObject_(nullptr),
      shaderProgram_(nullptr),
      glStateFlags_(0),
      arrivalOrder_(0),
      scheduler_(nullptr),
      actionManager_(nullptr),
      running_(false),
      transformDirty_(true),
      inverseDirty_(true),
      additionalTransformDirty_(false),
      visible_(true),
      anchorIgnored_(false),
      childrenUnsorted_(false),
      scriptHandler_(0),
      updateScriptHandler_(0),
      scriptKind_(0),
      componentContainer_(nullptr) {
  CCDirector* director = CCDirector::shared();
  actionManager_ = director->getActionManager();
  // One reference is taken on each service and given back in the destructor or when it is
  // replaced.
  if (actionManager_ != nullptr) actionManager_->retainRef();
  scheduler_ = director->getScheduler();
  if (scheduler_ != nullptr) scheduler_->retainRef();
  // The script kind is taken once, at construction; a node made before an engine is installed
  // keeps 0 and sends no script events.
  if (CCScriptEngine* engine = currentScriptEngine()) scriptKind_ = engine->scriptKind();
  componentContainer_ = new CCComponentContainer(this);
}

CCNode::~CCNode() {
  clearScriptHandler();
  dropScriptHandler(&updateScriptHandler_);
  // The services are cleared as they go: removing the components below asks
  // for the per-frame update to be cancelled, which must not reach a
  // scheduler this node no longer holds.
  if (actionManager_ != nullptr) actionManager_->releaseRef();
  actionManager_ = nullptr;
  if (scheduler_ != nullptr) scheduler_->releaseRef();
  scheduler_ = nullptr;
  if (camera_ != nullptr) camera_->releaseRef();
  if (grid_ != nullptr) grid_->releaseRef();
  if (shaderProgram_ != nullptr) shaderProgram_->releaseRef();
  if (userObject_ != nullptr) userObject_->releaseRef();
  componentContainer_->removeAll();
  delete componentContainer_;
  // Children still listed get their parent pointer cleared first, so none points at this node
  // after it is gone.
  if (children_ != nullptr) {
    const CCRefArray* items = children_->storage();
    for (uint32_t i = 0; i < items->count; ++i) static_cast<CCNode*>(items->items[i])->parent_ = nullptr;
    children_->releaseRef();
  }
}

bool CCNode::initialise() { return true; }

// --- z order, depth, scale, position, skew, anchor, size, rotation

void CCNode::setZOrder(int32_t z) {
  storeZOrder(z);
  // The parent gives the child a new arrival number, so setting the same z again moves it after
  // its equal-z siblings.
  if (parent_ != nullptr) parent_->changeChildZOrder(this, z);
}

// Stores without telling the parent, for the parent's own use while it reorders.
void CCNode::storeZOrder(int32_t z) { zOrder_ = z; }
int32_t CCNode::getZOrder() { return zOrder_; }

void CCNode::setDepthZ(float z) { depthZ_ = z; }
float CCNode::getDepthZ() { return depthZ_; }

void CCNode::setScaleX(float sx) {
  scaleX_ = sx;
  markTransformDirty();
}
float CCNode::getScaleX() { return scaleX_; }

void CCNode::setScaleY(float sy) {
  scaleY_ = sy;
  markTransformDirty();
}
float CCNode::getScaleY() { return scaleY_; }

void CCNode::setScale(float s) {
  scaleX_ = scaleY_ = s;
  markTransformDirty();
}
// Gives the x scale only, which differs from the y scale after setScaleXY or setScaleY.
float CCNode::getScale() { return scaleX_; }

void CCNode::setScaleXY(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  markTransformDirty();
}

void CCNode::setPosition(const CCPos2& position) {
  position_ = position;
  markTransformDirty();
}
const CCPos2& CCNode::getPosition() { return position_; }

void CCNode::setPositionXY(float x, float y) { setPosition(CCPos2(x, y)); }

void CCNode::getPositionXY(float* x, float* y) {
  *x = position_.x;
  *y = position_.y;
}

void CCNode::setPositionX(float x) { setPosition(CCPos2(x, position_.y)); }
float CCNode::getPositionX() { return position_.x; }
void CCNode::setPositionY(float y) { setPosition(CCPos2(position_.x, y)); }
float CCNode::getPositionY() { return position_.y; }

void CCNode::setSkewX(float degrees) {
  skewX_ = degrees;
  markTransformDirty();
}
float CCNode::getSkewX() { return skewX_; }

void CCNode::setSkewY(float degrees) {
  skewY_ = degrees;
  markTransformDirty();
}
float CCNode::getSkewY() { return skewY_; }

void CCNode::setAnchor(const CCPos2& anchor) {
  if (anchor.equals(anchor_)) return;
  anchor_ = anchor;
  // Anchor in points is the anchor times the content size: (0.5, 0.5) over 100 x 40 gives (50,
  // 20); setContentSize recomputes it the same way.
  anchorInPoints_.set(contentSize_.width * anchor_.x, contentSize_.height * anchor_.y);
  markTransformDirty();
}
const CCPos2& CCNode::getAnchor() { return anchor_; }
const CCPos2& CCNode::getAnchorInPoints() { return anchorInPoints_; }

void CCNode::setContentSize(const CCExtent& size) {
  if (size.equals(contentSize_)) return;
  contentSize_ = size;
  anchorInPoints_.set(contentSize_.width * anchor_.x, contentSize_.height * anchor_.y);
  markTransformDirty();
}
const CCExtent& CCNode::getContentSize() { return contentSize_; }

void CCNode::setVisible(bool visible) { visible_ = visible; }
bool CCNode::isVisible() { return visible_; }

void CCNode::setRotation(float degrees) {
  rotationX_ = rotationY_ = degrees;
  markTransformDirty();
}
float CCNode::getRotation() { return rotationX_; }

void CCNode::setRotationX(float degrees) {
  rotationX_ = degrees;
  markTransformDirty();
}
float CCNode::getRotationX() { return rotationX_; }

void CCNode::setRotationY(float degrees) {
  rotationY_ = degrees;
  markTransformDirty();
}
float CCNode::getRotationY() { return rotationY_; }

void CCNode::setArrivalOrder(uint32_t order) { arrivalOrder_ = order; }
uint32_t CCNode::getArrivalOrder() { return arrivalOrder_; }

void CCNode::setGLStateFlags(int32_t flags) { glStateFlags_ = flags; }
int32_t CCNode::getGLStateFlags() { return glStateFlags_; }

void CCNode::setAnchorIgnored(bool ignored) {
  if (ignored == anchorIgnored_) return;
  anchorIgnored_ = ignored;
  markTransformDirty();
}
bool CCNode::isAnchorIgnored() { return anchorIgnored_; }

// --- children

void CCNode::addChild(CCNode* child) {
  if (child == nullptr) {
    engineLog("CCNode::addChild: refused a null child");
    return;
  }
  // The child's own z and tag are kept.
  addChildAt(child, child->getZOrder(), child->getTag());
}

void CCNode::addChildWithZ(CCNode* child, int32_t z) {
  if (child == nullptr) {
    engineLog("CCNode::addChild: refused a null child");
    return;
  }
  addChildAt(child, z, child->getTag());
}

void CCNode::addChildAt(CCNode* child, int32_t z, int32_t tag) {
  if (child == nullptr) {
    engineLog("CCNode::addChild: refused a null child");
    return;
  }
  // Listing a child under a second parent (or twice under the same one)
  // would leave a dangling entry behind when it is removed from either.
  if (child->getParent() != nullptr) {
    engineLog("CCNode::addChild: refused a child that already has a parent");
    return;
  }
  // The array is made on the first child, with room for four.
  if (children_ == nullptr) makeChildrenArray();
  storeChild(child, z);
  child->setTag(tag);
  child->setParent(this);
  // A fresh arrival number puts the child after every sibling of equal z.
  child->setArrivalOrder(takeArrivalNumber());
  // A child added to a running node gets both enter events at once, in the same order a scene
  // start gives.
  if (running_) {
    child->enterRunningScene();
    child->enterTransitionFinished();
  }
}

void CCNode::makeChildrenArray() {
  children_ = new CCArray();
  children_->initReserve(4);
}

void CCNode::storeChild(CCNode* child, int32_t z) {
  // Only marks the list; the sort runs at the next visit.
  childrenUnsorted_ = true;
  children_->append(child);
  child->storeZOrder(z);
}

CCNode* CCNode::findChildByTag(int32_t tag) {
  if (children_ == nullptr) return nullptr;
  const CCRefArray* items = children_->storage();
  // Returns the first match in list order, so with repeated tags later children are not reached.
  for (uint32_t i = 0; i < items->count; ++i) {
    auto* child = static_cast<CCNode*>(items->items[i]);
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

CCArray* CCNode::getChildren() { return children_; }

uint32_t CCNode::getChildCount() { return children_ == nullptr ? 0 : children_->itemCount(); }

void CCNode::setParent(CCNode* parent) { parent_ = parent; }
CCNode* CCNode::getParent() { return parent_; }

void CCNode::detachFromParent() { detachFromParentWithCleanup(true); }

void CCNode::detachFromParentWithCleanup(bool cleanup) {
  // A node without a parent is left alone.
  if (parent_ != nullptr) parent_->removeChildWithCleanup(this, cleanup);
}

void CCNode::removeChild(CCNode* child) { removeChildWithCleanup(child, true); }

void CCNode::removeChildWithCleanup(CCNode* child, bool cleanup) {
  // A child that is not in this node's list is ignored.
  if (children_ == nullptr || child == nullptr || !children_->contains(child)) return;
  unlinkChild(child, cleanup);
}

void CCNode::unlinkChild(CCNode* child, bool cleanup) {
  // The child's exit and clean-up may run code that drops other references
  // to it; keep it alive until it is off the list.
  child->retainRef();
  // Exit events come before clean-up, and clean-up before the parent pointer is cleared, so the
  // child still sees its parent during both.
  if (running_) {
    child->exitTransitionStarted();
    child->exitRunningScene();
  }
  if (cleanup) child->stopAllActivity();
  child->setParent(nullptr);
  children_->removeItem(child, true);
  child->releaseRef();
}

void CCNode::removeTaggedChild(int32_t tag) { removeTaggedChildWithCleanup(tag, true); }

void CCNode::removeTaggedChildWithCleanup(int32_t tag, bool cleanup) {
  CCNode* child = findChildByTag(tag);
  if (child != nullptr) removeChildWithCleanup(child, cleanup);
}

void CCNode::clearChildren() { clearChildrenWithCleanup(true); }

void CCNode::clearChildrenWithCleanup(bool cleanup) {
  if (children_ == nullptr || children_->itemCount() == 0) return;
  // Each child is exited and cleaned like a single removal, but the array is emptied in one step
  // afterwards and is kept for later children.
  forEachChild([this, cleanup](CCNode* child) {
    if (running_) {
      child->exitTransitionStarted();
      child->exitRunningScene();
    }
    if (cleanup) child->stopAllActivity();
    child->setParent(nullptr);
  });
  children_->removeAll();
}

void CCNode::changeChildZOrder(CCNode* child, int32_t z) {
  childrenUnsorted_ = true;
  // A new arrival number puts the child last among siblings of equal z.
  child->setArrivalOrder(takeArrivalNumber());
  child->storeZOrder(z);
}

void CCNode::sortChildren() {
  if (!childrenUnsorted_) return;
  if (children_ != nullptr) {
    CCObject** items = children_->storage()->items;
    const uint32_t count = children_->itemCount();
    // A stable insertion sort; an already sorted list costs one comparison per child. Example: [z0
    // a1, z-1 a2, z0 a3] becomes [z-1 a2, z0 a1, z0 a3]: a2 moves to the front, and a3 stays
    // because it does not draw before a1.
    for (uint32_t i = 1; i < count; ++i) {
      auto* moving = static_cast<CCNode*>(items[i]);
      const int32_t z = moving->zOrder_;
      const uint32_t arrival = moving->arrivalOrder_;
      uint32_t j = i;
      while (j > 0) {
        auto* left = static_cast<CCNode*>(items[j - 1]);
        if (!drawsBefore(z, arrival, left->zOrder_, left->arrivalOrder_)) break;
        items[j] = items[j - 1];
        --j;
      }
      items[j] = moving;
    }
  }
  childrenUnsorted_ = false;
}

// --- properties

CCGridEffect* CCNode::getGrid() { return grid_; }

void CCNode::setGrid(CCGridEffect* grid) {
  // Retaining the new one before giving back the old one keeps setting the same object twice
  // harmless; user object and shader program follow the same order.
  if (grid != nullptr) grid->retainRef();
  if (grid_ != nullptr) grid_->releaseRef();
  grid_ = grid;
}

int32_t CCNode::getTag() { return tag_; }
void CCNode::setTag(int32_t tag) { tag_ = tag; }
void* CCNode::getUserData() { return userData_; }
void CCNode::setUserData(void* data) { userData_ = data; }
CCObject* CCNode::getUserObject() { return userObject_; }

void CCNode::setUserObject(CCObject* object) {
  if (object != nullptr) object->retainRef();
  if (userObject_ != nullptr) userObject_->releaseRef();
  userObject_ = object;
}

CCGLProgram* CCNode::getShaderProgram() { return shaderProgram_; }

void CCNode::setShaderProgram(CCGLProgram* program) {
  if (program != nullptr) program->retainRef();
  if (shaderProgram_ != nullptr) shaderProgram_->releaseRef();
  shaderProgram_ = program;
}

CCCamera* CCNode::getCamera() {
  // Made on first request and held with the reference from new, which the destructor gives back.
  if (camera_ == nullptr) camera_ = new CCCamera();
  return camera_;
}

bool CCNode::isRunning() { return running_; }

void CCNode::setScriptHandler(int32_t handlerId) {
  // The previous handler is dropped first.
  clearScriptHandler();
  scriptHandler_ = handlerId;
}

void CCNode::clearScriptHandler() { dropScriptHandler(&scriptHandler_); }

void CCNode::scriptNodeEvent(int32_t event) {
  // Events reach the engine only with a nonzero script kind and an installed engine.
  if (scriptKind_ == 0) return;
  if (CCScriptEngine* engine = currentScriptEngine()) engine->nodeEvent(this, event);
}

// --- lifecycle

void CCNode::enterRunningScene() {
  // The node counts as running before its enter event and its children's; children already running
  // are skipped, then this node's timers and actions resume.
  running_ = true;
  scriptNodeEvent(kNodeEventEnter);
  forEachChild([](CCNode* child) {
    if (!child->isRunning()) child->enterRunningScene();
  });
  resumeActivity();
}

void CCNode::enterTransitionFinished() {
  scriptNodeEvent(kNodeEventEnterTransitionFinished);
  // Parent before children here, and children before parent when the exit transition starts.
  forEachChild([](CCNode* child) { child->enterTransitionFinished(); });
}

void CCNode::exitTransitionStarted() {
  forEachChild([](CCNode* child) { child->exitTransitionStarted(); });
  scriptNodeEvent(kNodeEventExitTransitionStarted);
}

void CCNode::exitRunningScene() {
  // Pauses this node before clearing running_ and exiting the children; the exit event is sent
  // last, after the whole subtree has exited.
  pauseActivity();
  running_ = false;
  forEachChild([](CCNode* child) { child->exitRunningScene(); });
  scriptNodeEvent(kNodeEventExit);
}

void CCNode::stopAllActivity() {
  // Cleans this node before its children.
  stopAllNodeActions();
  cancelAllTimers();
  scriptNodeEvent(kNodeEventCleanup);
  forEachChild([](CCNode* child) { child->stopAllActivity(); });
}

// --- actions and scheduling

CCAction* CCNode::startAction(CCAction* action) {
  // An action started on a node that is not running is added paused and resumes at
  // enterRunningScene.
  actionManager_->addAction(action, this, !running_);
  return action;
}

void CCNode::stopAllNodeActions() {
  if (actionManager_ != nullptr) actionManager_->removeAllOfTarget(this);
}

void CCNode::resumeActivity() {
  scheduler_->unsuspendTarget(this);
  actionManager_->resumeTarget(this);
}

void CCNode::pauseActivity() {
  scheduler_->suspendTarget(this);
  actionManager_->pauseTarget(this);
}

void CCNode::scheduleFrameUpdate(int32_t priority) {
  // As with actions, a node that is not running gets its update, and its timers, added paused.
  scheduler_->addFrameUpdate(this, priority, !running_);
}

void CCNode::cancelFrameUpdate() {
  if (scheduler_ != nullptr) scheduler_->removeFrameUpdate(this);
  // Also drops the script update handler, so onUpdate stops calling the engine.
  dropScriptHandler(&updateScriptHandler_);
}

void CCNode::scheduleTimer(TimerCallback callback, float interval, uint32_t repeat, float delay) {
  scheduler_->addTimer(callback, this, interval, repeat, delay, !running_);
}

void CCNode::scheduleRepeating(TimerCallback callback, float interval) {
  scheduleTimer(callback, interval, kRepeatForever, 0);
}

void CCNode::cancelAllTimers() {
  if (scheduler_ != nullptr) scheduler_->removeAllOfTarget(this);
}

void CCNode::setActionManager(CCActionManager* manager) {
  if (manager == actionManager_) return;
  // Actions are stopped on the old manager, not moved to the new one; setScheduler likewise
  // cancels everything cancelAllTimers removes.
  stopAllNodeActions();
  if (manager != nullptr) manager->retainRef();
  if (actionManager_ != nullptr) actionManager_->releaseRef();
  actionManager_ = manager;
}

CCActionManager* CCNode::getActionManager() { return actionManager_; }

void CCNode::setScheduler(CCScheduler* scheduler) {
  if (scheduler == scheduler_) return;
  cancelAllTimers();
  if (scheduler != nullptr) scheduler->retainRef();
  if (scheduler_ != nullptr) scheduler_->releaseRef();
  scheduler_ = scheduler;
}

CCScheduler* CCNode::getScheduler() { return scheduler_; }

void CCNode::onUpdate(float dt) {
  if (updateScriptHandler_ != 0) {
    if (CCScriptEngine* engine = currentScriptEngine())
      engine->runSchedule(updateScriptHandler_, dt, this);
  }
  // Components step only when the container has any.
  if (!componentContainer_->isEmpty()) componentContainer_->stepAll(dt);
}

// --- transforms

void CCNode::computeTransform() {
  float x = position_.x;
  float y = position_.y;
  if (anchorIgnored_) {
    x += anchorInPoints_.x;
    y += anchorInPoints_.y;
  }

  float cx = 1, sx = 0, cy = 1, sy = 0;
  if (rotationX_ != 0 || rotationY_ != 0) {
    // Angles are negated and X and Y rotation are applied separately: cx and sx build the second
    // column, cy and sy the first, so equal angles give a plain rotation.
    const float radX = -(rotationX_ * kDegreesToRadians);
    const float radY = -(rotationY_ * kDegreesToRadians);
    cx = cosf(radX);
    sx = sinf(radX);
    cy = cosf(radY);
    sy = sinf(radY);
  }

  const bool needsSkew = skewX_ != 0 || skewY_ != 0;
  const bool hasAnchor = !anchorInPoints_.equals(CCPos2Zero);

  // Without skew the anchor folds into the translation.
  if (!needsSkew && hasAnchor) {
    // The translation gets minus the anchor, rotated and scaled, so the anchor point lands on the
    // position. Example: no rotation, scale 2, anchor (50, 20), position (100, 100): x = 100 - 100
    // = 0 and y = 100 - 40 = 60, and local (50, 20) maps to (100, 100).
    const float ax = anchorInPoints_.x;
    const float ay = anchorInPoints_.y;
    x += cy * -ax * scaleX_ + -sx * -ay * scaleY_;
    y += sy * -ax * scaleX_ + cx * -ay * scaleY_;
  }

  CCAffine2D t = makeAffine(cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, x, y);

  if (needsSkew) {
    // With skew the anchor cannot be folded in, so the skew is combined with the transform first
    // and the anchor translation applied after.
    const CCAffine2D skew = makeAffine(1, tanf(skewY_ * kDegreesToRadians),
                                       tanf(skewX_ * kDegreesToRadians), 1, 0, 0);
    t = affineConcat(skew, t);
    if (hasAnchor) t = affineTranslate(t, -anchorInPoints_.x, -anchorInPoints_.y);
  }

  if (additionalTransformDirty_) {
    t = affineConcat(t, additionalTransform_);
    additionalTransformDirty_ = false;
  }

  transform_ = t;
  // Only the forward transform is marked clean; the inverse has its own flag.
  transformDirty_ = false;
}

CCAffine2D CCNode::localToParentTransform() {
  if (transformDirty_) computeTransform();
  return transform_;
}

CCAffine2D CCNode::parentToLocalTransform() {
  // The inverse is cached under its own flag and recomputed only when that is set.
  if (inverseDirty_) {
    inverseTransform_ = affineInvert(localToParentTransform());
    inverseDirty_ = false;
  }
  return inverseTransform_;
}

CCAffine2D CCNode::localToWorldTransform() {
  CCAffine2D t = localToParentTransform();
  // Walks up to the root, applying each ancestor's transform after the node's; nothing is cached,
  // so the cost grows with depth on every call.
  for (CCNode* p = getParent(); p != nullptr; p = p->getParent())
    t = affineConcat(t, p->localToParentTransform());
  return t;
}

CCAffine2D CCNode::worldToLocalTransform() { return affineInvert(localToWorldTransform()); }

CCPos2 CCNode::localToWorldPoint(const CCPos2& point) {
  return affineApplyToPoint(point, localToWorldTransform());
}

CCArea CCNode::getBoundsInParent() {
  return affineApplyToRect(CCArea(0, 0, contentSize_.width, contentSize_.height),
                           localToParentTransform());
}

void CCNode::refreshTransform() {
  forEachChild([](CCNode* child) { child->refreshTransform(); });
}

// --- drawing

void CCNode::applyTransform() {
  CCMat4 m;
  affineToMat4(localToParentTransform(), &m);
  // Element 14 of the 4 x 4 matrix is the z translation, taken from depthZ_.
  m.m[14] = depthZ_;
  matrixStackMultiply(&m);

  // The camera's look-at is applied about the anchor point, and skipped while an enabled grid
  // draws the node.
  if (camera_ != nullptr && (grid_ == nullptr || !grid_->isEnabled())) {
    const float ax = anchorInPoints_.x;
    const float ay = anchorInPoints_.y;
    const bool shift = ax != 0 || ay != 0;
    if (shift) matrixStackTranslate(ax, ay, 0);
    camera_->applyLookAt();
    if (shift) matrixStackTranslate(-ax, -ay, 0);
  }
}

void CCNode::applyAncestorTransforms() {
  if (parent_ == nullptr) return;
  // The recursion applies the root's transform first and the parent's last; this node's own
  // transform is not included.
  parent_->applyAncestorTransforms();
  parent_->applyTransform();
}

void CCNode::drawSelf() {}

void CCNode::visitHeld(CCNode* child) {
  // Holding the child keeps it alive if drawing removes it from this node.
  child->retainRef();
  child->visitTree();
  child->releaseRef();
}

void CCNode::visitTree() {
  // An invisible node skips its whole subtree, children included.
  if (!visible_) return;
  glStateBeginDrawPass();
  matrixStackPush();
  const bool gridActive = grid_ != nullptr && grid_->isEnabled();
  if (gridActive) grid_->beginDraw();
  applyTransform();

  if (children_ != nullptr && children_->itemCount() > 0) {
    sortChildren();
    // Count and storage are read afresh at every step: children appended
    // while this node draws itself are visited in this same pass. Each child
    // is held for its visit, since drawing may remove it from this node.
    uint32_t i = 0;
    for (; i < children_->itemCount(); ++i) {
      auto* child = static_cast<CCNode*>(children_->itemAt(i));
      // Children stay sorted, so the first one with z of 0 or more ends the ones drawn below this
      // node.
      if (child->zOrder_ >= 0) break;
      visitHeld(child);
    }
    drawSelf();
    for (; i < children_->itemCount(); ++i) visitHeld(static_cast<CCNode*>(children_->itemAt(i)));
  } else {
    drawSelf();
  }

  arrivalOrder_ = 0;
  // The grid is checked again, as drawing may have removed or disabled it after beginDraw.
  if (gridActive && grid_ != nullptr && grid_->isEnabled()) grid_->endDraw(this);
  matrixStackPop();
  glStateEndDrawPass();
}

// --- components

bool CCNode::attachComponent(CCComponent* component) { return componentContainer_->add(component); }

bool CCNode::detachComponentNamed(const char* name) {
  return componentContainer_->removeByName(name);
}

bool CCNode::detachComponent(CCComponent* component) {
  return componentContainer_->removeItem(component);
}

void CCNode::removeAllComponents() { componentContainer_->removeAll(); }

}  // namespace e2d
