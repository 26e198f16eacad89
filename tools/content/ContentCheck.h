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

namespace zarncontent {

struct Description {
  std::string name;      // shown in messages, e.g. the file name
  nlohmann::json doc;    // {"files": [...]}
};

// Every problem found, each naming the description and the place. When root is
// not empty, pictures named by the content must exist under it.
std::vector<std::string> checkContent(const std::vector<Description>& descriptions, const std::string& root);

}  // namespace zarncontent
