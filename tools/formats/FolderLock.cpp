#include "tools/formats/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/formats/FormatError.h"

namespace zarnformats {
namespace {

namespace fs = std::filesystem;

// The folders of path that are missing: path itself and those above it, the
// outermost first. A name that stands as anything (a dangling link too) is
// not missing. The path is followed as given: the folder a set goes into may
// be reached through links.
std::vector<std::string> missingFolders(const std::string& path) {
  std::vector<std::string> missing;
  std::error_code ec;
  for (fs::path f = path; !f.empty() && !fs::exists(fs::symlink_status(f, ec)); f = f.parent_path()) {
    missing.insert(missing.begin(), f.string());
    if (f == f.parent_path()) break;
  }
  return missing;
}

// Removes the folders that are empty, the innermost (last) first.
void removeEmptyFolders(const std::vector<std::string>& folders) {
  for (auto f = folders.rbegin(); f != folders.rend(); ++f) ::rmdir(f->c_str());
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) : folder_(folder.empty() ? "." : folder) {
  try {
    lock();
  } catch (const FormatError&) {
    removeEmptyFolders(made_);
    throw;
  }
}

void FolderLock::lock() {
  for (;;) {
    makeMissing();
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      // Removed between its making and its opening, by a run that had made it too and failed.
      if (errno == ENOENT && !missingFolders(folder_).empty()) continue;
      throw FormatError(folder_ + ": cannot lock: " + std::strerror(errno));
    }
    int locked;
    do {
      locked = ::flock(fd_, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int e = errno;
      ::close(fd_);
      throw FormatError(folder_ + ": cannot lock: " + std::strerror(e));
    }
    // The run this one waited for may have removed the folder it had made.
    struct stat held {}, named {};
    if (::fstat(fd_, &held) == 0 && ::stat(folder_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return;
    ::close(fd_);
    fd_ = -1;
  }
}

FolderLock::~FolderLock() {
  if (!keep_) removeEmptyFolders(made_);
  if (fd_ >= 0) ::close(fd_);
}

void FolderLock::makeMissing() {
  for (const std::string& f : missingFolders(folder_)) {
    if (::mkdir(f.c_str(), 0777) == 0) {
      made_.push_back(f);
    } else if (errno != EEXIST) {
      throw FormatError(f + ": cannot create folder: " + std::strerror(errno));
    }
  }
}

}  // namespace zarnformats
