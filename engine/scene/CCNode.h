#pragma once
// The element of the scene graph. Every visible thing is a node in one tree
// whose root is the running scene. A node places itself in its parent's space
// (position, anchor, content size, rotation, scale, skew, depth), keeps its
// children in drawing order (z order, then order of arrival), carries its
// lifecycle in the running tree (enter, exit, transitions, clean-up), and
// forwards its actions to the action manager and its timers and per-frame
// update to the scheduler of the shared director.
//
// Ownership: a parent retains its children through its children array; the
// child's parent link is weak. A node retains its scheduler, action manager,
// grid effect, shader program and user object, owns its camera and component
// container, and never touches its user data. The scheduler and action
// manager retain a node while it has timers, an update or actions there, so
// a node must be cleaned up (stopAllActivity, done by every remove with
// clean-up) before it can be freed.
//
// The game rebuilds most of its frame as nodes every frame, so adding,
// removing and ordering children allocate nothing beyond the children array
// (made on the first add with room for 4, doubled when full).
#include <cstdint>

#include "engine/actions/CCTimer.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace e2d {

class CCAction;
class CCActionManager;
class CCArray;
class CCCamera;
class CCComponent;
class CCComponentContainer;
class CCGLProgram;
class CCGridEffect;
class CCScheduler;

class CCNode : public CCObject {
 public:
  // A new, initialised node handed to the current autorelease pool.
  static CCNode* createNode();

  // Defaults for every field; takes the shared director's scheduler and
  // action manager.
  CCNode();
  ~CCNode() override;

  // Second-phase initialisation; subclasses call the base first. True here.
  virtual bool initialise();

  // --- z order, depth, scale, position, skew, anchor, size, rotation
  // Stores the z order and asks the parent to re-order this child.
  virtual void setZOrder(int32_t z);
  // Stores the z order only.
  virtual void storeZOrder(int32_t z);
  virtual int32_t getZOrder();
  // The GL vertex z of the node; read directly when drawing, so setting it
  // does not invalidate the cached transform.
  virtual void setDepthZ(float z);
  virtual float getDepthZ();
  virtual void setScaleX(float sx);
  virtual float getScaleX();
  virtual void setScaleY(float sy);
  virtual float getScaleY();
  // Both scales.
  virtual void setScale(float s);
  // The x scale.
  virtual float getScale();
  virtual void setScaleXY(float sx, float sy);
  // Every other position setter goes through this one.
  virtual void setPosition(const CCPos2& position);
  virtual const CCPos2& getPosition();
  virtual void setPositionXY(float x, float y);
  virtual void getPositionXY(float* x, float* y);
  virtual void setPositionX(float x);
  virtual float getPositionX();
  virtual void setPositionY(float y);
  virtual float getPositionY();
  virtual void setSkewX(float degrees);
  virtual float getSkewX();
  virtual void setSkewY(float degrees);
  virtual float getSkewY();
  // Normalised (0..1 of the content size). A value within FLT_EPSILON of the
  // current one changes nothing.
  virtual void setAnchor(const CCPos2& anchor);
  virtual const CCPos2& getAnchor();
  // Anchor x content size.
  virtual const CCPos2& getAnchorInPoints();
  // A size within FLT_EPSILON of the current one changes nothing.
  virtual void setContentSize(const CCExtent& size);
  virtual const CCExtent& getContentSize();
  // Invisible nodes and their subtrees are not drawn.
  virtual void setVisible(bool visible);
  virtual bool isVisible();
  // Degrees, clockwise; sets both the x and the y rotation.
  virtual void setRotation(float degrees);
  // The x rotation.
  virtual float getRotation();
  virtual void setRotationX(float degrees);
  virtual float getRotationX();
  virtual void setRotationY(float degrees);
  virtual float getRotationY();
  // Tie-break among siblings of equal z order.
  virtual void setArrivalOrder(uint32_t order);
  virtual uint32_t getArrivalOrder();
  // Server-state flags handed to the GL state cache when drawing.
  virtual void setGLStateFlags(int32_t flags);
  virtual int32_t getGLStateFlags();
  // When set, the position places the node's lower-left corner instead of
  // its anchor.
  virtual void setAnchorIgnored(bool ignored);
  virtual bool isAnchorIgnored();

  // --- children
  // addChildAt(child, child's z order, child's tag).
  virtual void addChild(CCNode* child);
  // addChildAt(child, z, child's tag).
  virtual void addChildWithZ(CCNode* child, int32_t z);
  // Appends the child (retained) with the z order and tag, gives it the
  // next arrival number, and lets it enter when this node is running. A
  // child that already has a parent (or null) is refused with a log line:
  // detach it first.
  virtual void addChildAt(CCNode* child, int32_t z, int32_t tag);
  // The first child with the tag, or null.
  virtual CCNode* findChildByTag(int32_t tag);
  // The children array, or null before the first add.
  virtual CCArray* getChildren();
  virtual uint32_t getChildCount();
  virtual void setParent(CCNode* parent);
  virtual CCNode* getParent();
  // The parent's removeChildWithCleanup(this, true / cleanup), when there is
  // a parent.
  virtual void detachFromParent();
  virtual void detachFromParentWithCleanup(bool cleanup);
  // removeChildWithCleanup(child, true).
  virtual void removeChild(CCNode* child);
  // Lets the child leave the running tree (when this node runs), cleans it up
  // when asked (its actions, timers and update are removed for good), clears
  // its parent and releases it. Nothing for a node that is not a child.
  virtual void removeChildWithCleanup(CCNode* child, bool cleanup);
  virtual void removeTaggedChild(int32_t tag);
  virtual void removeTaggedChildWithCleanup(int32_t tag, bool cleanup);
  virtual void clearChildren();
  virtual void clearChildrenWithCleanup(bool cleanup);
  // Marks the children unsorted and gives the child a new arrival number and
  // the z order: it moves behind its equals at the next sort.
  virtual void changeChildZOrder(CCNode* child, int32_t z);
  // Brings the children into drawing order when they are marked unsorted:
  // z order, then arrival order; stable, in place, no allocation.
  virtual void sortChildren();
  // Whether the children wait to be brought into drawing order (set by an
  // add or a z change, cleared by sorting); a batch's registry sets it too.
  bool childrenUnsorted() const { return childrenUnsorted_; }
  void setChildrenUnsorted(bool unsorted) { childrenUnsorted_ = unsorted; }

  // --- properties
  virtual CCGridEffect* getGrid();
  virtual void setGrid(CCGridEffect* grid);
  // -1 means none.
  virtual int32_t getTag();
  virtual void setTag(int32_t tag);
  virtual void* getUserData();
  virtual void setUserData(void* data);
  virtual CCObject* getUserObject();
  virtual void setUserObject(CCObject* object);
  virtual CCGLProgram* getShaderProgram();
  virtual void setShaderProgram(CCGLProgram* program);
  // Made on the first call; the node owns it.
  virtual CCCamera* getCamera();
  // Part of the running scene.
  virtual bool isRunning();
  // Drops the old script handler first.
  virtual void setScriptHandler(int32_t handlerId);
  virtual void clearScriptHandler();
  int32_t getScriptHandler() const { return scriptHandler_; }
  int32_t getScriptKind() const { return scriptKind_; }

  // --- lifecycle
  // Running; the children that are not running enter too; timers and
  // actions resume.
  virtual void enterRunningScene();
  virtual void enterTransitionFinished();
  virtual void exitRunningScene();
  virtual void exitTransitionStarted();
  // Clean-up: removes the actions, timers and per-frame update of the whole
  // subtree for good.
  virtual void stopAllActivity();

  // --- drawing
  // The node's own content; nothing here.
  virtual void drawSelf();
  // Draws the node and its subtree through the model-view matrix stack:
  // children with negative z order before the node, the others after it.
  virtual void visitTree();
  // The bounding rectangle of the transformed content in the parent's space.
  virtual CCArea getBoundsInParent();

  // --- services
  // Nothing for the current one; otherwise the node's actions are removed
  // from the old manager first.
  virtual void setActionManager(CCActionManager* manager);
  virtual CCActionManager* getActionManager();
  // Nothing for the current one; otherwise the node's timers and update are
  // removed from the old scheduler first.
  virtual void setScheduler(CCScheduler* scheduler);
  virtual CCScheduler* getScheduler();

  // --- transforms
  // Passes the request down to every child; nodes whose geometry lives in a
  // shared buffer override it.
  virtual void refreshTransform();
  // Computed when a setter dirtied it, then cached.
  virtual CCAffine2D localToParentTransform();
  // The inverse, computed on demand and cached.
  virtual CCAffine2D parentToLocalTransform();
  // Through the parent chain; not cached.
  virtual CCAffine2D localToWorldTransform();
  virtual CCAffine2D worldToLocalTransform();
  // A point in node space (origin at the lower-left corner) to world space.
  CCPos2 localToWorldPoint(const CCPos2& point);
  // Multiplies the current model-view matrix by the node's transform (with
  // its depth as the z translation) and its camera.
  void applyTransform();
  // Applies the transforms of every ancestor, root first, not the node's own.
  void applyAncestorTransforms();

  // --- components
  virtual bool attachComponent(CCComponent* component);
  virtual bool detachComponentNamed(const char* name);
  virtual bool detachComponent(CCComponent* component);
  virtual void removeAllComponents();

  // --- actions and scheduling, through the node's services; a node that is
  // not running registers paused and resumes when it enters.
  // Starts the action on this node and returns it.
  CCAction* startAction(CCAction* action);
  void stopAllNodeActions();
  void resumeActivity();
  void pauseActivity();
  // The scheduler calls onUpdate every frame.
  void scheduleFrameUpdate(int32_t priority);
  void cancelFrameUpdate();
  // Calls this->*callback every interval seconds, first after delay, repeat
  // + 1 times in all (kRepeatForever: forever).
  void scheduleTimer(TimerCallback callback, float interval, uint32_t repeat, float delay);
  // Forever, without delay.
  void scheduleRepeating(TimerCallback callback, float interval);
  // Every timer and the per-frame update.
  void cancelAllTimers();
  // The per-frame update: steps the components.
  void onUpdate(float dt) override;

 protected:
  // The next value of the program-wide arrival counter (starts at 1).
  static uint32_t takeArrivalNumber();
  // Makes the children array.
  void makeChildrenArray();
  // Marks the children unsorted, appends the child and stores its z order.
  void storeChild(CCNode* child, int32_t z);
  // The common end of every remove.
  void unlinkChild(CCNode* child, bool cleanup);
  void markTransformDirty() { transformDirty_ = inverseDirty_ = true; }
  // Recomputes the local-to-parent transform into its cache.
  void computeTransform();
  // Calls step(child) for every child in array order, reading the count
  // afresh each time.
  template <class Step>
  void forEachChild(Step step);
  // Visits a child while holding a reference on it: its drawing may remove it
  // from this node.
  static void visitHeld(CCNode* child);
  // Tells the installed script engine, when the node has a script binding.
  void scriptNodeEvent(int32_t event);

  float rotationX_;
  float rotationY_;
  float scaleX_;
  float scaleY_;
  float depthZ_;
  CCPos2 position_;
  float skewX_;
  float skewY_;
  CCPos2 anchorInPoints_;
  CCPos2 anchor_;
  CCExtent contentSize_;
  CCAffine2D additionalTransform_;
  CCAffine2D transform_;         // local to parent, valid while !transformDirty_
  CCAffine2D inverseTransform_;  // parent to local, valid while !inverseDirty_
  CCCamera* camera_;
  CCGridEffect* grid_;
  int32_t zOrder_;
  CCArray* children_;
  CCNode* parent_;
  int32_t tag_;
  void* userData_;
  CCObject* userObject_;
  CCGLProgram* shaderProgram_;
  int32_t glStateFlags_;
  uint32_t arrivalOrder_;
  CCScheduler* scheduler_;
  CCActionManager* actionManager_;
  bool running_;
  bool transformDirty_;
  bool inverseDirty_;
  bool additionalTransformDirty_;
  bool visible_;
  bool anchorIgnored_;
  bool childrenUnsorted_;
  int32_t scriptHandler_;
  int32_t updateScriptHandler_;
  int32_t scriptKind_;
  CCComponentContainer* componentContainer_;
};

}  // namespace e2d
