#pragma once
// The engine's ordered list of objects: a CCObject wrapping one CCRefArray.
// It retains what it holds and releases it on removal (when asked) and when it
// is destroyed. Walk it by index, 0 to itemCount() - 1, or read storage()
// directly.
#include <cstdint>

#include "engine/base/CCObject.h"
#include "engine/base/CCRefArray.h"

namespace e2d {

class CCArray : public CCObject {
 public:
  // Already initialised: storage of capacity 1.
  CCArray() : CCArray(1) {}
  ~CCArray() override;

  // Autoreleased new arrays.
  static CCArray* createEmpty();
  static CCArray* createReserve(uint32_t capacity);

  bool init();
  // Replaces the storage (releasing its entries) by an empty one of the given
  // capacity (0 becomes 1). Always true.
  bool initReserve(uint32_t capacity);

  void append(CCObject* object);
  uint32_t itemCount() const { return storage_->count; }
  uint32_t indexOf(const CCObject* object) const { return refArrayIndexOf(storage_, object); }
  // The entry at index (below itemCount()), unchecked.
  CCObject* itemAt(uint32_t index) const { return storage_->items[index]; }
  bool contains(const CCObject* object) const { return refArrayContains(storage_, object); }
  void insertAt(CCObject* object, uint32_t index);
  // Removes the first occurrence, releasing it when `release` is set.
  void removeItem(const CCObject* object, bool release);
  void removeAt(uint32_t index, bool release);
  // Releases every entry, from the last to the first.
  void removeAll();

  CCRefArray* storage() const { return storage_; }

  // A new array (reference count 1, in no pool) holding copies of the entries;
  // the zone is ignored. Entries that cannot be copied are left out.
  CCArray* cloneInto(CCCopyZone* zone) override;
  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  // Already initialised: storage of the given capacity (0 becomes 1).
  explicit CCArray(uint32_t capacity);

  CCRefArray* storage_;
};

}  // namespace e2d
