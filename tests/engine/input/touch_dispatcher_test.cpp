/*
 * Checks CCTouchDispatcher's two registries: targeted delegates are asked about each touch one at
 * a time and may claim and swallow it, while standard delegates get the remaining touches as one
 * set. Recorder writes every call into the fixture's shared log as name:call:ids, with set ids
 * sorted and joined, so a single expected vector pins down both the order and the content of the
 * calls. Each test gets its own dispatcher. The fixture owns every recorder and touch it creates,
 * releases them in TearDown, and then pops the autorelease pool to free the sets marked
 * releaseLater. The later tests show that registry changes made while a dispatch runs only take
 * effect once it ends.
 */
#include "engine/input/CCTouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCSet.h"
#include "engine/input/CCStandardTouchHandler.h"
#include "engine/input/CCTargetedTouchHandler.h"
#include "engine/input/CCTouch.h"

namespace {

using e2d::CCEvent;
using e2d::CCSet;
using e2d::CCTouch;
using e2d::CCTouchDispatcher;

// A delegate that writes every call into a shared log as "name:call:ids",
// claims began touches when told to, and runs an optional action on began.
class Recorder : public e2d::CCObject, public e2d::CCTouchDelegate {
 public:
  // claims is what every singleTouchBegan returns until setClaims changes it; it defaults to true,
  // so a targeted recorder takes each touch it is asked about.
  Recorder(std::string name, std::vector<std::string>* log, bool claims = true)
      : name_(std::move(name)), log_(log), claims_(claims) {}

  std::function<void(CCTouch*)> onBegan;
  std::function<void(CCSet*)> onSetBegan;
  // Raw pointers, kept only to compare a set's identity with the set that was dispatched.
  std::vector<CCSet*> setsSeen;
  void setClaims(bool claims) { claims_ = claims; }

  // Logs first, runs onBegan next and reads claims_ last, so the hook can decide the claim for the
  // very touch being asked about.
  bool singleTouchBegan(CCTouch* t, CCEvent*) override {
    note("began", t);
    if (onBegan) onBegan(t);
    return claims_;
  }
  void singleTouchMoved(CCTouch* t, CCEvent*) override { note("moved", t); }
  void singleTouchEnded(CCTouch* t, CCEvent*) override { note("ended", t); }
  void singleTouchCancelled(CCTouch* t, CCEvent*) override { note("cancelled", t); }
  void touchSetBegan(CCSet* s, CCEvent*) override {
    noteSet("setBegan", s);
    if (onSetBegan) onSetBegan(s);
  }
  void touchSetMoved(CCSet* s, CCEvent*) override { noteSet("setMoved", s); }
  void touchSetEnded(CCSet* s, CCEvent*) override { noteSet("setEnded", s); }
  void touchSetCancelled(CCSet* s, CCEvent*) override { noteSet("setCancelled", s); }

 private:
  void note(const char* call, CCTouch* t) {
    log_->push_back(name_ + ":" + call + ":" + std::to_string(t->getId()));
  }
  void noteSet(const char* call, CCSet* s) {
    setsSeen.push_back(s);
    std::string ids;
    // Sets are ordered by address; list the ids sorted so logs are stable.
    std::vector<int> sorted;
    for (e2d::CCObject* o : *s) sorted.push_back(static_cast<CCTouch*>(o)->getId());
    std::sort(sorted.begin(), sorted.end());
    // Ids are joined with no separator, so {0, 1} logs as "01"; this reads back unambiguously only
    // while ids are single digits.
    for (int id : sorted) ids += std::to_string(id);
    log_->push_back(name_ + ":" + call + ":" + ids);
  }

  std::string name_;
  // Not owned: it points at the fixture's log.
  std::vector<std::string>* log_;
  bool claims_;
};

class TouchDispatcherTest : public ::testing::Test {
 protected:
  // A fresh dispatcher per test, so no registration or claim carries over; the ASSERT stops the
  // test if initialise fails.
  void SetUp() override {
    dispatcher = new CCTouchDispatcher();
    ASSERT_TRUE(dispatcher->initialise());
  }
  void TearDown() override {
    // The dispatcher goes first, so its handlers drop their references to the recorders before the
    // fixture drops its own. The pop then frees the sets from touchSet and any handlers left in
    // the pool.
    dispatcher->releaseRef();
    for (CCTouch* t : touches) t->releaseRef();
    for (Recorder* r : recorders) r->releaseRef();
    e2d::CCAutoreleasePoolStack::shared()->pop();
  }

  Recorder* recorder(const std::string& name, bool claims = true) {
    // The fixture holds the reference that new gives each recorder until TearDown.
    recorders.push_back(new Recorder(name, &log, claims));
    return recorders.back();
  }
  // A set of new touches with the given slot ids (owned by the fixture).
  CCSet* touchSet(std::initializer_list<int> ids) {
    auto* set = new CCSet();
    set->releaseLater();
    for (int id : ids) {
      auto* t = new CCTouch();
      // The slot id and both coordinates are all set to id; for example, id 2 sits at (2, 2).
      t->updatePosition(id, float(id), float(id));
      touches.push_back(t);
      set->insert(t);
    }
    return set;
  }
  void expectLog(std::vector<std::string> expected) {
    // Clearing the log lets each check cover only the calls made since the previous one.
    EXPECT_EQ(log, expected);
    log.clear();
  }

  CCTouchDispatcher* dispatcher = nullptr;
  std::vector<std::string> log;
  std::vector<Recorder*> recorders;
  std::vector<CCTouch*> touches;
};

TEST_F(TouchDispatcherTest, InitialiseGivesEmptyRegistriesAndDispatchingOn) {
  EXPECT_EQ(dispatcher->targetedHandlers()->itemCount(), 0u);
  EXPECT_EQ(dispatcher->standardHandlers()->itemCount(), 0u);
  EXPECT_TRUE(dispatcher->isDispatching());
  EXPECT_FALSE(dispatcher->isLocked());
}

TEST_F(TouchDispatcherTest, StandardDelegatesRunByPriorityLatestFirstAmongEquals) {
  Recorder* a = recorder("A");
  Recorder* b = recorder("B");
  Recorder* late = recorder("late");
  Recorder* early = recorder("early");
  dispatcher->registerStandardDelegate(a, 0);
  dispatcher->registerStandardDelegate(b, 0);
  dispatcher->registerStandardDelegate(late, 5);
  dispatcher->registerStandardDelegate(early, -3);
  dispatcher->deliverBegan(touchSet({0, 1}), nullptr);
  // Lower priority values run first: early at -3, then the two at 0 with B (the later
  // registration) ahead of A, then late at 5. Each delegate gets the whole set in one call.
  expectLog({"early:setBegan:01", "B:setBegan:01", "A:setBegan:01", "late:setBegan:01"});
}

TEST_F(TouchDispatcherTest, TargetedDelegatesRunByPriorityBeforeStandardOnes) {
  Recorder* standard = recorder("S");
  Recorder* mid = recorder("mid");
  Recorder* high = recorder("high");
  Recorder* low = recorder("low");
  dispatcher->registerStandardDelegate(standard, -100);
  dispatcher->registerTargetedDelegate(mid, 0, false);
  dispatcher->registerTargetedDelegate(high, 2, false);
  dispatcher->registerTargetedDelegate(low, -4, false);
  CCSet* s = touchSet({1});
  dispatcher->deliverBegan(s, nullptr);
  dispatcher->deliverEnded(s, nullptr);
  // Targeted delegates are asked per touch in rising priority order, and all of them go before any
  // standard delegate, even one at -100.
  expectLog({"low:began:1", "mid:began:1", "high:began:1", "S:setBegan:1", "low:ended:1", "mid:ended:1",
             "high:ended:1", "S:setEnded:1"});
}

TEST_F(TouchDispatcherTest, EachPhaseReachesItsStandardCall) {
  Recorder* a = recorder("A");
  dispatcher->registerStandardDelegate(a, 0);
  CCSet* s = touchSet({2});
  dispatcher->deliverBegan(s, nullptr);
  dispatcher->deliverMoved(s, nullptr);
  dispatcher->deliverEnded(s, nullptr);
  dispatcher->deliverCancelled(s, nullptr);
  expectLog({"A:setBegan:2", "A:setMoved:2", "A:setEnded:2", "A:setCancelled:2"});
}

TEST_F(TouchDispatcherTest, SwallowingTargetedDelegateKeepsItsTouchToItself) {
  Recorder* first = recorder("first");
  Recorder* second = recorder("second");
  dispatcher->registerTargetedDelegate(second, 0, false);
  // first, at -1, is asked before second, at 0; it claims and swallows the touch, so second hears
  // of no phase of it.
  dispatcher->registerTargetedDelegate(first, -1, true);
  CCSet* s = touchSet({0});
  dispatcher->deliverBegan(s, nullptr);
  dispatcher->deliverMoved(s, nullptr);
  dispatcher->deliverEnded(s, nullptr);
  expectLog({"first:began:0", "first:moved:0", "first:ended:0"});
  // The end released the claim: the touch's later phases reach nobody.
  dispatcher->deliverMoved(s, nullptr);
  expectLog({});
}

TEST_F(TouchDispatcherTest, ClaimWithoutSwallowingAlsoReachesStandardDelegates) {
  Recorder* targeted = recorder("T");
  Recorder* standard = recorder("S");
  dispatcher->registerTargetedDelegate(targeted, 0, false);
  dispatcher->registerStandardDelegate(standard, 0);
  CCSet* s = touchSet({0});
  dispatcher->deliverBegan(s, nullptr);
  dispatcher->deliverCancelled(s, nullptr);
  // Claiming without swallowing still leaves the touch in the standard set, for both began and
  // cancelled.
  expectLog({"T:began:0", "S:setBegan:0", "T:cancelled:0", "S:setCancelled:0"});
}

TEST_F(TouchDispatcherTest, UnclaimedTouchNeverReachesTheDelegateLater) {
  Recorder* t = recorder("T", false);
  dispatcher->registerTargetedDelegate(t, 0, true);
  CCSet* first = touchSet({0});
  dispatcher->deliverBegan(first, nullptr);
  t->setClaims(true);
  CCSet* second = touchSet({1});
  dispatcher->deliverBegan(second, nullptr);
  dispatcher->deliverMoved(first, nullptr);
  dispatcher->deliverEnded(first, nullptr);
  dispatcher->deliverEnded(second, nullptr);
  // Touch 0 was refused at began, so its moved and ended reach nobody even though T claims by
  // then; whether T follows a touch is settled at that touch's began only.
  expectLog({"T:began:0", "T:began:1", "T:ended:1"});
}

TEST_F(TouchDispatcherTest, SwallowedTouchesLeaveStandardDelegatesTheRest) {
  Recorder* t = recorder("T");
  Recorder* s = recorder("S");
  dispatcher->registerTargetedDelegate(t, 0, true);
  dispatcher->registerStandardDelegate(s, 0);
  CCSet* set = touchSet({0, 1});
  // Claim only touch 1.
  t->onBegan = [&](CCTouch* touch) { t->setClaims(touch->getId() == 0); };
  dispatcher->deliverBegan(set, nullptr);
  // Began calls follow the set's address order; compare without it.
  std::vector<std::string> got = log;
  log.clear();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"S:setBegan:1", "T:began:0", "T:began:1"}));
  // The standard delegate saw a copy, not the dispatched set.
  ASSERT_EQ(s->setsSeen.size(), 1u);
  // The standard delegate got a separate set without the swallowed touch, while the dispatched set
  // still holds both touches.
  EXPECT_NE(s->setsSeen[0], set);
  EXPECT_EQ(set->itemCount(), 2);
}

TEST_F(TouchDispatcherTest, EveryTouchSwallowedMeansNoStandardCall) {
  Recorder* t = recorder("T");
  Recorder* s = recorder("S");
  dispatcher->registerTargetedDelegate(t, 0, true);
  dispatcher->registerStandardDelegate(s, 0);
  dispatcher->deliverBegan(touchSet({3}), nullptr);
  // With nothing left after swallowing, the standard delegate is not called at all, not even with
  // an empty set.
  expectLog({"T:began:3"});
}

TEST_F(TouchDispatcherTest, WithoutTargetedDelegatesTheSetIsPassedAsItIs) {
  Recorder* s = recorder("S");
  dispatcher->registerStandardDelegate(s, 0);
  CCSet* set = touchSet({0});
  dispatcher->deliverBegan(set, nullptr);
  ASSERT_EQ(s->setsSeen.size(), 1u);
  // With no targeted delegates nothing can be swallowed, and the very same set object is passed
  // on.
  EXPECT_EQ(s->setsSeen[0], set);
}

TEST_F(TouchDispatcherTest, NoHandlersAndDispatchingOffCallNothing) {
  CCSet* set = touchSet({0});
  const uint32_t before = set->refCount();
  dispatcher->deliverBegan(set, nullptr);
  // With no handlers, the set's reference count stays as it was.
  EXPECT_EQ(set->refCount(), before);
  Recorder* s = recorder("S");
  dispatcher->registerStandardDelegate(s, 0);
  // Turning dispatching off stops delivery while the delegate stays registered; turning it back on
  // resumes delivery.
  dispatcher->setDispatching(false);
  dispatcher->deliverBegan(set, nullptr);
  expectLog({});
  dispatcher->setDispatching(true);
  dispatcher->deliverBegan(set, nullptr);
  expectLog({"S:setBegan:0"});
}

TEST_F(TouchDispatcherTest, DelegateIsRegisteredOncePerRegistryAndKeptAlive) {
  Recorder* a = recorder("A");
  const uint32_t alone = a->refCount();
  dispatcher->registerStandardDelegate(a, 0);
  // Registering again in the same registry is refused whatever the priority or swallowing, and the
  // first registration's priority of 0 stays; popping the pool frees the handlers made for the
  // refused calls.
  dispatcher->registerStandardDelegate(a, -7);
  dispatcher->registerTargetedDelegate(a, 1, true);
  dispatcher->registerTargetedDelegate(a, 1, false);
  e2d::CCAutoreleasePoolStack::shared()->pop();  // drop the refused handlers
  EXPECT_EQ(dispatcher->standardHandlers()->itemCount(), 1u);
  EXPECT_EQ(dispatcher->targetedHandlers()->itemCount(), 1u);
  auto* kept = static_cast<e2d::CCTouchHandler*>(dispatcher->standardHandlers()->itemAt(0));
  EXPECT_EQ(kept->getPriority(), 0);
  // One reference per registry that holds a, so two here; unregistering gives both back.
  EXPECT_EQ(a->refCount(), alone + 2);
  dispatcher->unregisterDelegate(a);
  EXPECT_EQ(dispatcher->standardHandlers()->itemCount(), 0u);
  EXPECT_EQ(dispatcher->targetedHandlers()->itemCount(), 0u);
  EXPECT_EQ(a->refCount(), alone);
  // Unknown and null delegates change nothing.
  dispatcher->unregisterDelegate(a);
  dispatcher->unregisterDelegate(nullptr);
  EXPECT_EQ(a->refCount(), alone);
}

TEST_F(TouchDispatcherTest, SelfRemovalDuringBeganTakesEffectAfterTheDispatch) {
  Recorder* t = recorder("T", false);
  dispatcher->registerTargetedDelegate(t, 0, false);
  dispatcher->registerStandardDelegate(t, 0);
  // T does not claim, so both touches also go into the standard set. Unregistering itself on the
  // first began stops neither the second began nor the set call in this dispatch.
  t->onBegan = [&](CCTouch*) { dispatcher->unregisterDelegate(t); };
  dispatcher->deliverBegan(touchSet({0, 1}), nullptr);
  EXPECT_EQ(log.size(), 3u);  // both began calls, then the set call
  EXPECT_EQ(log.back(), "T:setBegan:01");
  log.clear();
  // Once the dispatch ends, the removal is applied to both registries.
  EXPECT_EQ(dispatcher->standardHandlers()->itemCount(), 0u);
  EXPECT_EQ(dispatcher->targetedHandlers()->itemCount(), 0u);
  dispatcher->deliverBegan(touchSet({2}), nullptr);
  expectLog({});
}

TEST_F(TouchDispatcherTest, AdditionsDuringDispatchApplyAfterIt) {
  Recorder* s = recorder("S");
  Recorder* newcomer = recorder("N");
  Recorder* targeted = recorder("T");
  dispatcher->registerStandardDelegate(s, 5);
  s->onSetBegan = [&](CCSet*) {
    // Registrations made inside a dispatch do not join it: only S is called this time.
    dispatcher->registerStandardDelegate(newcomer, 0);
    dispatcher->registerTargetedDelegate(targeted, 0, false);
  };
  CCSet* set = touchSet({0});
  dispatcher->deliverBegan(set, nullptr);
  expectLog({"S:setBegan:0"});
  s->onSetBegan = nullptr;
  EXPECT_EQ(dispatcher->standardHandlers()->itemCount(), 2u);
  EXPECT_EQ(dispatcher->targetedHandlers()->itemCount(), 1u);
  dispatcher->deliverBegan(touchSet({1}), nullptr);
  // In the next dispatch the targeted newcomer goes first, then N at 0 ahead of S at 5.
  expectLog({"T:began:1", "N:setBegan:1", "S:setBegan:1"});
}

TEST_F(TouchDispatcherTest, AddThenRemoveDuringDispatchCancelOut) {
  Recorder* s = recorder("S");
  Recorder* other = recorder("O");
  dispatcher->registerStandardDelegate(s, 0);
  s->onSetBegan = [&](CCSet*) {
    dispatcher->registerStandardDelegate(other, 0);
    // An add and a remove of the same delegate within one dispatch leave no entry behind, and
    // after the pop its reference count is back to where it started.
    dispatcher->unregisterDelegate(other);
  };
  const uint32_t alone = other->refCount();
  dispatcher->deliverBegan(touchSet({0}), nullptr);
  e2d::CCAutoreleasePoolStack::shared()->pop();
  EXPECT_EQ(dispatcher->standardHandlers()->itemCount(), 1u);
  EXPECT_EQ(other->refCount(), alone);
}

TEST_F(TouchDispatcherTest, RemoveThenAddDuringDispatchKeepsTheOldHandler) {
  Recorder* s = recorder("S");
  dispatcher->registerStandardDelegate(s, 3);
  e2d::CCObject* handler = dispatcher->standardHandlers()->itemAt(0);
  s->onSetBegan = [&](CCSet*) {
    dispatcher->unregisterDelegate(s);
    // Unregistering and registering again inside the dispatch keeps the original handler object
    // with its priority of 3; the priority of 9 never takes effect.
    dispatcher->registerStandardDelegate(s, 9);
  };
  dispatcher->deliverBegan(touchSet({0}), nullptr);
  ASSERT_EQ(dispatcher->standardHandlers()->itemCount(), 1u);
  EXPECT_EQ(dispatcher->standardHandlers()->itemAt(0), handler);
  EXPECT_EQ(static_cast<e2d::CCTouchHandler*>(handler)->getPriority(), 3);
}

TEST_F(TouchDispatcherTest, TouchKeepsItsPositions) {
  // Pushed into touches so that TearDown releases it.
  CCTouch& t = *new CCTouch();
  touches.push_back(&t);
  t.updatePosition(3, 10, 20);
  t.updatePosition(3, 15, 25);
  t.updatePosition(4, 30, 40);
  // Each updatePosition moves the current location into previous. The start stays at the first
  // call's (10, 20), and a call with a new id (4) changes the id without resetting the start.
  EXPECT_EQ(t.getId(), 4);
  EXPECT_FLOAT_EQ(t.getViewLocation().x, 30);
  EXPECT_FLOAT_EQ(t.getViewLocation().y, 40);
  EXPECT_FLOAT_EQ(t.getPreviousViewLocation().x, 15);
  EXPECT_FLOAT_EQ(t.getPreviousViewLocation().y, 25);
  EXPECT_FLOAT_EQ(t.getStartViewLocation().x, 10);
  EXPECT_FLOAT_EQ(t.getStartViewLocation().y, 20);
}

}  // namespace
