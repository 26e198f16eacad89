/*
 * Builds the one seed for the data-set target: a set of four described columns and two records,
 * written after the four-byte offset the target reads first to find the set.
 */
#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/DataSet.h"

ZARN_FUZZ_SEEDS(data_set) {
  using zarnformats::encodeDescriptor;
  // Each record sets only some columns: the first leaves out kind, the second leaves out level and
  // gold, so the file holds records with cells left unset.
  const zarnformats::DataSet set = zarnformats::buildDataSet(
      {{"name", encodeDescriptor(0, 0, 0, 0)},
       {"level", encodeDescriptor(1, 0, 0, 8)},
       {"kind", encodeDescriptor(1, 0, 8, 4)},
       {"gold", encodeDescriptor(1, 1, 0, 32)}},
      {{{"name", std::string("sword")}, {"level", std::int64_t{3}}, {"gold", std::int64_t{-40}}},
       {{"name", std::string("shield")}, {"kind", std::int64_t{9}}}});
  // The file starts with the offset of the set: 4 here, past the offset itself.
  zarnformats::ByteWriter w;
  w.writeInt(4);
  zarnformats::writeDataSet(w, set);
  seeds.add("two-records.bin", zarnfuzz::text(w.bytes()));
}
