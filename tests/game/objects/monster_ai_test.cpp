// Monster and pet AI with scripted rolls: wandering, looking around,
// choosing actions by chance, cool-down, priority and threshold, taking
// queued actions, losing sight of the hero, getting stuck, and the pet's
// casts.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/ObjectRecords.h"
#include "game/objects/XPet.h"
#include "game/runtime/Vector.h"
#include "tests/game/objects/level_fixture.h"
#include "tests/support/scripted_random.h"

namespace {

using zarntest::Level;
using zarntest::ScriptedRandom;

constexpr int kMonster = 3;

// A monster in the wandering mode with the given aggression.
XObj* addMonster(Level& level, int x, int y, int aggression = 0) {
  XObj* unit = level.addUnit(x, y, kMonster);
  // Both slots take the same aggression value; the tests that expect a reaction to the hero pass
  // 2, and the plain wandering tests keep the default 0.
  unit->cState[26] = unit->cState[41] = static_cast<int8_t>(aggression);
  unit->cState[27] = 1;  // rank
  unit->cState[28] = 1;  // melee
  return unit;
}

// Gives a unit action entries {type, distance, lunge, chance, priority},
// each with a cool-down reload of 60 ticks.
void giveActions(XObj* unit, const std::vector<std::vector<int>>& entries) {
  // The old table is released first, so calling this twice on one unit replaces the entries rather
  // than stacking them; each new entry is zero-filled, so any byte not set from the list or below
  // stays 0.
  unit->releaseActionTable();
  unit->pActionTable = new int8_t*[entries.size()];
  for (size_t e = 0; e < entries.size(); ++e) {
    unit->pActionTable[e] = new int8_t[kActionEntryBytes]();
    // Entry bytes 0 to 4 are type, distance, lunge, chance and priority in that order; a shorter
    // list leaves the rest at 0.
    for (size_t b = 0; b < entries[e].size(); ++b) unit->pActionTable[e][b] = static_cast<int8_t>(entries[e][b]);
    unit->pActionTable[e][6] = 20;  // animation base
    unit->pActionTable[e][7] = 1;   // as is
    unit->pActionTable[e][21] = static_cast<int8_t>(255);  // no next action
    // The timer pair is {left, reload}: left 0 means the entry is ready, and the tests read left
    // after a choice to see whether the 60-tick cool-down started.
    unit->nActionTimers[e] = {0, 60};
  }
}

TEST(MonsterAI, WanderKeepsTheLargerAxisOfItsTarget) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10);
  // The x offset (+3) is larger than the y offset (-2), so only the x target of 13 is kept while
  // the target row stays at the unit's own 10, and the unit starts moving (state 1) in direction
  // 1.
  ScriptedRandom rolls({8, 3});  // x 10 + 8 - 5 = 13, y 10 + 3 - 5 = 8
  level.game.script->updateMonsterAI(unit, 0, 0, kMonster);
  EXPECT_EQ(unit->cState[29], 13);
  EXPECT_EQ(unit->cState[30], 10);
  EXPECT_EQ(unit->cState[10], 1);
  EXPECT_EQ(unit->cState[9], 1);
  EXPECT_EQ(rolls.drawn(), 2);
}

TEST(MonsterAI, WanderTargetOutsideTheMapWaitsFiveToNineTicks) {
  for (int roll : {0, 4}) {
    Level level(30, 30);
    XObj* unit = addMonster(level, 1, 1);
    unit->cState[10] = 1;
    // An x target of -4 is off the map, so the wander is dropped: the target resets to -1, the
    // state to idle and the wait becomes 5 plus the third roll, 5 for roll 0 and 9 for roll 4.
    ScriptedRandom rolls({0, 5, roll});  // x = 1 + 0 - 5 = -4
    level.game.script->updateMonsterAI(unit, 7, 0, kMonster);
    EXPECT_EQ(unit->cState[4], 5 + roll);
    EXPECT_EQ(unit->cState[10], 0);
    EXPECT_EQ(unit->cState[29], -1);
  }
}

TEST(MonsterAI, LooksAroundOnlyAfterIdling) {
  struct Case {
    int event;
    std::vector<int> rolls;
    int expectedState, expectedFacing;
  };
  // Event 0 with a first roll of 2 starts a look-around (state 7), and the second roll turns
  // facing 1 to 2 (roll 4) or 0 (roll 5); a first roll of 3 stays idle, and event 7 does not start
  // another look.
  const Case cases[] = {
      {0, {2, 4}, 7, 2},  // turn to facing + 1
      {0, {2, 5}, 7, 0},  // turn to facing - 1
      {0, {3}, 0, 1},     // no look this time
      {7, {2, 4}, 0, 1},  // a look-around that ended does not look again
  };
  for (const Case& c : cases) {
    Level level(30, 30);
    XObj* unit = addMonster(level, 10, 10);
    unit->cState[4] = 3;  // still waiting: no wander
    unit->cState[11] = 1;
    ScriptedRandom rolls(c.rolls);
    level.game.script->updateMonsterAI(unit, c.event, 0, kMonster);
    EXPECT_EQ(unit->cState[10], c.expectedState) << c.event;
    EXPECT_EQ(unit->cState[11], c.expectedFacing) << c.event;
  }
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10);
  unit->cState[4] = 3;
  unit->cState[11] = 0;
  // With slot 25 at 3 the unit stays idle even on rolls of 0 that would otherwise start a look.
  unit->cState[25] = 3;  // never looks around
  ScriptedRandom rolls({0, 0});
  level.game.script->updateMonsterAI(unit, 0, 0, kMonster);
  EXPECT_EQ(unit->cState[10], 0);
}

TEST(MonsterAI, ArrivingOrBlockedWanderersWaitFiveToFourteenTicks) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10);
  unit->cState[4] = 3;
  unit->cState[29] = 12;
  unit->cState[30] = 10;
  ScriptedRandom rolls({9});
  // Event 1 with a second argument of 2: the roll of 9 gives a wait of 5 + 9 = 14, and both target
  // coordinates reset to -1.
  level.game.script->updateMonsterAI(unit, 1, 2, kMonster);
  EXPECT_EQ(unit->cState[4], 14);
  EXPECT_EQ(unit->cState[29], -1);
  EXPECT_EQ(unit->cState[30], -1);
}

TEST(MonsterAI, ActionThresholdsByRankRangeAndEvent) {
  struct Case {
    int rank, rangeType, event, distance, finalRoll;
    bool taken;
  };
  // An action is taken when the final roll is at most T, so each threshold shows one roll that
  // passes and the next value up that fails.
  const Case cases[] = {
      {1, 1, 0, 1, 9, true},   // T = 9 for other ranks
      {2, 1, 8, 1, 5, true},   // rank 2 melee after a hurt: T = 5
      {2, 1, 8, 1, 6, false},
      {2, 2, 0, 1, 3, true},   // rank 2 ranged, distance 1: T = 3
      {2, 2, 0, 1, 4, false},
      {2, 2, 8, 2, 2, true},   // after a hurt, distance 2: T = 2
      {2, 2, 8, 2, 3, false},
      {2, 2, 0, 3, 8, true},   // distance 3: T = 8
      {2, 2, 0, 3, 9, false},
      {2, 2, 8, 3, 7, true},   // after a hurt beyond 2: T = 7
      {2, 2, 8, 3, 8, false},
      {2, 1, 0, 1, 9, true},   // rank 2 melee after other events: T = 9
  };
  for (const Case& c : cases) {
    Level level(30, 30);
    XObj* unit = addMonster(level, 10, 10, 2);
    unit->cState[27] = static_cast<int8_t>(c.rank);
    unit->cState[28] = static_cast<int8_t>(c.rangeType);
    unit->cState[31] = 3;
    level.place(level.game.player, 10 + c.distance, 10, 1);
    giveActions(unit, {{1, 5, 0, 100, 1}});
    // The first roll 0 passes the single entry's 100 chance, the second is the final roll compared
    // with T, and the trailing 9s are spare.
    ScriptedRandom rolls({0, c.finalRoll, 9, 9, 9});
    level.game.script->chooseAction(unit, c.event, c.distance);
    const char* what = c.taken ? "taken" : "approach";
    // State 13 is the state of a taken action; on failure the unit approaches instead, and the
    // queue is left empty in both cases.
    EXPECT_EQ(unit->cState[10] == 13, c.taken) << c.rank << "/" << c.rangeType << " event " << c.event << " d "
                                                << c.distance << " roll " << c.finalRoll << ": " << what;
    EXPECT_EQ(unit->vActionQueue->size(), 0);
  }
}

TEST(MonsterAI, AttackCandidatesStartTheirCoolDownEvenWhenNotChosen) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10, 2);
  unit->cState[31] = 3;
  level.place(level.game.player, 11, 10, 1);
  giveActions(unit, {{1, 5, 0, 100, 1}, {1, 5, 0, 100, 2}, {1, 5, 0, 10, 3}});
  // Rolls of 0 pass the chances of entries 0 and 1, 50 fails entry 2's chance of 10, and the last
  // 0 is the final roll; entry 1 wins on its priority of 2, yet entry 0 starts its cool-down too.
  ScriptedRandom rolls({0, 0, 50, 0});  // entry 2 misses its chance
  level.game.script->chooseAction(unit, 0, 1);
  EXPECT_EQ(unit->nActionTimers[0].left, 60);
  EXPECT_EQ(unit->nActionTimers[1].left, 60);
  EXPECT_EQ(unit->nActionTimers[2].left, 0);
  EXPECT_EQ(unit->cState[10], 13);  // entry 1 won on priority

  // A cooling entry is no candidate; the final roll sends the unit to
  // approach, and the candidate's cool-down still starts.
  Level level2(30, 30);
  XObj* other = addMonster(level2, 10, 10, 2);
  // Rank 2 ranged at distance 1 has T = 3 in the table above, so the final 9 sends the unit to
  // approach; entry 1 still has 5 ticks left and keeps them.
  other->cState[27] = 2;
  other->cState[28] = 2;
  other->cState[31] = 3;
  level2.place(level2.game.player, 11, 10, 1);
  giveActions(other, {{1, 5, 0, 100, 1}, {1, 5, 0, 100, 2}});
  other->nActionTimers[1].left = 5;
  ScriptedRandom rolls2({0, 0, 9});
  level2.game.script->chooseAction(other, 0, 1);
  EXPECT_EQ(other->nActionTimers[0].left, 60);
  EXPECT_EQ(other->nActionTimers[1].left, 5);
  EXPECT_NE(other->cState[10], 13);
}

TEST(MonsterAI, PriorityZeroNeverWins) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10, 2);
  unit->cState[31] = 3;
  unit->cState[10] = 0;
  level.place(level.game.player, 11, 10, 1);
  giveActions(unit, {{1, 5, 0, 100, 0}});
  // The entry passes its chance and the final roll of 9 is within T = 9, but with priority 0 no
  // action is taken, while the cool-down still starts.
  ScriptedRandom rolls({0, 9, 0});
  level.game.script->chooseAction(unit, 0, 1);
  EXPECT_NE(unit->cState[10], 13);
  EXPECT_EQ(unit->nActionTimers[0].left, 60);
}

TEST(MonsterAI, HealsAreDroppedAtThirtyPercentOrWhileCooling) {
  struct Case {
    int hp, cooldown, type;
    int expectedState;
  };
  // At 29 of 100 HP a heal of type 3 or 4 goes straight to state 37 or 38; 31 of 100, or a heal
  // cool-down of 1, drops it and leaves the unit idle.
  const Case cases[] = {
      {29, 0, 3, 37}, {29, 0, 4, 38}, {31, 0, 3, 0}, {29, 1, 3, 0},
  };
  for (const Case& c : cases) {
    Level level(30, 30);
    XObj* unit = addMonster(level, 10, 10, 2);
    unit->nHp[0] = c.hp;
    unit->nHp[1] = 100;
    unit->nHealCooldown = static_cast<int16_t>(c.cooldown);
    giveActions(unit, {{c.type, 5, 0, 100, 1}});
    level.game.script->queueAction(unit, 0);
    EXPECT_EQ(unit->cState[10], c.expectedState) << c.hp << " " << c.cooldown;
    EXPECT_EQ(unit->vActionQueue->size(), 0);
  }
}

TEST(MonsterAI, TakingAnActionCopiesItsRecord) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10, 2);
  level.place(level.game.player, 12, 10, 1);
  giveActions(unit, {{1, 5, 7, 100, 1}});
  int8_t* entry = unit->pActionTable[0];
  // Each byte set here reappears in a state slot after queueAction: 5 to 40, 6 to 61, 8 to 63,
  // lunge 2 to 67, 12 to 68, 21 to 79, 27 to 80, 30 to 86 and 31 to 87.
  entry[5] = 6;    // follow-up
  entry[8] = 15;   // damage factor
  entry[12] = 1;   // effect enable
  entry[21] = 0;   // next action
  entry[27] = 40;  // effect chance
  entry[30] = 2;   // sound frame
  entry[31] = 9;   // sound index
  level.game.script->queueAction(unit, 0);
  EXPECT_EQ(unit->cState[10], 13);
  EXPECT_EQ(unit->cState[11], 1);  // toward the hero
  EXPECT_EQ(unit->cState[40], 6);
  EXPECT_EQ(unit->cState[61], 20);
  EXPECT_EQ(unit->cState[63], 15);
  EXPECT_EQ(unit->cState[67], 7);
  EXPECT_EQ(unit->cState[68], 1);
  EXPECT_EQ(unit->cState[79], 0);
  EXPECT_EQ(unit->cState[80], 40);
  EXPECT_EQ(unit->cState[86], 2);
  EXPECT_EQ(unit->cState[87], 9);
}

TEST(MonsterAI, ANextActionPastTheEntriesIdles) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10, 2);
  giveActions(unit, {{1, 5, 0, 100, 1}});
  unit->cState[10] = 13;
  // Index 1 is past the one entry the unit has, so the unit drops from state 13 to idle with
  // nothing queued.
  level.game.script->queueAction(unit, 1);
  EXPECT_EQ(unit->cState[10], 0);
  EXPECT_EQ(unit->vActionQueue->size(), 0);
}

TEST(MonsterAI, AFlyingOrProtectedHeroIsOutOfSight) {
  for (int which : {0, 1}) {
    Level level(30, 30);
    XObj* unit = addMonster(level, 10, 10, 2);
    unit->cState[31] = 3;
    unit->cState[10] = 1;
    level.place(level.game.player, 11, 10, 1);
    // State 11 or a running protect count on the hero both count as out of sight.
    if (which == 0) {
      level.game.player->cState[10] = 11;
    } else {
      level.game.player->nProtectTicks = 10;
    }
    level.game.script->updateMonsterAI(unit, 1, 0, kMonster);
    // A unit already in combat mode 3 falls back to mode 0 and idles, and a fresh wanderer two
    // tiles from the hero does not enter combat at all.
    EXPECT_EQ(unit->cState[31], 0) << which;  // reset to wandering
    EXPECT_EQ(unit->cState[10], 0) << which;

    XObj* wanderer = addMonster(level, 12, 10, 2);
    wanderer->cState[4] = 3;
    level.game.script->updateMonsterAI(wanderer, 0, 0, kMonster);
    EXPECT_EQ(wanderer->cState[31], 0) << which;
  }
}

TEST(MonsterAI, SeeingTheHeroEntersCombat) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10, 2);
  unit->vPath->append(new PathPoint{11, 10});
  unit->cState[29] = 11;
  level.place(level.game.player, 13, 10, 1);
  level.game.script->updateMonsterAI(unit, 0, 0, kMonster);
  // The hero three tiles away is seen: the mode becomes 3, the pending path is emptied and the
  // wander target x resets to -1.
  EXPECT_EQ(unit->cState[31], 3);
  EXPECT_EQ(unit->vPath->size(), 0);
  EXPECT_EQ(unit->cState[29], -1);
}

TEST(MonsterAI, MoreThanNineReAimsOnOneTileReset) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10, 2);
  unit->cState[31] = 3;
  unit->cState[42] = 1;
  // After ten calls on one tile the counter in slot 35 reads 9 and the combat mode holds; the
  // eleventh call resets the mode, the counter and slot 42 to 0.
  for (int i = 0; i < 10; ++i) level.game.script->checkStuck(unit);
  EXPECT_EQ(unit->cState[31], 3);
  EXPECT_EQ(unit->cState[35], 9);
  level.game.script->checkStuck(unit);
  EXPECT_EQ(unit->cState[31], 0);
  EXPECT_EQ(unit->cState[35], 0);
  EXPECT_EQ(unit->cState[42], 0);
}

TEST(MonsterAI, FollowUpStartsADash) {
  struct Case {
    int roll;
    int expectedState;
  };
  for (const Case& c : {Case{10, 1}, Case{40, 106}, Case{70, 107}}) {
    Level level(30, 30);
    XObj* unit = addMonster(level, 10, 10, 2);
    // Slot 40 holds a follow-up of 9, which makes event 3 start a dash; the second roll picks the
    // kind: 10 walks (state 1), 40 dashes away from the hero (state 106), 70 dashes in direction 6
    // (state 107), with four repeats in every case.
    unit->cState[40] = 9;
    level.place(level.game.player, 12, 10, 1);
    ScriptedRandom rolls({3, c.roll, 2, 1});  // randomBetween(-2, 2) gives 1
    level.game.script->updateMonsterAI(unit, 3, 0, kMonster);
    EXPECT_EQ(unit->nDashRepeats, 4);
    EXPECT_EQ(static_cast<uint8_t>(unit->cState[10]), c.expectedState);
    if (c.expectedState == 106) {
      EXPECT_EQ(unit->cState[9], 3);  // away from the hero
    }
    if (c.expectedState == 107) {
      EXPECT_EQ(unit->nDashDir, 6);
    }
  }
}

TEST(MonsterAI, ADeletedUnitIsNoLongerTheEffectTargetOrTheHerosGiver) {
  Level level(30, 30);
  XObj* unit = addMonster(level, 10, 10);
  XObj* other = addMonster(level, 12, 10);
  level.game.pEffectTarget = unit;
  level.game.player->reactionTarget = unit;
  // The unit leaves the list before it is deleted; deletion clears the level's effect target and
  // the hero's reaction target only where they point at the deleted unit, so a bystander's
  // deletion leaves them as set.
  level.game.units.remove(unit);
  delete unit;
  EXPECT_EQ(level.game.pEffectTarget, nullptr);
  EXPECT_EQ(level.game.player->reactionTarget, nullptr);
  level.game.pEffectTarget = other;
  level.game.player->reactionTarget = other;
  XObj* bystander = addMonster(level, 14, 10);
  level.game.units.remove(bystander);
  delete bystander;
  EXPECT_EQ(level.game.pEffectTarget, other);
  EXPECT_EQ(level.game.player->reactionTarget, other);
}

TEST(PetAI, CastsAtTheLastUnitInReachWhoseSkillIsLearnt) {
  Level level(30, 30);
  XPet* pet = new XPet(&level.game);
  pet->allocAttributes(true);
  level.game.pet = pet;
  // The pet of kind 47 stands at (10, 10); the monsters at (12, 10) and (10, 12) are in reach and
  // the one at (25, 25) is not.
  level.place(pet, 10, 10, 47);
  level.place(level.game.player, 11, 10, 1);
  XObj* near = addMonster(level, 12, 10);
  XObj* nearer = addMonster(level, 10, 12);
  addMonster(level, 25, 25);  // too far
  // Marks skill 1 as learnt in slot row 13; skill 4 stays unlearnt.
  level.game.player->pSkillSlots[12 + 1][1] = 1;
  ScriptedRandom rolls({1, 4});  // first unit: skill 1 (learnt), second: skill 4 (not)
  level.game.script->updateMonsterAI(pet, 0, 0, 47);
  EXPECT_EQ(level.game.pEffectTarget, near);
  // The cast goes to the unit whose rolled skill is learnt: state 94 with a cool-down of 20 in
  // slot 40.
  EXPECT_EQ(static_cast<uint8_t>(pet->cState[10]), 94);
  EXPECT_EQ(pet->cState[40], 20);
  (void)nearer;

  // The cast target may be deleted before the cast's effect: the level
  // forgets it.
  level.game.units.remove(near);
  delete near;
  // Deleting the cast target clears the level's effect target, the same as for a monster.
  EXPECT_EQ(level.game.pEffectTarget, nullptr);
}

TEST(PetAI, CoolingPetFollowsOrIdles) {
  Level level(30, 30);
  XPet* pet = new XPet(&level.game);
  pet->allocAttributes(true);
  level.game.pet = pet;
  level.place(pet, 10, 10, 47);
  level.place(level.game.player, 12, 10, 1);
  pet->cState[40] = 5;
  ScriptedRandom rolls({3});
  // A running cool-down counts down by one per call (5 to 4), and meanwhile the pet walks toward
  // the hero, taking the hero's x of 12 as its target.
  level.game.script->updateMonsterAI(pet, 0, 0, 47);
  EXPECT_EQ(pet->cState[40], 4);
  EXPECT_EQ(pet->cState[10], 1);  // approaching the hero
  EXPECT_EQ(pet->cState[29], 12);
}

}  // namespace
