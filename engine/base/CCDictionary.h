#pragma once
// A hash map from text keys or integer keys to retained engine objects,
// walked in insertion order. Caches, settings and property lists live in it.
//
// A dictionary holds keys of one kind, fixed by its first insertion and kept
// even when the dictionary empties again. Putting a key of the other kind is
// refused, and looking one up finds nothing.
//
// Walking the entries:
//   for (CCDictionaryEntry* e = dict->entries(); e != nullptr;) {
//     CCDictionaryEntry* next = e->next();  // read first: e may be erased
//     ...
//     e = next;
//   }
#include <cstddef>
#include <cstdint>
#include <string>

#include <uthash.h>

#include "engine/base/CCObject.h"

namespace e2d {

class CCString;

// One key and its value. Allocated with operator new; the entry carries its
// own hash-table links, so a text key costs nothing beyond the entry.
class CCDictionaryEntry {
 public:
  // Room for the key text and its terminator.
  static constexpr size_t kKeyTextSize = 256;

  // A text entry. The key text is copied up to its first zero byte; a longer
  // key than 255 characters keeps only its last 255 characters. The caller
  // has already retained the value.
  CCDictionaryEntry(const std::string& key, CCObject* value);
  // An integer entry; its key text is empty.
  CCDictionaryEntry(intptr_t key, CCObject* value);
  CCDictionaryEntry(const CCDictionaryEntry&) = delete;
  CCDictionaryEntry& operator=(const CCDictionaryEntry&) = delete;

  const char* stringKey() const { return keyText_; }
  intptr_t intKey() const { return intKey_; }
  CCObject* value() const { return value_; }
  // The entry that follows this one in insertion order, or null.
  CCDictionaryEntry* next() const { return static_cast<CCDictionaryEntry*>(hh.next); }

  // The form a text key takes once stored in an entry.
  static std::string storedKeyText(const std::string& key);

  // The hash table's handle; only the dictionary touches it.
  UT_hash_handle hh;

 private:
  char keyText_[kKeyTextSize];
  intptr_t intKey_;
  CCObject* value_;

  friend class CCDictionary;
};

class CCDictionary : public CCObject {
 public:
  enum KeyKind : int32_t { kKeyKindNone = 0, kKeyKindText = 1, kKeyKindInteger = 2 };

  CCDictionary();
  ~CCDictionary() override;

  // A new empty dictionary handed to the current autorelease pool.
  static CCDictionary* createEmpty();
  // The dictionary the shared file utilities read from a property-list file
  // (the name is resolved there); owned by the caller, or null when the file
  // cannot be read. These two are defined with the file utilities
  // (engine/platform), which this folder does not build on.
  static CCDictionary* createFromFile(const char* path);
  // createFromFile handed to the current autorelease pool (null stays null).
  static CCDictionary* createFromFileAutoreleased(const char* path);

  // Stores a value under a key (the dictionary retains it). A key that is
  // present with another value has that value released once and moves to the
  // end of the insertion order; putting the very same value changes nothing.
  // A null value is not stored.
  void putByString(CCObject* value, const std::string& key);
  void putByInt(CCObject* value, intptr_t key);

  // The value stored under the key, or null.
  CCObject* findByString(const std::string& key) const;
  CCObject* findByInt(intptr_t key) const;
  // The value under the key when it is a CCString; otherwise a new empty
  // string handed to the autorelease pool. Never null.
  CCString* findText(const std::string& key) const;

  // Removes the key's entry and releases its value; an absent key does nothing.
  void eraseByString(const std::string& key);
  void eraseByInt(intptr_t key);
  // Removes every entry in insertion order, releasing each value once.
  void removeAll();

  uint32_t entryCount() const;
  int32_t keyKind() const { return keyKind_; }
  // The first entry in insertion order, or null when empty.
  CCDictionaryEntry* entries() const { return entries_; }

  // A new dictionary (owned by the caller) holding copies of the values under
  // equal keys in the same order.
  CCDictionary* cloneInto(CCCopyZone* zone) override;
  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  void addStringEntry(CCObject* value, const std::string& storedKey);
  void addIntEntry(CCObject* value, intptr_t key);
  void removeEntry(CCDictionaryEntry* entry);
  CCDictionaryEntry* findStringEntry(const std::string& key) const;
  CCDictionaryEntry* findIntEntry(intptr_t key) const;
  // Settles the key kind for an insertion; false when the dictionary already
  // holds keys of the other kind.
  bool claimKeyKind(KeyKind kind);
  // Stores the value under the key of the dictionary's kind: a new entry when
  // none exists, else the entry's value replaced and the key moved to the end.
  void put(CCDictionaryEntry* existing, CCObject* value, const std::string& storedKey,
           intptr_t intKey);

  CCDictionaryEntry* entries_;
  int32_t keyKind_;
};

}  // namespace e2d
