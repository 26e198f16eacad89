// The program-wide allocation functions: zero fill, the array length header,
// alignment, null deletes and refusal of sizes that cannot be allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "engine/base/ArrayLength.h"

namespace {

// Keeps the compiler from proving an allocation unused and dropping it.
template <typename T>
T* escape(T* p) {
  asm volatile("" : : "g"(p) : "memory");
  return p;
}

uint32_t wordBefore(const void* array, std::size_t offset) {
  uint32_t word = 0;
  const unsigned char* p = static_cast<const unsigned char*>(array);
  asm("" : "+r"(p));  // the header lies before the allocation the compiler knows of
  std::memcpy(&word, p - offset, sizeof word);
  return word;
}

bool allZero(const void* p, std::size_t bytes) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < bytes; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

struct Plain {
  int a;
  double b;
  char text[37];
  void* p;
};

struct alignas(64) Wide {
  unsigned char bytes[100];
};

TEST(ZeroFillAllocation, SingleObjectsStartZeroedEvenInReusedMemory) {
  // Dirty a block and give it back, so a later block of that size is likely to
  // reuse the same memory.
  for (int round = 0; round < 4; ++round) {
    unsigned char* dirty = escape(static_cast<unsigned char*>(::operator new(sizeof(Plain))));
    std::memset(dirty, 0xAB, sizeof(Plain));
    ::operator delete(dirty);
    Plain* plain = escape(new Plain);
    EXPECT_TRUE(allZero(plain, sizeof *plain));
    EXPECT_EQ(plain->a, 0);
    EXPECT_EQ(plain->b, 0.0);
    EXPECT_EQ(plain->p, nullptr);
    delete plain;
  }
}

// A constructor that sets one member and leaves the other to the zero fill,
// as engine classes do.
struct PartlySet {
  int set;
  int left;
  PartlySet() : set(7) {}
};

// Made and read in one function with nothing in between, so an optimiser that
// takes a fresh block for undefined could fold the read away; the build's
// compiler flags must keep it from doing so.
TEST(ZeroFillAllocation, MembersAConstructorLeavesAloneReadAsZeroWhereTheyAreMade) {
  PartlySet* object = new PartlySet;
  const int left = object->left;
  delete object;
  int* numbers = new int[4];
  const int third = numbers[2];
  delete[] numbers;
  EXPECT_EQ(left, 0);
  EXPECT_EQ(third, 0);
}

TEST(ZeroFillAllocation, ArraysStartZeroedAndCarryTheirByteLengthTwice) {
  for (int round = 0; round < 4; ++round) {
    int* dirty = escape(new int[10]);
    std::memset(dirty, 0xCD, 10 * sizeof(int));
    delete[] dirty;
    int* numbers = escape(new int[10]);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(numbers[i], 0) << i;
    EXPECT_EQ(wordBefore(numbers, 8), 40u);
    EXPECT_EQ(wordBefore(numbers, 4), 40u);
    delete[] numbers;
  }
}

TEST(ZeroFillAllocation, ArrayHeaderHoldsTheRequestedByteCount) {
  struct Case {
    std::size_t bytes;
  } cases[] = {{0}, {1}, {7}, {16}, {40}, {4095}, {1 << 20}};
  for (const Case& c : cases) {
    void* array = escape(::operator new[](c.bytes));
    EXPECT_EQ(wordBefore(array, 8), c.bytes);
    EXPECT_EQ(wordBefore(array, 4), c.bytes);
    EXPECT_TRUE(allZero(array, c.bytes)) << c.bytes;
    ::operator delete[](array);
  }
}

TEST(ZeroFillAllocation, PointersKeepSixteenByteAlignment) {
  for (std::size_t bytes : {1u, 3u, 8u, 17u, 100u, 1000u}) {
    void* single = escape(::operator new(bytes));
    void* array = escape(::operator new[](bytes));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(single) % 16, 0u) << bytes;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array) % 16, 0u) << bytes;
    ::operator delete(single);
    ::operator delete[](array);
  }
}

TEST(ZeroFillAllocation, DeletingNullIsHarmless) {
  int* none = escape(static_cast<int*>(nullptr));
  delete none;
  int* noArray = escape(static_cast<int*>(nullptr));
  delete[] noArray;
  ::operator delete(nullptr, std::size_t{4});
  ::operator delete[](nullptr, std::size_t{4});
  ::operator delete(nullptr, std::align_val_t{64});
  ::operator delete[](nullptr, std::align_val_t{64});
  ::operator delete[](nullptr, std::nothrow);
  SUCCEED();
}

TEST(ZeroFillAllocation, SizesThatCannotBeHeldFailLoudly) {
  volatile std::size_t huge = SIZE_MAX;
  volatile std::size_t justBelowHeader = SIZE_MAX - 4;
  volatile std::size_t beyondPointerRange = static_cast<std::size_t>(PTRDIFF_MAX) + 1;
  EXPECT_THROW(escape(::operator new[](huge)), std::bad_alloc);
  EXPECT_THROW(escape(::operator new[](justBelowHeader)), std::bad_alloc);
  EXPECT_THROW(escape(::operator new[](beyondPointerRange)), std::bad_alloc);
  EXPECT_THROW(escape(::operator new(huge)), std::bad_alloc);
  EXPECT_THROW(escape(::operator new(huge, std::align_val_t{64})), std::bad_alloc);
  EXPECT_THROW(escape(::operator new[](huge, std::align_val_t{64})), std::bad_alloc);
  EXPECT_EQ(escape(::operator new[](huge, std::nothrow)), nullptr);
  EXPECT_EQ(escape(::operator new(huge, std::nothrow)), nullptr);
  EXPECT_EQ(escape(::operator new[](justBelowHeader, std::align_val_t{32}, std::nothrow)), nullptr);
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator stops the program on requests this large instead
// of answering null, so this runs in the plain build only.
int newHandlerCalls = 0;

TEST(ZeroFillAllocation, ExhaustionCallsTheNewHandlerThenThrows) {
  newHandlerCalls = 0;
  std::set_new_handler([] {
    ++newHandlerCalls;
    std::set_new_handler(nullptr);
  });
  // Passes the size checks, but no C allocator can supply it.
  volatile std::size_t enormous = static_cast<std::size_t>(PTRDIFF_MAX) - 64;
  EXPECT_THROW(escape(::operator new[](enormous)), std::bad_alloc);
  EXPECT_EQ(newHandlerCalls, 1);
  EXPECT_EQ(escape(::operator new(enormous, std::nothrow)), nullptr);
  EXPECT_EQ(escape(::operator new[](enormous, std::align_val_t{64}, std::nothrow)), nullptr);
  EXPECT_EQ(newHandlerCalls, 1);
}
#endif

TEST(ZeroFillAllocation, NothrowVariantsZeroFillAndCarryTheHeader) {
  Plain* plain = escape(new (std::nothrow) Plain);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(allZero(plain, sizeof *plain));
  delete plain;
  short* shorts = escape(new (std::nothrow) short[6]);
  ASSERT_NE(shorts, nullptr);
  EXPECT_EQ(e2d::arrayLength(shorts), 6u);
  EXPECT_TRUE(allZero(shorts, 12));
  delete[] shorts;
}

TEST(ZeroFillAllocation, OverAlignedObjectsAndArraysWork) {
  for (int round = 0; round < 3; ++round) {
    Wide* one = escape(new Wide);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(one) % 64, 0u);
    EXPECT_TRUE(allZero(one, sizeof *one));
    std::memset(one, 0xEE, sizeof *one);
    delete one;

    Wide* many = escape(new Wide[3]);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(many) % 64, 0u);
    EXPECT_TRUE(allZero(many, 3 * sizeof(Wide)));
    EXPECT_EQ(e2d::arrayLength(many), 3u);
    std::memset(many, 0xEE, 3 * sizeof(Wide));
    delete[] many;

    // Explicit calls with alignments at and above the default.
    for (std::size_t align : {16u, 32u, 128u, 4096u}) {
      void* block = escape(::operator new(50, std::align_val_t{align}));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % align, 0u);
      EXPECT_TRUE(allZero(block, 50));
      ::operator delete(block, 50, std::align_val_t{align});
      void* array = escape(::operator new[](50, std::align_val_t{align}));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array) % align, 0u);
      EXPECT_EQ(e2d::arrayByteLength(array), 50u);
      ::operator delete[](array, 50, std::align_val_t{align});
    }
  }
}

TEST(ZeroFillAllocation, StandardContainersGoThroughTheReplacement) {
  std::string text(200, 'x');
  text.clear();
  text.shrink_to_fit();
  std::string grown;
  grown.reserve(300);
  // The buffer beyond the terminator was never written by the string.
  EXPECT_TRUE(allZero(grown.data(), 300));
}

struct WithDestructor {
  ~WithDestructor() {}
  int value;
};

TEST(ArrayLength, CountsElementsOfPlainArrays) {
  struct Pair {
    short a, b;
  };
  int* ints = escape(new int[10]);
  double* doubles = escape(new double[3]);
  char* bytes = escape(new char[0]);
  Pair* pairs = escape(new Pair[7]);
  void** pointers = escape(new void*[5]);
  int(*rows)[4] = escape(new int[6][4]);
  EXPECT_EQ(e2d::arrayLength(ints), 10u);
  EXPECT_EQ(e2d::arrayLength(doubles), 3u);
  EXPECT_EQ(e2d::arrayLength(bytes), 0u);
  EXPECT_EQ(e2d::arrayLength(pairs), 7u);
  EXPECT_EQ(e2d::arrayLength(pointers), 5u);
  EXPECT_EQ(e2d::arrayLength(rows), 6u);
  EXPECT_EQ(e2d::arrayLength(static_cast<const int*>(nullptr)), 0u);
  delete[] ints;
  delete[] doubles;
  delete[] bytes;
  delete[] pairs;
  delete[] pointers;
  delete[] rows;
}

TEST(ArrayLength, DisagreeingWordsMeanNoLengthHeader) {
  alignas(16) unsigned char fake[32] = {};
  const uint32_t a = 40, b = 41;
  std::memcpy(fake + 8, &a, 4);
  std::memcpy(fake + 12, &b, 4);
  EXPECT_EQ(e2d::arrayByteLength(fake + 16), 0u);
  std::memcpy(fake + 12, &a, 4);
  EXPECT_EQ(e2d::arrayByteLength(fake + 16), 40u);
}

TEST(ArrayLength, RefusesElementTypesWithDestructors) {
  // arrayLength<T> fails to compile for these (see the static_assert).
  static_assert(e2d::kHasCountableArrays<int>);
  static_assert(e2d::kHasCountableArrays<const char*>);
  static_assert(e2d::kHasCountableArrays<Plain>);
  static_assert(!e2d::kHasCountableArrays<WithDestructor>);
  static_assert(!e2d::kHasCountableArrays<std::string>);
  // Why: the compiler puts its own count in front of such arrays, so the block
  // our header describes is larger than the elements.
  WithDestructor* objects = escape(new WithDestructor[4]);
  EXPECT_NE(e2d::arrayByteLength(objects), 4 * sizeof(WithDestructor));
  delete[] objects;
}

}  // namespace
