// Units of the demo content take their attributes from its tables.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/ArrayLength.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/objects/XBuilding.h"
#include "game/runtime/CcedSprite.h"
#include "tests/game/objects/objects_fixture.h"
#include "tests/support/demo_content.h"
#include "tests/support/scripted_random.h"

namespace {

// Each test gets a fresh canvas with shared resources, a Game linked back from canvas_->pGame, and
// prepared object layers. TearDown releases the canvas first, then clears the layers, then lets
// the base fixture finish.
class DemoUnitsTest : public zarntest::DemoContentTest {
 protected:
  void SetUp() override {
    zarntest::DemoContentTest::SetUp();
    if (HasFatalFailure()) return;
    canvas_ = std::make_unique<GameCanvas>();
    canvas_->ensureSharedResources();
    game_ = new Game(canvas_.get(), 4);
    canvas_->pGame = game_;
    zarntest::prepareObjectLayers();
  }
  void TearDown() override {
    canvas_.reset();
    zarntest::clearObjectLayers();
    zarntest::DemoContentTest::TearDown();
  }
  // A full object with a small animation table of its own.
  template <typename T>
  T* make() {
    // Objects that already have a full attribute set skip allocation. Every object made here
    // shares table_, whose only entry is the one zeroed frame in frames_.
    T* obj = new T(game_);
    if (!obj->hasFullSet()) obj->allocAttributes(true);
    table_[0] = frames_;
    obj->ppAnimTable = table_;
    return obj;
  }

  // Lives for the whole test, so every roll made during the test comes from it.
  zarntest::ScriptedRandom rng_;
  std::unique_ptr<GameCanvas> canvas_;
  Game* game_ = nullptr;
  // Both are freed in the destructor, which gtest runs after TearDown, so objects still pointing
  // at table_ stay valid while the fixture tears down.
  int16_t* frames_ = new int16_t[1]();
  int16_t** table_ = new int16_t*[1]();

 public:
  ~DemoUnitsTest() override {
    delete[] frames_;
    delete[] table_;
  }
};

TEST_F(DemoUnitsTest, TheFieldSlime) {
  XObj* slime = make<XObj>();
  game_->units.append(slime);
  slime->nKindNo = 5;
  // Level 1 of unit row 3, as the slime is set up on the field map.
  slime->initFromTable(1, 3, 0, false);
  EXPECT_EQ(slime->sAttr[27], 1);
  EXPECT_EQ(slime->nHp[0], 60);
  EXPECT_EQ(slime->sAttr[10], 8);
  EXPECT_EQ(slime->sAttr[11], 12);
  EXPECT_EQ(slime->cState[74], 5) << "sight";
  EXPECT_EQ(slime->cState[24], 2) << "speed";
  const int digits[4] = {0, 2, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(slime->cState[25 + i], digits[i]);
  // The slime has exactly one action, checked before its row is read.
  ASSERT_EQ(e2d::arrayLength(slime->pActionTable), 1u);
  const int8_t* attack = slime->pActionTable[0];
  EXPECT_EQ(attack[0], 1) << "an attack";
  EXPECT_EQ(attack[1], 1) << "at distance 1";
  EXPECT_EQ(attack[3], 60) << "chance";
  EXPECT_EQ(attack[4], 1) << "priority";
  EXPECT_EQ(attack[6], 24) << "animation base";
  EXPECT_EQ(attack[21], -1) << "no next action";
  // This reload of 60 is the cool-down that the field test sees start after the first attack.
  EXPECT_EQ(slime->nActionTimers[0].reload, 60);
  EXPECT_EQ(slime->sAttr[14], 40) << "experience";
  ASSERT_NE(slime->pNameLabel, nullptr);
}

TEST_F(DemoUnitsTest, TheHeroAndThePetStartFromTheirRows) {
  // The HUD group is loaded before the hero is made, because the pad centre is checked right after
  // construction.
  ASSERT_TRUE(canvas_->loadUiGroup(3, canvas_->pUiGroup3, false));
  XPlayer* hero = make<XPlayer>();
  game_->player = hero;
  // The hero publishes the pad centre: part 12 of the HUD's frame 0 placed
  // at the screen's bottom left.
  const int16_t* hud = GameCanvas::groupFrameIds(canvas_->pUiGroup3);
  GameCanvas::FramePart part{};
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(canvas_->framePart(hud[0], 12, &part));
  EXPECT_EQ(canvas_->padCentre[0], part.dx);
  // Bottom-left placement: the part's dy is added to the canvas height.
  EXPECT_EQ(canvas_->padCentre[1], canvas_->nCanvasHeight + part.dy);
  EXPECT_GT(canvas_->padCentre[1], 0);
  hero->nKindNo = 1;
  hero->cState[13] = 1;
  hero->initFromTable(1, 0, 0, false);
  // nHp[1] is the maximum that initFromTable sets from row 0.
  EXPECT_EQ(hero->nHp[1], 100 + 0) << "row 0 wears no gear that adds hit points";
  EXPECT_EQ(hero->cState[24], 5) << "the hero's speed is always 5";
  EXPECT_EQ(hero->sAttr[15], 1) << "starting weapon";
  EXPECT_EQ(hero->pFurnishment[0][0], 1);
  EXPECT_EQ(hero->sAttr[25], 5) << "the wooden sword's attack";
  EXPECT_EQ(hero->sBaseAttr[0], 5);

  XPet* pet = make<XPet>();
  game_->pet = pet;
  pet->nKindNo = 47;
  pet->resetState();
  // After resetState, cState[13] holds the pet's kind number.
  EXPECT_EQ(pet->cState[13], 47);
  EXPECT_EQ(pet->nHp[0], 60);
  EXPECT_EQ(pet->sAttr[27], 1);
}

// The house stands at (100, 100), and the cases bracket where it turns translucent. (110, 90) and
// (76, 80) give 125, while (100, 101), (125, 90) and (100, 79) stay at 255.
TEST_F(DemoUnitsTest, AHouseTurnsHalfTransparentWhileTheHeroIsBehindIt) {
  // The slime's row and sprite stand in for a kind-1 building: its frames
  // have a size and its sprite a clip rectangle of 24 x 20.
  constexpr int kRow = 4;
  XBuilding* house = new XBuilding(game_);
  game_->buildings.append(house);
  house->allocAttributes(true);
  // The house is spawned on tile (3, 3) from row 4's frame list; the test then moves it to (100,
  // 100) through sAttr[0] and sAttr[1].
  house->spawnAt(3, 3, canvas_->pAnimFrameLists[kRow], 1 << 4, 0, kRow);
  ASSERT_NE(house->pSprite, nullptr);
  ASSERT_EQ(house->pSprite->width, 24.0f);
  house->sAttr[0] = 100;
  house->sAttr[1] = 100;
  XPlayer* hero = make<XPlayer>();
  game_->player = hero;
  game_->drawList.append(hero);
  const int16_t view[4] = {0, 0, 568, 320};
  struct Case {
    int x, y, opacity;
  };
  // The last case repeats the first, to show that the opacity drops again after opaque paints.
  for (const Case& c : {Case{110, 90, 125}, Case{76, 80, 125}, Case{100, 101, 255},
                        Case{125, 90, 255}, Case{100, 79, 255}, Case{110, 90, 125}}) {
    hero->sAttr[0] = static_cast<int16_t>(c.x);
    hero->sAttr[1] = static_cast<int16_t>(c.y);
    house->paint(nullptr, view);
    EXPECT_TRUE(house->pSprite->isVisible());
    EXPECT_EQ(house->pSprite->opacity, c.opacity) << c.x << "," << c.y;
  }
  // The hero is left out of the draw list but kept in place, so only its membership changes before
  // the final paint.
  game_->drawList.removeAll();
  hero->sAttr[0] = 110;
  house->paint(nullptr, view);
  EXPECT_EQ(house->pSprite->opacity, 255) << "a hero not in the draw list is not behind";
}

}  // namespace
