#include "game/runtime/RuntimeLog.h"

#include <cstdarg>
#include <cstdio>

void runtimeLog(const char* format, ...) {
  // Same shape as the engine log: a 16 KB line, longer text is cut.
  char line[16 * 1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::printf("e2d: %s\n", line);
  std::fflush(stdout);
}
