#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(inflate_gzip_file) {
  seeds.add("small.gz", zarnfuzz::deflated("a texture file, compressed", 31));
  seeds.add("empty.gz", zarnfuzz::deflated("", 31));
  // Files that are not gzip are read as they stand.
  seeds.add("plain", "not compressed at all");
}
