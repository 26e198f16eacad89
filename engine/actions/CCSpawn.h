#pragma once
// Two actions at once. The shorter one is padded with a delay so that both
// last as long as the longer; it ends early and holds its final state.
#include "engine/actions/CCActionInterval.h"

namespace e2d {

class CCSpawn : public CCActionInterval {
 public:
  CCSpawn();
  // Releases both halves.
  ~CCSpawn() override;

  // A new autoreleased spawn of two (non-null) actions.
  static CCSpawn* createFromPair(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  // createFromList(a, b, c, ..., nullptr), folded to the left as for
  // sequences; a single action is paired with an ExtraAction. Null when the
  // first action is null.
  template <class... More>
  static CCSpawn* createFromList(CCFiniteTimeAction* first, More... more) {
    CCFiniteTimeAction* list[] = {first, static_cast<CCFiniteTimeAction*>(more)..., nullptr};
    return createFromArgList(list);
  }
  static CCSpawn* createFromArgList(CCFiniteTimeAction* const* list);

  // Duration = the longer of the two; the shorter becomes a sequence of itself
  // and a delay of the difference. Retains both halves; always true.
  bool initWithPair(CCFiniteTimeAction* one, CCFiniteTimeAction* two);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void beginOn(CCNode* target) override;
  void halt() override;
  void applyProgress(float t) override;
  // (one reversed, two reversed); null when either has no reverse.
  CCFiniteTimeAction* makeReversed() override;

  CCFiniteTimeAction* getOne() const { return one_; }
  CCFiniteTimeAction* getTwo() const { return two_; }

 private:
  CCFiniteTimeAction* one_;
  CCFiniteTimeAction* two_;
};

}  // namespace e2d
