/*
 * Boxes an int32_t in a reference-counted engine object that data visitors reach through
 * visitInteger.
 */
#include "engine/base/CCInteger.h"

#include "engine/base/CCDataVisitor.h"

namespace e2d {

CCInteger::CCInteger(int32_t value) : value_(value) {}

CCInteger* CCInteger::createWith(int32_t value) {
  CCInteger* box = new CCInteger(value);
  box->releaseLater();
  return box;
}

void CCInteger::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitInteger(this); }

}  // namespace e2d
