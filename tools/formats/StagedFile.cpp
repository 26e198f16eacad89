#include "tools/formats/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zarnformats {
namespace {

// Writes everything, going on after an interrupted write; false with errno set.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new file being written: removed again unless it was closed whole.
class NewFile {
 public:
  NewFile(const FolderEntry& entry, mode_t mode) : entry_(entry) {
    fd_ = ::openat(entry.folder(), entry.name().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    made_ = fd_ >= 0;
  }
  ~NewFile() {
    if (fd_ >= 0) ::close(fd_);
    if (made_ && !whole_) ::unlinkat(entry_.folder(), entry_.name().c_str(), 0);
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int fd() const { return fd_; }
  // Each false with errno set.
  bool flush() { return ::fsync(fd_) == 0; }
  bool close() {
    const int closed = ::close(fd_);
    fd_ = -1;
    whole_ = closed == 0;
    return whole_;
  }

 private:
  const FolderEntry& entry_;
  int fd_ = -1;
  bool made_ = false;
  bool whole_ = false;
};

FormatError failed(const std::string& name, const char* step, int error) {
  return FormatError(name + ": " + step + ": " + std::strerror(error));
}

// The link errors that say the file system keeps no second name for a file.
bool linksRefused(const std::error_code& ec) {
  if (ec.category() != std::generic_category() && ec.category() != std::system_category()) return false;
  switch (ec.value()) {
    case EPERM:
    case EXDEV:
    case EMLINK:
    case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
    case EOPNOTSUPP:
#endif
      return true;
    default:
      return false;
  }
}

// The old file's bytes, read through a link the target may be to a regular
// file, copied to aside.
void copyAside(const FolderEntry& from, const FolderEntry& aside, const std::string& target) {
  const int in = ::openat(from.folder(), from.name().c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw failed(target, "cannot read the old file", errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{in};
  struct stat st {};
  if (::fstat(in, &st) != 0) throw failed(target, "cannot read the old file", errno);
  NewFile copy(aside, st.st_mode & 07777);
  if (copy.fd() < 0) throw failed(target, "cannot copy the old file aside", errno);
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw failed(target, "cannot read the old file", errno);
    if (n == 0) break;
    if (!writeAll(copy.fd(), buffer, static_cast<std::size_t>(n)))
      throw failed(target, "cannot copy the old file aside", errno);
  }
  if (::fchmod(copy.fd(), st.st_mode & 07777) != 0 || !copy.flush() || !copy.close())
    throw failed(target, "cannot copy the old file aside", errno);
}

}  // namespace

void writeNewFile(const FolderEntry& entry, const Bytes& bytes, const std::string& name) {
  NewFile file(entry, 0644);
  if (file.fd() < 0) throw failed(name, "cannot create a temporary file", errno);
  if (!writeAll(file.fd(), bytes.data(), bytes.size())) throw failed(name, "write failed", errno);
  // The mode asked for at creation is narrowed by the umask; give the file the usual one.
  if (::fchmod(file.fd(), 0644) != 0) throw failed(name, "chmod failed", errno);
  if (!file.flush()) throw failed(name, "flush failed", errno);
  if (!file.close()) throw failed(name, "close failed", errno);
}

void keepAside(const FolderEntry& from, const FolderEntry& aside, const FileStep& link, const std::string& target) {
  const std::error_code ec = link(from, aside);
  if (!ec) return;
  if (!linksRefused(ec)) throw FormatError(target + ": cannot keep the old file aside: " + ec.message());
  copyAside(from, aside, target);
}

std::error_code syncFolder(int folder) {
  if (::fsync(folder) != 0) return {errno, std::generic_category()};
  return {};
}

std::error_code syncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  const std::error_code ec = syncFolder(fd);
  ::close(fd);
  return ec;
}

}  // namespace zarnformats
