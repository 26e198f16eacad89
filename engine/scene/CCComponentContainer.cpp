/*
 * Keeps a node's components in a reference-counted dictionary keyed by component name, made and
 * retained on the first add and released with the container. Each add or remove sets or clears the
 * owner and calls onAdded or onRemoved around the dictionary insert or erase, and the dictionary
 * entry holds each component's reference.
 */
#include "engine/scene/CCComponentContainer.h"

#include "engine/scene/CCComponent.h"
#include "engine/scene/CCNode.h"

namespace e2d {

// The dictionary starts null; every lookup and remover treats that as holding no components.
CCComponentContainer::CCComponentContainer(CCNode* owner) : components_(nullptr), owner_(owner) {}

CCComponentContainer::~CCComponentContainer() {
  if (components_ != nullptr) components_->releaseRef();
}

CCComponent* CCComponentContainer::findByName(const char* name) {
  if (name == nullptr || components_ == nullptr) return nullptr;
  return dynamic_cast<CCComponent*>(components_->findByString(name));
}

bool CCComponentContainer::add(CCComponent* component) {
  if (components_ == nullptr) {
    components_ = CCDictionary::createEmpty();
    components_->retainRef();
  }
  // A taken name returns false before the owner is set, so the stored component and the new one
  // both stay untouched.
  if (components_->findByString(component->getName()) != nullptr) return false;
  component->setOwner(owner_);
  // Stored before onAdded, so findByName already returns the component from within the hook.
  components_->putByString(component, component->getName());
  component->onAdded();
  return true;
}

void CCComponentContainer::detach(CCComponent* component) {
  component->onRemoved();
  component->setOwner(nullptr);
}

bool CCComponentContainer::removeByName(const char* name) {
  CCComponent* component = findByName(name);
  if (component == nullptr) return false;
  detach(component);
  components_->eraseByString(name);  // releases the component
  return true;
}

bool CCComponentContainer::removeItem(CCComponent* component) {
  if (components_ == nullptr) return false;
  for (CCDictionaryEntry* e = components_->entries(); e != nullptr; e = e->next()) {
    if (e->value() != component) continue;
    detach(component);
    components_->eraseByString(e->stringKey());
    break;
  }
  return true;
}

void CCComponentContainer::removeAll() {
  if (components_ == nullptr) return;
  // Always take the first entry: a component told it leaves may drop others.
  while (CCDictionaryEntry* e = components_->entries()) {
    CCObject* value = e->value();
    value->retainRef();  // the entry's reference goes with the entry
    components_->eraseByString(e->stringKey());
    // Detached only after the erase; the extra reference keeps it alive while onRemoved runs.
    if (auto* component = dynamic_cast<CCComponent*>(value)) detach(component);
    value->releaseRef();
  }
  if (owner_ != nullptr) owner_->cancelFrameUpdate();
}

void CCComponentContainer::stepAll(float dt) {
  if (components_ == nullptr) return;
  for (CCDictionaryEntry* e = components_->entries(); e != nullptr;) {
    // The next entry is read before onUpdate, so the loop does not touch the current entry after
    // the call.
    CCDictionaryEntry* next = e->next();
    if (auto* component = dynamic_cast<CCComponent*>(e->value())) component->onUpdate(dt);
    e = next;
  }
}

bool CCComponentContainer::isEmpty() const {
  return components_ == nullptr || components_->entryCount() == 0;
}

}  // namespace e2d
