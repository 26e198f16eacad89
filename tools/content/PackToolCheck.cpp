/*
 * Builds each description with the pack tool's reader and writers in memory and gathers its
 * refusals as text. A description that fails to build is reported under its name and skipped, so
 * its paths are never noted; the others are noted together, which catches a path written twice.
 */
#include "tools/content/PackToolCheck.h"

#include "tools/formats/FormatError.h"
#include "tools/formats/JsonDescription.h"

namespace zarncontent {

std::vector<std::string> packToolProblems(const std::vector<Description>& descriptions) {
  std::vector<std::string> problems;
  zarnformats::WrittenPaths written;
  for (const Description& d : descriptions) {
    std::vector<zarnformats::BuiltFile> built;
    try {
      built = zarnformats::buildDescription(d.doc, d.numbers);
    } catch (const zarnformats::FormatError& e) {
      problems.push_back(d.name + ": " + e.what());
      continue;
    }
    try {
      written.note(built, d.name);
    } catch (const zarnformats::FormatError& e) {
      problems.push_back(e.what());
    }
  }
  return problems;
}

}  // namespace zarncontent
