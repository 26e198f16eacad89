#include "engine/director/CCDirector.h"

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCScheduler.h"
#include "engine/base/CCArray.h"
#include "engine/scene/CCNode.h"

namespace e2d {

namespace {
CCDirector* sharedDirector = nullptr;
}  // namespace

CCDirector* CCDirector::shared() {
  if (sharedDirector == nullptr) {
    sharedDirector = new CCDirector();
    sharedDirector->initialise();
  }
  return sharedDirector;
}

CCDirector::CCDirector()
    : scheduler_(nullptr),
      actionManager_(nullptr),
      runningScene_(nullptr),
      nextScene_(nullptr),
      sceneStack_(nullptr),
      pixelScale_(1.0f) {}

CCDirector::~CCDirector() {
  if (runningScene_ != nullptr) runningScene_->releaseRef();
  if (sceneStack_ != nullptr) sceneStack_->releaseRef();
  if (actionManager_ != nullptr) actionManager_->releaseRef();
  if (scheduler_ != nullptr) scheduler_->releaseRef();
}

bool CCDirector::initialise() {
  runningScene_ = nullptr;
  nextScene_ = nullptr;
  sceneStack_ = new CCArray();
  sceneStack_->initReserve(1);
  pixelScale_ = 1.0f;

  scheduler_ = new CCScheduler();
  actionManager_ = new CCActionManager();
  scheduler_->addFrameUpdate(actionManager_, CCScheduler::kSystemPriority, false);
  return true;
}

uint32_t CCDirector::classTypeId() { return classTypeIdOf<CCDirector>(); }

void CCDirector::setScheduler(CCScheduler* scheduler) {
  if (scheduler == scheduler_) return;
  if (scheduler != nullptr) scheduler->retainRef();
  if (scheduler_ != nullptr) scheduler_->releaseRef();
  scheduler_ = scheduler;
}

void CCDirector::setActionManager(CCActionManager* actionManager) {
  if (actionManager == actionManager_) return;
  if (actionManager != nullptr) actionManager->retainRef();
  if (actionManager_ != nullptr) actionManager_->releaseRef();
  actionManager_ = actionManager;
}

void CCDirector::pushSceneOnStack(CCNode* scene) {
  if (scene == nullptr) return;
  sceneStack_->append(scene);
  nextScene_ = scene;
}

void CCDirector::switchToNextScene() {
  if (nextScene_ == nullptr) return;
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

}  // namespace e2d
