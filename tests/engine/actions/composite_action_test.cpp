// Timed actions that need no node: the interval clock, delays, padding,
// sequences and spawns of call-backs, list factories, copies and reverses.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCCallFuncO.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCSequence.h"
#include "engine/actions/CCSpawn.h"
#include "engine/actions/ExtraAction.h"
#include "engine/base/CCAutoreleasePool.h"

namespace {

using e2d::CCActionInterval;
using e2d::CCAutoreleasePoolStack;
using e2d::CCCallFuncO;
using e2d::CCDelayTime;
using e2d::CCFiniteTimeAction;
using e2d::CCObject;
using e2d::CCSequence;
using e2d::CCSpawn;
using e2d::ExtraAction;

// Records the progress values it is given.
class ProgressProbe : public CCActionInterval {
 public:
  // Built like the engine's factories: initialised, then put into the pool. seen must outlive the
  // probe.
  static ProgressProbe* create(float seconds, std::vector<float>* seen) {
    ProgressProbe* probe = new ProgressProbe();
    probe->initWithDuration(seconds);
    probe->seen_ = seen;
    probe->releaseLater();
    return probe;
  }
  // Every progress value the clock computes is appended here, including repeats.
  void applyProgress(float t) override { seen_->push_back(t); }

 private:
  std::vector<float>* seen_ = nullptr;
};

class Marker : public CCObject {
 public:
  void mark(CCObject* label) { log.push_back(label->objectId()); }
  std::vector<uint32_t> log;
};

class CompositeActionTest : public ::testing::Test {
 protected:
  // Destroying the pool gives each test a fresh one. In TearDown it frees the autoreleased actions
  // before the marker's count is checked.
  void SetUp() override {
    CCAutoreleasePoolStack::destroyShared();
    marker = new Marker();
  }
  void TearDown() override {
    CCAutoreleasePoolStack::destroyShared();
    EXPECT_EQ(marker->refCount(), 1u);
    marker->releaseRef();
  }
  // A call-back that logs the id of `label` on the marker.
  CCCallFuncO* callback(CCObject* label) {
    return CCCallFuncO::createWithObject(marker, e2d::memberCallback(&Marker::mark), label);
  }
  // begin, then advance with each delta; returns isFinished after each step.
  static std::vector<bool> drive(e2d::CCAction* action, const std::vector<float>& deltas) {
    std::vector<bool> finished;
    // The actions here need no node, so they begin on a null target.
    action->beginOn(nullptr);
    for (float dt : deltas) {
      action->advance(dt);
      finished.push_back(action->isFinished());
    }
    return finished;
  }

  Marker* marker;
};

// Duration 2 s with 0.5 s steps. The first delta is dropped, so elapsed goes 0, 0.5, 1, 1.5, 2,
// 2.5 and t=elapsed/2. t is clamped to 1 from the fifth step on.
TEST_F(CompositeActionTest, IntervalClockDropsTheFirstDeltaAndClampsAtOne) {
  std::vector<float> seen;
  ProgressProbe* probe = ProgressProbe::create(2.0f, &seen);
  const std::vector<bool> finished = drive(probe, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  EXPECT_EQ(finished, (std::vector<bool>{false, false, false, false, true, true}));
  // Beginning again restarts from 0.
  seen.clear();
  // Beginning resets elapsed: the 0.5 is dropped, then 1.0/2 gives t=0.5.
  drive(probe, {0.5f, 1.0f});
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f}));
}

// FLT_EPSILON stands in for zero duration. The first step gives t=0 because its delta is dropped;
// on the second step 0.016/FLT_EPSILON is far above 1, so t is clamped to 1.
TEST_F(CompositeActionTest, ZeroDurationIsStoredAsEpsilonAndTakesTwoSteps) {
  std::vector<float> seen;
  ProgressProbe* probe = ProgressProbe::create(0.0f, &seen);
  EXPECT_EQ(probe->getDuration(), FLT_EPSILON);
  EXPECT_EQ(drive(probe, {0.016f, 0.016f}), (std::vector<bool>{false, true}));
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(CompositeActionTest, SequenceWithALeadingCallbackRunsItAtOnce) {
  CCObject* a = new CCObject();
  CCDelayTime* delay = CCDelayTime::createForDuration(1.0f);
  // The call-back lasts 0 s, so the sequence lasts the delay's 1 s and the split is 0/1=0.
  CCSequence* sequence = CCSequence::createFromPair(callback(a), delay);
  EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
  sequence->beginOn(nullptr);
  EXPECT_EQ(sequence->getSplit(), 0.0f);
  sequence->advance(0.3f);
  // The first step fires the call-back and begins the delay, even though that step's 0.3 s is
  // dropped.
  EXPECT_EQ(marker->log, (std::vector<uint32_t>{a->objectId()}));
  EXPECT_EQ(delay->getOriginalTarget(), nullptr);
  EXPECT_FALSE(delay->isFinished()) << "the delay has been begun";
  sequence->advance(0.5f);
  // Elapsed reaches 0.5 and then 1.0, which finishes the sequence. The call-back does not fire
  // again.
  sequence->advance(0.5f);
  EXPECT_EQ(marker->log.size(), 1u);
  EXPECT_TRUE(sequence->isFinished());
  a->releaseRef();
}

TEST_F(CompositeActionTest, SequenceOfTwoCallbacksFiresBothOnTheFirstStep) {
  CCObject* a = new CCObject();
  CCObject* b = new CCObject();
  CCSequence* sequence = CCSequence::createFromPair(callback(a), callback(b));
  // Two 0 s call-backs sum to 0, which is stored as FLT_EPSILON.
  EXPECT_EQ(sequence->getDuration(), FLT_EPSILON);
  sequence->beginOn(nullptr);
  sequence->advance(0.016f);
  EXPECT_EQ(marker->log, (std::vector<uint32_t>{a->objectId(), b->objectId()}));
  // The first step only reaches t=0, so a second step is needed to finish.
  EXPECT_FALSE(sequence->isFinished());
  sequence->advance(0.016f);
  EXPECT_TRUE(sequence->isFinished());
  EXPECT_EQ(marker->log.size(), 2u) << "nothing is applied on the second step";
  a->releaseRef();
  b->releaseRef();
}

TEST_F(CompositeActionTest, SequenceSplitsProgressBetweenItsActions) {
  std::vector<float> first, second;
  CCSequence* sequence = CCSequence::createFromPair(ProgressProbe::create(1.0f, &first),
                                                    ProgressProbe::create(3.0f, &second));
  // 1 s + 3 s gives 4 s, with the split at 1/4=0.25.
  EXPECT_FLOAT_EQ(sequence->getDuration(), 4.0f);
  drive(sequence, {0.0f, 0.5f, 0.5f, 1.5f, 1.5f});
  // t = 0, 0.125, 0.25 (first done), 0.625, 1.0
  EXPECT_EQ(first, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(second, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(sequence->isFinished());
}

TEST_F(CompositeActionTest, SequenceFrameJumpingPastTheFirstActionFinishesIt) {
  std::vector<float> first, second;
  CCSequence* sequence = CCSequence::createFromPair(ProgressProbe::create(1.0f, &first),
                                                    ProgressProbe::create(1.0f, &second));
  // The split is at 0.5. The 1.5 s jump takes t from 0 to 0.75.
  drive(sequence, {0.0f, 1.5f});
  EXPECT_EQ(first, (std::vector<float>{0.0f, 1.0f}));
  // The first action gets its final 1.0 before the second gets (0.75-0.5)/0.5=0.5.
  EXPECT_EQ(second, (std::vector<float>{0.5f}));
}

TEST_F(CompositeActionTest, ListFactoriesFoldToTheLeftAndPadASingleAction) {
  std::vector<float> seen;
  CCDelayTime* a = CCDelayTime::createForDuration(1.0f);
  CCDelayTime* b = CCDelayTime::createForDuration(2.0f);
  CCDelayTime* c = CCDelayTime::createForDuration(3.0f);
  // The list folds from the left into ((a,b),c), lasting 1+2+3 s.
  CCSequence* abc = CCSequence::createFromList(a, b, c, nullptr);
  ASSERT_NE(abc, nullptr);
  EXPECT_FLOAT_EQ(abc->getDuration(), 6.0f);
  EXPECT_EQ(abc->getSecond(), c);
  CCSequence* inner = dynamic_cast<CCSequence*>(abc->getFirst());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getFirst(), a);
  EXPECT_EQ(inner->getSecond(), b);

  ProgressProbe* only = ProgressProbe::create(1.0f, &seen);
  // A single action is paired with an ExtraAction, which adds no time. So the split is 1/1.
  CCSequence* single = CCSequence::createFromList(only, nullptr);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->getFirst(), only);
  EXPECT_NE(dynamic_cast<ExtraAction*>(single->getSecond()), nullptr);
  single->beginOn(nullptr);
  EXPECT_EQ(single->getSplit(), 1.0f) << "the single action takes the whole time";

  // A list that starts with null yields null.
  EXPECT_EQ(CCSequence::createFromList(nullptr, a, nullptr), nullptr);
  EXPECT_EQ(CCSpawn::createFromList(nullptr), nullptr);

  // a spawn of one action gets its second half padded, as the spawn test below shows for shorter
  // actions.
  CCSpawn* spawn = CCSpawn::createFromList(a, nullptr);
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->getOne(), a);
  CCSequence* padded = dynamic_cast<CCSequence*>(spawn->getTwo());
  ASSERT_NE(padded, nullptr) << "the ExtraAction is padded with a delay of a's length";
  EXPECT_NE(dynamic_cast<ExtraAction*>(padded->getFirst()), nullptr);
  EXPECT_FLOAT_EQ(padded->getSecond()->getDuration(), 1.0f);
}

TEST_F(CompositeActionTest, SpawnPadsTheShorterActionAndRunsBothTogether) {
  std::vector<float> longer, shorter;
  ProgressProbe* one = ProgressProbe::create(1.0f, &longer);
  ProgressProbe* two = ProgressProbe::create(0.5f, &shorter);
  // The 0.5 s action is wrapped in a sequence with a 0.5 s delay, so both halves last 1 s.
  CCSpawn* spawn = CCSpawn::createFromPair(one, two);
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
  EXPECT_EQ(spawn->getOne(), one);
  CCSequence* padded = dynamic_cast<CCSequence*>(spawn->getTwo());
  ASSERT_NE(padded, nullptr);
  EXPECT_EQ(padded->getFirst(), two);
  EXPECT_FLOAT_EQ(padded->getSecond()->getDuration(), 0.5f);
  // Elapsed goes 0, 0.25, 0.5, 0.75 and 1.0, so only the last step finishes.
  EXPECT_EQ(drive(spawn, {0.0f, 0.25f, 0.25f, 0.25f, 0.25f}),
            (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(longer, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  // Inside the padded sequence the split is 0.5. The shorter probe sees t/0.5 while t ≤ 0.5, and
  // after that only the delay advances.
  EXPECT_EQ(shorter, (std::vector<float>{0.0f, 0.5f, 1.0f}))
      << "holds its end while the delay runs";

  CCSpawn* equal = CCSpawn::createFromPair(CCDelayTime::createForDuration(2.0f),
                                           CCDelayTime::createForDuration(2.0f));
  EXPECT_NE(dynamic_cast<CCDelayTime*>(equal->getTwo()), nullptr)
      << "equal durations stay as they are";
}

TEST_F(CompositeActionTest, ReverseOfASequenceRunsTheReversedActionsBackwards) {
  CCDelayTime* a = CCDelayTime::createForDuration(1.0f);
  CCDelayTime* b = CCDelayTime::createForDuration(2.0f);
  CCSequence* reversed =
      dynamic_cast<CCSequence*>(CCSequence::createFromPair(a, b)->makeReversed());
  ASSERT_NE(reversed, nullptr);
  EXPECT_FLOAT_EQ(reversed->getFirst()->getDuration(), 2.0f);
  EXPECT_FLOAT_EQ(reversed->getSecond()->getDuration(), 1.0f);
  EXPECT_NE(reversed->getFirst(), b) << "a new delay, not the same one";

  std::vector<float> seen;
  // A plain interval action has no reverse, so neither has a composite of it.
  EXPECT_EQ(CCSequence::createFromPair(a, ProgressProbe::create(1.0f, &seen))->makeReversed(),
            nullptr);
  EXPECT_EQ(CCSpawn::createFromPair(a, ProgressProbe::create(1.0f, &seen))->makeReversed(),
            nullptr);
  // An ExtraAction does have a reverse, and that reverse is an ExtraAction.
  EXPECT_NE(dynamic_cast<ExtraAction*>(ExtraAction::create()->makeReversed()), nullptr);
}

TEST_F(CompositeActionTest, CopiesAreDeepAndKeepTagAndDuration) {
  CCObject* a = new CCObject();
  CCDelayTime* delay = CCDelayTime::createForDuration(0.5f);
  CCSequence* sequence = CCSequence::createFromPair(delay, callback(a));
  sequence->setTag(9);
  sequence->beginOn(nullptr);
  // The original only reaches t=0, so its call-back at the end never fires.
  sequence->advance(0.0f);
  CCSequence* copy = static_cast<CCSequence*>(sequence->makeCopy());
  EXPECT_EQ(copy->getTag(), 9);
  EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
  // The copy is deep: it holds a new delay and keeps no target or elapsed time.
  EXPECT_NE(copy->getFirst(), delay);
  EXPECT_NE(dynamic_cast<CCDelayTime*>(copy->getFirst()), nullptr);
  EXPECT_EQ(copy->getOriginalTarget(), nullptr);
  EXPECT_EQ(copy->getElapsed(), 0.0f);
  // On the copy, elapsed reaches 0.5 = its duration. So t=1 and the call-back fires once, which is
  // the only log entry.
  drive(copy, {0.0f, 0.5f});
  EXPECT_EQ(marker->log, (std::vector<uint32_t>{a->objectId()}));
  copy->releaseRef();

  ExtraAction* extra = ExtraAction::create();
  extra->setTag(4);
  ExtraAction* extraCopy = static_cast<ExtraAction*>(extra->makeCopy());
  // The copy gets the default tag, -1.
  EXPECT_EQ(extraCopy->getTag(), -1) << "an ExtraAction's copy does not carry the tag";
  extraCopy->releaseRef();

  CCSpawn* spawn = CCSpawn::createFromPair(CCDelayTime::createForDuration(1.0f), callback(a));
  CCSpawn* spawnCopy = static_cast<CCSpawn*>(spawn->makeCopy());
  EXPECT_FLOAT_EQ(spawnCopy->getDuration(), 1.0f);
  EXPECT_NE(spawnCopy->getOne(), spawn->getOne());
  spawnCopy->releaseRef();
  // Destroying the pool first frees the autoreleased call-backs and their retains of a, so the
  // test's release is a's last reference.
  CCAutoreleasePoolStack::destroyShared();
  a->releaseRef();
}

}  // namespace
