// How far hurt, heavy hurt and dying push a unit, on an open map.
#include <gtest/gtest.h>

#include "tests/game/objects/level_fixture.h"

namespace {

constexpr int kFrames = 5;
constexpr int kLists = 32;

class KnockbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = new int16_t*[kLists];
    for (int i = 0; i < kLists; ++i) table_[i] = new int16_t[kFrames]();
  }
  void TearDown() override {
    for (int i = 0; i < kLists; ++i) delete[] table_[i];
    delete[] table_;
  }

  // The pixels a unit moves right during one animation of a state: a frame
  // every 3 ticks and the frame's moves once per frame.
  int pushed(int state, int knockKind) {
    zarntest::Level level(20, 15);
    XObj* unit = level.addUnit(5, 5, 3);
    unit->ppAnimTable = table_;
    unit->nHp[0] = unit->nHp[1] = 100;
    unit->cKnockKind = static_cast<int8_t>(knockKind);
    unit->cKnockDir = 1;
    unit->cState[75] = 3;
    unit->setState(0, 0, state, false);
    unit->cKnockKind = static_cast<int8_t>(knockKind);
    const int x = unit->sAttr[0];
    for (int t = 0; t < 3 * kFrames && unit->cState[10] == state; ++t) unit->update(0, 0);
    return unit->sAttr[0] - x;
  }

  int16_t** table_ = nullptr;
};

TEST_F(KnockbackTest, HurtPushesByKnockKind) {
  const struct {
    int kind, pixels;
  } cases[] = {{1, 8}, {2, 12}, {3, 24}, {4, 24}, {6, 18}, {7, 18}, {11, 18}, {5, 0}, {8, 0}};
  for (const auto& c : cases) EXPECT_EQ(pushed(8, c.kind), c.pixels) << c.kind;
}

TEST_F(KnockbackTest, HeavyHurtPushesFourPixelsOnItsSecondAndThirdFrames) {
  EXPECT_EQ(pushed(101, 0), 8);
}

TEST_F(KnockbackTest, DyingUnitsSlideTwoPixelsATickOverTheirFirstFourFrames) {
  // Frame 0 shows for two ticks (the third steps to frame 1), frames 1-3
  // for three each.
  EXPECT_EQ(pushed(5, 0), 2 * (2 + 3 * 3));
}

TEST_F(KnockbackTest, ImmobileUnitsAreNotPushed) {
  zarntest::Level level(20, 15);
  XObj* unit = level.addUnit(5, 5, 3);
  unit->ppAnimTable = table_;
  unit->nHp[0] = unit->nHp[1] = 100;
  unit->cState[25] = 4;
  unit->cKnockKind = 3;
  unit->cKnockDir = 1;
  unit->setState(0, 0, 8, false);
  const int x = unit->sAttr[0];
  for (int t = 0; t < 15; ++t) unit->update(0, 0);
  EXPECT_EQ(unit->sAttr[0], x);
}

}  // namespace
