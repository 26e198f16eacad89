#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/SaveBlock.h"

ZARN_FUZZ_SEEDS(save_files) {
  // The head of a record: counts and values the loaders check first. The
  // target pads the slot to a whole block, so only the content is kept.
  zarnformats::ByteWriter w = zarnformats::makeSaveWriter();
  w.writeInt(8);
  for (int i = 0; i < 8; ++i) w.writeByte(i);
  w.writeInt(12);
  for (int i = 0; i < 12; ++i) w.writeByte(1);
  w.writeInt(2);
  w.writeShort(0);
  w.writeShort(-1);
  w.writeInt(200);
  seeds.add("counts", zarnfuzz::text(w.bytes()));
  seeds.add("empty", "");
}
