#include "game/runtime/OutputStream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/CCLog.h"
#include "engine/platform/CCFileUtils.h"
#include "game/runtime/SaveBlock.h"

namespace RVX {
namespace {

// The system's reason for the last failed call.
std::string systemReason() { return std::strerror(errno); }

// Clears whatever a name holds: a file or a folder with everything in it
// (a stale temporary left by an ended run, or made by hand). The system's
// reason when it cannot, "" otherwise.
std::string clearName(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  return error ? error.message() : "";
}

// Writes the block to a temporary file beside path, flushes it to disk and
// renames it over path. The old file stays untouched on any failure; the
// answer is then the system's reason, "" on success.
std::string replaceFile(const std::string& path, const uint8_t* block, size_t size) {
  const std::string temp = path + ".tmp";
  // A temporary name taken by a file or folder from an earlier run would
  // stop every save for good: it is never read, so it is cleared first.
  const std::string cleared = clearName(temp);
  if (!cleared.empty()) return "cannot clear " + temp + ": " + cleared;
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return systemReason();
  std::string reason;
  auto step = [&reason](bool ok) {
    if (!ok && reason.empty()) reason = systemReason();
  };
  step(std::fwrite(block, 1, size, f) == size);
  step(std::fflush(f) == 0);
  step(fsync(fileno(f)) == 0);
  step(std::fclose(f) == 0);
  if (reason.empty()) step(std::rename(temp.c_str(), path.c_str()) == 0);
  if (!reason.empty()) {
    std::remove(temp.c_str());
    return reason;
  }
  // Make the rename itself durable: flush the folder's entry too.
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return "";
}

}  // namespace

OutputStream::OutputStream() = default;

OutputStream::~OutputStream() { delete[] buffer_; }

bool OutputStream::open(const char* name, int /*sizeHint*/) {
  std::string full = e2d::CCFileUtils::shared()->writableDir() + (name ? name : "");
  if (!name || full.size() >= static_cast<size_t>(kPathCapacity)) {
    e2d::engineLog("save path too long: %s", name ? name : "(null)");
    return false;
  }
  delete[] buffer_;
  buffer_ = new uint8_t[kSaveBlockSize]();
  std::memcpy(path_, full.c_str(), full.size() + 1);
  position_ = 0;
  failed_ = false;
  return true;
}

uint8_t* OutputStream::take(uint64_t n) {
  if (!failed_ && buffer_ && position_ >= 0 && static_cast<uint64_t>(position_) <= kSaveBlockSize &&
      n <= kSaveBlockSize - static_cast<uint64_t>(position_)) {
    uint8_t* p = buffer_ + position_;
    position_ += static_cast<int64_t>(n);
    return p;
  }
  failed_ = true;
  return nullptr;
}

void OutputStream::writeByte(int v) {
  if (uint8_t* p = take(1)) p[0] = static_cast<uint8_t>(v);
}

void OutputStream::writeBoolean(bool b) { writeByte(b ? 1 : 0); }

void OutputStream::writeShort(int v) {
  if (uint8_t* p = take(2)) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
  }
}

void OutputStream::writeInt(int v) {
  if (uint8_t* p = take(4)) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u >> 24);
    p[1] = static_cast<uint8_t>(u >> 16);
    p[2] = static_cast<uint8_t>(u >> 8);
    p[3] = static_cast<uint8_t>(u);
  }
}

void OutputStream::writeUTF(const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  if (n > 0xFFFF) {
    failed_ = true;
    return;
  }
  // Length and bytes go in together or not at all.
  if (uint8_t* p = take(2 + n)) {
    p[0] = static_cast<uint8_t>(n >> 8);
    p[1] = static_cast<uint8_t>(n);
    if (n) std::memcpy(p + 2, text, n);
  }
}

void OutputStream::writeBytes(const void* source, uint32_t n) {
  uint8_t* p = take(n);
  if (p && n) {
    if (source) {
      std::memcpy(p, source, n);
    } else {
      std::memset(p, 0, n);
    }
  }
}

bool OutputStream::close() {
  if (!buffer_) return false;
  if (failed_) {
    closeFailure_ = std::string("save not written, record too large: ") + path_;
  } else {
    const std::string reason = replaceFile(path_, buffer_, kSaveBlockSize);
    closeFailure_ = reason.empty() ? "" : std::string("save not written: ") + path_ + ": " + reason;
  }
  const bool ok = closeFailure_.empty();
  if (!ok) e2d::engineLog("%s", closeFailure_.c_str());
  delete[] buffer_;
  buffer_ = nullptr;
  return ok;
}

}  // namespace RVX
