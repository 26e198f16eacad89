#pragma once
// A name in an open folder, and the walk that reaches one from the folder a
// set is written into. The walk opens each folder part from the one before
// without following a symlink, and a step on the entry acts in the folder it
// opened: no path a description or a stopped run's record spells leads the
// writer out of its folder, whatever stands in it, or comes to stand in it
// while the run goes on.
#include <string>
#include <system_error>
#include <vector>

namespace zarnformats {

class FolderEntry {
 public:
  FolderEntry() = default;
  // A name in a folder the caller holds open for the entry's lifetime
  // (AT_FDCWD: a path from the current folder).
  FolderEntry(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
  ~FolderEntry();
  FolderEntry(FolderEntry&& other) noexcept;
  FolderEntry& operator=(FolderEntry&& other) noexcept;
  FolderEntry(const FolderEntry&) = delete;
  FolderEntry& operator=(const FolderEntry&) = delete;

  int folder() const { return folder_; }
  const std::string& name() const { return name_; }

 private:
  friend std::error_code reachEntry(int, const std::string&, FolderEntry*, std::string*);
  // A folder the walk opened, which the entry closes.
  explicit FolderEntry(int opened) : folder_(opened), owned_(true) {}

  int folder_ = -1;
  bool owned_ = false;
  std::string name_;
};

// Reaches path, a path below the folder open at root as a description
// spells one (parts split by '/', none empty, "." or ".."): its folder part
// opened part by part from root, and its last part. Fails with ELOOP when a
// folder part is a symlink, ENOTDIR when one is something else than a
// folder, ENOENT when one is missing, or the system's error; stop (when
// given) is then the path of that part below root.
std::error_code reachEntry(int root, const std::string& path, FolderEntry* entry, std::string* stop = nullptr);

// The errors of reaching a name, or of a step on it, that say no file
// stands there and none can: it is missing, a folder part is missing or is
// no folder, or the name is longer than a file system's names.
bool noFileCanStand(const std::error_code& ec);

// Looks at path below root without following a symlink: no error when
// something (a link to nothing too) stands there; else why not, which
// noFileCanStand() tells apart from a look that failed.
std::error_code lookBelow(int root, const std::string& path);

// The folders of path, a folder's path below root, that are missing: path
// itself and those above it, the outermost first, each a path below root.
std::vector<std::string> missingFoldersBelow(int root, const std::string& path);

}  // namespace zarnformats
