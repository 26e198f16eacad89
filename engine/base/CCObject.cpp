#include "engine/base/CCObject.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDataVisitor.h"

namespace e2d {

namespace {
uint32_t objectCounter = 0;
}  // namespace

CCObject* CCCopying::cloneInto(CCCopyZone*) { return nullptr; }

CCObject::CCObject() : objectId_(++objectCounter), scriptHandle_(0), refCount_(1), autoreleaseCount_(0) {}

CCObject::~CCObject() {
  // Only an over-released object can die while a pool still lists it; take it
  // off so the pool never touches it again.
  if (autoreleaseCount_ != 0) CCAutoreleasePoolStack::shared()->removeFromCurrent(this);
}

void CCObject::releaseRef() {
  if (--refCount_ == 0) delete this;
}

CCObject* CCObject::releaseLater() {
  CCAutoreleasePoolStack::shared()->addToCurrent(this);
  return this;
}

bool CCObject::isSameAs(const CCObject* other) const { return other == this; }

void CCObject::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitObject(this); }

void CCObject::onUpdate(float) {}

}  // namespace e2d
