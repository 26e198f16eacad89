/*
 * Supplies the default typed visits: each passes the object to the pure visitObject, so a visitor
 * overrides only the kinds it treats specially.
 */
#include "engine/base/CCDataVisitor.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCBoxedFloat.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"

namespace e2d {

CCDataVisitor::~CCDataVisitor() = default;

// Each fallback passes the same pointer, upcast to CCObject; the defaults do not descend into
// containers.
void CCDataVisitor::visitBool(CCBool* value) { visitObject(value); }
void CCDataVisitor::visitInteger(CCInteger* value) { visitObject(value); }
void CCDataVisitor::visitFloat(CCBoxedFloat* value) { visitObject(value); }
void CCDataVisitor::visitDouble(CCDouble* value) { visitObject(value); }
void CCDataVisitor::visitString(CCString* value) { visitObject(value); }
void CCDataVisitor::visitArray(CCArray* value) { visitObject(value); }
void CCDataVisitor::visitDictionary(CCDictionary* value) { visitObject(value); }
void CCDataVisitor::visitSet(CCSet* value) { visitObject(value); }

}  // namespace e2d
