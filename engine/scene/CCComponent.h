#pragma once
// A named piece of behaviour attached to a node through its component
// container. The container sets the owner, tells the component when it joins
// or leaves, and steps it with the owner's per-frame update. Concrete
// components derive from this class; the engine itself defines none.
#include <string>

#include "engine/base/CCObject.h"

namespace e2d {

class CCNode;

class CCComponent : public CCObject {
 public:
  explicit CCComponent(const char* name = "");
  ~CCComponent() override;

  CCNode* getOwner() const { return owner_; }
  // Not retained: the owner holds the component.
  void setOwner(CCNode* owner) { owner_ = owner; }
  const char* getName() const { return name_.c_str(); }

  // Called with the owner's frame delta while the owner has a per-frame
  // update. Nothing here.
  void onUpdate(float dt) override;
  // The component has been stored in its owner's container. Nothing here.
  virtual void onAdded();
  // The component is leaving its owner's container. Nothing here.
  virtual void onRemoved();

 private:
  CCNode* owner_;
  std::string name_;
};

}  // namespace e2d
