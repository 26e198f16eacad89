#pragma once
// The named components of one node. Every node owns one container (a plain
// object, not reference counted). The dictionary is made on the first add, so
// nodes without components carry none.
#include "engine/base/CCDictionary.h"

namespace e2d {

class CCComponent;
class CCNode;

class CCComponentContainer {
 public:
  explicit CCComponentContainer(CCNode* owner);
  // Releases the dictionary; the components are not told.
  virtual ~CCComponentContainer();
  CCComponentContainer(const CCComponentContainer&) = delete;
  CCComponentContainer& operator=(const CCComponentContainer&) = delete;

  // The component stored under the name, or null (also for a null name).
  virtual CCComponent* findByName(const char* name);
  // Stores the component under its name, sets its owner and tells it; false,
  // changing nothing, when the name is taken.
  virtual bool add(CCComponent* component);
  // Tells the component, clears its owner and drops it; false when no
  // component has the name.
  virtual bool removeByName(const char* name);
  // Drops the first entry holding this very component. False only when the
  // container never held any component; true whether or not it was found.
  virtual bool removeItem(CCComponent* component);
  // Drops every component, in the order they were added, then cancels the
  // owner's per-frame update. The empty dictionary stays.
  virtual void removeAll();
  // Every component's onUpdate, in the order they were added.
  virtual void stepAll(float dt);

  bool isEmpty() const;
  CCNode* getOwner() const { return owner_; }

 private:
  // Tells the component it leaves, clears its owner; the caller drops it.
  static void detach(CCComponent* component);

  CCDictionary* components_;
  CCNode* owner_;
};

}  // namespace e2d
