/*
 * Runs per-frame updates and timers for targets. Frame updates sit in three doubly linked lists
 * split by the sign of their priority, and each entry is reached through updateTable_, whose slot
 * retains the target; timers sit in timerTable_ slots keyed by target. onUpdate locks the update
 * table, scales dt, calls the updates list by list, steps every timer, and then frees the entries
 * removed during the frame. While the table is locked, removal only marks an entry, so the lists
 * stay safe to walk.
 */
#include "engine/actions/CCScheduler.h"

namespace e2d {

namespace {

// Links the entry at the tail; in an empty list it also becomes the head.
void listAppend(UpdateList& list, UpdateListEntry* entry) {
  entry->prev = list.last;
  entry->next = nullptr;
  if (list.last != nullptr) {
    list.last->next = entry;
  } else {
    list.first = entry;
  }
  list.last = entry;
}

// Before the first entry of strictly greater priority, so equal priorities
// keep their order of addition.
void listInsertByPriority(UpdateList& list, UpdateListEntry* entry) {
  // Example: in the list [-5, -2, -2], a new -2 walks past all three entries and is appended,
  // while a new -3 stops at the first -2 and goes in before it.
  UpdateListEntry* after = list.first;
  while (after != nullptr && after->priority <= entry->priority) after = after->next;
  // No greater priority was found, which also covers an empty list.
  if (after == nullptr) {
    listAppend(list, entry);
    return;
  }
  entry->next = after;
  entry->prev = after->prev;
  // With no predecessor the entry becomes the new head.
  if (after->prev != nullptr) {
    after->prev->next = entry;
  } else {
    list.first = entry;
  }
  after->prev = entry;
}

// Repairs the neighbours or the list ends but leaves the entry's own links as they are; the caller
// deletes it.
void listUnlink(UpdateList& list, UpdateListEntry* entry) {
  if (entry->prev != nullptr) {
    entry->prev->next = entry->next;
  } else {
    list.first = entry->next;
  }
  if (entry->next != nullptr) {
    entry->next->prev = entry->prev;
  } else {
    list.last = entry->prev;
  }
}

}  // namespace

// A speed factor of 1 leaves dt unchanged.
CCScheduler::CCScheduler()
    : speedFactor_(1.0f),
      negativeList_{nullptr, nullptr},
      zeroList_{nullptr, nullptr},
      positiveList_{nullptr, nullptr},
      updateTableLocked_(false) {}

// Timers are cleared first; then each update slot is deleted, which releases its target.
CCScheduler::~CCScheduler() {
  timerTable_.clear();
  while (UpdateTableSlot* slot = updateTable_.first()) deleteUpdateSlot(slot);
}

// A linear scan by callback: at most one timer per target and callback is found, and a missing
// slot or callback gives kIndexNotFound.
uint32_t CCScheduler::timerIndex(const RunListSlot* slot, TimerCallback callback) {
  if (slot == nullptr) return kIndexNotFound;
  for (uint32_t i = 0; i < slot->items->count; ++i) {
    if (static_cast<CCTimer*>(slot->items->items[i])->getCallback() == callback) return i;
  }
  return kIndexNotFound;
}

void CCScheduler::addTimer(TimerCallback callback, CCObject* target, float interval,
                           uint32_t repeat, float delay, bool paused) {
  // Without a target there is nothing to keep or to call.
  if (target == nullptr) return;
  RunListSlot* slot = timerTable_.slotFor(target, paused, 10);
  const uint32_t existing = timerIndex(slot, callback);
  // Adding the same callback for the same target again only changes the interval; the existing
  // timer's repeat and delay stay as they were.
  if (existing != kIndexNotFound) {
    static_cast<CCTimer*>(slot->items->items[existing])->setInterval(interval);
    return;
  }
  CCTimer* timer = new CCTimer();
  timer->initialise(target, callback, interval, repeat, delay);
  timer->setScheduler(this);
  refArrayAppend(slot->items, timer);
  timer->releaseRef();
}

void CCScheduler::removeTimer(TimerCallback callback, CCObject* target) {
  // Null arguments are ignored.
  if (target == nullptr || callback == nullptr) return;
  RunListSlot* slot = timerTable_.find(target);
  const uint32_t index = timerIndex(slot, callback);
  if (index != kIndexNotFound) timerTable_.removeAt(slot, index);
}

void CCScheduler::addFrameUpdate(CCObject* target, int32_t priority, bool paused) {
  if (target == nullptr) return;
  // A target that is already added keeps its list and priority. Adding it again only updates
  // paused and cancels a pending removal.
  if (UpdateTableSlot* slot = updateTable_.find(target)) {
    slot->entry->paused = paused;
    slot->entry->markedForDeletion = false;
    return;
  }
  UpdateListEntry* entry = new UpdateListEntry();
  entry->target = target;
  entry->priority = priority;
  entry->paused = paused;
  UpdateList* list;
  // All zero priorities are equal, so the entry is just appended; the other two lists are kept
  // sorted.
  if (priority == 0) {
    list = &zeroList_;
    listAppend(zeroList_, entry);
  } else {
    list = priority < 0 ? &negativeList_ : &positiveList_;
    listInsertByPriority(*list, entry);
  }
  UpdateTableSlot* slot = new UpdateTableSlot();
  slot->tableKey = target;
  slot->list = list;
  slot->entry = entry;
  slot->target = target;
  // The table's reference to the target; deleteUpdateSlot releases it.
  target->retainRef();
  updateTable_.insert(slot);
}

// The entry is unlinked and freed, and the slot leaves the table. The target is read before the
// slot is deleted and released last, because the release may destroy it.
void CCScheduler::deleteUpdateSlot(UpdateTableSlot* slot) {
  listUnlink(*slot->list, slot->entry);
  delete slot->entry;
  updateTable_.erase(slot);
  CCObject* target = slot->target;
  delete slot;
  target->releaseRef();
}

void CCScheduler::removeFrameUpdate(CCObject* target) {
  if (target == nullptr) return;
  UpdateTableSlot* slot = updateTable_.find(target);
  if (slot == nullptr) return;
  // During onUpdate, unlinking could free an entry that runUpdateList or purgeMarked is about to
  // reach, so the entry is only marked here and freed at the end of the frame; hasFrameUpdate
  // reports false in the meantime.
  if (updateTableLocked_) {
    slot->entry->markedForDeletion = true;
  } else {
    deleteUpdateSlot(slot);
  }
}

void CCScheduler::removeAllOfTarget(CCObject* target) {
  if (target == nullptr) return;
  // The timers are removed before the frame update.
  if (RunListSlot* slot = timerTable_.find(target)) timerTable_.removeAll(slot);
  // The target may be gone now; it only serves as a key below.
  removeFrameUpdate(target);
}

void CCScheduler::suspendTarget(CCObject* target) {
  if (target == nullptr) return;
  if (RunListSlot* slot = timerTable_.find(target)) slot->paused = true;
  // Pauses both the timer slot and the frame update, whichever of them exist.
  if (UpdateTableSlot* slot = updateTable_.find(target)) slot->entry->paused = true;
}

void CCScheduler::unsuspendTarget(CCObject* target) {
  if (target == nullptr) return;
  // The mirror of suspendTarget: clears both flags.
  if (RunListSlot* slot = timerTable_.find(target)) slot->paused = false;
  if (UpdateTableSlot* slot = updateTable_.find(target)) slot->entry->paused = false;
}

void CCScheduler::runUpdateList(UpdateList& list, float dt) {
  for (UpdateListEntry* entry = list.first; entry != nullptr;) {
    // Entries are only marked, never unlinked, while the table is locked, so
    // the next one stays valid across the call.
    UpdateListEntry* next = entry->next;
    // Paused and marked entries are skipped but stay linked.
    if (!entry->paused && !entry->markedForDeletion) entry->target->onUpdate(dt);
    entry = next;
  }
}

void CCScheduler::purgeMarked(UpdateList& list) {
  for (UpdateListEntry* entry = list.first; entry != nullptr;) {
    UpdateListEntry* next = entry->next;
    // The entry's target is the table key; next was saved first because this frees the entry.
    if (entry->markedForDeletion) deleteUpdateSlot(updateTable_.find(entry->target));
    entry = next;
  }
}

void CCScheduler::onUpdate(float dt) {
  updateTableLocked_ = true;
  // A speed factor of 0.5 turns dt = 0.016 into 0.008 for both the updates and the timers.
  if (speedFactor_ != 1.0f) dt *= speedFactor_;

  // Lower priorities run first: negative, then zero, then positive.
  runUpdateList(negativeList_, dt);
  runUpdateList(zeroList_, dt);
  runUpdateList(positiveList_, dt);

  timerTable_.stepAll(
      [dt](RunListSlot*, CCObject* timer) { static_cast<CCTimer*>(timer)->onUpdate(dt); });

  // Purging after the timers means that removals made from timer callbacks are deferred as well.
  purgeMarked(negativeList_);
  purgeMarked(zeroList_);
  purgeMarked(positiveList_);
  // From here on, removals delete at once.
  updateTableLocked_ = false;
}

bool CCScheduler::hasTimer(CCObject* target, TimerCallback callback) const {
  return timerIndex(timerTable_.find(target), callback) != kIndexNotFound;
}

uint32_t CCScheduler::timerCount(CCObject* target) const {
  const RunListSlot* slot = timerTable_.find(target);
  return slot == nullptr ? 0 : slot->items->count;
}

bool CCScheduler::hasFrameUpdate(CCObject* target) const {
  const UpdateTableSlot* slot = updateTable_.find(target);
  // An entry marked for removal already counts as gone.
  return slot != nullptr && !slot->entry->markedForDeletion;
}

bool CCScheduler::isTargetSuspended(CCObject* target) const {
  // When the target has both kinds, the timer slot's flag decides; with neither it is false.
  if (const RunListSlot* slot = timerTable_.find(target)) return slot->paused;
  if (const UpdateTableSlot* slot = updateTable_.find(target)) return slot->entry->paused;
  return false;
}

}  // namespace e2d
