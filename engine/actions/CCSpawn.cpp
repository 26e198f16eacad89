/*
 * Drives two actions with the same progress t. Because the shorter action is padded to the longer
 * duration, t stands for the same point in time for both. Begin is passed on to both halves after
 * the spawn's own begin, and halt before the spawn's own halt.
 */
#include "engine/actions/CCSpawn.h"

#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSupport.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCSequence.h"
#include "engine/actions/ExtraAction.h"

namespace e2d {

CCSpawn::CCSpawn() : one_(nullptr), two_(nullptr) {}

CCSpawn::~CCSpawn() {
  if (one_ != nullptr) one_->releaseRef();
  if (two_ != nullptr) two_->releaseRef();
}

CCSpawn* CCSpawn::createFromPair(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  return createInitialised<CCSpawn>([&](CCSpawn* spawn) { return spawn->initWithPair(one, two); });
}

CCSpawn* CCSpawn::createFromArgList(CCFiniteTimeAction* const* list) {
  return foldActionList<CCSpawn>(list, &CCSpawn::createFromPair,
                                 [] { return ExtraAction::create(); });
}

bool CCSpawn::initWithPair(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  const float d1 = one->getDuration();
  const float d2 = two->getDuration();
  // Example: halves of 2 s and 0.5 s give 2 s. The second becomes itself followed by a 1.5 s
  // delay, so its own part is done at t = 0.25.
  initWithDuration(d1 > d2 ? d1 : d2);
  if (d1 > d2) {
    two = CCSequence::createFromPair(two, CCDelayTime::createForDuration(d1 - d2));
  } else if (d1 < d2) {
    one = CCSequence::createFromPair(one, CCDelayTime::createForDuration(d2 - d1));
  }
  // New halves are retained before the old ones are released, so passing the current halves again
  // cannot free them.
  one->retainRef();
  two->retainRef();
  if (one_ != nullptr) one_->releaseRef();
  if (two_ != nullptr) two_->releaseRef();
  one_ = one;
  two_ = two;
  return true;
}

CCObject* CCSpawn::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCSpawn> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  scope.copy()->initWithPair(autoreleasedCopy(one_), autoreleasedCopy(two_));
  return scope.copy();
}

void CCSpawn::beginOn(CCNode* target) {
  CCActionInterval::beginOn(target);
  one_->beginOn(target);
  two_->beginOn(target);
}

void CCSpawn::halt() {
  one_->halt();
  two_->halt();
  CCActionInterval::halt();
}

void CCSpawn::applyProgress(float t) {
  // The null checks cover a spawn that has not been initialised.
  if (one_ != nullptr) one_->applyProgress(t);
  if (two_ != nullptr) two_->applyProgress(t);
}

CCFiniteTimeAction* CCSpawn::makeReversed() {
  // A padded half reverses as a sequence, so its delay now comes first and the shorter action ends
  // together with the longer one.
  CCFiniteTimeAction* one = one_->makeReversed();
  CCFiniteTimeAction* two = two_->makeReversed();
  if (one == nullptr || two == nullptr) return nullptr;
  return createFromPair(one, two);
}

}  // namespace e2d
