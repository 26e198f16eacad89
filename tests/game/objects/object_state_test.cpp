// Entering a state: the stored bytes and the animation each state shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/CCParticleSystem.h"
#include "game/runtime/GameCanvas.h"
#include "tests/game/objects/object_fixture.h"
#include "tests/support/recording_sound.h"

namespace {

using objtest::ObjectTest;

class SetStateTest : public ObjectTest {
 protected:
  // If the base SetUp stopped on a fatal assertion, the unit is never fetched and obj_ stays
  // nullptr, so the test body does not run on a half-built level.
  void SetUp() override {
    ObjectTest::SetUp();
    if (HasFatalFailure()) return;
    obj_ = unit();
  }
  // Reads the animation byte as unsigned, so a stored -1 ("no animation") reads as 255; the state
  // 105 case below expects exactly that.
  int anim() const { return static_cast<uint8_t>(obj_->cState[7]); }
  XObj* obj_ = nullptr;
};

TEST_F(SetStateTest, StoresTheArgumentsAndPicksTheFacingAnimation) {
  struct Case {
    int dir, facing, state;
    bool keep;
    int anim;
  };
  // Worked examples: direction 5 with facing 3 gives animation 5 mod 4 = 1, but with keepFacing
  // the passed facing 3 is used; walk adds 4 to the facing, so facing 3 gives 7. The last two
  // codes fall through to the facing alone, 2.
  const Case cases[] = {
      {5, 3, 0, false, 1},   // a direction above 3 gives the facing, mod 4
      {5, 3, 0, true, 3},    // keepFacing takes the facing as passed
      {2, 3, 1, false, 7},   // walk 4 + 3; direction 2 is not above 3
      {0, 2, 2, false, 80},  // receive
      {0, 1, 9, false, 13},  // hold
      {0, 3, 11, false, 23}, {0, 0, 12, false, 20},  // fly, hover
      {0, 2, 46, false, 6},  // walk in place
      {0, 1, 94, false, 8}, {0, 1, 95, false, 8},
      {0, 1, 96, false, 2}, {0, 1, 101, false, 11}, {0, 1, 103, false, 10},
      {0, 1, 105, false, 255},
      {6, 1, 106, false, 6}, {7, 1, 107, false, 7},
      {0, 2, 200, false, 2}, {0, 2, 10, false, 2},  // no rule of their own
  };
  for (const Case& c : cases) {
    // The combo byte, the frame step and byte 43 are first set away from their defaults, so the
    // checks below show that setState itself puts them back (byte 43 to 255, step to 1, frame to
    // 0).
    obj_->cState[12] = 2;
    obj_->cFrameStep = 5;
    obj_->cState[43] = 1;
    obj_->setState(c.dir, c.facing, c.state, c.keep);
    EXPECT_EQ(anim(), c.anim) << c.state << " " << c.dir;
    // Direction and state are stored as signed bytes, so a code such as 200 is compared through
    // the same int8_t cast.
    EXPECT_EQ(obj_->cState[9], static_cast<int8_t>(c.dir));
    EXPECT_EQ(obj_->cState[11], c.facing);
    EXPECT_EQ(obj_->cState[10], static_cast<int8_t>(c.state));
    EXPECT_EQ(static_cast<uint8_t>(obj_->cState[43]), 255);
    EXPECT_EQ(obj_->cFrameStep, 1);
    EXPECT_EQ(obj_->cState[6], 0);
  }
}

// Code 200 clears combo byte 12 from 2 to 0. Code 102 fixes its frame at 9, while 104 takes its
// starting frame from byte 99, here 3.
TEST_F(SetStateTest, IdleAndUnknownCodesResetTheComboAndTheHeavyHurtsPickTheirFrames) {
  obj_->cState[12] = 2;
  obj_->setState(0, 1, 200, false);
  EXPECT_EQ(obj_->cState[12], 0);
  obj_->setState(0, 1, 102, false);
  EXPECT_EQ(anim(), 10);
  EXPECT_EQ(obj_->cState[6], 9);
  obj_->cState[99] = 3;
  obj_->setState(0, 1, 104, false);
  EXPECT_EQ(anim(), 9);
  EXPECT_EQ(obj_->cState[6], 3);
}

TEST_F(SetStateTest, AttacksCountTheComboStepBySide) {
  zarntest::RecordingSound sound;
  // Sounds are preloaded and the record cleared, so only the effects played by the two setState
  // calls are counted.
  canvas_->preloadSounds();
  sound.clear();
  obj_->cState[12] = 1;
  obj_->setState(0, 2, 3, false);
  // Combo step 1 on side 0 adds 4 to base 20 plus facing 2; on side 1 (byte 13) step 2 uses base
  // 24 and adds 8, giving 34, and leaves the hero waiting for the next combo press.
  EXPECT_EQ(anim(), 20 + 2 + 4);
  obj_->cState[13] = 1;
  obj_->cState[12] = 2;
  obj_->setState(0, 2, 3, false);
  EXPECT_EQ(anim(), 24 + 2 + 8);
  EXPECT_EQ(hero()->bAwaitingCombo, 1);
  EXPECT_THAT(sound.effectsPlayed(), ::testing::ElementsAre("attack.wav", "attack.wav"));
}

TEST_F(SetStateTest, AttackFacingFollowsTheHerosPadKey) {
  const struct {
    int key, facing;
  } cases[] = {{-3, 3}, {-11, 3}, {104, 3}, {-4, 1}, {-13, 1}, {106, 1}, {102, 2}, {108, 0}, {5, 2}};
  for (const auto& c : cases) {
    hero()->nDirKey = c.key;
    obj_->setState(0, 2, 3, false);
    EXPECT_EQ(obj_->cState[11], c.facing) << c.key;
    EXPECT_EQ(anim(), 20 + c.facing) << c.key;
  }
}

TEST_F(SetStateTest, HurtPicksByKnockKindAndSide) {
  const struct {
    int knock, anim;
  } cases[] = {{1, 17}, {4, 17}, {6, 21}, {8, 21}, {11, 21}, {5, 9}, {0, 9}};
  for (const auto& c : cases) {
    obj_->cKnockKind = static_cast<int8_t>(c.knock);
    obj_->setState(0, 1, 8, false);
    EXPECT_EQ(anim(), c.anim) << c.knock;
  }
  // On the hero's side the knock kind is not consulted: state 8 gives 9 even with kind 1, while
  // states 5 and 6 give 17 and 60.
  obj_->cState[13] = 1;
  obj_->cKnockKind = 1;
  obj_->setState(0, 1, 8, false);
  EXPECT_EQ(anim(), 9);
  obj_->setState(0, 1, 5, false);
  EXPECT_EQ(anim(), 17);
  obj_->setState(0, 1, 6, false);
  EXPECT_EQ(anim(), 60);
}

TEST_F(SetStateTest, ActionStatesTakeTheirAnimationFromTheParameterBytes) {
  // Byte 61 is the base animation and byte 62 the mode: mode 4 adds the facing (40 + 2 = 42), mode
  // 1 uses the base as it is.
  obj_->cState[61] = 40;
  for (int state : {13, 33, 37, 42}) {
    obj_->cState[62] = 4;
    obj_->setState(0, 2, state, false);
    EXPECT_EQ(anim(), 42) << state;
    obj_->cState[62] = 1;
    obj_->setState(0, 2, state, false);
    EXPECT_EQ(anim(), 40) << state;
    // Another mode keeps the animation shown and restarts at frame 0.
    obj_->cState[62] = 2;
    obj_->cState[7] = 17;
    obj_->cState[6] = 3;
    obj_->setState(0, 2, state, false);
    EXPECT_EQ(anim(), 17) << state;
    EXPECT_EQ(obj_->cState[6], 0);
  }
}

TEST_F(SetStateTest, WithoutATableTheAnimationIsNone) {
  // The cell is placed with a null animation table; every state then stores -1, as does the
  // fixture's unit once its table pointer is cleared.
  auto* cell = new XObj(game_);
  cell->allocAttributes(false);
  game_->units.append(cell);
  cell->placeAt(1, 1, nullptr, 0, 3, 0);
  cell->cState[7] = 0;
  for (int state : {0, 1, 3, 14, 96}) {
    cell->setState(0, 1, state, false);
    EXPECT_EQ(cell->cState[7], -1) << state;
  }
  obj_->ppAnimTable = nullptr;
  obj_->setState(0, 1, 1, false);
  EXPECT_EQ(obj_->cState[7], -1);
}

TEST_F(SetStateTest, ALightObjectKeepsItsLastAttackerByte) {
  // allocAttributes(false) gives the short attribute set; setState must not write past its state
  // bytes, and the action states below leave the frame at 0.
  auto* cell = new XObj(game_);
  cell->allocAttributes(false);
  game_->units.append(cell);
  cell->cState[13] = 0;
  cell->setState(0, 1, 0, false);
  // Its state bytes end at 13: nothing was written past them (the sanitizer
  // watches), and the side byte is untouched.
  EXPECT_EQ(cell->cState[13], 0);
  // With a table its action states have no parameter bytes to read.
  cell->ppAnimTable = table();
  for (int state : {13, 14, 33, 96, 104}) {
    cell->setState(0, 1, state, false);
    EXPECT_EQ(cell->cState[6], 0) << state;
  }
  // The last state entered, 104, picks animation 9 here as it does on a full unit.
  EXPECT_EQ(cell->cState[7], 9);
}

TEST_F(SetStateTest, ABossRisingTellsTheCanvas) {
  // Entering state 96 tells the canvas only when byte 27 is 3; the boss rise then lasts 90 ticks.
  obj_->setState(0, 1, 96, false);
  EXPECT_EQ(canvas_->cBossRise, 0);
  obj_->cState[27] = 3;
  obj_->setState(0, 1, 96, false);
  EXPECT_EQ(canvas_->cBossRise, 1);
  EXPECT_EQ(canvas_->nBossRiseTicks, 90);
}

TEST_F(SetStateTest, TheSkillStateShowsTheEffectNode) {
  // With byte 82 set, state 14 adds the facing to base byte 61 (30 + 2 = 32); with it cleared the
  // base 30 is used. Byte 95 here is 1, and the effect node is shown.
  obj_->cState[61] = 30;
  obj_->cState[82] = 1;
  obj_->cState[95] = 1;
  effectNode_->setVisible(false);
  obj_->setState(0, 2, 14, false);
  EXPECT_EQ(anim(), 32);
  EXPECT_TRUE(effectNode_->isVisible());
  obj_->cState[82] = 0;
  obj_->setState(0, 2, 14, false);
  EXPECT_EQ(anim(), 30);
}

// A file of the built demo content.
std::string demoFile(const std::string& name) {
  // A missing file leaves the stream empty, so the result is an empty string; the caller checks
  // for that before writing the resource.
  std::ifstream in(std::string(ZARN_CONTENT_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(SetStateTest, TheSkillStateStartsSpeedLinesThatItsEndTakesAway) {
  const std::string plist = demoFile("speedline.plist");
  ASSERT_FALSE(plist.empty());
  writeResource("", "speedline.plist", plist);
  writeResource("", "particle.png", demoFile("particle.png"));
  // Byte 95 = 2 asks state 14 for speed lines: a particle system tagged 2 on layer 10, placed at x
  // 0 and half the canvas height, and set to remove itself when finished.
  obj_->cState[95] = 2;
  obj_->setState(0, 2, 14, false);
  auto* lines = dynamic_cast<e2d::CCParticleSystem*>(sceneLayer10_->findChildByTag(2));
  ASSERT_NE(lines, nullptr);
  EXPECT_FLOAT_EQ(lines->getPositionX(), 0);
  EXPECT_FLOAT_EQ(lines->getPositionY(), canvas_->nCanvasHeight / 2.0f);
  EXPECT_TRUE(lines->removesWhenFinished());
  // The skill's end removes them.
  for (int t = 0; t < 20 && obj_->cState[10] == 14; ++t) obj_->update(0, 0);
  // The loop stops once the state leaves 14 (at most 20 ticks); the skill's end goes to idle and
  // the particle node is gone.
  EXPECT_EQ(obj_->cState[10], 0);
  EXPECT_EQ(sceneLayer10_->findChildByTag(2), nullptr);
}

TEST_F(SetStateTest, MissingSceneNodesAreSkipped) {
  // Speed lines with no "speedline.plist" and no layers: nothing to add or
  // show, and nothing fails.
  layer3_->removeTaggedChild(11);
  // With layer 3's child 11 and the scene's child 10 removed and no plist written, state 14 is
  // still entered.
  scene_->removeTaggedChild(10);
  obj_->cState[95] = 2;
  obj_->setState(0, 2, 14, false);
  EXPECT_EQ(obj_->cState[10], 14);
}

}  // namespace
