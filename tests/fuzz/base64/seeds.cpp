/*
 * Seeds the base64 fuzzer with each padding length and one long encoding split into lines.
 */
#include "tests/engine/platform/zlib_fixtures.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(base64) {
  seeds.add("three", zarntest::encode64("ABC"));
  seeds.add("one-padded", zarntest::encode64("A"));
  seeds.add("two-padded", zarntest::encode64("AB"));
  std::string lines = zarntest::encode64(std::string(200, '\x5a'));
  // This puts a newline after every 76 characters; the step is 77 because each insert lengthens
  // the string by one.
  for (size_t at = 76; at < lines.size(); at += 77) lines.insert(at, "\n");
  seeds.add("lines", lines);
}
