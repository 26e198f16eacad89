// The scheduler driven by hand-fed frame deltas: per-frame updates by priority,
// timers with interval, repeat and delay, removal from inside callbacks, the
// speed factor and paused targets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/actions/CCScheduler.h"
#include "engine/actions/CCTimer.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"

namespace {

using e2d::CCObject;
using e2d::CCScheduler;
using e2d::kRepeatForever;
using e2d::timerCallback;

// A target that records its per-frame updates and timer firings in a shared
// log, and can run a hook from inside each callback.
class Client : public CCObject {
 public:
  // The log is shared with the fixture and not owned by the client. The name is what each entry
  // records.
  Client(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}

  // The hook runs after logging, so a test can change the scheduler from inside an update and
  // still see that update in the log.
  void onUpdate(float dt) override {
    log_->push_back(name_);
    deltas.push_back(dt);
    if (onUpdateHook) onUpdateHook();
  }
  // A firing logs "<name>.tick" and records the elapsed time passed to it. The hook then runs,
  // inside the timer step.
  void tick(float elapsed) {
    log_->push_back(name_ + ".tick");
    ticks.push_back(elapsed);
    if (onTickHook) onTickHook();
  }
  // Unlike tick, tock has no hook, so it only logs and records.
  void tock(float elapsed) {
    log_->push_back(name_ + ".tock");
    tocks.push_back(elapsed);
  }

  std::vector<float> deltas;
  std::vector<float> ticks;
  std::vector<float> tocks;
  std::function<void()> onUpdateHook;
  std::function<void()> onTickHook;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Timers are named by the pair of callback and target. Scheduling or removing with the same
// callback on the same target refers to the same timer.
const e2d::TimerCallback kTick = timerCallback(&Client::tick);
const e2d::TimerCallback kTock = timerCallback(&Client::tock);

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() : scheduler(new CCScheduler()) {}
  // The scheduler is released first. After that every client must be back to the single reference
  // the fixture holds, which proves the scheduler let go of all its targets.
  ~SchedulerTest() override {
    scheduler->releaseRef();
    for (Client* c : clients) {
      EXPECT_EQ(c->refCount(), 1u) << "the scheduler let go of every target";
      c->releaseRef();
    }
  }
  // The fixture owns each client's first reference and releases it in the destructor.
  Client* client(const std::string& name) {
    clients.push_back(new Client(&log, name));
    return clients.back();
  }
  // Feeds the same delta `frames` times.
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) scheduler->onUpdate(dt);
  }

  CCScheduler* scheduler;
  std::vector<Client*> clients;
  std::vector<std::string> log;
};

// Updates run in ascending priority with the system priority first, and ties run in order of
// addition. Here that gives system, -1, 0, then 5a before 5b.
TEST_F(SchedulerTest, FrameUpdatesRunByPriorityThenOrderOfAddition) {
  Client* a = client("5a");
  Client* b = client("-1");
  Client* c = client("0");
  Client* d = client("5b");
  Client* system = client("system");
  scheduler->addFrameUpdate(a, 5, false);
  scheduler->addFrameUpdate(b, -1, false);
  scheduler->addFrameUpdate(c, 0, false);
  scheduler->addFrameUpdate(d, 5, false);
  scheduler->addFrameUpdate(system, CCScheduler::kSystemPriority, false);
  scheduler->onUpdate(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"system", "-1", "0", "5a", "5b"}));
  EXPECT_FLOAT_EQ(a->deltas.at(0), 0.016f);
  // Once every update is removed, a further tick logs nothing.
  for (Client* x : clients) scheduler->removeFrameUpdate(x);
  scheduler->onUpdate(0.016f);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(SchedulerTest, AddingAnUpdateAgainOnlySetsItsPausedFlag) {
  Client* a = client("a");
  Client* b = client("b");
  scheduler->addFrameUpdate(a, 1, false);
  scheduler->addFrameUpdate(b, 2, false);
  // Adding a second time changes neither the position nor the priority, only the paused flag. So
  // a, still at priority 1, is skipped while b runs.
  scheduler->addFrameUpdate(a, 10, true);  // priority stays 1, now paused
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  // Adding again with paused false resumes a. At priority 1 it runs before b at priority 2.
  scheduler->addFrameUpdate(a, 10, false);
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b"}));
  scheduler->removeAllOfTarget(a);
  scheduler->removeAllOfTarget(b);
}

TEST_F(SchedulerTest, UpdateRemovingItselfIsNotCalledAgainAndCanBeReAddedInTheSameTick) {
  Client* a = client("a");
  Client* b = client("b");
  Client* c = client("c");
  scheduler->addFrameUpdate(a, 0, false);
  scheduler->addFrameUpdate(b, 0, false);
  scheduler->addFrameUpdate(c, 3, false);
  // A removes itself during its own update, and b and c still run in that tick. A's reference is
  // dropped by the end of the tick, leaving only the fixture's.
  a->onUpdateHook = [&] { scheduler->removeFrameUpdate(a); };
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(scheduler->hasFrameUpdate(a));
  EXPECT_EQ(a->refCount(), 1u) << "unlinked and released at the end of the tick";

  // Removed and re-added within one tick: the mark is cleared, the old
  // priority kept (a still runs before b, not after c).
  a->onUpdateHook = nullptr;
  // A was dropped at the end of the previous tick, so this adds it anew behind b in the priority-0
  // list.
  scheduler->addFrameUpdate(a, 0, false);
  // B's hook removes and re-adds a in the same tick. A keeps its place in the priority-0 list
  // instead of moving to priority 99, so it runs after b and before c.
  b->onUpdateHook = [&] {
    scheduler->removeFrameUpdate(a);
    scheduler->addFrameUpdate(a, 99, false);
  };
  log.clear();
  scheduler->onUpdate(0.1f);
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c", "b", "a", "c"}))
      << "a was added after b in the zero list";
  for (Client* x : clients) scheduler->removeFrameUpdate(x);
}

TEST_F(SchedulerTest, UpdateRemovingALaterOneStopsItInTheSameTick) {
  Client* a = client("a");
  Client* b = client("b");
  Client* c = client("c");
  scheduler->addFrameUpdate(a, -5, false);
  scheduler->addFrameUpdate(b, 0, false);
  scheduler->addFrameUpdate(c, 0, false);
  // A, at -5, removes b before b's turn, so b is skipped in this same tick.
  a->onUpdateHook = [&] { scheduler->removeAllOfTarget(b); };
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  a->onUpdateHook = nullptr;
  scheduler->removeAllOfTarget(a);
  scheduler->removeAllOfTarget(c);
}

TEST_F(SchedulerTest, UpdateAddedDuringTheWalkRunsWhenItsListIsStillAhead) {
  Client* a = client("a");
  Client* late = client("late");
  Client* early = client("early");
  scheduler->addFrameUpdate(a, 0, false);
  a->onUpdateHook = [&] {
    // Both updates are added while a, at priority 0, is running. Late joins a list not yet walked
    // and runs in this tick. Early joins a list already passed and does not.
    scheduler->addFrameUpdate(late, 4, false);    // positive list not walked yet
    scheduler->addFrameUpdate(early, -4, false);  // negative list already passed
  };
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
  for (Client* x : clients) scheduler->removeFrameUpdate(x);
}

TEST_F(SchedulerTest, TimerWithRepeatTwoAndDelayFiresThreeTimesThenLeaves) {
  Client* a = client("a");
  // The slot takes one reference on the target besides the fixture's.
  scheduler->addTimer(kTick, a, 1.0f, 2, 0.5f, false);
  EXPECT_EQ(a->refCount(), 2u) << "the slot keeps the target";
  scheduler->onUpdate(0.25f);  // only starts the count
  run(12, 0.25f);              // elapsed 3.0 s of counting
  // Repeat 2 gives three firings in all: the delay firing plus two repeats. Counting from the
  // second tick, they come at 0.5 s, 1.5 s and 2.5 s of the 3.0 s.
  ASSERT_EQ(a->ticks.size(), 3u);
  EXPECT_FLOAT_EQ(a->ticks[0], 0.5f);  // the delay
  EXPECT_FLOAT_EQ(a->ticks[1], 1.0f);  // surplus 0 + 1 s
  EXPECT_FLOAT_EQ(a->ticks[2], 1.0f);
  // After the last firing the timer is gone and its emptied slot releases the target.
  EXPECT_EQ(scheduler->timerCount(a), 0u);
  EXPECT_EQ(a->refCount(), 1u) << "the emptied slot was deleted";
  run(8, 0.25f);
  EXPECT_EQ(a->ticks.size(), 3u);
}

// With a 0.5 s delay and repeat 1, the 0.7 s tick fires with the full 0.7 s. The 0.2 s surplus is
// kept, so 0.2 + 0.7 = 0.9 does not fire, while 0.9 + 0.2 = 1.1 does, passing 1.1 to the callback.
TEST_F(SchedulerTest, DelaySurplusCountsTowardsTheFirstInterval) {
  Client* a = client("a");
  scheduler->addTimer(kTick, a, 1.0f, 1, 0.5f, false);
  scheduler->onUpdate(0.0f);
  scheduler->onUpdate(0.7f);  // fires (delay), 0.2 left over
  ASSERT_EQ(a->ticks.size(), 1u);
  EXPECT_FLOAT_EQ(a->ticks[0], 0.7f);
  scheduler->onUpdate(0.7f);  // 0.9: not yet
  EXPECT_EQ(a->ticks.size(), 1u);
  scheduler->onUpdate(0.2f);  // 1.1: fires
  ASSERT_EQ(a->ticks.size(), 2u);
  EXPECT_FLOAT_EQ(a->ticks[1], 1.1f);
  EXPECT_EQ(scheduler->timerCount(a), 0u);
}

// With interval 0 the first tick only starts the count, and every later tick fires once.
TEST_F(SchedulerTest, IntervalZeroFiresOnEveryTickFromTheSecond) {
  Client* a = client("a");
  scheduler->addTimer(kTick, a, 0.0f, kRepeatForever, 0.0f, false);
  scheduler->onUpdate(0.1f);
  EXPECT_TRUE(a->ticks.empty());
  run(4, 0.1f);
  EXPECT_EQ(a->ticks.size(), 4u);
  scheduler->removeTimer(kTick, a);
  EXPECT_EQ(scheduler->timerCount(a), 0u);
}

TEST_F(SchedulerTest, RepeatingTimerAt60HzFiresOnTheTicksItsArithmeticGives) {
  struct Case {
    float delta;
    std::vector<int> firingTicks;
    int deltasPerFiring;  // the elapsed time handed to the callback, in deltas
  };
  // At 1/60 s two deltas make about 0.0333, which is at least 0.033, so the timer fires every
  // second tick from tick 3. At 0.0164 two deltas make 0.0328, so it takes three: ticks 4, 7 and
  // 10. At 0.05 every tick from the second fires, once each.
  const Case cases[] = {
      {1.0f / 60.0f, {3, 5, 7, 9, 11}, 2},               // two deltas reach 0.0333 >= 0.033
      {0.0164f, {4, 7, 10}, 3},                          // two stay below 0.033: every third
      {0.05f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1},  // never more than once a tick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    Client* a = client("a");
    scheduler->addTimer(kTick, a, 0.033f, kRepeatForever, 0.0f, false);
    std::vector<int> fired;
    for (int tick = 1; tick <= 12; ++tick) {
      const size_t before = a->ticks.size();
      scheduler->onUpdate(c.delta);
      if (a->ticks.size() != before) fired.push_back(tick);
    }
    std::vector<int> expected;
    for (int t : c.firingTicks) {
      if (t <= 12) expected.push_back(t);
    }
    EXPECT_EQ(fired, expected);
    // The surplus over the interval is dropped at each firing: every firing
    // sees the same whole number of deltas, never less than the interval.
    for (float elapsed : a->ticks) {
      EXPECT_GE(elapsed, 0.033f);
      EXPECT_NEAR(elapsed, c.deltasPerFiring * c.delta, 1e-6);
    }
    // Removing all of this case's timers lets the next case start with a fresh client alone on the
    // scheduler.
    scheduler->removeAllOfTarget(a);
  }
}

TEST_F(SchedulerTest, SchedulingTheSameCallbackAgainOnlyChangesTheInterval) {
  Client* a = client("a");
  scheduler->addTimer(kTick, a, 1.0f, kRepeatForever, 0.0f, false);
  run(3, 0.25f);  // start + 0.5 s counted
  // The timer already exists, so only the interval changes, to 0.6. The repeat of 0 and the paused
  // flag are not applied. Its 0.5 s already counted carries over, and the next 0.25 s makes 0.75,
  // which fires.
  scheduler->addTimer(kTick, a, 0.6f, 0, 0.0f, true);
  EXPECT_EQ(scheduler->timerCount(a), 1u);
  EXPECT_FALSE(scheduler->isTargetSuspended(a)) << "an existing slot keeps its paused flag";
  scheduler->onUpdate(0.25f);  // 0.75 >= 0.6
  ASSERT_EQ(a->ticks.size(), 1u);
  EXPECT_FLOAT_EQ(a->ticks[0], 0.75f);
  run(10, 0.25f);
  EXPECT_GT(a->ticks.size(), 2u) << "the repeat count was not changed to 0";
  scheduler->removeAllOfTarget(a);
}

TEST_F(SchedulerTest, TimerRemovingAllTimersOfItsTargetFinishesItsStepOnly) {
  Client* a = client("a");
  Client* b = client("b");
  scheduler->addTimer(kTick, a, 0.0f, kRepeatForever, 0.0f, false);
  scheduler->addTimer(kTock, a, 0.0f, kRepeatForever, 0.0f, false);
  scheduler->addTimer(kTick, b, 0.0f, kRepeatForever, 0.0f, false);
  // Inside a's tick, all of a's timers are removed. The slot still holds a, giving two references,
  // until a's turn ends. So tock never runs, b still ticks, and afterwards a is back to one
  // reference.
  a->onTickHook = [&] {
    scheduler->removeAllOfTarget(a);
    EXPECT_EQ(a->refCount(), 2u) << "the slot is deleted after the target's turn";
  };
  // The first update only starts the counts, so just the second produces firings.
  scheduler->onUpdate(0.1f);
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.tick", "b.tick"}));
  EXPECT_EQ(a->refCount(), 1u);
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log.back(), "b.tick");
  scheduler->removeAllOfTarget(b);
}

TEST_F(SchedulerTest, RemovingAnEarlierTimerDuringAStepDoesNotSkipTheNext) {
  Client* a = client("a");
  auto third = timerCallback(&Client::onUpdate);  // any float member serves
  scheduler->addTimer(kTock, a, 0.0f, kRepeatForever, 0.0f, false);
  scheduler->addTimer(kTick, a, 0.0f, kRepeatForever, 0.0f, false);
  scheduler->addTimer(third, a, 0.0f, kRepeatForever, 0.0f, false);
  // Tick removes tock, which sits before it in a's list. The third timer, which comes after tick,
  // still runs in the same step, and two timers remain.
  a->onTickHook = [&] { scheduler->removeTimer(kTock, a); };
  scheduler->onUpdate(0.1f);
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.tock", "a.tick", "a"}));
  EXPECT_EQ(scheduler->timerCount(a), 2u);
  scheduler->removeAllOfTarget(a);
}

TEST_F(SchedulerTest, TimerRemovingItselfSurvivesItsStep) {
  Client* a = client("a");
  scheduler->addTimer(kTick, a, 0.0f, kRepeatForever, 0.0f, false);
  // The timer removes itself in its first firing. It completes that firing and never fires again.
  a->onTickHook = [&] { scheduler->removeTimer(kTick, a); };
  run(3, 0.1f);
  EXPECT_EQ(a->ticks.size(), 1u);
  EXPECT_EQ(scheduler->timerCount(a), 0u);
}

TEST_F(SchedulerTest, SpeedFactorScalesUpdatesAndTimers) {
  Client* a = client("a");
  scheduler->setSpeedFactor(0.5f);
  scheduler->addFrameUpdate(a, CCScheduler::kSystemPriority, false);
  // With the speed factor at 0.5, each 0.5 s tick reaches the update as 0.25 s. The timer's 0.5 s
  // interval then needs two counted ticks, so the four ticks after the start give two firings.
  scheduler->addTimer(kTick, a, 0.5f, kRepeatForever, 0.0f, false);
  run(5, 0.5f);  // start + four ticks of 0.25 s
  ASSERT_EQ(a->deltas.size(), 5u);
  for (float d : a->deltas) EXPECT_FLOAT_EQ(d, 0.25f);
  EXPECT_EQ(a->ticks.size(), 2u);
  scheduler->removeAllOfTarget(a);
}

TEST_F(SchedulerTest, SpeedFactorSlowsTheActionsToo) {
  auto* manager = new e2d::CCActionManager();
  // The action manager is driven as a system-priority frame update, so the speed factor reaches
  // its actions.
  scheduler->addFrameUpdate(manager, CCScheduler::kSystemPriority, false);
  scheduler->setSpeedFactor(0.5f);
  auto* node = new e2d::CCNode();
  auto* move = e2d::CCMoveBy::createWithOffset(1.0f, e2d::CCPos2(100, 0));
  manager->addAction(move, node, false);
  // After the start, two halved frames count 0.5 s of the 1 s move, giving x = 50. Two more
  // complete it, and the manager then drops the node's slot.
  run(3, 0.5f);  // start, then two halved frames: half-way
  EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);
  run(2, 0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f);
  EXPECT_FALSE(manager->hasSlot(node)) << "finished after a whole second of halved frames";
  scheduler->removeFrameUpdate(manager);
  manager->releaseRef();
  // Once the manager is released, the node holds only the test's reference.
  EXPECT_EQ(node->refCount(), 1u);
  node->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
}

TEST_F(SchedulerTest, SuspendedTargetsStandStillAndKeepTheirElapsedTime) {
  Client* a = client("a");
  Client* b = client("b");
  scheduler->addTimer(kTick, a, 1.0f, kRepeatForever, 0.0f, false);
  scheduler->addFrameUpdate(a, 0, false);
  // B's slot is new, so it is created paused.
  scheduler->addTimer(kTick, b, 0.0f, kRepeatForever, 0.0f, true);  // new slot: paused
  EXPECT_TRUE(scheduler->isTargetSuspended(b));
  // The first tick starts a's timer count, and the next two count 0.6 s. A's update runs on all
  // three.
  run(3, 0.3f);  // a: start, 0.3, 0.6
  scheduler->suspendTarget(a);
  EXPECT_TRUE(scheduler->isTargetSuspended(a));
  // While suspended, a gets no updates and its timer keeps its 0.6 s. B, paused since creation,
  // does not fire either.
  run(10, 0.3f);
  EXPECT_EQ(a->deltas.size(), 3u);
  EXPECT_TRUE(a->ticks.empty());
  EXPECT_TRUE(b->ticks.empty());
  scheduler->unsuspendTarget(a);
  scheduler->unsuspendTarget(b);
  scheduler->onUpdate(0.3f);  // a: 0.9
  EXPECT_TRUE(a->ticks.empty());
  // The count resumes from 0.6, so 0.9 does not fire and 1.2 fires with the full 1.2.
  scheduler->onUpdate(0.3f);  // a: 1.2
  ASSERT_EQ(a->ticks.size(), 1u);
  EXPECT_FLOAT_EQ(a->ticks[0], 1.2f);
  // B's interval is 0, so its first tick after resuming only starts the count and the second
  // fires.
  EXPECT_EQ(b->ticks.size(), 1u) << "b's first tick only started its count";
  scheduler->removeAllOfTarget(a);
  scheduler->removeAllOfTarget(b);
}

// Null targets, null callbacks and things never scheduled are all ignored, and none of these calls
// leaves a reference on a.
TEST_F(SchedulerTest, NullAndUnknownRequestsAreIgnored) {
  Client* a = client("a");
  scheduler->addTimer(kTick, nullptr, 1.0f, 0, 0.0f, false);
  scheduler->addFrameUpdate(nullptr, 0, false);
  scheduler->removeTimer(kTick, nullptr);
  scheduler->removeTimer(nullptr, a);
  scheduler->removeTimer(kTick, a);
  scheduler->removeFrameUpdate(nullptr);
  scheduler->removeFrameUpdate(a);
  scheduler->removeAllOfTarget(nullptr);
  scheduler->removeAllOfTarget(a);
  scheduler->suspendTarget(nullptr);
  scheduler->unsuspendTarget(a);
  scheduler->onUpdate(0.1f);
  EXPECT_EQ(scheduler->timerCount(a), 0u);
  EXPECT_EQ(a->refCount(), 1u);
}

TEST_F(SchedulerTest, TimerWithoutACallbackCountsButCallsNothing) {
  Client* a = client("a");
  // A timer with a null callback still counts as one timer on a.
  scheduler->addTimer(nullptr, a, 0.0f, 1, 0.0f, false);
  EXPECT_EQ(scheduler->timerCount(a), 1u);
  scheduler->removeTimer(nullptr, a);  // a null callback names no timer
  EXPECT_EQ(scheduler->timerCount(a), 1u);
  // After these three ticks the log is still empty, and the timer is still counted on a.
  run(3, 0.1f);  // start, then two silent firings: done
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scheduler->timerCount(a), 1u) << "removal by a null callback is ignored too";
  scheduler->removeAllOfTarget(a);
}

TEST_F(SchedulerTest, DestroyingTheSchedulerReleasesEveryTarget) {
  Client* a = client("a");
  Client* b = client("b");
  scheduler->addTimer(kTick, a, 1.0f, kRepeatForever, 0.0f, false);
  scheduler->addFrameUpdate(a, 0, false);
  scheduler->addFrameUpdate(b, -3, true);
  // A's three references are the fixture's, its timer slot's and its frame update's. B, with only
  // a frame update, has two.
  EXPECT_EQ(a->refCount(), 3u);
  EXPECT_EQ(b->refCount(), 2u);
  // The fixture's destructor releases the scheduler and checks the counts.
}

}  // namespace
