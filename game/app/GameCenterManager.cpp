/*
 * Wraps the shared host::GameService so that each request's result ends up as a call on the
 * delegate, queued on the main queue. Every service callback captures only a weak pointer to
 * self_, a shared box holding this manager's address. Once the manager is gone the box expires and
 * a late result is dropped before it reaches freed memory. relay and relayError build these
 * callbacks for the plain cases, while authentication, achievement submission, player mapping and
 * friends use their own lambdas. Achievement submission fills cache_ from the service on first
 * use, then updates and reports entries through submitCached.
 */
#include "game/app/GameCenterManager.h"

#include "engine/base/CCLog.h"
#include "host/main_queue.h"
#include "host/notification_center.h"

namespace {

// Both leaderboard queries pass these two values as their time and player scope.
constexpr int kTimeScopeAllTime = 2;
constexpr int kPlayerScopeGlobal = 0;

}  // namespace

bool GameCenterManager::isGameCenterAvailable() { return host::GameService::shared().isAvailable(); }

// self_ is made once here and never reassigned, so the weak pointers taken from it expire once the
// manager is destroyed and self_ is released.
GameCenterManager::GameCenterManager() : self_(std::make_shared<GameCenterManager*>(this)) {}

// Removes the observer added by registerForAuthenticationNotification, whose lambda captures a raw
// this.
GameCenterManager::~GameCenterManager() { host::NotificationCenter::defaultCenter().removeObserver(this); }

void GameCenterManager::callDelegateOnMainThread(GameCenterCall call,
                                                 std::function<void(GameCenterManagerDelegate&)> invoke) {
  std::weak_ptr<GameCenterManager*> weak = self_;
  host::MainQueue::shared().post([weak, call, invoke] {
    // The lock happens when the task runs on the main queue, not when it is posted, so a manager
    // destroyed in between drops the call silently.
    const auto self = weak.lock();
    if (!self) return;
    // The delegate is read at run time, so a setDelegate made after posting still decides who
    // answers.
    GameCenterManagerDelegate* delegate = (*self)->delegate_;
    // A null delegate and an unanswered operation are handled alike: logged and dropped.
    if (delegate == nullptr || !delegate->answers(call)) {
      e2d::engineLog("Missed Method");
      return;
    }
    invoke(*delegate);
  });
}

// The result is copied into the queued task and handed to the delegate by address, so that pointer
// is only good for the length of the delegate call.
template <typename Result>
std::function<void(const Result&, const std::string&)> GameCenterManager::relay(
    GameCenterCall call, void (GameCenterManagerDelegate::*operation)(const Result*, const std::string&)) {
  std::weak_ptr<GameCenterManager*> weak = self_;
  return [weak, call, operation](const Result& result, const std::string& error) {
    // The manager is checked on the calling thread as well, so a result that arrives after
    // destruction is never queued.
    if (const auto self = weak.lock()) {
      (*self)->callDelegateOnMainThread(
          call, [result, error, operation](GameCenterManagerDelegate& d) { (d.*operation)(&result, error); });
    }
  };
}

std::function<void(const std::string&)> GameCenterManager::relayError(
    GameCenterCall call, void (GameCenterManagerDelegate::*operation)(const std::string&)) {
  std::weak_ptr<GameCenterManager*> weak = self_;
  return [weak, call, operation](const std::string& error) {
    if (const auto self = weak.lock()) {
      (*self)->callDelegateOnMainThread(call, [error, operation](GameCenterManagerDelegate& d) { (d.*operation)(error); });
    }
  };
}

void GameCenterManager::authenticateLocalUser() {
  host::GameService& service = host::GameService::shared();
  // Returns at once when already signed in, so no delegate call is made in that case.
  if (service.isAuthenticated()) return;
  std::weak_ptr<GameCenterManager*> weak = self_;
  service.authenticate([weak](bool showView, const std::string& error) {
    const auto self = weak.lock();
    if (!self) return;
    GameCenterManager* manager = *self;
    if (showView) {
      // The delegate would present the service's sign-in view here; the
      // stand-in has none to show.
      e2d::engineLog("sign-in view requested");
      return;
    }
    // Sign-in state is read from the service again. A callback with no error that still leaves the
    // user signed out reaches no delegate.
    const bool signedIn = host::GameService::shared().isAuthenticated();
    if (signedIn || !error.empty()) {
      manager->callDelegateOnMainThread(GameCenterCall::kProcessAuth, [error](GameCenterManagerDelegate& d) {
        // hasView is always false here because the showView path has already returned.
        d.processGameCenterAuthViewController(false, error);
      });
    }
    if (signedIn) {
      e2d::engineLog("isauthen---------%d", 1);
    } else if (!error.empty()) {
      e2d::engineLog("error          %s", error.c_str());
    }
  });
}

void GameCenterManager::reportScore(int64_t score, const std::string& category) {
  // Negative scores are dropped before any request, and no delegate call follows.
  if (score < 0) return;
  host::GameScore entry;
  entry.category = category;
  entry.value = score;
  entry.playerId = host::GameService::shared().localPlayer().playerId;
  auto reported = relayError(GameCenterCall::kScoreReported, &GameCenterManagerDelegate::scoreReported);
  // The error is logged and forwarded whether or not it is empty, so the delegate also hears of
  // success, with an empty error.
  host::GameService::shared().reportScore(entry, [reported](const std::string& error) {
    e2d::engineLog("上传积分error    ------------%s", error.c_str());
    reported(error);
  });
}

void GameCenterManager::reloadHighScoresForCategory(const std::string& category) {
  host::GameService::shared().loadScores(
      category, kPlayerScopeGlobal, kTimeScopeAllTime, 1, 1,
      relay(GameCenterCall::kReloadScoresComplete, &GameCenterManagerDelegate::reloadScoresComplete));
}

void GameCenterManager::retrieveTopTenScores() {
  // Unlike reloadHighScoresForCategory, this query passes an empty category.
  host::GameService::shared().loadScores(
      "", kPlayerScopeGlobal, kTimeScopeAllTime, 1, 10,
      relay(GameCenterCall::kRetrieveTopTenScores, &GameCenterManagerDelegate::retrieveTopTenScoresScores));
}

void GameCenterManager::submitAchievement(const std::string& identifier, double percentComplete) {
  // Once the cache exists, submissions skip the service load and work from the cache alone.
  if (cache_) {
    submitCached(identifier, percentComplete);
    return;
  }
  std::weak_ptr<GameCenterManager*> weak = self_;
  host::GameService::shared().loadAchievements(
      [weak, identifier, percentComplete](const std::vector<host::GameAchievement>& achievements,
                                          const std::string& error) {
        const auto self = weak.lock();
        if (!self) return;
        GameCenterManager* manager = *self;
        // On a load error cache_ stays null, so the next submission loads again, and the delegate
        // gets a null achievement.
        if (!error.empty()) {
          manager->callDelegateOnMainThread(GameCenterCall::kAchievementSubmitted,
                                            [error](GameCenterManagerDelegate& d) {
                                              d.achievementSubmitted(nullptr, error);
                                            });
          return;
        }
        // The cache is filled before it is installed. submitCached runs only after cache_ is set
        // because it dereferences cache_ without a check.
        auto cache = std::make_unique<Cache>();
        // If the service list holds the same identifier twice, the later entry overwrites the
        // earlier one.
        for (const host::GameAchievement& a : achievements) (*cache)[a.identifier] = a;
        manager->cache_ = std::move(cache);
        manager->submitCached(identifier, percentComplete);
      });
}

// Requires a non-null cache_.
void GameCenterManager::submitCached(const std::string& identifier, double percentComplete) {
  auto found = cache_->find(identifier);
  if (found != cache_->end()) {
    host::GameAchievement& held = found->second;
    // Progress never goes down or past completion. For example, held 60 with a new 40 returns,
    // held 60 with a new 80 stores and reports 80, and held 100 ignores any value.
    if (held.percentComplete >= 100.0 || held.percentComplete >= percentComplete) return;
    held.percentComplete = percentComplete;
    reportAchievement(held);
    return;
  }
  // An identifier the service has not listed gets a fresh achievement with only its identifier
  // set, then the new percentage. It is stored and reported.
  host::GameAchievement fresh = getAchievementForIdentifier(identifier);
  fresh.percentComplete = percentComplete;
  (*cache_)[identifier] = fresh;
  reportAchievement(fresh);
}

void GameCenterManager::reportAchievement(const host::GameAchievement& achievement) {
  auto submitted = relay(GameCenterCall::kAchievementSubmitted, &GameCenterManagerDelegate::achievementSubmitted);
  // The achievement is captured by value, so the delegate receives what was reported even if the
  // cache entry changes meanwhile.
  host::GameService::shared().reportAchievement(
      achievement, [submitted, achievement](const std::string& error) { submitted(achievement, error); });
}

void GameCenterManager::sendAchievement(host::GameAchievement achievement) {
  // Works on its own copy, forcing full completion with the banner shown, and leaves cache_
  // untouched.
  achievement.percentComplete = 100.0;
  achievement.showsCompletionBanner = true;
  // The result hops to the main queue once more before the delegate.
  host::GameService::shared().reportAchievement(
      achievement, relayError(GameCenterCall::kSendAchievementResult, &GameCenterManagerDelegate::sendAchievementResulterror));
}

// Only the identifier is set; every other field keeps host::GameAchievement's default.
host::GameAchievement GameCenterManager::getAchievementForIdentifier(const std::string& identifier) {
  host::GameAchievement achievement;
  achievement.identifier = identifier;
  return achievement;
}

void GameCenterManager::resetAchievements() {
  // Dropping the cache first makes the next submitAchievement load from the service again.
  cache_.reset();
  host::GameService::shared().resetAchievements(
      relayError(GameCenterCall::kAchievementResetResult, &GameCenterManagerDelegate::achievementResetResult));
}

void GameCenterManager::loadAchievements() {
  host::GameService::shared().loadAchievements(
      relay(GameCenterCall::kLoadAchievements, &GameCenterManagerDelegate::loadAchievements));
}

void GameCenterManager::retrieveAchievmentMetadata() {
  host::GameService::shared().loadDescriptions(
      relay(GameCenterCall::kRetrieveAchievementMetadata, &GameCenterManagerDelegate::retrieveAchievmentMetadataResult));
}

void GameCenterManager::mapPlayerIDtoPlayer(const std::string& playerId) {
  std::weak_ptr<GameCenterManager*> weak = self_;
  host::GameService::shared().loadPlayers(
      {playerId}, [weak, playerId](const std::vector<host::GamePlayer>& players, const std::string& error) {
        const auto self = weak.lock();
        if (!self) return;
        // match stays null when no returned player has the requested id, and the delegate then
        // receives a null player.
        std::unique_ptr<host::GamePlayer> match;
        for (const host::GamePlayer& p : players) {
          if (p.playerId == playerId) {
            match = std::make_unique<host::GamePlayer>(p);
            break;
          }
        }
        // Moved into a shared_ptr because the queued std::function must be copyable, which a
        // lambda capturing a unique_ptr is not.
        std::shared_ptr<host::GamePlayer> shared(std::move(match));
        (*self)->callDelegateOnMainThread(GameCenterCall::kMappedPlayerIdToPlayer,
                                          [shared, error](GameCenterManagerDelegate& d) {
                                            d.mappedPlayerIDToPlayer(shared.get(), error);
                                          });
      });
}

void GameCenterManager::retrieveFriends() {
  // Does nothing, not even a delegate call, when no user is signed in.
  if (!host::GameService::shared().isAuthenticated()) return;
  std::weak_ptr<GameCenterManager*> weak = self_;
  host::GameService::shared().loadFriends([weak](const std::vector<std::string>& ids, const std::string& error) {
    const auto self = weak.lock();
    if (!self) return;
    // On success the ids go to loadPlayerData, whose result reaches loadPlayerIDToPlayer.
    if (error.empty()) {
      (*self)->loadPlayerData(ids);
      return;
    }
    // A failed friends list reaches the delegate as no players with the error.
    (*self)->callDelegateOnMainThread(GameCenterCall::kLoadPlayerIdToPlayer, [error](GameCenterManagerDelegate& d) {
      d.loadPlayerIDToPlayer(nullptr, error);
    });
  });
}

void GameCenterManager::loadPlayerData(const std::vector<std::string>& playerIds) {
  host::GameService::shared().loadPlayers(
      playerIds, relay(GameCenterCall::kLoadPlayerIdToPlayer, &GameCenterManagerDelegate::loadPlayerIDToPlayer));
}

void GameCenterManager::registerForAuthenticationNotification() {
  // The lambda holds a raw this rather than the weak self_ and relies on the destructor's
  // removeObserver.
  host::NotificationCenter::defaultCenter().addObserver(this, host::kGameServiceAuthenticationChanged,
                                                        [this](const void*) { authenticationChanged(); });
}

void GameCenterManager::authenticationChanged() {
  callDelegateOnMainThread(GameCenterCall::kAuthenticationChanged,
                           [](GameCenterManagerDelegate& d) { d.authenticationChanged(); });
}
