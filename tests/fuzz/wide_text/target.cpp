// The game's 16-bit texts: the input as UTF-8 turned into 16-bit text, and as
// 16-bit text measured, converted, stripped of colour marks and read as a
// number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/runtime/WideText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> utf8(data, data + size);
  utf8.push_back('\0');
  utf8CharCount(utf8.data());
  std::vector<char16_t> converted(size + 1);
  utf8ToWide(utf8.data(), converted.data(), converted.size());
  utf8ToWide(utf8.data(), converted.data(), 4);

  std::vector<char16_t> wide(size / 2 + 1, u'\0');
  if (size >= 2) std::memcpy(wide.data(), data, size / 2 * 2);
  wideLength(wide.data());
  wideToInt(wide.data());
  wideUtf8Size(wide.data());
  std::free(wideToUtf8(wide.data()));
  std::vector<char16_t> stripped(wide.size());
  stripColorMarks(wide.data(), stripped.data(), stripped.size());
  std::vector<char16_t> joined(8, u'\0');
  wideCopy(joined.data(), joined.size(), wide.data());
  wideConcat(joined.data(), joined.size(), wide.data());
  return 0;
}
