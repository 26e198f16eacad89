#pragma once
// What the pack tool (zarnpack) refuses of the descriptions, in its own
// words: the checker runs the pack tool's reader and writers over each one
// (building in memory, writing nothing), so that every description it passes
// packs, whatever the rules read.
#include <string>
#include <vector>

#include "tools/content/ContentCheck.h"

namespace zarncontent {

// "FILE: PLACE: ..." for each description the pack tool refuses, as
// zarnpack would say it, and "FILE: \"PATH\" is written twice" for a file
// two descriptions both write; none when zarnpack packs them all.
std::vector<std::string> packToolProblems(const std::vector<Description>& descriptions);

}  // namespace zarncontent
