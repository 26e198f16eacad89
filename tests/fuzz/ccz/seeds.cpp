#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(ccz) {
  seeds.add("small.ccz", zarnfuzz::cczWrapped("texture bytes inside a container"));
  seeds.add("empty.ccz", zarnfuzz::cczWrapped(""));
  seeds.add("large.ccz", zarnfuzz::cczWrapped(std::string(5000, '\7')));
}
