#pragma once
// The online game service as an in-memory stand-in: a local player who can
// sign in, leaderboards of scores, the player's achievements and their
// descriptions, other players by id and the local player's friends.
//
// Every request answers through host::MainQueue, as the real service hands
// its results back on the main thread. Tests set the service's contents and
// script an error per operation; an error is a description, empty for none.
// The service records what was reported.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// Posted on the default notification centre when the local player signs in.
extern const char* const kGameServiceAuthenticationChanged;

struct GameScore {
  std::string playerId;
  std::string category;
  int64_t value = 0;
  std::string formattedValue;
  std::string date;  // "YYYY-MM-DD HH:MM:SS +0000"
};

struct GameAchievement {
  std::string identifier;
  double percentComplete = 0;
  bool completed = false;
  bool hidden = false;
  bool showsCompletionBanner = false;
  std::string lastReportedDate;
};

struct GameAchievementDescription {
  std::string identifier;
  std::string title;
};

struct GamePlayer {
  std::string playerId;
  std::string alias;
  bool isFriend = false;
  bool underage = false;
};

// The operations whose errors a test can script.
enum class GameServiceOperation {
  kAuthenticate,
  kReportScore,
  kLoadScores,
  kLoadAchievements,
  kReportAchievement,
  kResetAchievements,
  kLoadDescriptions,
  kLoadPlayers,
  kLoadFriends,
};

class GameService {
 public:
  using ErrorCallback = std::function<void(const std::string& error)>;

  static GameService& shared();

  // --- what the service holds (tests set it)
  void setAvailable(bool available);
  bool isAvailable() const;
  void setLocalPlayer(const GamePlayer& player);
  GamePlayer localPlayer() const;
  bool isAuthenticated() const;
  // When set, sign-in first asks for the service's sign-in view.
  void setSignInNeedsView(bool needsView);
  void setScores(const std::string& category, const std::vector<GameScore>& scores);
  void setAchievements(const std::vector<GameAchievement>& achievements);
  void setDescriptions(const std::vector<GameAchievementDescription>& descriptions);
  void setPlayers(const std::vector<GamePlayer>& players);
  void setFriends(const std::vector<std::string>& playerIds);
  // The operation answers with this error (empty: succeeds again).
  void setError(GameServiceOperation operation, const std::string& error);
  // Everything back to a fresh service: unavailable, nobody signed in.
  void reset();

  // --- what was reported
  std::vector<GameScore> reportedScores() const;
  std::vector<GameAchievement> reportedAchievements() const;
  int resetCount() const;

  // --- requests, answered on the main queue
  // Sign-in: the handler gets whether the sign-in view is to be shown, and
  // the error.
  void authenticate(std::function<void(bool showView, const std::string& error)> handler);
  void reportScore(const GameScore& score, ErrorCallback done);
  // Scores of a leaderboard in descending order, from rank `first` (1-based),
  // at most `count`. playerScope 1 keeps the local player and friends only.
  void loadScores(const std::string& category, int playerScope, int timeScope, int first, int count,
                  std::function<void(const std::vector<GameScore>&, const std::string& error)> done);
  void loadAchievements(std::function<void(const std::vector<GameAchievement>&, const std::string& error)> done);
  void reportAchievement(const GameAchievement& achievement, ErrorCallback done);
  void resetAchievements(ErrorCallback done);
  void loadDescriptions(
      std::function<void(const std::vector<GameAchievementDescription>&, const std::string& error)> done);
  void loadPlayers(const std::vector<std::string>& playerIds,
                   std::function<void(const std::vector<GamePlayer>&, const std::string& error)> done);
  void loadFriends(std::function<void(const std::vector<std::string>&, const std::string& error)> done);

 private:
  std::string errorOf(GameServiceOperation operation) const;

  mutable std::mutex mutex_;
  bool available_ = false;
  bool authenticated_ = false;
  bool signInNeedsView_ = false;
  GamePlayer localPlayer_;
  std::map<std::string, std::vector<GameScore>> scores_;
  std::vector<GameAchievement> achievements_;
  std::vector<GameAchievementDescription> descriptions_;
  std::vector<GamePlayer> players_;
  std::vector<std::string> friends_;
  std::map<GameServiceOperation, std::string> errors_;
  std::vector<GameScore> reportedScores_;
  std::vector<GameAchievement> reportedAchievements_;
  int resets_ = 0;
};

}  // namespace host
