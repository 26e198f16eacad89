#pragma once
// The checker's rule for the exit question that the back key opens on the
// menus: it draws frame 1 of UI group 1 around the screen centre, writes its
// question centred 100 left of and 100 above that frame's part 1, and hits
// its yes and no answers on 120 x 50 zones around parts 2 and 3 of frame 0.
// The frame must hold the question on its panel and show one picture of its
// own over each zone, a different one for each answer.
#include "tools/content/PanelCheck.h"

namespace zarncontent {

void checkExitQuestion(const FramePartsOf& parts, const PanelProblem& fail);

}  // namespace zarncontent
