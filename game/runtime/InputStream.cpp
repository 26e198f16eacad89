/*
 * Loads a whole file, or one slice of a resource file, into a heap buffer that the stream adopts,
 * then decodes big-endian values from it. Every read goes through take, which bounds it by limit_.
 * On an overrun, take sets the failure flag and pins the position at the limit, so every later
 * read yields zeros until the next open. Save names are read as one fixed block from the writable
 * folder; all other names come from the language's resource folder.
 */
#include "game/runtime/InputStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/base/CCLog.h"
#include "engine/platform/CCCompression.h"
#include "engine/platform/CCFileUtils.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/SaveBlock.h"
#include "host/regular_file.h"

void* mallocZeroed(size_t size) { return std::calloc(1, size); }

namespace RVX {
namespace {

// Reads at most one save block of a file into a fresh zero-filled block (a
// short file leaves the rest zero, a longer one is cut: the loaders refuse
// any file but one of exactly a block). Null when the file is missing or
// refused: no regular file (a FIFO is never waited on) or unreadable.
uint8_t* readSaveBlock(const std::string& path, host::FileStatus* status) {
  host::RegularFile file(path);
  *status = file.status();
  if (!file.isOpen()) return nullptr;
  uint8_t* block = new uint8_t[kSaveBlockSize]();
  // A negative count is a read error: the block is freed and the status becomes kRefused, so the
  // caller can tell a damaged file from a missing one.
  if (file.read(block, kSaveBlockSize) < 0) {
    delete[] block;
    *status = host::FileStatus::kRefused;
    return nullptr;
  }
  return block;
}

// The path of the resource file `name` of the language's folder, found
// through the engine's search paths.
std::string resourcePath(const char* name) {
  return e2d::CCFileUtils::shared()->resolveFullPath(std::string(languageFolder()) + name);
}

}  // namespace

InputStream::InputStream() = default;

InputStream::~InputStream() { release(); }

void InputStream::release() {
  delete[] buffer_;
  buffer_ = nullptr;
}

void InputStream::adopt(uint8_t* buffer, uint64_t length, uint64_t limit) {
  // Dropping the old buffer first keeps a reopened stream from leaking. reachesEnd_ starts true
  // for whole-file opens; openResourcePart overwrites it afterwards.
  release();
  buffer_ = buffer;
  length_ = length;
  limit_ = limit;
  position_ = 0;
  failed_ = false;
  reachesEnd_ = true;
}

bool InputStream::open(const char* name) {
  // Cleared first so refused reflects only this call, including the early null-name return.
  refused_ = false;
  if (!name) return false;
  if (isSaveName(name)) {
    std::string path = e2d::CCFileUtils::shared()->writableDir() + name;
    host::FileStatus status = host::FileStatus::kMissing;
    uint8_t* block = readSaveBlock(path, &status);
    if (!block) {
      e2d::engineLog("load old game setting and game saving");
      // A second identical attempt; only its status decides whether the file counts as refused.
      block = readSaveBlock(path, &status);
      if (!block) {
        refused_ = status == host::FileStatus::kRefused;
        return false;
      }
    }
    refused_ = false;
    adopt(block, 0, kSaveBlockSize);  // save files keep a length of 0; the block size bounds them
    return true;
  }
  return openResource(languageFolder(), name);
}

bool InputStream::openResource(const char* folder, const char* name) {
  if (!folder || !name) return false;
  // The engine's file utilities find the file through their search paths.
  std::string path = std::string(folder) + name;
  unsigned long size = 0;
  uint8_t* data = e2d::CCFileUtils::shared()->readFileBytes(path, "rb", &size);
  if (!data) {
    e2d::engineLog("openinputStream Error ,%s", name);
    return false;
  }
  // Length and limit are both the file size, so reads stop exactly at its end.
  adopt(data, size, size);
  return true;
}

bool InputStream::openResourcePart(const char* name, uint64_t offset, uint64_t n) {
  if (!name) return false;
  host::RegularFile file(resourcePath(name));
  // The size is checked before anything is allocated, so a file read in parts is held to the same
  // cap as a whole-file read.
  if (!file.isOpen() || file.size() > e2d::kMaxInflatedBytes) {
    e2d::engineLog("openinputStream Error ,%s", name);
    return false;
  }
  const uint64_t size = file.size();
  // For a 100-byte file, offset 90 with n 50 gives want 10, and offset 120 gives want 0.
  const uint64_t want = offset < size ? std::min(n, size - offset) : 0;
  // At least one byte is allocated so a zero-byte part still owns a buffer. Under nothrow, an
  // allocation failure becomes a false return.
  uint8_t* part = new (std::nothrow) uint8_t[want > 0 ? want : 1];
  long long got = 0;
  // A failed seek counts as a read error (-1). When want is 0, nothing is read.
  if (part && want > 0) got = file.seek(offset) ? file.read(part, static_cast<size_t>(want)) : -1;
  if (!part || got < 0) {
    delete[] part;
    e2d::engineLog("openinputStream Error ,%s", name);
    return false;
  }
  const auto read = static_cast<uint64_t>(got);
  // The count actually read, which may be less than want, bounds every later read.
  adopt(part, read, read);
  // A file that shrank while it was read ends where the bytes ended.
  reachesEnd_ = read < want || offset + read >= size;
  return true;
}

std::string InputStream::resourceProblem(const char* name) {
  if (!name) return "no name";
  host::RegularFile file(resourcePath(name));
  if (!file.isOpen()) return file.reason();
  if (file.size() > e2d::kMaxInflatedBytes) {
    // Shifting by 20 turns the byte cap into whole MiB, truncated.
    return "larger than the content cap of " + std::to_string(e2d::kMaxInflatedBytes >> 20) + " MiB";
  }
  return "";
}

int64_t InputStream::resourceLength(const char* name) {
  if (!name) return -1;
  host::RegularFile file(resourcePath(name));
  return file.isOpen() ? static_cast<int64_t>(file.size()) : -1;
}

void InputStream::close() {
  release();
  position_ = 0;
  length_ = 0;
  limit_ = 0;
}

const uint8_t* InputStream::take(uint64_t n) {
  // Checking position against limit first keeps the subtraction from wrapping, and comparing n to
  // the remainder avoids overflowing position + n.
  if (!failed_ && buffer_ && position_ >= 0 && static_cast<uint64_t>(position_) <= limit_ &&
      n <= limit_ - static_cast<uint64_t>(position_)) {
    const uint8_t* p = buffer_ + position_;
    position_ += static_cast<int64_t>(n);
    return p;
  }
  failed_ = true;
  // Pinning the position at the limit makes position() show the end after any overrun.
  position_ = static_cast<int64_t>(limit_);
  return nullptr;
}

int InputStream::readByte() {
  const uint8_t* p = take(1);
  // The int8_t cast sign-extends: 0xFF reads as -1.
  return p ? static_cast<int8_t>(p[0]) : 0;
}

bool InputStream::readBoolean() {
  const uint8_t* p = take(1);
  return p && p[0] != 0;
}

int InputStream::readUnsignedShort() {
  const uint8_t* p = take(2);
  // High byte first: bytes 0x12 0x34 give 0x1234 (4660).
  return p ? (p[0] << 8) | p[1] : 0;
}

// Reinterpreted as signed: 0xFFFF gives -1.
int InputStream::readShort() { return static_cast<int16_t>(readUnsignedShort()); }

uint32_t InputStream::readFloatBits() {
  const uint8_t* p = take(4);
  if (!p) return 0;
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int InputStream::readInt() { return static_cast<int32_t>(readFloatBits()); }

float InputStream::readFloat() {
  uint32_t bits = readFloatBits();
  float f;
  // memcpy moves the bit pattern into the float without a type-punning cast.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void InputStream::readBytes(void* destination, uint32_t n) {
  // The bytes are consumed even for a null destination, so the position moves the same either way.
  const uint8_t* p = take(n);
  if (n == 0 || !destination) return;
  if (p) {
    std::memcpy(destination, p, n);
  } else {
    std::memset(destination, 0, n);
  }
}

void InputStream::skip(uint32_t n) { take(n); }

char* InputStream::readUTF() {
  int n = readUnsignedShort();
  // Only the two length bytes are consumed here.
  if (n == 0) return nullptr;
  const uint8_t* p = take(static_cast<uint32_t>(n));
  if (!p) return nullptr;
  // The value-initialised array leaves text[n] as the terminator.
  char* text = new char[n + 1]();
  std::memcpy(text, p, static_cast<size_t>(n));
  return text;
}

char* InputStream::readUTFMalloc() {
  int n = readUnsignedShort();
  // The zeroed block is allocated before reading. A failed take still returns it as an empty
  // string, while a failed allocation still consumes the bytes and returns null.
  char* text = static_cast<char*>(mallocZeroed(static_cast<size_t>(n) + 1));
  const uint8_t* p = n > 0 ? take(static_cast<uint32_t>(n)) : nullptr;
  if (text && p) std::memcpy(text, p, static_cast<size_t>(n));
  return text;
}

}  // namespace RVX
