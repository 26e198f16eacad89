/*
 * Holds the decimal formatting, colour unpacking and random draws. Every draw goes through one
 * replaceable source function held in a function-local static.
 */
#include "game/runtime/RuntimeUtils.h"

#include <algorithm>
#include <cstdlib>

namespace {

int platformRand() { return std::rand(); }

RandomSource& currentSource() {
  // Built on first call, so the source already holds platformRand before anything can draw from it
  // or replace it.
  static RandomSource source = platformRand;
  return source;
}

}  // namespace

char* intToDecimal(char* buffer, int n) {
  if (!buffer) return nullptr;
  if (n < 0) n = 0;
  char digits[9];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 && count < 9);
  for (int i = 0; i < count; ++i) buffer[i] = digits[count - 1 - i];
  buffer[count] = '\0';
  return buffer;
}

e2d::CCColorRGB rgbToColor3(int rgb) {
  // Each cast keeps one byte: 0x336699 gives 0x33, 0x66 and 0x99.
  return e2d::makeColorRGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                           static_cast<uint8_t>(rgb));
}

void setRandomSource(RandomSource source) { currentSource() = source ? source : platformRand; }

int randomInt() { return currentSource()(); }

int randomBelow(int n) {
  if (n == 0) return 0;
  // In 64 bits, and kept non-negative, whatever a replaced source answers.
  int64_t m = static_cast<int64_t>(randomInt()) % n;
  // The remainder takes the dividend's sign: a source answer of -7 with n 5 gives -2, raised to 3.
  // For a negative n the result lies in 0 .. |n| - 1.
  if (m < 0) m += n > 0 ? n : -static_cast<int64_t>(n);
  return static_cast<int>(m);
}

int randomBetween(int a, int b) {
  int lo = std::min(a, b);
  int hi = std::max(a, b);
  // The draw comes before the lo == hi test, so each call advances the source by exactly one
  // number.
  int r = randomInt();
  if (lo == hi) return lo;
  // Worked in 64 bits: the span of two ints need not fit in one.
  int64_t span = static_cast<int64_t>(hi) - lo;
  int64_t offset = static_cast<int64_t>(r) % span;
  if (offset < 0) offset += span;
  // Example: a 10 and b 3 give lo 3 and a span of 7. A draw of 20 gives 6, so the result is 9; hi
  // itself never comes.
  return static_cast<int>(lo + offset);
}
