#pragma once
// The online game service client: a thin object over host::GameService
// that hands every result to its delegate on the main thread (through
// host::MainQueue). It keeps the achievements it has seen in a cache keyed
// by identifier, filled on the first submission and emptied by a reset.
//
// The delegate is not owned. Results queued for a manager that has gone
// are dropped.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/game_service.h"

// The delegate's operations; a delegate says which it answers.
enum class GameCenterCall {
  kProcessAuth,
  kScoreReported,
  kReloadScoresComplete,
  kAchievementSubmitted,
  kAchievementResetResult,
  kMappedPlayerIdToPlayer,
  kRetrieveTopTenScores,
  kLoadPlayerIdToPlayer,
  kLoadAchievements,
  kRetrieveAchievementMetadata,
  kSendAchievementResult,
  kAuthenticationChanged,
};

// Receives the manager's results, each on the main thread. An error is a
// description, empty for none; a null pointer means no object.
class GameCenterManagerDelegate {
 public:
  virtual ~GameCenterManagerDelegate() = default;
  // Whether the delegate answers the operation; unanswered ones are only
  // logged as "Missed Method".
  virtual bool answers(GameCenterCall call) const = 0;

  virtual void processGameCenterAuthViewController(bool /*hasView*/, const std::string& /*error*/) {}
  virtual void scoreReported(const std::string& /*error*/) {}
  virtual void reloadScoresComplete(const std::vector<host::GameScore>* /*leaderboard*/, const std::string& /*error*/) {}
  virtual void achievementSubmitted(const host::GameAchievement* /*achievement*/, const std::string& /*error*/) {}
  virtual void achievementResetResult(const std::string& /*error*/) {}
  virtual void mappedPlayerIDToPlayer(const host::GamePlayer* /*player*/, const std::string& /*error*/) {}
  virtual void retrieveTopTenScoresScores(const std::vector<host::GameScore>* /*scores*/, const std::string& /*error*/) {}
  virtual void loadPlayerIDToPlayer(const std::vector<host::GamePlayer>* /*players*/, const std::string& /*error*/) {}
  virtual void loadAchievements(const std::vector<host::GameAchievement>* /*achievements*/, const std::string& /*error*/) {}
  virtual void retrieveAchievmentMetadataResult(const std::vector<host::GameAchievementDescription>* /*descriptions*/,
                                                const std::string& /*error*/) {}
  virtual void sendAchievementResulterror(const std::string& /*error*/) {}
  virtual void authenticationChanged() {}
};

class GameCenterManager {
 public:
  using Cache = std::map<std::string, host::GameAchievement>;

  // The service's local player exists on this platform once the service is
  // available.
  static bool isGameCenterAvailable();

  GameCenterManager();
  ~GameCenterManager();
  GameCenterManager(const GameCenterManager&) = delete;
  GameCenterManager& operator=(const GameCenterManager&) = delete;

  void setDelegate(GameCenterManagerDelegate* delegate) { delegate_ = delegate; }
  GameCenterManagerDelegate* delegate() const { return delegate_; }
  // The cache; null before the first submission and after a reset.
  const Cache* earnedAchievementCache() const { return cache_.get(); }

  void authenticateLocalUser();
  void reportScore(int64_t score, const std::string& category);
  void reloadHighScoresForCategory(const std::string& category);
  void retrieveTopTenScores();
  void submitAchievement(const std::string& identifier, double percentComplete);
  void sendAchievement(host::GameAchievement achievement);
  static host::GameAchievement getAchievementForIdentifier(const std::string& identifier);
  void resetAchievements();
  void loadAchievements();
  void retrieveAchievmentMetadata();
  void mapPlayerIDtoPlayer(const std::string& playerId);
  void retrieveFriends();
  void loadPlayerData(const std::vector<std::string>& playerIds);
  // The service's sign-in changes reach authenticationChanged.
  void registerForAuthenticationNotification();
  void authenticationChanged();

 private:
  // Queues the delegate call on the main queue: "Missed Method" when the
  // delegate does not answer the operation, else `invoke`.
  void callDelegateOnMainThread(GameCenterCall call, std::function<void(GameCenterManagerDelegate&)> invoke);
  // A service callback that hands its result and error to the delegate's
  // operation on the main queue, while this manager lives.
  template <typename Result>
  std::function<void(const Result&, const std::string&)> relay(
      GameCenterCall call, void (GameCenterManagerDelegate::*operation)(const Result*, const std::string&));
  // The same for operations that take the error alone.
  std::function<void(const std::string&)> relayError(GameCenterCall call,
                                                     void (GameCenterManagerDelegate::*operation)(const std::string&));
  // Step 2 and 3 of a submission, with the cache present.
  void submitCached(const std::string& identifier, double percentComplete);
  void reportAchievement(const host::GameAchievement& achievement);

  GameCenterManagerDelegate* delegate_ = nullptr;
  std::unique_ptr<Cache> cache_;
  // Results queued on the main queue hold this only weakly.
  std::shared_ptr<GameCenterManager*> self_;
};
