#pragma once
// Per-target lists of running items, shared by the action manager (actions)
// and the scheduler (timers). Every target has a slot whose retaining array
// holds its items; a walk steps each item of each slot that is not paused, in
// the order in which the slots were created.
//
// An item may remove itself, other items of its target or all of them while it
// is being stepped: the running item is kept alive until its step has ended, a
// removal before it does not make the walk skip the next item, and a slot
// emptied during its own turn is deleted only once that turn is over (unless
// items were added to it again meanwhile). Targets are retained while they
// have a slot.
#include <cstdint>

#include "engine/actions/TargetTable.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRefArray.h"

namespace e2d {

struct RunListSlot {
  const void* tableKey;  // the target's address
  RunListSlot* tablePrev;
  RunListSlot* tableNext;
  CCRefArray* items;      // retains its items
  CCObject* target;       // retained while the slot exists
  uint32_t runningIndex;  // index of the item being stepped
  CCObject* current;      // the item being stepped, or null
  bool currentKept;       // the running item was removed; held until its step ends
  bool paused;
};

class RunListTable {
 public:
  RunListTable() = default;
  ~RunListTable() { clear(); }
  RunListTable(const RunListTable&) = delete;
  RunListTable& operator=(const RunListTable&) = delete;

  RunListSlot* find(const void* target) const { return table_.find(target); }
  // The target's slot; a target seen for the first time gets a new one, paused
  // as given, with room for `capacity` items.
  RunListSlot* slotFor(CCObject* target, bool paused, uint32_t capacity);
  // Removes the slot's item at index and releases it.
  void removeAt(RunListSlot* slot, uint32_t index);
  // Removes and releases every item of the slot.
  void removeAll(RunListSlot* slot);
  // Deletes every slot, releasing the items and the targets.
  void clear();

  // Calls step(slot, item) for every item of every slot that is not paused.
  // The step must not touch the item after removing it.
  template <class Step>
  void stepAll(Step step) {
    for (RunListSlot* slot = table_.first(); slot != nullptr;) {
      currentSlot_ = slot;
      currentSlotEmptied_ = false;
      if (!slot->paused) {
        for (slot->runningIndex = 0; slot->runningIndex < slot->items->count;
             ++slot->runningIndex) {
          CCObject* item = slot->items->items[slot->runningIndex];
          slot->current = item;
          slot->currentKept = false;
          step(slot, item);
          if (slot->currentKept) {
            // Removed during its own step: it lived only through our reference.
            slot->currentKept = false;
            item->releaseRef();
          }
          slot->current = nullptr;
        }
      }
      RunListSlot* next = slot->tableNext;
      if (currentSlotEmptied_ && slot->items->count == 0) {
        currentSlot_ = nullptr;
        deleteSlot(slot);
      }
      slot = next;
    }
    currentSlot_ = nullptr;
    currentSlotEmptied_ = false;
  }

 private:
  // Deletes an emptied slot, or leaves it to the walk while it has its turn.
  void dropEmptied(RunListSlot* slot);
  void deleteSlot(RunListSlot* slot);

  TargetTable<RunListSlot> table_;
  RunListSlot* currentSlot_ = nullptr;
  bool currentSlotEmptied_ = false;
};

}  // namespace e2d
