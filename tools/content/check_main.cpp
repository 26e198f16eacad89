// zarncheck [--root DIR] DESCRIPTION.json...: checks demo content; prints each
// problem and fails when there is any. What it prints has its control bytes
// escaped, as the pack tool's output.
#include <cstdio>
#include <cstring>
#include <utility>

#include "tools/content/ContentCheck.h"
#include "tools/formats/DescriptionFile.h"
#include "tools/formats/FormatError.h"
#include "tools/formats/QuotedText.h"
#include "tools/formats/ValueReading.h"

namespace {

void say(const std::string& line) { std::fprintf(stderr, "%s\n", zarnformats::controlsEscaped(line).c_str()); }

}  // namespace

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
      say(why);
      return 1;
    }
    const std::string name = std::strrchr(argv[i], '/') ? std::strrchr(argv[i], '/') + 1 : argv[i];
    // Read as the pack tool reads it, numbers kept as they are written.
    try {
      zarnformats::DescriptionText read = zarnformats::parseDescription(text, argv[i]);
      docs.push_back({name, std::move(read.doc), std::move(read.numbers)});
    } catch (const zarnformats::FormatError& e) {
      say(e.what());
      return 1;
    }
  }
  const auto problems = zarncontent::checkContent(docs, root);
  for (const auto& p : problems) say(p);
  return problems.empty() ? 0 : 1;
}
