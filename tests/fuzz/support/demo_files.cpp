/*
 * Builds each of the content generator's descriptions with the pack builder and gathers all
 * resulting files into one list.
 */
#include "tests/fuzz/support/demo_files.h"

#include "tools/content/Descriptions.h"

namespace zarnfuzz {

std::vector<zarnformats::BuiltFile> demoFiles() {
  std::vector<zarnformats::BuiltFile> files;
  for (const auto& [name, description] : zarncontent::contentDescriptions())
    for (auto& file : zarnformats::buildDescription(description)) files.push_back(std::move(file));
  return files;
}

}  // namespace zarnfuzz
