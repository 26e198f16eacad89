#pragma once
// The length header of arrays made with the program-wide operator new[].
//
// Every block that operator new[] hands out is preceded by a 16-byte header
// whose last 8 bytes are two 32-bit words, both holding the byte count that was
// asked for (modulo 2^32). Keeping the header 16 bytes long keeps the returned
// pointer on the platform's 16-byte allocation alignment. Game code reads an
// array's element count back from these words.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace e2d {

// Size of the header in front of an array (more when the array is over-aligned:
// then the header is as long as the alignment, with the two words at its end).
constexpr std::size_t kArrayHeaderBytes = 16;
// Offsets of the two length words, counted back from the array's first element.
constexpr std::size_t kArrayLengthWordOffsetA = 8;
constexpr std::size_t kArrayLengthWordOffsetB = 4;

// Writes the two length words in front of `array`.
inline void writeArrayByteLength(void* array, std::size_t bytes) {
  const uint32_t word = static_cast<uint32_t>(bytes);
  unsigned char* p = static_cast<unsigned char*>(array);
  std::memcpy(p - kArrayLengthWordOffsetA, &word, sizeof word);
  std::memcpy(p - kArrayLengthWordOffsetB, &word, sizeof word);
}

// The byte count stored in front of an array made with operator new[]; 0 for a
// null array and for a header whose two words disagree (not one of ours).
inline uint32_t arrayByteLength(const void* array) {
  if (array == nullptr) return 0;
  const unsigned char* p = static_cast<const unsigned char*>(array);
  // The compiler takes the array pointer to start its allocation and would
  // treat the header reads as out of bounds; hide where the pointer came from.
  asm("" : "+r"(p));
  uint32_t a = 0;
  uint32_t b = 0;
  std::memcpy(&a, p - kArrayLengthWordOffsetA, sizeof a);
  std::memcpy(&b, p - kArrayLengthWordOffsetB, sizeof b);
  return a == b ? a : 0;
}

// True when arrays of T carry only our header in front of their first element.
// The compiler puts its own element-count cookie after our header for element
// types with a destructor, so the stored byte count would not be a multiple of
// the element size and the pointer it hands back is not the block we made.
template <typename T>
constexpr bool kHasCountableArrays = std::is_trivially_destructible_v<T>;

// Element count of an array made with `new T[n]`; 0 for a null array.
template <typename T>
uint32_t arrayLength(const T* array) {
  static_assert(kHasCountableArrays<T>,
                "arrayLength needs an element type without a destructor: the "
                "compiler prefixes arrays of such types with its own cookie");
  static_assert(sizeof(T) > 0, "arrayLength needs a complete element type");
  return arrayByteLength(array) / static_cast<uint32_t>(sizeof(T));
}

}  // namespace e2d
