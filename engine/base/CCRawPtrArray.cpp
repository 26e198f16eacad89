/*
 * Works like the retaining pointer array and uses the same storage helpers, but its storage starts
 * uninitialised and its entries are never retained or released. Growth follows each append instead
 * of coming before it.
 */
#include "engine/base/CCRawPtrArray.h"

#include <cassert>
#include <cstdlib>

#include "engine/base/PointerStorage.h"

namespace e2d {

CCRawPtrArray* rawPtrArrayCreate(uint32_t capacity) {
  return detail::createPointerRecord<CCRawPtrArray, void*>(capacity, false);
}

void rawPtrArrayDestroy(CCRawPtrArray* array) {
  if (array == nullptr) return;
  std::free(array->items);
  std::free(array);
}

// Only the count resets; the capacity and storage stay.
void rawPtrArrayClear(CCRawPtrArray* array) { array->count = 0; }

void rawPtrArrayDoubleCapacity(CCRawPtrArray* array) {
  detail::resizePointerRecord(array, detail::doubledCapacity(array->capacity));
}

uint32_t rawPtrArrayIndexOf(const CCRawPtrArray* array, const void* pointer) {
  return detail::pointerRecordIndexOf(array, pointer);
}

bool rawPtrArrayContains(const CCRawPtrArray* array, const void* pointer) {
  return rawPtrArrayIndexOf(array, pointer) != kIndexNotFound;
}

void rawPtrArrayAppend(CCRawPtrArray* array, void* pointer) {
  array->items[array->count] = pointer;
  ++array->count;
  // Growing right after the append leaves a free slot for the next one: with capacity 2, the
  // second append makes the count 2 and the capacity 4.
  if (array->count >= array->capacity) rawPtrArrayDoubleCapacity(array);
}

void rawPtrArrayRemoveAt(CCRawPtrArray* array, uint32_t index) {
  assert(index < array->count);
  --array->count;
  // Each later entry moves down one place, which keeps the order; removing the last entry only
  // lowers the count.
  for (uint32_t i = index; i < array->count; ++i) array->items[i] = array->items[i + 1];
}

void rawPtrArrayRemove(CCRawPtrArray* array, const void* pointer) {
  const uint32_t index = rawPtrArrayIndexOf(array, pointer);
  if (index != kIndexNotFound) rawPtrArrayRemoveAt(array, index);
}

}  // namespace e2d
