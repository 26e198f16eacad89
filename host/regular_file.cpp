#include "host/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

// Reads up to n bytes into destination, past interruptions and short reads;
// the count read (short only at the end), or -1 on a read error.
long long readFully(int fd, void* destination, std::size_t n) {
  std::size_t done = 0;
  auto* out = static_cast<unsigned char*>(destination);
  while (done < n) {
    const ssize_t got = ::read(fd, out + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

FileStatus refuse(std::string& text, std::string* reason, const std::string& why) {
  text.clear();
  if (reason) *reason = why;
  return FileStatus::kRefused;
}

std::string pastCap(std::size_t cap) { return "larger than " + std::to_string(cap) + " bytes"; }

// Reads fd to its end into text, expecting about `expected` bytes; more than
// cap is refused once cap + 1 bytes have come.
FileStatus readUpToCap(int fd, std::size_t expected, std::size_t cap, std::string& text, std::string* reason) {
  // One byte more than expected shows the end, or a file that grew.
  text.resize(std::min(cap, expected) + 1);
  std::size_t have = 0;
  for (;;) {
    const long long got = readFully(fd, &text[have], text.size() - have);
    if (got < 0) return refuse(text, reason, std::strerror(errno));
    have += static_cast<std::size_t>(got);
    if (have < text.size()) break;
    if (have > cap) return refuse(text, reason, pastCap(cap));
    text.resize(std::min(cap + 1, text.size() * 2));
  }
  text.resize(have);
  if (reason) reason->clear();
  return FileStatus::kRead;
}

}  // namespace

RegularFile::RegularFile(const std::string& path) {
  // Non-blocking, so a FIFO with no writer opens at once instead of
  // waiting for one; no controlling terminal from a terminal device.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    status_ = FileStatus::kMissing;
    reason_ = std::strerror(errno);
    return;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason_ = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    status_ = FileStatus::kRefused;
    ::close(fd);
    return;
  }
  // Reads of a regular file never wait anyway; the descriptor goes back to
  // blocking mode for callers that take it over.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  status_ = FileStatus::kRead;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

long long RegularFile::read(void* destination, std::size_t n) { return fd_ < 0 ? -1 : readFully(fd_, destination, n); }

bool RegularFile::seek(std::uint64_t offset) {
  return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int RegularFile::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

FileStatus readRegularFile(const std::string& path, std::size_t cap, std::string& text,
                           std::string* reason) {
  text.clear();
  RegularFile file(path);
  if (!file.isOpen()) {
    if (reason) *reason = file.reason();
    return file.status();
  }
  if (file.size() > cap) return refuse(text, reason, pastCap(cap));
  return readUpToCap(file.fd_, static_cast<std::size_t>(file.size()), cap, text, reason);
}

FileStatus readStream(int fd, std::size_t cap, std::string& text, std::string* reason) {
  // Start small: a stream gives no size, and most are short.
  constexpr std::size_t kFirstRead = 64 * 1024;
  return readUpToCap(fd, kFirstRead, cap, text, reason);
}

}  // namespace host
