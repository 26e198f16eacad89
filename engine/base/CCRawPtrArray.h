#pragma once
// A growable array of plain pointers, without reference counting. The record
// and its storage come from the C allocator. Entries sit at indices 0 to
// count - 1; after every append count < capacity.
#include <cstdint>

#include "engine/base/CCRefArray.h"

namespace e2d {

struct CCRawPtrArray {
  uint32_t count;
  uint32_t capacity;  // never 0
  void** items;
};

// New array of the given capacity (0 becomes 1), uninitialised storage.
CCRawPtrArray* rawPtrArrayCreate(uint32_t capacity);
// Frees the array (the entries are not touched); null is fine.
void rawPtrArrayDestroy(CCRawPtrArray* array);
void rawPtrArrayClear(CCRawPtrArray* array);
void rawPtrArrayDoubleCapacity(CCRawPtrArray* array);
// Index of the first occurrence, or kIndexNotFound.
uint32_t rawPtrArrayIndexOf(const CCRawPtrArray* array, const void* pointer);
bool rawPtrArrayContains(const CCRawPtrArray* array, const void* pointer);
// Appends, then doubles the capacity as soon as the array is full.
void rawPtrArrayAppend(CCRawPtrArray* array, void* pointer);
// Removes the entry at index (below count); later entries move down.
void rawPtrArrayRemoveAt(CCRawPtrArray* array, uint32_t index);
// Removes the first occurrence of the pointer, if any.
void rawPtrArrayRemove(CCRawPtrArray* array, const void* pointer);

}  // namespace e2d
