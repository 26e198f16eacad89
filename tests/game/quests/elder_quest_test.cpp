// The elder's quest of the demo village played through the canvas: the
// hero's touch runs the elder's script, whose task command offers the quest
// in the quest log; accepting shows the field on the world map, and closing
// the map lets the script go on.
#include <gtest/gtest.h>

#include "game/objects/XObj.h"
#include "game/objects/XPlayer.h"
#include "game/world/DialogBox.h"
#include "tests/game/quests/quests_fixture.h"

namespace zarntest {
namespace {

constexpr int kVillage = 0;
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
  EXPECT_EQ(map()->nShownMap, 2);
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

}  // namespace
}  // namespace zarntest
