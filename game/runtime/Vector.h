#pragma once
// The game's growable list of untyped pointers. It does not own its elements:
// removing them or destroying the list leaves them alone, except deleteAll.
// Null elements are allowed.
//
// Index operations keep within the list: an index out of range reads as
// null and changes nothing.
#include <type_traits>
#include <vector>

#include "engine/base/CCObject.h"

class Vector {
 public:
  Vector() = default;
  ~Vector() = default;
  Vector(const Vector&) = delete;
  Vector& operator=(const Vector&) = delete;

  int size() const { return static_cast<int>(items_.size()); }
  void* at(int index) const;
  void* first() const { return at(0); }
  void append(void* element) { items_.push_back(element); }
  // Inserts before index; index == size() appends.
  void insertAt(void* element, int index);
  // Removes the element at index; later elements move down by one.
  void removeAt(int index);
  // Index of the first element equal to the pointer, -1 when absent.
  int indexOf(const void* element) const;
  // Removes the first equal element; nothing when absent.
  void remove(const void* element);
  // Empties the list without deleting the elements.
  void removeAll() { items_.clear(); }
  // Deletes every non-null element as a T (an engine object unless said
  // otherwise) through its virtual destructor, in index order, then empties
  // the list.
  template <typename T = e2d::CCObject>
  void deleteAll();
  // Kept for callers that call it after removeAll; does nothing.
  void trim() {}

 private:
  std::vector<void*> items_;
};

template <typename T>
void Vector::deleteAll() {
  static_assert(std::has_virtual_destructor_v<T>,
                "deleteAll deletes through a virtual destructor");
  // Taken out first, so a destructor that touches the list cannot upset
  // the walk and no element is deleted twice.
  std::vector<void*> doomed;
  doomed.swap(items_);
  for (void* element : doomed) delete static_cast<T*>(element);
}
