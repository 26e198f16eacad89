/*
 * Seeds one text as zlib and as gzip, a 70,000-byte run, and an empty stream.
 */
#include "tests/engine/platform/zlib_fixtures.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(inflate_memory) {
  const std::string text = "a particle texture, a particle texture, and more of the same";
  // In zlib, window bits 15 give a zlib wrapper and 31 (15 plus 16) a gzip one.
  seeds.add("zlib", zarntest::deflateWith(text, 15));
  seeds.add("gzip", zarntest::deflateWith(text, 31));
  seeds.add("zlib-large", zarntest::deflateWith(std::string(70000, 'x'), 15));
  seeds.add("empty", zarntest::deflateWith("", 15));
}
