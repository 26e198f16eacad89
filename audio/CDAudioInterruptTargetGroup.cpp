/*
 * Passes mute and enable changes on to a list of shared interrupt targets, and gives each target
 * the group's current state when it is added, so a new member starts in step with the group.
 */
#include "audio/CDAudioInterruptTargetGroup.h"

#include <algorithm>

namespace e2daudio {

CDAudioInterruptTargetGroup::CDAudioInterruptTargetGroup() { children_.reserve(32); }

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(
    const std::shared_ptr<CDAudioInterruptProtocol>& interruptibleTarget) {
  // A null target is never stored, so the loops below need no null checks.
  if (!interruptibleTarget) return;
  interruptibleTarget->setMute(mute_);
  interruptibleTarget->setEnabled(enabled_);
  children_.push_back(interruptibleTarget);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(const CDAudioInterruptProtocol* interruptibleTarget) {
  // Erase-remove compares by address and drops every matching entry, duplicates included.
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [&](const std::shared_ptr<CDAudioInterruptProtocol>& c) {
                                   return c.get() == interruptibleTarget;
                                 }),
                  children_.end());
}

void CDAudioInterruptTargetGroup::setMute(bool muteValue) {
  // An unchanged value does not reach the children.
  if (muteValue == mute_) return;
  mute_ = muteValue;
  // Iterates over a copy, so a child that changes the group's list during its call cannot
  // invalidate the loop.
  for (const auto& child : std::vector<std::shared_ptr<CDAudioInterruptProtocol>>(children_))
    child->setMute(muteValue);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabledValue) {
  if (enabledValue == enabled_) return;
  enabled_ = enabledValue;
  for (const auto& child : std::vector<std::shared_ptr<CDAudioInterruptProtocol>>(children_))
    child->setEnabled(enabledValue);
}

}  // namespace e2daudio
