/*
 * Builds the retaining pointer array on the shared storage helpers. Create allocates a zero-filled
 * record. Appends and inserts reserve room first, doubling through refArrayReserveExtra, and only
 * then retain. Removals shift later entries down and release on request, and destroy releases
 * every entry before freeing. Because a failed reserve throws std::bad_alloc before any retain,
 * the array and the object's count stay unchanged on failure.
 */
#include "engine/base/CCRefArray.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "engine/base/CCObject.h"
#include "engine/base/PointerStorage.h"

namespace e2d {

CCRefArray* refArrayCreate(uint32_t capacity) {
  return detail::createPointerRecord<CCRefArray, CCObject*>(capacity, true);
}

void refArrayDestroy(CCRefArray** array) {
  // A null handle or an already destroyed array does nothing, so a second destroy through the same
  // handle is a no-op.
  if (array == nullptr || *array == nullptr) return;
  CCRefArray* doomed = *array;
  refArrayRemoveAll(doomed);
  std::free(doomed->items);
  std::free(doomed);
  *array = nullptr;
}

void refArrayRemoveAll(CCRefArray* array) {
  while (array->count > 0) {
    // The count drops before each release, so an entry's destructor sees only the entries the
    // array still holds.
    --array->count;
    array->items[array->count]->releaseRef();
  }
}

void refArrayDoubleCapacity(CCRefArray* array) {
  detail::resizePointerRecord(array, detail::doubledCapacity(array->capacity));
}

void refArrayReserveExtra(CCRefArray* array, uint32_t extra) {
  // The sum is done in 64 bits: a count of 0xFFFFFFFF plus 1 would wrap to 0 in 32 bits and pass
  // the capacity test.
  const uint64_t needed = static_cast<uint64_t>(array->count) + extra;
  if (needed > UINT32_MAX) throw std::bad_alloc();
  if (needed <= array->capacity) return;
  uint32_t capacity = array->capacity;
  while (capacity < needed) capacity = detail::doubledCapacity(capacity);
  detail::resizePointerRecord(array, capacity);
}

uint32_t refArrayIndexOf(const CCRefArray* array, const CCObject* object) {
  return detail::pointerRecordIndexOf(array, object);
}

bool refArrayContains(const CCRefArray* array, const CCObject* object) {
  return refArrayIndexOf(array, object) != kIndexNotFound;
}

void refArrayAppendNoGrow(CCRefArray* array, CCObject* object) {
  assert(array->count < array->capacity);
  object->retainRef();
  array->items[array->count] = object;
  ++array->count;
}

void refArrayAppend(CCRefArray* array, CCObject* object) {
  refArrayReserveExtra(array, 1);
  refArrayAppendNoGrow(array, object);
}

void refArrayInsertAt(CCRefArray* array, CCObject* object, uint32_t index) {
  assert(index <= array->count);
  refArrayReserveExtra(array, 1);
  if (index != array->count) {
    // The ranges overlap, hence memmove: with a count of 3 and index 1, two entries move up one
    // place.
    std::memmove(array->items + index + 1, array->items + index,
                 (array->count - index) * sizeof(CCObject*));
  }
  object->retainRef();
  array->items[index] = object;
  ++array->count;
}

void refArrayRemoveAt(CCRefArray* array, uint32_t index, bool release) {
  assert(index < array->count);
  CCObject* removed = array->items[index];
  --array->count;
  // Removing the last entry needs no move.
  if (index < array->count) {
    std::memmove(array->items + index, array->items + index + 1,
                 (array->count - index) * sizeof(CCObject*));
  }
  // Released only once the array is consistent again: the entry's destructor
  // may reach back into this array.
  if (release) removed->releaseRef();
}

void refArrayRemove(CCRefArray* array, const CCObject* object, bool release) {
  const uint32_t index = refArrayIndexOf(array, object);
  // An absent object changes nothing and releases nothing.
  if (index != kIndexNotFound) refArrayRemoveAt(array, index, release);
}

}  // namespace e2d
