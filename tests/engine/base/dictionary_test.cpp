// The dictionary: key kinds, insertion order under replacement and erasure,
// reference counts of values, stored key texts, copies and walking.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"

using e2d::CCDictionary;
using e2d::CCDictionaryEntry;
using e2d::CCInteger;
using e2d::CCObject;
using e2d::CCString;

namespace {

// Cases that build values with createWith, createFrom or createEmpty leave the release to this
// pool pop, so they have no releaseRef calls of their own for those objects.
class DictionaryTest : public ::testing::Test {
 protected:
  // Objects the cases autorelease are released here, as at the end of a frame.
  void TearDown() override { e2d::CCAutoreleasePoolStack::shared()->pop(); }
};

// Follows the chain from entries() through next() until null, so the vector is the dictionary's
// walking order; an empty dictionary gives an empty vector.
std::vector<std::string> textKeysInOrder(const CCDictionary& dict) {
  std::vector<std::string> keys;
  for (CCDictionaryEntry* e = dict.entries(); e != nullptr; e = e->next()) keys.push_back(e->stringKey());
  return keys;
}

// The same walk as textKeysInOrder, reading the integer key of each entry.
std::vector<intptr_t> intKeysInOrder(const CCDictionary& dict) {
  std::vector<intptr_t> keys;
  for (CCDictionaryEntry* e = dict.entries(); e != nullptr; e = e->next()) keys.push_back(e->intKey());
  return keys;
}

// Every query and erase on a fresh dictionary must do nothing, and none of them may fix a key
// kind: the kind is still kKeyKindNone after erasing by text and by integer and after removeAll.
TEST_F(DictionaryTest, NewDictionaryIsEmptyAndAnswersNothing) {
  CCDictionary* dict = new CCDictionary();
  EXPECT_EQ(dict->keyKind(), CCDictionary::kKeyKindNone);
  EXPECT_EQ(dict->entryCount(), 0u);
  EXPECT_EQ(dict->entries(), nullptr);
  EXPECT_EQ(dict->findByString("a"), nullptr);
  EXPECT_EQ(dict->findByString(""), nullptr);
  EXPECT_EQ(dict->findByInt(0), nullptr);
  dict->eraseByString("a");
  dict->eraseByInt(7);
  dict->removeAll();
  EXPECT_EQ(dict->keyKind(), CCDictionary::kKeyKindNone);
  EXPECT_EQ(dict->entryCount(), 0u);
  // Dictionaries made with new are released by hand here, unlike the pooled ones.
  dict->releaseRef();
}

// A script of operations on keys named by one letter: "+k" puts a new value
// under k, "=k" puts k's current value again, "-k" erases k.
struct OrderCase {
  const char* name;
  std::vector<std::string> script;
  std::string expectedOrder;  // the keys, in walking order
};

// For example, "replaced_moves_to_end" puts a new value under a, which takes a out of its place
// and appends it, so abc becomes bca; "same_value_keeps_place" puts a's current value again and
// leaves abc unchanged.
const OrderCase kOrderCases[] = {
    {"plain", {"+a", "+b", "+c"}, "abc"},
    {"replaced_moves_to_end", {"+a", "+b", "+c", "+a"}, "bca"},
    {"same_value_keeps_place", {"+a", "+b", "+c", "=a"}, "abc"},
    {"replace_middle", {"+a", "+b", "+c", "+b"}, "acb"},
    {"replace_last", {"+a", "+b", "+c", "+c"}, "abc"},
    {"erase_middle", {"+a", "+b", "+c", "-b"}, "ac"},
    {"erase_then_put_again", {"+a", "+b", "+c", "-a", "+a"}, "bca"},
    {"erase_absent", {"+a", "-z", "+b"}, "ab"},
    {"erase_all_then_put", {"+a", "+b", "-a", "-b", "+c", "+a"}, "ca"},
    {"repeated_replacement", {"+a", "+b", "+a", "+b", "+a"}, "ba"},
};

// Runs a script with text keys or with integer keys (the letters mapped to
// wide 64-bit values, some negative) and checks the order and the counts.
void runOrderCase(const OrderCase& c, bool integerKeys) {
  SCOPED_TRACE(std::string(c.name) + (integerKeys ? " (integer keys)" : " (text keys)"));
  // Keys reach past 32 bits and are negative for odd character codes: 'a' (97) gives -(97 * 2^40 +
  // 97), and 'b' (98) gives +(98 * 2^40 + 98).
  auto intKeyOf = [](char k) -> intptr_t {
    return (k % 2 ? -1 : 1) * ((static_cast<intptr_t>(k) << 40) + k);
  };
  CCDictionary* dict = new CCDictionary();
  // The model of what the dictionary should hold; erased keys are removed from it as well.
  std::map<char, CCObject*> current;  // the test's own reference to each key's value
  // Every value created, in order of creation, so each one can be checked and released at the end.
  std::vector<CCObject*> made;
  for (const std::string& step : c.script) {
    const char op = step[0];
    const char k = step[1];
    // '+' makes a fresh value and falls through to the put below; '=' skips this and puts the
    // key's current value again.
    if (op == '+') {
      CCObject* value = new CCInteger(k);
      made.push_back(value);
      current[k] = value;
    }
    // An erase updates both the dictionary and the model, then skips the put.
    if (op == '-') {
      integerKeys ? dict->eraseByInt(intKeyOf(k)) : dict->eraseByString(std::string(1, k));
      current.erase(k);
      continue;
    }
    // Both '+' and '=' reach this put with the model's value for k.
    CCObject* value = current[k];
    integerKeys ? dict->putByInt(value, intKeyOf(k)) : dict->putByString(value, std::string(1, k));
  }

  std::string order;
  // Each integer key is turned back into its letter by searching the model. A key left over that
  // the model has erased adds no letter, but the entryCount check below still catches it.
  if (integerKeys) {
    for (intptr_t key : intKeysInOrder(*dict)) {
      for (const auto& kv : current) {
        if (intKeyOf(kv.first) == key) order.push_back(kv.first);
      }
    }
  } else {
    for (const std::string& key : textKeysInOrder(*dict)) order += key;
  }
  EXPECT_EQ(order, c.expectedOrder);
  EXPECT_EQ(dict->entryCount(), c.expectedOrder.size());
  // Every key in the model must be found, holding its latest value.
  for (const auto& kv : current) {
    CCObject* found = integerKeys ? dict->findByInt(intKeyOf(kv.first))
                                  : dict->findByString(std::string(1, kv.first));
    EXPECT_EQ(found, kv.second) << kv.first;
  }
  // Every value the dictionary still holds has exactly one reference from it.
  for (CCObject* value : made) {
    bool held = false;
    for (const auto& kv : current) held = held || kv.second == value;
    // A held value has two references, the test's from new and the dictionary's. Any value that
    // was replaced or erased must be back at one, so the dictionary released it exactly once.
    EXPECT_EQ(value->refCount(), held ? 2u : 1u);
  }
  // Releasing the dictionary drops its reference to every value it still holds, so each value is
  // back at one before the test's own release destroys it.
  dict->releaseRef();
  for (CCObject* value : made) {
    EXPECT_EQ(value->refCount(), 1u);
    value->releaseRef();
  }
}

TEST_F(DictionaryTest, InsertionOrderWithTextKeys) {
  for (const OrderCase& c : kOrderCases) runOrderCase(c, false);
}

// The same scripts again: the order must not depend on the key kind.
TEST_F(DictionaryTest, InsertionOrderWithIntegerKeys) {
  for (const OrderCase& c : kOrderCases) runOrderCase(c, true);
}

// The count starts at 1 from new and rises to 2 when the value is put. It goes back to 1 when the
// value is replaced, and the erase takes the new value back to 1 as well.
TEST_F(DictionaryTest, ReplacingReleasesOldValueOnceAndRetainsNewOnce) {
  CCDictionary* dict = new CCDictionary();
  CCObject* first = new CCInteger(1);
  CCObject* second = new CCInteger(2);
  dict->putByString(first, "k");
  EXPECT_EQ(first->refCount(), 2u);
  dict->putByString(first, "k");  // the same value again: no change
  EXPECT_EQ(first->refCount(), 2u);
  // A different value under the same key releases the old one and retains the new one, and the
  // dictionary still has one entry.
  dict->putByString(second, "k");
  EXPECT_EQ(first->refCount(), 1u);
  EXPECT_EQ(second->refCount(), 2u);
  EXPECT_EQ(dict->findByString("k"), second);
  EXPECT_EQ(dict->entryCount(), 1u);
  dict->eraseByString("k");
  EXPECT_EQ(second->refCount(), 1u);
  dict->releaseRef();
  first->releaseRef();
  second->releaseRef();
}

TEST_F(DictionaryTest, ReplacingTheLastReferenceDestroysTheOldValue) {
  // Counts destructor runs through a pointer to a local int, so the test can see exactly when the
  // old value dies.
  struct Tracked : CCObject {
    explicit Tracked(int* destroyed) : destroyed(destroyed) {}
    ~Tracked() override { ++*destroyed; }
    int* destroyed;
  };
  int destroyed = 0;
  CCDictionary* dict = new CCDictionary();
  CCObject* old = new Tracked(&destroyed);
  dict->putByInt(old, 5);
  old->releaseRef();  // the dictionary holds the only reference
  CCObject* replacement = new CCInteger(9);
  // This put releases old's last reference, so its destructor runs inside putByInt and destroyed
  // becomes 1.
  dict->putByInt(replacement, 5);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(dict->findByInt(5), replacement);
  // The replacement lives on through the dictionary's reference after the test drops its own.
  replacement->releaseRef();
  dict->releaseRef();  // destroys the replacement with it
}

struct StoredKeyCase {
  const char* name;
  std::string key;
  std::string stored;
};

// The digits run 0123456789 repeatedly for 300 characters. Cutting from the front is therefore
// visible: a 256-character key keeps the 255 characters from index 1, and the 300-character key
// keeps them from index 300 - 255 = 45. The zero-byte case is a five-byte string whose stored text
// stops at "ab".
std::vector<StoredKeyCase> storedKeyCases() {
  std::string digits;
  for (int i = 0; i < 300; ++i) digits.push_back(static_cast<char>('0' + i % 10));
  return {
      {"empty", "", ""},
      {"short", "abc", "abc"},
      {"exactly_255", digits.substr(0, 255), digits.substr(0, 255)},
      {"256_keeps_last_255", digits.substr(0, 256), digits.substr(1, 255)},
      {"300_keeps_last_255", digits, digits.substr(45, 255)},
      {"ends_at_zero_byte", std::string("ab\0cd", 5), "ab"},
  };
}

TEST_F(DictionaryTest, TextKeysAreStoredAsAtMost255CharactersUpToTheirZeroByte) {
  for (const StoredKeyCase& c : storedKeyCases()) {
    SCOPED_TRACE(c.name);
    CCDictionary* dict = new CCDictionary();
    CCObject* value = new CCInteger(1);
    dict->putByString(value, c.key);
    ASSERT_NE(dict->entries(), nullptr);
    EXPECT_EQ(std::string(dict->entries()->stringKey()), c.stored);
    // An entry with a text key reads 0 as its integer key.
    EXPECT_EQ(dict->entries()->intKey(), 0);
    EXPECT_EQ(dict->findByString(c.stored), value);
    // Look-ups compare the whole key given: a key that was shortened when
    // stored is not found under its full text.
    EXPECT_EQ(dict->findByString(c.key), c.key == c.stored ? value : nullptr);

    // Putting the same key again replaces the value under the stored text
    // instead of adding a second entry with that text.
    CCObject* other = new CCInteger(2);
    // The second put hits the existing entry. The release of the first value shows up as its count
    // falling back to 1.
    dict->putByString(other, c.key);
    EXPECT_EQ(dict->entryCount(), 1u);
    EXPECT_EQ(dict->findByString(c.stored), other);
    EXPECT_EQ(value->refCount(), 1u);
    dict->releaseRef();
    value->releaseRef();
    other->releaseRef();
  }
}

TEST_F(DictionaryTest, FindTextGivesStringsOnlyAndNeverNull) {
  // Pooled objects, with no releaseRef here: the fixture's pool pop releases them.
  CCDictionary* dict = CCDictionary::createEmpty();
  CCString* text = CCString::createFrom("hello");
  dict->putByString(text, "text");
  dict->putByString(CCInteger::createWith(42), "number");

  // A string value comes back as the very object stored.
  EXPECT_EQ(dict->findText("text"), text);
  for (const char* key : {"number", "absent"}) {
    SCOPED_TRACE(key);
    CCString* found = dict->findText(key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->length(), 0u);
    EXPECT_EQ(found->autoreleaseCount(), 1u);  // handed to the pool
  }
  // Asking findText about a value that is not a string leaves that entry in place.
  EXPECT_NE(dict->findByString("number"), nullptr);
}

TEST_F(DictionaryTest, EmptyingKeepsTheKeyKindAndALaterPutBuildsANewTable) {
  CCDictionary* dict = new CCDictionary();
  for (const char* key : {"a", "b", "c"}) dict->putByString(CCInteger::createWith(1), key);
  // Erasing in an order different from insertion removes entries from the middle, the head and the
  // tail.
  for (const char* key : {"b", "a", "c"}) dict->eraseByString(key);
  EXPECT_EQ(dict->entries(), nullptr);
  EXPECT_EQ(dict->entryCount(), 0u);
  // Emptying does not reset the key kind; only a new dictionary starts without one.
  EXPECT_EQ(dict->keyKind(), CCDictionary::kKeyKindText);
  EXPECT_EQ(dict->findByString("a"), nullptr);

  dict->putByString(CCInteger::createWith(2), "d");
  EXPECT_EQ(textKeysInOrder(*dict), std::vector<std::string>{"d"});
  // removeAll also keeps the kind that the first put fixed.
  dict->removeAll();
  EXPECT_EQ(dict->entries(), nullptr);
  EXPECT_EQ(dict->keyKind(), CCDictionary::kKeyKindText);
  dict->releaseRef();
}

TEST_F(DictionaryTest, KeysOfTheOtherKindAreRefused) {
  CCDictionary* text = new CCDictionary();
  CCDictionary* ints = new CCDictionary();
  CCObject* value = new CCInteger(3);
  text->putByString(value, "abcdefgh");
  ints->putByInt(value, 1);
  // The count is 3: one reference from the test and one from each dictionary.
  EXPECT_EQ(value->refCount(), 3u);

  // "abcdefgh" has as many bytes as an integer key: it must still not be found
  // through one.
  intptr_t sameBytes = 0;
  std::memcpy(&sameBytes, "abcdefgh", sizeof sameBytes);
  // Both puts use the other kind of key. The count stays 3 and each dictionary keeps one entry, so
  // neither put stored anything.
  text->putByInt(value, sameBytes);
  ints->putByString(value, "x");
  EXPECT_EQ(value->refCount(), 3u);
  EXPECT_EQ(text->entryCount(), 1u);
  EXPECT_EQ(ints->entryCount(), 1u);
  EXPECT_EQ(text->findByInt(sameBytes), nullptr);
  EXPECT_EQ(ints->findByString("x"), nullptr);
  // Erasing with the other kind of key removes nothing and leaves both kinds as they were.
  text->eraseByInt(sameBytes);
  ints->eraseByString("x");
  EXPECT_EQ(text->keyKind(), CCDictionary::kKeyKindText);
  EXPECT_EQ(ints->keyKind(), CCDictionary::kKeyKindInteger);
  EXPECT_EQ(text->entryCount() + ints->entryCount(), 2u);

  text->putByString(nullptr, "null");  // never stored
  EXPECT_EQ(text->entryCount(), 1u);
  text->releaseRef();
  ints->releaseRef();
  // Releasing both dictionaries gives back their two references.
  EXPECT_EQ(value->refCount(), 1u);
  value->releaseRef();
}

TEST_F(DictionaryTest, ManyKeysKeepTheirOrderThroughTableGrowth) {
  CCDictionary* dict = new CCDictionary();
  const int n = 2000;
  // 7919 shares no factor with 2000, so the keys are a permutation of -1000..999. For example, i =
  // 1 gives 7919 % 2000 - 1000 = 919. The values count 0, 1, 2, … in the order of the puts.
  for (int i = 0; i < n; ++i) dict->putByInt(CCInteger::createWith(i), (i * 7919) % n - n / 2);
  EXPECT_EQ(dict->entryCount(), static_cast<uint32_t>(n));
  int i = 0;
  for (CCDictionaryEntry* e = dict->entries(); e != nullptr; e = e->next(), ++i) {
    ASSERT_EQ(e->intKey(), (i * 7919) % n - n / 2);
    // The values rise with i, so the walk follows the order of insertion, not the order of the
    // keys, even after the table has grown many times.
    ASSERT_EQ(static_cast<CCInteger*>(e->value())->value(), i);
    // Look-up through the grown table must agree with the walk for every key.
    ASSERT_EQ(dict->findByInt(e->intKey()), e->value());
  }
  // The walk visits exactly n entries, with none lost or repeated.
  EXPECT_EQ(i, n);
  dict->releaseRef();
}

TEST_F(DictionaryTest, WalkMayEraseTheEntryItIsLookingAt) {
  CCDictionary* dict = new CCDictionary();
  for (const char* key : {"a", "b", "c", "d", "e"}) dict->putByString(CCString::createFrom(key), key);
  std::string seen;
  for (CCDictionaryEntry* e = dict->entries(); e != nullptr;) {
    // The next entry is read before any erase, so the loop never touches e after eraseByString has
    // removed it.
    CCDictionaryEntry* next = e->next();
    seen += e->stringKey();
    // The length of seen is odd after a (1), c (3) and e (5), so those three are erased, and b and
    // d are left in their order.
    if (seen.size() % 2 == 1) dict->eraseByString(e->stringKey());
    e = next;
  }
  EXPECT_EQ(seen, "abcde");
  EXPECT_EQ(textKeysInOrder(*dict), (std::vector<std::string>{"b", "d"}));
  dict->releaseRef();
}

TEST_F(DictionaryTest, CopyHoldsNewEqualStringsUnderEqualKeysInOrder) {
  CCDictionary* source = new CCDictionary();
  for (const char* key : {"z", "y", "x"}) source->putByString(CCString::createFrom(std::string("v") + key), key);
  source->putByString(CCString::createFrom("vz2"), "z");  // z moves to the end

  // makeCopy gives a dictionary with one reference and no pool entry, so the test must release it.
  CCDictionary* copy = static_cast<CCDictionary*>(source->makeCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->refCount(), 1u);
  EXPECT_EQ(copy->autoreleaseCount(), 0u);
  EXPECT_EQ(copy->keyKind(), CCDictionary::kKeyKindText);
  // The copy keeps the source's walking order, including the move of z to the end.
  EXPECT_EQ(textKeysInOrder(*copy), (std::vector<std::string>{"y", "x", "z"}));
  for (CCDictionaryEntry* e = copy->entries(); e != nullptr; e = e->next()) {
    CCObject* original = source->findByString(e->stringKey());
    // Each value is a new string equal to the source's value, not a shared reference; the source's
    // values keep only their own references.
    EXPECT_NE(e->value(), original);
    EXPECT_TRUE(e->value()->isSameAs(original));
    EXPECT_EQ(e->value()->refCount(), 1u);  // owned by the copy alone
  }
  copy->releaseRef();
  source->releaseRef();
}

TEST_F(DictionaryTest, CopyOfIntegerKeysAndOfEmptyDictionaries) {
  CCDictionary* source = new CCDictionary();
  source->putByInt(CCString::createFrom("minus"), -1);
  source->putByInt(CCString::createFrom("big"), INTPTR_MAX);
  CCDictionary* copy = static_cast<CCDictionary*>(source->makeCopy());
  EXPECT_EQ(copy->keyKind(), CCDictionary::kKeyKindInteger);
  // Negative and extreme integer keys survive the copy in their order.
  EXPECT_EQ(intKeysInOrder(*copy), (std::vector<intptr_t>{-1, INTPTR_MAX}));
  EXPECT_STREQ(static_cast<CCString*>(copy->findByInt(INTPTR_MAX))->cStr(), "big");
  copy->releaseRef();

  // An emptied dictionary keeps its kind, but its copy gets one only from a
  // first insertion.
  source->removeAll();
  CCDictionary* emptyCopy = static_cast<CCDictionary*>(source->makeCopy());
  // The source still has the text kind fixed, but its empty copy has none.
  EXPECT_EQ(emptyCopy->keyKind(), CCDictionary::kKeyKindNone);
  EXPECT_EQ(emptyCopy->entryCount(), 0u);
  emptyCopy->releaseRef();
  source->releaseRef();
}

// The one reference is held by the pool, so the test makes no releaseRef and leaves the release to
// the fixture's pop.
TEST_F(DictionaryTest, CreateEmptyIsHandedToThePool) {
  CCDictionary* dict = CCDictionary::createEmpty();
  EXPECT_EQ(dict->refCount(), 1u);
  EXPECT_EQ(dict->autoreleaseCount(), 1u);
  EXPECT_EQ(dict->keyKind(), CCDictionary::kKeyKindNone);
}

}  // namespace
