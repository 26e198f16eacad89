#include "engine/actions/CCActionManager.h"

#include "engine/actions/CCAction.h"
#include "engine/base/CCLog.h"
#include "engine/scene/CCNode.h"

namespace e2d {

CCActionManager::CCActionManager() : currentSlot_(nullptr), currentSlotEmptied_(false) {}

CCActionManager::~CCActionManager() {
  while (ActionTableSlot* slot = table_.first()) deleteSlot(slot);
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
  if (action == nullptr || target == nullptr) {
    engineLog("CCActionManager: refused to start %s",
              action == nullptr ? "a null action" : "an action on no target");
    return;
  }
  ActionTableSlot* slot = table_.find(target);
  if (slot == nullptr) {
    slot = new ActionTableSlot();
    slot->tableKey = target;
    slot->target = target;
    target->retainRef();
    slot->paused = paused;
    table_.insert(slot);
  }
  if (slot->actions == nullptr) slot->actions = refArrayCreate(4);
  refArrayAppend(slot->actions, action);
  action->beginOn(target);
}

void CCActionManager::deleteSlot(ActionTableSlot* slot) {
  table_.erase(slot);
  refArrayDestroy(&slot->actions);
  CCNode* target = slot->target;
  delete slot;
  target->releaseRef();
}

void CCActionManager::removeAt(ActionTableSlot* slot, uint32_t index) {
  CCObject* action = slot->actions->items[index];
  if (action == slot->currentAction && !slot->currentActionKept) {
    action->retainRef();
    slot->currentActionKept = true;
  }
  refArrayRemoveAt(slot->actions, index, true);
  // Keep the step from skipping the action that moved into the freed place.
  if (slot->runningIndex >= index) --slot->runningIndex;
  if (slot->actions->count == 0) {
    if (slot == currentSlot_) {
      currentSlotEmptied_ = true;
    } else {
      deleteSlot(slot);
    }
  }
}

void CCActionManager::removeAction(CCAction* action) {
  if (action == nullptr) return;
  ActionTableSlot* slot = table_.find(action->getOriginalTarget());
  if (slot == nullptr || slot->actions == nullptr) return;
  const uint32_t index = refArrayIndexOf(slot->actions, action);
  if (index == kIndexNotFound) return;
  removeAt(slot, index);
}

void CCActionManager::removeAllOfTarget(const CCNode* target) {
  if (target == nullptr) return;
  ActionTableSlot* slot = table_.find(target);
  if (slot == nullptr) return;
  if (slot->actions != nullptr) {
    if (slot->currentAction != nullptr && !slot->currentActionKept &&
        refArrayContains(slot->actions, slot->currentAction)) {
      slot->currentAction->retainRef();
      slot->currentActionKept = true;
    }
    refArrayRemoveAll(slot->actions);
  }
  if (slot == currentSlot_) {
    currentSlotEmptied_ = true;
  } else {
    deleteSlot(slot);
  }
}

void CCActionManager::pauseTarget(const CCNode* target) {
  if (ActionTableSlot* slot = table_.find(target)) slot->paused = true;
}

void CCActionManager::resumeTarget(const CCNode* target) {
  if (ActionTableSlot* slot = table_.find(target)) slot->paused = false;
}

void CCActionManager::onUpdate(float dt) {
  for (ActionTableSlot* slot = table_.first(); slot != nullptr;) {
    currentSlot_ = slot;
    currentSlotEmptied_ = false;
    if (!slot->paused) {
      for (slot->runningIndex = 0;
           slot->actions != nullptr && slot->runningIndex < slot->actions->count;
           ++slot->runningIndex) {
        CCAction* action = static_cast<CCAction*>(slot->actions->items[slot->runningIndex]);
        slot->currentAction = action;
        if (action == nullptr) continue;
        slot->currentActionKept = false;
        action->advance(dt);
        if (slot->currentActionKept) {
          // Removed during its own step: it lived only through our reference.
          slot->currentActionKept = false;
          slot->currentAction = nullptr;
          action->releaseRef();
        } else if (action->isFinished()) {
          action->halt();
          slot->currentAction = nullptr;
          removeAction(action);
        }
        slot->currentAction = nullptr;
      }
    }
    ActionTableSlot* next = slot->tableNext;
    if (currentSlotEmptied_ && (slot->actions == nullptr || slot->actions->count == 0)) {
      currentSlot_ = nullptr;
      deleteSlot(slot);
    }
    slot = next;
  }
  currentSlot_ = nullptr;
  currentSlotEmptied_ = false;
}

uint32_t CCActionManager::actionCount(const CCNode* target) const {
  const ActionTableSlot* slot = table_.find(target);
  return slot == nullptr || slot->actions == nullptr ? 0 : slot->actions->count;
}

bool CCActionManager::isTargetPaused(const CCNode* target) const {
  const ActionTableSlot* slot = table_.find(target);
  return slot != nullptr && slot->paused;
}

}  // namespace e2d
