#pragma once
// Whether the checker's rules can read a description at all: its lists and
// objects nest no deeper than they ever need to, every value the rules read
// from a pack, a map or a sprite animation is of the kind they read it as,
// and every number, boolean and text the pack tool stores from those and
// from save blocks and streams is read as the pack tool reads it
// (zarnformats/ValueReading.h): a number within the range of the field that
// stores it (the range the pack tool holds it to, zarnformats/FieldRange.h;
// a data-set cell's by its column's width), a text within its length, and
// the path of every file it writes as it reads one (one spelling, no NUL). A
// description that fails either is refused before anything copies or
// follows its values; each problem names the file, the place in it and what
// was expected there, quoting the value as it is written.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/formats/ValueReading.h"

namespace zarncontent {

// The descriptions need fewer than 10 levels of lists and objects.
constexpr int kDeepestNesting = 64;

// "FILE: PLACE...: ..." when lists and objects nest deeper than
// kDeepestNesting levels (the whole description counting as the first); ""
// otherwise. The walk keeps its own stack, so any depth is safe.
std::string nestingProblem(const std::string& file, const nlohmann::json& doc);

// A problem for every value of the description's "pack", "map" and "ceds"
// entries that the rules read and that is of another kind, e.g.
// "ceds.json: files[2].patches[0]: 1 is not a patch (an object)", and for
// every number, boolean and text of those and of "save" and "stream"
// entries that the pack tool refuses (a number past its field, in the pack
// tool's words, e.g. "pack_En.json: files[0].frames[3].parts[0].dx:
// 18446744073709551615 is out of range -512..511 (10 bits of the placement
// word)"), and for every path of an entry that the pack tool refuses
// (zarnformats::pathProblem). numbers gives the numbers as the file writes
// them, and values are quoted with them. Meant for a
// description that passed nestingProblem.
std::vector<std::string> shapeProblems(const std::string& file, const nlohmann::json& doc,
                                       const zarnformats::WrittenNumbers& numbers);

// Fills in as null every key the rules read that a "pack", "map" or "ceds"
// entry (or a list or object in it) leaves out, so that each read finds a
// value; keys the rules read only when they are there stay out.
void fillAbsentKeys(nlohmann::json& entry);

}  // namespace zarncontent
