#pragma once
// A node with a colour and an opacity (the base of sprites, labels and atlas
// nodes); the state and its cascade are in CCRGBANode.
#include "engine/scene/CCNode.h"
#include "engine/scene/CCRGBANode.h"

namespace e2d {

class CCNodeRGBA : public CCRGBANode<CCNode> {};

}  // namespace e2d
