// zarncheck [--root DIR] DESCRIPTION.json...: checks demo content; prints each
// problem and fails when there is any.
#include <cstdio>
#include <cstring>
#include <utility>

#include "tools/content/ContentCheck.h"
#include "tools/formats/DescriptionFile.h"
#include "tools/formats/FormatError.h"
#include "tools/formats/ValueReading.h"

int main(int argc, char** argv) {
  std::string root;
  std::vector<zarncontent::Description> docs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
      continue;
    }
    std::string text, why;
    if (!zarnformats::readDescriptionFile(argv[i], text, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 1;
    }
    const std::string name = std::strrchr(argv[i], '/') ? std::strrchr(argv[i], '/') + 1 : argv[i];
    // Read as the pack tool reads it, numbers kept as they are written.
    try {
      zarnformats::DescriptionText read = zarnformats::parseDescription(text, argv[i]);
      docs.push_back({name, std::move(read.doc), std::move(read.numbers)});
    } catch (const zarnformats::FormatError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  const auto problems = zarncontent::checkContent(docs, root);
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return problems.empty() ? 0 : 1;
}
