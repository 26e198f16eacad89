// The freeze of every object that the last rising unit of the wave map
// asks for: it lasts while the guide it starts runs, and no longer than the
// scene.
#include <gtest/gtest.h>

#include "game/objects/StateCodes.h"
#include "game/world/GameShare.h"
#include "tests/game/menus/menus_fixture.h"

namespace zarntest {
namespace {

// The map whose wave of rising units ends in a guide.
constexpr int kWaveMap = 3;

class WaveFreezeTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    if (HasFatalFailure()) return;
    homeMap_ = game_->nMapId;
    game_->nMapId = kWaveMap;  // the level stands for the wave map
  }
  // The wave's one unit rises; the level runs until its rise is over and
  // the talk the end of the wave starts has been tapped away.
  void clearTheWave() {
    XObj* unit = nullptr;
    for (int i = 0; i < game_->units.size() && unit == nullptr; ++i) {
      auto* candidate = static_cast<XObj*>(game_->units.at(i));
      if (candidate->ppAnimTable != nullptr && candidate->hasFullSet()) unit = candidate;
    }
    ASSERT_NE(unit, nullptr);
    canvas_->nRisingUnits = 1;
    unit->setState(unit->cState[9], unit->cState[11], objtick::kRise, false);
    for (int i = 0; i < 200 && !game_->bFreezeObjects; ++i) tick();
    ASSERT_TRUE(game_->bFreezeObjects) << "the rise ended";
    talkUntil(4);
    ASSERT_EQ(levelState(), 4);
  }
  // Whether the hero's update ran on the next tick (its frame clock moves
  // every tick it runs).
  bool objectsUpdate() {
    const int before = hero()->cFrameTick;
    tick();
    return hero()->cFrameTick != before;
  }

  int homeMap_ = 0;
};

TEST_F(WaveFreezeTest, TheFreezeEndsWithTheGuideTheWaveStarts) {
  canvas_->bTutorialA = true;  // the progress after which the wave leads to the skill guide
  clearTheWave();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(hero()->bSkillTutorial);
  EXPECT_FALSE(objectsUpdate()) << "frozen while the guide runs";

  // The guide's zone on the HUD opens the status screen, whose menu bar
  // leads to the skill screen's steps.
  canvas_->nTouchWord = 0;
  canvas_->guideInputStep();
  const GameCanvas::TouchZone zone = canvas_->touchZones[0];
  ASSERT_EQ(zone.id, 28);
  // In free play a finger is read while it is down.
  canvas_->touchDown((zone.x1 + zone.x2) / 2, (zone.y1 + zone.y2) / 2);
  tick();
  canvas_->touchUp((zone.x1 + zone.x2) / 2, (zone.y1 + zone.y2) / 2);
  ASSERT_EQ(levelState(), kStatusState);
  tapLayout(21, 11);
  ASSERT_EQ(levelState(), kSkillState);
  tapLayout(2, 22);
  tapPopup(5, 6);
  tapPopup(5, 7);
  tapLayout(15, 6);
  tapLayout(15, 3);
  tapLayout(2, 6);
  ASSERT_FALSE(hero()->bSkillTutorial) << "the guide ended";
  ASSERT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bFreezeObjects);
  EXPECT_TRUE(objectsUpdate());
}

TEST_F(WaveFreezeTest, ASceneEntryEndsTheFreeze) {
  clearTheWave();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(objectsUpdate());
  game_->script->enterScene(homeMap_, hero()->tileX(), hero()->tileY(), 0);
  EXPECT_FALSE(game_->bFreezeObjects);
  talkUntil(4);
  EXPECT_TRUE(objectsUpdate());
}

}  // namespace
}  // namespace zarntest
