/*
 * Decodes one UTF-8 sequence: the lead byte fixes the length and its payload bits, and each
 * continuation byte adds six more bits.
 */
#include "engine/base/Utf8Sequence.h"

namespace e2d {

int decodeUtf8Sequence(const unsigned char* p, std::size_t available, char32_t* code) {
  if (available == 0) return 0;
  const unsigned char lead = p[0];
  int extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    value = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return 0;
  }
  for (int i = 1; i <= extra; ++i) {
    // The bound is checked before the byte is read, so nothing past `available` is touched.
    if (std::size_t(i) >= available || (p[i] & 0xC0) != 0x80) return 0;
    // For C3 A9 the lead gives 3 and the continuation 0x29; (3 << 6) | 0x29 = 0xE9, length 2.
    value = (value << 6) | (p[i] & 0x3F);
  }
  *code = value;
  return 1 + extra;
}

}  // namespace e2d
