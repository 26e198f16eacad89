#pragma once
// Checks demo content, given as zarnpack descriptions, against the rules the
// game relies on without checking them itself: every referenced group, frame,
// part, image, text, data-set row and kind exists; script operands stay in
// range; talk lines can be shown; shops end their event; maps have the fixed
// geometry, free entry cells and the rows their scripts look up; unit frames
// carry hit boxes and attack frames their hit-box corners.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/formats/ValueReading.h"

namespace zarncontent {

struct Description {
  std::string name;      // shown in messages, e.g. the file name
  nlohmann::json doc;    // {"files": [...]}
  // The numbers as the description's file writes them (none for one made
  // in memory).
  zarnformats::WrittenNumbers numbers = {};
};

// The hot zones that a screen (one of its panels) has live at the same time,
// as "group:frames:parts:WxH" rectangles centred on the parts' anchors around
// the screen centre (frames and parts may be ranges "a-b"; a leading "~"
// marks a row whose own boxes may overlap each other); "" for a screen
// the checker does not know. Screens: "goods screen", "goods equipment menu",
// "goods item menu", "goods description", "goods enchant panel", "goods inlay
// panel", "goods refine panel", "item shop", "single-item offer".
std::string liveZones(const std::string& screen);

// Whether the checker runs the pack tool's reader and writers over the
// descriptions. The program always does; without that run the problems are
// the checker's own words alone, which must name whatever the pack tool
// refuses but a key it does not know (the fuzz target checked_description
// holds them to it).
enum class PackToolRun { kRun, kSkip };

// Every problem found, each naming the description and the place. When root is
// not empty, pictures named by the content must exist under it and decode.
// Whatever the pack tool refuses is a problem too, in its words: the checker
// passes only descriptions that pack.
std::vector<std::string> checkContent(const std::vector<Description>& descriptions, const std::string& root,
                                      PackToolRun packTool = PackToolRun::kRun);

}  // namespace zarncontent
