#pragma once
// Big-endian byte writer with the value encodings the game's input stream reads:
// bytes, booleans, 16- and 32-bit integers, IEEE singles, strings (unsigned
// 16-bit length then the raw UTF-8 bytes) and raw bytes. No alignment, no padding.
//
// Every write checks its value against what the field can hold and throws
// FormatError instead of wrapping. A writer may be given a limit (the save block
// size); a write that would pass it throws before storing anything.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tools/formats/FieldRange.h"
#include "tools/formats/FormatError.h"

namespace zarnformats {

using Bytes = std::vector<std::uint8_t>;

// Throws FormatError("<what>: <v> is out of range <lo>..<hi>") unless lo <= v <= hi.
void checkRange(std::int64_t v, std::int64_t lo, std::int64_t hi, const std::string& what);
inline void checkRange(std::int64_t v, const FieldRange& r, const std::string& what) { checkRange(v, r.lo, r.hi, what); }

// Largest element count or length a signed 16-bit count field can hold.
constexpr std::int64_t kMaxCount16 = kCountRange.hi;

class ByteWriter {
 public:
  static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

  explicit ByteWriter(std::size_t limit = kUnbounded) : limit_(limit) {}

  // One byte; -128..255 (read back signed).
  void writeByte(std::int64_t v, const std::string& what = "byte");
  // 1 for true, 0 for false.
  void writeBoolean(bool b);
  // Two bytes, high first; -32768..65535 (read back signed or unsigned).
  void writeShort(std::int64_t v, const std::string& what = "short");
  // Four bytes, high first; any signed or unsigned 32-bit value.
  void writeInt(std::int64_t v, const std::string& what = "int");
  // The IEEE single bit pattern, high byte first; finite values within float range.
  void writeFloat(double v, const std::string& what = "float");
  // Unsigned 16-bit byte length (at most 65,535), then the bytes.
  void writeUTF(const std::string& text, const std::string& what = "string");
  // A signed 16-bit element count, 0..32767.
  void writeCount(std::int64_t n, const std::string& what = "count");
  void writeBytes(const void* data, std::size_t n);
  void writeBytes(const Bytes& b) { writeBytes(b.data(), b.size()); }

  std::size_t size() const { return bytes_.size(); }
  std::size_t limit() const { return limit_; }
  const Bytes& bytes() const { return bytes_; }
  Bytes take() { return std::move(bytes_); }

 private:
  void need(std::size_t n);
  void put16(std::uint32_t v);
  void put32(std::uint32_t v);

  Bytes bytes_;
  std::size_t limit_;
};

}  // namespace zarnformats
