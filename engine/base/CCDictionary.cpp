#include "engine/base/CCDictionary.h"

#include <cstring>

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCString.h"

namespace e2d {

// ---- entries ----

std::string CCDictionaryEntry::storedKeyText(const std::string& key) {
  // The key is a C text: it ends at its first zero byte. Only the last 255
  // characters fit the entry beside the terminator.
  const size_t length = std::strlen(key.c_str());
  const size_t keep = kKeyTextSize - 1;
  const size_t start = length > keep ? length - keep : 0;
  return key.substr(start, length - start);
}

CCDictionaryEntry::CCDictionaryEntry(const std::string& key, CCObject* value)
    : intKey_(0), value_(value) {
  std::memset(&hh, 0, sizeof hh);
  const std::string stored = storedKeyText(key);
  std::memcpy(keyText_, stored.data(), stored.size());
  keyText_[stored.size()] = '\0';
}

CCDictionaryEntry::CCDictionaryEntry(intptr_t key, CCObject* value)
    : intKey_(key), value_(value) {
  std::memset(&hh, 0, sizeof hh);
  keyText_[0] = '\0';
}

// ---- dictionary ----

CCDictionary::CCDictionary() : entries_(nullptr), keyKind_(kKeyKindNone) {}

CCDictionary::~CCDictionary() { removeAll(); }

CCDictionary* CCDictionary::createEmpty() {
  CCDictionary* dictionary = new CCDictionary();
  dictionary->releaseLater();
  return dictionary;
}

bool CCDictionary::claimKeyKind(KeyKind kind) {
  if (keyKind_ == kKeyKindNone) keyKind_ = kind;
  return keyKind_ == kind;
}

CCDictionaryEntry* CCDictionary::findStringEntry(const std::string& key) const {
  if (keyKind_ != kKeyKindText || entries_ == nullptr) return nullptr;
  CCDictionaryEntry* found = nullptr;
  HASH_FIND(hh, entries_, key.data(), static_cast<unsigned>(key.size()), found);
  return found;
}

CCDictionaryEntry* CCDictionary::findIntEntry(intptr_t key) const {
  if (keyKind_ != kKeyKindInteger || entries_ == nullptr) return nullptr;
  CCDictionaryEntry* found = nullptr;
  HASH_FIND(hh, entries_, &key, static_cast<unsigned>(sizeof key), found);
  return found;
}

void CCDictionary::addStringEntry(CCObject* value, const std::string& storedKey) {
  value->retainRef();
  CCDictionaryEntry* entry = new CCDictionaryEntry(storedKey, value);
  HASH_ADD_KEYPTR(hh, entries_, entry->keyText_, static_cast<unsigned>(std::strlen(entry->keyText_)),
                  entry);
}

void CCDictionary::addIntEntry(CCObject* value, intptr_t key) {
  value->retainRef();
  CCDictionaryEntry* entry = new CCDictionaryEntry(key, value);
  HASH_ADD_KEYPTR(hh, entries_, &entry->intKey_, static_cast<unsigned>(sizeof entry->intKey_),
                  entry);
}

void CCDictionary::removeEntry(CCDictionaryEntry* entry) {
  if (entry == nullptr) return;
  // Unlinking the last entry frees the table and leaves entries_ null.
  HASH_DELETE(hh, entries_, entry);
  entry->value_->releaseRef();
  delete entry;
}

void CCDictionary::put(CCDictionaryEntry* existing, CCObject* value, const std::string& storedKey,
                       intptr_t intKey) {
  auto add = [&] {
    if (keyKind_ == kKeyKindInteger) {
      addIntEntry(value, intKey);
    } else {
      addStringEntry(value, storedKey);
    }
  };
  if (existing == nullptr) {
    add();
    return;
  }
  if (existing->value_ == value) return;
  // The old value must outlive its entry until the new one is in place.
  CCObject* old = existing->value_;
  old->retainRef();
  removeEntry(existing);
  add();
  old->releaseRef();
}

void CCDictionary::putByString(CCObject* value, const std::string& key) {
  if (value == nullptr || !claimKeyKind(kKeyKindText)) return;
  // Look the key up as it will be stored, so that a long key (or one with a
  // zero byte) replaces its earlier value instead of adding a second entry
  // under the same stored text.
  const std::string stored = CCDictionaryEntry::storedKeyText(key);
  put(findStringEntry(stored), value, stored, 0);
}

void CCDictionary::putByInt(CCObject* value, intptr_t key) {
  if (value == nullptr || !claimKeyKind(kKeyKindInteger)) return;
  put(findIntEntry(key), value, std::string(), key);
}

CCObject* CCDictionary::findByString(const std::string& key) const {
  CCDictionaryEntry* entry = findStringEntry(key);
  return entry ? entry->value_ : nullptr;
}

CCObject* CCDictionary::findByInt(intptr_t key) const {
  CCDictionaryEntry* entry = findIntEntry(key);
  return entry ? entry->value_ : nullptr;
}

CCString* CCDictionary::findText(const std::string& key) const {
  CCString* text = dynamic_cast<CCString*>(findByString(key));
  return text ? text : CCString::createFrom(std::string());
}

void CCDictionary::eraseByString(const std::string& key) { removeEntry(findStringEntry(key)); }

void CCDictionary::eraseByInt(intptr_t key) { removeEntry(findIntEntry(key)); }

void CCDictionary::removeAll() {
  for (CCDictionaryEntry* entry = entries_; entry != nullptr;) {
    CCDictionaryEntry* next = entry->next();
    removeEntry(entry);
    entry = next;
  }
}

uint32_t CCDictionary::entryCount() const {
  return entries_ ? static_cast<uint32_t>(HASH_COUNT(entries_)) : 0;
}

CCDictionary* CCDictionary::cloneInto(CCCopyZone* /*zone*/) {
  CCDictionary* copy = new CCDictionary();
  for (CCDictionaryEntry* entry = entries_; entry != nullptr; entry = entry->next()) {
    // A value that cannot be copied has no copy to store; its key is left out.
    CCObject* value = entry->value_->makeCopy();
    if (value == nullptr) continue;
    if (keyKind_ == kKeyKindInteger) {
      copy->putByInt(value, entry->intKey_);
    } else {
      copy->putByString(value, entry->keyText_);
    }
    value->releaseRef();
  }
  return copy;
}

void CCDictionary::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitDictionary(this); }

}  // namespace e2d
