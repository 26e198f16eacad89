/*
 * Keeps per-node action lists in a RunListTable and drives them each frame through the table's
 * stepAll. Starting an action appends it and calls beginOn. Each frame every action is advanced;
 * once it reports finished, it is halted and removed by its original target. Removal is skipped
 * while the slot's currentKept flag is set.
 */
#include "engine/actions/CCActionManager.h"

#include "engine/actions/CCAction.h"
#include "engine/base/CCLog.h"
#include "engine/scene/CCNode.h"

namespace e2d {

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
  if (action == nullptr || target == nullptr) {
    engineLog("CCActionManager: refused to start %s",
              action == nullptr ? "a null action" : "an action on no target");
    return;
  }
  refArrayAppend(table_.slotFor(target, paused, 4)->items, action);
  action->beginOn(target);
}

void CCActionManager::removeAction(CCAction* action) {
  if (action == nullptr) return;
  // The lookup uses the original target, which halt leaves in place, so an action that has already
  // been halted can still be found.
  RunListSlot* slot = table_.find(action->getOriginalTarget());
  if (slot == nullptr) return;
  const uint32_t index = refArrayIndexOf(slot->items, action);
  if (index != kIndexNotFound) table_.removeAt(slot, index);
}

void CCActionManager::removeAllOfTarget(const CCNode* target) {
  if (target == nullptr) return;
  if (RunListSlot* slot = table_.find(target)) table_.removeAll(slot);
}

void CCActionManager::pauseTarget(const CCNode* target) {
  if (RunListSlot* slot = table_.find(target)) slot->paused = true;
}

void CCActionManager::resumeTarget(const CCNode* target) {
  if (RunListSlot* slot = table_.find(target)) slot->paused = false;
}

void CCActionManager::onUpdate(float dt) {
  table_.stepAll([this, dt](RunListSlot* slot, CCObject* item) {
    CCAction* action = static_cast<CCAction*>(item);
    action->advance(dt);
    // An action that is not finished stays in its list for the next frame.
    if (slot->currentKept || !action->isFinished()) return;
    // halt clears the current target but keeps the original one, which removeAction needs to find
    // the slot.
    action->halt();
    slot->current = nullptr;
    removeAction(action);
  });
}

uint32_t CCActionManager::actionCount(const CCNode* target) const {
  const RunListSlot* slot = table_.find(target);
  // 0 for a node that has no slot.
  return slot == nullptr ? 0 : slot->items->count;
}

bool CCActionManager::isTargetPaused(const CCNode* target) const {
  const RunListSlot* slot = table_.find(target);
  return slot != nullptr && slot->paused;
}

}  // namespace e2d
