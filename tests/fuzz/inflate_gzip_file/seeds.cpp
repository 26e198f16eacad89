#include "tests/engine/render/pvr_fixtures.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(inflate_gzip_file) {
  seeds.add("small.gz", zarntest::gzipped("a texture file, compressed"));
  seeds.add("empty.gz", zarntest::gzipped(""));
  // Files that are not gzip are read as they stand.
  seeds.add("plain", "not compressed at all");
}
