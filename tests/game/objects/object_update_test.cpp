// The per-tick update: frame pacing and the hit gate, the status timers,
// buffs, the behaviour of the states and what follows their animations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/ObjectRecords.h"
#include "game/objects/ObjectTick.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/GameShare.h"
#include "tests/game/objects/object_fixture.h"
#include "tests/support/recording_sound.h"

namespace {

using namespace objtest;

// A unit that counts the calls of the operations subclasses give.
class CountingObj : public XObj {
 public:
  explicit CountingObj(Game* game) : XObj(game) {}
  // Both overrides only count calls; handleInput also keeps the frame-advanced flag from the
  // latest call so tests can inspect it.
  void resetState() override { ++resets; }
  int handleInput(int, bool advanced, int) override {
    ++inputs;
    lastAdvanced = advanced;
    return 0;
  }
  int resets = 0;
  int inputs = 0;
  bool lastAdvanced = false;
};

class UpdateTest : public ObjectTest {
 protected:
  // kind is shifted left four bits into the placeAt argument; with no table given the fixture's
  // default table() is used.
  CountingObj* counting(int kind = 3, int16_t** anims = nullptr) {
    auto* obj = new CountingObj(game_);
    obj->allocAttributes(true);
    obj->placeAt(5, 5, anims != nullptr ? anims : table(), kind << 4, 0, 7);
    // Starting on animation 0 gives the unit a valid row to step through.
    obj->cState[7] = 0;
    // The unit goes into the level's units so the fixture releases it with the level.
    game_->units.append(obj);
    return obj;
  }
  // Runs ticks on odd level ticks (the even-tick timers stand still) until
  // the state code changes or `limit` ticks have run; answers the ticks.
  int runUntilStateChanges(XObj* obj, int limit = 100) {
    // The starting state code is kept so the loop can see the first tick that changes it. A return
    // value equal to limit does not tell whether the change came on the last tick or never.
    const int8_t state = obj->cState[10];
    for (int i = 1; i <= limit; ++i) {
      game_->varBlock[0] = 1;
      obj->update(0, 0);
      if (obj->cState[10] != state) return i;
    }
    return limit;
  }
  // Keeps the unit's current direction (byte 9) and facing (byte 11) and lets setState derive the
  // facing again.
  void enter(XObj* obj, int state) { obj->setState(obj->cState[9], obj->cState[11], state, false); }
};

TEST_F(UpdateTest, AFrameLastsAtLeastThreeTicksAndTheHitGateFollowsTheProduct) {
  const struct {
    int frame;
    int ticksPerFrame, gateTicks;
  } cases[] = {{kStepZero, 3, 3}, {kStepOne, 3, 3}, {kBoxes, 3, 2}};
  for (const auto& c : cases) {
    XObj* obj = unit(5, 5, 3, table({c.frame, c.frame, c.frame, c.frame, c.frame, c.frame}));
    obj->cState[75] = 1;
    // State 10 has no behaviour of its own, so only frame pacing acts on the frame counter.
    obj->cState[10] = 10;  // a state without behaviour
    std::vector<int> changes;
    int gate = 0;
    for (int t = 1; t <= 12; ++t) {
      const int before = obj->cState[6];
      game_->varBlock[0] = 1;
      obj->update(0, 0);
      if (obj->cState[6] != before) changes.push_back(t);
      if (t > 3 && t <= 6 && objtick::hitGateOpen(*obj)) ++gate;
    }
    EXPECT_EQ(changes, (std::vector<int>{3, 6, 9, 12})) << c.frame;
    EXPECT_EQ(gate, c.gateTicks) << c.frame;
  }
  // A product of 5 gives a frame every 5 ticks.
  XObj* slow = unit(5, 5, 3, table({kStepOne, kStepOne, kStepOne}));
  // With interval 5 and frame step 1, four updates leave the unit on frame 0 and the fifth moves
  // it to frame 1.
  slow->cState[75] = 5;
  slow->cState[10] = 10;
  slow->cFrameStep = 1;
  for (int t = 0; t < 4; ++t) slow->update(0, 0);
  EXPECT_EQ(slow->cState[6], 0);
  slow->update(0, 0);
  EXPECT_EQ(slow->cState[6], 1);
}

TEST_F(UpdateTest, HeldAnimationsStayOnTheirLastFrame) {
  XObj* obj = unit();
  enter(obj, 99);
  // With animations held, state 99 stops on its last frame, 3, and marks the animation done
  // without leaving the state.
  game_->bHoldAnims = true;
  for (int t = 0; t < 30; ++t) obj->update(0, 0);
  EXPECT_EQ(obj->cState[6], 3);
  EXPECT_EQ(obj->cState[10], 99) << "the end is never seen";
  EXPECT_EQ(obj->bAnimDone, 1);
  game_->bHoldAnims = false;
  // Once released, the held end is reached on the third tick and the unit goes idle.
  EXPECT_EQ(runUntilStateChanges(obj), 3);
  EXPECT_EQ(obj->cState[10], 0);
}

TEST_F(UpdateTest, FrozenLevelsUpdateNothing) {
  CountingObj* obj = counting();
  obj->sAttr[2] = 1;
  // A frozen level makes update return false without stepping the frame tick, and respawn counter
  // sAttr[2] = 1 never reaches resetState.
  game_->bFreezeObjects = true;
  for (int t = 0; t < 5; ++t) EXPECT_FALSE(obj->update(0, 0));
  EXPECT_EQ(obj->cFrameTick, 0);
  EXPECT_EQ(obj->resets, 0);
}

TEST_F(UpdateTest, AStunFromEighteenPlaysTheStunSoundOnce) {
  zarntest::RecordingSound sound;
  canvas_->preloadSounds();
  for (int start : {20, 17}) {
    sound.clear();
    XObj* obj = unit();
    obj->sCombat[9] = static_cast<int16_t>(start);
    for (int t = 0; t < 30; ++t) {
      // Clock values 0, 2, 4 and so on are all even, so the stun counter sCombat[9] counts down to
      // 0 within 30 ticks. stun.mp3 plays once for a start of 20 and never for 17, matching the
      // threshold of 18.
      game_->varBlock[0] = 2 * t;
      obj->update(0, 0);
    }
    EXPECT_EQ(obj->sCombat[9], 0);
    const auto played = sound.effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "stun.mp3"), start >= 18 ? 1 : 0) << start;
  }
}

TEST_F(UpdateTest, SlowAndQuickeningTimersSetSpeedAndIntervalAndPutThemBack) {
  for (int timer : {10, 12}) {
    XObj* obj = unit();
    // Bytes 33 and 34 hold base values; the expired timers restore speed byte 24 to 6 and interval
    // byte 75 to 8.
    obj->cState[33] = 8;
    obj->cState[34] = 6;
    obj->cState[75] = 8;
    obj->cState[24] = 6;
    obj->sCombat[timer] = 2;
    game_->varBlock[0] = 2;
    obj->update(0, 0);
    // Timer 10 halves the speed (6 to 3) and timer 12 halves the interval (8 to 4); a second
    // update at the timer value 2 brings both back.
    EXPECT_EQ(obj->cState[24], timer == 10 ? 3 : 6);
    EXPECT_EQ(obj->cState[75], timer == 10 ? 8 : 4);
    obj->update(0, 0);
    EXPECT_EQ(obj->cState[24], 6);
    EXPECT_EQ(obj->cState[75], 8);
  }
}

TEST_F(UpdateTest, BleedingTakesTwoPercentOnMultiplesOfSixtyAndCanKill) {
  XObj* obj = unit();
  obj->nHp[0] = obj->nHp[1] = 1000;
  obj->sCombat[13] = 100;
  // Clock values 59, 61 and 121 are not multiples of 60, so bleeding takes nothing.
  for (int clock : {59, 61, 121}) {
    game_->varBlock[0] = clock;
    obj->update(0, 0);
  }
  EXPECT_EQ(obj->nHp[0], 1000);
  game_->varBlock[0] = 120;
  obj->update(0, 0);
  // At clock 120 the bleed takes 2 % of 1000, that is 20.
  EXPECT_EQ(obj->nHp[0], 980);
  obj->nHp[0] = 15;
  game_->varBlock[0] = 180;
  // The 20 point bleed exceeds the 15 hit points left, so hit points stop at 0 and the unit enters
  // dying (state 5) with byte 48 set to 7 and marked killed.
  obj->update(0, 0);
  EXPECT_EQ(obj->nHp[0], 0);
  EXPECT_EQ(obj->cState[10], 5);
  EXPECT_EQ(obj->cState[48], 7);
  EXPECT_TRUE(obj->bKilled);
}

TEST_F(UpdateTest, AMeteorActionStrikesFiveTimes) {
  XObj* obj = unit();
  obj->cState[61] = 0;
  obj->cState[62] = 1;
  obj->cState[68] = 1;
  obj->cState[69] = 17;
  obj->cState[76] = 1;
  // Byte 79 = 255 gives no next action, so the unit goes idle when the meteors are done.
  obj->cState[79] = static_cast<int8_t>(255);
  enter(obj, 13);
  std::vector<int> left;
  for (int t = 0; t < 60; ++t) {
    game_->varBlock[0] = t;
    obj->update(0, 0);
    // Only changes of the remaining count are recorded, so the list reads 0, then 5 when the
    // action fires, then one entry per later strike.
    if (left.empty() || left.back() != obj->nMeteorsLeft) left.push_back(obj->nMeteorsLeft);
  }
  // One strike at the hero when the action fires, then four more.
  EXPECT_EQ(left, (std::vector<int>{0, 5, 4, 3, 2, 1}));
  EXPECT_EQ(obj->cState[10], 0) << "no next action: idle";
}

TEST_F(UpdateTest, BuffUpkeepCostsManaNeverBelowZeroAndEndsWithoutIt) {
  XPlayer* h = hero();
  h->placeAt(3, 3, table(), 1 << 4, 0, 1);
  // sAttr[4] is the mana the buff upkeep spends: from 120 one upkeep leaves 70 and puts the buff
  // timer back to 30.
  h->buffs[3] = {1, 1};
  h->sAttr[4] = 120;
  h->update(0, 0);
  EXPECT_EQ(h->sAttr[4], 70);
  EXPECT_EQ(h->buffs[3].ticks, 30);
  EXPECT_EQ(h->buffs[3].active, 1);
  h->buffs[3].ticks = 1;
  h->sAttr[4] = 30;
  h->update(0, 0);
  // With only 30 mana the charge stops at 0 rather than going negative; on the next tick with no
  // mana the buff ends.
  EXPECT_EQ(h->sAttr[4], 0);
  h->update(0, 0);
  EXPECT_EQ(h->buffs[3].ticks, 0);
  EXPECT_EQ(h->buffs[3].active, 0);
  // Outside free play, or flying, nothing is paid.
  h->buffs[1] = {1, 1};
  h->sAttr[4] = 100;
  // Level variable 0 is 4 in free play, as a later test asserts; writing 19 leaves free play, and
  // buff 1 keeps its timer of 1 unpaid.
  Game::accessVar(game_, 0, 19, true);
  h->update(0, 0);
  EXPECT_EQ(h->buffs[1].ticks, 1);
}

TEST_F(UpdateTest, HurtTintsByFrameAndEndsByHitPointsStunAndPath) {
  XObj* obj = unit();
  obj->nHp[0] = obj->nHp[1] = 10;
  enter(obj, 8);
  std::vector<int> greens;
  for (int t = 0; t < 12; ++t) {
    obj->update(0, 0);
    if (greens.empty() || greens.back() != obj->nTint.g) greens.push_back(obj->nTint.g);
  }
  // The green channel of the hurt tint runs 255, 100, 150, 200 and back to 255 as the frames
  // advance, and the hurt ends idle.
  EXPECT_EQ(greens, (std::vector<int>{255, 100, 150, 200, 255}));
  EXPECT_EQ(obj->cState[10], 0);
  EXPECT_EQ(obj->bAnimDone, 1);

  // With a path waiting, the hurt ends in walk (1); a stun of 50 takes precedence and ends it in
  // idle even with the path.
  obj->vPath->append(new PathPoint{1, 1});
  enter(obj, 8);
  runUntilStateChanges(obj);
  EXPECT_EQ(obj->cState[10], 1);

  obj->sCombat[9] = 50;
  enter(obj, 8);
  runUntilStateChanges(obj);
  EXPECT_EQ(obj->cState[10], 0);

  obj->nHp[0] = 0;
  enter(obj, 8);
  // At 0 hit points the hurt gives way to dying on the very first tick.
  EXPECT_EQ(runUntilStateChanges(obj), 1);
  EXPECT_EQ(obj->cState[10], 5);
}

TEST_F(UpdateTest, HeavyHurtsRunInTheirOrderWithRedTints) {
  XObj* obj = unit();
  enter(obj, 103);
  std::vector<int> states{103};
  std::vector<int> greens;
  for (int t = 0; t < 40 && obj->cState[10] != 0; ++t) {
    obj->update(0, 0);
    if (states.back() != obj->cState[10]) states.push_back(obj->cState[10]);
    if (obj->cState[10] == 101 && (greens.empty() || greens.back() != obj->nTint.g)) {
      greens.push_back(obj->nTint.g);
    }
  }
  // State 103 leads into 101, then 102, then idle; during 101 the green channel runs 255, 0, 100,
  // 200.
  EXPECT_EQ(states, (std::vector<int>{103, 101, 102, 0}));
  EXPECT_EQ(greens, (std::vector<int>{255, 0, 100, 200}));
}

TEST_F(UpdateTest, DeathDropsCountsAndRewardsUnlessTheFightIsOver) {
  canvas_->bBossBonus = true;
  const int diamonds = canvas_->nDiamonds;
  XObj* boss = unit();
  // Byte 27 = 3 marks a boss. Its death counts a kill, clears the hero's boss bar and fills the
  // reward bundle from sAttr[14] and sAttr[16] with 2 diamonds, which are added.
  boss->cState[27] = 3;
  boss->sAttr[14] = 40;
  boss->sAttr[16] = 300;
  hero()->bBossBar = true;
  enter(boss, 5);
  runUntilStateChanges(boss);
  EXPECT_EQ(game_->nKills, 1);
  EXPECT_FALSE(hero()->bBossBar);
  EXPECT_EQ(canvas_->videoRewardBundle[0], 40);
  EXPECT_EQ(canvas_->videoRewardBundle[1], 300);
  EXPECT_EQ(canvas_->videoRewardBundle[2], 2);
  EXPECT_EQ(canvas_->nDiamonds, diamonds + 2);
  EXPECT_EQ(boss->bAnimDone, 1);
  EXPECT_EQ(boss->cState[7], -1) << "the base death hides it";

  // Once the fight is over, a death adds no kill.
  game_->bFightOver = true;
  XObj* late = unit();
  enter(late, 5);
  runUntilStateChanges(late);
  EXPECT_EQ(game_->nKills, 1);
}

TEST_F(UpdateTest, TheHerosSideClearsTheTouchWhenItDies) {
  CountingObj* obj = counting();
  // On the hero's side (byte 13 = 1), dying clears the touch position and touch zone 4, and no
  // kill is counted.
  obj->cState[13] = 1;
  canvas_->nTouchX1 = 30;
  canvas_->touchZones[4].id = 7;
  enter(obj, 5);
  runUntilStateChanges(obj);
  EXPECT_EQ(canvas_->nTouchX1, -1);
  EXPECT_EQ(canvas_->touchZones[4].id, 0);
  EXPECT_EQ(game_->nKills, 0);
}

TEST_F(UpdateTest, TheLoopStateRepeats) {
  XObj* obj = unit();
  // Loop state 100 never leaves itself, even after 50 ticks.
  enter(obj, 100);
  for (int t = 0; t < 50; ++t) obj->update(0, 0);
  EXPECT_EQ(obj->cState[10], 100);
}

// A light-set unit (a kind-50 one, as scripts make them) steps its frames
// in every state. The states that need no more than its fourteen state
// bytes run and end as any unit's do, and a walk ends at once; the others
// (hit points, combat values, action parameters) leave it in its state.
TEST_F(UpdateTest, ALightSetUnitAnimatesAndRunsTheStatesItsBytesAllow) {
  using namespace objtick;
  // Each case pairs a state entered on the light-set unit with the state expected after twelve
  // ticks.
  const struct {
    int state, after;
  } cases[] = {
      // Run as any unit's.
      {kIdle, kIdle},
      {kWalk, kIdle},
      {kAttack, kAttack},
      {kAlert, kAlert},
      {kFly, kFly},
      {kGesture, kIdle},
      {kSpecialAttack, kIdle},
      {kRaiseAllies, kLoop},
      {kShortAct, kIdle},
      {kLoop, kLoop},
      {kHeavyHurtLead, kHeavyHurtA},
      {kHeavyHurtB, kIdle},
      // Left alone.
      {kDying, kDying},
      {kCast, kCast},
      {kLookAround, kLookAround},
      {kHurt, kHurt},
      {kHold, kHold},
      {kActionAttack, kActionAttack},
      {kSkill, kSkill},
      {kSummon, kSummon},
      {kBigHeal, kBigHeal},
      {kSmallHeal, kSmallHeal},
      {kBoltFirst, kBoltFirst},
      {kPetCast, kPetCast},
      {kRise, kRise},
      {kReviveWait, kReviveWait},
      {kRetreatDash, kRetreatDash},
  };
  for (const auto& c : cases) {
    auto* obj = new XObj(game_);
    obj->allocAttributes(false);
    // The kind, 50, is shifted four bits as in counting(); allocAttributes(false) gives the
    // fourteen-byte state set.
    obj->spawnAt(5, 5, table(), 50 << 4, 0, 7);
    game_->units.append(obj);
    // Standing first: the action states keep the animation shown before.
    enter(obj, kIdle);
    enter(obj, c.state);
    bool stepped = false;
    // Four frames of three ticks: the animation ends on the twelfth.
    for (int t = 0; t < 12; ++t) {
      const int frame = obj->cState[6];
      obj->update(0, 0);
      stepped = stepped || obj->cState[6] != frame;
    }
    EXPECT_TRUE(stepped) << c.state;
    EXPECT_EQ(obj->cState[10], c.after) << c.state;
    EXPECT_EQ(obj->cState[0], 5) << c.state << ": it never moves";
    EXPECT_EQ(obj->vPath->size(), 0) << c.state;
  }
}

// Respawn counter sAttr[2] = 2 reaches resetState on the second update and calls it only once.
TEST_F(UpdateTest, TheRespawnCountdownCallsTheRespawn) {
  CountingObj* obj = counting();
  obj->sAttr[2] = 2;
  obj->update(0, 0);
  EXPECT_EQ(obj->resets, 0);
  obj->update(0, 0);
  EXPECT_EQ(obj->resets, 1);
  obj->update(0, 0);
  EXPECT_EQ(obj->resets, 1);
}

TEST_F(UpdateTest, HeroInputWaitsOutStunAndFreezeAndKnowsWhetherAFrameAdvanced) {
  CountingObj* obj = counting(1);
  obj->cState[13] = 1;
  // A hero-side unit gets input every tick; a freeze in sCombat[11] skips it.
  obj->update(0, 0);
  EXPECT_EQ(obj->inputs, 1);
  obj->sCombat[11] = 5;
  obj->update(0, 0);
  EXPECT_EQ(obj->inputs, 1);
  obj->sCombat[11] = 0;
  // Idle passes the frame step on; the hold state clears it.
  std::vector<bool> advanced;
  for (int t = 0; t < 3; ++t) {
    obj->update(0, 0);
    advanced.push_back(obj->lastAdvanced);
  }
  // Frames last three ticks, so in three idle ticks exactly one reports an advanced frame; in
  // state 9 with byte 44 set none do.
  EXPECT_EQ(std::count(advanced.begin(), advanced.end(), true), 1);
  enter(obj, 9);
  obj->cState[44] = 1;
  advanced.clear();
  for (int t = 0; t < 3; ++t) {
    obj->update(0, 0);
    advanced.push_back(obj->lastAdvanced);
  }
  EXPECT_EQ(std::count(advanced.begin(), advanced.end(), true), 0);
}

TEST_F(UpdateTest, ANextActionPastTheEntriesGivesIdle) {
  GameShare share(game_);
  for (int next : {1, 5}) {
    XObj* obj = unit();
    // The GameShare lives on the stack, so the pointer is cleared at the end of each pass before
    // the share goes out of scope while the unit lives on.
    obj->pShare = &share;
    obj->pActionTable = new int8_t*[2];
    obj->pActionTable[0] = new int8_t[kActionEntryBytes]();
    obj->pActionTable[1] = new int8_t[kActionEntryBytes]();
    obj->pActionTable[1][0] = 1;  // an attack
    // Next action 1 names the second entry, an attack, which the AI takes again as state 13; 5 is
    // past the two entries and gives idle.
    obj->cState[79] = static_cast<int8_t>(next);
    obj->cState[62] = 1;
    enter(obj, 13);
    for (int t = 0; t < 12; ++t) obj->update(0, 0);
    // An entry that exists is handed to the AI, which takes the attack again.
    EXPECT_EQ(obj->cState[10], next == 1 ? 13 : 0) << next;
    obj->pShare = nullptr;
  }
}

TEST_F(UpdateTest, ACastFromASlotOutOfRangeDoesNothing) {
  XObj* obj = unit();
  // Slot 200 is beyond any cast slot, so the cast does nothing and, with byte 44 set, ends in
  // state 9.
  obj->cState[46] = static_cast<int8_t>(200);
  obj->cState[44] = 1;
  enter(obj, 6);
  runUntilStateChanges(obj);
  EXPECT_EQ(obj->cState[10], 9);
}

TEST_F(UpdateTest, TheSkillEndUndoesItsSceneEffectsAndStartsToggleSkills) {
  XPlayer* h = hero();
  h->placeAt(3, 3, table(), 1 << 4, 0, 1);
  h->cState[7] = 0;
  h->cState[13] = 1;
  auto* record = new int16_t[kShortcutRecordLen]();
  // Shortcut slot 2 holds skill 18; pressing button 2 through the skill turns on skill toggle 1
  // with 36000 ticks, while button 255 turns on nothing.
  record[0] = 18;
  h->pShortcut = new int16_t*[kShortcutCount]();
  h->pShortcut[2] = record;
  for (int button : {255, 2}) {
    h->nSkillButton = static_cast<uint8_t>(button);
    h->cState[95] = 2;
    h->cState[96] = 1;
    game_->mapView->bHideScene = true;
    effectNode_->setVisible(true);
    // Each pass sets the scene hidden and the effect node shown so the skill's end can be seen
    // undoing both, clearing byte 96 and resetting the button to 255.
    h->setState(0, 0, 14, false);
    runUntilStateChanges(h);
    EXPECT_EQ(h->cState[10], 0);
    EXPECT_FALSE(game_->mapView->bHideScene);
    EXPECT_FALSE(effectNode_->isVisible());
    EXPECT_EQ(h->cState[96], 0);
    EXPECT_EQ(h->nSkillButton, 255);
    EXPECT_EQ(h->skillToggles[1].active, button == 2 ? 1 : 0) << button;
  }
  EXPECT_EQ(h->skillToggles[1].ticks, 36000);
  // With the layers gone the end still runs.
  scene_->removeTaggedChild(10);
  layer3_->removeTaggedChild(11);
  h->cState[95] = 2;
  h->setState(0, 0, 14, false);
  runUntilStateChanges(h);
  EXPECT_EQ(h->cState[10], 0);
  // The shortcut records were allocated here, so they are freed here and the pointer cleared.
  for (int i = 0; i < kShortcutCount; ++i) delete[] h->pShortcut[i];
  delete[] h->pShortcut;
  h->pShortcut = nullptr;
}

TEST_F(UpdateTest, HealsSummonsAndRaisingAllies) {
  XObj* obj = unit();
  obj->nHp[0] = 50;
  obj->nHp[1] = 100;
  enter(obj, 37);
  runUntilStateChanges(obj);
  // The heal of state 37 raises 50 to 58, updates the hero's enemy bar and sets a 300 tick
  // cool-down; state 38 stops at the maximum of 100 with an 80 tick cool-down.
  EXPECT_EQ(obj->nHp[0], 58);
  EXPECT_EQ(hero()->rEnemyBar[1], 58);
  EXPECT_EQ(obj->nHealCooldown, 300);
  obj->nHp[0] = 99;
  enter(obj, 38);
  runUntilStateChanges(obj);
  EXPECT_EQ(obj->nHp[0], 100) << "capped at the maximum";
  EXPECT_EQ(obj->nHealCooldown, 80);

  hero()->placeAt(3, 2, table(), 1 << 4, 0, 1);
  enter(obj, 33);
  runUntilStateChanges(obj);
  EXPECT_EQ(hero()->nSummonCooldown, 250);
  // The summon position is the hero's tile: 56 / 16 = 3 and 40 / 16 = 2, matching placeAt(3, 2,
  // ...).
  EXPECT_EQ(hero()->nSummonX, 56 / 16);
  EXPECT_EQ(hero()->nSummonY, 40 / 16);

  XObj* fallen = unit(6, 6);
  // The fallen unit is on side 6 and dying with 0 hit points; state 97 raises it to 100 hit points
  // and idle on its twelfth tick, then goes into loop 100.
  fallen->cState[13] = 6;
  fallen->nHp[0] = 0;
  enter(fallen, 5);
  enter(obj, 97);
  EXPECT_EQ(runUntilStateChanges(obj), 12);
  EXPECT_EQ(obj->cState[10], 100);
  EXPECT_EQ(fallen->nHp[0], 100);
  EXPECT_EQ(fallen->cState[10], 0);
}

// A summon sets the hero's cool-down to 250; free play counts it down a
// tick at a time, never below 0, and the next summon comes once it is 0.
TEST_F(UpdateTest, FreePlayCountsTheSummonCoolDownDownSoASecondSummonComes) {
  XObj* obj = unit();
  hero()->placeAt(3, 2, table(), 1 << 4, 0, 1);
  enter(obj, 33);
  runUntilStateChanges(obj);
  ASSERT_EQ(hero()->nSummonCooldown, 250);
  // With no units left, the level's own update runs only the hero's cool-down.
  game_->units.removeAll();  // the summoner stands aside while the level runs
  game_->bNoLevel = false;
  struct Case {
    int ticks;      // free-play ticks run so far
    int coolDown;   // the hero's cool-down then
    bool summons;   // whether a summon then comes
  };
  const Case cases[] = {{1, 249, false}, {249, 1, false}, {250, 0, true}};
  int run = 0;
  for (const Case& c : cases) {
    // run is kept across cases, so the loop adds only the ticks still needed: 1, then 248 more,
    // then 1 more.
    for (; run < c.ticks; ++run) Game::update(game_, 0, 0);
    ASSERT_EQ(Game::accessVar(game_, 0, 0, false), 4) << "free play";
    EXPECT_EQ(hero()->nSummonCooldown, c.coolDown) << c.ticks;
    if (c.summons) {
      hero()->placeAt(6, 4, table(), 1 << 4, 0, 1);
      game_->units.append(obj);
      enter(obj, 33);
      runUntilStateChanges(obj);
      EXPECT_EQ(hero()->nSummonCooldown, 250) << "the second summon";
      EXPECT_EQ(hero()->nSummonX, 6);
      game_->units.removeAll();
      // The summoner is put back so the fixture's level releases it.
      game_->units.append(obj);  // the fixture's level frees it
    }
  }
  // A cool-down at 0 stays there.
  hero()->nSummonCooldown = 0;
  Game::update(game_, 0, 0);
  EXPECT_EQ(hero()->nSummonCooldown, 0);
}

TEST_F(UpdateTest, RevivalRisesAtOnceAndTheRiseResetsTheAI) {
  XObj* obj = unit();
  obj->nHp[1] = 70;
  obj->cState[26] = 2;
  obj->cState[29] = 3;
  obj->cState[31] = 3;
  obj->vPath->append(new PathPoint{1, 1});
  obj->vActionQueue->append(new ActionRecord());
  enter(obj, 104);
  // Revival (104) becomes the rise (96) on the first update and restores hit points to the
  // maximum, 70.
  obj->update(0, 0);
  EXPECT_EQ(obj->cState[10], 96);
  EXPECT_EQ(obj->nHp[0], 70);
  runUntilStateChanges(obj);
  // The rise's end empties the path and the action queue, sets byte 29 to 255, byte 41 to 2 and
  // byte 31 to 0.
  EXPECT_EQ(obj->cState[10], 0);
  EXPECT_EQ(obj->vPath->size(), 0);
  EXPECT_EQ(obj->vActionQueue->size(), 0);
  EXPECT_EQ(static_cast<uint8_t>(obj->cState[29]), 255);
  EXPECT_EQ(obj->cState[41], 2);
  EXPECT_EQ(obj->cState[31], 0);
}

TEST_F(UpdateTest, ACriticalSparkShakesTheMapOnItsFirstTick) {
  // A single animation row of three plain frames gives the spark a place to play.
  setAnimRows({0}, {{{kPlain, kPlain, kPlain}}});
  setRowLists({0, 0}, {0});
  XObj* obj = unit();
  obj->cState[45] = 3;
  obj->cState[47] = 4;
  game_->bCritShake = true;
  // With crit shake pending, the first tick shakes the map for the 3 ticks taken from byte 45 and
  // clears the flag.
  obj->update(0, 0);
  EXPECT_EQ(game_->mapView->nShakeTicks, 3);
  EXPECT_FALSE(game_->bCritShake);
}

TEST_F(UpdateTest, FloatingTextsLeaveWhenTheirLifeRunsOut) {
  XObj* obj = unit();
  // The text whose second field is 1 is gone after one update, while the one with 3 stays.
  obj->vFloatingTexts->append(new FloatingText{5, 1, 0});
  obj->vFloatingTexts->append(new FloatingText{6, 3, 0});
  obj->update(0, 0);
  ASSERT_EQ(obj->vFloatingTexts->size(), 1);
  EXPECT_EQ(static_cast<FloatingText*>(obj->vFloatingTexts->at(0))->value, 6);
}

TEST_F(UpdateTest, AKindOneAttackLungesOnItsAttackFramesByHeroClass) {
  openMap();
  const struct {
    int heroClass, anim, pixels;
  } cases[] = {{0, 6, 4}, {0, 10, 4}, {0, 8, 6}, {0, 11, 9}, {0, 7, 0},
               {1, 6, 2}, {1, 8, 4}, {1, 9, 4}, {1, 11, 0}, {2, 8, 0}};
  for (const auto& c : cases) {
    game_->nHeroClass = c.heroClass;
    XObj* obj = unit(5, 5, 1, table({kPlain, kBoxes, kPlain}));
    obj->nLungeSide = 1;
    obj->setState(0, 0, 3, false);
    // The animation is written after setState, which would otherwise choose its own.
    obj->cState[7] = static_cast<int8_t>(c.anim);
    obj->cState[75] = 3;
    const int x = obj->sAttr[0];
    runUntilStateChanges(obj);
    EXPECT_EQ(obj->sAttr[0] - x, c.pixels) << c.heroClass << " " << c.anim;
  }
}

TEST_F(UpdateTest, SkillEffectsAimAtActiveEnemiesNearTheCaster) {
  XObj* caster = unit(0, 0);
  XObj* nearA = unit(3, 2);
  XObj* nearB = unit(5, 5);
  // 19 + 14 = 33 tiles away, too far to be aimed at; the dying unit is skipped too.
  XObj* far = unit(19, 14);  // 33 tiles away
  XObj* dying = unit(1, 1);
  dying->cState[10] = 5;
  for (XObj* obj : {static_cast<XObj*>(hero()), nearA, nearB, far, dying}) {
    game_->drawList.append(obj);
  }
  caster->cState[68] = 1;
  caster->cState[76] = 1;
  caster->cState[70] = 6;
  caster->cState[82] = 1;
  caster->setState(0, 0, 14, false);
  for (int t = 0; t < 3; ++t) caster->update(0, 0);  // onto frame 1
  // Selector byte 70 = 6 walks every enemy and leaves the last, nearB, in the slot; 5 asks for the
  // nearest and clears the slot.
  EXPECT_EQ(game_->pEffectTarget, nearB) << "every enemy, the slot left on the last";
  caster->cState[70] = 5;
  caster->setState(0, 0, 14, false);
  for (int t = 0; t < 3; ++t) caster->update(0, 0);
  EXPECT_EQ(game_->pEffectTarget, nullptr) << "the nearest enemy's slot is cleared";
  // The units stay owned by the level, so the draw list is only emptied.
  game_->drawList.removeAll();
}

TEST_F(UpdateTest, BoltsWithoutATargetGoIdle) {
  XObj* obj = unit();
  game_->pEffectTarget = nullptr;
  enter(obj, 52);
  // Bolt state 52 with no effect target ends in idle.
  runUntilStateChanges(obj);
  EXPECT_EQ(obj->cState[10], 0);
}

TEST_F(UpdateTest, AnAnimationPastTheTableEndsEveryFrameStep) {
  XObj* obj = unit();
  obj->cState[7] = 120;
  enter(obj, 99);
  // setState chose its own animation, so 120, beyond the table, is written again; such an
  // animation ends on each frame step, here after 3 ticks.
  obj->cState[7] = 120;
  EXPECT_EQ(runUntilStateChanges(obj), 3);
  EXPECT_EQ(obj->cState[10], 0);
}

TEST_F(UpdateTest, ActionCooldownsCountDownEveryTick) {
  XObj* obj = unit();
  obj->nActionTimers[0] = {2, 60};
  obj->nActionTimers[9] = {1, 60};
  // With no animation the frame code has nothing to step, yet both cool-downs reach 0 in three
  // ticks and reload stays 60.
  obj->cState[7] = -1;  // no animation: the cool-downs still run
  obj->update(0, 0);
  obj->update(0, 0);
  obj->update(0, 0);
  EXPECT_EQ(obj->nActionTimers[0].left, 0);
  EXPECT_EQ(obj->nActionTimers[9].left, 0);
  EXPECT_EQ(obj->nActionTimers[0].reload, 60);
}

}  // namespace
