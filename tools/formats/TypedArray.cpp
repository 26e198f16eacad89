/*
 * Builds typed arrays and writes them to a ByteWriter, either counted (count, then elements) or as
 * bare elements. The factories set the type together with the one element vector that type uses.
 * The writers pick strings or values by that type, check counts and string lengths, and name each
 * element "what[i]" in messages so that a failure points at its index.
 */
#include "tools/formats/TypedArray.h"

#include "tools/formats/QuotedText.h"

namespace zarnformats {

TypedArray TypedArray::ofStrings(std::vector<std::string> s) {
  TypedArray a;
  a.type = ArrayType::String;
  a.strings = std::move(s);
  return a;
}

static TypedArray numeric(ArrayType t, std::vector<std::int64_t> v) {
  TypedArray a;
  a.type = t;
  a.values = std::move(v);
  return a;
}

TypedArray TypedArray::ofInt32(std::vector<std::int64_t> v) { return numeric(ArrayType::Int32, std::move(v)); }
TypedArray TypedArray::ofInt16(std::vector<std::int64_t> v) { return numeric(ArrayType::Int16, std::move(v)); }
TypedArray TypedArray::ofBytes(std::vector<std::int64_t> v) { return numeric(ArrayType::Byte, std::move(v)); }

// A null array keeps its type but holds no elements; writeArray puts out the count 0 and nothing
// after it.
TypedArray TypedArray::null(ArrayType t) {
  TypedArray a;
  a.type = t;
  a.isNull = true;
  return a;
}

// The name and its digit both map to a type, so "int16" and "2" both give Int16; any other text,
// "" included, throws.
ArrayType arrayTypeFromName(const std::string& name) {
  if (name == "string" || name == "0") return ArrayType::String;
  if (name == "int32" || name == "1") return ArrayType::Int32;
  if (name == "int16" || name == "2") return ArrayType::Int16;
  if (name == "byte" || name == "3") return ArrayType::Byte;
  throw FormatError("unknown array type " + quotedText(name) + " (string, int32, int16 or byte)");
}

// Any type other than Int32 or Int16 gets the byte range, String included.
const FieldRange& elementRange(ArrayType numeric) {
  return numeric == ArrayType::Int32 ? kWordRange : numeric == ArrayType::Int16 ? kShortRange : kByteRange;
}

void writeArrayElements(ByteWriter& w, const TypedArray& a, const std::string& what) {
  if (a.isNull) return;
  // The count limit holds for the bare elements as well as for the counted form.
  checkRange(static_cast<std::int64_t>(a.size()), 0, kMaxCount16, what + " element count");
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::string item = what + "[" + std::to_string(i) + "]";
    switch (a.type) {
      case ArrayType::String:
        // Checked before writeUTF, with a message naming the element, as in "names[3] length".
        checkRange(static_cast<std::int64_t>(a.strings[i].size()), 0, kMaxArrayString, item + " length");
        w.writeUTF(a.strings[i], item);
        break;
      case ArrayType::Int32: w.writeInt(a.values[i], item); break;
      case ArrayType::Int16: w.writeShort(a.values[i], item); break;
      case ArrayType::Byte: w.writeByte(a.values[i], item); break;
    }
  }
}

void writeArray(ByteWriter& w, const TypedArray& a, const std::string& what) {
  w.writeCount(a.isNull ? 0 : static_cast<std::int64_t>(a.size()), what + " element count");
  writeArrayElements(w, a, what);
}

// Copies v into an Int32 TypedArray, then writes it in the counted form.
void writeInt32Array(ByteWriter& w, const std::vector<std::int64_t>& v, const std::string& what) {
  writeArray(w, TypedArray::ofInt32(v), what);
}

void writeInt16Array(ByteWriter& w, const std::vector<std::int64_t>& v, const std::string& what) {
  writeArray(w, TypedArray::ofInt16(v), what);
}

void writeStringArray(ByteWriter& w, const std::vector<std::string>& v, const std::string& what) {
  writeArray(w, TypedArray::ofStrings(v), what);
}

}  // namespace zarnformats
