#pragma once
// What the pointer arrays (CCRefArray, CCRawPtrArray) share: their storage,
// grown by doubling with an overflow check and reallocated through the C
// allocator, and the search for an entry. Running out of memory fails loudly
// with std::bad_alloc rather than leaving an array without storage.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/base/CCRefArray.h"

namespace e2d {
namespace detail {

inline uint32_t doubledCapacity(uint32_t capacity) {
  if (capacity > UINT32_MAX / 2) throw std::bad_alloc();
  return capacity * 2;
}

// Resizes a block of pointers to `capacity` entries.
template <typename P>
P* resizePointerBlock(P* items, uint32_t capacity) {
  void* grown = std::realloc(items, static_cast<std::size_t>(capacity) * sizeof(P));
  if (grown == nullptr) throw std::bad_alloc();
  return static_cast<P*>(grown);
}

// Gives a record's storage room for `capacity` entries.
template <typename Record>
void resizePointerRecord(Record* record, uint32_t capacity) {
  record->items = resizePointerBlock(record->items, capacity);
  record->capacity = capacity;
}

// Index of a record's first entry equal to `pointer`, or kIndexNotFound.
template <typename Record>
uint32_t pointerRecordIndexOf(const Record* record, const void* pointer) {
  for (uint32_t i = 0; i < record->count; ++i) {
    if (record->items[i] == pointer) return i;
  }
  return kIndexNotFound;
}

// A record of the C allocator holding `capacity` pointers of storage.
template <typename Record, typename P>
Record* createPointerRecord(uint32_t capacity, bool zeroed) {
  if (capacity == 0) capacity = 1;
  Record* record = static_cast<Record*>(std::malloc(sizeof(Record)));
  if (record == nullptr) throw std::bad_alloc();
  const std::size_t bytes = static_cast<std::size_t>(capacity) * sizeof(P);
  void* items = zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
  if (items == nullptr) {
    std::free(record);
    throw std::bad_alloc();
  }
  record->count = 0;
  record->capacity = capacity;
  record->items = static_cast<P*>(items);
  return record;
}

}  // namespace detail
}  // namespace e2d
