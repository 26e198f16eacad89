// Buildings standing on the map, and the pet's respawn and queries.
#include <gtest/gtest.h>

#include "game/objects/XBuilding.h"
#include "game/runtime/CcedSprite.h"
#include "game/world/MapView.h"
#include "tests/game/objects/objects_fixture.h"
#include "tests/game/world/world_fixture.h"

namespace zarntest {
namespace {

// A clip rectangle no object reaches.
const int16_t kFarAway[4] = {30000, 30000, 30001, 30001};

// Building tests spawn each building at tile (2, 3) with a two-row animation table. The building
// and table are kept in made and tables.
class BuildingTest : public ObjectsTest {
 protected:
  XBuilding* building(int kind, int divisor, int frames = 3) {
    XBuilding* b = new XBuilding(game);
    made.push_back(b);
    b->allocAttributes(true);
    int16_t** table = makeAnimTable(2, frames);
    tables.push_back(table);
    // The third argument packs the kind from bit 4 up, the frame divisor in the low four bits and
    // 0x0102 in the top half. Kind 9 with divisor 12 gives 0x0102009C. The last argument becomes
    // nTableId.
    b->spawnAt(2, 3, table, (kind << 4) | divisor | (0x0102 << 16), 4, 17);
    return b;
  }
};

TEST_F(BuildingTest, PlacementKeepsTheKindAndAddsFourToTheDivisor) {
  XBuilding* b = building(9, 12);
  EXPECT_EQ(b->cState[7], 0);
  EXPECT_EQ(b->nTableId, 17);
  EXPECT_EQ(b->nKindNo, 9);
  EXPECT_EQ(b->kindNumber(), 9) << "the divisor does not carry into the kind";
  // The divisor 12 is read back plus 4, giving 16; divisor 0 gives 4.
  EXPECT_EQ(b->frameDivisor(), 16);
  EXPECT_EQ(building(2, 0)->frameDivisor(), 4);
}

TEST_F(BuildingTest, SpritesJoinTheirLayer) {
  XBuilding* units = building(3, 0);
  XBuilding* scenery = building(2, 0);
  ASSERT_NE(units->pSprite, nullptr);
  ASSERT_NE(scenery->pSprite, nullptr);
  // Kind 3 goes on layer 3 and kind 2 on layer 5, where it starts hidden.
  EXPECT_EQ(units->pSprite->getParent(), layer(3));
  EXPECT_EQ(scenery->pSprite->getParent(), layer(5));
  EXPECT_FALSE(scenery->pSprite->isVisible());

  // With layer 5 out of the scene, a kind-2 building gets no sprite at all.
  layer(5)->detachFromParent();
  EXPECT_EQ(building(2, 0)->pSprite, nullptr) << "no layer, no sprite";
}

TEST_F(BuildingTest, WithoutAnimationNothingIsDrawn) {
  XBuilding* b = new XBuilding(game);
  made.push_back(b);
  b->allocAttributes(true);
  // A null table gives no sprite, and painting leaves the frame index at 0.
  b->spawnAt(1, 1, nullptr, 7 << 4, 0, 5);
  EXPECT_EQ(b->pSprite, nullptr);
  EXPECT_EQ(b->cState[7], 0);
  b->paint(port(), kFarAway);
  EXPECT_EQ(b->cState[6], 0);
}

TEST_F(BuildingTest, FramesAdvanceEveryDivisorPaintsAndWrap) {
  // With two frames and divisor 0 + 4 = 4, the first switch comes on the fourth paint. After that
  // it switches every four paints, wrapping from frame 1 back to 0.
  XBuilding* b = building(7, 0, 2);
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    b->paint(port(), kFarAway);
    frames.push_back(b->cState[6]);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1}));
}

TEST_F(BuildingTest, OutOfViewOnlyKindsSixToEightStayDrawn) {
  XBuilding* kept = building(7, 0);
  XBuilding* hidden = building(2, 0);
  kept->nTint = e2d::makeColorRGB(10, 20, 30);
  // viewGeometry[6] shifts the sprite 5 pixels right. Y is flipped: flipHeight() minus sAttr[1].
  game->viewGeometry[6] = 5;
  kept->paint(port(), kFarAway);
  hidden->pSprite->setVisible(true);
  // The kind-2 building ends hidden even though its sprite was shown before the paint.
  hidden->paint(port(), kFarAway);
  EXPECT_TRUE(kept->pSprite->isVisible());
  EXPECT_EQ(kept->pSprite->opacity, 255);
  EXPECT_EQ(kept->pSprite->color.b, 30);
  EXPECT_FLOAT_EQ(kept->pSprite->getPositionX(), kept->sAttr[0] + 5.0f);
  EXPECT_FLOAT_EQ(kept->pSprite->getPositionY(), RVX::Graphics::flipHeight() - kept->sAttr[1]);
  EXPECT_FALSE(hidden->pSprite->isVisible());
}

TEST_F(BuildingTest, HiddenObjectsAndMissingAnimationsHideTheSprite) {
  game->mapView = new MapView(game);
  XBuilding* b = building(7, 0);
  b->pSprite->setVisible(true);
  // The hide command hides the sprite at the next paint, and the show command brings it back.
  zarntest::runSceneStartCommand(*game, zarntest::kHideSceneCommand);
  b->paint(port(), kFarAway);
  EXPECT_FALSE(b->pSprite->isVisible());
  zarntest::runSceneStartCommand(*game, zarntest::kShowSceneCommand);
  b->paint(port(), kFarAway);
  EXPECT_TRUE(b->pSprite->isVisible());
  b->pSprite->setVisible(true);
  // A negative list index and one past the table's two rows both hide a sprite that was visible.
  b->cState[7] = -1;
  b->paint(port(), kFarAway);
  EXPECT_FALSE(b->pSprite->isVisible());
  b->cState[7] = 5;  // past the table: a missing list
  b->pSprite->setVisible(true);
  b->paint(port(), kFarAway);
  EXPECT_FALSE(b->pSprite->isVisible());
}

TEST_F(BuildingTest, EmptyListsDrawNothing) {
  // With zero frames per list the sprite is hidden and the frame index stays 0.
  XBuilding* b = building(7, 0, 0);
  b->pSprite->setVisible(true);
  b->paint(port(), kFarAway);
  EXPECT_FALSE(b->pSprite->isVisible());
  EXPECT_EQ(b->cState[6], 0);
}

TEST_F(ObjectsTest, PetRespawnsAtLevelOneFromRowOne) {
  // Row 0 is a slime with 999 hit points; the pet takes row 1, with 80.
  setTable(1, {tableRow(3, {{0, std::string("Slime")}, {2, 999}}),
               tableRow(3, {{0, std::string("Pet")}, {2, 80}})},
           3);
  hero();
  XPet* p = pet();
  p->sAttr[27] = 30;
  p->cState[13] = 0;
  // resetState puts the pet back at level 1 on side 47 with row 1's hit points, whatever level and
  // side it had before.
  p->resetState();
  EXPECT_EQ(p->cState[13], 47);
  EXPECT_EQ(p->sAttr[27], 1);
  EXPECT_EQ(p->nTableRow, 1);
  EXPECT_EQ(p->nHp[0], 80);
  EXPECT_EQ(p->cState[15], 50) << "the pet takes the other sides' steps";
}

TEST_F(ObjectsTest, PetQueriesGrantNothing) {
  XPet* p = pet();
  EXPECT_EQ(p->heroNormalDamageBonus() + p->heroDamageBonus() + p->heroSkillDamageBonus() +
                p->heroCritDamageBonus() + p->skillCostModifier() + p->heroDamageReduction() +
                p->stunChanceBonus() + p->reflectDamage(),
            0);
  EXPECT_FALSE(p->bossTripleDamage() || p->stageStartFlag() || p->instantKill());
}

}  // namespace
}  // namespace zarntest
