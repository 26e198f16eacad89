#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/TypedArray.h"

ZARN_FUZZ_SEEDS(typed_array) {
  using zarnformats::TypedArray;
  // A type byte (bit 6 clear: the count is on the stream), then the array.
  zarnformats::ByteWriter w;
  const TypedArray arrays[] = {TypedArray::ofStrings({"one", "", "three"}), TypedArray::ofInt32({1, -1, 70000}),
                               TypedArray::ofInt16({-5, 300}), TypedArray::ofBytes({1, 2, 255}),
                               TypedArray::null(zarnformats::ArrayType::Int32)};
  for (const TypedArray& a : arrays) {
    w.writeByte(static_cast<int>(a.type));
    zarnformats::writeArray(w, a);
  }
  // Bit 6 set: two int16 elements whose count is in the type byte.
  w.writeByte(0x40 | (2 << 2) | 2);
  zarnformats::writeArrayElements(w, TypedArray::ofInt16({7, 8}));
  seeds.add("every-type.bin", zarnfuzz::text(w.bytes()));
}
