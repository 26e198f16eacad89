// Skill rows, casting and the passive skill bonuses.
#include <gtest/gtest.h>

#include "game/objects/BattleSystem.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/world/Game.h"
#include "tests/game/objects/combat_fixture.h"
#include "tests/support/data_table.h"

namespace combattest {
namespace {

// The table needs 44 columns so that cell indices 14 to 43 fit.
constexpr int kSkillColumns = 44;

class SkillTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Rows 0-24; row r has column c = c + 100 * (r % 2) except the ones set below.
    std::vector<zarntest::TableRow> rows;
    for (int r = 0; r < 25; ++r) {
      std::vector<std::pair<int, zarntest::TableCell>> cells;
      for (int c = 14; c <= 43; ++c) cells.push_back({c, c});
      // Row 3 alone gets column 15 = 0x106 and column 16 = 9; every other row has 0 and -1 in
      // those columns.
      cells.push_back({15, r == 3 ? 0x106 : 0});
      cells.push_back({16, r == 3 ? 9 : -1});
      rows.push_back(zarntest::tableRow(kSkillColumns, cells));
    }
    // The table CombatTest put in data set 0 is released before it is replaced, so the canvas
    // holds only the new one.
    zarntest::releaseDataTable(canvas_->pDataSet0);
    canvas_->pDataSet0 = zarntest::makeDataTable(rows, kSkillColumns);
  }
};

TEST_F(SkillTest, TheHeroRowGoesIntoTheStateBytes) {
  XPlayer* h = readyHero();
  h->prepareSkill(3, false);
  const int8_t* s = h->cState;
  EXPECT_EQ(s[61], 14);
  EXPECT_EQ(s[65], 1);
  EXPECT_EQ(s[66], 31);
  EXPECT_EQ(s[80], 32);
  EXPECT_EQ(s[81], 27);
  EXPECT_EQ(s[68], 1);
  EXPECT_EQ(s[70], 6);
  EXPECT_EQ(s[72], 1);  // a mode of 6 forces single hits off
  EXPECT_EQ(s[67], 5);
  EXPECT_EQ(s[82], 1);
  EXPECT_EQ(s[86], 35);
  EXPECT_EQ(s[92], 41);
  EXPECT_EQ(s[93], 42);
  EXPECT_EQ(s[95], 2);
  EXPECT_EQ(s[96], 1);
  EXPECT_EQ(s[100], 2);
  // Row 4 has 0 and -1 in columns 15 and 16. It resets s[68] to 0, s[72] to 22, s[67] to -1 and
  // s[82] to 0, which shows these bytes follow the row and are not left over from row 3.
  h->prepareSkill(4, false);
  EXPECT_EQ(s[68], 0);
  EXPECT_EQ(s[72], 22);
  EXPECT_EQ(s[67], -1);
  EXPECT_EQ(s[82], 0);
}

TEST_F(SkillTest, PetSkillTwelveMovesInModeOneTheOthersInModeFive) {
  readyHero();
  XPet* p = new XPet(game_);
  p->allocAttributes(true);
  game_->pet = p;
  for (int n : {12, 11, 0}) {
    p->prepareSkill(n);
    EXPECT_EQ(p->cState[68], 1);
    EXPECT_EQ(p->cState[70], n == 12 ? 1 : 5) << n;
    EXPECT_EQ(p->cState[95], 0);
  }
  // The pet is unlinked from the game before it is deleted, so the game keeps no pointer to it.
  game_->pet = nullptr;
  delete p;
}

TEST_F(SkillTest, CastingWaitsForAStateThatAllowsIt) {
  XPlayer* h = readyHero();
  const int16_t slot[7] = {0, 1, 0, 3, 0, 0, 0};
  struct Case {
    int state;
    bool casts;
  };
  // The cases run in order on one hero, and setState puts it in each state first. State 8 refuses
  // the cast and leaves cState[10] at 8, while states 3 and 1 both cast.
  for (const Case& c : {Case{8, false}, Case{3, true}, Case{1, true}}) {
    h->setState(1, 1, c.state, false);
    EXPECT_EQ(battle()->castSkill(h, slot, 1, 1, 2), c.casts) << c.state;
    if (c.casts) {
      EXPECT_EQ(h->cState[10], 14);
      EXPECT_EQ(h->cState[86], 1);
      EXPECT_EQ(h->cState[87], 24);
      EXPECT_EQ(game_->cSkillCue, 2);
    } else {
      EXPECT_EQ(h->cState[10], c.state);
    }
  }
}

TEST_F(SkillTest, PassiveBonusesReadLevelsAndToggles) {
  XPlayer* h = readyHero();
  for (int s : {5, 7, 8, 15, 16, 17, 18, 24, 25, 26, 27}) learn(s, 2);
  EXPECT_EQ(h->skillEvasionBonus(), 2);
  EXPECT_EQ(h->skillDamageBonus(), 10);
  EXPECT_EQ(h->skillAttackBonus(), 2);
  EXPECT_EQ(h->skillCritBonus(), 2);
  EXPECT_EQ(h->skillCritDamageBonus(), 10);
  EXPECT_EQ(h->skillDefenceBonus(), 10);
  EXPECT_EQ(h->skillHitRollBonus(), 2);
  EXPECT_EQ(h->skillStatusBonus(), 2);
  EXPECT_EQ(h->skillDamageReduction(), 0);
  // With every toggle active, the attack and crit bonuses rise from 2 to 12 and damage reduction
  // rises from 0 to 10. Negative levels for skills 17 and 27 below bring the crit damage bonus and
  // the reduction back to 0.
  for (auto& toggle : h->skillToggles) toggle.active = 1;
  EXPECT_EQ(h->skillAttackBonus(), 12);
  EXPECT_EQ(h->skillCritBonus(), 12);
  EXPECT_EQ(h->skillDamageReduction(), 10);
  learn(17, -3);
  learn(27, -1);
  EXPECT_EQ(h->skillCritDamageBonus(), 0);
  EXPECT_EQ(h->skillDamageReduction(), 0);
}

TEST_F(SkillTest, ToggleTwentySevenOffReducesNothing) {
  XPlayer* h = readyHero();
  h->cState[64] = 0;
  learn(27, 4);
  XObj* monster = foe(4, 6);
  monster->sAttr[10] = monster->sAttr[11] = 100;
  monster->cState[64] = 1;
  for (bool on : {false, true}) {
    h->nHp[0] = 1000;
    h->skillToggles[2].active = on ? 1 : 0;
    // Each pass scripts the same rolls and resets hit points to 1000. The monster hits for 100
    // with toggle 2 off and 80 with it on.
    rng.script({99, 0, 5});
    XObj::combatStep(monster, everywhere(), 3, 0, nullptr);
    EXPECT_EQ(h->nHp[0], on ? 1000 - 80 : 1000 - 100) << on;
  }
}

}  // namespace
}  // namespace combattest
