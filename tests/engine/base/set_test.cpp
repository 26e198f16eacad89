// The object set: membership, reference counts and address order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"

using e2d::CCInteger;
using e2d::CCObject;
using e2d::CCSet;

namespace {

// Each object starts with one reference owned by the caller; releaseAll gives those references
// back.
std::vector<CCObject*> makeObjects(int n) {
  std::vector<CCObject*> objects;
  for (int i = 0; i < n; ++i) objects.push_back(new CCInteger(i));
  return objects;
}

void releaseAll(const std::vector<CCObject*>& objects) {
  for (CCObject* o : objects) o->releaseRef();
}

TEST(SetTest, AMemberIsHeldOnceAndRetainedOnce) {
  CCSet* set = new CCSet();
  CCObject* object = new CCInteger(1);
  set->insert(object);
  set->insert(object);
  EXPECT_EQ(set->itemCount(), 1);
  EXPECT_TRUE(set->contains(object));
  // A second insertion of a member takes no further reference, so that the
  // set's one release on erase or destruction balances what it retained.
  EXPECT_EQ(object->refCount(), 2u);

  set->erase(object);
  EXPECT_EQ(set->itemCount(), 0);
  EXPECT_FALSE(set->contains(object));
  // erase releases the set's single reference, leaving only the creator's.
  EXPECT_EQ(object->refCount(), 1u);

  // Inserting null adds nothing.
  set->insert(nullptr);
  EXPECT_EQ(set->itemCount(), 0);
  set->releaseRef();
  object->releaseRef();
}

TEST(SetTest, ErasingANonMemberChangesNothing) {
  CCSet* set = new CCSet();
  CCObject* member = new CCInteger(1);
  CCObject* stranger = new CCInteger(2);
  set->insert(member);
  set->erase(stranger);
  set->erase(nullptr);
  EXPECT_EQ(set->itemCount(), 1);
  EXPECT_EQ(stranger->refCount(), 1u);
  // Erasing a stranger or null changes no count; the member still holds 1 from its creator and 1
  // from the set.
  EXPECT_EQ(member->refCount(), 2u);
  set->releaseRef();
  // Destroying the set releases each remaining member once.
  EXPECT_EQ(member->refCount(), 1u);
  member->releaseRef();
  stranger->releaseRef();
}

TEST(SetTest, IterationFollowsAddressesWhateverTheInsertionOrder) {
  std::vector<CCObject*> objects = makeObjects(12);
  std::vector<CCObject*> sorted = objects;
  // The expected walk is the objects sorted by std::less on their addresses.
  std::sort(sorted.begin(), sorted.end(), std::less<CCObject*>());

  const std::vector<std::vector<int>> insertionOrders = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
      {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
      {5, 0, 11, 3, 8, 1, 10, 6, 2, 9, 4, 7},
  };
  for (const std::vector<int>& order : insertionOrders) {
    CCSet set;
    for (int i : order) set.insert(objects[i]);
    std::vector<CCObject*> walked(set.begin(), set.end());
    EXPECT_EQ(walked, sorted);
  }
  // Each local set is destroyed at the end of its loop pass, releasing its members, so every count
  // is back to 1.
  for (CCObject* o : objects) EXPECT_EQ(o->refCount(), 1u);
  releaseAll(objects);
}

TEST(SetTest, DuplicateRetainsEveryMemberOnceMoreAndIsIndependent) {
  std::vector<CCObject*> objects = makeObjects(3);
  CCSet* set = new CCSet();
  for (CCObject* o : objects) set->insert(o);
  // duplicate returns a new set with one reference owned by the caller, not handed to a pool, and
  // retains every member again: 1 from the creator, 1 from set, 1 from copy gives 3.
  CCSet* copy = set->duplicate();
  EXPECT_EQ(copy->refCount(), 1u);
  EXPECT_EQ(copy->autoreleaseCount(), 0u);
  EXPECT_NE(copy->objectId(), set->objectId());
  EXPECT_EQ(copy->itemCount(), 3);
  for (CCObject* o : objects) EXPECT_EQ(o->refCount(), 3u);

  // Erasing from the copy releases only the copy's reference; set still holds the object.
  copy->erase(objects[0]);
  EXPECT_TRUE(set->contains(objects[0]));
  EXPECT_EQ(objects[0]->refCount(), 2u);

  set->releaseRef();
  EXPECT_EQ(objects[0]->refCount(), 1u);
  // objects[1] is still held by its creator and by copy, so 2.
  EXPECT_EQ(objects[1]->refCount(), 2u);
  copy->releaseRef();
  for (CCObject* o : objects) EXPECT_EQ(o->refCount(), 1u);
  releaseAll(objects);
}

TEST(SetTest, SetsCannotBeCopiedThroughMakeCopy) {
  CCSet* set = new CCSet();
  // makeCopy gives null for a set, even though duplicate can copy one.
  EXPECT_EQ(set->makeCopy(), nullptr);
  set->releaseRef();
}

}  // namespace
