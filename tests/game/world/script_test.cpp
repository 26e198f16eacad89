// The trigger commands, scene entry and the script waits, on crafted maps
// loaded from a crafted pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/app/CanvasStates.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "game/world/MapView.h"
#include "game/world/PathFinder.h"
#include "game/world/SaveManager.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tests/support/port_fixture.h"
#include "tools/formats/MapFile.h"

namespace {

constexpr int kMapCount = 8;
constexpr int kHeroRow = 0, kMonsterRow = 1, kPetRow = 2, kSceneryRow = 3;

int32_t free_tile() { return 1; }

// A pack with hero, monster and pet rows; maps with trigger sets; a level
// with a hero and a pet over the canvas.
class ScriptTest : public zarntest::CanvasTestOn<zarntest::PortTest> {
 protected:
  void SetUp() override {
    CanvasTestOn::SetUp();
    zarnformats::ContentPack p = zarntest::smallPack();
    p.mapCount = kMapCount;
    // The prologue: target map 0, then enter it at (1, 1).
    p.scripts = {0x00100000, 0x00140404};
    // The hero shows a frame without a hit box: its box is its point.
    zarnformats::Frame still;
    still.parts = {{0, 0, 0}};
    still.attribute = (2047 << 14) | 255;
    p.frames.push_back(still);
    const int stillFrame = static_cast<int>(p.frames.size()) - 1;
    p.animRows = {{zarnformats::animKindWord(1), {{stillFrame}}},
                  {zarnformats::animKindWord(2), {{0}, {1}}},
                  {zarnformats::animKindWord(47), {{0}}},
                  {zarnformats::animKindWord(50), {{0, 1, 2}}}};
    writePack(zarnformats::buildPack(p));
    canvas = &build();
    canvas->pGame = new Game(canvas, kMapCount);
    game = canvas->pGame;
    Game::createScriptSystem(game);
    game->player = new XPlayer(game);
    game->pet = new XPet(game);
    game->pet->allocAttributes(true);
    script = game->script;
  }
  void TearDown() override {
    flightFlag = 0;
    DialogBox::destroy();
    CanvasTestOn::TearDown();
  }
  // A map of free tiles, 12 x 8 unless told; sets[i] are the commands and
  // texts of set i; blocked cells are numbered row by row, and so are the
  // trigger cells (cell, trigger id): unit 0 with a value, which the level
  // makes into objects without frames.
  void writeMap(int n, std::vector<zarnformats::TriggerSet> sets, std::vector<int> blocked = {},
                int columns = 12, int rows = 8, std::vector<std::pair<int, int>> triggerCells = {}) {
    zarnformats::MapFile m;
    m.name = "crafted";
    while (sets.size() < 3) sets.push_back({});
    m.triggerSets = sets;
    m.header = {0, 0, 8, 16, 24, 0, 16, 0, 16, 0, 16, 16};
    m.cellMasks = {255, 255, 255, 255, 255};
    m.tileAttributes = {0, 0, 0, 15};  // tile 1 free, tile 2 blocked
    m.buildingRows = {kMonsterRow};
    m.unitRows = {kHeroRow, kMonsterRow, kPetRow, kSceneryRow};
    m.columns = columns;
    m.rows = rows;
    m.tiles.assign(static_cast<size_t>(columns) * rows, free_tile());
    for (int i : blocked) m.tiles[i] = 2;
    for (const auto& cell : triggerCells) m.tiles[cell.first] |= cell.second << 24;  // the value field
    writeFile(zarnformats::mapFileName(n), zarnformats::writeMapFile(m));
  }
  void load(int n, int col = 2, int row = 2) { ASSERT_TRUE(Game::loadScene(game, n, col, row, 0, false)); }

  // Runs the queue as the level's script state does, until it is empty or
  // a scene change through the loading screen starts: wait codes 1-5 queue
  // their branch, the others are answered at once; the waiting record
  // moves past its command.
  void runLevel(int maxSteps = 40) {
    static constexpr int kBranchTypes[6] = {0, 9, 10, 13, 14, 11};
    for (int i = 0; i < maxSteps && game->eventQueue.size() > 0 && canvas->nCanvasState != 104; ++i) {
      auto* top = static_cast<GameShare*>(game->eventQueue.at(game->eventQueue.size() - 1));
      const int code = top->waitCode;
      if (code == 0) {
        script->runScript(top);
        continue;
      }
      top->waitCode = 0;
      ++top->commandIndex;
      if (code <= 5) game->eventQueue.append(new GameShare(top->setIndex, kBranchTypes[code], top->subId, top->unit));
    }
  }
  XObj* unitAt(int i) { return static_cast<XObj*>(game->units.at(i)); }
  // Set 0 becomes the one command given, run for a scene-start record.
  void runSceneStart(int32_t command) {
    delete[] game->scriptCommands[0];
    game->scriptCommands[0] = new int32_t[1]{command};
    GameShare record(0, 1, 0, nullptr);
    script->runScript(&record);
  }

  GameCanvas* canvas = nullptr;
  Game* game = nullptr;
  GameShare* script = nullptr;
};

int16_t pixelOf(Game* game, int col, int row, int axis) {
  int16_t p[2] = {};
  Game::tileToScreen(game, col, row, p);
  return p[axis];
}

TEST_F(ScriptTest, SingleCommands) {
  writeMap(2, {{{"just one line"}, {0x1040082F, 0x1020012C, 0x10D24189}},
               {{}, {0x109A5284}},
               {{"no line feeds"}, {0x40C00000}}});
  load(2);
  GameShare scene(0, 1, 0, nullptr);
  script->runScript(&scene);
  EXPECT_EQ(game->nScriptTimer, 1500);
  EXPECT_EQ(Game::accessVar(game, 5, 0, false), 600) << "set 0 without a unit";
  ASSERT_EQ(game->units.size(), 1);
  XObj* spawned = unitAt(0);
  EXPECT_EQ(spawned->nTableId, kPetRow) << "row placementRows[1][2]";
  EXPECT_EQ(spawned->cState[8], 9);
  EXPECT_EQ(spawned->cState[13], 3);
  EXPECT_TRUE(spawned->bScripted);

  GameShare pan(1, 1, 0, nullptr);
  script->runScript(&pan);
  EXPECT_EQ(pan.waitCode, 7);
  EXPECT_EQ(game->nScrollTargetX, pixelOf(game, 10, 4, 0));
  EXPECT_EQ(game->nScrollTargetY, pixelOf(game, 10, 4, 1));
  EXPECT_TRUE(game->bScriptControl);

  GameShare choice(2, 4, 6, nullptr);
  script->runScript(&choice);
  EXPECT_EQ(choice.waitCode, 5);
  EXPECT_EQ(choice.subId, 6) << "the sub id stays";
}

// Opcode 9, s 7, u 0: a track a - 1 when a < 15 and b = 0, else an effect.
TEST_F(ScriptTest, SoundCommandsPlayTracksThroughTheCanvasMusic) {
  auto sound = [](int a, int b) {
    return static_cast<int32_t>(0x10900000u | (7u << 17) | (static_cast<uint32_t>(a) << 6) | static_cast<uint32_t>(b));
  };
  writeMap(2, {});
  load(2);
  canvas->bMusicOn = true;
  const struct {
    int a, b;
    int track;  // the canvas's track afterwards
  } cases[] = {{3, 0, 2}, {20, 0, 2}, {3, 1, 2}, {1, 0, 0}, {15, 0, 0}};
  for (const auto& c : cases) {
    runSceneStart(sound(c.a, c.b));
    EXPECT_EQ(canvas->nMusicTrack, c.track) << c.a << "/" << c.b;
  }
}

TEST_F(ScriptTest, GoldGoesToTheHeroOrLiesOnItsCell) {
  writeMap(2, {{{}, {0x106001FE}}});
  load(2, 3, 4);
  const int before = canvas->nGold;
  GameShare record(0, 1, 0, nullptr);
  script->runScript(&record);
  int dropped = 0;
  for (int i = 0; i < game->battle->vDrops.size(); ++i) {
    auto* drop = static_cast<LootDrop*>(game->battle->vDrops.at(i));
    dropped += drop->value;
    EXPECT_EQ(drop->x, pixelOf(game, 3, 4, 0));
    EXPECT_EQ(drop->giveType, 4);
  }
  EXPECT_EQ(canvas->nGold - before + dropped, 100);
}

TEST_F(ScriptTest, ABranchSkipsTheOldTypeAndRunsTheNew) {
  // Type 1: branch to 9, then a countdown that must not run; type 9 sets
  // the timer.
  writeMap(2, {{{}, {0x10440400, 0x10200005, 0x9040082F}}});
  load(2);
  auto* record = new GameShare(0, 1, 0, nullptr);
  game->eventQueue.append(record);
  script->runScript(record);
  EXPECT_EQ(record->eventType, 9);
  EXPECT_EQ(record->commandIndex, 0);
  script->runScript(record);
  EXPECT_EQ(Game::accessVar(game, 5, 0, false), 0);
  EXPECT_EQ(game->nScriptTimer, 1500);
  EXPECT_EQ(game->eventQueue.size(), 0);
}

TEST_F(ScriptTest, OpcodeEightRemovesAdjacentSpawnedUnitsAndEveryPointerToThem) {
  // Two units of trigger 9 spawned, then removed by one command.
  writeMap(2, {{{}, {0x10D24189, 0x10D24189, 0x10800000 | (2 << 12) | (9 << 5)}}});
  load(2);
  XObj keep(game);
  game->units.append(&keep);  // a map unit of another trigger stays
  keep.allocAttributes(false);
  keep.cState[8] = 4;
  GameShare spawn(0, 1, 0, nullptr);
  game->scriptCommands[0][2] = 0;  // spawn only
  script->runScript(&spawn);
  ASSERT_EQ(game->units.size(), 3);
  XObj* first = unitAt(1);
  game->scriptActor = first;
  game->lastTarget = unitAt(2);
  game->player->reactionTarget = first;
  auto* waiting = new GameShare(1, 2, 0, unitAt(2));
  game->eventQueue.append(waiting);
  Game::insertIntoDrawList(game, first);

  game->scriptCommands[0][0] = game->scriptCommands[0][1] = 0;
  game->scriptCommands[0][2] = 0x10800000 | (2 << 12) | (9 << 5);
  GameShare removal(0, 1, 0, first);
  script->runScript(&removal);
  ASSERT_EQ(game->units.size(), 1);
  EXPECT_EQ(unitAt(0), &keep);
  EXPECT_EQ(game->drawList.indexOf(first), -1);
  EXPECT_EQ(game->scriptActor, nullptr);
  EXPECT_EQ(game->lastTarget, nullptr);
  EXPECT_EQ(game->player->reactionTarget, nullptr);
  EXPECT_EQ(waiting->unit, nullptr);
  EXPECT_EQ(removal.unit, nullptr);
  game->units.remove(&keep);
}

TEST_F(ScriptTest, ASceneChangeWhileTheHeroReceivesLeavesNothingNamingTheFreedGiver) {
  // A character's touch: the hero turns to receive (opcode 14), then the
  // script enters the same map again, which frees the character.
  writeMap(2, {{}, {{}, {0x40E00000 | (1 << 17), 0x40100000 | (2 << 10), 0x40140000 | (3 << 10) | (4 << 2)}}});
  load(2);
  auto* giver = new XObj(game);
  giver->allocAttributes(true);
  giver->cState[8] = 1;
  game->units.append(giver);
  GameShare touch(1, 4, 0, giver);
  EXPECT_TRUE(script->runScript(&touch));
  EXPECT_EQ(game->units.indexOf(giver), -1);
  EXPECT_EQ(game->player->reactionTarget, nullptr);
  EXPECT_EQ(touch.unit, nullptr);
  EXPECT_EQ(game->player->cState[0], 3);
  EXPECT_EQ(game->player->cState[1], 4);
  // Play goes on in the new scene.
  for (int t = 0; t < 30; ++t) {
    game->player->update(0, 0);
    Game::updateUnits(game, 0, 0);
  }
  EXPECT_NE(game->player->cState[10], 2);
}

TEST_F(ScriptTest, CommandsOutsideTheLevelAreSkipped) {
  struct Case {
    uint32_t word;
    const char* what;
  };
  const Case cases[] = {
      {0x10000000 | (5 << 14), "a text past the set"},
      {0x10400000 | (5 << 17) | 16, "counter 0 (p = 0) is not counter 1"},
      {0x10400000 | (4 << 17) | (90 << 10) | (3 << 5) | 16, "a byte of a map past the arrays"},
      {0x10D00000 | (9 << 16) | (1 << 14), "a unit row past the placement rows"},
      {0x10900000 | (5 << 17) | (7 << 12) | (8 << 6) | 3, "gear slot 8"},
      {0x10900000 | (0 << 17) | (5 << 12) | (3 << 6) | 3, "opcode 9 walk without its unit"},
      {0x10900000 | (2 << 17) | (0 << 12), "opcode 9 act without its unit"},
      {0x10D00000 | (5 << 16) | (2 << 14), "opcode 13 without its unit"},
      {0x10E00000, "opcode 14 without the record's unit"},
      {0x10A00000 | (1 << 16) | (75 << 10) | (2 << 2), "task 75"},
      {0x10400000 | (6 << 17) | (40 << 10) | (1 << 5), "counter 40"},
  };
  writeMap(2, {{{"only text"}, {}}});
  load(2);
  for (const Case& c : cases) {
    delete[] game->scriptCommands[0];
    game->scriptCommands[0] = new int32_t[1]{static_cast<int32_t>(c.word)};
    GameShare record(0, 1, 0, nullptr);
    script->runScript(&record);
    EXPECT_EQ(record.commandIndex, 1) << c.what;
    EXPECT_EQ(record.waitCode, 0) << c.what;
    EXPECT_EQ(game->units.size(), 0) << c.what;
  }
  EXPECT_EQ(game->scriptCounters[0], 0);
}

TEST_F(ScriptTest, TheQuestOfferKeepsTheTaskScreenWhileItWaits) {
  writeMap(2, {{{}, {0x10A00000 | (1 << 16) | (3 << 10) | (1 << 2)}}});
  load(2);
  auto* record = new GameShare(0, 1, 0, nullptr);
  game->eventQueue.append(record);
  script->runScript(record);
  EXPECT_EQ(record->waitCode, 12);
  EXPECT_EQ(Game::accessVar(game, 0, 0, false), 11) << "the task screen stays open";
  EXPECT_EQ(canvas->nScreenReturnState, 19);
  EXPECT_EQ(game->nTaskIndex, 3);
  EXPECT_EQ(screenSourceByte, 3);
  EXPECT_TRUE(game->bScreenOpen);
}

TEST_F(ScriptTest, RecordsDroppedMidRunAreFreedOnceAfterIt) {
  // Opcode 1 on the same map empties the queue, the running record with it;
  // the offer (opcode 4, s 2, d 2) takes its record out and runs on.
  writeMap(2, {{{}, {0x10440800, 0x1040082F}}, {{}, {0x10100000 | (2 << 10), 0x10140000 | (3 << 10) | (4 << 2)}}});
  load(2);
  auto* offer = new GameShare(0, 1, 0, nullptr);
  game->eventQueue.append(offer);
  script->runScript(offer);
  EXPECT_EQ(game->eventQueue.size(), 0);
  EXPECT_EQ(game->nScriptTimer, 1500) << "the run went on";

  game->eventQueue.append(new GameShare(0, 2, 0, nullptr));
  auto* entry = new GameShare(1, 1, 0, nullptr);
  game->eventQueue.append(entry);
  EXPECT_TRUE(script->runScript(entry));
  EXPECT_EQ(game->eventQueue.size(), 0);
  EXPECT_EQ(game->player->cState[0], 3);
  EXPECT_EQ(game->player->cState[1], 4);
  EXPECT_EQ(script->retiredRecords.size(), 0) << "freed when the run ended";
}

TEST_F(ScriptTest, SceneEntryTakesTheDirectionModuloEight) {
  writeMap(2, {});
  load(2);
  game->eventQueue.append(new GameShare(0, 2, 0, nullptr));
  script->enterScene(2, 5, 4, 13);
  EXPECT_EQ(game->player->cState[0], 5);
  EXPECT_EQ(game->eventQueue.size(), 0);
  EXPECT_EQ(game->nDirtyBits, 127);
  EXPECT_TRUE(canvas->bLoadingLevel || game->nMapId == 2);
  // Direction 13 is 5: (1, -1).
  EXPECT_EQ(game->nViewX, pixelOf(game, 6, 3, 0));
  EXPECT_EQ(game->nViewY, pixelOf(game, 6, 3, 1));
  // The entry is kept as the last scene entry, as asked for.
  EXPECT_EQ(game->lastEntryMap, 2);
  EXPECT_EQ(game->lastEntryX, 5);
  EXPECT_EQ(game->lastEntryY, 4);
  EXPECT_EQ(game->lastEntryDirection, 13);
  EXPECT_EQ(game->lastEntryScript, script);
}

TEST_F(ScriptTest, PanStepsAtItsSpeedAndStopsShort) {
  writeMap(2, {});
  load(2);
  struct Step {
    int fromX, fromY;
    bool done;
    int viewX, viewY;
  };
  const Step steps[] = {{0, 0, false, 16, 10}, {16, 10, false, 32, 10}, {32, 10, true, 32, 10}};
  for (const Step& s : steps) {
    EXPECT_EQ(script->panStep(s.fromX, s.fromY, 40, 10, 16), s.done);
    EXPECT_EQ(game->nViewX, s.viewX);
    EXPECT_EQ(game->nViewY, s.viewY);
  }
}

TEST_F(ScriptTest, AnUnreachableGoalLeavesTheUnitStanding) {
  // A ring of walls around (9, 3).
  std::vector<int> wall;
  for (int r = 2; r <= 4; ++r) {
    for (int c = 8; c <= 10; ++c) {
      if (r != 3 || c != 9) wall.push_back(r * 12 + c);
    }
  }
  writeMap(2, {}, wall);
  load(2, 2, 2);
  XPlayer* hero = game->player;
  script->findPathTo(hero, 9, 3);
  EXPECT_EQ(hero->cState[10], 0);
  ASSERT_NE(hero->vPath, nullptr);
  EXPECT_EQ(hero->vPath->size(), 0);
  script->findPathTo(hero, 4, 2);
  EXPECT_GT(hero->vPath->size(), 0);
  auto* last = static_cast<PathPoint*>(hero->vPath->at(hero->vPath->size() - 1));
  EXPECT_EQ(last->x, 4);
  EXPECT_EQ(last->y, 2);
}

TEST_F(ScriptTest, ActionAndWalkWaits) {
  writeMap(2, {});
  load(2, 2, 2);
  XPlayer* hero = game->player;
  game->scriptActor = hero;
  hero->bAnimDone = 1;
  game->bActorWaitArmed = false;
  EXPECT_FALSE(script->waitActionDone()) << "the first call always steps";
  EXPECT_TRUE(script->waitActionDone());
}

// Map-entry commands (event type 12, any sub id) of the script words below.
constexpr uint32_t kEntry = 0xC0000000;
// Opcode 13: spawn a unit of placement row g into group x (s 1), or put
// group g's unit on cell (x, y) (s 2).
uint32_t spawnUnit(int g, int group) { return kEntry | 0x00D00000 | (g << 16) | (1 << 14) | (group << 7); }
uint32_t placeUnit(int group, int x, int y) { return kEntry | 0x00D00000 | (group << 16) | (2 << 14) | (x << 7) | y; }
// Opcode 9: sub-op s on unit u with operands a and b.
uint32_t unitAction(int s, int u, int a, int b) {
  return kEntry | 0x00900000 | (s << 17) | (u << 12) | (a << 6) | b;
}
// Opcode 4, s 0, p 1, d 2: the script timer to 1,500, the mark that the
// script went on past its waits.
constexpr uint32_t kWentOn = kEntry | 0x0040082F;
constexpr int kSceneryGroup = 5;

// The level plays the map-entry script the scene load starts, a tick at a
// time, until its queue is empty; answers the ticks it took (maxTicks + 1
// when it never emptied). `each` sees every tick.
template <typename Each>
int playEntryScript(Game* game, int maxTicks, Each each) {
  game->bNoLevel = false;
  int ticks = 0;
  do {
    if (ticks++ > maxTicks) break;
    Game::update(game, 0, 0);
    each();
  } while (game->eventQueue.size() > 0 || Game::accessVar(game, 0, 0, false) != 4);
  return ticks;
}
int playEntryScript(Game* game, int maxTicks) {
  return playEntryScript(game, maxTicks, [] {});
}

// A kind-50 unit made by the script carries the light attribute set; it
// animates once the script makes it act, the wait for its action ends, and
// a walk asked of it ends at once (it has no speed to walk with).
TEST_F(ScriptTest, ALightSetUnitAnimatesAndItsWaitsEnd) {
  writeMap(2, {{},
               {{},
                {spawnUnit(kSceneryRow, kSceneryGroup), placeUnit(kSceneryGroup, 6, 5),
                 unitAction(2, kSceneryGroup, 0, 0), unitAction(0, kSceneryGroup, 9, 5),
                 unitAction(1, kSceneryGroup, 0, 0), kWentOn}}});
  load(2, 2, 2);
  XObj* unit = nullptr;
  int lastFrame = 0;
  const int ticks = playEntryScript(game, 120, [&] {
    if (unit == nullptr && game->units.size() > 0) unit = unitAt(0);
    if (unit != nullptr) lastFrame = std::max(lastFrame, static_cast<int>(unit->cState[6]));
  });
  ASSERT_NE(unit, nullptr);
  EXPECT_FALSE(unit->hasFullSet());
  EXPECT_EQ(lastFrame, 2) << "the unit's frames stepped";
  EXPECT_LE(ticks, 120) << "the waits ended";
  EXPECT_EQ(game->nScriptTimer, 1500) << "the script went on";
  EXPECT_EQ(unit->cState[10], 0) << "the walk ended";
  EXPECT_EQ(unit->vPath->size(), 0);
  EXPECT_EQ(unit->tileX(), 6) << "it did not move";
  EXPECT_EQ(unit->tileY(), 5);
}

// A script walks the hero to a cell without locking the HUD: the hero gets
// there, and the script goes on.
TEST_F(ScriptTest, AScriptedHeroWalkReachesItsCell) {
  writeMap(2, {{}, {{}, {unitAction(0, 1, 7, 4), unitAction(1, 1, 0, 0), kWentOn}}});
  load(2, 2, 2);
  XPlayer* hero = game->player;
  hero->resetState();  // the hero a new game sets up, with its speed
  ASSERT_FALSE(game->bHudLocked);
  const int ticks = playEntryScript(game, 200);
  EXPECT_LE(ticks, 200);
  EXPECT_EQ(hero->tileX(), 7);
  EXPECT_EQ(hero->tileY(), 4);
  EXPECT_EQ(hero->cState[10], 0);
  EXPECT_EQ(game->nScriptTimer, 1500);
  EXPECT_FALSE(game->bScriptControl);
}

// A walk that takes longer than 600 ticks (a winding corridor: the goal
// cell of a script walk is at most 63, 63) is waited for to its end.
TEST_F(ScriptTest, ALongScriptedWalkReachesItsGoal) {
  // Inside a ring of walls (the path finder never blocks the map's border
  // cells, so the ring stands one cell in), corridors on the even rows are
  // joined at alternate ends.
  constexpr int kColumns = 36, kRows = 21;
  constexpr int kLeft = 2, kRight = kColumns - 3, kTop = 2, kBottom = kRows - 3;
  std::vector<int> walls;
  for (int r = 1; r < kRows - 1; ++r) {
    for (int c = 1; c < kColumns - 1; ++c) {
      const bool ring = r == 1 || r == kRows - 2 || c == 1 || c == kColumns - 2;
      const bool wallRow = r > kTop && r < kBottom && r % 2 == 1;
      const int gap = ((r - kTop) / 2) % 2 == 0 ? kRight : kLeft;
      if (ring || (wallRow && c != gap)) walls.push_back(r * kColumns + c);
    }
  }
  const int goalX = ((kBottom - kTop) / 2) % 2 == 0 ? kRight : kLeft;
  writeMap(2, {{}, {{}, {unitAction(0, 1, goalX, kBottom), unitAction(1, 1, 0, 0), kWentOn}}}, walls,
           kColumns, kRows);
  load(2, kLeft, kTop);
  XPlayer* hero = game->player;
  hero->resetState();
  const int ticks = playEntryScript(game, 5000);
  EXPECT_GT(ticks, 600);
  EXPECT_LE(ticks, 5000);
  EXPECT_EQ(hero->tileX(), goalX);
  EXPECT_EQ(hero->tileY(), kBottom);
  EXPECT_EQ(game->nScriptTimer, 1500);
}

// A scene-start script makes the hero act (idle) and waits for the action's
// end through the level's tick; once it is over the hero's end mark is
// cleared for the next action.
TEST_F(ScriptTest, TheActionWaitClearsTheActorsEndMarkWhenItIsOver) {
  writeMap(2, {{{}, {0x10941000}}});
  load(2, 2, 2);
  XPlayer* hero = game->player;
  game->eventQueue.deleteAll<GameShare>();
  auto* record = new GameShare(0, 1, 0, nullptr);
  record->game = game;
  game->eventQueue.append(record);
  Game::accessVar(game, 0, 19, true);
  game->bNoLevel = false;
  bool sawEnd = false;
  for (int i = 0; i < 60 && game->eventQueue.size() > 0; ++i) {
    Game::update(game, 0, 0);
    if (game->scriptActor == hero && hero->bAnimDone != 0) sawEnd = true;
  }
  ASSERT_EQ(game->eventQueue.size(), 0);
  EXPECT_EQ(game->scriptActor, hero);
  EXPECT_TRUE(sawEnd) << "the wait ended on the action's end";
  EXPECT_EQ(hero->bAnimDone, 0);
  EXPECT_FALSE(game->bActorMoving);
  EXPECT_FALSE(game->bScriptControl);
}

// Opcode 9 picks the unit of group u before any sub-op: a kind-50 unit of
// that group starts to block with a = 1 also under the sub-ops that read u
// as something else (an effect kind, a view command).
TEST_F(ScriptTest, EverySubOpOfOpcodeNineMakesItsKindFiftyUnitSolid) {
  const struct {
    int s, u, a;
    bool solid;
  } cases[] = {
      {5, 3, 1, true},   // go on at the next tick
      {5, 4, 1, true},   // hide the level
      {5, 6, 1, true},   // endless shake
      {3, 4, 1, true},   // effect kind 4 at (1, 0)
      {5, 4, 0, false},  // a = 0 leaves it as it was
      {0, 4, 1, true},   // the walk named it before too
  };
  for (const auto& c : cases) {
    const uint32_t spawn = 0x10D00000u | (kSceneryRow << 16) | (1u << 14) | (c.u << 7);
    const uint32_t action = 0x10900000u | (c.s << 17) | (c.u << 12) | (c.a << 6);
    writeMap(2, {{{}, {static_cast<int64_t>(spawn), static_cast<int64_t>(action)}}});
    load(2);
    GameShare record(0, 1, 0, nullptr);
    script->runScript(&record);
    ASSERT_EQ(game->units.size(), 1) << c.s << "/" << c.u;
    EXPECT_EQ(unitAt(0)->nKindNo, 50);
    EXPECT_EQ(unitAt(0)->bSolid, c.solid) << c.s << "/" << c.u << "/" << c.a;
  }
}

TEST_F(ScriptTest, PlayerWithinZeroOnlyOnTheHerosCell) {
  writeMap(2, {});
  load(2, 3, 3);
  XObj unit(game);
  unit.allocAttributes(false);
  const int cells[][3] = {{3, 3, 1}, {4, 3, 0}, {3, 2, 0}};
  for (const auto& c : cells) {
    unit.cState[0] = static_cast<int8_t>(c[0]);
    unit.cState[1] = static_cast<int8_t>(c[1]);
    EXPECT_EQ(script->isPlayerWithin(&unit, 0), c[2] == 1) << c[0] << "," << c[1];
  }
}

TEST_F(ScriptTest, AChoiceRunsTheChosenRowsReward) {
  writeMap(2, {{}, {{"-", "Pick\nRed\nBlue"}, {0x40C04000, 0xB2900000 | (5 << 17) | (3 << 6)}}});
  load(2);
  XObj npc(game);
  auto* record = new GameShare(1, 4, 0, &npc);
  game->eventQueue.append(record);
  EXPECT_TRUE(script->runScript(record));
  DialogBox* box = DialogBox::current();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->nMode, 35);
  EXPECT_EQ(box->nChoiceCount, 2);
  EXPECT_STREQ(box->pChoiceTexts[1], "Blue");
  EXPECT_TRUE(box->holdsObject(record));
  // The box answers row 1: sub id 2, wait 5; the level queues the type-11
  // branch, which shakes the view.
  record->subId = 2;
  record->waitCode = 5;
  box->close();
  auto* branch = new GameShare(1, 11, record->subId, &npc);
  game->eventQueue.append(branch);
  script->runScript(branch);
  EXPECT_EQ(game->mapView->nShakeTicks, 3);
  game->eventQueue.remove(record);
  delete record;
}

// The prologue enters map 0; map 0's entry script pays, marks, branches and
// sends the hero to map 1, whose entry script ends the level.
TEST_F(ScriptTest, AScriptEndToEnd) {
  writeMap(0, {{},
               {{"Hello"},
                {0xC1000800, 0xC16001FE, 0xC1300022, 0xC14A0031, 0xC14C0431, 0xC14C0000,
                 0x906003FF, 0xA0100400, 0xA014080D}}});
  writeMap(1, {{}, {{}, {0xC09C1000}}});
  canvas->nLoadKind = 1;
  script->fireEvent(0, false);
  EXPECT_EQ(game->nMapId, 0);
  EXPECT_EQ(game->player->cState[0], 1);
  EXPECT_EQ(game->player->cState[1], 1);
  canvas->nLoadKind = 0;

  const int goldBefore = canvas->nGold;
  auto* entry = new GameShare(1, 12, Game::accessVarArray(game, -1, 1, 0, false), nullptr);
  ASSERT_EQ(entry->subId, 1);
  game->eventQueue.append(entry);
  runLevel();
  EXPECT_EQ(game->levelVarArrays[0][1], 2);
  int paid = canvas->nGold - goldBefore;
  for (int i = 0; i < game->battle->vDrops.size(); ++i) paid += static_cast<LootDrop*>(game->battle->vDrops.at(i))->value;
  EXPECT_EQ(paid, 100) << "the type-9 payment never ran";
  EXPECT_EQ(canvas->nCanvasState, 104);
  EXPECT_EQ(canvas->nEntryMap, 1);
  EXPECT_EQ(canvas->nEntryCol, 2);
  EXPECT_EQ(canvas->nEntryRow, 3);

  // The level loading answers state 104.
  script->enterScene(canvas->nEntryMap, canvas->nEntryCol, canvas->nEntryRow, canvas->nEntryDir);
  EXPECT_EQ(game->nMapId, 1);
  EXPECT_EQ(game->player->cState[0], 2);
  EXPECT_EQ(game->player->cState[1], 3);
  EXPECT_EQ(game->eventQueue.size(), 0);
  auto* end = new GameShare(1, 12, Game::accessVarArray(game, -1, 1, 0, false), nullptr);
  game->eventQueue.append(end);
  game->bNoLevel = false;
  script->runScript(end);
  EXPECT_TRUE(game->bNoLevel);
  EXPECT_EQ(game->eventQueue.size(), 0);

  // Back on map 0 the entry runs nothing of sub id 1.
  script->enterScene(0, 1, 1, 0);
  auto* again = new GameShare(1, 12, Game::accessVarArray(game, -1, 1, 0, false), nullptr);
  EXPECT_EQ(again->subId, 2);
  game->eventQueue.append(again);
  canvas->nCanvasState = 0;
  runLevel();
  EXPECT_EQ(game->eventQueue.size(), 0);
  EXPECT_EQ(canvas->nCanvasState, 0);
}

}  // namespace

namespace {

// Opcode 9, s 7, u 1: weather a when a roll of 10 is below b.
int32_t weather(int a, int b) { return static_cast<int32_t>(0x10900000u | (7u << 17) | (1u << 12) | (a << 6) | b); }

TEST_F(ScriptTest, WeatherMakesItsParticles) {
  writeMap(2, {});
  load(2);
  struct Case {
    int a, b;
    int count;  // particles afterwards
  };
  // 6 and 8 reuse the particles made before; b = 0 never rolls below (4
  // rolls 0).
  const Case cases[] = {{6, 10, 0}, {1, 0, 0}, {1, 10, 100}, {4, 0, 100}, {4, 1, 5}, {6, 10, 5}, {8, 10, 5}, {5, 10, 1}};
  for (const Case& c : cases) {
    runSceneStart(weather(c.a, c.b));
    EXPECT_EQ(game->nParticleCount, c.count) << c.a << "/" << c.b;
    for (int i = 0; i < game->nParticleCount; ++i) ASSERT_NE(game->particles[i], nullptr);
  }
  EXPECT_EQ(game->nParticleType, 5);
}

TEST_F(ScriptTest, SubIdZeroAnswersEveryRecordAndThreeOnlyThree) {
  // Counter 1 is set by a command of sub id 0, counter 2 by one of sub id 3.
  writeMap(2, {{}, {{}, {0x10400000 | (5 << 17) | (1 << 5) | 16, 0x13400000 | (5 << 17) | (2 << 5) | 16}}});
  load(2);
  for (int sub : {1, 3}) {
    GameShare record(1, 1, sub, nullptr);
    script->runScript(&record);
  }
  EXPECT_EQ(game->scriptCounters[0], 1) << "sub id 0 ran for both";
  EXPECT_EQ(game->scriptCounters[1], 1) << "sub id 3 ran once";
}

TEST_F(ScriptTest, TheChestQuestionHoldsItsRecordUntilTheBoxCloses) {
  writeMap(2, {{{}, {0x10400000 | (2 << 17) | (3 << 10), 0x1040082F}}});
  load(2);
  auto* record = new GameShare(0, 1, 0, nullptr);
  game->eventQueue.append(record);
  EXPECT_FALSE(script->runScript(record));
  EXPECT_EQ(game->nScriptTimer, 0) << "the run ended at the question";
  DialogBox* box = DialogBox::current();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->nMode, 12);
  EXPECT_EQ(box->nParams[0], 5);
  std::string shown;
  for (int i = 0; i < dialogLineCount; ++i) shown += dialogLines[i];
  EXPECT_NE(shown.find("5钻石"), std::string::npos);
  // The level drops the queue (a scene entry) while the box is open: the
  // record stays alive until the box lets go of it.
  script->dropQueue();
  EXPECT_EQ(script->retiredRecords.size(), 1);
  EXPECT_EQ(record->setIndex, 0);
  box->close();
  EXPECT_EQ(script->retiredRecords.size(), 0);
}

}  // namespace

namespace {

// Trigger set 1's map-entry commands of sub id 1 (the first visit: every
// byte of a new map's array is 1) and the command that marks the set as
// run, so that a scene entry does not start it again.
constexpr uint32_t kFirstVisit = kEntry | (1u << 24);
constexpr uint32_t kRunOnce = kEntry | 0x00300000 | (2u << 12) | (1u << 5) | 2u;
// Opcode 1 on map 2: the target, then the entry at (3, 5) facing down.
constexpr uint32_t kTargetSameMap = kEntry | 0x00100000 | (2u << 10);
constexpr uint32_t kEnterAtThreeFive = kEntry | 0x00100000 | (1u << 18) | (3u << 10) | (5u << 2);
// Set 2: a walk wait, then the mark that the script went on.
constexpr int kLaterSet = 2;
constexpr int kGoalX = 10, kGoalY = 6;
// Opcode 9, s 0, u 1: the hero walks to the goal.
constexpr int64_t kWalkToGoal = kFirstVisit | 0x00900000u | (1u << 12) | (kGoalX << 6) | kGoalY;
constexpr int kPadRight = 106;
constexpr int kAttackKey = -5;
// The level state of the revive offer a dead hero opens.
constexpr int kReviveOfferState = 31;
// The hit box of the objects that blows reach (the crafted frames carry none).
constexpr int8_t kBox[4] = {-4, -4, 4, 4};
// Set 3: the touch of the trigger cells adds 1 to script counter 1. Set 4:
// the boss's death script waits for the walks to end, then adds 1 to
// counter 2.
constexpr int kTouchSet = 3, kDeathSet = 4;
constexpr int kTouchType = 4, kDeathType = 2;
// Opcode 4, s 5, d 1: script counter p += 1, for events of the type.
int64_t countUp(int type, int counter) {
  return (static_cast<int64_t>(type) << 28) | 0x00400000 | (5 << 17) | (1 << 10) | (counter << 5) | (15 + 1);
}
// A map-entry command as a command of another event type.
int64_t retyped(uint32_t command, int type) { return (command & 0x0FFFFFFFu) | (static_cast<int64_t>(type) << 28); }

// The same command for a scene-start record (event type 1).
int32_t asSceneStart(uint32_t command) { return static_cast<int32_t>((command & 0x0FFFFFFFu) | 0x10000000u); }

class HeroPathTest : public ScriptTest {
 public:
  // What stops a walking hero: a finger on the attack button or the pad,
  // a monster's stunning or knocking blow.
  void pressAttack() { hold(-1, kAttackKey); }
  void pressPad() { hold(kPadRight, 0); }
  void stun() {
    strikeHero(2);
    EXPECT_GT(hero()->sCombat[9], 0);
  }
  void hurt() {
    strikeHero(1);
    EXPECT_EQ(hero()->cState[10], objtick::kHurt);
  }
  // A stunning blow while the hero reels from a knock.
  void hurtAndStun() {
    hurt();
    strikeHero(2);
    EXPECT_EQ(hero()->cState[10], objtick::kHurt);
    EXPECT_GT(hero()->sCombat[9], 0);
  }
  // A blow that kills the hero while it reels from a knock.
  void hurtToDeath() {
    hurt();
    hero()->nHp[0] = 1;
    strikeHero(0);
    EXPECT_EQ(hero()->cState[10], objtick::kDying);
  }
  // The heavy hurts reach a hero only as they reach a boss: a target of
  // boss rank (state byte 27, from its type code) whose state byte 61 (a
  // skill's parameter) is 101 or 103 reels in the heavy hurt's last part
  // when the blows raise its armour.
  void heavyHurt() {
    hero()->cState[27] = 3;
    hero()->cState[61] = 101;
    XObj* foe = armedMonster(0);
    for (int i = 0; i < 10 && hero()->cState[10] != objtick::kHeavyHurtB; ++i) {
      int16_t box[4];
      XObj::combatStep(foe, around(hero(), box), 13, 0, nullptr);
    }
    EXPECT_EQ(hero()->cState[10], objtick::kHeavyHurtB);
  }
  // The dead hero's revive offer, taken for diamonds.
  void revive() {
    ASSERT_TRUE(tickUntil(200, [&] { return Game::accessVar(game, 0, 0, false) == kReviveOfferState; }));
    EXPECT_EQ(hero()->vPath->size(), 0) << "the dead hero has no path";
    canvas->nDiamonds = 20;
    Game::update(game, kCodeConfirm, 0);  // its revive button
  }

 protected:
  // Map 2, `columns` wide, with `walk` as its first-visit entry script, a
  // walk wait in set 2, the touch and death scripts and the trigger cells
  // given; the hero a new game sets up, on (2, 2), hard to kill, with a
  // box.
  void enter(std::vector<int64_t> walk, std::vector<std::pair<int, int>> triggerCells = {}, int columns = 12) {
    walk.insert(walk.begin(), kRunOnce);
    writeMap(2,
             {{},
              {{}, walk},
              {{}, {unitAction(1, 1, 0, 0), kWentOn}},
              {{}, {countUp(kTouchType, 1)}},
              {{}, {retyped(unitAction(1, 1, 0, 0), kDeathType), countUp(kDeathType, 2)}}},
             {}, columns, 8, triggerCells);
    delete[] game->levelVarArrays[2];  // a first visit each time
    game->levelVarArrays[2] = nullptr;
    load(2, 2, 2);
    hero()->resetState();
    hero()->nHp[0] = hero()->nHp[1] = 1000;
    std::copy(kBox, kBox + 4, hero()->pHitBox);
    game->bNoLevel = false;
  }
  XPlayer* hero() const { return game->player; }
  bool walkedOff() const { return hero()->tileX() != 2 || hero()->tileY() != 2; }
  // Two tiles or more from the start: a blow's knockback does not bring the
  // hero back to where the next case starts (the units count the re-aims
  // on one tile to tell when they are stuck).
  bool wellOnItsWay() const { return std::abs(hero()->tileX() - 2) + std::abs(hero()->tileY() - 2) >= 2; }
  bool atRest() const {
    return Game::accessVar(game, 0, 0, false) == 4 && game->eventQueue.size() == 0 && hero()->cState[10] == 0;
  }
  // Ticks until `done` holds; false when it never did.
  template <typename Done>
  bool tickUntil(int maxTicks, Done done) {
    for (int i = 0; i < maxTicks; ++i) {
      if (done()) return true;
      Game::update(game, 0, 0);
    }
    return done();
  }
  // The finger the host's touch handlers would leave on the pad or on a
  // button, and its release.
  void hold(int dirKey, int actionKey) {
    hero()->nDirKey = dirKey;
    hero()->bPadActive = dirKey >= 0 ? 1 : 255;
    hero()->nActionKey = actionKey;
    canvas->nTouchCount = 1;
  }
  void release() {
    hold(-1, 0);
    canvas->nTouchCount = 0;
  }
  // A monster of group 6 in the map's corner, out of the hero's way, with
  // the trigger id given; it and the hero stand in the draw list that blows
  // search (the crafted rows lack the pictures that would put them there in
  // every state).
  XObj* monster(int triggerId = 0) {
    runSceneStart(asSceneStart(spawnUnit(kMonsterRow, 6)));
    XObj* unit = unitAt(game->units.size() - 1);
    unit->placeAt(0, 7, unit->ppAnimTable, unit->nKind, triggerId, kMonsterRow);
    unit->setState(0, 0, 0, false);  // standing, facing down
    std::copy(kBox, kBox + 4, unit->pHitBox);
    for (XObj* obj : {unit, static_cast<XObj*>(hero())}) {
      if (game->drawList.indexOf(obj) < 0) game->drawList.append(obj);
    }
    return unit;
  }
  // A box over the unit's point.
  static int16_t* around(const XObj* unit, int16_t* box) {
    box[0] = static_cast<int16_t>(unit->sAttr[0] - 20);
    box[1] = static_cast<int16_t>(unit->sAttr[1] - 20);
    box[2] = static_cast<int16_t>(unit->sAttr[0] + 20);
    box[3] = static_cast<int16_t>(unit->sAttr[1] + 20);
    return box;
  }
  // A monster's sure action hit on the hero with status effect `effect`
  // (1 knocks back, 2 stuns) at full chance.
  void strikeHero(int effect) {
    XObj* foe = armedMonster(effect);
    int16_t box[4];
    XObj::combatStep(foe, around(hero(), box), 13, 0, nullptr);
  }
  // A monster whose action hits surely, with status effect `effect` (0:
  // none) at full chance.
  XObj* armedMonster(int effect) {
    XObj* foe = monster();
    foe->cState[64] = 1;
    foe->cState[63] = 10;
    foe->cState[66] = static_cast<int8_t>(effect);
    foe->cState[80] = 100;
    return foe;
  }
  // A boss of one hit point with the trigger id given, killed by the
  // hero's sure blow.
  void killBoss(int triggerId = 0) {
    XObj* boss = monster(triggerId);
    boss->cState[13] = 2;
    boss->cState[27] = 3;
    boss->nHp[0] = boss->nHp[1] = 1;
    hero()->cState[64] = 1;
    int16_t box[4];
    XObj::combatStep(hero(), around(boss, box), 3, 0, nullptr);
    ASSERT_EQ(boss->nHp[0], 0);
    ASSERT_TRUE(game->bFightOver);
  }
  // A later script's walk wait: it ends, and the script goes on.
  void expectLaterWalkWaitEnds(const char* name) {
    game->nScriptTimer = 0;
    auto* record = new GameShare(kLaterSet, 12, 0, nullptr);
    record->game = game;
    game->eventQueue.append(record);
    Game::accessVar(game, 0, 19, true);
    EXPECT_TRUE(tickUntil(100, [&] { return game->nScriptTimer == 1500; })) << name << ": the walk wait hangs";
  }
};

// A hero with a path walks it without a finger to its end, whatever lets go
// of the script's hold meanwhile, and after a hurt that breaks into it;
// whatever else stops it before drops the path (a hurt too when a stun or a
// death ends it). Either way the hero ends at rest without a path, and a
// later walk wait ends.
TEST_F(HeroPathTest, AScriptedWalkEndsAtItsGoalOrWhereItIsStopped) {
  struct Case {
    const char* name;
    std::vector<int64_t> script;
    void (HeroPathTest::*interrupt)();  // once the hero is on its way
    bool reachesGoal;
    void (HeroPathTest::*settle)() = nullptr;  // once the finger is gone
  };
  const int64_t walk = kWalkToGoal;  // the cases' first command
  const auto act = [](int s, int u, int a, int b) -> int64_t {
    return kFirstVisit | 0x00900000u | (s << 17) | (u << 12) | (a << 6) | b;
  };
  const Case cases[] = {
      {"the script ends: free play lets go", {walk}, nullptr, true},
      {"a light-set unit's action wait ends",
       {spawnUnit(kSceneryRow, kSceneryGroup) | (1u << 24), placeUnit(kSceneryGroup, 6, 5) | (1u << 24), walk,
        act(2, kSceneryGroup, 0, 0)},
       nullptr, true},
      {"a camera scroll ends", {walk, act(5, 5, 3, 2)}, nullptr, true},
      {"a scene entry places the hero",
       {walk, kTargetSameMap | (1u << 24), kEnterAtThreeFive | (1u << 24)},
       nullptr, false},
      {"an attack", {walk}, &HeroPathTest::pressAttack, false},
      {"a stun", {walk}, &HeroPathTest::stun, false},
      {"a hurt: the walk goes on after it", {walk}, &HeroPathTest::hurt, true},
      {"a hurt with a stun", {walk}, &HeroPathTest::hurtAndStun, false},
      {"a heavy hurt", {walk}, &HeroPathTest::heavyHurt, false},
      {"the pad", {walk}, &HeroPathTest::pressPad, false},
      // Last: the revived hero is shielded from blows for a while.
      {"a hurt ending in death", {walk}, &HeroPathTest::hurtToDeath, false, &HeroPathTest::revive},
  };
  for (const Case& c : cases) {
    enter(c.script);
    if (c.interrupt != nullptr) {
      if (!tickUntil(100, [&] { return wellOnItsWay(); })) {
        ADD_FAILURE() << c.name << ": the hero never set off";
        continue;
      }
      (this->*c.interrupt)();
      for (int i = 0; i < 4; ++i) Game::update(game, 0, 0);
      release();
    }
    if (c.settle != nullptr) (this->*c.settle)();
    EXPECT_TRUE(tickUntil(600, [&] { return atRest(); })) << c.name;
    EXPECT_EQ(hero()->vPath->size(), 0) << c.name;
    if (c.reachesGoal) {
      EXPECT_EQ(hero()->tileX(), kGoalX) << c.name;
      EXPECT_EQ(hero()->tileY(), kGoalY) << c.name;
    } else {
      EXPECT_FALSE(hero()->tileX() == kGoalX && hero()->tileY() == kGoalY) << c.name;
    }
    expectLaterWalkWaitEnds(c.name);
    game->eventQueue.deleteAll<GameShare>();
  }
}

// While the end of a fight holds the hero's input, a hero walking on the
// pad stands once the finger is gone; a hero walking a scripted path walks
// it to its end. Either way a later walk wait ends.
TEST_F(HeroPathTest, AtTheEndOfAFightOnlyAScriptedPathWalksOn) {
  struct Case {
    const char* name;
    std::vector<int64_t> script;
    bool onThePad;
  };
  const Case cases[] = {{"walking on the pad", {}, true}, {"walking a scripted path", {kWalkToGoal}, false}};
  for (const Case& c : cases) {
    enter(c.script);
    ASSERT_TRUE(tickUntil(100, [&] { return Game::accessVar(game, 0, 0, false) == 4; })) << c.name;
    if (c.onThePad) hold(kPadRight, 0);
    ASSERT_TRUE(tickUntil(100, [&] { return walkedOff(); })) << c.name;
    ASSERT_EQ(hero()->cState[10], 1) << c.name;
    killBoss();
    release();
    EXPECT_TRUE(tickUntil(600, [&] { return atRest(); })) << c.name;
    EXPECT_EQ(hero()->vPath->size(), 0) << c.name;
    if (c.onThePad) {
      EXPECT_LT(hero()->tileX(), 11) << c.name << ": it stood before the map's edge";
    } else {
      EXPECT_EQ(hero()->tileX(), kGoalX) << c.name;
      EXPECT_EQ(hero()->tileY(), kGoalY) << c.name;
    }
    expectLaterWalkWaitEnds(c.name);
    game->eventQueue.deleteAll<GameShare>();
  }
}

// While the end of a fight holds the hero's input, a hero walking on the
// pad into a trigger cell stands as it meets the cell, before the level
// runs the cell's touch; the touch runs once, and the boss's death script
// gets past its walk wait, as does a later one.
TEST_F(HeroPathTest, AtTheEndOfAFightAPadWalkerStandsAtATriggerCell) {
  // A map wider than the screen: the hero meets only the cells in view.
  constexpr int kColumns = 40, kCellX = 6;
  enter({}, {{2 * kColumns + kCellX, kTouchSet}}, kColumns);
  ASSERT_TRUE(tickUntil(100, [&] { return Game::accessVar(game, 0, 0, false) == 4; }));
  // The pad walks the hero into the cell while the fight goes on: the touch
  // runs and the hero stands before the cell.
  hold(kPadRight, 0);
  ASSERT_TRUE(tickUntil(200, [&] { return game->scriptCounters[0] == 1; })) << "the cell's touch never ran";
  ASSERT_TRUE(tickUntil(20, [&] { return Game::accessVar(game, 0, 0, false) == 4; }));
  const int standX = hero()->sAttr[0];
  ASSERT_LT(hero()->tileX(), kCellX);
  // Held again, the pad sets the hero walking into the cell once more; the
  // boss dies before its step meets the cell.
  hold(kPadRight, 0);
  ASSERT_TRUE(tickUntil(20, [&] { return hero()->cState[10] == objtick::kWalk; }));
  ASSERT_EQ(Game::accessVar(game, 0, 0, false), 4);
  killBoss(kDeathSet);
  release();
  Game::update(game, 0, 0);
  ASSERT_EQ(Game::accessVar(game, 0, 0, false), 19) << "the step met the cell";
  EXPECT_EQ(hero()->cState[10], objtick::kIdle) << "the hero stands as it meets the cell";
  EXPECT_TRUE(tickUntil(600, [&] { return atRest() && game->scriptCounters[1] == 1; }))
      << "the death script's walk wait hangs";
  EXPECT_EQ(game->scriptCounters[0], 2) << "the cell's touch runs once more";
  EXPECT_EQ(hero()->sAttr[0], standX) << "the hero stands before the cell";
  expectLaterWalkWaitEnds("walking into the cell");
  // The slow motion of the boss's death runs out in free play (the counters
  // of its ramp are shared by every game the program makes).
  EXPECT_TRUE(tickUntil(100, [&] { return game->fTimeScale == 1.0f; }));
}

// A hero the script acts through (opcode 9, s 2, u 1) that a new game or a
// slot load frees leaves no pointer to it behind, also when no scene is
// entered afterwards (the new game's first map loads later; the slot's map
// cannot be loaded).
TEST_F(HeroPathTest, AFreedHeroIsNoLongerTheScriptsActor) {
  const int32_t actOnHero = asSceneStart(unitAction(2, 1, 0, 0));
  enter({});
  runSceneStart(actOnHero);
  ASSERT_EQ(game->scriptActor, hero());
  Game::startNewGame(game);
  script = game->script;  // the new game's interpreter
  EXPECT_EQ(game->scriptActor, nullptr) << "a new game";

  enter({});
  runSceneStart(actOnHero);
  ASSERT_EQ(game->scriptActor, hero());
  SaveManager* saves = SaveManager::shared(game);
  ASSERT_TRUE(saves->saveGame(1));
  writeFile(zarnformats::mapFileName(2), {});  // the slot's map is gone
  EXPECT_FALSE(saves->loadGame(1));
  EXPECT_TRUE(game->bNoLevel);
  EXPECT_NE(game->player, nullptr);
  EXPECT_EQ(game->scriptActor, nullptr) << "a failing slot load";
}

}  // namespace
