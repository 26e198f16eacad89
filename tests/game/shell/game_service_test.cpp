// The online game service client and the controller's service operations
// over the in-memory service; results arrive through the main queue.
#include <gtest/gtest.h>

#include <cstring>

#include "game/app/GameCenterManager.h"
#include "game/app/GameViewConTronller.h"
#include "game/runtime/ShellServices.h"
#include "host/game_service.h"
#include "host/main_queue.h"

namespace {

// An achievement with only identifier and percent set; every other field keeps its default.
host::GameAchievement achievement(const std::string& id, double percent) {
  host::GameAchievement a;
  a.identifier = id;
  a.percentComplete = percent;
  return a;
}

class GameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service().reset();
    service().setAvailable(true);
    // Every test starts with the in-memory service reset, available and with local player "p0",
    // and with eventCode 0.
    service().setLocalPlayer({"p0", "Me", false, false});
    eventCode = 0;
  }
  void TearDown() override {
    // Queued results run before the reset so none land on the next test's service.
    drain();
    service().reset();
    eventCode = 0;
  }
  static host::GameService& service() { return host::GameService::shared(); }
  static void drain() {
    while (host::MainQueue::shared().pending() > 0) host::MainQueue::shared().drain();
  }
  // A controller with its client signed in.
  void signIn() {
    // initGameCenter queues its sign-in; only after the drain do the manager and the service's
    // authentication exist.
    controller_.initGameCenter();
    drain();
    ASSERT_NE(controller_.gameCenterManager(), nullptr);
    ASSERT_TRUE(service().isAuthenticated());
  }

  GameViewConTronller controller_{ControllerSettings()};
};

TEST_F(GameServiceTest, SubmissionReportsOnlyProgress) {
  service().setAchievements({achievement("zarn2_chs_acv_05", 60)});
  signIn();
  GameCenterManager& manager = *controller_.gameCenterManager();
  // 50 is below the service's 60, so nothing is reported, though the earned cache now exists; 70
  // is above it and is reported once.
  manager.submitAchievement("zarn2_chs_acv_05", 50);
  drain();
  EXPECT_TRUE(service().reportedAchievements().empty());
  ASSERT_NE(manager.earnedAchievementCache(), nullptr);
  manager.submitAchievement("zarn2_chs_acv_05", 70);
  drain();
  ASSERT_EQ(service().reportedAchievements().size(), 1u);
  EXPECT_EQ(service().reportedAchievements()[0].percentComplete, 70);
  // Unknown identifiers are made, cached and reported.
  manager.submitAchievement("zarn2_chs_acv_06", 10);
  drain();
  EXPECT_EQ(service().reportedAchievements().size(), 2u);
  EXPECT_EQ(manager.earnedAchievementCache()->count("zarn2_chs_acv_06"), 1u);
  // Resetting drops the cache back to null and counts one reset on the service.
  manager.resetAchievements();
  drain();
  EXPECT_EQ(manager.earnedAchievementCache(), nullptr);
  EXPECT_EQ(service().resetCount(), 1);
}

TEST_F(GameServiceTest, FullAchievementStoresItsTableIndex) {
  signIn();
  // -5 shows the index was written; a full "_40" gives 39.
  lastAchievementIndex = -5;
  controller_.gameCenterManager()->submitAchievement("zarn2_chs_acv_40", 100);
  drain();
  EXPECT_EQ(lastAchievementIndex, 39);
}

TEST_F(GameServiceTest, SubmissionLoadErrorReachesTheDelegateWithoutAchievement) {
  signIn();
  service().setError(host::GameServiceOperation::kLoadAchievements, "offline");
  lastAchievementIndex = 7;
  controller_.gameCenterManager()->submitAchievement("zarn2_chs_acv_40", 100);
  drain();
  // On a load error nothing is reported and lastAchievementIndex keeps its 7.
  EXPECT_EQ(lastAchievementIndex, 7);
  EXPECT_TRUE(service().reportedAchievements().empty());
}

TEST_F(GameServiceTest, ZeroScoresAreDroppedByTheControllerOnly) {
  signIn();
  // The controller drops scores of 0 and below before the manager sees them.
  controller_.updateLeaderboardScore(0, leaderboardId);
  controller_.updateLeaderboardScore(-3, leaderboardId);
  drain();
  EXPECT_TRUE(service().reportedScores().empty());
  controller_.gameCenterManager()->reportScore(0, leaderboardId);
  // The manager itself reports 0 but not -1.
  controller_.gameCenterManager()->reportScore(-1, leaderboardId);
  drain();
  ASSERT_EQ(service().reportedScores().size(), 1u);
  EXPECT_EQ(service().reportedScores()[0].value, 0);
  // A reported score's success alert names the controller.
  ASSERT_TRUE(controller_.alerts().isShowing());
  EXPECT_EQ(controller_.alerts().current()->message, "上传积分成功");
  // Each reported score raises an alert, so one press follows each report.
  controller_.alerts().press(0);
  controller_.updateLeaderboardScore(500, leaderboardId);
  drain();
  EXPECT_EQ(service().reportedScores().back().value, 500);
  controller_.alerts().press(0);
}

TEST_F(GameServiceTest, SignInErrorShowsTheAccountAlert) {
  service().setError(host::GameServiceOperation::kAuthenticate, "no account");
  controller_.initGameCenter();
  drain();
  ASSERT_TRUE(controller_.alerts().isShowing());
  EXPECT_EQ(controller_.alerts().current()->title, "Game Center Account Required");
  // The service's error text follows "Reason: ".
  EXPECT_EQ(controller_.alerts().current()->message, "Reason: no account");
  EXPECT_EQ(controller_.alerts().current()->button, "Try Again...");
  eventCode = 1;
  controller_.alerts().press(0);
  // Pressing the button resets eventCode 1 to 0.
  EXPECT_EQ(eventCode, 0);
}

TEST_F(GameServiceTest, UnavailableServiceMakesNoClient) {
  service().setAvailable(false);
  controller_.initGameCenter();
  drain();
  // An unavailable service leaves the controller without a manager and shows no alert.
  EXPECT_EQ(controller_.gameCenterManager(), nullptr);
  EXPECT_FALSE(controller_.alerts().isShowing());
}

TEST_F(GameServiceTest, AchievementRecordTakesTwentyEntries) {
  std::vector<host::GameAchievement> many;
  for (int i = 1; i <= 25; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "zarn2_chs_acv_%02d", i);
    many.push_back(achievement(id, i));
  }
  service().setAchievements(many);
  _LocalAchieve record;
  // Filled with 0x5A so an entry left unwritten shows the fill instead of zeros.
  std::memset(&record, 0x5A, sizeof record);
  controller_.loadAchievements(&record);
  // eventCode is 1 while the load waits and 2 once drained, with the spinner gone.
  EXPECT_EQ(eventCode, 1);
  drain();
  EXPECT_EQ(eventCode, 2);
  EXPECT_FALSE(controller_.alerts().isSpinning());
  // Of 25 achievements only the first 20 land in the record, indexed 0 to 19.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(record.achieves[i].index, i);
    EXPECT_EQ(record.achieves[i].percentComplete, i + 1);
  }
  EXPECT_STREQ(record.achieves[19].identifier, "zarn2_chs_acv_20");
}

TEST_F(GameServiceTest, ScoreRecordCutsLongAliasesAndEndsTheWait) {
  std::vector<host::GameScore> scores;
  std::vector<host::GamePlayer> players;
  for (int i = 0; i < 3; ++i) {
    const std::string id = "p" + std::to_string(i + 1);
    scores.push_back({id, leaderboardId, 100 - i, "", "2025-01-0" + std::to_string(i + 1) + " 10:00:00 +0000"});
    players.push_back({id, i == 0 ? std::string(30, 'a') : "Player" + std::to_string(i), false, false});
  }
  service().setScores(leaderboardId, scores);
  service().setPlayers(players);
  _LocalLead record;
  std::memset(&record, 0x5A, sizeof record);
  // Scopes are set after the fill so they hold real values.
  record.playerScope = 0;
  record.timeScope = 2;
  controller_.retrieveTopTenScores(&record, leaderboardId);
  EXPECT_EQ(eventCode, 1);
  drain();
  EXPECT_EQ(eventCode, 2);
  // The 30-character alias is cut to 19.
  EXPECT_EQ(std::strlen(record.scores[0].alias), 19u);
  EXPECT_EQ(std::string(record.scores[0].alias), std::string(19, 'a'));
  EXPECT_STREQ(record.scores[1].alias, "Player1");
  // Ranks count from 0: the third score, 100 - 2 = 98, has rank 2.
  EXPECT_EQ(record.scores[2].rank, 2);
  EXPECT_EQ(record.scores[2].value, 98);
  // Only the first ten characters of the date, the day, are kept.
  EXPECT_STREQ(record.scores[0].date, "2025-01-01");
}

TEST_F(GameServiceTest, ScoreLoaderFailureOrNothingEndsTheWait) {
  _LocalLead record{};
  // With no scores the wait still ends, eventCode going from 1 to 2.
  controller_.retrieveTopTenScores(&record, leaderboardId);  // no scores at all
  EXPECT_EQ(eventCode, 1);
  drain();
  EXPECT_EQ(eventCode, 2);
  EXPECT_FALSE(controller_.alerts().isSpinning());

  eventCode = 0;
  service().setScores(leaderboardId, {{"p1", leaderboardId, 5, "", ""}});
  // A load error ends the wait in the same way.
  service().setError(host::GameServiceOperation::kLoadScores, "offline");
  controller_.retrieveTopTenScores(&record, leaderboardId);
  drain();
  EXPECT_EQ(eventCode, 2);
}

// Answers only kScoreReported; loads counts any call the manager makes although answers says no.
class PartialDelegate : public GameCenterManagerDelegate {
 public:
  bool answers(GameCenterCall call) const override { return call == GameCenterCall::kScoreReported; }
  void scoreReported(const std::string&) override { ++reports; }
  void loadAchievements(const std::vector<host::GameAchievement>*, const std::string&) override { ++loads; }
  int reports = 0;
  int loads = 0;
};

TEST_F(GameServiceTest, UnansweredDelegateCallsAreOnlyLogged) {
  PartialDelegate delegate;
  GameCenterManager manager;
  manager.setDelegate(&delegate);
  testing::internal::CaptureStdout();
  manager.loadAchievements();
  manager.reportScore(3, leaderboardId);
  drain();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(delegate.loads, 0);
  EXPECT_EQ(delegate.reports, 1);
  // The unanswered call is printed as "Missed Method" on standard output and never reaches the
  // delegate.
  EXPECT_NE(out.find("Missed Method"), std::string::npos);
}

TEST_F(GameServiceTest, ResultsForAGoneManagerAreDropped) {
  PartialDelegate delegate;
  {
    GameCenterManager manager;
    manager.setDelegate(&delegate);
    // The manager is destroyed while its result is still queued; the drain delivers nothing to the
    // delegate.
    manager.reportScore(3, leaderboardId);
  }
  drain();
  EXPECT_EQ(delegate.reports, 0);
}

}  // namespace
