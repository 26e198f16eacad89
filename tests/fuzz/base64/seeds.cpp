#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(base64) {
  seeds.add("three", zarnfuzz::base64("ABC"));
  seeds.add("one-padded", zarnfuzz::base64("A"));
  seeds.add("two-padded", zarnfuzz::base64("AB"));
  std::string lines = zarnfuzz::base64(std::string(200, '\x5a'));
  for (size_t at = 76; at < lines.size(); at += 77) lines.insert(at, "\n");
  seeds.add("lines", lines);
}
