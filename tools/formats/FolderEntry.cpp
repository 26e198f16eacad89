/*
 * Walks a '/'-separated path down from an open folder. Each folder part is opened relative to the
 * one before it without following a symlink, and the last name is handed over together with its
 * folder's descriptor. FolderEntry closes only descriptors the walk opened, and its moves pass
 * that ownership on, so each descriptor is closed once. lookBelow and missingFoldersBelow use the
 * walk to probe a name and to list the missing folders of a path.
 */
#include "tools/formats/FolderEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zarnformats {
namespace {

// The generic category makes the result compare equal to std::errc values, which noFileCanStand
// relies on.
std::error_code systemError(int e) { return {e, std::generic_category()}; }

// Why the folder part at folder/name could not be opened: a symlink is told
// apart from anything else that is no folder (opening either without
// following gives "not a folder").
std::error_code whyNotOpened(int folder, const std::string& name, int error) {
  // Only ENOTDIR is looked into; when the part turns out to be a symlink, ELOOP is reported
  // instead.
  struct stat st {};
  if (error == ENOTDIR && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
    return systemError(ELOOP);
  return systemError(error);
}

}  // namespace

FolderEntry::~FolderEntry() {
  if (owned_) ::close(folder_);
}

FolderEntry::FolderEntry(FolderEntry&& other) noexcept
    : folder_(other.folder_), owned_(other.owned_), name_(std::move(other.name_)) {
  other.owned_ = false;
}

FolderEntry& FolderEntry::operator=(FolderEntry&& other) noexcept {
  if (this != &other) {
    if (owned_) ::close(folder_);
    folder_ = other.folder_;
    owned_ = other.owned_;
    name_ = std::move(other.name_);
    other.owned_ = false;
  }
  return *this;
}

std::error_code reachEntry(int root, const std::string& path, FolderEntry* entry, std::string* stop) {
  // Starts at root without owning it, so root is never closed. Each reached = FolderEntry(fd)
  // closes the previously opened folder once the next one is open. "a/b/c.txt" opens a, then b
  // inside a, and keeps the name c.txt.
  FolderEntry reached(root, "");
  std::size_t start = 0;
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    const std::string part = path.substr(start, slash - start);
    const int fd = ::openat(reached.folder_, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      // A failure at b in "a/b/c.txt" gives stop "a/b"; a folder already opened is closed when
      // reached goes out of scope.
      if (stop != nullptr) *stop = path.substr(0, slash);
      return whyNotOpened(reached.folder_, part, errno);
    }
    reached = FolderEntry(fd);
    start = slash + 1;
  }
  reached.name_ = path.substr(start);
  *entry = std::move(reached);
  return {};
}

bool noFileCanStand(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory ||
         ec == std::errc::filename_too_long;
}

std::error_code lookBelow(int root, const std::string& path) {
  FolderEntry entry;
  if (const std::error_code ec = reachEntry(root, path, &entry)) return ec;
  struct stat st {};
  if (::fstatat(entry.folder(), entry.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return systemError(errno);
  return {};
}

std::vector<std::string> missingFoldersBelow(int root, const std::string& path) {
  std::vector<std::string> missing;
  if (path.empty()) return missing;
  for (std::size_t end = path.find('/');; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    // Once one prefix is missing, every deeper prefix is counted without looking: "a/b/c" with a
    // present and b missing gives "a/b" and "a/b/c".
    if (!missing.empty() || noFileCanStand(lookBelow(root, folder))) missing.push_back(folder);
    if (end == std::string::npos) return missing;
  }
}

}  // namespace zarnformats
