// The reference array, the raw pointer array and the CCArray object over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCRawPtrArray.h"
#include "engine/base/CCRefArray.h"
#include "engine/base/CCString.h"

namespace {

using e2d::CCArray;
using e2d::CCObject;
using e2d::CCRawPtrArray;
using e2d::CCRefArray;
using e2d::kIndexNotFound;

// A copyable object that records its releases' end in a log.
class Named : public CCObject {
 public:
  // The log may be null. An object built that way leaves no trace when it is destroyed, and this
  // is how clones stay out of the test's log.
  Named(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  // Appends the name when the object is destroyed, so tests read from log the order in which
  // objects died. An object with no log, such as a clone, is never recorded.
  ~Named() override {
    if (log_ != nullptr) log_->push_back(name_);
  }
  // A clone gets a null log and the source's name with an apostrophe added. Copy tests can then
  // tell a clone ("a'") from its source ("a") by name, and freeing a clone never touches the log.
  Named* cloneInto(e2d::CCCopyZone*) override { return new Named(nullptr, name_ + "'"); }
  const std::string& name() const { return name_; }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// A handful of objects owned by the fixture, released at the end.
class ArrayTest : public ::testing::Test {
 protected:
  // Creates four objects named a to d, each holding the one reference the fixture drops in
  // TearDown. Tests that expect refCount 1 at their end check that the arrays gave back every
  // reference they took.
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "d"}) objects.push_back(new Named(&log, name));
  }
  // Releases the fixture's references first, then destroys the shared autorelease pool stack, so
  // objects autoreleased by create functions in one test do not survive into the next.
  void TearDown() override {
    for (Named* object : objects) object->releaseRef();
    e2d::CCAutoreleasePoolStack::destroyShared();
  }
  // Reads names straight from the storage's items and count, so it checks the order the array
  // really holds. Each entry is cast to Named, so only arrays filled with Named objects may be
  // passed.
  std::vector<std::string> names(const CCRefArray* array) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < array->count; ++i) out.push_back(static_cast<Named*>(array->items[i])->name());
    return out;
  }
  std::vector<Named*> objects;
  std::vector<std::string> log;
};

// Each case is the created capacity, the number of appends and the expected capacity. A request of
// zero yields capacity 1, and a full array doubles only when the next append needs room: from 3,
// the fourth append gives 6; from 5, the sixth append gives 10.
TEST_F(ArrayTest, RefArrayGrowsByDoubling) {
  struct Case {
    uint32_t created;
    uint32_t appends;
    uint32_t capacity;
  } cases[] = {
      {0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {0, 3, 4}, {0, 4, 4}, {0, 5, 8}, {3, 3, 3}, {3, 4, 6}, {5, 9, 10},
  };
  for (const Case& c : cases) {
    CCRefArray* array = e2d::refArrayCreate(c.created);
    for (uint32_t i = 0; i < c.appends; ++i) e2d::refArrayAppend(array, objects[i % 4]);
    EXPECT_EQ(array->count, c.appends) << c.created << "/" << c.appends;
    EXPECT_EQ(array->capacity, c.capacity) << c.created << "/" << c.appends;
    // Destroy takes the address of the caller's pointer and nulls it, as the next line checks.
    e2d::refArrayDestroy(&array);
    EXPECT_EQ(array, nullptr);
  }
  for (Named* object : objects) EXPECT_EQ(object->refCount(), 1u);
}

TEST_F(ArrayTest, RefArrayStorageStartsZeroed) {
  CCRefArray* array = e2d::refArrayCreate(8);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(array->items[i], nullptr);
  e2d::refArrayReserveExtra(array, 8);  // already enough room: no change
  EXPECT_EQ(array->capacity, 8u);
  // Nine extra slots on an empty array of capacity 8 need more room, and the expected capacity is
  // 16, not exactly 9.
  e2d::refArrayReserveExtra(array, 9);
  EXPECT_EQ(array->capacity, 16u);
  e2d::refArrayDoubleCapacity(array);
  EXPECT_EQ(array->capacity, 32u);
  e2d::refArrayDestroy(&array);
  e2d::refArrayDestroy(&array);  // null is fine
  // A null address is accepted as well as a pointer already nulled by the previous destroy.
  e2d::refArrayDestroy(nullptr);
}

// Unlike the reference array, the raw array grows on the append that fills it, so count stays
// below capacity. From 1, one append gives 2 and two give 4; from 3, two appends stay at 3 and the
// third gives 6.
TEST_F(ArrayTest, RawArrayGrowsAsSoonAsItIsFull) {
  struct Case {
    uint32_t created;
    uint32_t appends;
    uint32_t capacity;
  } cases[] = {
      {0, 0, 1}, {1, 1, 2}, {1, 2, 4}, {1, 3, 4}, {1, 4, 8}, {3, 2, 3}, {3, 3, 6},
  };
  for (const Case& c : cases) {
    CCRawPtrArray* array = e2d::rawPtrArrayCreate(c.created);
    for (uint32_t i = 0; i < c.appends; ++i) e2d::rawPtrArrayAppend(array, objects[i % 4]);
    EXPECT_EQ(array->count, c.appends) << c.created << "/" << c.appends;
    EXPECT_EQ(array->capacity, c.capacity) << c.created << "/" << c.appends;
    EXPECT_LT(array->count, array->capacity);
    e2d::rawPtrArrayDestroy(array);
  }
  // This destroy takes the array itself, not its address, and accepts null.
  e2d::rawPtrArrayDestroy(nullptr);
  for (Named* object : objects) EXPECT_EQ(object->refCount(), 1u);  // never retained
}

// Entries at and after the index move up one place. An index equal to the count appends, and
// inserting an object already present adds a second occurrence.
TEST_F(ArrayTest, InsertionKeepsOrder) {
  struct Case {
    std::vector<int> start;  // indexes into objects
    int inserted;
    uint32_t at;
    std::vector<std::string> expected;
  } cases[] = {
      {{}, 0, 0, {"a"}},
      {{0, 1}, 2, 2, {"a", "b", "c"}},  // at count: an append
      {{0, 1}, 2, 0, {"c", "a", "b"}},  // at 0: everything moves up
      {{0, 1, 2}, 3, 1, {"a", "d", "b", "c"}},
      {{0}, 0, 1, {"a", "a"}},          // the same object twice
  };
  for (const Case& c : cases) {
    CCArray* array = new CCArray();
    for (int i : c.start) array->append(objects[i]);
    array->insertAt(objects[c.inserted], c.at);
    EXPECT_EQ(names(array->storage()), c.expected);
    // Releasing the array drops each reference it took, so the loop below expects every fixture
    // object back at refCount 1, including the doubled a.
    array->releaseRef();
  }
  for (Named* object : objects) EXPECT_EQ(object->refCount(), 1u);
}

// removeAt closes the gap, so later entries move down one place. removeItem takes out only the
// first occurrence and does nothing when the object is absent or the array is empty.
TEST_F(ArrayTest, RemovalKeepsOrder) {
  enum How { kAt, kItem };
  struct Case {
    std::vector<int> start;
    How how;
    uint32_t index;  // kAt: index; kItem: object
    std::vector<std::string> expected;
  } cases[] = {
      {{0, 1, 2}, kAt, 0, {"b", "c"}},
      {{0, 1, 2}, kAt, 1, {"a", "c"}},
      {{0, 1, 2}, kAt, 2, {"a", "b"}},
      {{0, 1, 0, 2}, kItem, 0, {"b", "a", "c"}},  // only the first occurrence
      {{0, 1}, kItem, 3, {"a", "b"}},             // absent: nothing happens
      {{}, kItem, 0, {}},
  };
  for (const Case& c : cases) {
    CCArray* array = new CCArray();
    for (int i : c.start) array->append(objects[i]);
    if (c.how == kAt) {
      array->removeAt(c.index, true);
    } else {
      array->removeItem(objects[c.index], true);
    }
    EXPECT_EQ(names(array->storage()), c.expected);
    array->releaseRef();
  }
  for (Named* object : objects) EXPECT_EQ(object->refCount(), 1u);

  // The raw array removes in the same way without retaining or releasing: removing a from a, b, a,
  // c takes only its first occurrence and leaves b, a, c.
  CCRawPtrArray* raw = e2d::rawPtrArrayCreate(1);
  for (int i : {0, 1, 0, 2}) e2d::rawPtrArrayAppend(raw, objects[i]);
  e2d::rawPtrArrayRemove(raw, objects[0]);
  ASSERT_EQ(raw->count, 3u);
  EXPECT_EQ(raw->items[0], objects[1]);
  EXPECT_EQ(raw->items[1], objects[0]);
  EXPECT_EQ(raw->items[2], objects[2]);
  // Removing an absent object leaves the count at 3; removeAt then drops the last entry, leaving
  // 2.
  e2d::rawPtrArrayRemove(raw, objects[3]);
  e2d::rawPtrArrayRemoveAt(raw, 2);
  EXPECT_EQ(raw->count, 2u);
  // Clear empties the count, after which contains finds nothing.
  e2d::rawPtrArrayClear(raw);
  EXPECT_EQ(raw->count, 0u);
  EXPECT_FALSE(e2d::rawPtrArrayContains(raw, objects[1]));
  e2d::rawPtrArrayDestroy(raw);
}

// The second argument of removal says whether the array releases its reference. With false the
// reference passes to the caller, so extra ends up with two references the test must drop itself.
TEST_F(ArrayTest, ReleaseFlagDecidesWhetherRemovalReleases) {
  Named* extra = new Named(&log, "extra");
  CCArray* array = new CCArray();
  array->append(extra);
  array->append(objects[0]);
  EXPECT_EQ(extra->refCount(), 2u);
  array->removeAt(0, false);
  EXPECT_EQ(extra->refCount(), 2u);
  array->insertAt(extra, 0);
  EXPECT_EQ(extra->refCount(), 3u);
  // Releasing removal drops only the array's reference, from 3 to 2, which leaves ours and the one
  // handed over by the earlier removal.
  array->removeItem(extra, true);
  EXPECT_EQ(extra->refCount(), 2u);
  // The unreleased removal left its reference with us: two releases end it.
  extra->releaseRef();
  EXPECT_TRUE(log.empty());
  extra->releaseRef();
  EXPECT_EQ(log, std::vector<std::string>{"extra"});
  log.clear();
  // The array's reference was the last one: removal destroys the object.
  Named* doomed = new Named(&log, "doomed");
  array->append(doomed);
  // After this release the array holds the only reference.
  doomed->releaseRef();
  array->removeItem(doomed, true);
  EXPECT_EQ(log, std::vector<std::string>{"doomed"});
  array->releaseRef();
}

// removeAll walks from the last entry to the first and releases once per occurrence. x, y and z
// are owned only by the array and die in the order z, y, x; a, appended twice, drops from 3 back
// to 1.
TEST_F(ArrayTest, RemoveAllReleasesFromLastToFirstOncePerOccurrence) {
  CCArray* array = new CCArray();
  for (const char* name : {"x", "y", "z"}) {
    Named* owned = new Named(&log, name);
    array->append(owned);
    owned->releaseRef();
  }
  array->append(objects[0]);
  array->append(objects[0]);
  EXPECT_EQ(objects[0]->refCount(), 3u);
  array->removeAll();
  EXPECT_EQ(log, (std::vector<std::string>{"z", "y", "x"}));
  EXPECT_EQ(objects[0]->refCount(), 1u);
  EXPECT_EQ(array->itemCount(), 0u);
  array->releaseRef();
}

// Destroying the array releases once for each occurrence, so b, appended twice, goes from 3 back
// to 1.
TEST_F(ArrayTest, DestroyingAnArrayReleasesEachOccurrence) {
  CCArray* array = new CCArray();
  array->append(objects[1]);
  array->append(objects[1]);
  array->append(objects[2]);
  EXPECT_EQ(objects[1]->refCount(), 3u);
  array->releaseRef();
  EXPECT_EQ(objects[1]->refCount(), 1u);
  EXPECT_EQ(objects[2]->refCount(), 1u);
}

// indexOf returns the first matching position, so the duplicate a reports 0. An absent object and
// null both give kIndexNotFound, which has all 32 bits set.
TEST_F(ArrayTest, LookUps) {
  CCArray* array = new CCArray();
  array->append(objects[0]);
  array->append(objects[1]);
  array->append(objects[0]);
  EXPECT_EQ(array->itemCount(), 3u);
  EXPECT_EQ(array->indexOf(objects[0]), 0u);
  EXPECT_EQ(array->indexOf(objects[1]), 1u);
  EXPECT_EQ(array->indexOf(objects[3]), kIndexNotFound);
  EXPECT_EQ(array->indexOf(nullptr), kIndexNotFound);
  EXPECT_TRUE(array->contains(objects[1]));
  EXPECT_FALSE(array->contains(objects[2]));
  EXPECT_EQ(array->itemAt(2), objects[0]);
  EXPECT_EQ(kIndexNotFound, 0xFFFFFFFFu);
  array->releaseRef();
}

// init and initReserve can be called again on a live array. They release the existing entries and
// rebuild the storage; a reserve of 0 and a plain init both give capacity 1.
TEST_F(ArrayTest, ConstructionCreationAndReinitialisation) {
  CCArray* constructed = new CCArray();
  EXPECT_EQ(constructed->storage()->capacity, 1u);
  EXPECT_EQ(constructed->itemCount(), 0u);
  constructed->append(objects[0]);
  EXPECT_TRUE(constructed->initReserve(0));  // drops the entries
  EXPECT_EQ(objects[0]->refCount(), 1u);
  EXPECT_EQ(constructed->storage()->capacity, 1u);
  EXPECT_TRUE(constructed->initReserve(20));
  EXPECT_EQ(constructed->storage()->capacity, 20u);
  EXPECT_TRUE(constructed->init());
  EXPECT_EQ(constructed->storage()->capacity, 1u);
  constructed->releaseRef();

  // The create functions return autoreleased arrays, here with an autorelease count of 1, so the
  // test never releases them directly, not even the unnamed one made for the capacity check.
  CCArray* empty = CCArray::createEmpty();
  CCArray* reserved = CCArray::createReserve(16);
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(reserved, nullptr);
  EXPECT_EQ(empty->storage()->capacity, 1u);
  EXPECT_EQ(reserved->storage()->capacity, 16u);
  EXPECT_EQ(empty->autoreleaseCount(), 1u);
  EXPECT_EQ(CCArray::createReserve(0)->storage()->capacity, 1u);
  e2d::CCAutoreleasePoolStack::shared()->pop();  // destroys all three
}

// makeCopy of an empty array gives a distinct array with the default capacity 1, at refCount 1 and
// not autoreleased.
TEST_F(ArrayTest, CopiesHoldNewCopiesOfTheEntries) {
  CCArray* empty = new CCArray();
  CCArray* emptyCopy = static_cast<CCArray*>(empty->makeCopy());
  ASSERT_NE(emptyCopy, nullptr);
  EXPECT_NE(emptyCopy, empty);
  EXPECT_EQ(emptyCopy->itemCount(), 0u);
  EXPECT_EQ(emptyCopy->storage()->capacity, 1u);
  EXPECT_EQ(emptyCopy->refCount(), 1u);
  EXPECT_EQ(emptyCopy->autoreleaseCount(), 0u);
  empty->releaseRef();
  emptyCopy->releaseRef();

  CCArray* source = new CCArray();
  source->append(objects[0]);
  source->append(objects[1]);
  source->append(new CCObject());  // cannot be copied: left out of the copy
  // The array's retain keeps the plain object alive after the creator's reference is dropped.
  source->itemAt(2)->releaseRef();
  e2d::CCCopyZone zone(nullptr);
  // The object that cannot be copied is skipped, but the copy's capacity is expected to match the
  // source's three entries while it holds only two items.
  CCArray* copy = source->cloneInto(&zone);
  ASSERT_EQ(copy->itemCount(), 2u);
  EXPECT_EQ(copy->storage()->capacity, 3u);
  EXPECT_EQ(names(copy->storage()), (std::vector<std::string>{"a'", "b'"}));
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_NE(copy->itemAt(i), source->itemAt(i));
    EXPECT_EQ(copy->itemAt(i)->refCount(), 1u);  // owned by the copy alone
  }
  EXPECT_EQ(objects[0]->refCount(), 2u);  // the source's entries are not shared
  copy->releaseRef();
  source->releaseRef();
}

// Each string, the empty one included, is copied into a new object owned only by the copy, neither
// shared nor autoreleased. The copy therefore still reads "two" after the source and its strings
// are gone.
TEST_F(ArrayTest, CopyingAnArrayOfStringsMakesNewStringsOwnedByTheCopy) {
  CCArray* source = new CCArray();
  for (const char* text : {"one", "two", ""}) {
    e2d::CCString* string = new e2d::CCString(text);
    source->append(string);
    string->releaseRef();
  }
  CCArray* copy = static_cast<CCArray*>(source->makeCopy());
  ASSERT_EQ(copy->itemCount(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    auto* original = static_cast<e2d::CCString*>(source->itemAt(i));
    auto* copied = static_cast<e2d::CCString*>(copy->itemAt(i));
    EXPECT_NE(copied, original);
    EXPECT_STREQ(copied->cStr(), original->cStr());
    EXPECT_TRUE(copied->isSameAs(original));
    EXPECT_EQ(copied->refCount(), 1u);
    EXPECT_EQ(copied->autoreleaseCount(), 0u);
  }
  source->releaseRef();
  EXPECT_STREQ(static_cast<e2d::CCString*>(copy->itemAt(1))->cStr(), "two");
  copy->releaseRef();
}

// Records only the generic visit. Any typed visit it does not override is expected to fall back to
// visitObject.
class KindRecorder : public e2d::CCDataVisitor {
 public:
  void visitObject(CCObject*) override { kinds += "object;"; }
  std::string kinds;
};

// Adds the array visit, so an array reports "array;" while other objects still go to visitObject.
class ArrayRecorder : public KindRecorder {
 public:
  void visitArray(CCArray*) override { kinds += "array;"; }
};

// The visit chosen depends on the object's kind: the array picks visitArray and a Named object
// picks visitObject.
TEST_F(ArrayTest, VisitorsSeeArraysAsArrays) {
  CCArray* array = new CCArray();
  ArrayRecorder arrays;
  array->acceptDataVisitor(arrays);
  objects[0]->acceptDataVisitor(arrays);
  EXPECT_EQ(arrays.kinds, "array;object;");
  KindRecorder generic;  // the typed visit falls back to the generic one
  array->acceptDataVisitor(generic);
  EXPECT_EQ(generic.kinds, "object;");
  array->releaseRef();
}

}  // namespace
