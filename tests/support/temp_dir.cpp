/*
 * Makes a uniquely named folder under the system temp directory with mkdtemp, writes files into
 * it, and removes the whole tree when the TempDir is destroyed. readFile returns a file's raw
 * bytes, and everythingBelow walks a folder recursively, mapping each relative path to its bytes
 * or a marker.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zarntest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarn-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  // mkdtemp returns null on failure; path_ then keeps the pattern with its unfilled XXXXXX.
  path_ = made ? std::string(made) : pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

bool TempDir::write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path p = std::filesystem::path(path_) / name;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::map<std::string, std::string> everythingBelow(const std::string& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> found;
  std::error_code ec;
  // Any error, including one from read_symlink below, ends the walk and returns what was found so
  // far.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // symlink_status reports a link as a link instead of following it.
    const fs::file_status st = it->symlink_status();
    std::string& what = found[fs::relative(it->path(), folder).string()];
    if (fs::is_symlink(st)) {
      what = "<link to " + fs::read_symlink(it->path(), ec).string() + ">";
    } else if (fs::is_directory(st)) {
      what = "<folder>";
    } else if (fs::is_regular_file(st)) {
      what = readFile(it->path().string());
    } else {
      what = "<other>";
    }
  }
  return found;
}

}  // namespace zarntest
