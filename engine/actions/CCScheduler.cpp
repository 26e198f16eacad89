#include "engine/actions/CCScheduler.h"

namespace e2d {

namespace {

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
  UpdateListEntry* after = list.first;
  while (after != nullptr && after->priority <= entry->priority) after = after->next;
  if (after == nullptr) {
    listAppend(list, entry);
    return;
  }
  entry->next = after;
  entry->prev = after->prev;
  if (after->prev != nullptr) {
    after->prev->next = entry;
  } else {
    list.first = entry;
  }
  after->prev = entry;
}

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

CCScheduler::CCScheduler()
    : speedFactor_(1.0f),
      negativeList_{nullptr, nullptr},
      zeroList_{nullptr, nullptr},
      positiveList_{nullptr, nullptr},
      currentTimerSlot_(nullptr),
      currentSlotEmptied_(false),
      updateTableLocked_(false) {}

CCScheduler::~CCScheduler() {
  while (TimerTableSlot* slot = timerTable_.first()) deleteTimerSlot(slot);
  while (UpdateTableSlot* slot = updateTable_.first()) deleteUpdateSlot(slot);
}

CCTimer* CCScheduler::findTimer(const TimerTableSlot* slot, TimerCallback callback) const {
  if (slot == nullptr || slot->timers == nullptr) return nullptr;
  for (uint32_t i = 0; i < slot->timers->count; ++i) {
    CCTimer* timer = static_cast<CCTimer*>(slot->timers->items[i]);
    if (timer->getCallback() == callback) return timer;
  }
  return nullptr;
}

void CCScheduler::addTimer(TimerCallback callback, CCObject* target, float interval,
                           uint32_t repeat, float delay, bool paused) {
  // Without a target there is nothing to keep or to call.
  if (target == nullptr) return;
  TimerTableSlot* slot = timerTable_.find(target);
  if (slot == nullptr) {
    slot = new TimerTableSlot();
    slot->tableKey = target;
    slot->target = target;
    target->retainRef();
    slot->paused = paused;
    timerTable_.insert(slot);
  }
  if (slot->timers == nullptr) {
    slot->timers = refArrayCreate(10);
  } else {
    if (CCTimer* existing = findTimer(slot, callback)) {
      existing->setInterval(interval);
      return;
    }
    refArrayReserveExtra(slot->timers, 1);
  }
  CCTimer* timer = new CCTimer();
  timer->initialise(target, callback, interval, repeat, delay);
  timer->setScheduler(this);
  refArrayAppendNoGrow(slot->timers, timer);
  timer->releaseRef();
}

void CCScheduler::deleteTimerSlot(TimerTableSlot* slot) {
  timerTable_.erase(slot);
  refArrayDestroy(&slot->timers);
  CCObject* target = slot->target;
  delete slot;
  target->releaseRef();
}

void CCScheduler::removeTimer(TimerCallback callback, CCObject* target) {
  if (target == nullptr || callback == nullptr) return;
  TimerTableSlot* slot = timerTable_.find(target);
  if (slot == nullptr || slot->timers == nullptr) return;
  CCRefArray* timers = slot->timers;
  for (uint32_t i = 0; i < timers->count; ++i) {
    CCTimer* timer = static_cast<CCTimer*>(timers->items[i]);
    if (timer->getCallback() != callback) continue;
    if (timer == slot->currentTimer && !slot->currentTimerKept) {
      timer->retainRef();
      slot->currentTimerKept = true;
    }
    refArrayRemoveAt(timers, i, true);
    // Keep the tick from skipping the timer that moved into the freed place.
    if (slot->runningIndex >= i) --slot->runningIndex;
    if (timers->count == 0) {
      if (slot == currentTimerSlot_) {
        currentSlotEmptied_ = true;
      } else {
        deleteTimerSlot(slot);
      }
    }
    return;
  }
}

void CCScheduler::addFrameUpdate(CCObject* target, int32_t priority, bool paused) {
  if (target == nullptr) return;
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
  target->retainRef();
  updateTable_.insert(slot);
}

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
  if (updateTableLocked_) {
    slot->entry->markedForDeletion = true;
  } else {
    deleteUpdateSlot(slot);
  }
}

void CCScheduler::removeAllOfTarget(CCObject* target) {
  if (target == nullptr) return;
  if (TimerTableSlot* slot = timerTable_.find(target)) {
    if (slot->timers != nullptr) {
      if (slot->currentTimer != nullptr && !slot->currentTimerKept &&
          refArrayContains(slot->timers, slot->currentTimer)) {
        slot->currentTimer->retainRef();
        slot->currentTimerKept = true;
      }
      refArrayRemoveAll(slot->timers);
    }
    if (slot == currentTimerSlot_) {
      currentSlotEmptied_ = true;
    } else {
      deleteTimerSlot(slot);
    }
  }
  // The target may be gone now; it only serves as a key below.
  removeFrameUpdate(target);
}

void CCScheduler::suspendTarget(CCObject* target) {
  if (target == nullptr) return;
  if (TimerTableSlot* slot = timerTable_.find(target)) slot->paused = true;
  if (UpdateTableSlot* slot = updateTable_.find(target)) slot->entry->paused = true;
}

void CCScheduler::unsuspendTarget(CCObject* target) {
  if (target == nullptr) return;
  if (TimerTableSlot* slot = timerTable_.find(target)) slot->paused = false;
  if (UpdateTableSlot* slot = updateTable_.find(target)) slot->entry->paused = false;
}

void CCScheduler::runUpdateList(UpdateList& list, float dt) {
  for (UpdateListEntry* entry = list.first; entry != nullptr;) {
    // Entries are only marked, never unlinked, while the table is locked, so
    // the next one stays valid across the call.
    UpdateListEntry* next = entry->next;
    if (!entry->paused && !entry->markedForDeletion) entry->target->onUpdate(dt);
    entry = next;
  }
}

void CCScheduler::purgeMarked(UpdateList& list) {
  for (UpdateListEntry* entry = list.first; entry != nullptr;) {
    UpdateListEntry* next = entry->next;
    if (entry->markedForDeletion) deleteUpdateSlot(updateTable_.find(entry->target));
    entry = next;
  }
}

void CCScheduler::onUpdate(float dt) {
  updateTableLocked_ = true;
  if (speedFactor_ != 1.0f) dt *= speedFactor_;

  runUpdateList(negativeList_, dt);
  runUpdateList(zeroList_, dt);
  runUpdateList(positiveList_, dt);

  for (TimerTableSlot* slot = timerTable_.first(); slot != nullptr;) {
    currentTimerSlot_ = slot;
    currentSlotEmptied_ = false;
    if (!slot->paused) {
      for (slot->runningIndex = 0;
           slot->timers != nullptr && slot->runningIndex < slot->timers->count;
           ++slot->runningIndex) {
        CCTimer* timer = static_cast<CCTimer*>(slot->timers->items[slot->runningIndex]);
        slot->currentTimer = timer;
        slot->currentTimerKept = false;
        timer->onUpdate(dt);
        if (slot->currentTimerKept) {
          slot->currentTimerKept = false;
          timer->releaseRef();
        }
        slot->currentTimer = nullptr;
      }
    }
    TimerTableSlot* next = slot->tableNext;
    if (currentSlotEmptied_ && (slot->timers == nullptr || slot->timers->count == 0)) {
      currentTimerSlot_ = nullptr;
      deleteTimerSlot(slot);
    }
    slot = next;
  }
  currentTimerSlot_ = nullptr;
  currentSlotEmptied_ = false;

  purgeMarked(negativeList_);
  purgeMarked(zeroList_);
  purgeMarked(positiveList_);
  updateTableLocked_ = false;
}

bool CCScheduler::hasTimer(CCObject* target, TimerCallback callback) const {
  return findTimer(timerTable_.find(target), callback) != nullptr;
}

uint32_t CCScheduler::timerCount(CCObject* target) const {
  const TimerTableSlot* slot = timerTable_.find(target);
  return slot == nullptr || slot->timers == nullptr ? 0 : slot->timers->count;
}

bool CCScheduler::hasFrameUpdate(CCObject* target) const {
  const UpdateTableSlot* slot = updateTable_.find(target);
  return slot != nullptr && !slot->entry->markedForDeletion;
}

bool CCScheduler::isTargetSuspended(CCObject* target) const {
  if (const TimerTableSlot* slot = timerTable_.find(target)) return slot->paused;
  if (const UpdateTableSlot* slot = updateTable_.find(target)) return slot->entry->paused;
  return false;
}

}  // namespace e2d
