// zarncheck [--root DIR] DESCRIPTION.json...: checks demo content; prints each
// problem and fails when there is any.
#include <cstdio>
#include <cstring>

#include "tools/content/ContentCheck.h"
#include "tools/formats/DescriptionFile.h"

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
    try {
      docs.push_back({name, nlohmann::json::parse(text)});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
      return 1;
    }
  }
  const auto problems = zarncontent::checkContent(docs, root);
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return problems.empty() ? 0 : 1;
}
