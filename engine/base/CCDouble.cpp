/*
 * Stores the double box's value and dispatches it to visitDouble.
 */
#include "engine/base/CCDouble.h"

#include "engine/base/CCDataVisitor.h"

namespace e2d {

CCDouble::CCDouble(double value) : value_(value) {}

void CCDouble::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitDouble(this); }

}  // namespace e2d
