/*
 * Checks WeatherParticle movement on a 568 by 320 canvas with scripted draws. For falling types
 * the constructor draws x, speed, drift and y in that order, and a particle that leaves the area
 * draws a new start. The type passed to update selects how it moves and whether it moves on that
 * tick.
 */
#include <gtest/gtest.h>

#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/WeatherParticle.h"
#include "tests/support/scripted_random.h"

namespace {

class WeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start positions and wraps are measured against these sizes.
    canvas_.nCanvasWidth = 568;
    canvas_.nCanvasHeight = 320;
  }
  GameCanvas canvas_{GameCanvas::NoPacks{}};
  Game game_{&canvas_, 1};
};

TEST_F(WeatherTest, FallingParticlesDrawSpeedAndDriftFromTheRange) {
  struct Case {
    int speedRoll, driftRoll, speed, drift;
    bool square;
  };
  // randomUpTo(n) is |number mod (n + 1)|: 8 + 0..8 and 26 + 0..16.
  const Case cases[] = {
      {0, 0, 8, 26, false}, {8, 16, 16, 42, true}, {9, 17, 8, 26, false}, {1, 3, 9, 29, true},
  };
  // Rolls 9 and 17 exceed their ranges and wrap to 0, giving the minimum speed 8 and drift 26.
  for (const Case& c : cases) {
    zarntest::ScriptedRandom random({5, c.speedRoll, c.driftRoll, 7});
    WeatherParticle p(16, 2, &game_, 1);
    EXPECT_EQ(p.nPosX, 5);
    EXPECT_EQ(p.nSpeed, c.speed);
    EXPECT_EQ(p.nDrift, c.drift);
    // y is measured up from the bottom: the last draw 7 puts it at 320 - 7.
    EXPECT_EQ(p.nPosY, 320 - 7);
    EXPECT_EQ(p.nSpeed > p.nRange / 2, c.square);
  }
}

TEST_F(WeatherTest, PeriodTwoMovesEverySecondTick) {
  // The fourth draw, 320, gives y 0.
  zarntest::ScriptedRandom random({0, 0, 0, 320});  // starts at y 0
  WeatherParticle p(16, 2, &game_, 2);
  ASSERT_EQ(p.nPosY, 0);
  // With period 2 the first update does not move it; the second moves y by the speed 8 and lowers
  // the drift by 8, from 26 to 18.
  p.update(2);
  EXPECT_EQ(p.nPosY, 0);
  EXPECT_EQ(p.nDrift, 26);
  p.update(2);
  EXPECT_EQ(p.nPosY, 8);
  EXPECT_EQ(p.nDrift, 18);
  p.update(2);
  p.update(2);
  EXPECT_EQ(p.nPosY, 16);
}

TEST_F(WeatherTest, AFallenParticleStartsAgainAboveTheTop) {
  zarntest::ScriptedRandom random({0, 0, 0, 0});  // y 320
  // All-zero draws place it at y 320, so the first update finds it fallen.
  WeatherParticle p(16, 1, &game_, 1);
  random.script({1000, 100, 0, 0});
  p.update(1);
  // 1137 is 2 * 568 + 1: x is drawn over twice the width. The new speed 8 and drift 26 then take
  // one step in the same update.
  EXPECT_EQ(p.nPosX, 1000 % 1137);
  EXPECT_EQ(p.nPosY, -100);
  EXPECT_EQ(p.nSpeed, 8);
  EXPECT_EQ(p.nDrift, 26 - 8);
}

TEST_F(WeatherTest, MapDriftWrapsToTheRightOfTheMap) {
  game_.viewGeometry[8] = 640;
  game_.viewGeometry[9] = 400;
  game_.viewGeometry[10] = 40;
  game_.viewGeometry[11] = 25;
  zarntest::ScriptedRandom random({-194, 3});
  WeatherParticle p(16, 2, &game_, 4);
  // Type 4 draws x modulo viewGeometry[8] + 1.
  EXPECT_EQ(p.nPosX, 194 % 641);
  p.nPosX = -194;
  p.update(4);
  EXPECT_EQ(p.nPosX, -195);
  random.script({57, 99});
  p.update(4);
  // Past the left edge it wraps to viewGeometry[10] times the first constructor argument (16),
  // plus the new draw 57.
  EXPECT_EQ(p.nPosX, 40 * 16 + 57);
  EXPECT_EQ(p.nPosY, 99);
}

TEST_F(WeatherTest, StreaksRunLeftFast) {
  zarntest::ScriptedRandom random({0, 0, 10, 20});
  WeatherParticle p(16, 1, &game_, 6);
  EXPECT_EQ(p.nSpeed, 8);
  EXPECT_EQ(p.nPosX, 10);
  // One update moves it 160 to the left.
  p.update(6);
  EXPECT_EQ(p.nPosX, 10 - 160);
  random.script({100, 5, 0, 0});
  p.update(6);
  // Once off the left side it restarts at the canvas width plus the draw 100.
  EXPECT_EQ(p.nPosX, 568 + 100);
  EXPECT_EQ(p.nPosY, 5);
}

// Type 7 draws nothing when built, and updates with 7 or 5 leave it at 0, 0.
TEST_F(WeatherTest, OtherTypesStandStill) {
  zarntest::ScriptedRandom random;
  WeatherParticle p(16, 2, &game_, 7);
  p.update(7);
  p.update(5);
  EXPECT_EQ(p.nPosX, 0);
  EXPECT_EQ(p.nPosY, 0);
  EXPECT_EQ(random.drawn(), 0);
}

}  // namespace
