#pragma once
// A level for object tests: a canvas without packs whose data tables the
// test fills, its level controller with the interpreter and the combat
// bookkeeping, a running scene with the object layers (child 2 with
// children 3 and 5), the drawing port over a headless surface, a temporary
// resource root and a scripted random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/BattleSystem.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"
#include "tests/game/runtime/runtime_fixture.h"
#include "tests/support/data_table.h"
#include "tests/support/port_fixture.h"
#include "tests/support/scripted_random.h"

namespace e2d {
class CCNode;
}

namespace zarntest {

class ObjectsTest : public RuntimeFilesTestOn<PortTest> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts a table into data set n of the canvas (the canvas releases it).
  void setTable(int n, const std::vector<TableRow>& rows, int columns);
  // The hero and the pet of the level, made on first use with the full set.
  XPlayer* hero();
  XPet* pet();
  // A unit with the full set and an animation table of `lists` lists of
  // `frames` frames, kind number `kind`.
  XObj* unit(int kind = 5, int lists = 4, int frames = 3);
  // The scene layer under scene child 2 with that tag.
  e2d::CCNode* layer(int tag);

  ScriptedRandom rng;                // the game's random numbers
  GameCanvas* canvas = nullptr;
  Game* game = nullptr;
  std::vector<XObj*> made;           // units the test made (deleted after it)
  std::vector<int16_t**> tables;     // animation tables the test made

 private:
  XPlayer* hero_ = nullptr;
  XPet* pet_ = nullptr;
};

// Gives the running scene fresh object layers: child 2 with children 3
// and 5 (the scene is made once per test program).
void prepareObjectLayers();
// Empties the running scene.
void clearObjectLayers();

// An animation table of `lists` lists of `frames` frame ids each.
int16_t** makeAnimTable(int lists, int frames);
void releaseAnimTable(int16_t** table);

}  // namespace zarntest
