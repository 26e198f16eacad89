/*
 * Bounds-checked access and edits on the pointer list: an out-of-range index reads as null or
 * changes nothing. remove is built on indexOf, so removing an absent pointer passes -1 to
 * removeAt, which then does nothing.
 */
#include "game/runtime/Vector.h"

#include <cstddef>

void* Vector::at(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

void Vector::insertAt(void* element, int index) {
  if (index < 0 || index > size()) return;
  items_.insert(items_.begin() + index, element);
}

void Vector::removeAt(int index) {
  if (index < 0 || index >= size()) return;
  items_.erase(items_.begin() + index);
}

int Vector::indexOf(const void* element) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == element) return static_cast<int>(i);
  }
  return -1;
}

void Vector::remove(const void* element) { removeAt(indexOf(element)); }
