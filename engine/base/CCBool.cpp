/*
 * Implements the boxed truth value and its visitor hook.
 */
#include "engine/base/CCBool.h"

#include "engine/base/CCDataVisitor.h"

namespace e2d {

CCBool::CCBool(bool value) : value_(value) {}

CCBool* CCBool::createWith(bool value) {
  CCBool* box = new CCBool(value);
  // The caller must retain the box to keep it past the drain.
  box->releaseLater();
  return box;
}

void CCBool::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitBool(this); }

}  // namespace e2d
