#include "tools/content/PackToolCheck.h"

#include <set>

#include "tools/formats/FormatError.h"
#include "tools/formats/JsonDescription.h"

namespace zarncontent {

std::vector<std::string> packToolProblems(const std::vector<Description>& descriptions) {
  std::vector<std::string> problems;
  std::set<std::string> written;
  for (const Description& d : descriptions) {
    try {
      for (const zarnformats::BuiltFile& file : zarnformats::buildDescription(d.doc, d.numbers))
        if (!written.insert(file.path).second) problems.push_back(d.name + ": \"" + file.path + "\" is written twice");
    } catch (const zarnformats::FormatError& e) {
      problems.push_back(d.name + ": " + e.what());
    }
  }
  return problems;
}

}  // namespace zarncontent
