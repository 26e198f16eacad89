#pragma once
// A growable array of object pointers that owns one reference to each entry:
// insertion retains, removal releases when asked to. The record and its storage
// come from the C allocator. Entries sit at indices 0 to count - 1; walk them by
// index. Arrays never hold null entries.
#include <cstdint>

namespace e2d {

class CCObject;

// The index every index-of operation answers for an absent entry.
constexpr uint32_t kIndexNotFound = 0xFFFFFFFFu;

struct CCRefArray {
  uint32_t count;     // entries in use
  uint32_t capacity;  // entries the storage can hold; never 0
  CCObject** items;
};

// New array of the given capacity (0 becomes 1), zero-filled storage.
CCRefArray* refArrayCreate(uint32_t capacity);
// Releases every entry, frees the array and sets *array to null; null is fine.
void refArrayDestroy(CCRefArray** array);
// Releases the entries from the last to the first; count becomes 0.
void refArrayRemoveAll(CCRefArray* array);
void refArrayDoubleCapacity(CCRefArray* array);
// Doubles the capacity until it holds count + extra entries.
void refArrayReserveExtra(CCRefArray* array, uint32_t extra);
// Index of the first occurrence, or kIndexNotFound.
uint32_t refArrayIndexOf(const CCRefArray* array, const CCObject* object);
bool refArrayContains(const CCRefArray* array, const CCObject* object);
// Retains and appends without a capacity test: the caller reserved room.
void refArrayAppendNoGrow(CCRefArray* array, CCObject* object);
// Retains and appends, growing when full.
void refArrayAppend(CCRefArray* array, CCObject* object);
// Retains and inserts at index (at most count), moving later entries up.
void refArrayInsertAt(CCRefArray* array, CCObject* object, uint32_t index);
// Removes the entry at index (below count), releasing it when `release` is
// set; later entries move down, keeping their order.
void refArrayRemoveAt(CCRefArray* array, uint32_t index, bool release);
// Removes the first occurrence of the object, if any.
void refArrayRemove(CCRefArray* array, const CCObject* object, bool release);

}  // namespace e2d
