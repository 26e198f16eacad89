#pragma once
// The checker's rule for the panels that screens draw over the level or over
// another screen: each hides what lies under it. Every pixel of a panel's
// largest picture, and of the listed pictures of frames drawn before it that
// it must hide, is covered by a fully opaque pixel of one of its pictures.
#include "tools/content/PlacedPart.h"

namespace zarncontent {

void checkOpaquePanels(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail);

}  // namespace zarncontent
