/*
 * Owns the engine's frame loop and per-frame services as a process-wide singleton. shared() builds
 * a CCDisplayLinkDirector on first use, and initialise loads settings and creates the scheduler,
 * action manager, dispatchers, scene stack and timing state. attachGLView then ties in a view: it
 * sizes the window from the view, builds the statistics labels, applies GL defaults and the
 * projection, and hands the touch and keypad receivers to the view. Each renderFrame measures the
 * delta, updates the scheduler unless paused, switches to a pending scene, draws the running scene
 * and the statistics, and presents. Services other than the accelerometer are reference counted
 * and swapped through replaceRetained.
 */
#include "engine/director/CCDirector.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCScheduler.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMatrix.h"
#include "engine/director/CCDisplayLinkDirector.h"
#include "engine/director/CCEGLViewProtocol.h"
#include "engine/input/CCKeypadDispatcher.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/platform/CCAccelerometerBridge.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/platform/EAGLView.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCLabelAtlas.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCLabelTextCache.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCSpriteFrameCache.h"

namespace e2d {

namespace {

// Set by shared() and cleared only by that instance's destructor; setPixelScale and the destructor
// compare against it to decide whether textures follow this director's scale.
CCDirector* sharedDirector = nullptr;

// Nothing for the object already held; otherwise retains the new one (if
// any) and releases the old one (if any).
template <typename T>
void replaceRetained(T*& slot, T* object) {
  if (object == slot) return;
  // Retaining before releasing keeps the new object alive even when the old one held its only
  // other reference.
  if (object != nullptr) object->retainRef();
  if (slot != nullptr) slot->releaseRef();
  slot = object;
}

// The texture-cache key of the statistics digits.
const char* const kDigitsTextureKey = "cc_fps_images";

// The view tells the director about every new design resolution.
void designResolutionChanged(CCEGLViewProtocol& view) {
  CCDirector* director = CCDirector::shared();
  // Hook events from views other than the attached one are ignored; for the attached view the
  // window size follows the new design resolution, and the labels and projection are rebuilt
  // against it.
  if (director->getGLView() != &view) return;
  director->setWindowSize(view.designResolution());
  director->buildStatisticsLabels();
  director->applyGLDefaults();
}

}  // namespace

// initialise runs only here, right after construction, so sharedDirector already points at the new
// object while initialise runs.
CCDirector* CCDirector::shared() {
  if (sharedDirector == nullptr) {
    sharedDirector = new CCDisplayLinkDirector();
    sharedDirector->initialise();
  }
  return sharedDirector;
}

CCDirector::CCDirector()
    : scheduler_(nullptr),
      actionManager_(nullptr),
      touchDispatcher_(nullptr),
      keypadDispatcher_(nullptr),
      accelerometer_(nullptr),
      frameDelta_(0),
      glView_(nullptr),
      frameInterval_(0),
      keptFrameInterval_(0),
      statisticsShown_(false),
      statisticsTime_(0),
      frameRate_(0),
      frameRateLabel_(nullptr),
      secondsPerFrameLabel_(nullptr),
      drawCountLabel_(nullptr),
      paused_(false),
      frameCount_(0),
      statisticsFrames_(0),
      secondsPerFrame_(0),
      runningScene_(nullptr),
      nextScene_(nullptr),
      sceneStack_(nullptr),
      lastUpdate_(nullptr),
      projectionMode_(kProjection2D),
      windowSize_(),
      pixelScale_(0),
      statisticsText_(nullptr) {}

// The action manager is taken off the scheduler's frame updates before either is released, so the
// scheduler keeps no entry for it; lastUpdate_ and statisticsText_ came from new and new[] and are
// freed to match.
CCDirector::~CCDirector() {
  releaseStatisticsLabels();
  if (runningScene_ != nullptr) runningScene_->releaseRef();
  if (sceneStack_ != nullptr) sceneStack_->releaseRef();
  if (touchDispatcher_ != nullptr) touchDispatcher_->releaseRef();
  if (keypadDispatcher_ != nullptr) keypadDispatcher_->releaseRef();
  delete accelerometer_;
  if (actionManager_ != nullptr) {
    if (scheduler_ != nullptr) scheduler_->removeFrameUpdate(actionManager_);
    actionManager_->releaseRef();
  }
  if (scheduler_ != nullptr) scheduler_->releaseRef();
  delete lastUpdate_;
  delete[] statisticsText_;
  if (sharedDirector == this) {
    sharedDirector = nullptr;
    // A director made later starts from scale 1, and so do the textures.
    CCTexture2D::setPixelScale(1.0f);
  }
}

bool CCDirector::initialise() {
  // Settings come first: they fix frameInterval_, projectionMode_ and the texture defaults that
  // later set-up reads.
  loadDefaultSettings();

  runningScene_ = nullptr;
  nextScene_ = nullptr;
  // One slot reserved up front; pushSceneOnStack appends to this stack.
  sceneStack_ = new CCArray();
  sceneStack_->initReserve(1);

  statisticsTime_ = 0;
  frameRate_ = 0;
  frameRateLabel_ = secondsPerFrameLabel_ = drawCountLabel_ = nullptr;
  frameCount_ = 0;
  statisticsFrames_ = 0;
  // The trailing () zero-fills the kStatisticsBufferSize bytes that formatStatistic writes into.
  statisticsText_ = new char[kStatisticsBufferSize]();
  lastUpdate_ = new CCTimeValue{0, 0};
  secondsPerFrame_ = 0;
  paused_ = false;

  windowSize_ = CCExtent(0, 0);
  glView_ = nullptr;
  // By now sharedDirector is this object, so this also resets the texture scale to 1.
  setPixelScale(1.0f);

  scheduler_ = new CCScheduler();
  actionManager_ = new CCActionManager();
  // The action manager runs each frame as a scheduler update at system priority.
  scheduler_->addFrameUpdate(actionManager_, CCScheduler::kSystemPriority, false);

  touchDispatcher_ = new CCTouchDispatcher();
  touchDispatcher_->initialise();
  keypadDispatcher_ = new CCKeypadDispatcher();
  accelerometer_ = new CCAccelerometerBridge();

  // Shader time: the frames drawn so far at the frame interval.
  CCGLProgram::setTimeSource([] {
    CCDirector* director = CCDirector::shared();
    // 120 frames at an interval of 1/60 s gives 2.0 s; the value stops advancing while no frames
    // are drawn.
    return static_cast<double>(director->getFrameCount()) * director->getFrameInterval();
  });

  // Opens a pool on the shared stack, so objects handed to releaseLater from here on have a pool.
  CCAutoreleasePoolStack::shared()->push();
  return true;
}

uint32_t CCDirector::classTypeId() { return classTypeIdOf<CCDirector>(); }

void CCDirector::loadDefaultSettings() {
  CCConfiguration* config = CCConfiguration::shared();

  double fps = config->numberValue("e2d.fps", 60.0);
  // A setting of 60 gives 1/60 ≈ 0.0167 s; the kept interval starts equal, so a resume before any
  // pause restores the same value.
  frameInterval_ = keptFrameInterval_ = 1.0 / fps;

  statisticsShown_ = config->boolValue("e2d.display_fps", false);

  // An unrecognised text leaves projectionMode_ as it was, kProjection2D from the constructor.
  const char* projection = config->textValue("e2d.gl.projection", "3d");
  if (std::strcmp(projection, "3d") == 0) {
    projectionMode_ = kProjection3D;
  } else if (std::strcmp(projection, "2d") == 0) {
    projectionMode_ = kProjection2D;
  } else if (std::strcmp(projection, "custom") == 0) {
    projectionMode_ = kProjectionCustom;
  }

  // An unrecognised text leaves the texture default pixel format untouched.
  const char* pngFormat = config->textValue("e2d.texture.pixel_format_for_png", "rgba8888");
  if (std::strcmp(pngFormat, "rgba8888") == 0) {
    CCTexture2D::setDefaultPixelFormat(kCCPixelFormatRGBA8888);
  } else if (std::strcmp(pngFormat, "rgba4444") == 0) {
    CCTexture2D::setDefaultPixelFormat(kCCPixelFormatRGBA4444);
  } else if (std::strcmp(pngFormat, "rgba5551") == 0) {
    CCTexture2D::setDefaultPixelFormat(kCCPixelFormatRGB5A1);
  }

  CCTexture2D::setPvrAlphaPremultiplied(
      config->boolValue("e2d.texture.pvrv2_has_alpha_premultiplied", false));
}

// --- services

void CCDirector::setScheduler(CCScheduler* scheduler) { replaceRetained(scheduler_, scheduler); }

void CCDirector::setActionManager(CCActionManager* actionManager) {
  replaceRetained(actionManager_, actionManager);
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* dispatcher) {
  replaceRetained(touchDispatcher_, dispatcher);
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* dispatcher) {
  replaceRetained(keypadDispatcher_, dispatcher);
}

// Owned outright rather than reference counted: the old bridge is deleted, and passing the current
// one changes nothing, so it is never deleted while still in use.
void CCDirector::setAccelerometer(CCAccelerometerBridge* accelerometer) {
  if (accelerometer == accelerometer_) return;
  delete accelerometer_;
  accelerometer_ = accelerometer;
}

// --- set-up

void CCDirector::attachGLView(CCEGLViewProtocol* view) {
  // Re-attaching the current view does nothing; null only clears glView_, leaving the hook and the
  // receivers as they are.
  if (view == glView_) return;
  if (view == nullptr) {
    glView_ = nullptr;
    return;
  }

  CCConfiguration* config = CCConfiguration::shared();
  config->probeGLCapabilities();
  (void)config->dumpSettings();

  glView_ = view;
  // The window size starts at the view's design resolution; the hook keeps it in step with later
  // changes.
  windowSize_ = view->designResolution();
  CCEGLViewProtocol::setDesignResolutionHook(&designResolutionChanged);
  // The platform view draws one frame after it has been laid out again.
  if (EAGLView* platformView = EAGLView::sharedEGLView()) {
    platformView->setFrameHandler([] { CCDirector::shared()->renderFrame(); });
  }

  // Both the labels (through glView_) and the projection (through windowSize_) read state set just
  // above, so they must come after it.
  buildStatisticsLabels();
  applyGLDefaults();

  view->attachTouchReceiver(touchDispatcher_);
  // The back key travels the same way as touches.
  view->attachKeypadReceiver(keypadDispatcher_);
  // Dispatching starts only once both receivers are attached to the view.
  if (touchDispatcher_ != nullptr) touchDispatcher_->setDispatching(true);
}

void CCDirector::resetViewport() {
  if (glView_ == nullptr) return;
  // The viewport is given in design units; without a view nothing changes.
  glView_->setViewportInDesignUnits(0, 0, windowSize_.width, windowSize_.height);
}

// A window height of 320 gives an eye distance of about 276.7.
float CCDirector::eyeDistance() const { return windowSize_.height / 1.1566f; }

void CCDirector::applyProjection(int32_t mode) {
  // Queued draws are issued under the matrices they were queued with before the projection
  // changes.
  glStateFlushPendingDraws();
  resetViewport();
  const float w = windowSize_.width;
  const float h = windowSize_.height;
  if (mode == kProjection2D) {
    matrixStackSelect(GL_PROJECTION);
    matrixStackLoadIdentity();
    CCMat4 ortho;
    // Origin at the bottom left, one unit per design point, depth from -1024 to 1024.
    mat4Ortho(&ortho, 0, w, 0, h, -1024, 1024);
    matrixStackMultiply(&ortho);
    matrixStackSelect(GL_MODELVIEW);
    matrixStackLoadIdentity();
  } else if (mode == kProjection3D) {
    const float z = eyeDistance();
    matrixStackSelect(GL_PROJECTION);
    matrixStackLoadIdentity();
    CCMat4 perspective;
    // The far plane lies at twice the eye distance: height 320 gives z ≈ 276.7 and far ≈ 553.3.
    // When mat4Perspective returns null, the projection stays the identity.
    if (mat4Perspective(&perspective, 60, w / h, 0.1f, z * 2) != nullptr) {
      matrixStackMultiply(&perspective);
    }
    matrixStackSelect(GL_MODELVIEW);
    matrixStackLoadIdentity();
    // The eye sits above the window centre at distance z and looks straight down the z axis at the
    // z = 0 plane.
    CCVec3 eye{w / 2, h / 2, z};
    CCVec3 centre{w / 2, h / 2, 0};
    CCVec3 up{0, 1, 0};
    CCMat4 lookAt;
    mat4LookAt(&lookAt, &eye, &centre, &up);
    matrixStackMultiply(&lookAt);
  }
  // kProjectionCustom loads no matrices here, but the mode is still stored and the projection is
  // still marked dirty.
  projectionMode_ = mode;
  glStateMarkProjectionDirty();
}

void CCDirector::applyGLDefaults() {
  enableAlphaBlending(true);
  enableDepthTest(false);
  applyProjection(projectionMode_);
  glClearColor(0, 0, 0, 1);
}

void CCDirector::enableAlphaBlending(bool on) {
  if (on) {
    // This is the blend for colours premultiplied by alpha; turning blending off makes the source
    // replace the destination.
    glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glStateBlendFunc(GL_ONE, GL_ZERO);
  }
}

void CCDirector::enableDepthTest(bool on) {
  // Pending draws are flushed so they use the depth state they were queued under.
  glStateFlushPendingDraws();
  if (on) {
    glClearDepthf(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

void CCDirector::releaseStatisticsLabels() {
  // Each slot is set to null whether or not it held a label, so a repeated call releases nothing
  // twice.
  for (CCLabelAtlas** label : {&frameRateLabel_, &secondsPerFrameLabel_, &drawCountLabel_}) {
    if (*label != nullptr) (*label)->releaseRef();
    *label = nullptr;
  }
}

void CCDirector::buildStatisticsLabels() {
  // On a rebuild, the old labels, the cached digits texture and the path cache are dropped, so the
  // texture is made again from the image.
  if (frameRateLabel_ != nullptr && secondsPerFrameLabel_ != nullptr) {
    releaseStatisticsLabels();
    CCTextureCache::shared()->dropTexture(kDigitsTextureKey);
    CCFileUtils::shared()->clearPathCache();
  }

  // The digits texture is made in 16-bit RGBA; the default format in force
  // comes back on every way out.
  struct KeptPixelFormat {
    CCPixelFormat format = CCTexture2D::defaultPixelFormat();
    ~KeptPixelFormat() { CCTexture2D::setDefaultPixelFormat(format); }
  } keptFormat;
  CCTexture2D::setDefaultPixelFormat(kCCPixelFormatRGBA4444);

  auto* image = new CCImage();
  // On failure the labels stay null, and drawStatistics then draws nothing.
  if (!image->initFromBytes(fpsDigitsImage(), static_cast<int32_t>(fpsDigitsImageLength()),
                            kCCImageFormatUnspecified, 0, 0, 8)) {
    image->releaseRef();
    return;
  }
  CCTexture2D* texture = CCTextureCache::shared()->textureForImage(image, kDigitsTextureKey);
  // The image is released as soon as the texture is made from it.
  image->releaseRef();
  if (texture == nullptr) return;

  // The attached view is the shared one; without a view the labels keep
  // their natural size.
  const float factor = glView_ != nullptr ? glView_->designResolution().height / 320.0f : 1.0f;
  // A design height of 640 gives a factor of 2.0; with no view the factor is 1.
  auto makeLabel = [&](const char* text) {
    auto* label = new CCLabelAtlas();
    label->setIgnorePixelScale(true);
    label->initFromText(text, texture, 12, 32, '.');
    label->setScale(factor);
    return label;
  };
  frameRateLabel_ = makeLabel("00.0");
  secondsPerFrameLabel_ = makeLabel("0.000");
  drawCountLabel_ = makeLabel("000");

  const CCPos2 origin = getViewOrigin();
  // The labels stack at the visible origin: frame rate at 0, seconds per frame 17·factor up, draw
  // count 34·factor up; a factor of 2 places them at 0, 34 and 68.
  drawCountLabel_->setPosition(CCPos2(origin.x, 34 * factor + origin.y));
  secondsPerFrameLabel_->setPosition(CCPos2(origin.x, 17 * factor + origin.y));
  frameRateLabel_->setPosition(origin);
}

// --- scenes

void CCDirector::startWithScene(CCNode* scene) {
  // The scene becomes running only at the next renderFrame, through nextScene_.
  pushSceneOnStack(scene);
  startFrameTimer();
}

void CCDirector::pushSceneOnStack(CCNode* scene) {
  // A null scene is ignored; otherwise the scene goes on the stack and is marked as the next to
  // run.
  if (scene == nullptr) return;
  sceneStack_->append(scene);
  nextScene_ = scene;
}

void CCDirector::switchToNextScene() {
  if (nextScene_ == nullptr) return;
  // The old scene's exit calls finish before the new scene's enter calls start.
  if (runningScene_ != nullptr) {
    runningScene_->exitTransitionStarted();
    runningScene_->exitRunningScene();
  }
  // Retain first: the next scene may be the running one, which the stack
  // keeps alive anyway.
  nextScene_->retainRef();
  if (runningScene_ != nullptr) runningScene_->releaseRef();
  runningScene_ = nextScene_;
  nextScene_ = nullptr;
  runningScene_->enterRunningScene();
  runningScene_->enterTransitionFinished();
}

// --- frames

void CCDirector::computeFrameDelta() {
  CCTimeValue now{0, 0};
  timeOfDay(&now);
  float delta = secondsBetween(*lastUpdate_, now);
  // A negative delta, as when the clock is set back, counts as zero.
  frameDelta_ = delta > 0 ? delta : 0;
  *lastUpdate_ = now;
}

void CCDirector::renderFrame() {
  computeFrameDelta();
  // While paused, the scheduler and actions do not advance, but the frame is still drawn.
  if (!paused_) scheduler_->onUpdate(frameDelta_);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The switch follows the scheduler update, so a scene pushed during that update is already drawn
  // in this frame.
  if (nextScene_ != nullptr) switchToNextScene();

  // The push and pop keep the model-view matrix the same from one frame to the next.
  matrixStackPush();
  if (runningScene_ != nullptr) runningScene_->visitTree();
  if (statisticsShown_) drawStatistics();
  matrixStackPop();

  // Feeds the shader time source set in initialise.
  ++frameCount_;
  glStateFlushPendingDraws();
  if (glView_ != nullptr) glView_->presentFrame();
  // This comes after present, so the measured time covers the whole frame.
  if (statisticsShown_) measureFrameTime();
}

void CCDirector::measureFrameTime() {
  CCTimeValue now{0, 0};
  timeOfDay(&now);
  // lastUpdate_ was set at the start of this frame, so this is the time spent rendering it.
  secondsPerFrame_ = secondsBetween(*lastUpdate_, now);
}

// A long stall or a huge draw count must not run past the 10-byte buffer:
// the text is cut to what fits (9 characters).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The shared buffer is overwritten on each call, so each result must be used before the next;
// drawStatistics hands every one straight to setText.
template <typename Value>
const char* CCDirector::formatStatistic(const char* format, Value value) {
  std::snprintf(statisticsText_, kStatisticsBufferSize, format, value);
  return statisticsText_;
}

void CCDirector::drawStatistics() {
  ++statisticsFrames_;
  // Frames and time accumulate until the labels refresh.
  statisticsTime_ += frameDelta_;
  if (statisticsShown_ && frameRateLabel_ != nullptr && secondsPerFrameLabel_ != nullptr &&
      drawCountLabel_ != nullptr) {
    // The labels refresh at most twice a second: 31 frames over 0.52 s gives a rate of 59.6.
    if (statisticsTime_ > 0.5f) {
      secondsPerFrameLabel_->setText(formatStatistic("%.3f", secondsPerFrame_));
      frameRate_ = static_cast<float>(statisticsFrames_) / statisticsTime_;
      statisticsFrames_ = 0;
      statisticsTime_ = 0;
      frameRateLabel_->setText(formatStatistic("%.1f", frameRate_));
      // %4lu pads the draw count to at least four characters.
      drawCountLabel_->setText(formatStatistic("%4lu", static_cast<unsigned long>(drawCallCount)));
    }
    drawCountLabel_->visitTree();
    frameRateLabel_->visitTree();
    secondsPerFrameLabel_->visitTree();
  }
  // The count restarts at every statistics pass, so it never accumulates across frames drawn with
  // statistics.
  drawCallCount = 0;
}
#pragma GCC diagnostic pop

void CCDirector::pauseRunning() {
  // Frames slow to one every 0.25 s; a second pause would otherwise overwrite the kept interval
  // with 0.25, and the early return prevents that.
  if (paused_) return;
  keptFrameInterval_ = frameInterval_;
  setFrameInterval(0.25);
  paused_ = true;
}

void CCDirector::resumeRunning() {
  if (!paused_) return;
  setFrameInterval(keptFrameInterval_);
  // Restarting the clock here keeps the paused time from showing up as one huge delta on the next
  // frame.
  timeOfDay(lastUpdate_);
  paused_ = false;
  frameDelta_ = 0;
}

// --- geometry

void CCDirector::setPixelScale(float scale) {
  // Only the shared director passes its scale on to the textures.
  pixelScale_ = scale;
  // Textures measure point sizes in the shared director's scale.
  if (sharedDirector == this) CCTexture2D::setPixelScale(scale);
}

CCExtent CCDirector::getViewSizeInPixels() const {
  // A 480×320 window at scale 2 gives 960×640 pixels.
  return CCExtent(windowSize_.width * pixelScale_, windowSize_.height * pixelScale_);
}

CCPos2 CCDirector::getViewOrigin() const {
  if (glView_ == nullptr) return CCPos2(0, 0);
  return glView_->visibleOrigin();
}

void CCDirector::combinedMatrix(CCMat4* out) {
  CCMat4 projection;
  CCMat4 modelView;
  matrixStackGet(GL_PROJECTION, &projection);
  matrixStackGet(GL_MODELVIEW, &modelView);
  // Projection times model-view, so points go through model-view first.
  mat4Multiply(out, &projection, &modelView);
}

CCPos2 CCDirector::viewPointToGL(const CCPos2& point) const {
  if (glView_ == nullptr) return CCPos2(0, 0);
  CCMat4 combined;
  combinedMatrix(&combined);
  CCMat4 inverse;
  // A singular matrix gives (0, 0), as a missing view does.
  if (mat4Inverse(&inverse, &combined) == nullptr) return CCPos2(0, 0);
  // This is the depth the world origin has after projection; the point is unprojected at that
  // depth.
  const float zClip = combined.m[14] / combined.m[15];
  const CCExtent size = glView_->designResolution();
  // View y grows downward and clip y upward: with a 480 wide view, x 240 maps to 0, and y 0 maps
  // to 1.
  CCVec3 clip{2 * point.x / size.width - 1, 1 - 2 * point.y / size.height, zClip};
  CCVec3 world;
  vec3TransformPoint(&world, &clip, &inverse);
  return CCPos2(world.x, world.y);
}

void CCDirector::dropCachedData() {
  dropBitmapFontConfigs();
  if (glView_ != nullptr) {
    // The sprite frames and GL-side caches are dropped only while a view is attached; the path
    // cache is cleared in every case.
    CCSpriteFrameCache::destroyShared();
    // Rendered label texts and the batcher's atlas page are caches too; the
    // texts hold their textures, so they go before unused textures do.
    CCLabelTextCache::shared()->clear();
    QuadBatcher::destroyShared();
    CCTextureCache::shared()->dropUnused();
  }
  CCFileUtils::shared()->clearPathCache();
}

}  // namespace e2d
