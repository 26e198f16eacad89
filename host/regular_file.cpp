#include "host/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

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

long long RegularFile::read(void* destination, std::size_t n) {
  if (fd_ < 0) return -1;
  std::size_t done = 0;
  auto* out = static_cast<unsigned char*>(destination);
  while (done < n) {
    const ssize_t got = ::read(fd_, out + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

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
  auto fail = [&](FileStatus status, const std::string& why) {
    text.clear();
    if (reason) *reason = why;
    return status;
  };
  if (!file.isOpen()) return fail(file.status(), file.reason());
  if (file.size() > cap) return fail(FileStatus::kRefused, "larger than " + std::to_string(cap) + " bytes");
  // One byte more than the cap shows a file that grew while it was read.
  text.resize(static_cast<std::size_t>(file.size()) + 1);
  std::size_t have = 0;
  for (;;) {
    const long long got = file.read(&text[have], text.size() - have);
    if (got < 0) return fail(FileStatus::kRefused, std::strerror(errno));
    have += static_cast<std::size_t>(got);
    if (have < text.size()) break;
    if (have > cap) return fail(FileStatus::kRefused, "larger than " + std::to_string(cap) + " bytes");
    text.resize(std::min(cap + 1, text.size() * 2));
  }
  text.resize(have);
  if (reason) reason->clear();
  return FileStatus::kRead;
}

}  // namespace host
