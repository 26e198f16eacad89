#pragma once
// A level for the combat tests: the objects' fixture (an orthogonal map of
// 16-pixel tiles, the hero, the scene layers) with the combat bookkeeping,
// the spark rows (normal spark 4 frames, critical spark 6, miss mark 5),
// effect and head-mark rows, digit frames for floating numbers, and units
// that stand in the draw list with a 16 x 16 hit box, ready to be hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/runtime/Vector.h"
#include "tests/game/objects/object_fixture.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace combattest {

// Animation rows of the fixture, by number.
enum Row : int {
  kSparkRow = 0,     // kind 52: list 0 the normal spark (4 frames)
  kCritRow = 1,      // kind 52: list 0 the critical spark (6), list 2 the miss mark (5)
  kEffectRow = 2,    // kind 20: three lists of 3 plain frames
  kChainRow = 3,     // kind 35: three lists of 3 plain frames
  kMarkRow = 4,      // kind 53: two head-mark lists
  kEmptyRow = 5,     // kind 21: one list without frames
  kBoxRow = 6,       // kind 22: one list of 2 frames carrying the hit rectangle
};

class CombatTest : public objtest::ObjectTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A unit of the enemy side (rank 1) on a tile, in the draw list, with
  // 1000 hit points and a 16 x 16 hit box.
  XObj* foe(int tileX = 5, int tileY = 5, int kind = 3);
  // The hero on a tile, in the draw list, ready to attack (level 1).
  XPlayer* readyHero(int tileX = 4, int tileY = 5);
  // Lays the map's tiles, `columns` across: every cell free, except the
  // cells of column `wallColumn` (none when negative), which have no tile
  // and block.
  void openMap(int wallColumn = -1, int columns = kColumns);
  // 1000 hit points, a 16 x 16 hit box, in view and in the draw list.
  void standReady(XObj* obj);
  // The hero's skill slot s at a level.
  void learn(int skill, int level);
  // An attack rectangle over the whole map.
  int16_t* everywhere() { return wholeMap_; }
  // The digits of the floating numbers among the recorded frame draws, in
  // the order drawn.
  std::string floatingDigits(const std::vector<RVX::FrameDraw>& frames) const;
  BattleSystem* battle() const { return game_->battle; }
  // The effect of the effect list at index i.
  Magic* effect(int i) const { return static_cast<Magic*>(battle()->vEffects.at(i)); }

  zarntest::ScriptedRandom rng;
  zarntest::RecordingSound sound;

 private:
  int16_t wholeMap_[4] = {-2000, -2000, 2000, 2000};
};

}  // namespace combattest
