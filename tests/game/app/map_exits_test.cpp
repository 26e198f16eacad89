// The demo's maps walked through their exits by touch: the first scene with
// its game layer running, a new game started from the title, the talk
// tapped through and the pad held towards each exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/app/AppDelegate.h"
#include "game/app/BaseSence.h"
#include "game/app/CanvasStates.h"
#include "game/objects/XObj.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/SaveManager.h"
#include "tests/game/app/demo_level_fixture.h"
#include "tests/support/demo_content.h"
#include "tests/support/demo_maps.h"
#include "tests/support/layer_touch.h"
#include "tests/support/recording_sound.h"

namespace {

using zarntest::kDemoFieldMap;
using zarntest::kDemoTownMap;
using zarntest::kDemoVillageMap;

class MapExitsTest : public zarntest::DemoLevelTest {
 protected:
  // The pad held towards (dx, dy) from its centre, until released.
  void press(int dx, int dy) {
    release();
    held_[0] = canvas_->padCentre[0] + static_cast<float>(dx);
    held_[1] = canvas_->padCentre[1] + static_cast<float>(dy);
    touch(0, held_[0], held_[1]);
    holding_ = true;
  }
  void release() {
    if (holding_) touch(2, held_[0], held_[1]);
    holding_ = false;
  }
  // Walks on the pad to the tile, rows first. Answers true when the tile
  // is reached or the map changed on the way.
  bool walkTo(int col, int row) {
    const int map = game()->nMapId;
    int dx = 0, dy = 0;
    for (int i = 0; i < 3000; ++i) {
      if (game()->nMapId != map) break;
      int wantX = 0, wantY = 0;
      if (hero()->tileY() != row) {
        wantY = hero()->tileY() < row ? 60 : -60;
      } else if (hero()->tileX() != col) {
        wantX = hero()->tileX() < col ? 60 : -60;
      } else {
        break;
      }
      if (!holding_ || wantX != dx || wantY != dy) press(wantX, wantY);
      dx = wantX;
      dy = wantY;
      frame();
    }
    release();
    return game()->nMapId != map || (hero()->tileX() == col && hero()->tileY() == row);
  }

  float held_[2] = {};
  bool holding_ = false;
};

TEST_F(MapExitsTest, ANewGameWalksThroughEveryExitOfTheDemoMaps) {
  frame();
  frame();  // the title
  const auto start = partAt(canvas_->pUiGroup4, 0, 0, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight);
  tap(start.first, start.second);
  ASSERT_TRUE(toFreePlay()) << "the village's talk ends in free play";
  ASSERT_EQ(game()->nMapId, kDemoVillageMap);

  struct Leg {
    const char* name;
    int via[2];      // a free tile to reach first
    int exit[2];     // the exit cell
    int arrival[3];  // map, column, row
  };
  const Leg legs[] = {
      {"village to field", {5, 9}, {35, 9}, {kDemoFieldMap, 3, 12}},
      {"field to town", {3, 9}, {35, 9}, {kDemoTownMap, 3, 8}},
      {"town to field", {3, 9}, {1, 9}, {kDemoFieldMap, 33, 8}},
      {"field to village", {33, 12}, {1, 12}, {kDemoVillageMap, 33, 8}},
  };
  for (const Leg& leg : legs) {
    ASSERT_TRUE(walkTo(leg.via[0], leg.via[1])) << leg.name;
    ASSERT_TRUE(walkTo(leg.exit[0], leg.exit[1])) << leg.name;
    ASSERT_TRUE(toFreePlay()) << leg.name;
    ASSERT_EQ(game()->nMapId, leg.arrival[0]) << leg.name;
    EXPECT_EQ(hero()->tileX(), leg.arrival[1]) << leg.name;
    EXPECT_EQ(hero()->tileY(), leg.arrival[2]) << leg.name;
  }
}

// Walking into the elder, the hero stops where their figures meet, beside
// him rather than inside his picture: the units' boxes are as wide as their
// feet (the people are drawn 24 pixels wide), and the touch starts his talk.
TEST_F(MapExitsTest, TheHeroStopsBesideTheElderNotInsideHim) {
  frame();
  frame();
  const auto start = partAt(canvas_->pUiGroup4, 0, 0, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight);
  tap(start.first, start.second);
  ASSERT_TRUE(toFreePlay());
  XObj* elder = nullptr;
  for (int i = 0; i < game()->units.size(); ++i) {
    auto* unit = static_cast<XObj*>(game()->units.at(i));
    if (unit->ppAnimTable != nullptr && unit->cState[8] == 2) elder = unit;
  }
  ASSERT_NE(elder, nullptr);
  ASSERT_EQ(hero()->tileY(), elder->tileY()) << "the hero wakes on the elder's row";
  press(60, 0);
  int closest = 1000;
  for (int i = 0; i < 600 && levelState() == 4; ++i) {
    frame();
    closest = std::min(closest, elder->sAttr[0] - hero()->sAttr[0]);
  }
  release();
  EXPECT_EQ(levelState(), 19) << "the touch runs the elder's script";
  EXPECT_GE(closest, 20) << "the hero's figure stays out of the elder's";
  EXPECT_LE(closest, 26) << "but stops right beside him";
}

// The end of a fight that a boss's death starts lasts until the hero
// enters a scene, whichever way: then the pad walks the hero again.
class FightEndTest : public MapExitsTest {
 protected:
  // A boss of one hit point on the hero's tile, killed by the hero's blow
  // through the combat step, then taken off the map.
  void killBoss() {
    auto* boss = new XObj(game());
    boss->allocAttributes(true);
    boss->placeAt(hero()->tileX(), hero()->tileY(), hero()->ppAnimTable, 3 << 4, 0, 0);
    boss->nKindNo = 3;
    boss->cState[7] = 0;
    boss->cState[13] = 2;
    boss->cState[27] = 3;
    boss->nHp[0] = boss->nHp[1] = 1;
    boss->bInView = true;
    game()->units.append(boss);
    ASSERT_TRUE(Game::insertIntoDrawList(game(), boss));
    int16_t box[4] = {static_cast<int16_t>(boss->sAttr[0] - 20), static_cast<int16_t>(boss->sAttr[1] - 20),
                      static_cast<int16_t>(boss->sAttr[0] + 20), static_cast<int16_t>(boss->sAttr[1] + 20)};
    XObj::combatStep(hero(), box, 3, 0, nullptr);
    ASSERT_EQ(boss->nHp[0], 0);
    ASSERT_TRUE(game()->bFightOver);
    game()->script->removeUnit(boss);
  }
  // Whether the pad, held a few frames in one of the four directions,
  // moves the hero.
  bool padWalksHero() {
    const int pushes[4][2] = {{60, 0}, {-60, 0}, {0, 60}, {0, -60}};
    bool moved = false;
    for (const auto& push : pushes) {
      const int x = hero()->sAttr[0], y = hero()->sAttr[1];
      press(push[0], push[1]);
      for (int i = 0; i < 8; ++i) frame();
      release();
      frame();
      moved = hero()->sAttr[0] != x || hero()->sAttr[1] != y;
      if (moved || !inFreePlay()) break;
    }
    return moved;
  }
  // A script's record run by the level, as a touch trigger queues one.
  void runScript(std::initializer_list<int32_t> commands) {
    delete[] game()->scriptCommands[0];
    game()->scriptCommands[0] = new int32_t[commands.size()];
    std::copy(commands.begin(), commands.end(), game()->scriptCommands[0]);
    game()->eventQueue.append(new GameShare(0, 1, 0, nullptr));
    canvas_->nScreenReturnState = kLevelFreePlay;
    Game::accessVar(game(), 0, 19, true);
  }
  // The level loading of a kind, as the title's menus start it.
  void load(int kind) {
    canvas_->nReturnState = kStateTitle;
    canvas_->nSelectedSlot = game()->nSaveSlot;
    canvas_->nLoadKind = static_cast<int8_t>(kind);
    canvas_->nLoadProgress = 0;
    canvas_->nCanvasState = kStateLevelLoading;
  }
};

TEST_F(FightEndTest, EveryWayIntoASceneEndsTheFight) {
  constexpr int kVillage = kDemoVillageMap, kFieldMap = kDemoFieldMap;
  // The village's east exit, to the field, and a cell on the path to it.
  static constexpr int kVillageGate[2] = {35, 9}, kBeforeTheGate[2] = {30, 9};
  frame();
  frame();
  const auto start = partAt(canvas_->pUiGroup4, 0, 0, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight);
  tap(start.first, start.second);
  ASSERT_TRUE(toFreePlay());
  ASSERT_EQ(game()->nMapId, kVillage);
  ASSERT_TRUE(padWalksHero()) << "before any fight";

  struct Way {
    const char* name;
    std::function<void()> enter;
    int map;
    bool newHero;
  };
  const auto scene = [](int k, int a, int b, int c) {
    return static_cast<int32_t>(0x10100000u | (k << 18) | (a << 10) | (b << 2) | c);
  };
  const Way ways[] = {
      {"a script's scene command",
       [&] { runScript({scene(0, kVillage, 0, 0), scene(1, kBeforeTheGate[0], kBeforeTheGate[1], 1)}); }, kVillage,
       false},
      {"a map exit, walked to by a script",
       [&] {
         runScript({static_cast<int32_t>(0x10900000u | (1u << 12) | (kVillageGate[0] << 6) | kVillageGate[1])});
       },
       kFieldMap, false},
      {"a new game", [&] { load(kLoadNewGame); }, kVillage, true},
      {"a loaded slot",
       [&] {
         ASSERT_TRUE(canvas_->saveProgress());
         load(kLoadSlot);
       },
       kVillage, true},
  };
  for (const Way& way : ways) {
    killBoss();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 4; ++i) frame();  // a hero on its way stands
    EXPECT_FALSE(padWalksHero()) << way.name << ": the fight holds the input";
    // A new hero may take the freed one's address: its object id tells.
    const uint32_t before = hero()->objectId();
    way.enter();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 3000 && game()->nMapId != way.map; ++i) frame();
    ASSERT_TRUE(toFreePlay()) << way.name;
    EXPECT_EQ(game()->nMapId, way.map) << way.name;
    EXPECT_EQ(hero()->objectId() != before, way.newHero) << way.name;
    EXPECT_FALSE(game()->bFightOver) << way.name;
    EXPECT_TRUE(padWalksHero()) << way.name;
  }
}

}  // namespace
