#pragma once
// A layer with its own and shown colour and opacity, cascaded like those of
// colour nodes; the base of the colour layer.
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCRGBANode.h"

namespace e2d {

class CCLayerRGBA : public CCRGBANode<CCLayer> {};

}  // namespace e2d
