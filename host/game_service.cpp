/*
 * A process-wide, in-memory game service that tests fill through the setters and script
 * per-operation errors, and that the game queries through the request methods. Every method holds
 * mutex_ while it reads or changes the shared contents. Each request works out its result and
 * error under that lock, copies them into a lambda, and posts that lambda to MainQueue, so the
 * caller's callback gets a snapshot taken at request time. Successful reports change what later
 * loads return: reportAchievement upserts into the achievement list, and resetAchievements empties
 * it.
 */
#include "host/game_service.h"

#include <algorithm>

#include "host/main_queue.h"
#include "host/notification_center.h"

namespace host {

const char* const kGameServiceAuthenticationChanged = "GKPlayerAuthenticationDidChangeNotificationName";

// A function-local static, so every caller shares one instance, built on first use; tests go back
// to a fresh state through reset() rather than a new object.
GameService& GameService::shared() {
  static GameService service;
  return service;
}

void GameService::setAvailable(bool available) {
  std::lock_guard<std::mutex> lock(mutex_);
  available_ = available;
}

bool GameService::isAvailable() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return available_;
}

void GameService::setLocalPlayer(const GamePlayer& player) {
  std::lock_guard<std::mutex> lock(mutex_);
  localPlayer_ = player;
}

GamePlayer GameService::localPlayer() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return localPlayer_;
}

bool GameService::isAuthenticated() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return authenticated_;
}

void GameService::setSignInNeedsView(bool needsView) {
  std::lock_guard<std::mutex> lock(mutex_);
  signInNeedsView_ = needsView;
}

void GameService::setScores(const std::string& category, const std::vector<GameScore>& scores) {
  std::lock_guard<std::mutex> lock(mutex_);
  scores_[category] = scores;
}

void GameService::setAchievements(const std::vector<GameAchievement>& achievements) {
  std::lock_guard<std::mutex> lock(mutex_);
  achievements_ = achievements;
}

void GameService::setDescriptions(const std::vector<GameAchievementDescription>& descriptions) {
  std::lock_guard<std::mutex> lock(mutex_);
  descriptions_ = descriptions;
}

void GameService::setPlayers(const std::vector<GamePlayer>& players) {
  std::lock_guard<std::mutex> lock(mutex_);
  players_ = players;
}

void GameService::setFriends(const std::vector<std::string>& playerIds) {
  std::lock_guard<std::mutex> lock(mutex_);
  friends_ = playerIds;
}

void GameService::setError(GameServiceOperation operation, const std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  errors_[operation] = error;
}

void GameService::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  // resets_ is also zeroed, so resetCount() counts only resets since the last reset().
  available_ = authenticated_ = signInNeedsView_ = false;
  localPlayer_ = GamePlayer();
  scores_.clear();
  achievements_.clear();
  descriptions_.clear();
  players_.clear();
  friends_.clear();
  errors_.clear();
  reportedScores_.clear();
  reportedAchievements_.clear();
  resets_ = 0;
}

std::vector<GameScore> GameService::reportedScores() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reportedScores_;
}

std::vector<GameAchievement> GameService::reportedAchievements() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reportedAchievements_;
}

int GameService::resetCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resets_;
}

std::string GameService::errorOf(GameServiceOperation operation) const {
  // Takes no lock itself; each caller already holds mutex_, and locking again here would deadlock
  // on the non-recursive mutex. An operation with no scripted error, or with an empty one, gives
  // the empty string, which callers read as success.
  const auto found = errors_.find(operation);
  return found == errors_.end() ? std::string() : found->second;
}

void GameService::authenticate(std::function<void(bool, const std::string&)> handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kAuthenticate);
  // The three outcomes exclude each other. A scripted error wins first. Otherwise a needed sign-in
  // view is reported and the player stays signed out. Otherwise the player signs in, but only if
  // not already signed in, so a second call posts no notification.
  const bool showView = error.empty() && signInNeedsView_;
  const bool signedIn = error.empty() && !showView && !authenticated_;
  if (signedIn) authenticated_ = true;
  MainQueue::shared().post([handler, showView, error, signedIn] {
    // The notification is posted on the main queue just before the handler runs, so observers see
    // the signed-in state first.
    if (signedIn) NotificationCenter::defaultCenter().postNotification(kGameServiceAuthenticationChanged);
    handler(showView, error);
  });
}

void GameService::reportScore(const GameScore& score, ErrorCallback done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kReportScore);
  // A failed report records nothing but still calls done with the error.
  if (error.empty()) reportedScores_.push_back(score);
  MainQueue::shared().post([done, error] { done(error); });
}

void GameService::loadScores(const std::string& category, int playerScope, int, int first, int count,
                             std::function<void(const std::vector<GameScore>&, const std::string&)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kLoadScores);
  std::vector<GameScore> result;
  if (error.empty()) {
    // operator[] on scores_ inserts an empty leaderboard for an unknown category, so the result is
    // empty and no lookup fails.
    std::vector<GameScore> all = scores_[category];
    if (playerScope == 1) {
      all.erase(std::remove_if(all.begin(), all.end(),
                               [this](const GameScore& s) {
                                 // Keeps a score when it is the local player's own or its playerId
                                 // is in friends_.
                                 return s.playerId != localPlayer_.playerId &&
                                        std::find(friends_.begin(), friends_.end(), s.playerId) == friends_.end();
                               }),
                all.end());
    }
    // stable_sort keeps equal values in the order setScores gave them.
    std::stable_sort(all.begin(), all.end(), [](const GameScore& a, const GameScore& b) { return a.value > b.value; });
    // first below 1 counts as rank 1. For example, with values 90, 80, 70, 60, 50 and first 3,
    // count 2, i runs from 2 and gives 70 and 60. A count of 0 or less gives an empty result.
    for (int i = std::max(first, 1) - 1; i < static_cast<int>(all.size()) && static_cast<int>(result.size()) < count; ++i) {
      result.push_back(all[static_cast<size_t>(i)]);
    }
  }
  MainQueue::shared().post([done, result, error] { done(result, error); });
}

void GameService::loadAchievements(std::function<void(const std::vector<GameAchievement>&, const std::string&)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kLoadAchievements);
  const std::vector<GameAchievement> result = error.empty() ? achievements_ : std::vector<GameAchievement>();
  MainQueue::shared().post([done, result, error] { done(result, error); });
}

void GameService::reportAchievement(const GameAchievement& achievement, ErrorCallback done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kReportAchievement);
  if (error.empty()) {
    reportedAchievements_.push_back(achievement);
    // Upsert by identifier: a repeat report replaces the held entry, so loadAchievements shows the
    // latest progress, while reportedAchievements_ keeps every report.
    auto held = std::find_if(achievements_.begin(), achievements_.end(),
                             [&](const GameAchievement& a) { return a.identifier == achievement.identifier; });
    if (held == achievements_.end()) {
      achievements_.push_back(achievement);
    } else {
      *held = achievement;
    }
  }
  MainQueue::shared().post([done, error] { done(error); });
}

void GameService::resetAchievements(ErrorCallback done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kResetAchievements);
  if (error.empty()) {
    achievements_.clear();
    // Counts only successful resets.
    ++resets_;
  }
  MainQueue::shared().post([done, error] { done(error); });
}

void GameService::loadDescriptions(
    std::function<void(const std::vector<GameAchievementDescription>&, const std::string&)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kLoadDescriptions);
  const auto result = error.empty() ? descriptions_ : std::vector<GameAchievementDescription>();
  MainQueue::shared().post([done, result, error] { done(result, error); });
}

void GameService::loadPlayers(const std::vector<std::string>& playerIds,
                              std::function<void(const std::vector<GamePlayer>&, const std::string&)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kLoadPlayers);
  std::vector<GamePlayer> result;
  if (error.empty()) {
    // Results follow the order of the requested ids. An id with no known player adds nothing, and
    // a repeated id adds the player again.
    for (const std::string& id : playerIds) {
      for (const GamePlayer& p : players_) {
        if (p.playerId == id) result.push_back(p);
      }
    }
  }
  MainQueue::shared().post([done, result, error] { done(result, error); });
}

void GameService::loadFriends(std::function<void(const std::vector<std::string>&, const std::string&)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string error = errorOf(GameServiceOperation::kLoadFriends);
  const auto result = error.empty() ? friends_ : std::vector<std::string>();
  MainQueue::shared().post([done, result, error] { done(result, error); });
}

}  // namespace host
