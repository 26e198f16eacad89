/*
 * Builds a combat level on top of the objects' fixture: a battle system, preloaded sounds, seven
 * animation rows with their lists, and UI groups for floating numbers. The helpers then place the
 * hero and foes on tiles and make them hittable through standReady; openMap lays free or walled
 * tiles. TearDown empties the draw list before the base fixture tears down.
 */
#include "tests/game/objects/combat_fixture.h"

#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"

namespace combattest {

void CombatTest::SetUp() {
  objtest::ObjectTest::SetUp();
  // Nothing more is built on a base that has already failed fatally.
  if (HasFatalFailure()) return;
  game_->battle = new BattleSystem(game_);
  canvas_->preloadSounds();
  // Drops whatever the preload recorded, so each test sees only the sounds it causes.
  sound.clear();
  // Frame 0 is plain; frame 6 carries box list 0 of the frame data (one
  // rectangle (-8, -6)..(12, 4)) and is the hit-rectangle frame of row 6.
  setAnimRows({52, 52, 20, 35, 53, 21, 22},
              {{{0, 0, 0, 0}},
               {{0, 0, 0, 0, 0, 0}, {0}, {0, 0, 0, 0, 0}},
               {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
               {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
               {{0}, {0, 0}},
               {{}},
               {{1, 1}}});
  setRowLists({kSparkRow, kCritRow}, {kEffectRow, kChainRow, kMarkRow, kEmptyRow, kBoxRow});
  // Floating numbers: groups 6 and 7 name the marker frame (three glyph
  // places); group 3 lends the digit glyph frames.
  fillGroup(canvas_->pUiGroup6, {objtest::kMarker});
  fillGroup(canvas_->pUiGroup7, {objtest::kMarker});
  fillGroup(canvas_->pUiGroup3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

void CombatTest::TearDown() {
  game_->drawList.removeAll();
  objtest::ObjectTest::TearDown();
}

void CombatTest::standReady(XObj* obj) {
  // Current and maximum hit points are both 1000. The box runs from -8 to 8 on each axis, 16 x 16.
  obj->nHp[0] = obj->nHp[1] = 1000;
  const int8_t box[4] = {-8, -8, 8, 8};
  for (int i = 0; i < 4; ++i) obj->pHitBox[i] = box[i];
  obj->bInView = true;
  game_->drawList.append(obj);
}

XObj* CombatTest::foe(int tileX, int tileY, int kind) {
  XObj* u = unit(tileX, tileY, kind);
  u->nKindNo = kind;
  u->cState[10] = 0;
  // Side 2 stands against the hero's side 1. cState[27] is the rank; tests raise it to 2 for an
  // elite and 3 for a boss.
  u->cState[13] = 2;
  u->cState[27] = 1;
  standReady(u);
  return u;
}

XPlayer* CombatTest::readyHero(int tileX, int tileY) {
  XPlayer* h = hero();
  // 1 << 4 puts kind 1 in the kind bits with divisor 0.
  h->placeAt(tileX, tileY, table(), 1 << 4, 0, 0);
  h->nKindNo = 1;
  h->cState[7] = 0;
  h->cState[10] = 0;
  h->cState[13] = 1;
  h->sAttr[27] = 1;
  standReady(h);
  return h;
}

void CombatTest::openMap(int wallColumn, int columns) {
  game_->cellMasks = new int32_t[5]{0xFF, 0, 0, 0, 0};
  game_->tileAttributes = new int16_t[2]{0, 0};  // tile 1: no solid quarter
  game_->tileLayer = new int32_t*[kRows];
  for (int r = 0; r < kRows; ++r) {
    game_->tileLayer[r] = new int32_t[columns];
    // Tile 0 goes in the wall column and tile 1 everywhere else; tile 1's attributes are 0, so it
    // has no solid quarter.
    for (int c = 0; c < columns; ++c) game_->tileLayer[r][c] = c == wallColumn ? 0 : 1;
  }
}

void CombatTest::learn(int skill, int level) { hero()->pSkillSlots[skill][1] = static_cast<int16_t>(level); }

std::string CombatTest::floatingDigits(const std::vector<RVX::FrameDraw>& frames) const {
  std::string digits;
  for (const RVX::FrameDraw& f : frames) {
    // Only parts 0..9 of group 3 are digits. Group 3 holds thirteen frames, and the rest are
    // skipped.
    if (f.group == canvas_->pUiGroup3 && f.part >= 0 && f.part <= 9) digits += static_cast<char>('0' + f.part);
  }
  return digits;
}

}  // namespace combattest
