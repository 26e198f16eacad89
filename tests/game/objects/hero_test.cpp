// The hero: a new game, death and revival, the respawn map, waypoints and
// the small members.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "tests/game/objects/hero_fixture.h"

namespace zarntest {
namespace {

// An empty subclass that gives these tests their own fixture name over the HeroTest setup.
class HeroLifeTest : public HeroTest {};

TEST_F(HeroLifeTest, ANewGameIsALevelOneHeroWithOneSkillButton) {
  // A fresh hero is level 1 with 0 of 100 experience, HP 100, MP 50 and an empty bag of capacity
  // 32000. Shortcut 0 is filled and ready, shortcuts 1 to 3 are all -1, 4 to 6 start with 0, and
  // skill slot 0 is at 1 while slot 1 is at 0.
  XPlayer* h = hero();
  EXPECT_EQ(h->sAttr[27], 1);
  EXPECT_EQ(h->nExp[0], 0);
  EXPECT_EQ(h->nExp[1], 100);
  EXPECT_EQ(h->nBagCapacity, 32000);
  EXPECT_EQ(h->nBagUsed, 0);
  EXPECT_EQ(h->nHp[0], 100);
  EXPECT_EQ(h->sAttr[4], 50);
  const int16_t* first = h->pShortcut[0];
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1], 0);
  EXPECT_EQ(first[2], 4);
  EXPECT_EQ(first[4], 4);  // ready
  EXPECT_EQ(first[3], 5);
  EXPECT_EQ(first[5], 9);
  for (int k = 1; k <= 3; ++k) {
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(h->pShortcut[k][i], -1) << k << " " << i;
  }
  for (int k = 4; k <= 6; ++k) EXPECT_EQ(h->pShortcut[k][0], 0);
  EXPECT_EQ(h->pSkillSlots[0][1], 1);
  EXPECT_EQ(h->pSkillSlots[1][1], 0);
  EXPECT_EQ(h->nSavedIntB, 50);
}

TEST_F(HeroLifeTest, DeathWithoutAStageReviveOpensTheReviveOffer) {
  // Layer 10 is built with a child tagged 2 so the checks can see death remove it.
  e2d::CCNode* scene = e2d::CCDirector::shared()->getActiveScene();
  e2d::CCNode* layer10 = e2d::CCNode::createNode();
  scene->addChildAt(layer10, 0, 10);
  layer10->addChildAt(e2d::CCNode::createNode(), 0, 2);
  hero()->buffs[1] = {1, 40};
  canvas->bRevivePrompt = true;

  hero()->onDeath();

  // Without a stage revive, death marks the hero down, clears buff 1 and the revive prompt, and
  // opens screen state 31 with 4 as its return state.
  EXPECT_TRUE(game->bHeroDown);
  EXPECT_TRUE(game->bScreenOpen);
  EXPECT_EQ(levelState(), 31);
  EXPECT_EQ(canvas->nScreenReturnState, 4);
  EXPECT_FALSE(canvas->bRevivePrompt);
  EXPECT_EQ(hero()->buffs[1].active, 0);
  EXPECT_EQ(hero()->buffs[1].ticks, 0);
  EXPECT_EQ(layer10->findChildByTag(2), nullptr);
}

TEST_F(HeroLifeTest, DeathWithAStageReviveStandsUpAtOnce) {
  XPlayer* h = hero();
  // cState[33] and cState[34] hold 33 and 5, which the revive copies into cState[75] and
  // cState[24]. Meanwhile HP and MP refill to 100 and 50, and cState[45], sCombat[9] and
  // sCombat[13] go back to 0.
  canvas->bStageRevive = true;
  h->nHp[0] = 0;
  h->sAttr[4] = 3;
  h->sCombat[9] = 12;
  h->sCombat[13] = 7;
  h->cState[45] = 5;
  h->cState[33] = 33;
  h->cState[75] = 16;
  h->cState[34] = 5;
  h->cState[24] = 2;
  h->vFloatingTexts->append(new FloatingText{12, 10, 0});
  game->cSkillCue = 3;
  // The save file must be absent first, so the exists check after onDeath shows the revive wrote
  // it.
  ASSERT_FALSE(std::filesystem::exists(savePath("gameSet")));

  h->onDeath();  // no scene layer 10: nothing to remove

  EXPECT_FALSE(canvas->bStageRevive);
  EXPECT_FALSE(game->bHeroDown);
  EXPECT_EQ(h->nHp[0], 100);
  EXPECT_EQ(h->sAttr[4], 50);
  EXPECT_EQ(h->nProtectTicks, 200);
  EXPECT_EQ(h->sCombat[9], 0);
  EXPECT_EQ(h->sCombat[13], 0);
  EXPECT_EQ(h->cState[45], 0);
  EXPECT_EQ(h->cState[75], 33);
  EXPECT_EQ(h->cState[24], 5);
  EXPECT_EQ(h->vFloatingTexts->size(), 0);
  EXPECT_EQ(game->cSkillCue, 0);
  EXPECT_EQ(levelState(), 4);
  EXPECT_TRUE(std::filesystem::exists(savePath("gameSet")));
}

TEST_F(HeroLifeTest, RespawnMapByMapNumber) {
  struct Case {
    int map;
    bool secondTown;
    int expected;
  };
  // Maps 0, 18 and 19 give 2, and maps 20 and 45 give 1. The bSecondTown flag matters at map 19: 2
  // without it, 1 with it.
  const Case cases[] = {{0, false, 2}, {18, true, 2}, {19, false, 2}, {19, true, 1},
                        {20, false, 1}, {45, true, 1}};
  for (const Case& c : cases) {
    game->nMapId = static_cast<int16_t>(c.map);
    canvas->bSecondTown = c.secondTown;
    EXPECT_EQ(hero()->respawnMapId(), c.expected) << "map " << c.map;
  }
}

TEST_F(HeroLifeTest, MapTwentyTwoUnlocksTheFirstWaypointAndNoMapTheSecond) {
  XPlayer* h = hero();
  // Maps 167, 5 and -1 leave both waypoint flags and nWaypoint 1 unchanged. Map 22 sets field 3 of
  // waypoint 0 to 1 and makes waypoint 0 current.
  h->pWaypoints[0][3] = 0;
  h->pWaypoints[1][3] = 0;
  h->nWaypoint = 1;
  for (int map : {167, 5, -1}) h->unlockWaypoint(map);
  EXPECT_EQ(h->nWaypoint, 1);
  EXPECT_EQ(h->pWaypoints[0][3], 0);
  EXPECT_EQ(h->pWaypoints[1][3], 0);
  h->unlockWaypoint(22);
  EXPECT_EQ(h->nWaypoint, 0);
  EXPECT_EQ(h->pWaypoints[0][3], 1);
}

TEST_F(HeroLifeTest, SmallMembers) {
  XPlayer* h = hero();
  // Of states 0 to 19, only 0, 1, 11 and 12 allow walking.
  for (int s = 0; s < 20; ++s) {
    EXPECT_EQ(h->canWalkInState(s), s == 0 || s == 1 || s == 11 || s == 12) << s;
  }
  EXPECT_TRUE(h->canAttack());
  EXPECT_TRUE(h->isBasicSkill(4));
  EXPECT_FALSE(h->isBasicSkill(5));
  EXPECT_EQ(h->cooldownMastery(), 0);
  // cooldownMastery reads field 1 of skill slot 6: 0 at start, 3 once set.
  h->pSkillSlots[6][1] = 3;
  EXPECT_EQ(h->cooldownMastery(), 3);
  EXPECT_EQ(h->manaCost(1), 20);
  // With a table 0 whose only row has -8 in column 3, manaCost(0) gives 0, and id 99, past the
  // single row, gives 0 as well.
  setTable(0, {tableRow(4, {{3, -8}})}, 4);
  EXPECT_EQ(h->manaCost(0), 0);
  EXPECT_EQ(h->manaCost(99), 0);
  EXPECT_EQ(XPlayer::maxOf(-3, 2), 2);
}

TEST_F(HeroLifeTest, TheEquipmentLookReadsTheWornGear) {
  ASSERT_NE(canvas->equipmentSlotReader, nullptr);
  // The reader returns field 0 of the given furnishment slot: 17 in slot 4, and 0 for the empty
  // slot 0, for slot 8 and for a null hero.
  hero()->pFurnishment[4][0] = 17;
  EXPECT_EQ(canvas->equipmentSlotReader(hero(), 4), 17);
  EXPECT_EQ(canvas->equipmentSlotReader(hero(), 0), 0);
  EXPECT_EQ(canvas->equipmentSlotReader(hero(), 8), 0);
  EXPECT_EQ(canvas->equipmentSlotReader(nullptr, 0), 0);
}

}  // namespace
}  // namespace zarntest
