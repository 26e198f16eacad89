/*
 * Base of the timed actions: the duration starts at 0 and the default reverse is null.
 */
#include "engine/actions/CCFiniteTimeAction.h"

namespace e2d {

CCFiniteTimeAction::CCFiniteTimeAction() : duration_(0.0f) {}

CCFiniteTimeAction* CCFiniteTimeAction::makeReversed() { return nullptr; }

}  // namespace e2d
