#pragma once
// Two actions one after the other. The first takes the share `split` of the
// whole duration; each inner action is begun once, finished with progress 1
// and halted when the sequence moves past it. Longer chains nest to the left.
#include <cstdint>

#include "engine/actions/CCActionInterval.h"

namespace e2d {

class CCSequence : public CCActionInterval {
 public:
  CCSequence();
  // Releases both actions.
  ~CCSequence() override;

  // A new autoreleased sequence of two (non-null) actions.
  static CCSequence* createFromPair(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
  // createFromList(a, b, c, ..., nullptr): ((a, b), c), ...; a single action
  // runs followed by an ExtraAction; null when the first action is null. The
  // terminating null may be left out.
  template <class... More>
  static CCSequence* createFromList(CCFiniteTimeAction* first, More... more) {
    CCFiniteTimeAction* list[] = {first, static_cast<CCFiniteTimeAction*>(more)..., nullptr};
    return createFromArgList(list);
  }
  // The same from a null-terminated array.
  static CCSequence* createFromArgList(CCFiniteTimeAction* const* list);

  // Duration = the sum of both; retains both; always true.
  bool initWithPair(CCFiniteTimeAction* first, CCFiniteTimeAction* second);

  // Autoreleased copies of both actions.
  CCObject* cloneInto(CCCopyZone* zone) override;
  void beginOn(CCNode* target) override;
  void halt() override;
  void applyProgress(float t) override;
  // (second reversed, first reversed); null when either has no reverse.
  CCFiniteTimeAction* makeReversed() override;

  CCFiniteTimeAction* getFirst() const { return actions_[0]; }
  CCFiniteTimeAction* getSecond() const { return actions_[1]; }
  float getSplit() const { return split_; }

 private:
  CCFiniteTimeAction* actions_[2];
  float split_;
  int32_t last_;  // index of the action applied last; -1 = none yet
};

}  // namespace e2d
