#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/TypedArray.h"

ZARN_FUZZ_SEEDS(game_stream) {
  // Each value follows the byte that chooses its read (see stream_ops.h).
  zarnformats::ByteWriter w;
  w.writeByte(3);
  w.writeInt(-123456);
  w.writeByte(7);
  w.writeUTF("a name");
  w.writeByte(8);
  w.writeUTF("");
  w.writeByte(4);
  w.writeFloat(0.25);
  w.writeByte(9);  // int32 array, counted
  zarnformats::writeInt32Array(w, {1, -2, 3}, "ints");
  w.writeByte(12);     // strings, count given first as a byte
  w.writeByte(2);
  zarnformats::writeArrayElements(w, zarnformats::TypedArray::ofStrings({"x", "yz"}));
  seeds.add("values.bin", zarnfuzz::text(w.bytes()));
}
