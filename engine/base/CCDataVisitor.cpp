#include "engine/base/CCDataVisitor.h"

#include "engine/base/CCArray.h"

namespace e2d {

namespace {
// Every visited kind derives from CCObject alone, so its object part starts at
// the same address. Replace by the plain conversion once the box classes are in.
template <typename Kind>
CCObject* objectPart(Kind* value) {
  return reinterpret_cast<CCObject*>(value);
}
}  // namespace

CCDataVisitor::~CCDataVisitor() = default;

void CCDataVisitor::visitBool(CCBool* value) { visitObject(objectPart(value)); }
void CCDataVisitor::visitInteger(CCInteger* value) { visitObject(objectPart(value)); }
void CCDataVisitor::visitFloat(CCBoxedFloat* value) { visitObject(objectPart(value)); }
void CCDataVisitor::visitDouble(CCDouble* value) { visitObject(objectPart(value)); }
void CCDataVisitor::visitString(CCString* value) { visitObject(objectPart(value)); }
void CCDataVisitor::visitArray(CCArray* value) { visitObject(value); }
void CCDataVisitor::visitDictionary(CCDictionary* value) { visitObject(objectPart(value)); }
void CCDataVisitor::visitSet(CCSet* value) { visitObject(objectPart(value)); }

}  // namespace e2d
