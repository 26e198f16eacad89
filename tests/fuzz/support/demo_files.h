#pragma once
// The demo content's game files as zarnpack builds them from the content
// generator's descriptions (packs, maps and sprite animations of both
// languages), for targets whose readers need a whole level and for seeds.
#include <string>
#include <vector>

#include "tests/fuzz/support/fuzz_support.h"
#include "tools/formats/JsonDescription.h"

namespace zarnfuzz {

// Every built file, by path relative to the resource root ("res_En/res.bin",
// "res_En/resmap0.bin", ...).
std::vector<zarnformats::BuiltFile> demoFiles();

// Writes the English pack's files and maps into the scratch folder (the
// resource root) once a process.
inline void writeDemoPack() {
  static const bool written = [] {
    for (const zarnformats::BuiltFile& file : demoFiles())
      if (file.path.rfind("res_En/", 0) == 0) writeScratch(file.path, file.bytes.data(), file.bytes.size());
    return true;
  }();
  (void)written;
}

}  // namespace zarnfuzz
