/*
 * Computes the case-insensitive class-name hash declared in the header; a null name and an empty
 * name both hash to 0.
 */
#include "audio/TypeInfo.h"

#include <cctype>

namespace e2daudio {

uint32_t hashClassName(const char* name) {
  uint32_t h = 0;
  if (!name) return h;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    h = h * 16777619u;
    h ^= static_cast<uint32_t>(std::toupper(*p)) & 0xFFu;
  }
  return h;
}

}  // namespace e2daudio
