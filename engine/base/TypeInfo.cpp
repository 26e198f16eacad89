/*
 * This is the case-insensitive multiply-then-xor hash behind class type ids; letters are
 * upper-cased first, so "Node" and "NODE" hash alike.
 */
#include "engine/base/TypeInfo.h"

namespace e2d {

uint32_t hashClassName(const char* text) {
  uint32_t h = 0;
  if (text == nullptr) return h;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    unsigned char c = *p;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    h = h * 16777619u;
    h ^= c;
  }
  return h;
}

}  // namespace e2d
