#pragma once
// The root view controller: the shell's one object that talks to the
// platform's services for the game. The launch makes it (with the GL view
// as its sub-view) before the engine starts and names it in
// appShellObjects; the game reaches it only through the bridge functions
// and hears back through eventCode (written with postShellEvent) and
// serverDay.
//
// It owns the alert overlay with the waiting indicator, the online game
// service client once initGameCenter made one, and the store part that
// carries its purchases and restores.
#include <cstdint>
#include <memory>
#include <string>

#include "game/app/AlertOverlay.h"
#include "game/app/ControllerSettings.h"
#include "game/app/GameCenterManager.h"
#include "game/app/ShellBridge.h"

namespace e2d {
class EAGLView;
}

// The controller's purchases and restores: the store code supplies them
// (setStore) and reaches back for the network check, the waiting indicator,
// the alerts and iapid. Without one, purchase requests do nothing.
class ControllerStore {
 public:
  virtual ~ControllerStore() = default;
  virtual void PayForproduct() = 0;
  virtual void PayForrestore() = 0;
};

// The online service's leaderboard identifier.
extern const char leaderboardId[60];
// 1 after a successful online-service sign-in, 0 after a failed one.
extern uint8_t gameCenterLoggedIn;
// The table index of the last achievement the service accepted.
extern int32_t lastAchievementIndex;

// A caller-owned leaderboard record: 20 entries.
struct _CCScore {
  int32_t rank;
  int64_t value;
  char alias[20];  // zero-terminated; longer aliases are cut
  char date[20];   // the score date's first ten characters
};
struct _LocalLead {
  int32_t timeScope;
  int32_t playerScope;
  _CCScore scores[20];
};
// A caller-owned achievement record: 20 entries; further ones are dropped.
struct _CCAchieve {
  int32_t index;
  double percentComplete;
  char identifier[50];  // zero-terminated
};
struct _LocalAchieve {
  _CCAchieve achieves[20];
};

class GameViewConTronller : public ShellController, public GameCenterManagerDelegate {
 public:
  // Interface orientations, as the platform numbers them.
  enum Orientation { kPortrait = 1, kPortraitUpsideDown = 2, kLandscapeRight = 3, kLandscapeLeft = 4 };

  explicit GameViewConTronller(const ControllerSettings& settings);
  ~GameViewConTronller() override;

  // --- view and orientation
  // Makes the GL view the controller's view and places the indicator at
  // (240, 160).
  void setSubView(e2d::EAGLView* view);
  e2d::EAGLView* view() const { return view_; }
  // The older rotation query: landscape (3, 4) only.
  bool shouldAutorotateToInterfaceOrientation(int orientation) const;
  // Every orientation but upside down: 26.
  unsigned supportedInterfaceOrientations() const { return 26; }
  bool shouldAutorotate() const { return true; }
  bool prefersStatusBarHidden() const;

  // --- waiting indicator
  // Orange, centred on the canvas's screen, turning; eventCode 1.
  void startWaiting();
  // Stops it; eventCode 2.
  void stopWaiting() override;
  // Red, where it stands; eventCode untouched.
  void startWaiting1();
  void stopWaiting1();

  // --- alerts
  AlertOverlay& alerts() { return alerts_; }
  // Shows an alert; with controllerDelegate its dismissal is
  // alertViewClickedButtonAtIndex.
  void showAlert(const std::string& title, const std::string& message, const std::string& button,
                 bool controllerDelegate);
  // "No available network.Please check your network." with "OK".
  void showNetworkAlert();
  void showBuySuccess() override;
  void showRestoreSuccess() override;
  void showRestoreFailed() override;
  void showRestoreCanccel();
  void showRewardSuccess() override;
  void showRewardSuccessDiamond() override;
  void showNoRewards();
  // Any button of an alert naming the controller: eventCode 0, the director
  // resumed with its frame timer, the canvas's touch state dropped.
  void alertViewClickedButtonAtIndex(int index);

  // --- notices (logged only: there is no notice label)
  void showAlertWithTitle(const std::string& title, const std::string& message);
  void SetGameCenterCeterAlert(const std::string& text);

  // --- server date and network
  // Fetches the server's date (bounded) into serverDay; 11111 when no usable
  // answer came, without a request when no address is set or the network
  // is off.
  void GetURLTime() override;
  void GetTime();
  // netState: 2 reachable, 3 not (there is no cellular link).
  void checkNetState();
  bool isNetworkReachable() const;
  int netState() const { return netState_; }

  // --- advertising and video: nothing to show
  void initializeBanner() {}
  void showBanner() {}
  void hideBanner() {}
  void showMoreGamePage() {}
  void showVideo() override {}
  void interstitialDidFailToReceiveAdWithError(const std::string& description);
  void interstitialDidDismissScreen();

  // --- purchases and restores, carried by the store part
  void PayForproduct() override;
  void PayForrestore() override;
  void setStore(std::unique_ptr<ControllerStore> store);
  ControllerStore* store() const { return store_.get(); }
  // The product identifier of the purchase under way.
  std::string iapid;

  // --- online game service
  void initGameCenter();
  GameCenterManager* gameCenterManager() const { return gameCenterManager_.get(); }
  const std::string& currentLeaderBoard() const { return currentLeaderBoard_; }
  void processGameCenterAuth(const std::string& error);
  void updateLeaderboardScore(int64_t score, const std::string& category);
  void openOneAchievement(const std::string& identifier, double percentComplete);
  void retrieveTopTenScores(_LocalLead* record, const std::string& category);
  // The delegate's answer of the same name stays reachable beside this one.
  using GameCenterManagerDelegate::loadAchievements;
  void loadAchievements(_LocalAchieve* record);
  void showLeaderboard();
  void leaderboardViewControllerDidFinish();
  void showAchievements();
  void achievementViewControllerDidFinish();
  void resetAchievements();

  // GameCenterManagerDelegate: the first six operations.
  bool answers(GameCenterCall call) const override;
  void processGameCenterAuthViewController(bool hasView, const std::string& error) override;
  void scoreReported(const std::string& error) override;
  void reloadScoresComplete(const std::vector<host::GameScore>* leaderboard, const std::string& error) override;
  void achievementSubmitted(const host::GameAchievement* achievement, const std::string& error) override;
  void achievementResetResult(const std::string& error) override;
  void mappedPlayerIDToPlayer(const host::GamePlayer* player, const std::string& error) override;

  const ControllerSettings& settings() const { return settings_; }

 private:
  ControllerSettings settings_;
  e2d::EAGLView* view_ = nullptr;
  AlertOverlay alerts_;
  std::unique_ptr<ControllerStore> store_;
  std::unique_ptr<GameCenterManager> gameCenterManager_;
  std::string currentLeaderBoard_;
  int netState_ = 0;
  // Results for records queued on the main queue hold this only weakly.
  std::shared_ptr<GameViewConTronller*> self_;
};

// The launch's controller: made with the process's settings and given the
// GL view.
std::unique_ptr<ShellController> makeGameViewConTronller(e2d::EAGLView* glView);
