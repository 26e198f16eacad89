#include <gtest/gtest.h>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/GameShare.h"
#include "game/world/Game.h"
#include "tests/game/world/world_fixture.h"

namespace {

constexpr int kTiles = 2;  // findBlocker mode: tiles only
constexpr int kFree = 1, kSolid = 2, kTopLeft = 3, kRedirect = 4, kRedirectHigh = 5;

// A 10 x 8 map of 16-pixel tiles, all free but for the cells set.
class BlockerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map_.header = zarntest::header(0, 16, 0, 16, 0, 16, 16);
    map_.columns = 10;
    map_.rows = 8;
    map_.cells.assign(80, kFree);
    map_.tileAttributes = {0, 0,        // 1 free
                           0, 15,       // 2 solid
                           0, 1,        // 3 top-left quarter
                           0, attribute(1, 0, 2),    // 4 redirect (0, 2)
                           0, attribute(1, 0, 9)};   // 5 redirect (0, 9): bit 15 set
  }
  static int16_t attribute(int quarters, int rx, int ry) {
    return static_cast<int16_t>(quarters | ((rx + 31) << 4) | ((ry + 31) << 10));
  }
  void build() { zarntest::installMap(game_, map_); }
  void set(int col, int row, int tile) { map_.cells[row * 10 + col] = tile; }
  // A unit with a box of one unit around its point.
  XObj* unit() {
    auto* u = new XObj(&game_);
    u->allocAttributes(true);
    u->pHitBox[0] = u->pHitBox[1] = -1;
    u->pHitBox[2] = u->pHitBox[3] = 1;
    game_.units.append(u);
    return u;
  }

  GameCanvas canvas_{GameCanvas::NoPacks{}};
  Game game_{&canvas_, 1};
  zarntest::CraftedMap map_;
};

TEST_F(BlockerTest, MapEdgesAnswerTheUnit) {
  build();
  XObj* u = unit();
  u->pHitBox[0] = u->pHitBox[1] = u->pHitBox[2] = u->pHitBox[3] = 0;
  struct Case {
    int x, y;
    bool blocked;
  };
  const Case cases[] = {{160, 50, true}, {159, 50, false}, {-1, 50, true}, {0, 50, false},
                        {50, 128, true}, {50, 127, false}, {50, -1, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Game::findBlocker(&game_, c.x, c.y, u, false, nullptr, 0), c.blocked ? u : nullptr)
        << c.x << ", " << c.y;
  }
}

TEST_F(BlockerTest, TilesBlockByIdAndQuarters) {
  set(0, 0, 0);       // no tile
  set(3, 0, kSolid);
  set(5, 2, kTopLeft);
  set(7, 2, 9);       // an id without attributes
  build();
  XObj* u = unit();
  struct Case {
    int x, y;
    bool blocked;
  };
  const Case cases[] = {
      {15, 15, true},    // touches the empty tile (0, 0)
      {24, 24, false},
      {52, 8, true},     // solid (3, 0)
      {84, 36, true},    // inside the top-left quarter's shrunk rectangle (82..86)
      {82, 35, true},
      {87, 36, false},   // right of it
      {84, 39, false},   // below it
      {92, 36, false},   // the free top-right quarter
      {120, 40, true},   // no attributes: blocks like no tile
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game::findBlocker(&game_, c.x, c.y, u, false, nullptr, kTiles),
              c.blocked ? u : nullptr)
        << c.x << ", " << c.y;
  }
  // Without the tile bit nothing is tested.
  EXPECT_EQ(Game::findBlocker(&game_, 52, 8, u, false, nullptr, 0), nullptr);
}

TEST_F(BlockerTest, FlyingUnitsAndThePetPassTiles) {
  set(3, 0, kSolid);
  build();
  XObj* u = unit();
  u->cState[10] = 11;
  EXPECT_EQ(Game::findBlocker(&game_, 52, 8, u, false, nullptr, kTiles), nullptr);
  game_.bWalkThroughNpcs = true;  // the fly landing probe
  EXPECT_EQ(Game::findBlocker(&game_, 52, 8, u, false, nullptr, kTiles), u);
  u->cState[10] = 0;
  u->nKind = 47 << 4;
  EXPECT_EQ(Game::findBlocker(&game_, 52, 8, u, false, nullptr, kTiles), nullptr);
}

TEST_F(BlockerTest, APartlyBlockedTileTurnsTheHero) {
  set(2, 2, kRedirect);
  set(6, 2, kRedirectHigh);
  build();
  game_.player = new XPlayer(&game_);
  XPlayer* hero = game_.player;
  hero->pHitBox[0] = hero->pHitBox[1] = -1;
  hero->pHitBox[2] = hero->pHitBox[3] = 1;
  hero->cState[13] = 1;
  struct Case {
    int x, requested, turn;
  };
  // Odd requested directions take ry, even ones rx (0 here: no turn).
  const Case cases[] = {{36, 1, 3}, {36, 3, 1}, {100, 1, 2}, {100, 2, 2}};
  for (const Case& c : cases) {
    hero->nSideStepDir = 255;
    hero->cState[9] = static_cast<int8_t>(c.requested);
    EXPECT_EQ(Game::findBlocker(&game_, c.x, 36, hero, false, nullptr, kTiles), hero);
    EXPECT_EQ(hero->nSideStepDir, c.turn) << c.x << " requested " << c.requested;
  }
  // A unit of another side is blocked without a turn.
  XObj* u = unit();
  hero->nSideStepDir = 255;
  u->cState[9] = 1;
  EXPECT_EQ(Game::findBlocker(&game_, 36, 36, u, false, nullptr, kTiles), u);
  EXPECT_EQ(hero->nSideStepDir, 255);
}

// The hero walking into a trigger cell, with trigger set 2 answering a
// touch (event type 4, any sub id).
class TouchTest : public BlockerTest {
 protected:
  void SetUp() override {
    BlockerTest::SetUp();
    build();
    game_.scriptCommands = new int32_t*[3]();
    game_.scriptCommands[2] = new int32_t[1]{static_cast<int32_t>(4u << 28)};
    game_.levelVarArrays[0] = new int8_t[3]{1, 1, 6};
    Game::accessVar(&game_, 2, 0, true);
    game_.player = new XPlayer(&game_);
    hero_ = game_.player;
    hero_->pHitBox[0] = hero_->pHitBox[1] = -1;
    hero_->pHitBox[2] = hero_->pHitBox[3] = 1;
    cell_ = new XObj(&game_);
    cell_->allocAttributes(false);
    cell_->spawnAt(4, 4, nullptr, 0, 2, 0);
    game_.units.append(cell_);
    // The view over the whole map, and the level's draw-list pass, which
    // runs the view test of every unit.
    canvas_.nCanvasWidth = 160;
    game_.viewRect[3] = 128;
    Game::placeView(&game_, 4, 4, true, true);
    rebuildDrawList();
  }
  void rebuildDrawList() {
    game_.drawList.removeAll();
    for (int i = 0; i < game_.units.size(); ++i) {
      Game::insertIntoDrawList(&game_, static_cast<XObj*>(game_.units.at(i)));
    }
  }
  XPlayer* hero_ = nullptr;
  XObj* cell_ = nullptr;
};

// A trigger cell has no frames: the draw-list pass finds it in view but
// leaves it out of the list; out of the view's tiles it is out of view.
TEST_F(TouchTest, TheDrawListPassFindsATriggerCellInViewWithoutDrawingIt) {
  EXPECT_TRUE(cell_->bInView);
  EXPECT_EQ(game_.drawList.size(), 0);
  struct Case {
    int col, row;
    bool in;
  };
  // The view shows tiles 0..4 of columns and rows; one tile around counts.
  game_.viewGeometry[4] = 4;
  game_.viewGeometry[5] = 4;
  game_.viewGeometry[2] = 2;
  game_.viewGeometry[3] = 2;
  const Case cases[] = {{4, 4, true}, {1, 1, true}, {5, 4, false}, {4, 5, false}, {0, 3, false}};
  for (const Case& c : cases) {
    cell_->cState[0] = static_cast<int8_t>(c.col);
    cell_->cState[1] = static_cast<int8_t>(c.row);
    rebuildDrawList();
    EXPECT_EQ(cell_->bInView, c.in) << c.col << "," << c.row;
    EXPECT_EQ(game_.drawList.size(), 0);
  }
}

TEST_F(TouchTest, TouchingATriggerCellQueuesItsEvent) {
  hero_->cState[44] = 3;
  XObj* met = Game::findBlocker(&game_, 72, 72, hero_, true, nullptr, 3);
  EXPECT_EQ(met, cell_);
  ASSERT_EQ(game_.eventQueue.size(), 1);
  auto* record = static_cast<GameShare*>(game_.eventQueue.at(0));
  EXPECT_EQ(record->setIndex, 2);
  EXPECT_EQ(record->eventType, 4);
  EXPECT_EQ(record->subId, 6);
  EXPECT_EQ(record->unit, cell_);
  EXPECT_EQ(Game::accessVar(&game_, 0, 0, false), 19);
  EXPECT_EQ(canvas_.nScreenReturnState, 4);
  EXPECT_EQ(hero_->cState[44], 0);
  game_.eventQueue.deleteAll<GameShare>();
}

TEST_F(TouchTest, NoEventWithoutTheMapsByteOrOutsideTouchStates) {
  // The trigger's byte is missing from the map's array: no event, and the
  // scan goes on to the tiles (free here).
  delete[] game_.levelVarArrays[0];
  game_.levelVarArrays[0] = new int8_t[2]{1, 1};
  EXPECT_EQ(Game::findBlocker(&game_, 72, 72, hero_, true, nullptr, 3), nullptr);
  EXPECT_EQ(game_.eventQueue.size(), 0);
  // A hero in another state (walking is 1, attacking above) is stopped.
  hero_->cState[10] = 3;
  EXPECT_EQ(Game::findBlocker(&game_, 72, 72, hero_, true, nullptr, 3), cell_);
  EXPECT_EQ(game_.eventQueue.size(), 0);
  // Without the touch flag the cell is an ordinary blocker for the hero.
  hero_->cState[10] = 0;
  EXPECT_EQ(Game::findBlocker(&game_, 72, 72, hero_, false, nullptr, 3), cell_);
}

// Gold lying 60 px from the hero is taken and leaves the drop list; 70 px
// off, or while the hero flies, it stays.
TEST_F(TouchTest, TheHeroTakesADropWithinSixtyPixels) {
  game_.battle = new BattleSystem(&game_);  // the level owns it
  hero_->sAttr[0] = 40;
  hero_->sAttr[1] = 40;
  struct Case {
    int dx;
    int state;
    bool taken;
  };
  const Case cases[] = {{60, 0, true}, {-60, 1, true}, {70, 0, false}, {60, 11, false}, {60, 12, false}};
  for (const Case& c : cases) {
    canvas_.nGold = 0;
    hero_->cState[10] = static_cast<int8_t>(c.state);
    auto* drop = new LootDrop{100, static_cast<int16_t>(40 + c.dx), 40, 4, 1, 40};
    game_.battle->vDrops.append(drop);
    Game::findBlocker(&game_, 40, 40, hero_, false, nullptr, 1);
    EXPECT_EQ(game_.battle->vDrops.size(), c.taken ? 0 : 1) << c.dx << " in state " << c.state;
    EXPECT_EQ(canvas_.nGold, c.taken ? 100 : 0) << c.dx << " in state " << c.state;
    game_.battle->clearDrops();
  }
}

TEST_F(TouchTest, SummonedUnitsBlockAndCreaturesLetTheHeroPass) {
  cell_->cState[8] = 0;
  auto* monster = new XObj(&game_);
  monster->allocAttributes(true);
  monster->spawnAt(7, 6, reinterpret_cast<int16_t**>(&monster->nKind), 3 << 4, 0, 0);
  monster->cState[7] = 0;
  monster->bInView = true;
  monster->pHitBox[0] = monster->pHitBox[1] = -4;
  monster->pHitBox[2] = monster->pHitBox[3] = 4;
  game_.units.append(monster);
  int x = 7 * 16 + 8, y = 6 * 16 + 8;
  monster->cState[27] = 1;  // a normal creature
  EXPECT_EQ(Game::findBlocker(&game_, x, y, hero_, false, nullptr, 1), nullptr);
  monster->cState[27] = 3;  // a boss stands in the way
  EXPECT_EQ(Game::findBlocker(&game_, x, y, hero_, false, nullptr, 1), monster);
  monster->nKind = 36 << 4;
  EXPECT_EQ(Game::findBlocker(&game_, x, y, hero_, false, nullptr, 1), monster);
  monster->ppAnimTable = nullptr;
}

TEST_F(BlockerTest, MapBytesMustExistForATouchEvent) {
  game_.levelVarArrays[0] = new int8_t[3]();
  Game::accessVar(&game_, 2, 0, true);
  EXPECT_TRUE(Game::hasVarArrayByte(&game_, -1, 2));
  EXPECT_FALSE(Game::hasVarArrayByte(&game_, -1, 3));
  EXPECT_FALSE(Game::hasVarArrayByte(&game_, 1, 0));
  EXPECT_FALSE(Game::hasVarArrayByte(&game_, -1, -1));
}

TEST_F(BlockerTest, CountOwnedStacksBagAndWornGear) {
  build();
  game_.player = new XPlayer(&game_);
  XPlayer* hero = game_.player;
  hero->pStacks = new int16_t*[2];
  for (int i = 0; i < 2; ++i) hero->pStacks[i] = new int16_t[5]();
  hero->pStacks[0][2] = 300;
  EXPECT_EQ(Game::countOwned(&game_, 0, false, false), static_cast<int8_t>(300 & 0xFF));
  EXPECT_EQ(Game::countOwned(&game_, 100000, false, false), 0);
  // An item only worn, not in the bag, counts once with the worn flag.
  hero->sAttr[17] = 42 + 1;
  EXPECT_EQ(Game::countOwned(&game_, 42, true, false), 0);
  EXPECT_EQ(Game::countOwned(&game_, 42, true, true), 1);
  auto* record = new int16_t[21]();
  record[0] = 42;
  hero->pBag->append(record);
  EXPECT_EQ(Game::countOwned(&game_, 42, true, true), 2);
}

}  // namespace
