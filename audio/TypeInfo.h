#pragma once
// Class type ids of the sound engine's interface objects.
#include <cstdint>

namespace e2daudio {

// Case-insensitive string hash used for class type ids: for every byte c,
// h = h * 16777619 (mod 2^32), then h ^= toupper(c).
uint32_t hashClassName(const char* name);

class TypeInfo {
 public:
  virtual uint32_t classTypeId() = 0;

 protected:
  ~TypeInfo() = default;
};

}  // namespace e2daudio
