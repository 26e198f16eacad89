#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(inflate_memory) {
  const std::string text = "a particle texture, a particle texture, and more of the same";
  seeds.add("zlib", zarnfuzz::deflated(text, 15));
  seeds.add("gzip", zarnfuzz::deflated(text, 31));
  seeds.add("zlib-large", zarnfuzz::deflated(std::string(70000, 'x'), 15));
  seeds.add("empty", zarnfuzz::deflated("", 15));
}
