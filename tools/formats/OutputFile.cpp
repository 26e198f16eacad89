#include "tools/formats/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace zarnformats {
namespace {

namespace fs = std::filesystem;

// Why no file may be written at path, or "" when it may: there is nothing
// there yet, or a regular file (or a link to one) that the new one replaces.
std::string targetProblem(const std::string& path, bool& replaces) {
  struct stat st {};
  replaces = false;
  if (::stat(path.c_str(), &st) == 0) {
    replaces = S_ISREG(st.st_mode);
    if (replaces) return "";
    return S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
  }
  const int e = errno;
  if (e != ENOENT) return std::strerror(e);
  // A link to nothing is something else than nothing.
  return ::lstat(path.c_str(), &st) == 0 ? "not a regular file" : "";
}

// One file of the set on its way into place.
struct Staged {
  std::string target;
  std::string temporary;  // the new bytes, until they are moved into place
  std::string aside;      // the name the old file is kept under; "" when there is none
};

// Owns what the writing of a set makes before the set is in place: the
// folders it creates, the temporary files and the old files moved aside.
// Temporary files and what stands under the names kept aside are removed
// with it; the folders too, unless the set went into place.
class Staging {
 public:
  ~Staging() {
    for (const Staged& s : files_) {
      if (!s.temporary.empty()) ::unlink(s.temporary.c_str());
      if (!s.aside.empty()) ::unlink(s.aside.c_str());
    }
    if (placed_) return;
    std::error_code ec;
    for (auto f = folders_.rbegin(); f != folders_.rend(); ++f) fs::remove(*f, ec);
  }

  std::vector<Staged>& files() { return files_; }
  void placed() { placed_ = true; }

  // Creates the folder and any missing folder above it, noting each made.
  void makeFolders(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path f = folder; !f.empty() && !fs::exists(fs::symlink_status(f, ec)); f = f.parent_path()) {
      missing.push_back(f);
      if (f == f.parent_path()) break;
    }
    for (auto f = missing.rbegin(); f != missing.rend(); ++f) {
      if (fs::create_directory(*f, ec)) folders_.push_back(*f);
      if (ec) throw FormatError(path + ": cannot create folder: " + ec.message());
    }
  }

  // Writes the bytes to a temporary file beside the target and, when the
  // target is there, reserves the name its old file is kept under.
  void stage(const OutputFile& file, bool replaces) {
    files_.push_back({file.path, "", ""});
    Staged& s = files_.back();
    s.temporary = file.path + ".tmp-XXXXXX";
    int fd = ::mkstemp(s.temporary.data());
    if (fd < 0) {
      s.temporary.clear();
      throw FormatError(file.path + ": cannot create a temporary file: " + std::strerror(errno));
    }
    auto fail = [&](const char* step) {
      const int e = errno;
      if (fd >= 0) ::close(fd);
      return FormatError(file.path + ": " + step + ": " + std::strerror(e));
    };
    std::size_t done = 0;
    while (done < file.bytes.size()) {
      const ssize_t n = ::write(fd, file.bytes.data() + done, file.bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw fail("write failed");
      }
      done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; give it the usual permissions.
    if (::fchmod(fd, 0644) != 0) throw fail("chmod failed");
    if (::fsync(fd) != 0) throw fail("flush failed");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) throw fail("close failed");
    if (!replaces) return;
    s.aside = file.path + ".old-XXXXXX";
    fd = ::mkstemp(s.aside.data());
    if (fd < 0) {
      s.aside.clear();
      throw fail("cannot create a temporary file");
    }
    ::close(fd);
  }

 private:
  std::vector<Staged> files_;
  std::vector<fs::path> folders_;
  bool placed_ = false;
};

// Moves every staged file into place, keeping the old ones aside; on a
// failed move puts back every old file and throws.
void moveIntoPlace(std::vector<Staged>& files, const MoveStep& move) {
  std::string failure;
  std::size_t placed = 0;
  bool asideOfFailed = false;  // the failing file's old file was moved aside
  for (; placed < files.size(); ++placed) {
    Staged& s = files[placed];
    if (!s.aside.empty()) {
      if (const std::error_code ec = move(s.target, s.aside)) {
        failure = s.target + ": rename failed: " + ec.message();
        break;
      }
    }
    if (const std::error_code ec = move(s.temporary, s.target)) {
      failure = s.target + ": rename failed: " + ec.message();
      asideOfFailed = !s.aside.empty();
      break;
    }
    s.temporary.clear();
  }
  if (placed == files.size()) return;

  // Back to the old set, the last move first: each old file over the new one,
  // a file that was not there before removed. The failing file's target
  // holds its old file or, moved aside, gets it back.
  auto putBack = [&](Staged& s, bool newInPlace) {
    if (!s.aside.empty()) {
      if (const std::error_code ec = move(s.aside, s.target))
        failure += "; " + s.target + ": the old file could not be put back (" + ec.message() + "), it is kept as " +
                   s.aside;
      s.aside.clear();  // put back, or kept where the message says
    } else if (newInPlace && ::unlink(s.target.c_str()) != 0) {
      failure += "; " + s.target + ": the new file could not be removed (" + std::strerror(errno) + ")";
    }
  };
  if (asideOfFailed) putBack(files[placed], false);
  while (placed > 0) putBack(files[--placed], true);
  throw FormatError(failure);
}

}  // namespace

std::error_code renameFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return {errno, std::generic_category()};
}

void writeFileSet(const std::vector<OutputFile>& files, const MoveStep& move) {
  std::vector<bool> replaces(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    bool r = false;
    if (const std::string problem = targetProblem(files[i].path, r); !problem.empty())
      throw FormatError(files[i].path + ": cannot write: " + problem);
    replaces[i] = r;
  }
  Staging staging;
  for (std::size_t i = 0; i < files.size(); ++i) {
    staging.makeFolders(files[i].path);
    staging.stage(files[i], replaces[i]);
  }
  moveIntoPlace(staging.files(), move);
  staging.placed();
}

void writeFileAtomic(const std::string& path, const Bytes& bytes) { writeFileSet({{path, bytes}}); }

}  // namespace zarnformats
