// Seeds: the demo content's maps, as zarnpack builds them.
#include <string>

#include "tests/fuzz/support/demo_files.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(trigger_script) {
  for (const zarnformats::BuiltFile& file : zarnfuzz::demoFiles())
    if (file.path.rfind("res_En/resmap", 0) == 0)
      seeds.add(file.path.substr(7), std::string(file.bytes.begin(), file.bytes.end()));
}
