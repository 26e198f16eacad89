/*
 * Keeps the ordered member set on the heap along with one reference per member. The copy
 * constructor retains each copied member, insert retains only on a first insertion, erase releases
 * only when a member actually left, and the destructor releases every member before freeing the
 * set.
 */
#include "engine/base/CCSet.h"

#include "engine/base/CCDataVisitor.h"

namespace e2d {

CCSet::CCSet() : members_(new Members()) {}

CCSet::CCSet(const CCSet& other) : CCObject(), members_(new Members(*other.members_)) {
  for (CCObject* member : *members_) member->retainRef();
}

CCSet::~CCSet() {
  for (CCObject* member : *members_) member->releaseRef();
  delete members_;
}

CCSet* CCSet::duplicate() const { return new CCSet(*this); }

void CCSet::insert(CCObject* object) {
  if (object == nullptr) return;
  if (members_->insert(object).second) object->retainRef();
}

void CCSet::erase(CCObject* object) {
  if (members_->erase(object) != 0) object->releaseRef();
}

void CCSet::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitSet(this); }

}  // namespace e2d
