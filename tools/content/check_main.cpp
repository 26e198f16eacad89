// zarncheck [--root DIR] DESCRIPTION.json...: checks demo content; prints each
// problem and fails when there is any.
#include <cstdio>
#include <cstring>

#include "host/regular_file.h"
#include "tools/content/ContentCheck.h"

namespace {

// Far above the largest description the content has (under 0.5 MB): a file
// past it is refused unread rather than filling memory.
constexpr std::size_t kLargestDescription = std::size_t{64} << 20;

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  std::vector<zarncontent::Description> docs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
      continue;
    }
    // As the program reads its files: a regular file only (a FIFO is never
    // waited on, a device or a folder never read), up to the cap.
    std::string text, why;
    if (host::readRegularFile(argv[i], kLargestDescription, text, &why) != host::FileStatus::kRead) {
      std::fprintf(stderr, "%s: cannot read: %s\n", argv[i], why.c_str());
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
