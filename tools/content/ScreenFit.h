#pragma once
// The checker's rules for the screens the level draws around its canvas's
// centre (the menus' screens, the offers, the seven-day reward, the
// dialogue's boxes): every picture a screen draws, its frame and the marks
// it draws at its parts' points, lies on each canvas the program picks; and
// the marks (a selection, today's highlight, a claimed day, an icon in its
// slot) lie inside the border of the screen's panel. A picture counts by
// the pixels it shows, so one may leave a clear margin round its art.
#include "tools/content/PanelCheck.h"

namespace zarncontent {

void checkScreensFit(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail);

}  // namespace zarncontent
