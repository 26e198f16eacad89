// The seven-day reward screen: claims day by day, the refusals and their
// toasts, the touch cool-down, closing, the back key, and the openers (the
// HUD's daily-reward command on a server date, the slot load on a new day).
#include <gtest/gtest.h>

#include "game/app/GameViewConTronller.h"
#include "game/runtime/ShellServices.h"
#include "game/runtime/TextTables.h"
#include "game/screens/UI_Pause.h"
#include "game/world/DialogBox.h"
#include "host/reachability.h"
#include "tests/game/offers/offers_fixture.h"
#include "tests/support/busy_machine.h"
#include "tests/support/loopback_http.h"

namespace zarntest {
namespace {

// The reward screen's state. kEquipmentReward is the equipment row that day 2 adds to the bag.
constexpr int kRewardState = 34;
constexpr int kEquipmentReward = 13;

class PauseTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    if (HasFatalFailure()) return;
    retarget(UI_Pause::shared(game_));
  }
  // Opens the screen with the HUD's command 520 on reward day `day`.
  void open(int day, bool newDay) {
    canvas_->nLoginDay = day;
    canvas_->bNewDay = newDay;
    hero()->runCommand(520);
    ASSERT_EQ(levelState(), kRewardState);
    game_->nTouchCooldown = 0;
  }
  // Day buttons are parts 1 to 7 of frame 5 in group 20, so day d is part d + 1, and close is part
  // 8.
  void tapDay(int day) { tap(anchor(canvas_->pUiGroup20, 5, day + 1)); }
  void tapClose() { tap(anchor(canvas_->pUiGroup20, 5, 8)); }
};

TEST_F(PauseTest, EachDayPaysItsRewardAndTheBonusAndMovesTheDayOn) {
  struct Case {
    int day;
    int gold, diamonds;
    bool equipment;
  };
  // Gold, diamonds and whether one piece of equipment is added, for each of the seven days.
  const Case cases[] = {{0, 2500, 50, false},  {1, 0, 70, false},  {2, 0, 50, true},
                        {3, 10000, 50, false}, {4, 0, 100, false}, {5, 0, 110, false},
                        {6, 0, 250, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    Game::accessVar(game_, 0, 4, true);
    canvas_->nGold = 1000;
    canvas_->nDiamonds = 7;
    const int pieces = bagCount(kEquipmentReward);
    open(c.day, true);
    tapDay(c.day);
    EXPECT_EQ(canvas_->nGold, 1000 + c.gold);
    EXPECT_EQ(canvas_->nDiamonds, 7 + c.diamonds);
    EXPECT_EQ(bagCount(kEquipmentReward), pieces + (c.equipment ? 1 : 0));
    // The claim moves the day on and wraps after the last day, so claiming day 6 leaves day 0.
    const int next = c.day == 6 ? 0 : c.day + 1;
    EXPECT_EQ(canvas_->nLoginDay, next);
    EXPECT_FALSE(canvas_->bNewDay);
    EXPECT_EQ(toast(), txtDailyRewardOk[0]);
    // A successful claim arms a touch cool-down of 8.
    EXPECT_EQ(game_->nTouchCooldown, 8);
    // The screen stays open; the settings record holds the claim.
    EXPECT_EQ(levelState(), kRewardState);
    // The login day and diamonds are overwritten and then reloaded from the settings record, so
    // the claim passes only if it was saved.
    canvas_->nLoginDay = 99;
    canvas_->nDiamonds = 0;
    ASSERT_TRUE(saves_->loadSettings());
    EXPECT_EQ(canvas_->nLoginDay, next);
    EXPECT_EQ(canvas_->nDiamonds, 7 + c.diamonds);
  }
}

TEST_F(PauseTest, WithoutANewDayTodayIsNeitherShownNorClaimable) {
  open(3, false);
  const auto calls = paintRecorded();
  int claimedMarks = 0;
  for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup20)) {
    EXPECT_NE(f.frame, 6) << "no reward picture";
    EXPECT_FALSE(f.frame == 7 && f.part == 1) << "no highlight";
    if (f.frame == 7 && f.part == 0) ++claimedMarks;
  }
  // Frame 7 part 0 marks each day already claimed. Days 0 to 2 come before day 3, so there are
  // three marks.
  EXPECT_EQ(claimedMarks, 3);
  canvas_->nDiamonds = 5;
  tapDay(3);
  EXPECT_EQ(toast(), txtTryTomorrow[0]);
  EXPECT_EQ(canvas_->nDiamonds, 5);
  EXPECT_EQ(canvas_->nLoginDay, 3);
}

TEST_F(PauseTest, TodayIsHighlightedWithItsRewardAndOtherDaysRefuse) {
  open(2, true);
  const auto calls = paintRecorded();
  const auto frames = framesOf(calls, canvas_->pUiGroup20);
  ASSERT_GE(frames.size(), 5u);
  EXPECT_EQ(frames[0].frame, 5);
  EXPECT_EQ(frames[0].part, -1);
  const auto today = anchor(canvas_->pUiGroup20, 5, 3);
  bool picture = false, highlight = false;
  for (const RVX::FrameDraw& f : frames) {
    // Today's reward picture is frame 6 with the day as its part, centred across the canvas. The
    // highlight is frame 7 part 1 at today's button.
    if (f.frame == 6 && f.part == 2 && f.x == canvas_->nCanvasWidth / 2) picture = true;
    if (f.frame == 7 && f.part == 1 && f.x == today.first && f.y == today.second) highlight = true;
  }
  EXPECT_TRUE(picture);
  EXPECT_TRUE(highlight);

  // An earlier day brings the taken toast, and a later day the try-tomorrow toast. The cool-down
  // is cleared between the taps, and neither tap changes the day or the new-day flag.
  tapDay(1);
  EXPECT_EQ(toast(), txtRewardTaken[0]);
  game_->nTouchCooldown = 0;
  tapDay(4);
  EXPECT_EQ(toast(), txtTryTomorrow[0]);
  EXPECT_EQ(canvas_->nLoginDay, 2);
  EXPECT_TRUE(canvas_->bNewDay);
}

TEST_F(PauseTest, ATapWithinEightTicksIsNotHitTested) {
  open(0, true);
  tapDay(5);
  EXPECT_EQ(toast(), txtTryTomorrow[0]);
  // After the refused tap, six ticks are not enough: the next tap pays nothing. One more tick and
  // day 0 pays its 2500 gold.
  for (int i = 0; i < 6; ++i) tick();
  const int gold = canvas_->nGold;
  tapDay(0);
  EXPECT_EQ(canvas_->nGold, gold);
  EXPECT_TRUE(canvas_->bNewDay);
  tick();
  tapDay(0);
  EXPECT_EQ(canvas_->nGold, gold + 2500);
}

TEST_F(PauseTest, OnlyTheCloseButtonLeavesAndTheBackKeyIsIgnored) {
  open(0, true);
  // The back key in the reward state neither closes the screen nor raises the quit dialog.
  backKey();
  EXPECT_EQ(levelState(), kRewardState);
  EXPECT_EQ(dialogLines, nullptr) << "no quit question";
  // State 12 hands the key to the same screen, which ignores it too.
  setLevelState(12);
  backKey();
  EXPECT_EQ(levelState(), 12);
  EXPECT_EQ(dialogLines, nullptr);
  // Only the close button, part 8, returns to state 4.
  setLevelState(kRewardState);
  tapClose();
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
}

TEST_F(PauseTest, AFullBagOnTheEquipmentDayPaysNothingAndKeepsTheDay) {
  open(2, true);
  // On day 2, with a full bag, nothing is paid: diamonds, bag, day and the new-day flag stay
  // unchanged, and the bag dialog is shown with no toast.
  fillBag();
  canvas_->nDiamonds = 9;
  const int pieces = bagCount(kEquipmentReward);
  tapDay(2);
  EXPECT_EQ(canvas_->nDiamonds, 9);
  EXPECT_EQ(bagCount(kEquipmentReward), pieces);
  EXPECT_EQ(canvas_->nLoginDay, 2);
  EXPECT_TRUE(canvas_->bNewDay);
  EXPECT_EQ(toast(), "");
  EXPECT_NE(dialogLines, nullptr) << "the bag message";
}

// The HUD's daily-reward command against a date server: only a changed,
// known day of month is a new day.
TEST_F(PauseTest, TheHudCommandChecksTheServerDay) {
  struct Case {
    int answer;
    bool newDay;
  };
  // Answers 11111, 0 and 5 (the stored day) are no new day; only 6 is. In every case command 55
  // opens the screen with a cool-down of 8, and the stored day moves to 6 only on a new day.
  const Case cases[] = {{11111, false}, {0, false}, {5, false}, {6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Game::accessVar(game_, 0, 4, true);
    canvas_->nStoredServerDay = 5;
    canvas_->bNewDay = false;
    serverDay = 5;
    controller_.serverDayAnswer = c.answer;
    hero()->runCommand(55);
    EXPECT_EQ(levelState(), kRewardState);
    EXPECT_EQ(canvas_->bNewDay, c.newDay);
    EXPECT_EQ(canvas_->nStoredServerDay, c.newDay ? 6 : 5);
    EXPECT_EQ(game_->nTouchCooldown, 8);
  }
}

TEST_F(PauseTest, TheHudCommandOpensTodayFromALoopbackDate) {
  // The fixture's recording controller is removed, so the real controller below is the one
  // installed.
  delete installed_;
  installed_ = nullptr;
  host::setNetworkReachable(true);
  // The loopback server answers with a Date header, from which the controller must read day 6.
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {"Date: Fri, 06 Jun 2025 10:00:00 GMT"}));
  ControllerSettings settings;
  settings.timeUrl = server.url("/");
  settings.timeConnectMs = loopbackTimeouts().connectMs;
  settings.timeTotalMs = loopbackTimeouts().totalMs;
  GameViewConTronller controller(settings);
  {
    ControllerInstalled installed(&controller);
    canvas_->nStoredServerDay = 5;
    canvas_->nLoginDay = 4;
    serverDay = 5;
    // nSelected is preset to 3 so the test can see the open reset it to 0.
    UI_Pause::shared(game_)->nSelected = 3;
    hero()->runCommand(55);
    EXPECT_EQ(serverDay, 6);
    EXPECT_EQ(levelState(), kRewardState);
    EXPECT_TRUE(canvas_->bNewDay);
    EXPECT_EQ(UI_Pause::shared(game_)->nSelected, 0) << "opened in its first state";
    // Eight ticks let the open's cool-down run out before today's tap.
    for (int i = 0; i < 8; ++i) tick();
    tapDay(4);
    EXPECT_EQ(canvas_->nLoginDay, 5);
  }
  // The controller is uninstalled at the end of the block, and reachability is reset only after
  // that.
  host::resetNetworkReachable();
}

TEST_F(PauseTest, WithoutAServerDayTheHudCommandOnlyAsksForTheNetwork) {
  // With serverDay at 11111, command 55 stays in free play and only shows the network dialog.
  serverDay = 11111;
  hero()->runCommand(55);
  EXPECT_EQ(levelState(), 4);
  EXPECT_NE(dialogLines, nullptr);
}

}  // namespace
}  // namespace zarntest

namespace zarntest {
namespace {

// A slot loaded on a new server day opens the reward in its first state.
TEST_F(PauseTest, ASlotLoadedOnANewDayOpensTheReward) {
  UI_Pause::shared(game_)->nSelected = 2;
  canvas_->nStoredServerDay = 5;
  controller_.serverDayAnswer = 6;
  // Load kind 2 at progress 100 finishes the slot load in one step. Because the answer 6 differs
  // from the stored 5, that step opens the reward screen with nSelected reset.
  canvas_->nLoadKind = 2;
  canvas_->nLoadProgress = 100;
  canvas_->levelLoadingStep();
  EXPECT_EQ(levelState(), kRewardState);
  EXPECT_EQ(canvas_->nScreenReturnState, 4);
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_EQ(UI_Pause::shared(game_)->nSelected, 0);
  EXPECT_TRUE(canvas_->bNewDay);
}

}  // namespace
}  // namespace zarntest
