/*
 * Stores the float box's value and dispatches it to visitFloat.
 */
#include "engine/base/CCBoxedFloat.h"

#include "engine/base/CCDataVisitor.h"

namespace e2d {

CCBoxedFloat::CCBoxedFloat(float value) : value_(value) {}

void CCBoxedFloat::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitFloat(this); }

}  // namespace e2d
