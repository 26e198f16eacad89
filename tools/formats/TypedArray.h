#pragma once
// Typed arrays as the game reads them: type 0 strings, 1 int32, 2 int16, 3 bytes.
// On a stream a counted array is a signed 16-bit element count followed by the
// elements; a string element is a 16-bit length followed by its bytes. A null or
// empty array is written as the count 0 (the reader gives it back as none).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

enum class ArrayType : int { String = 0, Int32 = 1, Int16 = 2, Byte = 3 };

// Longest string element of a typed array (its length field is a 16-bit count).
constexpr std::int64_t kMaxArrayString = kMaxCount16;

struct TypedArray {
  ArrayType type = ArrayType::Int32;
  bool isNull = false;                // written as count 0, like an empty array
  std::vector<std::string> strings;   // elements of a String array
  std::vector<std::int64_t> values;   // elements of the numeric types

  std::size_t size() const { return type == ArrayType::String ? strings.size() : values.size(); }

  static TypedArray ofStrings(std::vector<std::string> s);
  static TypedArray ofInt32(std::vector<std::int64_t> v);
  static TypedArray ofInt16(std::vector<std::int64_t> v);
  static TypedArray ofBytes(std::vector<std::int64_t> v);
  static TypedArray null(ArrayType t);
};

// "string", "int32", "int16", "byte" (or their numbers 0-3) -> type; throws otherwise.
ArrayType arrayTypeFromName(const std::string& name);

// The values an element of a numeric type holds (a word, two bytes, a byte).
const FieldRange& elementRange(ArrayType numeric);

// The counted form: count, then the elements. Refuses more than 32767 elements.
void writeArray(ByteWriter& w, const TypedArray& a, const std::string& what = "array");

// The elements alone, for readers that are handed the count (which must be 1 or
// more: a count below 1 makes the reader take one from the stream).
void writeArrayElements(ByteWriter& w, const TypedArray& a, const std::string& what = "array");

// Shorthands for the counted numeric and string forms used all over the packs.
void writeInt32Array(ByteWriter& w, const std::vector<std::int64_t>& v, const std::string& what);
void writeInt16Array(ByteWriter& w, const std::vector<std::int64_t>& v, const std::string& what);
void writeStringArray(ByteWriter& w, const std::vector<std::string>& v, const std::string& what);

}  // namespace zarnformats
