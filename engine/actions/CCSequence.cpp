/*
 * Runs two actions back to back by mapping the sequence's progress onto the half it falls in.
 * beginOn works out the first half's share of the time. applyProgress picks a half, closes out the
 * half it is leaving, and begins the new one. halt stops only the half that was applied last.
 */
#include "engine/actions/CCSequence.h"

#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSupport.h"
#include "engine/actions/ExtraAction.h"

namespace e2d {

CCSequence::CCSequence() : actions_{nullptr, nullptr}, split_(0.0f), last_(-1) {}

CCSequence::~CCSequence() {
  for (CCFiniteTimeAction* action : actions_) {
    if (action != nullptr) action->releaseRef();
  }
}

CCSequence* CCSequence::createFromPair(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
  return createInitialised<CCSequence>(
      [&](CCSequence* sequence) { return sequence->initWithPair(first, second); });
}

CCSequence* CCSequence::createFromArgList(CCFiniteTimeAction* const* list) {
  // Each further action is folded in as the second action of a new pair; a lone action is paired
  // with an ExtraAction.
  return foldActionList<CCSequence>(list, &CCSequence::createFromPair,
                                    [] { return ExtraAction::create(); });
}

bool CCSequence::initWithPair(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
  initWithDuration(first->getDuration() + second->getDuration());
  // Both are retained before the old pair is released, so initialising again with the same actions
  // cannot free them.
  first->retainRef();
  second->retainRef();
  for (CCFiniteTimeAction* old : actions_) {
    if (old != nullptr) old->releaseRef();
  }
  actions_[0] = first;
  actions_[1] = second;
  return true;
}

CCObject* CCSequence::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCSequence> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  // The copies are autoreleased; initWithPair's retains are what keep them alive.
  scope.copy()->initWithPair(autoreleasedCopy(actions_[0]), autoreleasedCopy(actions_[1]));
  return scope.copy();
}

void CCSequence::beginOn(CCNode* target) {
  CCActionInterval::beginOn(target);
  // Example: a first action of 1 s and a second of 3 s give a duration of 4 and a split of 0.25.
  split_ = actions_[0]->getDuration() / duration_;
  last_ = -1;
}

void CCSequence::halt() {
  if (last_ != -1) actions_[last_]->halt();
  CCActionInterval::halt();
}

void CCSequence::applyProgress(float t) {
  int32_t found;
  float localT;
  // With split 0.25: t = 0.1 gives the first action at 0.4, and t = 0.5 gives the second at (0.5 -
  // 0.25) / 0.75 = 1/3.
  if (t < split_) {
    found = 0;
    localT = split_ != 0.0f ? t / split_ : 1.0f;
  } else {
    found = 1;
    // A second action with no duration would divide by zero here, so it gets 1.
    localT = split_ == 1.0f ? 1.0f : (t - split_) / (1.0f - split_);
  }
  if (found == 1) {
    if (last_ == -1) {
      // The first action was skipped (its share was zero, or the frame jumped
      // past it): run it whole now.
      actions_[0]->beginOn(target_);
      actions_[0]->applyProgress(1.0f);
      actions_[0]->halt();
    } else if (last_ == 0) {
      actions_[0]->applyProgress(1.0f);
      actions_[0]->halt();
    }
  } else if (last_ == 1) {
    // Progress went back, as in a reversed run.
    actions_[1]->applyProgress(0.0f);
    actions_[1]->halt();
  }
  // Once the current half has finished, further progress inside it is ignored.
  if (found == last_ && actions_[found]->isFinished()) return;
  // A half is begun only when progress enters it, so a half is never restarted while it stays
  // current.
  if (found != last_) actions_[found]->beginOn(target_);
  actions_[found]->applyProgress(localT);
  last_ = found;
}

CCFiniteTimeAction* CCSequence::makeReversed() {
  CCFiniteTimeAction* second = actions_[1]->makeReversed();
  CCFiniteTimeAction* first = actions_[0]->makeReversed();
  if (second == nullptr || first == nullptr) return nullptr;
  // The order is swapped, so the reversed second action runs first.
  return createFromPair(second, first);
}

}  // namespace e2d
