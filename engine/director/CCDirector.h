#pragma once
// The one object that runs the engine. It owns the scheduler and the action
// manager every node forwards its timers and actions to, and holds the
// running scene and the scene stack.
//
// So far this holds what the node tree needs: the shared instance, the two
// services (registered so that actions advance before every other per-frame
// update) and the scene switch that makes a scene enter and leave the running
// tree. The frame loop, the GL view and the input services extend it.
#include <cstdint>

#include "engine/base/CCObject.h"
#include "engine/base/TypeInfo.h"

namespace e2d {

class CCArray;
class CCActionManager;
class CCNode;
class CCScheduler;

class CCDirector : public CCObject, public TypeInfo {
 public:
  // The one director, made and initialised on the first call.
  static CCDirector* shared();

  // Makes the scheduler and the action manager, registers the manager for
  // per-frame updates at the system priority, and an empty scene stack with
  // no running scene. Always true.
  virtual bool initialise();
  uint32_t classTypeId() override;

  virtual CCScheduler* getScheduler() { return scheduler_; }
  // Nothing for the one already held; otherwise retains the new one and
  // releases the old one.
  virtual void setScheduler(CCScheduler* scheduler);
  virtual CCActionManager* getActionManager() { return actionManager_; }
  virtual void setActionManager(CCActionManager* actionManager);

  // Appends the scene to the scene stack (which retains it) and makes it the
  // next scene; the running scene stays on the stack. Pushing the running
  // scene again makes it leave and enter at the next switch.
  void pushSceneOnStack(CCNode* scene);
  // The running scene, null before the first switch.
  CCNode* getActiveScene() const { return runningScene_; }
  // The scene waiting to run, null when none.
  CCNode* getNextScene() const { return nextScene_; }
  // Lets the running scene leave the running tree (its timers and actions
  // pause) and the next scene enter it. Nothing without a next scene.
  void switchToNextScene();

  // Pixels per point (1 on this platform); textures, sprites and frames
  // convert between points and pixels with it.
  float getPixelScale() const { return pixelScale_; }
  // Sets the pixel scale, for displays (and tests) with a different one.
  void setPixelScale(float scale) { pixelScale_ = scale; }

 protected:
  CCDirector();
  ~CCDirector() override;

 private:
  CCScheduler* scheduler_;
  CCActionManager* actionManager_;
  CCNode* runningScene_;  // retained
  CCNode* nextScene_;     // not retained: the scene stack holds it
  CCArray* sceneStack_;
  float pixelScale_;
};

}  // namespace e2d
