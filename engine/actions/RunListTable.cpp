/*
 * Creates, empties and deletes per-target slots. Removals go through dropEmptied, so the slot the
 * walk stands on lasts until stepAll finishes its turn.
 */
#include "engine/actions/RunListTable.h"

namespace e2d {

RunListSlot* RunListTable::slotFor(CCObject* target, bool paused, uint32_t capacity) {
  // An existing slot is returned as it is; paused and capacity are ignored.
  if (RunListSlot* slot = table_.find(target)) return slot;
  RunListSlot* slot = new RunListSlot();
  slot->tableKey = target;
  slot->items = refArrayCreate(capacity);
  slot->target = target;
  // Balanced by the release in deleteSlot.
  target->retainRef();
  slot->paused = paused;
  table_.insert(slot);
  return slot;
}

void RunListTable::removeAt(RunListSlot* slot, uint32_t index) {
  CCObject* item = slot->items->items[index];
  // The extra reference outlives the array's release and is given back by stepAll when the step
  // ends.
  if (item == slot->current && !slot->currentKept) {
    item->retainRef();
    slot->currentKept = true;
  }
  refArrayRemoveAt(slot->items, index, true);
  // Keep the walk from skipping the item that moved into the freed place.
  if (slot->runningIndex >= index) --slot->runningIndex;
  if (slot->items->count == 0) dropEmptied(slot);
}

void RunListTable::removeAll(RunListSlot* slot) {
  if (slot->current != nullptr && !slot->currentKept &&
      refArrayContains(slot->items, slot->current)) {
    slot->current->retainRef();
    slot->currentKept = true;
  }
  refArrayRemoveAll(slot->items);
  dropEmptied(slot);
}

void RunListTable::clear() {
  while (RunListSlot* slot = table_.first()) deleteSlot(slot);
}

void RunListTable::dropEmptied(RunListSlot* slot) {
  if (slot == currentSlot_) {
    currentSlotEmptied_ = true;
  } else {
    deleteSlot(slot);
  }
}

void RunListTable::deleteSlot(RunListSlot* slot) {
  table_.erase(slot);
  refArrayDestroy(&slot->items);
  // Read before the delete, because the target is released only once the slot is gone.
  CCObject* target = slot->target;
  delete slot;
  target->releaseRef();
}

}  // namespace e2d
