#pragma once
// The advisory lock a run that writes a set holds on the folder the set goes
// into, for the object's lifetime: a second run into the folder waits for the
// first. A missing folder (and any missing folder above it) is created first
// and removed again when the object dies, unless the run kept it.
#include <string>
#include <vector>

namespace zarnformats {

class FolderLock {
 public:
  // Waits for the lock. Throws FormatError "<folder>: cannot create folder:
  // <why>" or "<folder>: cannot lock: <why>".
  explicit FolderLock(const std::string& folder);
  // Removes the folders it made that are still empty, unless kept, before it
  // lets the lock go: a run waiting for it then finds its folder gone and
  // locks the one it makes anew.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  void keepFolders() { keep_ = true; }
  // The locked folder, open.
  int fd() const { return fd_; }

 private:
  void lock();
  void makeMissing();

  std::string folder_;
  int fd_ = -1;
  std::vector<std::string> made_;  // outermost first
  bool keep_ = false;
};

}  // namespace zarnformats
