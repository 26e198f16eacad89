/*
 * Implements the checked big-endian writes. Each public write first tests its value against the
 * field's range, then need() tests the block limit, then the bytes are appended high byte first.
 * Every check runs before any byte is stored, so a write that throws leaves the buffer unchanged.
 */
#include "tools/formats/ByteWriter.h"

#include <cstring>

namespace zarnformats {

void checkRange(std::int64_t v, std::int64_t lo, std::int64_t hi, const std::string& what) {
  if (v < lo || v > hi) {
    throw FormatError(what + ": " + std::to_string(v) + " is out of range " + std::to_string(lo) +
                      ".." + std::to_string(hi));
  }
}

// Compares size against limit_ - n instead of adding size + n, so nothing wraps when limit_ is
// kUnbounded. With limit 10, size 9 and n 2, 9 > 8 throws.
void ByteWriter::need(std::size_t n) {
  if (n > limit_ || bytes_.size() > limit_ - n) {
    throw FormatError("writing " + std::to_string(n) + " more bytes at offset " +
                      std::to_string(bytes_.size()) + " passes the block size of " +
                      std::to_string(limit_) + " bytes");
  }
}

void ByteWriter::put16(std::uint32_t v) {
  need(2);
  bytes_.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void ByteWriter::put32(std::uint32_t v) {
  need(4);
  for (int s = 24; s >= 0; s -= 8) bytes_.push_back(static_cast<std::uint8_t>((v >> s) & 0xFF));
}

void ByteWriter::writeByte(std::int64_t v, const std::string& what) {
  checkRange(v, kByteRange, what);
  need(1);
  // Masking the two's-complement value keeps the low byte: -1 becomes 0xFF, and 200 becomes 0xC8.
  bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) & 0xFF));
}

void ByteWriter::writeBoolean(bool b) { writeByte(b ? 1 : 0); }

void ByteWriter::writeShort(std::int64_t v, const std::string& what) {
  checkRange(v, kShortRange, what);
  // -2 masks to 0xFFFE and is written FF FE, and 65535 gives the same bytes as -1.
  put16(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) & 0xFFFF));
}

void ByteWriter::writeInt(std::int64_t v, const std::string& what) {
  checkRange(v, kWordRange, what);
  put32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu));
}

void ByteWriter::writeFloat(double v, const std::string& what) {
  if (!kFloatRange.holds(v)) {
    throw FormatError(what + ": " + std::to_string(v) + " does not fit a 32-bit float");
  }
  float f = static_cast<float>(v);
  std::uint32_t bits = 0;
  // Copies the float's bit pattern into an integer without breaking aliasing rules, so put32 can
  // write it high byte first.
  std::memcpy(&bits, &f, sizeof bits);
  put32(bits);
}

void ByteWriter::writeUTF(const std::string& text, const std::string& what) {
  checkRange(static_cast<std::int64_t>(text.size()), kTextLengthRange, what + " length");
  // Reserves room for both the length and the text, so a length prefix is never stored without its
  // bytes. For example, "ab" is written 00 02 61 62.
  need(2 + text.size());
  put16(static_cast<std::uint32_t>(text.size()));
  writeBytes(text.data(), text.size());
}

void ByteWriter::writeCount(std::int64_t n, const std::string& what) {
  checkRange(n, kCountRange, what);
  put16(static_cast<std::uint32_t>(n));
}

void ByteWriter::writeBytes(const void* data, std::size_t n) {
  need(n);
  const auto* p = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
}

}  // namespace zarnformats
