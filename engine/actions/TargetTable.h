#pragma once
// The per-target registry shared by the scheduler and the action manager: slots
// found by the identity (address) of their target, walked in the order in which
// they were created. Removing a slot keeps the order of the others, and a walk
// may remove slots other than the one it stands on, because the next slot is
// read from the links only after the current one has been handled.
//
// Slot types carry their own links: `tablePrev` and `tableNext` (Slot*), and
// the key in `tableKey` (const void*). The table never allocates or frees a
// slot; its owner does.
#include <cstddef>
#include <unordered_map>

namespace e2d {

template <class Slot>
class TargetTable {
 public:
  TargetTable() = default;
  TargetTable(const TargetTable&) = delete;
  TargetTable& operator=(const TargetTable&) = delete;

  Slot* find(const void* key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
  }

  // Appends a slot whose key is not in the table yet.
  void insert(Slot* slot) {
    index_.emplace(slot->tableKey, slot);
    slot->tablePrev = tail_;
    slot->tableNext = nullptr;
    if (tail_ != nullptr) {
      tail_->tableNext = slot;
    } else {
      head_ = slot;
    }
    tail_ = slot;
  }

  // Unlinks a slot that is in the table.
  void erase(Slot* slot) {
    index_.erase(slot->tableKey);
    if (slot->tablePrev != nullptr) {
      slot->tablePrev->tableNext = slot->tableNext;
    } else {
      head_ = slot->tableNext;
    }
    if (slot->tableNext != nullptr) {
      slot->tableNext->tablePrev = slot->tablePrev;
    } else {
      tail_ = slot->tablePrev;
    }
    slot->tablePrev = nullptr;
    slot->tableNext = nullptr;
  }

  Slot* first() const { return head_; }
  std::size_t size() const { return index_.size(); }

 private:
  std::unordered_map<const void*, Slot*> index_;
  Slot* head_ = nullptr;
  Slot* tail_ = nullptr;
};

}  // namespace e2d
