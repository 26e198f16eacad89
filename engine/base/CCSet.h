#pragma once
// A set of retained engine objects ordered by address (the touches handed
// from the GL view to the touch dispatcher travel in one). Each member is held
// once and retained once.
#include <functional>
#include <set>

#include "engine/base/CCObject.h"

namespace e2d {

class CCSet : public CCObject {
 public:
  using Members = std::set<CCObject*, std::less<CCObject*>>;
  using const_iterator = Members::const_iterator;

  CCSet();
  // The other set's members, each retained once more.
  CCSet(const CCSet& other);
  CCSet& operator=(const CCSet&) = delete;
  ~CCSet() override;

  // A new set with the same members, owned by the caller (not in a pool).
  CCSet* duplicate() const;

  int itemCount() const { return static_cast<int>(members_->size()); }
  // Adds and retains a new member; an object that is already a member (or a
  // null pointer) leaves the set and the object's count unchanged.
  void insert(CCObject* object);
  // Removes a member and releases it; a non-member changes nothing.
  void erase(CCObject* object);
  bool contains(CCObject* object) const { return members_->count(object) != 0; }

  // Members in increasing address order.
  const_iterator begin() const { return members_->begin(); }
  const_iterator end() const { return members_->end(); }

  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  Members* members_;
};

}  // namespace e2d
