/*
 * A null name is stored as empty, and the three lifecycle hooks do nothing.
 */
#include "engine/scene/CCComponent.h"

namespace e2d {

CCComponent::CCComponent(const char* name) : owner_(nullptr), name_(name ? name : "") {}

CCComponent::~CCComponent() = default;

void CCComponent::onUpdate(float) {}
void CCComponent::onAdded() {}
void CCComponent::onRemoved() {}

}  // namespace e2d
