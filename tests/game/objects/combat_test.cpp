// Hits of melee combat: rolls, damage, the protected hero, bosses' armour,
// status rows of skills, floating numbers and the respawn of a unit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/CCArray.h"
#include "engine/scene/CCNode.h"
#include "game/objects/XObj.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "tests/game/objects/combat_fixture.h"
#include "tests/support/draw_recorder.h"

namespace combattest {
namespace {

// Action codes passed to combatStep: 3 is a normal attack, 14 a hero skill.
constexpr int kNormalAttack = 3;
constexpr int kHeroSkill = 14;

// The hero at (4, 5) hits foes at (5, 5) through a rectangle over the whole map. That is why each
// loop removes its target from the draw list.
class HeroHitTest : public CombatTest {
 protected:
  // A hero whose gear attack is `attack`: damage 90 % .. 100 % of it.
  XPlayer* armed(int attack) {
    XPlayer* h = readyHero();
    h->sAttr[25] = static_cast<int16_t>(attack);
    h->cState[64] = 1;  // sure hits: no hit roll is drawn
    return h;
  }
  // Returns the number last appended to the unit's floating texts, the one the newest hit added.
  int lastFloating(XObj* u) const {
    const Vector* texts = u->vFloatingTexts;
    return static_cast<const FloatingText*>(texts->at(texts->size() - 1))->value;
  }
};

TEST_F(HeroHitTest, CriticalHitOnATargetWithoutDefenceIsAboutTwoAndAQuarter) {
  struct Case {
    int critLevel;
    int damage;
    const char* digits;
  };
  // Damage roll 10 makes the base 100, and a critical raises it to 225. Each level of slot 17 adds
  // 5, so level 2 gives 235.
  for (const Case& c : {Case{0, 225, "225"}, Case{2, 235, "235"}}) {
    XPlayer* h = armed(100);
    h->sCombat[0] = 100;  // a sure critical
    learn(17, c.critLevel);
    XObj* target = foe();
    rng.script({0, 10});  // critical roll, damage roll 90 + 10
    zarntest::DrawRecorder rec;
    XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
    EXPECT_EQ(target->nHp[0], 1000 - c.damage) << c.critLevel;
    EXPECT_EQ(lastFloating(target), c.damage);
    EXPECT_EQ(floatingDigits(rec.frames()), c.digits);
    // cState[45] holds the spark list's frame count: 6 for the critical spark, 4 for the normal
    // spark.
    EXPECT_EQ(target->cState[47], 4);  // critical spark
    EXPECT_EQ(target->cState[45], 6);
    EXPECT_TRUE(game_->bCritShake);
    EXPECT_TRUE(h->bCornerFlash);
    // Removed so that the next pass's foe is the only one in reach.
    game_->drawList.remove(target);
  }
}

TEST_F(HeroHitTest, EvasionOfAHundredLetsOnlySureHitsThrough) {
  struct Case {
    int sure;
    int hp;
    int missMark;
  };
  for (const Case& c : {Case{0, 1000, 5}, Case{1, 910, 0}}) {
    XPlayer* h = armed(100);
    h->cState[64] = static_cast<int8_t>(c.sure);
    XObj* target = foe();
    target->sCombat[1] = 100;
    // Without a sure hit, the single 99 is the hit roll, and it misses against evasion 100,
    // showing the five-frame miss mark. With a sure hit, 99 is the critical roll and 0 the damage
    // roll, so the hit does 90.
    rng.script(c.sure ? std::vector<int>{99, 0} : std::vector<int>{99});
    XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
    EXPECT_EQ(target->nHp[0], c.hp) << c.sure;
    EXPECT_EQ(target->cState[50], c.missMark);
    game_->drawList.remove(target);
  }
}

TEST_F(HeroHitTest, AHitOfNothingTakesOneAndShowsTheNewNumber) {
  XPlayer* h = armed(0);
  XObj* target = foe();
  // An older number still floating over the target.
  target->vFloatingTexts->append(new FloatingText{777, 1, 5});
  // Attack 0 still takes 1 hit point, and only the new number's digit is drawn, not the older 777.
  rng.script({99, 0, 5});
  zarntest::DrawRecorder rec;
  XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
  EXPECT_EQ(target->nHp[0], 999);
  EXPECT_EQ(lastFloating(target), 1);
  EXPECT_EQ(floatingDigits(rec.frames()), "1");
  EXPECT_EQ(target->cState[47], 0);
  EXPECT_EQ(target->cState[45], 4);
}

TEST_F(HeroHitTest, SummonedUnitsLoseASixthOfTheirMaximum) {
  XPlayer* h = armed(5000);
  XObj* target = foe(5, 5, 36);
  // 600 hit points lose 600 / 6 = 100, however large the attack of 5000.
  target->nHp[0] = target->nHp[1] = 600;
  rng.script({99});
  XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
  EXPECT_EQ(target->nHp[0], 500);
  // A hit starts a combo: one hit and a 50-tick timer.
  EXPECT_EQ(h->nComboHits, 1);
  EXPECT_EQ(h->nComboTimer, 50);
}

TEST_F(HeroHitTest, WhileTheHeroIsProtectedOnlyItHitsAtAQuarterMore) {
  XPlayer* h = armed(100);
  // nProtectTicks keeps the monster's sure hit, with attack 300, from taking any hit points.
  h->nProtectTicks = 100;
  XObj* monster = foe(4, 6);
  monster->sAttr[10] = monster->sAttr[11] = 300;
  monster->cState[64] = 1;
  XObj::combatStep(monster, everywhere(), kNormalAttack, 0, nullptr);
  EXPECT_EQ(h->nHp[0], 1000);
  game_->drawList.remove(monster);
  XObj* target = foe();
  // Damage roll 10 gives 100, and the protected hero's hit adds a quarter: 125.
  rng.script({99, 10, 5});
  XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
  EXPECT_EQ(target->nHp[0], 1000 - 125);
}

// The tenth hit raises the armour and still hurts the boss, whatever
// attack the boss was on (a heavy one first sends it to state 102); the
// eleventh finds it immune.
TEST_F(HeroHitTest, ABossArmoursAfterTenHitsAndThenIgnoresReactions) {
  for (int attack : {0, 101, 103}) {
    XPlayer* h = armed(100);
    XObj* boss = foe();
    boss->cState[27] = 3;
    boss->cState[61] = static_cast<int8_t>(attack);
    for (int hit = 1; hit <= 11; ++hit) {
      // Each hit starts from state 0, so the reaction state it leaves can be read.
      boss->setState(0, 0, 0, false);
      XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
      EXPECT_EQ(boss->cState[10], hit <= 10 ? 8 : 0) << attack << " hit " << hit;
      EXPECT_EQ(boss->bArmour, hit >= 10) << attack << " hit " << hit;
      // Hits 1 to 9 count up in nArmourHits; the tenth raises the armour and resets the count to
      // 0.
      EXPECT_EQ(boss->nArmourHits, hit < 10 ? hit : 0) << attack << " hit " << hit;
    }
    EXPECT_EQ(boss->nArmourTicks, 200);
    EXPECT_EQ(boss->cKnockDir, 1);  // away from the hero on its left
    // No numbers are scripted here, and each of the eleven hits does 90, 990 in all.
    EXPECT_EQ(boss->nHp[0], 1000 - 11 * 90);
    game_->drawList.remove(boss);
  }
}

TEST_F(HeroHitTest, TheEnemyBarFollowsElitesAndBossesAndABossFallEndsTheFight) {
  XPlayer* h = armed(100);
  XObj* elite = foe();
  // Rank 2 (elite), level 7 and cState[26] 3 are copied into rEnemyBar[3], [2] and [4].
  elite->cState[27] = 2;
  elite->sAttr[27] = 7;
  elite->cState[26] = 3;
  XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
  EXPECT_EQ(elite->nBarTicks, 50);
  EXPECT_EQ(h->nEliteBarTicks, 50);
  EXPECT_FALSE(h->bBossBar);
  EXPECT_EQ(h->rEnemyBar[2], 7);
  EXPECT_EQ(h->rEnemyBar[3], 2);
  EXPECT_EQ(h->rEnemyBar[4], 3);
  game_->drawList.remove(elite);

  XObj* boss = foe();
  boss->cState[27] = 3;
  // The first hit leaves 150 - 90 = 60. The second takes the rest, and the hit points stop at 0.
  boss->nHp[0] = 150;
  XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
  EXPECT_EQ(boss->nBarTicks, 600);
  EXPECT_TRUE(h->bBossBar);
  EXPECT_EQ(h->rEnemyBar[5], 150);  // the trailing value starts where the boss stood
  EXPECT_EQ(h->rEnemyBar[1], 60);
  EXPECT_FALSE(game_->bFightOver);
  XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
  EXPECT_EQ(h->rEnemyBar[5], 150);  // kept while the bar shows
  EXPECT_EQ(boss->nHp[0], 0);
  EXPECT_EQ(boss->cState[10], 5);
  EXPECT_TRUE(game_->bFightOver);
  EXPECT_TRUE(h->bCentreFlash);
  // The boss's fall slows the game to a fifth.
  EXPECT_FLOAT_EQ(game_->fTimeScale, 0.2f);
  // The sword sound rests for a while after a hit.
  EXPECT_THAT(sound.effectsPlayed(), ::testing::ElementsAre("sword.mp3"));
}

TEST_F(HeroHitTest, EveryHitPastTheHitRollEndsAFreezeEvenOnImmuneTargets) {
  XPlayer* h = armed(100);
  XObj* target = foe();
  target->cState[10] = 14;  // acting a skill: immune to reactions
  target->sCombat[11] = 30;
  target->sCombat[9] = 12;
  XObj::combatStep(h, everywhere(), kNormalAttack, 0, nullptr);
  // Both freeze values are cleared, while the state 14 stays.
  EXPECT_EQ(target->sCombat[11], 0);
  EXPECT_EQ(target->sCombat[9], 0);
  EXPECT_EQ(target->cState[10], 14);
  EXPECT_LT(target->nHp[0], 1000);
}

TEST_F(HeroHitTest, HeroSkillEffectRowsTestTheirResistance) {
  struct Case {
    int kind;      // the skill's hit effect
    int roll;      // the effect roll
    int status;    // combat value expected set, -1 for a knock kind
    int expected;  // its value (0: untouched)
  };
  // Chance 50 against INT 50 (resisted to 25) and VIT 20 (bleed at 30).
  const Case cases[] = {{2, 24, 9, 20},   {2, 25, 9, 0},   {3, 24, 11, 40}, {3, 25, 11, 0},
                        {4, 29, 13, 150}, {4, 30, 13, 0},  {5, 24, 10, 50}, {5, 25, 10, 0},
                        {1, 10, -1, 0},   {6, 10, -1, 0}};
  // Kinds 2, 3 and 5 need a roll below 25, and kind 4 below 30. Each sets its own combat value:
  // 20, 40, 50 and 150. Kinds 1 and 6 are knocks, kept off by cState[28] 2.
  for (const Case& c : cases) {
    XPlayer* h = armed(100);
    // cState[66] picks the skill's hit effect and cState[80] its chance.
    h->cState[66] = static_cast<int8_t>(c.kind);
    h->cState[80] = 50;
    XObj* target = foe();
    target->sAttr[26] = 50;
    target->sAttr[9] = 20;
    target->cState[28] = 2;  // never knocked: knock rows do nothing
    const int16_t slot[7] = {3, 0, 0, 0, 0, 0, 0};
    // critical roll, damage roll, the skill attack's roll, the effect roll
    rng.script({99, 0, 0, c.roll});
    XObj::combatStep(h, everywhere(), kHeroSkill, 0, slot);
    if (c.status >= 0) {
      EXPECT_EQ(target->sCombat[c.status], c.expected) << c.kind << " " << c.roll;
    } else {
      EXPECT_EQ(target->cKnockKind, 0) << c.kind;
    }
    game_->drawList.remove(target);
  }
}

TEST_F(HeroHitTest, FloatingNumberTagsRunFromZeroToAHundred) {
  XObj* target = foe();
  target->vFloatingTexts->append(new FloatingText{7, 1, 5});
  e2d::CCNode* holder = nullptr;
  std::vector<int> tags;
  for (int i = 0; i < 102; ++i) {
    XObj::showFloatingText(target, false);
    // The holder with tag 30 is looked up once, on the first call.
    if (holder == nullptr) holder = layer2_->findChildByTag(30);
    ASSERT_NE(holder, nullptr);
    auto* children = holder->getChildren();
    tags.push_back(static_cast<e2d::CCNode*>(children->itemAt(children->itemCount() - 1))->getTag());
  }
  // Each tag is one past the last, wrapping from 100 to 0. That makes 101 tags per round, so 102
  // calls cover the wrap.
  for (size_t i = 1; i < tags.size(); ++i) EXPECT_EQ(tags[i], (tags[i - 1] + 1) % 101);
  EXPECT_NE(std::find(tags.begin(), tags.end(), 100), tags.end());
}

TEST_F(CombatTest, FloatingNumbersAndSceneEffectsSkipAMissingGameLayer) {
  XObj* target = foe();
  target->vFloatingTexts->append(new FloatingText{7, 1, 5});
  // With layer2_ gone, every call below has to do without it.
  scene_->removeChild(layer2_);
  XObj::showFloatingText(target, true);
  XPlayer* h = readyHero();
  h->shakeScreen();
  h->pulseScene();
  h->hideEffectNode();
  // None of the calls puts a node with tag 2 back into the scene.
  EXPECT_EQ(scene_->findChildByTag(2), nullptr);
}

TEST_F(CombatTest, ARespawnRestoresHitPointsManaAndTimers) {
  XObj* u = foe();
  u->nHp[0] = 3;
  u->sAttr[6] = 40;
  u->cState[33] = 6;
  u->cState[34] = 4;
  u->sCombat[9] = u->sCombat[13] = 20;
  u->cState[45] = 3;
  u->vFloatingTexts->append(new FloatingText{1, 1, 1});
  // Hit points return to the maximum of 1000. sAttr[4] takes sAttr[6] (40), cState[75] takes
  // cState[33] (6) and cState[24] takes cState[34] (4).
  u->resetState();
  EXPECT_EQ(u->nHp[0], 1000);
  EXPECT_EQ(u->sAttr[4], 40);
  EXPECT_EQ(u->sCombat[9], 0);
  EXPECT_EQ(u->sCombat[13], 0);
  EXPECT_EQ(u->cState[45], 0);
  EXPECT_EQ(u->cState[75], 6);
  EXPECT_EQ(u->cState[24], 4);
  EXPECT_EQ(u->cState[10], 0);
  EXPECT_EQ(u->vFloatingTexts->size(), 0);
}

TEST_F(CombatTest, TheLastRisingUnitOfMapThreeStartsATutorial) {
  readyHero();
  game_->nMapId = 3;
  // Only one rising unit is left, so this count-down is the last one.
  canvas_->nRisingUnits = 1;
  game_->bPetHidden = true;
  XObj* u = foe();
  u->countDownEntering(false);
  EXPECT_EQ(canvas_->nRisingUnits, 0);
  EXPECT_FALSE(game_->bPetHidden);
  // The game variable (0, 0) becomes 16, and the pet shows again.
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 16);
  EXPECT_TRUE(hero()->bTutorialFlagA);
  EXPECT_TRUE(game_->bFreezeObjects);
}

TEST_F(CombatTest, SkillDamageIgnoresSkillIdsOutsideTheSlots) {
  XPlayer* h = readyHero();
  // -1, 167 and 255 lie outside the skill slots, so they give no damage.
  EXPECT_EQ(XObj::skillDamage(h, -1), 0);
  EXPECT_EQ(XObj::skillDamage(h, 167), 0);
  EXPECT_EQ(XObj::skillDamage(h, 255), 0);
}

}  // namespace
}  // namespace combattest
