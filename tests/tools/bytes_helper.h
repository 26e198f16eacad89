/*
 * Builds byte buffers from int lists and renders them as uppercase hex for test failure messages.
 */
#pragma once
// Small helpers for comparing written bytes with hand-made expectations.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarntest {

inline zarnformats::Bytes bytesOf(std::initializer_list<int> v) {
  zarnformats::Bytes b;
  // Each int is cut to its low 8 bits, so 256 becomes 0.
  for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
  return b;
}

inline std::string hex(const zarnformats::Bytes& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i) s += ' ';
    // High nibble then low nibble: {1, 255} renders as "01 FF".
    s += digits[b[i] >> 4];
    s += digits[b[i] & 15];
  }
  return s;
}

}  // namespace zarntest
