#include "tools/formats/SetSettling.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tools/formats/FolderLock.h"

namespace zarnformats {
namespace {

bool stands(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

class Settling {
 public:
  Settling(const std::string& folder, const FileSteps& steps) : folder_(folder), steps_(steps) {}

  // Removes one of the run's own files, if it is there.
  void remove(const std::string& name, const char* what) {
    const std::string path = pathIn(folder_, name);
    const std::error_code ec = steps_.remove(path);
    if (ec && ec != std::errc::no_such_file_or_directory)
      leftovers_.push_back(
          {path + ": " + what + " could not be removed (" + ec.message() + ")", path + " (" + what + ")"});
  }

  // Gives a replaced target its old file back, or removes it when it had
  // none; false when the old file is still kept aside.
  bool putBack(const SetRecord::File& f) {
    const std::string target = pathIn(folder_, f.target);
    if (f.aside.empty()) {
      const std::error_code ec = steps_.remove(target);
      if (ec && ec != std::errc::no_such_file_or_directory)
        leftovers_.push_back({target + ": the new file could not be removed (" + ec.message() + ")",
                              target + " holds a new file where there was none"});
      return true;
    }
    const std::string aside = pathIn(folder_, f.aside);
    if (!stands(aside)) return true;  // put back before
    const std::error_code ec = steps_.move(aside, target);
    if (!ec) return true;
    leftovers_.push_back(
        {target + ": the old file could not be put back (" + ec.message() + "), it is kept as " + aside,
         target + " holds the new file, its old one is kept as " + aside});
    return false;
  }

  // A target of which it cannot be told whether it was replaced: all its
  // names are left as they are.
  void unknown(const SetRecord::File& f, const std::string& temporary, int error) {
    const std::string target = pathIn(folder_, f.target);
    const std::string keptAs = f.aside.empty() ? "" : ", the old one is kept as " + pathIn(folder_, f.aside);
    leftovers_.push_back({temporary + ": cannot be looked at (" + std::strerror(error) + ")",
                          target + " holds its old or its new file" + keptAs});
  }

  std::vector<Leftover> take() { return std::move(leftovers_); }

 private:
  const std::string& folder_;
  const FileSteps& steps_;
  std::vector<Leftover> leftovers_;
};

}  // namespace

std::vector<Leftover> settleRecordedSet(const std::string& folder, const SetRecord& record, const FileSteps& steps) {
  Settling settling(folder, steps);
  using Phase = SetRecord::Phase;
  // The last file first, as the moves went.
  for (auto f = record.files.rbegin(); f != record.files.rend(); ++f) {
    bool oldFileBack = true;
    if (record.phase == Phase::kPlacing) {
      // While its temporary file stands, a target holds its old file.
      const std::string temporary = pathIn(folder, f->temporary);
      struct stat st {};
      if (::lstat(temporary.c_str(), &st) != 0) {
        if (errno != ENOENT) {
          settling.unknown(*f, temporary, errno);
          continue;
        }
        oldFileBack = settling.putBack(*f);
      }
    }
    settling.remove(f->temporary, "a temporary file");
    if (!f->aside.empty() && oldFileBack) settling.remove(f->aside, "a second name of the old file");
  }
  if (record.phase != Phase::kPlaced) {
    std::vector<std::string> folders;
    for (const std::string& name : record.folders) folders.push_back(pathIn(folder, name));
    removeEmptyFolders(folders);
  }
  return settling.take();
}

std::string problemsOf(const std::vector<Leftover>& leftovers) {
  std::string text;
  for (const Leftover& l : leftovers) text += "; " + l.problem;
  return text;
}

std::string whatIsLeft(const std::vector<Leftover>& leftovers) {
  std::string text;
  for (const Leftover& l : leftovers) text += (text.empty() ? "" : "; ") + l.left;
  return text;
}

}  // namespace zarnformats
