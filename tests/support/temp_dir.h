#pragma once
// A temporary folder that is removed with everything in it when the object dies.
#include <map>
#include <string>

namespace zarntest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path, without a trailing '/'.
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes to a file below the folder (creating subfolders); true on success.
  bool write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

// Everything below a folder, by path relative to it: a regular file's bytes,
// or what else stands there, unread ("<folder>", "<link to TARGET>", "<other>").
std::map<std::string, std::string> everythingBelow(const std::string& folder);

}  // namespace zarntest
