// The root view controller's online game service operations: sign-in,
// scores, achievements and the service's own views, over GameCenterManager
// and host::GameService.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/CCLog.h"
#include "game/app/GameViewConTronller.h"
#include "game/runtime/ShellServices.h"

// Sets up a GameCenterManager with this controller as its delegate and answers that manager's
// callbacks with alerts or log lines. Score reports, achievement submissions and resets go through
// the manager only when one was made. Leaderboard scores and achievements are loaded straight from
// host::GameService into records the caller owns, between startWaiting and stopWaiting. The
// service callbacks hold only a weak copy of self_, so any that arrive after the controller is
// gone return at once. gameCenterLoggedIn and lastAchievementIndex are globals that the auth and
// achievement callbacks overwrite.
const char leaderboardId[60] = "zarn2_chs_leaderboard_achivements";
uint8_t gameCenterLoggedIn = 0;
int32_t lastAchievementIndex = 0;

namespace {

// The cap on entries written into a record: both loaders stop at 20, so the record arrays must
// hold at least that many.
constexpr int kRecordEntries = 20;

// Copies as much of the text as fits, always terminated.
template <size_t N>
void copyCut(char (&field)[N], const std::string& text) {
  // Example: a 4-byte field and "abcdef" give n = 3 and "abc" plus a terminator; empty text leaves
  // just the terminator.
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

void GameViewConTronller::initGameCenter() {
  // Without the service, only an alert is shown and gameCenterManager_ stays null, so every later
  // method that checks it does nothing.
  if (!GameCenterManager::isGameCenterAvailable()) {
    showAlertWithTitle("Game Center Support Required!", "");
    return;
  }
  gameCenterManager_ = std::make_unique<GameCenterManager>();
  // The delegate is set before authentication starts, so the auth callbacks reach this controller.
  gameCenterManager_->setDelegate(this);
  gameCenterManager_->authenticateLocalUser();
}

// True for exactly the six callbacks this controller implements, and false for any other call.
bool GameViewConTronller::answers(GameCenterCall call) const {
  switch (call) {
    case GameCenterCall::kProcessAuth:
    case GameCenterCall::kScoreReported:
    case GameCenterCall::kReloadScoresComplete:
    case GameCenterCall::kAchievementSubmitted:
    case GameCenterCall::kAchievementResetResult:
    case GameCenterCall::kMappedPlayerIdToPlayer:
      return true;
    default:
      return false;
  }
}

void GameViewConTronller::processGameCenterAuthViewController(bool, const std::string& error) {
  // A non-empty error means sign-in failed, and an alert gives the reason. On success only the
  // local player's details are logged, and the bool argument is ignored.
  if (!error.empty()) {
    showAlert("Game Center Account Required", "Reason: " + error, "Try Again...", true);
    return;
  }
  const host::GamePlayer player = host::GameService::shared().localPlayer();
  e2d::engineLog("gamecenter---------登录成功");
  e2d::engineLog("1--alias--.%s", player.alias.c_str());
  e2d::engineLog("2--authenticated--.%d", host::GameService::shared().isAuthenticated() ? 1 : 0);
  e2d::engineLog("3--isFriend--.%d", player.isFriend ? 1 : 0);
  e2d::engineLog("4--playerID--.%s", player.playerId.c_str());
  e2d::engineLog("5--underage--.%d", player.underage ? 1 : 0);
}

void GameViewConTronller::processGameCenterAuth(const std::string& error) {
  // Overwritten on every call: 1 exactly when the error text is empty.
  gameCenterLoggedIn = error.empty() ? 1 : 0;
  std::printf(error.empty() ? "processGameCenterAuth, login game center success.\n"
                            : "processGameCenterAuth, login game center error.\n");
}

void GameViewConTronller::updateLeaderboardScore(int64_t score, const std::string& category) {
  // Scores of zero or below, or a missing manager, are dropped without any message.
  if (score > 0 && gameCenterManager_) gameCenterManager_->reportScore(score, category);
}

void GameViewConTronller::scoreReported(const std::string& error) {
  if (error.empty()) showAlert("提示", "上传积分成功", "OK", true);
  // The log line runs on both outcomes and shows empty text after a success.
  e2d::engineLog("上传积分error    ------------%s", error.c_str());
}

void GameViewConTronller::reloadScoresComplete(const std::vector<host::GameScore>*, const std::string& error) {
  // The score list is ignored; only the error text picks the message.
  showAlertWithTitle(error.empty() ? "Score Reload Success!" : "Score Reload Failed!", "");
}

void GameViewConTronller::achievementSubmitted(const host::GameAchievement* achievement,
                                               const std::string& error) {
  if (!error.empty() || achievement == nullptr) {
    showAlertWithTitle("Achievement Submission Failed!", "");
    return;
  }
  // Only a successful submission with an achievement updates lastAchievementIndex, and it does so
  // before any alert.
  lastAchievementIndex = achievementIndexForId(achievement->identifier.c_str());
  // 100 counts as earned and anything above 0 as progress; 0 or less shows no alert.
  if (achievement->percentComplete == 100.0) {
    showAlertWithTitle("Achievement Earned!", "");
  } else if (achievement->percentComplete > 0) {
    showAlertWithTitle("Achievement Progress!", "");
  }
}

void GameViewConTronller::achievementResetResult(const std::string& error) {
  if (!error.empty()) showAlertWithTitle("Achievement Reset Failed!", "");
}

void GameViewConTronller::mappedPlayerIDToPlayer(const host::GamePlayer*, const std::string&) {}

void GameViewConTronller::openOneAchievement(const std::string& identifier, double percentComplete) {
  // An empty identifier or a missing manager ends the call; otherwise the achievement found for
  // the identifier is sent before the percentage is submitted.
  if (identifier.empty() || !gameCenterManager_) return;
  gameCenterManager_->sendAchievement(GameCenterManager::getAchievementForIdentifier(identifier));
  gameCenterManager_->submitAchievement(identifier, percentComplete);
}

// The record takes at most 20 scores (the range asked for), each alias cut
// to its field. The wait ends with the last alias, and also when the
// service answers with an error or no scores at all.
void GameViewConTronller::retrieveTopTenScores(_LocalLead* record, const std::string& category) {
  // Each path below that ends the work calls stopWaiting, unless the controller is already gone.
  startWaiting();
  std::weak_ptr<GameViewConTronller*> weak = self_;
  host::GameService::shared().loadScores(
      category, record->playerScope, record->timeScope, 1, kRecordEntries,
      [weak, record](const std::vector<host::GameScore>& scores, const std::string& error) {
        const auto self = weak.lock();
        if (!self) return;
        GameViewConTronller* controller = *self;
        // An error or an empty list ends the wait with nothing written; only the error case logs.
        if (!error.empty() || scores.empty()) {
          if (!error.empty()) e2d::engineLog("下载失败");
          controller->stopWaiting();
          return;
        }
        e2d::engineLog("下载成功....");
        // Example: 35 scores fill entries 0-19, and 3 scores fill entries 0-2 and leave the rest
        // of the record as it was.
        const int count = std::min(static_cast<int>(scores.size()), kRecordEntries);
        for (int i = 0; i < count; ++i) {
          const host::GameScore& score = scores[static_cast<size_t>(i)];
          _CCScore& entry = record->scores[i];
          // The rank is the zero-based position in the order the service returned.
          entry.rank = i;
          entry.value = score.value;
          // The first ten characters of the date, then cut again to fit the field.
          copyCut(entry.date, score.date.substr(0, 10));
          e2d::engineLog("    playerID            : %s", score.playerId.c_str());
          e2d::engineLog("    category            : %s", score.category.c_str());
          e2d::engineLog("    date                : %s", score.date.c_str());
          e2d::engineLog("    formattedValue    : %s", score.formattedValue.c_str());
          e2d::engineLog("    value                : %d", static_cast<int>(score.value));
          e2d::engineLog("    rank                : %d", i);
          e2d::engineLog("**************************************");
          // The player lookup of the final entry is the one that ends the wait.
          const bool last = i == count - 1;
          // One lookup per score; its alias lands in slot i later, so the record must outlive
          // these callbacks.
          host::GameService::shared().loadPlayers(
              {score.playerId}, [weak, record, i, last](const std::vector<host::GamePlayer>& players,
                                                       const std::string&) {
                const auto self = weak.lock();
                if (!self) return;
                // An empty player list leaves the slot's alias as it was, but can still end the
                // wait.
                if (!players.empty()) {
                  const host::GamePlayer& player = players.front();
                  copyCut(record->scores[i].alias, player.alias);
                  e2d::engineLog("得到好友的alias成功");
                  e2d::engineLog("friedns---alias---%s", player.alias.c_str());
                  e2d::engineLog("friedns---isFriend---%d", player.isFriend ? 1 : 0);
                  e2d::engineLog("friedns---playerID---%s", player.playerId.c_str());
                }
                if (last) (*self)->stopWaiting();
              });
        }
      });
}

// The record takes the first 20 achievements; further ones are dropped.
void GameViewConTronller::loadAchievements(_LocalAchieve* record) {
  startWaiting();
  std::weak_ptr<GameViewConTronller*> weak = self_;
  host::GameService::shared().loadAchievements(
      [weak, record](const std::vector<host::GameAchievement>& achievements, const std::string& error) {
        const auto self = weak.lock();
        if (!self) return;
        // On error nothing is written into the record, but the wait still ends below.
        if (!error.empty()) {
          e2d::engineLog("    identifier:");
        } else {
          const int count = std::min(static_cast<int>(achievements.size()), kRecordEntries);
          for (int i = 0; i < count; ++i) {
            const host::GameAchievement& a = achievements[static_cast<size_t>(i)];
            _CCAchieve& entry = record->achieves[i];
            entry.index = i;
            entry.percentComplete = a.percentComplete;
            copyCut(entry.identifier, a.identifier);
            e2d::engineLog("    completed:%d", a.completed ? 1 : 0);
            e2d::engineLog("    hidden:%d", a.hidden ? 1 : 0);
            e2d::engineLog("    lastReportedDate:%s", a.lastReportedDate.c_str());
            e2d::engineLog("    percentComplete:%f", a.percentComplete);
            e2d::engineLog("    identifier:%s", a.identifier.c_str());
          }
        }
        (*self)->stopWaiting();
      });
}

// The service's own views do not exist here: showing one is logged.
void GameViewConTronller::showLeaderboard() {
  // Stores the fixed leaderboard id before logging it.
  currentLeaderBoard_ = leaderboardId;
  e2d::engineLog("leaderboard view: %s", currentLeaderBoard_.c_str());
}

void GameViewConTronller::leaderboardViewControllerDidFinish() { e2d::engineLog("leaderboard view closed"); }

void GameViewConTronller::showAchievements() { e2d::engineLog("achievements view"); }

void GameViewConTronller::achievementViewControllerDidFinish() { e2d::engineLog("achievements view closed"); }

void GameViewConTronller::resetAchievements() {
  // The outcome comes back through achievementResetResult.
  if (gameCenterManager_) gameCenterManager_->resetAchievements();
}
