/*
 * Default hooks that do nothing, and a new effect starts inactive.
 */
#include "engine/render/CCGridEffect.h"

namespace e2d {

CCGridEffect::CCGridEffect() : active_(false) {}

void CCGridEffect::beginDraw() {}

void CCGridEffect::endDraw(CCNode*) {}

void CCGridEffect::blit() {}

}  // namespace e2d
