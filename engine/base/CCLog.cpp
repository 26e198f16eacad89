#include "engine/base/CCLog.h"

#include <cstdarg>
#include <cstdio>

namespace e2d {

namespace {
// Room for the longest message kept (16,383 characters), its terminator and
// one spare zero byte.
constexpr size_t kLogBufferSize = 16 * 1024 + 1;
constexpr size_t kLogFormatLimit = 16 * 1024;
}  // namespace

void engineLog(const char* format, ...) {
  std::printf("e2d: ");
  char buffer[kLogBufferSize];
  buffer[0] = '\0';  // what is printed if formatting fails
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kLogFormatLimit, format, args);
  va_end(args);
  std::printf("%s", buffer);
  std::printf("\n");
}

}  // namespace e2d
