// A new game of the demo content played through the level tick: the
// prologue enters the village, its scene start shows the HUD, and the
// village's entry script lowers the bars, talks and gives three potions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "engine/scene/CCNode.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "tests/game/world/dialog_fixture.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/demo_maps.h"

namespace {

constexpr int kVillage = zarntest::kDemoVillageMap;

class DemoLevelTest : public zarntest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (HasFatalFailure()) return;
    target_ = e2d::CCNode::createNode();
    target_->retainRef();
    RVX::Graphics::shared()->setTargetNode(target_);
  }
  void TearDown() override {
    RVX::Graphics::shared()->setTargetNode(nullptr);
    target_->releaseRef();
    DialogTest::TearDown();
  }

  // A new game whose prologue enters its first map at once (as the level
  // loading of a new game has it).
  void newGame() {
    canvas_->nLoadKind = 1;
    ASSERT_TRUE(Game::startNewGame(game_));
    canvas_->nLoadKind = 0;
  }
  int state() const { return Game::accessVar(game_, 0, 0, false); }
  // Frames until free play, every talk line tapped on.
  void toFreePlay() {
    for (int i = 0; i < 400 && state() != 4; ++i) {
      if (open()) {
        tapTalkNext();
      } else {
        frame();
      }
    }
    ASSERT_EQ(state(), 4);
  }
  // Trigger set `set` of the map becomes these commands.
  void replaceSet(int set, std::initializer_list<int32_t> commands) {
    delete[] game_->scriptCommands[set];
    game_->scriptCommands[set] = new int32_t[commands.size()];
    std::copy(commands.begin(), commands.end(), game_->scriptCommands[set]);
  }
  GameShare* waiting() const {
    const int n = game_->eventQueue.size();
    return n > 0 ? static_cast<GameShare*>(game_->eventQueue.at(n - 1)) : nullptr;
  }
  // One frame: the level's tick, then the map view's bars drawn.
  void frame() {
    Game::update(game_, 0, 0);
    drawBars();
  }
  void drawBars() {
    target_->clearChildrenWithCleanup(true);
    game_->mapView->drawCinematicBars(RVX::Graphics::shared());
  }

  e2d::CCNode* target_ = nullptr;
};

TEST_F(DemoLevelTest, ThePrologueEntersTheVillageWhoseSceneStartShowsTheHud) {
  newGame();
  XPlayer* hero = game_->player;
  EXPECT_EQ(game_->nMapId, kVillage);
  EXPECT_EQ(hero->tileX(), 5);
  EXPECT_EQ(hero->tileY(), 8);
  EXPECT_EQ(state(), 2);  // a first visit
  EXPECT_TRUE(hero->bHudHidden) << "the new game hides the HUD after the prologue";

  // The tasks of data set 7: column 0 the task, then kind, id and needed.
  Vector* tasks = canvas_->pDataSet7;
  const int task = GameCanvas::accessDataSetField(tasks, 0, 0, 0, nullptr, false);
  ASSERT_GE(task, 0);
  ASSERT_LT(task, Game::kTaskCount);
  const TaskRecord& record = game_->taskRecords[task];
  EXPECT_EQ(record.state, 0);
  EXPECT_EQ(record.kind, GameCanvas::accessDataSetField(tasks, 0, 1, 0, nullptr, false));
  EXPECT_EQ(record.id, GameCanvas::accessDataSetField(tasks, 0, 2, 0, nullptr, false));
  EXPECT_EQ(record.needed, GameCanvas::accessDataSetField(tasks, 0, 3, 0, nullptr, false));
  EXPECT_EQ(record.needed, 3);

  canvas_->bMusicOn = true;
  Game::update(game_, 0, 0);  // the scene start
  EXPECT_FALSE(hero->bHudHidden);
  EXPECT_EQ(canvas_->nMusicTrack, zarntest::kDemoVillageTrack) << "the village's track";
  EXPECT_EQ(state(), 16);
}

// The village's entry script: bars on (wait 6), three talk lines, bars off,
// three potions, and its byte moved on so that it never runs again.
TEST_F(DemoLevelTest, TheVillageIntroLowersTheBarsTalksAndGivesThreePotions) {
  newGame();
  XPlayer* hero = game_->player;
  ASSERT_GT(e2d::arrayLength(hero->pStacks), 0u);
  const int potionsBefore = hero->pStacks[0][2];
  frame();  // scene start
  frame();  // map entry queued
  ASSERT_EQ(state(), 19);
  frame();  // the entry script runs up to its first wait
  ASSERT_NE(waiting(), nullptr);
  ASSERT_EQ(waiting()->waitCode, 6);
  EXPECT_TRUE(game_->mapView->bBarsOn);
  // Frames drawn with the bars lowering until the tick sees them open.
  int frames = 1;  // the frame just drawn
  for (; frames < 50; ++frames) {
    Game::update(game_, 0, 0);
    if (waiting() == nullptr || waiting()->waitCode != 6) break;
    drawBars();
  }
  EXPECT_EQ(game_->mapView->nBarHeight, 40);
  EXPECT_EQ(frames, 10) << "the bars open in 10 frames";
  drawBars();

  // The talk: each line pans to its speaker, then waits for a tap. The
  // elder's portrait is list 4 - 1 of the portrait row, the hero's (88) the
  // list of its class.
  const int portraitRow = objframes::rowOfKind(game_, 51);
  const int16_t* elder = objframes::rowList(game_, portraitRow, 3);
  const int16_t* heroPortrait = objframes::rowList(game_, portraitRow, 0);
  ASSERT_NE(elder, nullptr);
  const std::vector<const int16_t*> portraits = {elder, heroPortrait, elder};
  int taps = 0;
  for (int i = 0; i < 400 && taps < 10 && state() == 19; ++i) {
    if (open()) {
      EXPECT_EQ(box_->nLayout, 1);
      if (taps < 3) {
        EXPECT_EQ(box_->pPortrait, portraits[static_cast<size_t>(taps)]) << taps;
      }
      tapTalkNext();
      ++taps;
    } else {
      frame();
    }
  }
  EXPECT_EQ(taps, 3) << "one tap a talk line";
  EXPECT_FALSE(game_->mapView->bBarsOn);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(hero->pStacks[0][2] - potionsBefore, 3);
  EXPECT_EQ(Game::accessVarArray(game_, kVillage, 1, 0, false), 2);
}

// A story line naming a portrait past the portrait row's lists shows none.
TEST_F(DemoLevelTest, APortraitPastTheRowsListsShowsNone) {
  newGame();
  char*& text = game_->scriptTexts[1][0];
  delete[] text;
  text = new char[16];
  std::strcpy(text, "@0199Ann:hello");
  zarntest::queueTalk(*game_, 1, 2);
  Game::update(game_, 0, 0);
  ASSERT_TRUE(open());
  EXPECT_EQ(box_->strSpeakerName, "Ann");
  EXPECT_EQ(box_->pPortrait, nullptr);
}

// A touch script that plays an overlay of UI group 22 (one frame step every
// second tick) and then gives a skill point: the level plays the overlay
// tick by tick, and once it has shown its last frame the script goes on,
// gives the point and the level returns to free play.
TEST_F(DemoLevelTest, AnOverlayPlaysToItsEndAndTheScriptGoesOn) {
  newGame();
  toFreePlay();
  if (HasFatalFailure()) return;
  constexpr int kGroup = 22, kDelay = 1;
  const uint32_t touch = 4u << 28;
  replaceSet(3, {static_cast<int32_t>(touch | (4u << 20) | (7u << 17) | (kGroup << 10) | (8u << 5) | (kDelay + 15)),
                 static_cast<int32_t>(touch | (7u << 20) | (1u << 17) | 1u)});
  XPlayer* hero = game_->player;
  const int points = hero->nSkillPoints;
  auto* record = new GameShare(3, 4, 0, nullptr);
  record->game = game_;
  game_->eventQueue.append(record);
  canvas_->nScreenReturnState = 4;
  Game::accessVar(game_, 0, 19, true);

  frame();  // the script starts the overlay and waits for it
  ASSERT_EQ(canvas_->bOverlayAnim, 1);
  const auto* frames = static_cast<const int16_t*>(canvas_->pOverlayGroup->at(1));
  const int length = static_cast<int>(e2d::arrayLength(frames)) * (kDelay + 1);
  ASSERT_GT(length, 2);
  int ticks = 0;
  for (; ticks < 10 * length && state() != 4; ++ticks) frame();
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(canvas_->bOverlayAnim, 0);
  EXPECT_LE(ticks, length + 2) << "the overlay's " << length << " ticks, then the script's end";
  EXPECT_GE(ticks, length - 1);
  EXPECT_EQ(hero->nSkillPoints, points + 1);
  EXPECT_EQ(game_->eventQueue.size(), 0);
}

}  // namespace
