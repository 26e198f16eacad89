// The root view controller's frame: view and orientation, the waiting
// indicator, the alerts and their dismissal, the notices, the empty
// advertising entries and the hand-over of purchases to the store part.
#include "game/app/GameViewConTronller.h"

#include "audio/SimpleAudioEngine.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "game/app/ShellEvents.h"
#include "game/runtime/GameCanvas.h"

namespace {

// Spinner colours: orange for startWaiting, red for startWaiting1.
constexpr e2d::CCColorRGB kOrange{255, 128, 0};
constexpr e2d::CCColorRGB kRed{255, 0, 0};

// Shared by alert dismissal and interstitial dismissal: resumes the director, then restarts its
// frame timer.
void resumeDirector() {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  director->resumeRunning();
  director->startFrameTimer();
}

}  // namespace

// self_ boxes this controller's address so that alert callbacks can hold it weakly.
GameViewConTronller::GameViewConTronller(const ControllerSettings& settings)
    : settings_(settings), self_(std::make_shared<GameViewConTronller*>(this)) {}

GameViewConTronller::~GameViewConTronller() = default;

std::unique_ptr<ShellController> makeGameViewConTronller(e2d::EAGLView* glView) {
  // Settings come from controllerSettings() at creation, and the controller is returned as a
  // ShellController.
  auto controller = std::make_unique<GameViewConTronller>(controllerSettings());
  controller->setSubView(glView);
  return controller;
}

// ---- view and orientation

void GameViewConTronller::setSubView(e2d::EAGLView* view) {
  view_ = view;
  // This centre becomes the spinner's default, which startWaiting keeps when there is no canvas.
  alerts_.setSpinnerCentre(e2d::CCPos2(240, 160));
}

bool GameViewConTronller::shouldAutorotateToInterfaceOrientation(int orientation) const {
  // Only the landscape values 3 and 4 return true; portrait values 1 and 2 are refused.
  return orientation == kLandscapeRight || orientation == kLandscapeLeft;
}

bool GameViewConTronller::prefersStatusBarHidden() const {
  e2d::engineLog("hide statusbar");
  return true;
}

// ---- waiting indicator

void GameViewConTronller::startWaiting() {
  e2d::CCPos2 centre = alerts_.spinnerCentre();
  // With a canvas, the centre is half its width and height. For example, a 480 by 320 canvas gives
  // (240, 160).
  if (gameCanvas != nullptr) centre = e2d::CCPos2(gameCanvas->nCanvasWidth / 2, gameCanvas->nCanvasHeight / 2);
  alerts_.startSpinner(kOrange, &centre);
  postShellEvent(1);
}

void GameViewConTronller::stopWaiting() {
  alerts_.stopSpinner();
  postShellEvent(2);
}

void GameViewConTronller::startWaiting1() { alerts_.startSpinner(kRed, nullptr); }

void GameViewConTronller::stopWaiting1() { alerts_.stopSpinner(); }

// ---- alerts

void GameViewConTronller::showAlert(const std::string& title, const std::string& message,
                                    const std::string& button, bool controllerDelegate) {
  // Without controllerDelegate the alert's delegate stays null, so dismissing it posts no
  // eventCode 0 and does not resume the director.
  AlertView alert{title, message, button, nullptr};
  if (controllerDelegate) {
    std::weak_ptr<GameViewConTronller*> weak = self_;
    alert.delegate = [weak](int index) {
      // The callback holds self_ weakly, so a click after the controller is destroyed does
      // nothing.
      if (const auto self = weak.lock()) (*self)->alertViewClickedButtonAtIndex(index);
    };
  }
  alerts_.show(std::move(alert));
}

void GameViewConTronller::showNetworkAlert() {
  showAlert("", "No available network.Please check your network.", "OK", true);
}

// The buttons' titles are localised keys; there is no translation table,
// so each key shows as it stands.
void GameViewConTronller::showBuySuccess() { showAlert("purchase success", "purchase success!", "ok", false); }

// Restore and reward alerts pass true, so their dismissal resumes the director; the purchase
// success alert passes false and does not.
void GameViewConTronller::showRestoreSuccess() { showAlert("restore success", "restore success !", "ok", true); }

void GameViewConTronller::showRestoreFailed() {
  showAlert("nothing can restored", "nothing can restroed", "ok", true);
}

void GameViewConTronller::showRestoreCanccel() {
  showAlert("restore failed\xEF\xBC\x81", "nothing to restore or user cancelled.", "ok", true);
}

void GameViewConTronller::showRewardSuccess() {
  showAlert("watch video success\xEF\xBC\x81", "watch video success\xEF\xBC\x81", "close", true);
}

void GameViewConTronller::showRewardSuccessDiamond() {
  showAlert("watch video success\xEF\xBC\x81", "diamond + 2!", "close", true);
}

void GameViewConTronller::showNoRewards() { showAlert("No reward video", "please try later!", "close", true); }

// The button index is ignored, so every button does the same.
void GameViewConTronller::alertViewClickedButtonAtIndex(int) {
  postShellEvent(0);
  resumeDirector();
  if (gameCanvas != nullptr) gameCanvas->resetTouchState();
}

// ---- notices

void GameViewConTronller::showAlertWithTitle(const std::string& title, const std::string&) {
  // The message argument is ignored; only the title is passed on.
  SetGameCenterCeterAlert(title);
}

// There is no notice label: the notice is only logged.
void GameViewConTronller::SetGameCenterCeterAlert(const std::string& text) {
  e2d::engineLog("notice: %s", text.c_str());
}

// ---- advertising

void GameViewConTronller::interstitialDidFailToReceiveAdWithError(const std::string& description) {
  e2d::engineLog("interstitialDidFailToReceiveAdWithError: %s", description.c_str());
}

// No advertising library exists, so there is no fresh interstitial to keep.
void GameViewConTronller::interstitialDidDismissScreen() {
  // After an interstitial closes, this resumes the director with its frame timer and then the
  // background music.
  resumeDirector();
  e2daudio::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
}

// ---- purchases and restores

void GameViewConTronller::PayForproduct() {
  // Without a store part, purchase and restore requests are ignored.
  if (store_) store_->PayForproduct();
}

void GameViewConTronller::PayForrestore() {
  if (store_) store_->PayForrestore();
}

// Replaces any previous store part, which is destroyed.
void GameViewConTronller::setStore(std::unique_ptr<ControllerStore> store) { store_ = std::move(store); }
