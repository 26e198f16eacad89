// Reference counting, autorelease pools and their stack, copying, identity and
// class type ids.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"
#include "engine/base/TypeInfo.h"

namespace {

using e2d::CCArray;
using e2d::CCAutoreleasePool;
using e2d::CCAutoreleasePoolStack;
using e2d::CCObject;

// Records its own destruction in a shared log.
class Tracked : public CCObject {
 public:
  // Tracked keeps the log pointer, not a copy, so the test's own vector sees each destruction;
  // that vector must outlive every Tracked object that writes to it.
  Tracked(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  // Runs only when the last reference is released, so the order of names in the log is the order
  // of destruction that the pool tests check.
  ~Tracked() override { log_->push_back(name_); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Every test starts and ends with no pool stack, so pools do not leak from one
// test into the next.
class PoolTest : public ::testing::Test {
 protected:
  // Ending the shared stack before each test drops any pool and pending object left by an earlier
  // test, so counts such as pools()->itemCount() start at zero.
  void SetUp() override { CCAutoreleasePoolStack::destroyShared(); }
  // Runs before the fixture's log vector is destroyed, so Tracked objects still listed in a pool
  // can write their names safely.
  void TearDown() override { CCAutoreleasePoolStack::destroyShared(); }
  // After destroyShared, the next shared() call makes a new, empty stack, as the last pool test
  // checks.
  CCAutoreleasePoolStack* stack() { return CCAutoreleasePoolStack::shared(); }
  std::vector<std::string> log;
};

TEST(CCObjectIds, FirstObjectsOfTheProcessGetOneThenTwo) {
  // Runs in a freshly started copy of this program so no earlier object counts.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // EXPECT_EXIT runs the block in a child process and checks only its exit code, which is 0 when
  // the first two objects, a plain object and an array, got ids 1 and 2.
  EXPECT_EXIT(
      {
        CCObject* first = new CCObject();
        CCArray* second = new CCArray();
        const bool ok = first->objectId() == 1 && second->objectId() == 2;
        first->releaseRef();
        second->releaseRef();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Ids come from one counter shared by every CCObject kind, so an array made between two plain
// objects takes the id between them: a at 5 gives b 6 and c 7.
TEST(CCObjectIds, EachNewObjectTakesTheNextId) {
  CCObject* a = new CCObject();
  CCArray* b = new CCArray();
  CCObject* c = new CCObject();
  EXPECT_EQ(b->objectId(), a->objectId() + 1);
  EXPECT_EQ(c->objectId(), b->objectId() + 1);
  a->releaseRef();
  b->releaseRef();
  c->releaseRef();
}

TEST(CCObjectBasics, StartsOwnedOnceWithNothingElseSet) {
  CCObject* object = new CCObject();
  // A new object holds one reference, owned by its creator, and is listed in no pool.
  EXPECT_EQ(object->refCount(), 1u);
  EXPECT_EQ(object->autoreleaseCount(), 0u);
  EXPECT_EQ(object->scriptHandle(), 0);
  object->retainRef();
  EXPECT_EQ(object->refCount(), 2u);
  // With two references the first release only lowers the count back to 1.
  object->releaseRef();
  EXPECT_EQ(object->refCount(), 1u);
  object->onUpdate(0.5f);  // the base hook does nothing
  object->releaseRef();
}

TEST(CCObjectBasics, LastReleaseDestroys) {
  std::vector<std::string> log;
  Tracked* object = new Tracked(&log, "t");
  object->retainRef();
  object->releaseRef();
  EXPECT_TRUE(log.empty());
  // This release takes the count from 1 to 0 and runs the destructor, which logs "t"; object must
  // not be used after it.
  object->releaseRef();
  EXPECT_EQ(log, std::vector<std::string>{"t"});
}

TEST(CCObjectBasics, PlainObjectsCannotBeCopied) {
  CCObject* object = new CCObject();
  // The base makeCopy and cloneInto return null; the zone only records the target it was given.
  EXPECT_EQ(object->makeCopy(), nullptr);
  e2d::CCCopyZone zone(object);
  EXPECT_EQ(zone.target, object);
  EXPECT_EQ(object->cloneInto(&zone), nullptr);
  object->releaseRef();
}

TEST(CCObjectBasics, SamenessIsIdentity) {
  CCObject* a = new CCObject();
  CCObject* b = new CCObject();
  // The base isSameAs compares addresses, so two fresh objects differ and null never matches.
  EXPECT_TRUE(a->isSameAs(a));
  EXPECT_FALSE(a->isSameAs(b));
  EXPECT_FALSE(a->isSameAs(nullptr));
  a->releaseRef();
  b->releaseRef();
}

TEST_F(PoolTest, CreatedTwiceHandedOverAndRetainedTwice) {
  // The worked example: created (1), handed over twice, retained twice -> 3,
  // listed twice; one drain leaves 1 and no listing.
  CCObject* object = new CCObject();
  // releaseLater leaves the count at 1; it lists the object in the current pool, creating the
  // first pool if there is none, and raises autoreleaseCount.
  object->releaseLater();
  object->releaseLater();
  EXPECT_EQ(object->refCount(), 1u);
  // The two retains stand for the two releases the pool will make later; without them the drain
  // would destroy the object while the creator still holds it.
  object->retainRef();
  object->retainRef();
  EXPECT_EQ(object->refCount(), 3u);
  EXPECT_EQ(object->autoreleaseCount(), 2u);
  EXPECT_EQ(stack()->current()->pending()->itemCount(), 2u);
  // With a single pool, pop drains it: each of the two listings releases once, taking 3 to 1, and
  // autoreleaseCount returns to 0.
  stack()->pop();
  EXPECT_EQ(object->refCount(), 1u);
  EXPECT_EQ(object->autoreleaseCount(), 0u);
  // Only the creator's reference remains, so this release destroys the object.
  object->releaseRef();
}

TEST_F(PoolTest, UnretainedCreatedObjectDiesAtTheNextPop) {
  // createEmpty hands the new array to the pool, which becomes its only owner.
  CCArray* array = CCArray::createEmpty();
  Tracked* object = new Tracked(&log, "created");
  object->releaseLater();
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->refCount(), 1u);
  EXPECT_EQ(array->autoreleaseCount(), 1u);
  EXPECT_TRUE(log.empty());
  // The drain releases the array and the Tracked object once each; both fall to zero, so the
  // Tracked name is logged.
  stack()->pop();
  EXPECT_EQ(log, std::vector<std::string>{"created"});
}

TEST_F(PoolTest, DrainReleasesInReverseOrderOfHandOver) {
  for (const char* name : {"a", "b", "c"}) (new Tracked(&log, name))->releaseLater();
  stack()->pop();
  // The drain walks the pending list from its end, so the last object handed over is released
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(PoolTest, DrainingAnEmptyPoolDoesNothing) {
  CCAutoreleasePool* pool = stack()->current();
  pool->drain();
  // With only one pool, pop drains it but keeps it, so current() still returns the same pool.
  stack()->pop();
  EXPECT_EQ(stack()->current(), pool);
  EXPECT_EQ(pool->pending()->itemCount(), 0u);
}

TEST_F(PoolTest, PopWithoutAnyPoolDoesNothing) {
  // With no pool on the stack, pop neither creates nor removes one.
  stack()->pop();
  EXPECT_EQ(stack()->pools()->itemCount(), 0u);
}

TEST_F(PoolTest, CurrentPushesTheFirstPool) {
  EXPECT_EQ(stack()->pools()->itemCount(), 0u);
  // current() on an empty stack pushes a new pool and returns it.
  CCAutoreleasePool* pool = stack()->current();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(stack()->pools()->itemCount(), 1u);
  EXPECT_EQ(pool->refCount(), 1u);  // the stack's array is its only owner
  EXPECT_EQ(stack()->current(), pool);
}

TEST_F(PoolTest, PopWithOnePoolKeepsItAndWithTwoDropsTheTop) {
  stack()->push();
  CCAutoreleasePool* bottom = stack()->current();
  Tracked* early = new Tracked(&log, "early");
  early->releaseLater();

  stack()->push();
  CCAutoreleasePool* top = stack()->current();
  EXPECT_NE(top, bottom);
  EXPECT_EQ(stack()->pools()->itemCount(), 2u);
  Tracked* late = new Tracked(&log, "late");
  late->releaseLater();
  // watcher is never handed to a pool, so neither pop may destroy it; the log checks after each
  // pop show it still alive.
  Tracked* watcher = new Tracked(&log, "top pool gone");
  (void)watcher;

  // Two pools: the top one is drained and dropped, the bottom one is current.
  stack()->pop();
  // Only "late" was listed in the top pool; "early" belongs to the bottom pool and survives this
  // pop.
  EXPECT_EQ(log, std::vector<std::string>{"late"});
  EXPECT_EQ(stack()->pools()->itemCount(), 1u);
  EXPECT_EQ(stack()->current(), bottom);

  // One pool: drained, kept, still current.
  stack()->pop();
  // The second pop drains the bottom pool, now the only one, releasing "early".
  EXPECT_EQ(log, (std::vector<std::string>{"late", "early"}));
  EXPECT_EQ(stack()->pools()->itemCount(), 1u);
  EXPECT_EQ(stack()->current(), bottom);
  // The creator's only reference; this release destroys watcher after all the log checks.
  watcher->releaseRef();
}

TEST_F(PoolTest, DestroyingAnObjectStillListedRemovesEveryListing) {
  CCObject* keep = new CCObject();
  keep->releaseLater();
  Tracked* object = new Tracked(&log, "over-released");
  object->retainRef();
  object->releaseLater();
  object->releaseLater();
  // keep's listing plus two for object; object holds 2 references, 1 from creation and 1 from the
  // retain.
  ASSERT_EQ(stack()->current()->pending()->itemCount(), 3u);
  // Two references remain and both belong to the pool; over-release them.
  object->releaseRef();
  object->releaseRef();
  EXPECT_EQ(log, std::vector<std::string>{"over-released"});
  CCArray* pending = stack()->current()->pending();
  ASSERT_EQ(pending->itemCount(), 1u);
  // The single entry left is keep, and its count is unchanged, so removing object's listings
  // released nothing else.
  EXPECT_EQ(pending->itemAt(0), keep);
  EXPECT_EQ(keep->refCount(), 1u);
  stack()->pop();
}

TEST_F(PoolTest, DrainAllDrainsEveryPoolAndDestroySharedEndsTheStack) {
  stack()->push();
  (new Tracked(&log, "bottom"))->releaseLater();
  stack()->push();
  (new Tracked(&log, "top"))->releaseLater();
  // drainAll drains the pools from the bottom up, so "bottom" is logged before "top", the reverse
  // of what two pops would give, and both pools stay on the stack.
  stack()->drainAll();
  EXPECT_EQ(log, (std::vector<std::string>{"bottom", "top"}));
  EXPECT_EQ(stack()->pools()->itemCount(), 2u);

  (new Tracked(&log, "left over"))->releaseLater();
  // Ending the stack also releases objects still listed, so "left over" is destroyed here without
  // any pop.
  CCAutoreleasePoolStack::destroyShared();
  EXPECT_EQ(log.back(), "left over");
  CCAutoreleasePoolStack::destroyShared();  // a second call finds nothing
  // A later hand-over starts a new stack.
  CCAutoreleasePoolStack* fresh = CCAutoreleasePoolStack::shared();
  EXPECT_EQ(fresh->pools()->itemCount(), 0u);
  (new Tracked(&log, "new stack"))->releaseLater();
  // The first hand-over to the fresh stack pushes one pool through current().
  EXPECT_EQ(fresh->pools()->itemCount(), 1u);
}

TEST(HashClassName, KnownValuesAndCaseInsensitivity) {
  struct Case {
    const char* text;
    uint32_t hash;
  } cases[] = {
      {"", 0u},
      {"abc", 1688251520u},
      {"ABC", 1688251520u},
      {"aBc", 1688251520u},
      {"a", 65u},
  };
  // Each expected hash is a fixed result of hashClassName; spellings that differ only in ASCII
  // letter case give the same value, and the empty string gives 0.
  for (const Case& c : cases) EXPECT_EQ(e2d::hashClassName(c.text), c.hash) << c.text;
  // A null name hashes to 0, the same as the empty string.
  EXPECT_EQ(e2d::hashClassName(nullptr), 0u);
  // The whole name, namespace and separator included, is hashed with letters folded.
  EXPECT_EQ(e2d::hashClassName("e2d::CCFileUtils"), e2d::hashClassName("E2D::ccfileutils"));
  // Only ASCII letters fold: other bytes are taken as they are.
  EXPECT_NE(e2d::hashClassName("a_1"), e2d::hashClassName("a-1"));
  // Bytes above 0x7F are not folded, so these two single-byte strings hash apart.
  EXPECT_NE(e2d::hashClassName("\xe9"), e2d::hashClassName("\xc9"));
}

class First : public e2d::TypeInfo {
 public:
  // The test below expects this to equal the hash of typeid(First).name(), so the id follows the
  // compiler's type name with letter case ignored.
  uint32_t classTypeId() override { return e2d::classTypeIdOf<First>(); }
};
class Second : public First {
 public:
  // Without this override a Second would report First's id.
  uint32_t classTypeId() override { return e2d::classTypeIdOf<Second>(); }
};

TEST(ClassTypeId, IsTheHashOfTheRunTimeTypeNameAndStable) {
  First first;
  Second second;
  // classTypeId is virtual, so a call through the base reference reaches Second's override.
  e2d::TypeInfo& asBase = second;
  EXPECT_EQ(first.classTypeId(), e2d::hashClassName(typeid(First).name()));
  EXPECT_EQ(asBase.classTypeId(), e2d::hashClassName(typeid(Second).name()));
  EXPECT_NE(first.classTypeId(), second.classTypeId());
  EXPECT_EQ(second.classTypeId(), asBase.classTypeId());
}

}  // namespace
