#pragma once
// Class type ids: a 32-bit id per class, the case-insensitive hash of the
// class's run-time type name.
#include <cstdint>
#include <typeinfo>

namespace e2d {

// Hash of a zero-terminated text, ignoring the case of ASCII letters:
// h = 0; for each byte c: h = h * 16777619 (mod 2^32), h ^= upper-case c.
// The empty text (and null) gives 0.
uint32_t hashClassName(const char* text);

// Implemented by classes that can tell their class apart at run time.
class TypeInfo {
 public:
  virtual ~TypeInfo() = default;
  virtual uint32_t classTypeId() = 0;
};

// The id of class T, computed on first use and kept. Implementations of
// TypeInfo::classTypeId return classTypeIdOf<TheirClass>().
template <typename T>
uint32_t classTypeIdOf() {
  static const uint32_t id = hashClassName(typeid(T).name());
  return id;
}

}  // namespace e2d
