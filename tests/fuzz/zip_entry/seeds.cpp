/*
 * Builds two archives, one stored and one deflated, each holding the two entry names the zip_entry
 * target looks up, one of them inside a folder.
 */
#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(zip_entry) {
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"entry.txt", "stored text of an entry"},
      {"folder/deflated.bin", std::string(3000, 'q')},
  };
  seeds.add("stored.zip", zarnfuzz::zipArchive(entries, false));
  seeds.add("deflated.zip", zarnfuzz::zipArchive(entries, true));
}
