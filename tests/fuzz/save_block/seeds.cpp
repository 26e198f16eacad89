#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/SaveBlock.h"

ZARN_FUZZ_SEEDS(save_block) {
  // Each value follows the byte that chooses its read (see stream_ops.h).
  zarnformats::ByteWriter w = zarnformats::makeSaveWriter();
  w.writeByte(0);
  w.writeBoolean(true);
  w.writeByte(3);
  w.writeInt(5000);
  w.writeByte(7);
  w.writeUTF("hero");
  w.writeByte(2);
  w.writeShort(-7);
  // Only the content: the reader pads a short file to the whole block, and a
  // 400 KiB seed would slow every fuzzing run down.
  seeds.add("content", zarnfuzz::text(w.bytes()));
}
