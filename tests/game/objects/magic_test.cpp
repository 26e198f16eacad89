// Magic effects: starting, the effect list's order and reuse, movement,
// chains, damage and drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/Magic.h"
#include "game/objects/XPlayer.h"
#include "tests/game/objects/combat_fixture.h"
#include "tests/support/draw_recorder.h"

namespace combattest {
namespace {

constexpr int kEffectKind = 20;
constexpr int kChainKind = 35;

TEST(LineStepTest, StepsAlongTheLongerAxis) {
  struct Case {
    int x1, y1, x2, y2, cx, cy, step;
    float x, y;
  };
  const Case cases[] = {
      {0, 0, 10, 5, 0, 0, 2, 2, 1},     // mostly across, to the right
      {10, 0, 0, 5, 10, 0, 2, 8, 1},    // to the left
      {3, 0, 3, 10, 3, 0, 4, 3, 4},     // straight down
      {0, 10, 5, 0, 0, 10, 2, 1, 8},    // mostly up
      {0, 4, 10, 4, 0, 4, 3, 3, 4},     // level
      {0, 0, 30000, 20000, 0, 0, 300, 300, 200},  // far apart: no overflow
  };
  for (const Case& c : cases) {
    const e2d::CCPos2 p = XObj::lineStep(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.step);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_FLOAT_EQ(p.y, c.y);
  }
}

class MagicTest : public CombatTest {
 protected:
  // A free-standing effect at depth `key`, live and sorted.
  Magic* keyed(int key) {
    auto* m = new Magic(game_);
    m->rEffect->bytes[3] = 0;
    m->rEffect->bytes[11] = 1;
    m->sPos[1] = static_cast<int16_t>(key);
    return m;
  }
  // A monster caster off the draw list.
  XObj* caster() {
    XObj* c = unit(8, 8, 3);
    c->cState[13] = 2;
    return c;
  }
};

TEST_F(MagicTest, EqualDepthsGoInFrontOfTheFirstAndBehindTheLast) {
  Magic* a = keyed(10);
  Magic* b = keyed(20);
  Magic* c = keyed(30);
  for (Magic* m : {a, b, c}) ASSERT_TRUE(battle()->insertEffect(m, false));
  Magic* first = keyed(10);
  Magic* last = keyed(30);
  Magic* middle = keyed(20);
  EXPECT_TRUE(battle()->insertEffect(first, false));
  EXPECT_TRUE(battle()->insertEffect(last, false));
  EXPECT_TRUE(battle()->insertEffect(middle, false));
  const std::vector<Magic*> order = {first, a, b, middle, c, last};
  ASSERT_EQ(battle()->vEffects.size(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(effect(i), order[i]) << i;

  Magic* unsorted = keyed(5);
  unsorted->rEffect->bytes[11] = 0;
  EXPECT_FALSE(battle()->insertEffect(unsorted, false));
  EXPECT_TRUE(battle()->insertEffect(unsorted, true));
  Magic* finished = keyed(5);
  finished->finish();
  EXPECT_FALSE(battle()->insertEffect(finished, true));
  delete finished;
}

// When every effect of the list has the same depth, the first and the last
// key are equal: a new effect of that depth goes in front.
TEST_F(MagicTest, AKeyEqualToBothEndsGoesInFront) {
  Magic* a = keyed(10);
  ASSERT_TRUE(battle()->insertEffect(a, false));
  Magic* b = keyed(10);
  ASSERT_TRUE(battle()->insertEffect(b, false));
  Magic* c = keyed(10);
  ASSERT_TRUE(battle()->insertEffect(c, false));
  const std::vector<Magic*> order = {c, b, a};
  ASSERT_EQ(battle()->vEffects.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(effect(i), order[i]) << i;
}

TEST_F(MagicTest, FinishedEffectsAreReusedAndTheListStopsAtNinetyNine) {
  XPlayer* h = readyHero();
  ASSERT_TRUE(battle()->spawnMagic(50, 50, 0, kEffectKind, 46, h, nullptr));
  ASSERT_TRUE(battle()->spawnMagic(60, 60, 0, kEffectKind, 46, h, nullptr));
  Magic* old = effect(0);
  EXPECT_EQ(old->rEffect->bytes[13], 1);
  EXPECT_EQ(effect(1)->rEffect->bytes[13], 2);
  old->finish();
  ASSERT_TRUE(battle()->spawnMagic(70, 70, 0, kEffectKind, 46, h, nullptr));
  EXPECT_EQ(battle()->vEffects.size(), 2);
  EXPECT_EQ(effect(1), old);
  EXPECT_EQ(old->rEffect->bytes[13], 0);  // its former place
  for (int i = 2; i < 99; ++i) ASSERT_TRUE(battle()->spawnMagic(80, 80, 0, kEffectKind, 46, h, nullptr));
  EXPECT_FALSE(battle()->spawnMagic(80, 80, 0, kEffectKind, 46, h, nullptr));
  EXPECT_EQ(battle()->vEffects.size(), 99);
}

// The level steps each live effect once a tick and passes the free ones by
// (a free effect that were stepped would let go of its caster).
TEST_F(MagicTest, TheLevelStepsOnlyLiveEffects) {
  XPlayer* h = readyHero();
  ASSERT_TRUE(battle()->spawnMagic(50, 50, 0, kEffectKind, 46, h, nullptr));
  ASSERT_TRUE(battle()->spawnMagic(60, 60, 0, kEffectKind, 46, h, nullptr));
  Magic* live = effect(0);
  Magic* free = effect(1);
  free->rEffect->bytes[3] = -1;  // list 255: a free record
  free->pCaster = h;
  auto state = [](const Magic* m) {
    std::vector<int> v(m->rEffect->bytes, m->rEffect->bytes + 27);
    v.insert(v.end(), m->sPos, m->sPos + 6);
    return v;
  };
  const std::vector<int> before = state(live);
  Game::updateEffects(game_);
  EXPECT_NE(state(live), before);
  EXPECT_EQ(free->pCaster, h);
}

TEST_F(MagicTest, AProjectileIgnoresTilesAndStopsAtTheMapEdge) {
  openMap(8);  // a wall of empty cells across the way
  XPlayer* h = readyHero();
  ASSERT_TRUE(battle()->spawnMagic(h->sAttr[0], h->sAttr[1], 1, kEffectKind, 14, h, nullptr));
  Magic* m = effect(0);
  EXPECT_EQ(m->sPos[2], 1250);
  int ticks = 0;
  while (m->isLive() && ticks < 50) {
    m->update(0);
    ++ticks;
    EXPECT_LT(m->sPos[0], 320);
  }
  EXPECT_FALSE(m->isLive());
  EXPECT_EQ(ticks, 7);  // 72 + 6 x 41 = 318 is the last point on the map
  EXPECT_EQ(m->sPos[0], 318);
  EXPECT_EQ(m->pCaster, nullptr);

  // A skill projectile that collides with tiles stops at the wall.
  // Row 6's frames give it a hit box (-5, -7)..(6, 8).
  h->cState[71] = 0;
  h->cState[70] = 1;
  h->cState[73] = 10;
  game_->player = nullptr;  // cast as if by another unit of the hero side
  ASSERT_TRUE(battle()->spawnMagic(h->sAttr[0], h->sAttr[1], 1, 22, 38, h, nullptr));
  game_->player = h;
  Magic* skill = effect(0);
  for (int i = 0; i < 10 && skill->isLive(); ++i) skill->update(0);
  EXPECT_FALSE(skill->isLive());
  EXPECT_LT(skill->sPos[0], 8 * 16);
}

// A monster's shot flies left from the map's right end. Only the shots of
// type 39 aimed along a line (modes 2 and 5) count their way and end at
// their range (120 pixels in mode 2, 1720 in mode 5); the others fly on to
// the map's edge.
TEST_F(MagicTest, OnlyAimedShotsEndAtTheirRange) {
  openMap(-1, 125);  // 2000 pixels across
  readyHero(2, 1);   // the aimed shots' target, out of their reach
  struct Case {
    int type, mode;
    bool endsAtRange;
  };
  const Case cases[] = {{39, 2, true}, {39, 5, true}, {39, 1, false},
                        {39, 7, false}, {38, 1, false}, {38, 2, false}};
  for (const Case& c : cases) {
    XObj* monster = unit(120, 8, 3);
    monster->cState[13] = 2;
    monster->cState[70] = static_cast<int8_t>(c.mode);
    monster->cState[71] = 1;   // meets units only
    monster->cState[73] = 40;  // line step
    const int startX = monster->sAttr[0];
    ASSERT_TRUE(battle()->spawnMagic(startX, monster->sAttr[1], 3, kEffectKind, c.type, monster, nullptr));
    Magic* m = effect(battle()->vEffects.size() - 1);
    const int range = m->sPos[2];
    int ticks = 0;
    for (; m->isLive() && ticks < 100; ++ticks) m->update(0);
    EXPECT_FALSE(m->isLive()) << c.type << " mode " << c.mode;
    if (c.endsAtRange) {
      EXPECT_EQ(ticks, range / 40) << c.type << " mode " << c.mode;
      EXPECT_EQ(m->sPos[3], range) << c.type << " mode " << c.mode;
    } else {
      EXPECT_EQ(range, 1720) << c.type << " mode " << c.mode;
      EXPECT_LT(m->sPos[0], 40) << c.type << " mode " << c.mode << ": stopped by the edge";
      EXPECT_EQ(m->sPos[3], 0) << c.type << " mode " << c.mode;
    }
  }
}

TEST_F(MagicTest, NothingBecomesOneBeforeTheCritical) {
  XPlayer* h = readyHero();
  h->sCombat[0] = 100;
  learn(17, 20);  // critical 150 + 100
  XObj* target = foe();
  ASSERT_TRUE(battle()->spawnMagic(0, 0, 0, kEffectKind, 46, h, nullptr));
  Magic* m = effect(0);
  m->sPos[4] = 0;
  m->applyDamage(target, 1, 0, h, 1);
  EXPECT_EQ(target->nHp[0], 998);
  EXPECT_EQ(static_cast<FloatingText*>(target->vFloatingTexts->at(0))->value, 2);
  EXPECT_EQ(h->nComboHits, 1);
}

TEST_F(MagicTest, AKillByAnEffectPassesThroughHurt) {
  XPlayer* h = readyHero();
  XObj* target = foe();
  target->nHp[0] = 1;
  ASSERT_TRUE(battle()->spawnMagic(0, 0, 0, kEffectKind, 46, h, nullptr));
  effect(0)->sPos[4] = 10;
  rng.script({99});
  effect(0)->applyDamage(target, 1, 0, h, 1);
  EXPECT_EQ(target->nHp[0], 0);
  EXPECT_EQ(target->cState[10], 8);
}

// An effect finds a unit immune while it acts an attack or a skill or waits
// to revive: its stun and freeze end and it does not react. A rising unit,
// or one in its gesture, reacts (hurt).
TEST_F(MagicTest, EffectImmunityHoldsForActionsAndTheReviveWaitOnly) {
  XPlayer* h = readyHero();
  struct Case {
    int state;
    bool immune;
  };
  for (const Case& c : {Case{13, true}, Case{14, true}, Case{104, true}, Case{96, false}, Case{93, false}}) {
    XObj* target = foe();
    target->cState[10] = static_cast<int8_t>(c.state);
    target->sCombat[9] = 7;
    target->sCombat[11] = 7;
    ASSERT_TRUE(battle()->spawnMagic(0, 0, 0, kEffectKind, 46, h, nullptr));
    rng.script({99});
    effect(battle()->vEffects.size() - 1)->applyDamage(target, 1, 0, h, 1);
    EXPECT_EQ(target->cState[10], c.immune ? c.state : 8) << c.state;
    EXPECT_EQ(target->sCombat[9], c.immune ? 0 : 7) << c.state;
    if (c.immune) {
      EXPECT_EQ(target->sCombat[11], 0) << c.state;
    }
  }
}

TEST_F(MagicTest, TypeTwentyTwoGoesOnAsKindThirtyFiveOnListsOneAndTwo) {
  XPlayer* h = readyHero();
  ASSERT_TRUE(battle()->spawnMagic(100, 100, 0, kEffectKind, 22, h, nullptr));
  struct Phase {
    int kind, list;
  };
  for (const Phase& p : {Phase{kChainKind, 1}, Phase{kChainKind, 2}}) {
    for (int tick = 0; tick < 3; ++tick) effect(0)->update(0);
    ASSERT_EQ(battle()->vEffects.size(), 1);
    EXPECT_EQ(effect(0)->rEffect->bytes[4], p.kind);
    EXPECT_EQ(effect(0)->rEffect->bytes[3], p.list);
    EXPECT_EQ(effect(0)->rEffect->bytes[15], 22);
  }
  for (int tick = 0; tick < 3; ++tick) effect(0)->update(0);
  EXPECT_FALSE(effect(0)->isLive());
}

TEST_F(MagicTest, MonsterStatusEffectsAreHalvedByTheFourthLevelOfSkillFortyOne) {
  XPlayer* h = readyHero();
  XObj* monster = caster();
  monster->cState[66] = 3;  // freeze
  monster->cState[63] = 10;
  monster->cState[72] = 1;
  for (int level : {3, 4, 5}) {
    learn(41, level);
    h->sCombat[11] = 0;
    ASSERT_TRUE(battle()->spawnMagic(0, 0, 0, kEffectKind, 39, monster, nullptr));
    rng.script({99, 0});  // no critical; the status roll hits
    effect(battle()->vEffects.size() - 1)->applyDamage(h, 1, 0, monster, 1);
    EXPECT_EQ(h->sCombat[11], level == 4 ? 20 : 40) << level;
  }
}

TEST_F(MagicTest, AModeTwoProjectileAimsAtTheNearestUnitsByTileDistance) {
  XObj* monster = caster();
  monster->cState[70] = 2;
  monster->cState[73] = 4;
  monster->cState[0] = 5;
  monster->cState[1] = 25;
  XObj* near = foe(6, 12);
  near->cState[1] = 25;  // one tile away
  XObj* far = foe(10, 12);
  far->cState[0] = 25;  // 20 across and 20 up: dx + dy is 0, yet it is 40 away
  far->cState[1] = 5;
  ASSERT_TRUE(battle()->spawnMagic(monster->sAttr[0], monster->sAttr[1], 1, kEffectKind, 38, monster,
                                   nullptr));
  Magic* m = effect(0);
  EXPECT_EQ(m->nTargetX, near->sAttr[0]);
  EXPECT_EQ(m->nTargetY, near->sAttr[1]);
}

TEST_F(MagicTest, AnEffectWithoutFramesDrawsNothing) {
  XPlayer* h = readyHero();
  ASSERT_TRUE(battle()->spawnMagic(40, 40, 0, 21, 46, h, nullptr));
  Magic* empty = effect(0);
  ASSERT_TRUE(battle()->spawnMagic(40, 40, 0, kEffectKind, 46, h, nullptr));
  Magic* framed = effect(0) == empty ? effect(1) : effect(0);  // same depth: in front
  zarntest::DrawRecorder rec;
  empty->paint(port(), nullptr);
  EXPECT_TRUE(rec.frames().empty());
  framed->paint(port(), nullptr);
  EXPECT_EQ(rec.frames().size(), 1u);
}

TEST_F(MagicTest, AnEffectEndsWithItsDeletedCaster) {
  readyHero();
  XObj* monster = new XObj(game_);
  monster->allocAttributes(true);
  monster->cState[13] = 2;
  ASSERT_TRUE(battle()->spawnMagic(40, 40, 0, kEffectKind, 46, monster, nullptr));
  Magic* m = effect(0);
  EXPECT_EQ(m->pCaster, monster);
  delete monster;
  EXPECT_FALSE(m->isLive());
  EXPECT_EQ(m->pCaster, nullptr);
  m->update(0);
  EXPECT_EQ(m->pCaster, nullptr);
}

TEST_F(MagicTest, StandingEffectsHitUnitsInTheirFrameRectangles) {
  XPlayer* h = readyHero();
  XObj* target = foe(5, 5);
  // Row 6's frames carry the rectangle (-8, -6)..(12, 4) around the effect,
  // which stands on the foe.
  ASSERT_TRUE(battle()->spawnMagic(target->sAttr[0], target->sAttr[1], 0, 22, 46, h, nullptr));
  Magic* m = effect(0);
  m->sPos[4] = 10;
  rng.script({99});
  m->update(0);
  EXPECT_EQ(target->nHp[0], 990);
  EXPECT_EQ(target->cState[10], 8);
  m->update(0);                      // the last frame wraps: the effect ends
  EXPECT_FALSE(m->isLive());
  EXPECT_EQ(target->nHp[0], 990);
}

}  // namespace
}  // namespace combattest
