#pragma once
// Runs actions: keeps, for every target node, the list of actions running on
// it and advances them all once per frame (its onUpdate, registered with the
// scheduler as the first per-frame update). An action may stop itself, or
// every action of its target, from inside its own step: the running action is
// kept alive until its step has ended.
//
// Targets are retained while they have a slot here, so a node must stop its
// actions (removeAllOfTarget) before it can be freed.
#include <cstdint>

#include "engine/actions/RunListTable.h"
#include "engine/base/CCObject.h"

namespace e2d {

class CCAction;
class CCNode;

class CCActionManager : public CCObject {
 public:
  CCActionManager() = default;

  // Starts an action on a node: a node seen for the first time gets a slot
  // paused as given (an existing slot keeps its flag); the action is appended
  // (again, if it is there already) and begun on the node. A null action or
  // target is refused with a log line.
  void addAction(CCAction* action, CCNode* target, bool paused);

  // Stops tracking one action (found through its original target); nothing
  // for null or unknown actions.
  void removeAction(CCAction* action);
  // Every action of the node; nothing for null or unknown nodes.
  void removeAllOfTarget(const CCNode* target);
  // Set / clear the node's paused flag; nothing without a slot.
  void pauseTarget(const CCNode* target);
  void resumeTarget(const CCNode* target);

  // The per-frame step.
  void onUpdate(float dt) override;

  // Read-only looks for tests and tools.
  uint32_t actionCount(const CCNode* target) const;
  bool isTargetPaused(const CCNode* target) const;
  bool hasSlot(const CCNode* target) const { return table_.find(target) != nullptr; }

 private:
  RunListTable table_;
};

}  // namespace e2d
