// The elder's quest of the demo village played through the canvas: the
// hero's touch runs the elder's script, whose task command offers the quest
// in the quest log; accepting shows the field on the world map, and closing
// the map lets the script go on.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/XObj.h"
#include "game/objects/XPlayer.h"
#include "game/world/DialogBox.h"
#include "tests/game/quests/quests_fixture.h"
#include "tests/support/demo_maps.h"

namespace zarntest {
namespace {

constexpr int kVillage = kDemoVillageMap;
constexpr int kField = kDemoFieldMap;
constexpr int kElderTrigger = 2;
constexpr int kElderQuest = 2;

class ElderQuestTest : public QuestsTest {
 protected:
  void SetUp() override {
    QuestsTest::SetUp();
    if (HasFatalFailure()) return;
    // The demo's task: kind 2 (counted by the script), three slimes.
    setTask(kElderQuest, 0, 2, 0, 3, 0);
    ASSERT_TRUE(Game::loadScene(game_, kVillage, 10, 8, 1, false));
    Game::accessVar(game_, 0, 4, true);
    // The elder's first talk.
    Game::accessVarArray(game_, kVillage, kElderTrigger, 1, true);
  }
  XObj* elder() const {
    for (int i = 0; i < game_->units.size(); ++i) {
      auto* unit = static_cast<XObj*>(game_->units.at(i));
      if (unit->ppAnimTable != nullptr && unit->cState != nullptr && unit->cState[8] == kElderTrigger) return unit;
    }
    return nullptr;
  }
  // The talk played through until the level reaches the state.
  void runUntil(int state) {
    talkUntil(state);
    ASSERT_EQ(levelState(), state);
  }
  // The shown talk lines joined, the level's messages, as the level plays on
  // to `state`, tapping every box on.
  struct Seen {
    std::string talk, messages;
  };
  Seen playUntil(int state) {
    Seen seen;
    for (int i = 0; i < 900 && levelState() != state; ++i) {
      for (int m = 0; m < game_->messages.size(); ++m)
        seen.messages += static_cast<const Notice*>(game_->messages.at(m))->text + "\n";
      if (dialogLines != nullptr) {
        for (uint32_t l = 0; l < e2d::arrayLength(dialogLines); ++l)
          if (dialogLines[l] != nullptr) seen.talk += std::string(dialogLines[l]) + "\n";
        tap(anchorAt(canvas_->pUiGroup1, 13, 1, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight));
      } else {
        tick();
      }
    }
    return seen;
  }
  // Enters a map the way the level does, and plays its scene start and map
  // entry through to free play.
  void enter(int map, int col, int row) {
    ASSERT_TRUE(Game::loadScene(game_, map, col, row, 1, false));
    playUntil(4);
    ASSERT_EQ(levelState(), 4);
  }
  // Walks into the elder: its touch event runs up to the quest offer.
  void offerQuest() {
    XObj* person = elder();
    ASSERT_NE(person, nullptr);
    ASSERT_TRUE(person->queueTouchEvent());
    runUntil(kTaskState);
  }
};

TEST_F(ElderQuestTest, TheElderOffersHisQuestInTheQuestLog) {
  offerQuest();
  EXPECT_TRUE(log()->bSingleQuest);
  EXPECT_EQ(log()->nSingleQuest, kElderQuest);
  EXPECT_EQ(log()->strTitle, "Slime Trouble");
  EXPECT_EQ(canvas_->nScreenReturnState, 19);
  EXPECT_TRUE(game_->bScreenOpen);
  // The level keeps the offer open while the script waits.
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(levelState(), kTaskState);
  const auto texts = textsOf(paintRecorded());
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts.front(), "Slime Trouble");
  EXPECT_EQ(texts.back(), "进度：0/3");
}

TEST_F(ElderQuestTest, AcceptingShowsTheFieldAndTheScriptGoesOnWithTheReward) {
  offerQuest();
  const int potions = game_->player->pStacks[0][2];
  tapLayout(5, 10);
  EXPECT_EQ(game_->taskRecords[kElderQuest].state, 1);
  ASSERT_EQ(levelState(), kMapState);
  EXPECT_TRUE(map()->bQuestMode);
  EXPECT_EQ(map()->nShownMap, kField);
  EXPECT_EQ(map()->strMapName, "Field");
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(levelState(), kMapState) << "the map waits for its close button";
  tapLayout(4, 1);
  EXPECT_EQ(levelState(), 19);
  // The script's check of the task, then the accepted branch: five potions.
  runUntil(4);
  EXPECT_EQ(game_->player->pStacks[0][2] - potions, 5);
  EXPECT_EQ(game_->taskRecords[kElderQuest].state, 1);
}

TEST_F(ElderQuestTest, TheBackKeyDeclinesAndTheScriptTakesItsOtherBranch) {
  offerQuest();
  const int potions = game_->player->pStacks[0][2];
  backKey();
  EXPECT_EQ(game_->taskRecords[kElderQuest].state, 0);
  runUntil(4);
  EXPECT_EQ(game_->player->pStacks[0][2], potions);
}

// The quest played to its end: accepted, four slimes of the field killed
// (one past the goal), handed in. The count stops at the goal; the hand-in
// puts the quest's record back to state 0, so it leaves the log, and the
// elder's line says the quest is done, with no notice of its own beside the
// reward's toasts; touched again, he only thanks the hero.
TEST_F(ElderQuestTest, KillsPastTheGoalDoNotCountAndTheHandInClosesTheQuest) {
  offerQuest();
  tapLayout(5, 10);
  tapLayout(4, 1);
  runUntil(4);
  ASSERT_EQ(game_->taskRecords[kElderQuest].state, 1);

  enter(kField, 3, 12);
  if (HasFatalFailure()) return;
  XPlayer* hero = game_->player;
  hero->cState[64] = 1;  // every blow lands
  int16_t reach[4] = {-2000, -2000, 2000, 2000};
  int slimes = 0;
  for (int i = 0; i < game_->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game_->units.at(i));
    if (unit->ppAnimTable != nullptr && unit->nHp[0] > 0) ++slimes;
  }
  ASSERT_EQ(slimes, 4);
  for (int blows = 0; blows < 1000; ++blows) {
    bool standing = false;
    for (int i = 0; i < game_->units.size(); ++i) {
      auto* unit = static_cast<XObj*>(game_->units.at(i));
      standing = standing || (unit->ppAnimTable != nullptr && unit->nHp[0] > 0);
    }
    if (!standing) break;
    if (game_->drawList.size() == 0) tick();
    XObj::combatStep(hero, reach, 3, 0, nullptr);
  }
  for (int i = 0; i < 300; ++i) tick();
  playUntil(4);
  EXPECT_EQ(game_->nKills, 4);
  EXPECT_EQ(game_->taskRecords[kElderQuest].current, 3) << "no kill counts past the goal";
  EXPECT_EQ(game_->taskRecords[kElderQuest].state, 2);

  enter(kVillage, 10, 8);
  if (HasFatalFailure()) return;
  const int gold = canvas_->nGold;
  ASSERT_TRUE(elder()->queueTouchEvent());
  const Seen handIn = playUntil(4);
  EXPECT_GT(canvas_->nGold, gold) << "the reward";
  EXPECT_NE(handIn.talk.find("Quest complete: Slime Trouble"), std::string::npos) << handIn.talk;
  EXPECT_EQ(handIn.messages.find("Quest complete"), std::string::npos) << handIn.messages;
  EXPECT_EQ(game_->taskRecords[kElderQuest].state, 0);
  log()->bSingleQuest = false;
  log()->open(0);
  EXPECT_EQ(log()->nCount, 0) << "the log has no quest left";

  ASSERT_TRUE(elder()->queueTouchEvent());
  const Seen after = playUntil(4);
  EXPECT_NE(after.talk.find("Thanks to you"), std::string::npos) << after.talk;
  EXPECT_EQ(game_->taskRecords[kElderQuest].state, 0) << "no new offer";
}

}  // namespace
}  // namespace zarntest
