#pragma once
// The one object that runs the engine. It owns the scheduler, the action
// manager, the touch and keypad dispatchers and the accelerometer object;
// holds the running scene and the scene stack, the GL view, the window size,
// the pixel scale and the projection mode; and performs one frame each time
// the frame driver fires: measure the time since the last frame, tick the
// scheduler, clear, switch scenes, visit the scene tree, draw the statistics
// overlay, present, then drain the autorelease pool.
//
// Every node takes the shared director's scheduler and action manager when it
// is made. The director lives until the process ends.
//
// Scenes are handled as nodes here: any node can be the root of the running
// tree (the engine's scenes are CCScene, a node with the window's size).
#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/TypeInfo.h"
#include "engine/director/CCTimeOfDay.h"

namespace e2d {

class CCAccelerometerBridge;
class CCActionManager;
class CCArray;
class CCEGLViewProtocol;
class CCKeypadDispatcher;
class CCLabelAtlas;
struct CCMat4;
class CCNode;
class CCScheduler;
class CCTouchDispatcher;

// Projection modes.
enum CCProjectionMode : int32_t {
  kProjection2D = 0,
  kProjection3D = 1,
  kProjectionCustom = 2,
};

// Length of the embedded statistics digits image, in bytes.
uint32_t fpsDigitsImageLength();

class CCDirector : public CCObject, public TypeInfo {
 public:
  // Size of the statistics text buffer, terminator included.
  static constexpr int kStatisticsBufferSize = 10;

  // The one director, made and initialised on the first call.
  static CCDirector* shared();

  // Reads the configuration, makes the scene stack, the services (the action
  // manager registered for per-frame updates at the system priority, so that
  // actions advance before every other update), and pushes a fresh
  // autorelease pool. Always true.
  virtual bool initialise();
  uint32_t classTypeId() override;

  // --- frame timer (implemented by the display-link director)
  virtual void setFrameInterval(double seconds) = 0;
  virtual void stopFrameTimer() = 0;
  virtual void startFrameTimer() = 0;
  // One tick of the frame driver.
  virtual void mainLoopStep() = 0;

  // --- services. The setters of the four reference-counted services do
  // nothing for the one already held; otherwise they retain the new one and
  // release the old one.
  virtual CCScheduler* getScheduler() { return scheduler_; }
  virtual void setScheduler(CCScheduler* scheduler);
  virtual CCActionManager* getActionManager() { return actionManager_; }
  virtual void setActionManager(CCActionManager* actionManager);
  virtual CCTouchDispatcher* getTouchDispatcher() { return touchDispatcher_; }
  virtual void setTouchDispatcher(CCTouchDispatcher* dispatcher);
  virtual CCKeypadDispatcher* getKeypadDispatcher() { return keypadDispatcher_; }
  virtual void setKeypadDispatcher(CCKeypadDispatcher* dispatcher);
  // Owned by plain new/delete.
  virtual CCAccelerometerBridge* getAccelerometer() { return accelerometer_; }
  virtual void setAccelerometer(CCAccelerometerBridge* accelerometer);
  // Seconds between the start of the previous frame and this one; 0 after a
  // resume.
  virtual float getFrameDelta() { return frameDelta_; }

  // --- set-up
  // Binds the GL view (the engine's CCEGLView; any implementation of the view
  // protocol serves): probes the GL capabilities into the configuration,
  // takes the view's design size as the window size, builds the statistics
  // labels, applies the GL defaults and makes the touch and keypad
  // dispatchers the view's receivers. Nothing when the view is already
  // attached; null detaches the view.
  void attachGLView(CCEGLViewProtocol* view);
  // Viewport, projection and model-view matrices for the mode; stores it.
  void applyProjection(int32_t mode);
  // Alpha blending on, depth test off, the current projection again, clear
  // colour opaque black.
  void applyGLDefaults();
  void enableAlphaBlending(bool on);
  void enableDepthTest(bool on);
  // (Re)creates the three statistics labels over the digits texture.
  void buildStatisticsLabels();
  // The viewport over the whole window, when a view is attached.
  void resetViewport();
  // The distance of the eye from the z = 0 plane in the 3D projection.
  float eyeDistance() const;
  // Reads the configuration keys the director depends on.
  void loadDefaultSettings();

  // --- scenes
  // Pushes the scene and starts the frame timer.
  void startWithScene(CCNode* scene);
  // Appends the scene to the scene stack (which retains it) and makes it the
  // next scene; the running scene stays on the stack. Pushing the running
  // scene again makes it leave and enter at the next switch.
  void pushSceneOnStack(CCNode* scene);
  // The running scene, null before the first frame.
  CCNode* getActiveScene() const { return runningScene_; }
  // The scene waiting to run, null when none.
  CCNode* getNextScene() const { return nextScene_; }
  CCArray* getSceneStack() const { return sceneStack_; }
  // Lets the running scene leave the running tree (its timers and actions
  // pause, nothing is cleaned up) and the next scene enter it. Nothing
  // without a next scene.
  void switchToNextScene();

  // --- frames and time
  // One frame: delta, scheduler, clear, scene switch, visit, statistics,
  // present.
  void renderFrame();
  void computeFrameDelta();
  uint32_t getFrameCount() const { return frameCount_; }
  double getFrameInterval() const { return frameInterval_; }
  bool isPaused() const { return paused_; }
  // Frames keep coming, four a second, but the scheduler stands still.
  void pauseRunning();
  // Back to the interval from before the pause; the next delta counts from
  // now.
  void resumeRunning();

  // --- statistics
  bool isStatisticsShown() const { return statisticsShown_; }
  void setStatisticsShown(bool shown) { statisticsShown_ = shown; }
  void drawStatistics();
  // Seconds per frame = now minus the start of this frame.
  void measureFrameTime();
  float getSecondsPerFrame() const { return secondsPerFrame_; }
  float getFrameRate() const { return frameRate_; }
  CCLabelAtlas* frameRateLabel() const { return frameRateLabel_; }
  CCLabelAtlas* secondsPerFrameLabel() const { return secondsPerFrameLabel_; }
  CCLabelAtlas* drawCountLabel() const { return drawCountLabel_; }
  // The bytes of the embedded digits image (fpsDigitsImageLength of them).
  static const uint8_t* fpsDigitsImage();

  // --- geometry
  CCExtent getWindowSize() const { return windowSize_; }
  // The view sets it when its design resolution changes.
  void setWindowSize(const CCExtent& size) { windowSize_ = size; }
  CCExtent getViewSizeInPixels() const;
  // Pixels per point (1 on this platform); textures, sprites and frames
  // convert between points and pixels with it.
  float getPixelScale() const { return pixelScale_; }
  // For displays (and tests) with another scale; the shared director hands
  // it to the textures.
  void setPixelScale(float scale);
  // The view's visible origin, or (0, 0) without a view.
  CCPos2 getViewOrigin() const;
  // A point in view coordinates (origin top left, y down, design units) to
  // GL world coordinates through the current projection and model-view
  // matrices. (0, 0) without a view.
  CCPos2 viewPointToGL(const CCPos2& point) const;
  // Projection x model-view, from the tops of the matrix stacks.
  static void combinedMatrix(CCMat4* out);
  int32_t getProjectionMode() const { return projectionMode_; }
  CCEGLViewProtocol* getGLView() const { return glView_; }

  // Frees what can be rebuilt: bitmap-font configurations, the sprite-frame
  // cache and unused textures (with a view), the resolved-path cache.
  void dropCachedData();

 protected:
  CCDirector();
  ~CCDirector() override;

  CCScheduler* scheduler_;
  CCActionManager* actionManager_;
  CCTouchDispatcher* touchDispatcher_;
  CCKeypadDispatcher* keypadDispatcher_;
  CCAccelerometerBridge* accelerometer_;
  float frameDelta_;
  CCEGLViewProtocol* glView_;
  double frameInterval_;
  double keptFrameInterval_;
  bool statisticsShown_;
  float statisticsTime_;
  float frameRate_;
  CCLabelAtlas* frameRateLabel_;
  CCLabelAtlas* secondsPerFrameLabel_;
  CCLabelAtlas* drawCountLabel_;
  bool paused_;
  uint32_t frameCount_;
  uint32_t statisticsFrames_;
  float secondsPerFrame_;
  CCNode* runningScene_;  // retained
  CCNode* nextScene_;     // not retained: the scene stack holds it
  CCArray* sceneStack_;
  CCTimeValue* lastUpdate_;
  int32_t projectionMode_;
  CCExtent windowSize_;
  float pixelScale_;
  char* statisticsText_;  // kStatisticsBufferSize bytes

 private:
  void releaseStatisticsLabels();
  // Formats one value into the statistics buffer, cut to its size.
  template <typename Value>
  const char* formatStatistic(const char* format, Value value);
};

}  // namespace e2d
