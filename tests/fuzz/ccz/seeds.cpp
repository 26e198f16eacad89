/*
 * Seeds the CCZ fuzzer with containers wrapping a short text, nothing, and 5000 bytes.
 */
#include "tests/engine/render/pvr_fixtures.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(ccz) {
  seeds.add("small.ccz", zarntest::cczWrapped("texture bytes inside a container"));
  seeds.add("empty.ccz", zarntest::cczWrapped(""));
  seeds.add("large.ccz", zarntest::cczWrapped(std::string(5000, '\7')));
}
