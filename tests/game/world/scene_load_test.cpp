#include <gtest/gtest.h>

#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/XBuilding.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/MapView.h"
#include "game/world/PathFinder.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tests/support/port_fixture.h"
#include "tests/support/scripted_random.h"
#include "tools/formats/MapFile.h"

namespace {

constexpr int kMapCount = 140;
// Animation rows of the pack: hero, monster, pet, building.
constexpr int kHeroRow = 0, kMonsterRow = 1, kPetRow = 2, kBuildingRow = 3;

int32_t cellWord(int tile, int building, int unit, int value) {
  return tile | (building << 8) | (unit << 16) | (value << 24);
}

// A pack with the four animation rows, maps written one by one; a Game
// with a hero and a pet over a canvas that read the pack.
class SceneLoadTest : public zarntest::CanvasTestOn<zarntest::PortTest> {
 protected:
  void SetUp() override {
    CanvasTestOn::SetUp();
    zarnformats::ContentPack p = zarntest::smallPack();
    p.mapCount = kMapCount;
    p.texts = {"page", "maps", "", "", "", "", "", "", "", "", "Map %0 is missing"};
    p.animRows = {{zarnformats::animKindWord(1), {{0}}},
                  {zarnformats::animKindWord(2), {{0}, {1}}},
                  {zarnformats::animKindWord(47), {{0}}},
                  {zarnformats::animKindWord(6), {{2}}}};
    writePack(zarnformats::buildPack(p));
    GameCanvas& c = build();
    c.pGame = new Game(&c, kMapCount);
    game_ = c.pGame;
    Game::createScriptSystem(game_);
    game_->player = new XPlayer(game_);
    game_->pet = new XPet(game_);
    game_->pet->allocAttributes(true);
  }
  void TearDown() override {
    flightFlag = 0;
    CanvasTestOn::TearDown();
  }
  // A 6 x 5 map of free tiles with the given cells; three trigger sets.
  zarnformats::MapFile map(std::vector<std::pair<int, int32_t>> cells) {
    zarnformats::MapFile m;
    m.name = "crafted";
    m.triggerSets = {{{}, {}}, {{}, {}}, {{}, {}}};
    m.header = {0, 0, 8, 16, 24, 0, 16, 0, 16, 0, 16, 16};
    m.cellMasks = {255, 255, 255, 255, 255};
    m.tileAttributes = {0, 0};
    m.buildingRows = {kBuildingRow};
    m.unitRows = {kHeroRow, kMonsterRow, kPetRow};
    m.columns = 6;
    m.rows = 5;
    m.tiles.assign(30, cellWord(1, 0, 0, 0));
    for (const auto& c : cells) m.tiles[c.first] = c.second;
    return m;
  }
  void writeMap(int n, const zarnformats::MapFile& m) {
    writeFile(zarnformats::mapFileName(n), zarnformats::writeMapFile(m));
  }
  int count(const Vector& list) const { return list.size(); }

  Game* game_ = nullptr;
};

TEST_F(SceneLoadTest, CellsMakeUnitsTriggerCellsAndBuildings) {
  writeMap(3, map({{7, cellWord(1, 0, 2, 3)},     // a monster with trigger 3
                   {8, cellWord(1, 0, 0, 4)},     // an invisible trigger cell
                   {9, cellWord(1, 1, 0, 0)},     // a building
                   {10, cellWord(1, 1, 2, 5)}}));  // a building and a monster
  ASSERT_TRUE(Game::loadScene(game_, 3, 2, 3, 1, false));
  ASSERT_EQ(count(game_->units), 3);
  ASSERT_EQ(count(game_->buildings), 2);
  auto* monster = static_cast<XObj*>(game_->units.at(0));
  EXPECT_EQ(monster->cState[0], 1);
  EXPECT_EQ(monster->cState[1], 1);
  EXPECT_EQ(monster->cState[8], 3);
  EXPECT_EQ(monster->nTableId, kMonsterRow);
  EXPECT_TRUE(monster->hasFullSet());
  auto* trigger = static_cast<XObj*>(game_->units.at(1));
  EXPECT_FALSE(trigger->hasFullSet());
  EXPECT_EQ(trigger->ppAnimTable, nullptr);
  EXPECT_EQ(trigger->cState[8], 4);
  auto* building = static_cast<XObj*>(game_->buildings.at(0));
  EXPECT_EQ(building->cState[7], 0);
  EXPECT_EQ(building->cState[0], 3);
  EXPECT_EQ(static_cast<XObj*>(game_->buildings.at(1))->cState[8], 5);
  EXPECT_EQ(static_cast<XObj*>(game_->units.at(2))->cState[8], 5);

  EXPECT_EQ(game_->nMapId, 3);
  EXPECT_EQ(Game::accessVar(game_, 2, 0, false), 3);
  EXPECT_EQ(game_->mapVisited[3], 1);
  EXPECT_NE(game_->mapView, nullptr);
  ASSERT_NE(game_->pathFinder, nullptr);
  EXPECT_EQ(game_->pathFinder->columns(), 6);
  EXPECT_EQ(game_->battle->vEffects.size(), 100);
  EXPECT_EQ(game_->nTileScaleX, 16);
}

TEST_F(SceneLoadTest, HeroAndPetOnTheEntryTileFlyingUnderTheFlag) {
  writeMap(3, map({}));
  ASSERT_TRUE(Game::loadScene(game_, 3, 2, 3, 1, false));
  XPlayer* hero = game_->player;
  EXPECT_EQ(hero->cState[0], 2);
  EXPECT_EQ(hero->cState[1], 3);
  EXPECT_EQ(hero->cState[10], 0);
  EXPECT_EQ(hero->cState[11], 1);
  EXPECT_EQ(hero->nTableId, kHeroRow);
  EXPECT_EQ(game_->pet->cState[0], 2);
  EXPECT_EQ(game_->pet->nTableId, kPetRow);
  flightFlag = 1;
  ASSERT_TRUE(Game::loadScene(game_, 3, 4, 1, 2, false));
  EXPECT_EQ(hero->cState[10], 12);
  // Without an entry tile the hero stays where it is.
  flightFlag = 0;
  ASSERT_TRUE(Game::loadScene(game_, 3, -1, 0, 0, false));
  EXPECT_EQ(hero->cState[0], 4);
  EXPECT_EQ(hero->cState[1], 1);
}

// A scene entry clears the hero's two scene flags, and a hero reset left
// pending runs before the hero is placed.
TEST_F(SceneLoadTest, AnEntryClearsTheScenesHeroFlagsAndRunsAPendingReset) {
  writeMap(3, map({}));
  XPlayer* hero = game_->player;
  hero->bTutorial18 = true;
  hero->bTutorialFlagA = true;
  hero->bSkillTutorial = true;
  hero->nExp[0] = 77;
  ASSERT_TRUE(Game::loadScene(game_, 3, 2, 3, 1, false));
  EXPECT_FALSE(hero->bTutorial18);
  EXPECT_FALSE(hero->bTutorialFlagA);
  EXPECT_TRUE(hero->bSkillTutorial);
  EXPECT_EQ(hero->nExp[0], 77) << "no reset without the flag";
  hero->bResetPending = true;
  ASSERT_TRUE(Game::loadScene(game_, 3, 2, 3, 1, false));
  EXPECT_FALSE(hero->bResetPending);
  EXPECT_EQ(hero->nExp[0], 0);
  EXPECT_EQ(hero->nExp[1], 100);
  EXPECT_EQ(hero->cState[0], 2);
}

// A monster whose scene-start script enters the map it stands on: the
// entry frees the monster while its own script still runs. The level loads
// the map again and plays on, and no record is left naming a freed unit.
TEST_F(SceneLoadTest, AMonsterWhoseStartScriptReentersItsMapLetsTheLevelPlayOn) {
  auto command = [](int opcode, int operands) {
    return static_cast<int32_t>((1u << 28) | (static_cast<uint32_t>(opcode) << 20) |
                                static_cast<uint32_t>(operands));
  };
  zarnformats::MapFile m = map({{7, cellWord(1, 0, 2, 1)}});  // a monster with trigger 1
  m.triggerSets[1].commands = {command(1, 3 << 10),                            // target map 3
                               command(1, (1 << 18) | (4 << 10) | (2 << 2) | 1),  // enter it at (4, 2)
                               command(15, 0)};
  writeMap(3, m);
  game_->bNoLevel = false;
  ASSERT_TRUE(Game::loadScene(game_, 3, 1, 1, 0, false));
  ASSERT_EQ(Game::accessVar(game_, 0, 0, false), 2);
  int ticks = 0;
  while (Game::accessVar(game_, 0, 0, false) != 4 && ticks < 10) {
    EXPECT_FALSE(Game::update(game_, 0, 0));
    ++ticks;
  }
  ASSERT_EQ(Game::accessVar(game_, 0, 0, false), 4) << "the level is back in free play";
  EXPECT_EQ(game_->eventQueue.size(), 0);
  ASSERT_EQ(count(game_->units), 1);
  EXPECT_EQ(game_->player->cState[0], 4) << "the hero stands where the script put it";
  EXPECT_EQ(game_->player->cState[1], 2);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Game::update(game_, 0, 0));
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 4);
}

TEST_F(SceneLoadTest, FirstVisitThenRevisit) {
  writeMap(3, map({}));
  ASSERT_TRUE(Game::loadScene(game_, 3, 1, 1, 0, false));
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 2);
  ASSERT_EQ(e2d::arrayLength(game_->levelVarArrays[3]), 3u);  // two trigger sets + 1
  EXPECT_EQ(game_->levelVarArrays[3][2], 1);
  ASSERT_TRUE(Game::loadScene(game_, 3, 1, 1, 0, false));
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 1);
}

// The level owns its messages: a new scene drops the old ones and frees them.
TEST_F(SceneLoadTest, ASceneLoadFreesTheMessagesItDrops) {
  struct CountedNotice : Notice {
    int* deleted = nullptr;
    ~CountedNotice() override { ++*deleted; }
  };
  writeMap(3, map({}));
  int deleted = 0;
  auto* notice = new CountedNotice;
  notice->deleted = &deleted;
  game_->messages.append(notice);
  ASSERT_TRUE(Game::loadScene(game_, 3, 1, 1, 0, false));
  EXPECT_EQ(game_->messages.size(), 0);
  EXPECT_EQ(deleted, 1);
}

TEST_F(SceneLoadTest, RandomUnitsOfTheSkipMapsAreLeftOutSevenInTen) {
  std::vector<std::pair<int, int32_t>> cells;
  for (int i = 0; i < 4; ++i) cells.emplace_back(6 + i, cellWord(1, 0, 2, 4));
  cells.emplace_back(12, cellWord(1, 0, 2, 3));  // another trigger: always there
  writeMap(47, map(cells));
  {
    zarntest::ScriptedRandom random({0, 9, 6, 7});
    ASSERT_TRUE(Game::loadScene(game_, 47, 1, 1, 0, false));
    EXPECT_EQ(random.drawn(), 4);
  }
  EXPECT_EQ(count(game_->units), 3);
  EXPECT_EQ(static_cast<XObj*>(game_->units.at(0))->cState[0], 1);  // kept on 9
  // Loading without an entry tile never leaves one out.
  zarntest::ScriptedRandom none;
  ASSERT_TRUE(Game::loadScene(game_, 47, -1, 0, 0, false));
  EXPECT_EQ(count(game_->units), 5);
  EXPECT_EQ(none.drawn(), 0);
}

TEST_F(SceneLoadTest, MissingOrUnusableMapsFail) {
  game_->bNoLevel = false;
  EXPECT_FALSE(Game::loadScene(game_, 9, 1, 1, 0, false));
  EXPECT_TRUE(game_->bNoLevel);
  zarnformats::MapFile flat = map({});
  flat.header[11] = 0;  // no tile height: no projection to speak of
  writeMap(4, flat);
  game_->bNoLevel = false;
  EXPECT_FALSE(Game::loadScene(game_, 4, 1, 1, 0, false));
  EXPECT_TRUE(game_->bNoLevel);
}

TEST_F(SceneLoadTest, BadRowsAreSkipped) {
  zarnformats::MapFile m = map({{7, cellWord(1, 0, 9, 3)},    // unit id past the rows
                                {8, cellWord(1, 7, 0, 0)}});  // building id past the rows
  m.unitRows = {kHeroRow, 99, kPetRow};                        // and a row past the canvas
  m.tiles[9] = cellWord(1, 0, 2, 3);
  writeMap(3, m);
  ASSERT_TRUE(Game::loadScene(game_, 3, 1, 1, 0, false));
  EXPECT_EQ(count(game_->units), 0);
  EXPECT_EQ(count(game_->buildings), 0);
}

TEST_F(SceneLoadTest, TheBareMapSkipsTheViewSetUpAndTwoLoadsLeakNothing) {
  writeMap(3, map({{7, cellWord(1, 1, 2, 3)}}));
  writeMap(136, map({}));
  ASSERT_TRUE(Game::loadScene(game_, 3, 1, 1, 0, false));
  PathFinder* finder = game_->pathFinder;
  ASSERT_TRUE(Game::loadScene(game_, 3, 1, 1, 0, false));
  EXPECT_NE(game_->pathFinder, nullptr);
  finder = game_->pathFinder;
  ASSERT_TRUE(Game::loadScene(game_, 136, 1, 1, 0, false));
  EXPECT_EQ(game_->pathFinder, finder);
  EXPECT_EQ(game_->mapVisited[136 % Game::kMapVisitedCount], 0);
}

}  // namespace

namespace {

TEST_F(SceneLoadTest, DrawListKeepsDepthOrderWithItsTieRules) {
  // Monsters on rows 1, 3, 2, 2 and 1 (map kind 0: the key is pixel y).
  // The map is as large as the screen, so the view does not scroll.
  zarnformats::MapFile m = map({});
  m.columns = 36;
  m.rows = 20;
  m.tiles.assign(36 * 20, cellWord(1, 0, 0, 0));
  for (int cell : {1 * 36 + 1, 1 * 36 + 2, 2 * 36 + 2, 2 * 36 + 3, 3 * 36 + 2}) {
    m.tiles[cell] = cellWord(1, 0, 2, 1);
  }
  m.tiles[4 * 36 + 2] = cellWord(1, 0, 0, 2);  // a trigger cell: no frames
  writeMap(3, m);  // a trigger cell: no frames
  ASSERT_TRUE(Game::loadScene(game_, 3, 0, 0, 0, false));
  Game::placeView(game_, 0, 0, false, true);
  ASSERT_EQ(count(game_->units), 6);
  std::vector<XObj*> u;
  for (int i = 0; i < 6; ++i) {
    u.push_back(static_cast<XObj*>(game_->units.at(i)));
    u.back()->cState[7] = 0;
  }
  // Units in cell order: two on row 1, two on row 2, one on row 3, the
  // trigger cell.
  XObj *a = u[0], *e = u[1], *c = u[2], *d = u[3], *b = u[4];
  for (XObj* unit : {a, b, c, d}) EXPECT_TRUE(Game::insertIntoDrawList(game_, unit));
  std::vector<XObj*> order;
  for (int i = 0; i < game_->drawList.size(); ++i) {
    order.push_back(static_cast<XObj*>(game_->drawList.at(i)));
  }
  EXPECT_EQ(order, (std::vector<XObj*>{a, c, d, b}));
  // A key equal to the first element's goes before it, equal to the last's
  // after it.
  EXPECT_TRUE(Game::insertIntoDrawList(game_, e));
  EXPECT_EQ(game_->drawList.at(0), e);
  EXPECT_FALSE(Game::insertIntoDrawList(game_, u[5]));  // no frames
  game_->viewRect[0] = 400;  // the view no longer shows them
  game_->viewRect[2] = 560;
  EXPECT_FALSE(Game::insertIntoDrawList(game_, a));
  game_->drawList.removeAll();
}

}  // namespace
