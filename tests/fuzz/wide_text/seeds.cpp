#include <string>

#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(wide_text) {
  seeds.add("utf8.txt", "Gold: 120 \xe9\x87\x91\xe5\xb8\x81 \xf0\x9f\x98\x80");
  // 16-bit text with a colour mark, as the game's texts carry them.
  const std::u16string wide = u"|1red&0 and 42";
  seeds.add("wide.bin", std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2));
}
