#pragma once
// The engine's clock. The director ticks it once per frame with the frame
// delta; each tick calls the per-frame updates (one per target, by priority)
// and then the timers of every target. Callbacks may add and remove updates and
// timers during the tick: per-frame updates removed during a tick are only
// marked and unlinked at its end, and a removed running timer is kept alive
// until its step has ended.
//
// Registered targets are retained while they have a slot here, so an object
// must be removed (removeAllOfTarget) before it can be freed.
#include <cstdint>

#include "engine/actions/CCTimer.h"
#include "engine/actions/RunListTable.h"
#include "engine/actions/TargetTable.h"
#include "engine/base/CCObject.h"

namespace e2d {

// One per-frame update in one of the scheduler's priority lists.
struct UpdateListEntry {
  UpdateListEntry* prev;
  UpdateListEntry* next;
  CCObject* target;  // not retained: the update slot keeps it
  int32_t priority;
  bool paused;
  bool markedForDeletion;
};

// The head of one priority list.
struct UpdateList {
  UpdateListEntry* first;
  UpdateListEntry* last;
};

struct UpdateTableSlot {
  const void* tableKey;
  UpdateTableSlot* tablePrev;
  UpdateTableSlot* tableNext;
  UpdateList* list;  // the list the entry lives in
  UpdateListEntry* entry;
  CCObject* target;  // retained while the slot exists
};

class CCScheduler : public CCObject {
 public:
  // The priority the director registers its action manager with, so that
  // actions advance before every other per-frame update.
  static constexpr int32_t kSystemPriority = INT32_MIN;

  CCScheduler();
  ~CCScheduler() override;

  // Schedules target->*callback every `interval` seconds (0: every tick), first
  // after `delay` seconds when delay > 0, firing repeat + 1 times in all
  // (kRepeatForever: forever). A target seen for the first time gets a slot
  // paused as given; an existing slot keeps its paused state. Scheduling a
  // callback that is already scheduled for the target only changes its
  // interval.
  void addTimer(TimerCallback callback, CCObject* target, float interval, uint32_t repeat,
                float delay, bool paused);
  // Removes the target's timer with that callback; nothing for null or unknown.
  void removeTimer(TimerCallback callback, CCObject* target);

  // Calls target->onUpdate(dt) every tick. Lower priorities run first; equal
  // priorities in order of addition. Adding again for a target that has an
  // update only sets its paused flag (and takes back a pending removal).
  void addFrameUpdate(CCObject* target, int32_t priority, bool paused);
  void removeFrameUpdate(CCObject* target);

  // Every timer of the target and its per-frame update.
  void removeAllOfTarget(CCObject* target);

  // Pause / resume the target's timers and per-frame update, where present.
  void suspendTarget(CCObject* target);
  void unsuspendTarget(CCObject* target);

  // Multiplies every tick's delta.
  void setSpeedFactor(float factor) { speedFactor_ = factor; }
  float getSpeedFactor() const { return speedFactor_; }

  // The tick.
  void onUpdate(float dt) override;

  // Read-only looks for tests and tools.
  bool hasTimer(CCObject* target, TimerCallback callback) const;
  uint32_t timerCount(CCObject* target) const;
  bool hasFrameUpdate(CCObject* target) const;
  bool isTargetSuspended(CCObject* target) const;

 private:
  // Index of the slot's timer with that callback, or kIndexNotFound (also for
  // a null slot).
  static uint32_t timerIndex(const RunListSlot* slot, TimerCallback callback);
  void deleteUpdateSlot(UpdateTableSlot* slot);
  void runUpdateList(UpdateList& list, float dt);
  void purgeMarked(UpdateList& list);

  float speedFactor_;
  UpdateList negativeList_;
  UpdateList zeroList_;
  UpdateList positiveList_;
  TargetTable<UpdateTableSlot> updateTable_;
  RunListTable timerTable_;
  bool updateTableLocked_;
};

}  // namespace e2d
