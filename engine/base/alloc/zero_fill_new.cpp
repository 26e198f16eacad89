// The program-wide allocation functions.
//
// Every block handed out by a new-expression starts zero-filled: engine and game
// classes leave the members their constructors do not set at zero and rely on
// it. Array blocks carry a length header (see engine/base/ArrayLength.h) that
// game code reads to learn an array's element count.
//
// Blocks come from the C allocator (calloc / aligned_alloc), so tools that watch
// malloc and free still see every allocation. All variants of operator new and
// delete are replaced together so that a block is always given back by the
// function that matches the way it was made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/ArrayLength.h"

namespace {

// No allocator can hand out more than PTRDIFF_MAX bytes; refusing larger
// requests up front also keeps header arithmetic from wrapping around.
constexpr std::size_t kLargestBlock = static_cast<std::size_t>(PTRDIFF_MAX);

[[noreturn]] void failAllocation() { throw std::bad_alloc(); }

// Zero-filled block of `bytes` (at least 1) aligned to `align`, or null when the
// C allocator has nothing left. `align` is a power of two; 0 means the default.
void* tryZeroedBlock(std::size_t bytes, std::size_t align) {
  if (bytes == 0) bytes = 1;
  if (align <= alignof(std::max_align_t)) return std::calloc(1, bytes);
  if (bytes > kLargestBlock - align) return nullptr;
  const std::size_t rounded = (bytes + align - 1) & ~(align - 1);
  void* block = std::aligned_alloc(align, rounded);
  if (block != nullptr) std::memset(block, 0, rounded);
  return block;
}

// As the standard asks of operator new: call the new-handler until it gives up,
// then fail with std::bad_alloc.
void* zeroedBlock(std::size_t bytes, std::size_t align) {
  if (bytes > kLargestBlock) failAllocation();
  for (;;) {
    if (void* block = tryZeroedBlock(bytes, align)) return block;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) failAllocation();
    handler();
  }
}

// Header in front of an array of the given alignment: 16 bytes, or the
// alignment itself when that is larger, so the elements stay aligned.
std::size_t arrayHeaderFor(std::size_t align) {
  return align > e2d::kArrayHeaderBytes ? align : e2d::kArrayHeaderBytes;
}

void* newArray(std::size_t bytes, std::size_t align) {
  const std::size_t header = arrayHeaderFor(align);
  if (bytes > kLargestBlock - header) failAllocation();
  unsigned char* block = static_cast<unsigned char*>(zeroedBlock(bytes + header, align));
  void* array = block + header;
  e2d::writeArrayByteLength(array, bytes);
  return array;
}

void deleteArray(void* array, std::size_t align) {
  if (array == nullptr) return;
  std::free(static_cast<unsigned char*>(array) - arrayHeaderFor(align));
}

std::size_t alignOf(std::align_val_t align) { return static_cast<std::size_t>(align); }

}  // namespace

// Single objects.
void* operator new(std::size_t bytes) { return zeroedBlock(bytes, 0); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return zeroedBlock(bytes, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t bytes, std::align_val_t align) {
  return zeroedBlock(bytes, alignOf(align));
}
void* operator new(std::size_t bytes, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return zeroedBlock(bytes, alignOf(align));
  } catch (...) {
    return nullptr;
  }
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

// Arrays.
void* operator new[](std::size_t bytes) { return newArray(bytes, 0); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return newArray(bytes, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t bytes, std::align_val_t align) {
  return newArray(bytes, alignOf(align));
}
void* operator new[](std::size_t bytes, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return newArray(bytes, alignOf(align));
  } catch (...) {
    return nullptr;
  }
}

void operator delete[](void* array) noexcept { deleteArray(array, 0); }
void operator delete[](void* array, std::size_t) noexcept { deleteArray(array, 0); }
void operator delete[](void* array, const std::nothrow_t&) noexcept { deleteArray(array, 0); }
void operator delete[](void* array, std::align_val_t align) noexcept {
  deleteArray(array, alignOf(align));
}
void operator delete[](void* array, std::size_t, std::align_val_t align) noexcept {
  deleteArray(array, alignOf(align));
}
void operator delete[](void* array, std::align_val_t align, const std::nothrow_t&) noexcept {
  deleteArray(array, alignOf(align));
}
