/*
 * Implements the 16-bit text helpers: length, digit parsing, bounded copy and append, colour-mark
 * stripping, and UTF-8 conversion both ways. Both utf8CharCount and utf8ToWide decode through
 * decodeOne, so the count always matches the number of units written (given room). wideUtf8Size
 * and wideToUtf8 both size their result with utf8Size and encode by the same three ranges.
 * wideToUtf8 allocates with mallocZeroed, so every byte it does not write is zero.
 */
#include "game/runtime/WideText.h"

#include <cstdint>

#include "game/runtime/InputStream.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one character at s (not at its terminator); sets *used to the
// number of bytes it took.
char16_t decodeOne(const unsigned char* s, int* used) {
  unsigned char lead = s[0];
  // The && chains stop at the first byte that is not a continuation, and the terminator is never
  // one, so no byte past it is read. Example: 0xC3 0xA9 gives (3 << 6) | 41 = 233.
  if ((lead & 0xE0) == 0xC0 && isContinuation(s[1])) {
    *used = 2;
    return static_cast<char16_t>(((lead & 31) << 6) | (s[1] & 63));
  }
  if ((lead & 0xF0) == 0xE0 && isContinuation(s[1]) && isContinuation(s[2])) {
    *used = 3;
    return static_cast<char16_t>(((lead & 15) << 12) | ((s[1] & 63) << 6) | (s[2] & 63));
  }
  if ((lead & 0xF8) == 0xF0 && isContinuation(s[1]) && isContinuation(s[2]) &&
      isContinuation(s[3])) {
    *used = 4;
    // The whole 4-byte sequence is consumed, but its code point does not fit in 16 bits, so it
    // becomes U+FFFD.
    return kReplacement;
  }
  *used = 1;
  // A stray continuation byte or the lead of a cut-short sequence becomes one unit of its own
  // value and uses one byte.
  return lead;
}

}  // namespace

int wideLength(const char16_t* text) {
  if (!text) return 0;
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

int wideToInt(const char16_t* text) {
  uint32_t value = 0;
  if (text) {
    // Example: "42" gives 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42. Arithmetic is unsigned, so a long
    // input wraps instead of overflowing.
    for (const char16_t* p = text; *p; ++p) value = value * 10u + (uint32_t{*p} - u'0');
  }
  return static_cast<int32_t>(value);
}

char16_t* wideCopy(char16_t* dest, size_t capacity, const char16_t* src) {
  if (!dest || capacity == 0) return dest;
  size_t i = 0;
  if (src) {
    // Stops one unit short of capacity so the terminator always fits. With capacity 1, dest
    // becomes empty.
    for (; i + 1 < capacity && src[i]; ++i) dest[i] = src[i];
  }
  dest[i] = 0;
  return dest;
}

char16_t* wideConcat(char16_t* dest, size_t capacity, const char16_t* src) {
  if (!dest || capacity == 0) return dest;
  size_t end = 0;
  while (end < capacity && dest[end]) ++end;
  if (end == capacity) {  // not terminated within its capacity: end it there
    dest[capacity - 1] = 0;
    return dest;
  }
  // Copies into the space left after dest's text. If dest already holds capacity - 1 units, the
  // copy gets capacity 1 and writes only the terminator.
  wideCopy(dest + end, capacity - end, src);
  return dest;
}

char16_t* stripColorMarks(const char16_t* src, char16_t* dest, size_t capacity) {
  if (!dest || capacity == 0) return dest;
  size_t out = 0;
  size_t len = static_cast<size_t>(wideLength(src));
  size_t i = 0;
  auto put = [&](char16_t u) {
    // Once only the terminator's slot is left, further units are dropped while the loop keeps
    // reading src, so long input is cut, not overrun.
    if (out + 1 < capacity) dest[out++] = u;
  };
  while (i < len) {
    bool mark = false;
    if (src[i] == u'|') {
      i += 1;
      mark = true;
    } else if (src[i] == u'&' && i + 1 < len && src[i + 1] >= u'0' && src[i + 1] <= u'9') {
      // Example: for "&3red" the '&' and '3' are skipped, then 'r' is copied without being
      // checked.
      i += 2;
      mark = true;
    }
    // The unit after a mark is copied as it is (at the very end: the 0 unit).
    if (mark && i >= len) break;
    put(src[i]);
    i += 1;
  }
  dest[out] = 0;
  return dest;
}

namespace {

size_t utf8Size(const char16_t* text) {
  size_t size = 1;
  // Starts at 1 for the terminating zero.
  for (const char16_t* p = text; *p; ++p) size += *p <= 127 ? 1 : *p <= 2047 ? 2 : 3;
  return size;
}

}  // namespace

int wideUtf8Size(const char16_t* text) {
  if (!text) return 0;
  size_t size = utf8Size(text);
  // Clamps to INT32_MAX so a huge text cannot yield a negative size.
  return size > INT32_MAX ? INT32_MAX : static_cast<int>(size);
}

int utf8CharCount(const char* text) {
  if (!text) return 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  // Starts at 1 to count the 0 unit that utf8ToWide writes.
  int count = 1;
  while (*s) {
    int used = 1;
    decodeOne(s, &used);
    s += used;
    ++count;
  }
  return count;
}

char16_t* utf8ToWide(const char* text, char16_t* buffer, size_t capacity) {
  if (!buffer || capacity == 0) return buffer;
  size_t out = 0;
  if (text) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    while (*s && out + 1 < capacity) {
      int used = 1;
      buffer[out++] = decodeOne(s, &used);
      s += used;
    }
  }
  buffer[out] = 0;
  return buffer;
}

char* wideToUtf8(const char16_t* text) {
  if (!text) return nullptr;
  // The text, its terminating zero and one more zero byte.
  size_t size = utf8Size(text) + 1;
  // Only the text bytes are written, so the zeroed allocation supplies both trailing zero bytes.
  unsigned char* out = static_cast<unsigned char*>(mallocZeroed(size));
  if (!out) return nullptr;
  size_t o = 0;
  for (const char16_t* p = text; *p; ++p) {
    char16_t u = *p;
    if (u <= 127) {
      out[o++] = static_cast<unsigned char>(u);
    } else if (u <= 2047) {
      out[o++] = static_cast<unsigned char>(0xC0 | (u >> 6));
      out[o++] = static_cast<unsigned char>(0x80 | (u & 63));
    } else {
      // Every unit above 2047 gets three bytes, and a surrogate half is encoded on its own.
      out[o++] = static_cast<unsigned char>(0xE0 | (u >> 12));
      out[o++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 63));
      out[o++] = static_cast<unsigned char>(0x80 | (u & 63));
    }
  }
  return reinterpret_cast<char*>(out);
}
