#include "tools/formats/SetSettling.h"

#include <fcntl.h>
#include <unistd.h>

namespace zarnformats {
namespace {

class Settling {
 public:
  Settling(int root, const std::string& folder, const FileSteps& steps)
      : root_(root), folder_(folder), steps_(steps) {}

  std::string in(const std::string& name) const { return pathIn(folder_, name); }

  // Removes one of the run's own files, if it is there. A name that no file
  // has, or can have, is gone: the record names a temporary file before it
  // is made, and the making can fail.
  void remove(const std::string& name, const char* what) {
    const std::error_code ec = removeBelow(name);
    if (ec && !noFileCanStand(ec))
      leftovers_.push_back({in(name) + ": " + what + " could not be removed (" + ec.message() + ")",
                            in(name) + " (" + what + ")"});
  }

  // Gives a replaced target its old file back, or removes it when it had
  // none; false when the old file is still kept aside.
  bool putBack(const SetRecord::File& f) {
    const std::string target = in(f.target);
    if (f.aside.empty()) {
      const std::error_code ec = removeBelow(f.target);
      if (ec && !noFileCanStand(ec))
        leftovers_.push_back({target + ": the new file could not be removed (" + ec.message() + ")",
                              target + " holds a new file where there was none"});
      return true;
    }
    const std::string aside = in(f.aside);
    if (noFileCanStand(lookBelow(root_, f.aside))) return true;  // put back before
    std::error_code ec;
    FolderEntry from, to;
    if (!(ec = reachEntry(root_, f.aside, &from)) && !(ec = reachEntry(root_, f.target, &to)))
      ec = steps_.move(from, to);
    if (!ec) return true;
    leftovers_.push_back(
        {target + ": the old file could not be put back (" + ec.message() + "), it is kept as " + aside,
         target + " holds the new file, its old one is kept as " + aside});
    return false;
  }

  // A target of which it cannot be told whether it was replaced: all its
  // names are left as they are.
  void unknown(const SetRecord::File& f, const std::error_code& ec) {
    const std::string keptAs = f.aside.empty() ? "" : ", the old one is kept as " + in(f.aside);
    leftovers_.push_back({in(f.temporary) + ": cannot be looked at (" + ec.message() + ")",
                          in(f.target) + " holds its old or its new file" + keptAs});
  }

  // Removes the folders the run made that are empty, the innermost (last) first.
  void removeFolders(const std::vector<std::string>& folders) const {
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) {
      FolderEntry entry;
      if (!reachEntry(root_, *f, &entry)) ::unlinkat(entry.folder(), entry.name().c_str(), AT_REMOVEDIR);
    }
  }

  std::vector<Leftover> take() { return std::move(leftovers_); }

 private:
  std::error_code removeBelow(const std::string& name) const {
    FolderEntry entry;
    if (const std::error_code ec = reachEntry(root_, name, &entry)) return ec;
    return steps_.remove(entry);
  }

  int root_;
  const std::string& folder_;
  const FileSteps& steps_;
  std::vector<Leftover> leftovers_;
};

}  // namespace

std::vector<Leftover> settleRecordedSet(int root, const std::string& folder, const SetRecord& record,
                                        const FileSteps& steps) {
  Settling settling(root, folder, steps);
  using Phase = SetRecord::Phase;
  // The last file first, as the moves went.
  for (auto f = record.files.rbegin(); f != record.files.rend(); ++f) {
    bool oldFileBack = true;
    if (record.phase == Phase::kPlacing) {
      // While its temporary file stands, a target holds its old file.
      if (const std::error_code ec = lookBelow(root, f->temporary)) {
        if (!noFileCanStand(ec)) {
          settling.unknown(*f, ec);
          continue;
        }
        oldFileBack = settling.putBack(*f);
      }
    }
    settling.remove(f->temporary, "a temporary file");
    if (!f->aside.empty() && oldFileBack) settling.remove(f->aside, "a second name of the old file");
  }
  if (record.phase != Phase::kPlaced) settling.removeFolders(record.folders);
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
