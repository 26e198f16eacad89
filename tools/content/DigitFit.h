#pragma once
// The checker's rule for numbers drawn in digit pictures: the screens and
// the HUD draw a number one glyph (part of a digit frame of the HUD group)
// per character, a fixed advance apart; the floating damage numbers take
// their slots' spacing and glyph frame from groups 6 and 7, and each of
// their digits grows by a tenth as the number rises. The pixels two
// neighbouring glyphs show must keep at least one clear column between
// them, so a number never reads as one mark.
#include "tools/content/PanelCheck.h"

namespace zarncontent {

void checkDigitsFit(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail);

}  // namespace zarncontent
