/*
 * Builds compressed and encoded test inputs with zlib itself. deflateWith compresses a whole
 * string in one level-9 deflate call; the window bits choose zlib, gzip or raw framing, and a
 * preset dictionary can be added. encode64 writes standard padded base64. Both are inline header
 * helpers, and deflateWith reports zlib failures through gtest expectations instead of return
 * codes.
 */
#pragma once
// Compressed fixtures made with zlib itself, and base64 text.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace zarntest {

// Deflates with the given window bits: 15 zlib, 31 gzip, -15 raw deflate;
// an optional preset dictionary.
inline std::string deflateWith(const std::string& data, int windowBits,
                               const std::string& dictionary = std::string()) {
  z_stream s{};
  EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // zlib accepts a preset dictionary only after init and before the first deflate call, so it is
  // set here.
  if (!dictionary.empty()) {
    deflateSetDictionary(&s, reinterpret_cast<const Bytef*>(dictionary.data()),
                         static_cast<uInt>(dictionary.size()));
  }
  // The buffer is sized from deflateBound plus 64 spare bytes so that one Z_FINISH call can finish
  // the stream; it is then cut to total_out.
  std::string out(deflateBound(&s, data.size()) + 64, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// Standard base64 encoding, for building inputs.
inline std::string encode64(const std::string& in) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Each full group of three bytes becomes four characters, one for each 6-bit slice at shifts 18,
  // 12, 6 and 0.
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += alphabet[(v >> k) & 63];
  }
  // One leftover byte gives two characters and "==", two give three and "=": for example "M"
  // becomes "TQ==".
  if (in.size() - i == 1) {
    uint32_t v = uint8_t(in[i]) << 16;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += "==";
  } else if (in.size() - i == 2) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
    for (int k = 18; k >= 6; k -= 6) out += alphabet[(v >> k) & 63];
    out += "=";
  }
  return out;
}

}  // namespace zarntest
