/*
 * Gives the padding action progress and advance steps that do nothing, and hands out fresh
 * instances for create, clone and reverse.
 */
#include "engine/actions/ExtraAction.h"

namespace e2d {

ExtraAction* ExtraAction::create() {
  ExtraAction* action = new ExtraAction();
  action->releaseLater();
  return action;
}

// Unlike create, the copy is not passed to releaseLater.
CCObject* ExtraAction::cloneInto(CCCopyZone*) { return new ExtraAction(); }

void ExtraAction::applyProgress(float) {}

void ExtraAction::advance(float) {}

CCFiniteTimeAction* ExtraAction::makeReversed() { return create(); }

}  // namespace e2d
