/*
 * Wraps a CCRefArray in a reference-counted engine object: each method forwards to the refArray
 * functions on storage_, which the constructor creates and the destructor destroys. The factories
 * autorelease their result, while cloneInto returns an owned array built by appending a copy of
 * each entry.
 */
#include "engine/base/CCArray.h"

#include "engine/base/CCDataVisitor.h"

namespace e2d {

CCArray::CCArray(uint32_t capacity) : storage_(refArrayCreate(capacity)) {}

CCArray::~CCArray() { refArrayDestroy(&storage_); }

CCArray* CCArray::createEmpty() { return createReserve(1); }

CCArray* CCArray::createReserve(uint32_t capacity) {
  CCArray* array = new CCArray(capacity);
  array->releaseLater();
  return array;
}

bool CCArray::init() { return initReserve(1); }

bool CCArray::initReserve(uint32_t capacity) {
  // The old storage is destroyed first, releasing its entries, so re-initialising empties the
  // array.
  refArrayDestroy(&storage_);
  storage_ = refArrayCreate(capacity);
  return true;
}

void CCArray::append(CCObject* object) { refArrayAppend(storage_, object); }

void CCArray::insertAt(CCObject* object, uint32_t index) { refArrayInsertAt(storage_, object, index); }

void CCArray::removeItem(const CCObject* object, bool release) { refArrayRemove(storage_, object, release); }

void CCArray::removeAt(uint32_t index, bool release) { refArrayRemoveAt(storage_, index, release); }

void CCArray::removeAll() { refArrayRemoveAll(storage_); }

CCArray* CCArray::cloneInto(CCCopyZone*) {
  CCArray* copy = new CCArray(storage_->count);
  for (uint32_t i = 0; i < storage_->count; ++i) {
    // append retains the copy, so releasing the copy's own reference next leaves the new array as
    // its only owner.
    CCObject* entry = storage_->items[i]->makeCopy();
    if (entry == nullptr) continue;  // arrays hold no null entries
    copy->append(entry);
    entry->releaseRef();
  }
  return copy;
}

void CCArray::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitArray(this); }

}  // namespace e2d
